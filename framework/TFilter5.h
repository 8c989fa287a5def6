#pragma once

// The modal parameter dialog base of the newer forms. OK and Cancela first take the focus away
// from the active control, so that its exit check runs (a check that refuses keeps the dialog
// open), then end the modal showing with their result. Enter moves to the next control.

#include "platform/ui/Form.h"

class TFilter5 : public ui::Form {
public:
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1") };
    ui::SpeedButton SpeedButton2 { this, QStringLiteral("SpeedButton2"), &ToolBar1 };
    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1"), &ToolBar1 };

    explicit TFilter5(ui::Component* AOwner, const QString& className = QStringLiteral("TFilter5"),
        const QString& name = QString());

    // OK.
    virtual void SpeedButton2Click(ui::Component* Sender);
    // Cancela.
    virtual void SpeedButton1Click(ui::Component* Sender);
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);

private:
    void encerra(int resultado);
};
