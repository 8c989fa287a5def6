#pragma once

// The newer single-record dialog base's layout: the white tool bar with a separator panel.

#include "platform/ui/Form.h"

class TF_Global_Form5 : public ui::Form {
public:
    explicit TF_Global_Form5(ui::Component* AOwner, const QString& className = QStringLiteral("TF_Global_Form5"),
        const QString& name = QString());

    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::Bevel Bevel_Panel { this, QStringLiteral("Bevel_Panel"), &Panel_ToolBar };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    ui::Panel Panel_Separator_1 { this, QStringLiteral("Panel_Separator_1"), &ToolBar1 };
};
