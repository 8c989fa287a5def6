#pragma once

// The parameter form in front of a report, both generations (TF_Print_Form over TF_Global_Form,
// TF_Print_Form5 over TF_Global_Form5): Visualiza, Imprime and Sair, the printer set-up, and a
// guard that ignores a click on Visualiza or Imprime while one runs. Each generation declares its
// own tool bar (its buttons are in different places); the base reaches them through Form.
//
// Descendants bind their own handlers to B_Visualiza and B_Imprime in their constructor; the
// creation (DoCreate, called last by the most derived constructor) keeps them and puts the guarded
// wrappers in their place.

#include <QChar>
#include <QString>

#include "framework/TeclaEnter.h"
#include "platform/report/Output.h"
#include "platform/ui/Controls.h"

namespace printform {

// What sets the two generations apart in the buttons they share.
struct Geracao {
    QString dicaVisualiza;
    QString dicaImprime;
    QString dicaSair;
    int larguraBotao = 0;
    TRegraEnter regraEnter = TRegraEnter::Single_Form;
};

} // namespace printform

// Form is the generation (TF_Print_Form, TF_Print_Form5), Global its layout base; instantiated for
// those two only.
template<class Form, class Global> class TPrintFormBase : public Global {
private:
    const printform::Geracao m_geracao;

public:
    // The printer chosen in the set-up dialog.
    report::PrintJob PrintDialog1;
    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;

    virtual void FormCreate(ui::Component* Sender);
    virtual void FormShow(ui::Component* Sender);
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);
    // The printer set-up dialog, for descendants that have a set-up button.
    virtual void B_ConfiguraClick(ui::Component* Sender);
    virtual void B_VisualizaClick(ui::Component* Sender);
    virtual void B_ImprimeClick(ui::Component* Sender);

    void VisualizaProtegido(ui::Component* Sender);
    void ImprimeProtegido(ui::Component* Sender);

protected:
    TPrintFormBase(
        ui::Component* AOwner, const QString& className, const QString& name, printform::Geracao geracao);

    // Sets up the shared buttons and the form's handlers; the generation's constructor calls it once
    // its own buttons exist.
    void configuraBotoes();

private:
    Form& form() { return static_cast<Form&>(*this); }
};

// Runs a report button's handler once at a time: the active control is left first (so a pending
// edit runs its exit handler); while one runs a second call returns silently; the flag is cleared
// afterwards, also when the handler fails.
void ExecutaBotaoProtegido(
    ui::Form& form, bool& BotaoClicado, const ui::NotifyEvent& handler, ui::Component* Sender);
