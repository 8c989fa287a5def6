#pragma once

// "Manifestação do Destinatário": the parameters of the recipient-manifestation events sent for the
// queue documents listed in it: the event, its date and time, the time zone and the justification.
// The queue's manifestation button fills it, shows it and sends the events with its values.

#include "framework/TFilter5.h"
#include "platform/ui/Controls.h"

class TF_Notas_Destinadas_Mde : public TFilter5 {
public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::Memo Memo1 { this, QStringLiteral("Memo1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DateTimePicker cxDataEvento { this, QStringLiteral("cxDataEvento") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::Edit edFuso { this, QStringLiteral("edFuso") };
    ui::Label Label4 { this, QStringLiteral("Label4") };
    ui::ComboBox ComboBox1 { this, QStringLiteral("ComboBox1") };
    ui::Label Label5 { this, QStringLiteral("Label5") };
    ui::Memo Memo2 { this, QStringLiteral("Memo2") };

    explicit TF_Notas_Destinadas_Mde(ui::Component* AOwner);

    // The event's date and time becomes the workstation's current date and time.
    void FormCreate(ui::Component* Sender);
};

extern TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde;
