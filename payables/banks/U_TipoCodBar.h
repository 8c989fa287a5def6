#pragma once

// "Tipo de CodBar": one bar-code type of a bank, over the bank detail form's list of types. A bank
// has at most one default type.

#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

namespace db {
class DataSource;
}

class TF_TipoCodBar : public TF_DetailGrid2 {
public:
    TF_TipoCodBar(ui::Component* AOwner, db::DataSource& tipos);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::DBCheckBox DBCheckBox1 { this, QStringLiteral("DBCheckBox1"), &Panel1 };
};
