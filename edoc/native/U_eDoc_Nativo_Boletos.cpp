// The pending bank slips of the in-process form: the load list's count of titles still without a
// slip, "Gerar Boleto" over an authorised selection, and the question "Documentos" asks about the
// slips not generated yet before it shows them.

#include "edoc/dialogs/MensagemBoleto.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kChaveBoletos = 9;
const char* const kErroGeracao = "Erro Geração de Boleto: ";

// The collection titles ("CO") of an outgoing invoice that have no slip yet; none for an entry
// invoice or one cancelled or denied. `notaSaida` is the column holding the outgoing invoice.
QString boletosPendentes(const QString& notaSaida)
{
    return QStringLiteral(
        "       CASE WHEN NF.TIPO_DOCUMENTO <> 1 OR NF.SITUACAO IN ('C', 'G') THEN 0"
        " ELSE (SELECT COUNT(*) FROM NORVA_FIN.TITULO_RECEBER TRP, NORVA_FIN.ESPECIE_COBRANCA ECP2"
        " WHERE TRP.SEQUENCIAL_NOTA_SAIDA = %1"
        " AND ECP2.ID_ESPECIE_COBRANCA = TRP.ID_ESPECIE_COBRANCA AND ECP2.TIPO = 'CO'"
        " AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TITULO_RECEBER_BOLETO TRB"
        " WHERE TRB.SEQUENCIAL_TITULO_RECEBER = TRP.SEQUENCIAL_TITULO_RECEBER))"
        " END QUANTIDADE_BOLETOS_PENDENTES,")
        .arg(notaSaida);
}

} // namespace

void TF_eDoc_Nativo::montaBoletosPendentes()
{
    // After the first line of each list (its SELECT and the tick), so that the rest stays as it is.
    Q_Romaneio.SQL().Insert(1,
        boletosPendentes(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA"))
            + QStringLiteral(" R.DATA_FECHAMENTO_REMESSA,"
                             " (SELECT COUNT(*) FROM NORVA_VEN.NOTA_VENDA_ADQUIRENTE NVA, NORVA_VEN.PEDIDO PA"
                             " WHERE PA.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
                             " AND NVA.SEQUENCIAL_PEDIDO = PA.SEQUENCIAL_PEDIDO) NOTA_REMESSA_REFERENCIADA,"
                             " SUM(NVL(CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0)) OVER ()"
                             " EXIGIR_CHAVE_ADIQUIRENTE_ROMAN,"));
    Q_NFeSelecionadaQ.SQL().Insert(1, boletosPendentes(QStringLiteral("NF.SEQUENCIAL_NOTA")));

    auto* coluna = new ui::GridDBColumn(this, QStringLiteral("DBTVRomaneioBoletosPendentes"), &DBTVRomaneio);
    coluna->SetFieldName(QStringLiteral("QUANTIDADE_BOLETOS_PENDENTES"));
    coluna->SetCaption(QStringLiteral("Boletos Pendentes"));
    coluna->SetEditing(false);
    coluna->SetWidth(100);
    if (const ui::GridDBColumn* destinatario
        = DBTVRomaneio.GetColumnByFieldName(QStringLiteral("CODIGO_ENTIDADE_DEST")))
        coluna->SetIndex(destinatario->Index());
    DBTVRomaneioBoletosPendentes = coluna;

    btnGerarBoleto.SetCaption(QStringLiteral("Gerar Boleto"));
    btnGerarBoleto.SetBounds(868, 50, 130, 25);
    btnGerarBoleto.OnClick = ui::bind(this, &TF_eDoc_Nativo::btnGerarBoletoClick);

    // "Documentos": every selected NF-e, no return slip, and the question about the pending slips.
    boletosDocumentos.devolucaoPorParametro = false;
    boletosDocumentos.confirmar = [this](bool& somenteGerados) {
        int resposta = 6;
        if (!confirmarEnvioBoleto(resposta))
            return false;
        somenteGerados = resposta == 7;
        return true;
    };
    boletosDocumentos.gerar = [this](TF_eDocImpressaoBoleto& boleto, bool somenteGerados) {
        geraBoletosDocumentosNativo(boleto, somenteGerados);
    };
}

void TF_eDoc_Nativo::habilitarBotoes(bool habilitar, bool manterAuxiliares)
{
    TF_eDoc::habilitarBotoes(habilitar, manterAuxiliares);
    btnGerarBoleto.SetEnabled(habilitar || manterAuxiliares);
}

bool TF_eDoc_Nativo::existemBoletosPendentes()
{
    auto q = NovaQuery(
        { "SELECT /*PRG #7761*/ COUNT(*) PENDENTES", "  FROM NORVA_FIN.TITULO_RECEBER TR",
            " WHERE TR.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C",
            "                                     WHERE C.CHAVE = :CHAVE)",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TITULO_RECEBER_BOLETO B",
            "                    WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)" },
        { { "CHAVE", kChaveBoletos } });
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("PENDENTES"))->AsInteger() > 0;
}

bool TF_eDoc_Nativo::confirmarEnvioBoleto(int& resposta)
{
    resposta = 6;
    try {
        if (!existemBoletosPendentes())
            return true;
        TF_eDoc_MensagemBoleto mensagem(this);
        mensagem.ShowModal();
        resposta = mensagem.RespostaTela;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Without an answer no slip is shown: going on would generate them as if "Sim" was chosen.
        exibirLog(QString::fromUtf8(kErroGeracao) + textoErroNativo(e), ui::clRed);
        resposta = 2;
        return false;
    }
    return resposta != 2;
}

void TF_eDoc_Nativo::geraBoletosDocumentosNativo(TF_eDocImpressaoBoleto& boleto, bool somenteGerados)
{
    try {
        boleto.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, true, false, somenteGerados);
    } catch (const ui::Abort&) {
        // The slip dialog has shown its refusal; the other documents follow.
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(kErroGeracao) + textoErroNativo(e), ui::clRed);
    }
}

void TF_eDoc_Nativo::btnGerarBoletoClick(ui::Component*)
{
    ui::TabSheet* aba = PageControl1.ActivePage();
    if (aba != &TabSheetRomaneio && aba != &TabSheetNFe)
        return;
    db::Query& selecao = *selecionarNFe();
    verificaSelecaoAutorizada(selecao);

    bool pendentes = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (selecao.FieldByName(QStringLiteral("QUANTIDADE_BOLETOS_PENDENTES"))->AsInteger() <= 0)
            continue;
        pendentes = true;
        exibirLog(QString(), ui::clBlack);
        try {
            integracoes.gerarBoletosPosEnvio(selecao);
        } catch (const ui::Abort&) {
            // Refused inside the slip dialog, which has told the clerk.
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(kErroGeracao) + textoErroNativo(e), ui::clRed);
        }
        break;
    }
    if (!pendentes) {
        ui::MessageDlg(QStringLiteral("Operação permitida somente para notas que possuem Boletos Pendentes!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    remarcarSelecao(selecao);
}
