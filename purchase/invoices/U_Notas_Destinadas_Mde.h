#pragma once

// The manifestation dialog of the supplier-document queue: the keys listed, the event chosen, its
// date, the time zone and the justification. The queue's manifestation button fills it and sends
// what it holds when it closes with OK.

#include "framework/TFilter5.h"
#include "platform/ui/Controls.h"

class TF_Notas_Destinadas_Mde : public TFilter5 {
public:
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::Memo Memo1 { this, QStringLiteral("Memo1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DateTimePicker cxDataEvento { this, QStringLiteral("cxDataEvento"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::Edit edFuso { this, QStringLiteral("edFuso"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::ComboBox ComboBox1 { this, QStringLiteral("ComboBox1"), &Panel1 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel1 };
    ui::Memo Memo2 { this, QStringLiteral("Memo2"), &Panel1 };

    explicit TF_Notas_Destinadas_Mde(ui::Component* AOwner);

    void FormCreate(ui::Component* Sender);
};

extern TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde;
