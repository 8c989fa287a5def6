#pragma once

// "Carta de Correcao Eletrônica Detalhe": the correction text typed by the clerk, the log of the
// send, and "&OK", which sends the letter through the list form that opened it.

#include <QString>

#include "framework/C_DetailGrid5.h"
#include "platform/ui/Controls.h"

class IImplementsCCe;

class TF_CartaCorrecaoEletronicaDetalhe : public TF_DetailGrid5 {
public:
    ui::Panel pnlTexto { this, QStringLiteral("pnlTexto") };
    ui::Label lblTextoCorrecao { this, QStringLiteral("lblTextoCorrecao"), &pnlTexto };
    ui::Memo cxMemoTextoCorrecao { this, QStringLiteral("cxMemoTextoCorrecao"), &pnlTexto };
    ui::Panel pnlProgresso { this, QStringLiteral("pnlProgresso") };
    ui::Label lblProgresso { this, QStringLiteral("lblProgresso"), &pnlProgresso };
    ui::RichEdit logProgresso { this, QStringLiteral("logProgresso"), &pnlProgresso };

    // The invoice's company, whose MENSAGEIRO chooses the form that sends.
    int vEmpresa = 0;
    // The list form that opened this one (not owned).
    IImplementsCCe* Lista = nullptr;

    explicit TF_CartaCorrecaoEletronicaDetalhe(ui::Component* AOwner);

    void limparFormulario();
    void habilitarControles(bool habilitar);
    void B_GravaClick(ui::Component* Sender);
};

extern TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe;

// The log's caption, which the send's error box names.
inline constexpr QStringView kCaptionProgresso(u"Progresso da Operação");
