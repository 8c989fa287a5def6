#pragma once

// The single-record dialog base of the older forms: an exit button, Esc to close, Enter as Tab.
//
// Descendants pass their class name, add their controls as members and override the handlers by
// name (calling the base handler first where they keep its behaviour). FormCreate runs through
// DoCreate, which the most derived constructor calls last. FormDestroy is not wired to OnDestroy,
// because that runs after the members of the descendants are gone: a descendant calls it from its
// own destructor.

#include "framework/TF_Global_Form.h"
#include "platform/ui/Menus.h"

class TF_Single_Form : public TF_Global_Form {
public:
    explicit TF_Single_Form(ui::Component* AOwner, const QString& className = QStringLiteral("TF_Single_Form"),
        const QString& name = QString());

    ui::SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    ui::PopupMenu PopupMenu3 { this, QStringLiteral("PopupMenu3") };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu3 };

    // Lets the application process its pending messages, so that the screen is repainted before a
    // slow creation goes on.
    virtual void FormCreate(ui::Component* Sender);
    // Records the form as the current one.
    virtual void FormShow(ui::Component* Sender);
    virtual void FormDestroy(ui::Component* Sender);
    // Enter moves to the next control, except in a plain data grid.
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);
    // Esc: clicks B_Sair.
    virtual void Sair1Click(ui::Component* Sender);
};
