#pragma once

// "Alerta": before the documents of the selected invoices are printed, what to do with the bank
// slips not generated yet. The answer is the modal result of the button pressed: 6 (Sim) print the
// stored slips and generate and print the pending ones, 7 (Não) print the stored ones only,
// 2 (Cancela) nothing.

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_eDoc_MensagemBoleto : public ui::Form {
public:
    explicit TF_eDoc_MensagemBoleto(ui::Component* AOwner);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::Panel Panel2 { this, QStringLiteral("Panel2") };
    ui::Button btnSim { this, QStringLiteral("btnSim"), &Panel2 };
    ui::Button btnNao { this, QStringLiteral("btnNao"), &Panel2 };
    ui::Button btnCancela { this, QStringLiteral("btnCancela"), &Panel2 };

    // The modal result of the button pressed; 0 until one is.
    int RespostaTela = 0;

    void btnSimClick(ui::Component* Sender);
    void btnNaoClick(ui::Component* Sender);
    void btnCancelaClick(ui::Component* Sender);

private:
    void responde(int resposta);
};

extern TF_eDoc_MensagemBoleto* F_eDoc_MensagemBoleto;
