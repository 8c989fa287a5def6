#pragma once

// The single-record dialog base of the newer forms: an exit button, Esc to close, Enter as Tab
// (memos and the cells of the grid view keep their Enter).
//
// As with TF_Single_Form: descendants override the handlers by name, the most derived constructor
// calls DoCreate last, and a descendant calls FormDestroy from its own destructor.

#include "framework/TF_Global_Form5.h"
#include "platform/ui/Menus.h"

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(ui::Component* AOwner, const QString& className = QStringLiteral("TF_Single_Form5"),
        const QString& name = QString());

    ui::SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    ui::PopupMenu PopupMenu3 { this, QStringLiteral("PopupMenu3") };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu3 };

    // Closes the form.
    virtual void B_SairClick(ui::Component* Sender);
    // Lets the application process its pending messages before a slow creation goes on.
    virtual void FormCreate(ui::Component* Sender);
    // Records the form as the current one.
    virtual void FormShow(ui::Component* Sender);
    virtual void FormDestroy(ui::Component* Sender);
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);
    // Esc: clicks B_Sair.
    virtual void Sair1Click(ui::Component* Sender);
};
