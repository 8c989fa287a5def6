#pragma once

// The first generation of single-record dialog bases: a white tool bar at the top.

#include <QString>

#include "platform/ui/Form.h"

class TF_Global_Form : public ui::Form {
public:
    explicit TF_Global_Form(ui::Component* AOwner, const QString& className = QStringLiteral("TF_Global_Form"),
        const QString& name = QString());

    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::Bevel Bevel_Panel { this, QStringLiteral("Bevel_Panel"), &Panel_ToolBar };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };

    // Closes the form.
    virtual void B_SairClick(ui::Component* Sender);
};

// The name of the form shown last by a single-record or list form (its FormShow records it).
const QString& FormularioAtual();
void RegistraFormularioAtual(const QString& nome);
