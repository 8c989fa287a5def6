#pragma once

// Before invoices are printed on numbered paper forms, the clerk types the number of the first
// form; OK closes only when it equals the next invoice number the opener expects.

#include "framework/TFilter5.h"
#include "platform/ui/Controls.h"

class TF_eDocValidaNumeroNota : public TFilter5 {
public:
    explicit TF_eDocValidaNumeroNota(ui::Component* AOwner);

    // The expected next number, set by the opener before showing the dialog.
    double v_numero_nota = 0;

    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &GroupBox1 };
    ui::Edit Edit1 { this, QStringLiteral("Edit1"), &GroupBox1 };

    void SpeedButton2Click(ui::Component* Sender) override;
};
