#pragma once

// The sandbox's point-of-sale window: what a point-of-sale front end does with the company's
// manager form. A tape panel, the coupon, the emission mode and its motive, the kind, and one
// button per public coupon operation of the form.

#include <functional>

#include "edoc/support/EdocTipos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_eDoc;

class TF_PDV_NFCe : public ui::Form {
public:
    TF_PDV_NFCe(ui::Component* AOwner, TF_eDoc& gerenciador, int empresa);

    ui::Panel PnCupom { this, QStringLiteral("PnCupom") };
    ui::Label LbCupom { this, QStringLiteral("LbCupom"), &PnCupom };
    ui::Edit E_Cupom { this, QStringLiteral("E_Cupom"), &PnCupom };
    ui::Label LbModo { this, QStringLiteral("LbModo"), &PnCupom };
    ui::ComboBox CB_Modo { this, QStringLiteral("CB_Modo"), &PnCupom };
    ui::Label LbMotivo { this, QStringLiteral("LbMotivo"), &PnCupom };
    ui::Edit E_Motivo { this, QStringLiteral("E_Motivo"), &PnCupom };
    ui::Label LbTipo { this, QStringLiteral("LbTipo"), &PnCupom };
    ui::ComboBox CB_Tipo { this, QStringLiteral("CB_Tipo"), &PnCupom };
    ui::Label LbModoNFe { this, QStringLiteral("LbModoNFe"), &PnCupom };
    ui::ComboBox CB_ModoNFe { this, QStringLiteral("CB_ModoNFe"), &PnCupom };
    ui::Label LbResposta { this, QStringLiteral("LbResposta"), &PnCupom };
    ui::Button B_Parametros { this, QStringLiteral("B_Parametros"), &PnCupom };
    ui::Button B_Enviar { this, QStringLiteral("B_Enviar"), &PnCupom };
    ui::Button B_Consultar { this, QStringLiteral("B_Consultar"), &PnCupom };
    ui::Button B_Resolver { this, QStringLiteral("B_Resolver"), &PnCupom };
    ui::Button B_Descartar { this, QStringLiteral("B_Descartar"), &PnCupom };
    ui::Button B_Reenviar { this, QStringLiteral("B_Reenviar"), &PnCupom };
    // The manager's NF-e: its mode set, its status read, the kind's automatic numbering.
    ui::Button B_ModoNFe { this, QStringLiteral("B_ModoNFe"), &PnCupom };
    ui::Button B_StatusNFe { this, QStringLiteral("B_StatusNFe"), &PnCupom };
    ui::Button B_Numeracao { this, QStringLiteral("B_Numeracao"), &PnCupom };
    ui::Button B_Fechar { this, QStringLiteral("B_Fechar"), &PnCupom };
    ui::RichEdit mmFita { this, QStringLiteral("mmFita") };

    void B_ParametrosClick(ui::Component* Sender);
    void B_EnviarClick(ui::Component* Sender);
    void B_ConsultarClick(ui::Component* Sender);
    void B_ResolverClick(ui::Component* Sender);
    void B_DescartarClick(ui::Component* Sender);
    void B_ReenviarClick(ui::Component* Sender);
    void B_ModoNFeClick(ui::Component* Sender);
    void B_StatusNFeClick(ui::Component* Sender);
    void B_NumeracaoClick(ui::Component* Sender);

private:
    TF_eDoc& m_gerenciador;
    int m_empresa;
    int m_anotadas = 0; // tape lines already in the host's transcript

    double m_cupomDaFita = 0;

    double cupom();
    QString chaveCupom();
    TFormaEmissao formaEmissao() const;
    TTipoEnvioNFCe tipoEnvio() const;
    void mostraResposta(const QString& resposta);
    // The step runs; its failure is a red line on the tape; the new tape lines reach the transcript.
    void executa(const std::function<void()>& passo);
};

// The company's manager form on the point-of-sale window, modally. Without a point-of-sale
// connection of the host's, the window hands the module's connection as that one.
void AbreJanelaPdv(TF_eDoc& gerenciador, int empresa);
