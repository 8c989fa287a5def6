#pragma once

// The sandbox's point-of-sale window: what a point-of-sale front end does with the company's
// manager form. A tape panel, the coupon, the emission mode and its motive, the kind, the
// cancellation's justification, a range of numbers to disable, the customer's e-mail, the
// contingency motives of the settings, and one button per public coupon operation of the form
// (the CF-e of the SAT device among them).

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
    ui::Label LbJustificativa { this, QStringLiteral("LbJustificativa"), &PnCupom };
    ui::Edit E_Justificativa { this, QStringLiteral("E_Justificativa"), &PnCupom };
    ui::Label LbSerie { this, QStringLiteral("LbSerie"), &PnCupom };
    ui::Edit E_Serie { this, QStringLiteral("E_Serie"), &PnCupom };
    ui::Label LbNotaIni { this, QStringLiteral("LbNotaIni"), &PnCupom };
    ui::Edit E_NotaIni { this, QStringLiteral("E_NotaIni"), &PnCupom };
    ui::Label LbNotaFin { this, QStringLiteral("LbNotaFin"), &PnCupom };
    ui::Edit E_NotaFin { this, QStringLiteral("E_NotaFin"), &PnCupom };
    ui::Label LbEmail { this, QStringLiteral("LbEmail"), &PnCupom };
    ui::Edit E_Email { this, QStringLiteral("E_Email"), &PnCupom };
    ui::Label LbMotivos { this, QStringLiteral("LbMotivos"), &PnCupom };
    ui::ComboBox CB_Motivos { this, QStringLiteral("CB_Motivos"), &PnCupom };
    ui::Label LbModoNFe { this, QStringLiteral("LbModoNFe"), &PnCupom };
    ui::ComboBox CB_ModoNFe { this, QStringLiteral("CB_ModoNFe"), &PnCupom };
    ui::Label LbNotasEpec { this, QStringLiteral("LbNotasEpec"), &PnCupom };
    ui::Edit E_NotasEpec { this, QStringLiteral("E_NotasEpec"), &PnCupom };
    ui::Label LbResposta { this, QStringLiteral("LbResposta"), &PnCupom };
    ui::Button B_Parametros { this, QStringLiteral("B_Parametros"), &PnCupom };
    ui::Button B_Enviar { this, QStringLiteral("B_Enviar"), &PnCupom };
    ui::Button B_Consultar { this, QStringLiteral("B_Consultar"), &PnCupom };
    ui::Button B_Resolver { this, QStringLiteral("B_Resolver"), &PnCupom };
    ui::Button B_Descartar { this, QStringLiteral("B_Descartar"), &PnCupom };
    ui::Button B_Reenviar { this, QStringLiteral("B_Reenviar"), &PnCupom };
    ui::Button B_Cancelar { this, QStringLiteral("B_Cancelar"), &PnCupom };
    ui::Button B_Inutilizar { this, QStringLiteral("B_Inutilizar"), &PnCupom };
    ui::Button B_Status { this, QStringLiteral("B_Status"), &PnCupom };
    ui::Button B_SegundaVia { this, QStringLiteral("B_SegundaVia"), &PnCupom };
    ui::Button B_Pdf { this, QStringLiteral("B_Pdf"), &PnCupom };
    ui::Button B_Xml { this, QStringLiteral("B_Xml"), &PnCupom };
    ui::Button B_Email { this, QStringLiteral("B_Email"), &PnCupom };
    ui::Button B_Motivos { this, QStringLiteral("B_Motivos"), &PnCupom };
    // The manager's NF-e: its mode set, its status read, the kind's automatic numbering.
    ui::Button B_ModoNFe { this, QStringLiteral("B_ModoNFe"), &PnCupom };
    ui::Button B_StatusNFe { this, QStringLiteral("B_StatusNFe"), &PnCupom };
    ui::Button B_Numeracao { this, QStringLiteral("B_Numeracao"), &PnCupom };
    // The CF-e of the SAT device: sent, brought up to date, cancelled.
    ui::Button B_EnviarCFe { this, QStringLiteral("B_EnviarCFe"), &PnCupom };
    ui::Button B_AtualizarCFe { this, QStringLiteral("B_AtualizarCFe"), &PnCupom };
    ui::Button B_CancelarCFe { this, QStringLiteral("B_CancelarCFe"), &PnCupom };
    // The in-process form's completion of the notes registered in EPEC typed in "Notas EPEC".
    ui::Button B_EpecCompleto { this, QStringLiteral("B_EpecCompleto"), &PnCupom };
    // The manager's NFC-e mode from the emission form's code, and the company's terminals switched to
    // that emission type with the motive (their log rows written).
    ui::Button B_ModoNFCe { this, QStringLiteral("B_ModoNFCe"), &PnCupom };
    ui::Button B_TipoEmissaoPDVs { this, QStringLiteral("B_TipoEmissaoPDVs"), &PnCupom };
    ui::Button B_Fechar { this, QStringLiteral("B_Fechar"), &PnCupom };
    ui::RichEdit mmFita { this, QStringLiteral("mmFita") };

    void B_ParametrosClick(ui::Component* Sender);
    void B_EnviarClick(ui::Component* Sender);
    void B_ConsultarClick(ui::Component* Sender);
    void B_ResolverClick(ui::Component* Sender);
    void B_DescartarClick(ui::Component* Sender);
    void B_ReenviarClick(ui::Component* Sender);
    void B_CancelarClick(ui::Component* Sender);
    void B_InutilizarClick(ui::Component* Sender);
    void B_StatusClick(ui::Component* Sender);
    void B_SegundaViaClick(ui::Component* Sender);
    void B_PdfClick(ui::Component* Sender);
    void B_XmlClick(ui::Component* Sender);
    void B_EmailClick(ui::Component* Sender);
    void B_MotivosClick(ui::Component* Sender);
    void B_ModoNFeClick(ui::Component* Sender);
    void B_StatusNFeClick(ui::Component* Sender);
    void B_NumeracaoClick(ui::Component* Sender);
    void B_EnviarCFeClick(ui::Component* Sender);
    void B_AtualizarCFeClick(ui::Component* Sender);
    void B_CancelarCFeClick(ui::Component* Sender);
    void B_EpecCompletoClick(ui::Component* Sender);
    void B_ModoNFCeClick(ui::Component* Sender);
    void B_TipoEmissaoPDVsClick(ui::Component* Sender);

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
    // The manager's log lines written since `desde` copied onto the tape with their colours.
    void copiaLogGerenciador(int desde);
    // The step runs; its failure is a red line on the tape; the new tape lines reach the transcript.
    void executa(const std::function<void()>& passo);
};

// The company's manager form on the point-of-sale window, modally. Without a point-of-sale
// connection of the host's, the window hands the module's connection as that one.
void AbreJanelaPdv(TF_eDoc& gerenciador, int empresa);
