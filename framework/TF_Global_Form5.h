#pragma once

// The newer single-record dialog base's layout: that of TF_Global_FormBase with a separator panel
// in the tool bar.

#include <QString>

#include "framework/GlobalFormComum.h"

class TF_Global_Form5 : public TF_Global_FormBase {
public:
    ui::Panel Panel_Separator_1 { this, QStringLiteral("Panel_Separator_1"), &ToolBar1 };

    explicit TF_Global_Form5(ui::Component* AOwner,
        const QString& className = QStringLiteral("TF_Global_Form5"), const QString& name = QString());
};
