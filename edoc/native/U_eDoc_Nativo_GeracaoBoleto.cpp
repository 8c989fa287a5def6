// The pending bank slips of the in-process form: the load and NF-e lists' count of titles still
// without a slip, "Gerar Boleto" over an authorised selection, and the question "Documentos" asks
// about the slips not generated yet before it shows them.

#include <exception>

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

const char* const kErroGeracao = "Erro Geração de Boleto: ";

} // namespace

void TF_eDoc_Nativo::montaBoletosPendentes()
{
    // After the first line of the load list (its SELECT and the tick), so that the rest stays as it
    // is; the pending slips' column itself comes with the load grid's painting.
    Q_Romaneio.SQL().Insert(1,
        QStringLiteral("       R.DATA_FECHAMENTO_REMESSA,"
                       " (SELECT COUNT(*) FROM NORVA_VEN.NOTA_VENDA_ADQUIRENTE NVA, NORVA_VEN.PEDIDO PA"
                       " WHERE PA.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
                       " AND NVA.SEQUENCIAL_PEDIDO = PA.SEQUENCIAL_PEDIDO) NOTA_REMESSA_REFERENCIADA,"
                       " SUM(NVL(CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0)) OVER ()"
                       " EXIGIR_CHAVE_ADIQUIRENTE_ROMAN,"));
    // The NF-e selection counts the same way; an entry invoice has no outgoing invoice to count by.
    Q_NFeSelecionadaQ.SQL().Insert(1,
        sqlBoletosPendentes(QStringLiteral("CASE WHEN NF.TIPO_DOCUMENTO = 1 THEN NF.SEQUENCIAL_NOTA END")));

    btnGerarBoleto.SetCaption(QStringLiteral("Gerar Boleto"));
    btnGerarBoleto.SetBounds(868, 50, 130, 25);
    btnGerarBoleto.OnClick = ui::bind(this, &TF_eDoc_Nativo::btnGerarBoletoClick);

    // "Documentos": every selected NF-e, no return slip, and the question about the pending slips.
    boletosDocumentos.devolucaoPorParametro = false;
    boletosDocumentos.confirmar = [this](bool& somenteGerados) {
        int resposta = 6;
        try {
            if (!confirmarEnvioBoleto(resposta))
                return false;
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // The pending slips could not be counted: none is shown, and the other documents follow.
            exibirLog(QString::fromUtf8(kErroGeracao) + textoErroNativo(e), ui::clRed);
            return false;
        }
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

bool TF_eDoc_Nativo::confirmarEnvioBoleto(int& resposta)
{
    return confirmaGeracaoBoleto(resposta);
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
