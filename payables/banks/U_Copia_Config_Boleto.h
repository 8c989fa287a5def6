#pragma once

// "Copiar Configuração do Boleto de um Banco para Outro": copies a bar-code type with its field
// layout to the bank typed, in one transaction.

#include "framework/TF_Single_Form.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"

class TF_Copia_Config_Boleto : public TF_Single_Form {
public:
    explicit TF_Copia_Config_Boleto(ui::Component* AOwner);

    // The source bank and type, set before the dialog shows.
    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::Label lblBancoOrigem { this, QStringLiteral("lblBancoOrigem"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::Label lblTipoCodBar { this, QStringLiteral("lblTipoCodBar"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::Edit edtBanco { this, QStringLiteral("edtBanco"), &Panel1 };
    ui::SpeedButton btBanco { this, QStringLiteral("btBanco"), &Panel1 };
    ui::Label lblNomeBanco { this, QStringLiteral("lblNomeBanco"), &Panel1 };
    ui::Button B_OK { this, QStringLiteral("B_OK"), &Panel1 };
    ui::Button B_Cancela { this, QStringLiteral("B_Cancela"), &Panel1 };

    // Leaving "Banco Destino": the bank's name, nothing for 0.
    void edtBancoExit(ui::Component* Sender);
    // The look-up of the banks by name (also F3 on "Banco Destino"); a choice fills it and its name.
    void btBancoClick(ui::Component* Sender);
    void edtBancoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // A bank that exists, then the copy; the dialog closes once it ran, whatever its outcome.
    void B_OKClick(ui::Component* Sender);
};
