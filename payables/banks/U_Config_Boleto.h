#pragma once

// "Detalhes Pagamento Eletrônico": one field of a bar-code type's slip layout: the modality column
// that receives the piece, where the piece starts and how long it is, in the bar code or the typed
// line.

#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Keys.h"

namespace db {
class DataSource;
}

class TF_Config_Boleto : public TF_DetailGrid2 {
public:
    TF_Config_Boleto(ui::Component* AOwner, db::DataSource& campos);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::DBEdit edtOrdem { this, QStringLiteral("edtOrdem"), &Panel1 };
    ui::DBEdit edtCampo { this, QStringLiteral("edtCampo"), &Panel1 };
    ui::SpeedButton btCampo { this, QStringLiteral("btCampo"), &Panel1 };
    ui::DBEdit edtDescricao { this, QStringLiteral("edtDescricao"), &Panel1 };
    ui::DBEdit edtPosicao { this, QStringLiteral("edtPosicao"), &Panel1 };
    ui::DBEdit edtTamanho { this, QStringLiteral("edtTamanho"), &Panel1 };
    ui::DBRadioGroup rgTipo { this, QStringLiteral("rgTipo"), &Panel1 };

    // Leaving "Campo": a name that is no column warns; a valid one names a new field's description.
    void edtCampoExit(ui::Component* Sender);
    // The look-up of the modality's columns (also F3 on "Campo"); a choice names the field.
    void btCampoClick(ui::Component* Sender);
    void edtCampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};
