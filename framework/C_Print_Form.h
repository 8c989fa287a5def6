#pragma once

// The parameter form in front of a report, older generation: Visualiza, Imprime and Sair, the
// printer set-up and a guard that ignores a click on Visualiza or Imprime while one runs.
//
// Descendants bind their own handlers to B_Visualiza and B_Imprime in their constructor; the
// creation (DoCreate, called last by the most derived constructor) keeps them and puts the guarded
// wrappers in their place.

#include "framework/TF_Global_Form.h"
#include "platform/report/Output.h"
#include "platform/ui/Menus.h"

class TF_Print_Form : public TF_Global_Form {
public:
    explicit TF_Print_Form(ui::Component* AOwner, const QString& className = QStringLiteral("TF_Print_Form"),
        const QString& name = QString());

    ui::ToolButton B_Visualiza { this, QStringLiteral("B_Visualiza"), &ToolBar1 };
    ui::ToolButton B_Imprime { this, QStringLiteral("B_Imprime"), &ToolBar1 };
    ui::ToolButton ToolButton7 { this, QStringLiteral("ToolButton7"), &ToolBar1 };
    ui::ToolButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Visualiza1 { this, QStringLiteral("Visualiza1"), &PopupMenu1 };
    ui::MenuItem Imprime1 { this, QStringLiteral("Imprime1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu1 };
    // The printer chosen in the set-up dialog.
    report::PrintJob PrintDialog1;

    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;

    virtual void FormCreate(ui::Component* Sender);
    // Enables the two report buttons by the user's right to print on this form.
    virtual void FormShow(ui::Component* Sender);
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);
    void B_SairClick(ui::Component* Sender) override;
    // The printer set-up dialog, for descendants that have a set-up button.
    virtual void B_ConfiguraClick(ui::Component* Sender);
    virtual void B_VisualizaClick(ui::Component* Sender);
    virtual void B_ImprimeClick(ui::Component* Sender);

    void VisualizaProtegido(ui::Component* Sender);
    void ImprimeProtegido(ui::Component* Sender);
};

// Runs a report button's handler once at a time: the active control is left first (so a pending
// edit runs its exit handler); while one runs a second call returns silently; the flag is cleared
// afterwards, also when the handler fails.
void ExecutaBotaoProtegido(
    ui::Form& form, bool& BotaoClicado, const ui::NotifyEvent& handler, ui::Component* Sender);
