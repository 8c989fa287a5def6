#pragma once

// The parameter form in front of a report, older generation (see TPrintFormBase): the two report
// buttons enabled by the user's right to print on this form, and a popup menu with their shortcuts.

#include <QString>

#include "framework/PrintFormComum.h"
#include "framework/TF_Global_Form.h"
#include "platform/ui/Menus.h"

class TF_Print_Form : public TPrintFormBase<TF_Print_Form, TF_Global_Form> {
public:
    ui::ToolButton B_Visualiza { this, QStringLiteral("B_Visualiza"), &ToolBar1 };
    ui::ToolButton B_Imprime { this, QStringLiteral("B_Imprime"), &ToolBar1 };
    ui::ToolButton ToolButton7 { this, QStringLiteral("ToolButton7"), &ToolBar1 };
    ui::ToolButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Visualiza1 { this, QStringLiteral("Visualiza1"), &PopupMenu1 };
    ui::MenuItem Imprime1 { this, QStringLiteral("Imprime1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu1 };

    explicit TF_Print_Form(ui::Component* AOwner, const QString& className = QStringLiteral("TF_Print_Form"),
        const QString& name = QString());

    // Enables the two report buttons by the user's right to print on this form.
    void FormShow(ui::Component* Sender) override;
};
