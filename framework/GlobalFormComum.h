#pragma once

// The layout both generations of the single-record dialog bases (TF_Global_Form, TF_Global_Form5)
// share: a white tool bar at the top, a title to be replaced, a single border, centred on screen.

#include <QString>

#include "platform/ui/Form.h"

class TF_Global_FormBase : public ui::Form {
public:
    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::Bevel Bevel_Panel { this, QStringLiteral("Bevel_Panel"), &Panel_ToolBar };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };

    // Closes the form.
    virtual void B_SairClick(ui::Component* Sender);

protected:
    TF_Global_FormBase(ui::Component* AOwner, const QString& className, const QString& name);
};
