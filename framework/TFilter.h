#pragma once

// The modal parameter dialog base of the older forms: OK and Cancela in a tool bar, Enter as Tab
// (memos keep their Enter). Both buttons close the dialog; a descendant sets the outcome.

#include "platform/ui/Form.h"

class TFilter : public ui::Form {
public:
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1") };
    ui::SpeedButton B_OK { this, QStringLiteral("B_OK"), &ToolBar1 };
    ui::SpeedButton B_Cancela { this, QStringLiteral("B_Cancela"), &ToolBar1 };

    explicit TFilter(ui::Component* AOwner, const QString& className = QStringLiteral("TFilter"),
        const QString& name = QString());

    virtual void B_OKClick(ui::Component* Sender);
    virtual void B_CancelaClick(ui::Component* Sender);
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);
};
