// Undoing an invoicing the database packages performed: the ticked orders of a load (each order in
// one transaction: its webhook post, the package's undo and the release of the retained ICMS-ST its
// invoice had used) and the ticked CT-e of the trip tab (each committed by its own block).

#include <exception>

#include "edoc/server/ControleICMSSTRetido.h"
#include "edoc/server/U_eDoc.h"
#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "integrations/api/U_Reclassificacao.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

[[noreturn]] void recusa(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

// Any answer other than Yes, closing the dialog included, throws, so the code after a call runs
// only with consent.
void confirma(const QString& texto)
{
    if (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        throw ui::Abort();
}

// The outgoing invoice's order was billed.
bool pedidoFaturado(const QVariant& id_nota_fiscal)
{
    // A failed lookup counts as not billed. The row then gets no exemption and blocks the undo,
    // which is the cautious outcome.
    try {
        const QVariant faturado = BuscaValorCampo(QStringLiteral("NORVA_MAT.NOTA_SAIDA"),
            QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"), QStringLiteral("ID_NOTA_FISCAL"), QString(),
            id_nota_fiscal);
        return !faturado.isNull() && faturado.toDouble() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Returns only when there is at least one row and each is in situation D or exempt; otherwise it
// shows a message worded for the active tab and throws. It walks the selection to its end, so a
// caller must not rely on the cursor afterwards.
void TF_eDoc::verificaSelecaoFaturamento(db::Query& selecao)
{
    // D means nothing blocks. Only a row that is not D can overwrite it, so a block is never
    // cleared: the situations A, D leave A here and the undo is refused.
    QString bloqueio = QStringLiteral("D");
    int linhas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        // FindField gives null when the list lacks the column, and the exemption then simply does
        // not apply. The lists of the different tabs need not carry both columns.
        const db::Field* importado = selecao.FindField(QStringLiteral("CTE_IMPORTADO_TERCEIRO"));
        const db::Field* reentrega = selecao.FindField(QStringLiteral("REENTREGA"));
        const QString situacao = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (situacao == u"D")
            continue;
        // The database lookup comes last, so it runs only for rows the two columns have not
        // already exempted.
        const bool excecao = (importado && importado->AsInteger() == 1)
            || (reentrega && reentrega->AsString() == u"Sim")
            || pedidoFaturado(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
        if (!excecao)
            bloqueio = situacao;
    }
    ui::TabSheet* aba = PageControl1.ActivePage();
    const bool mdfe = aba == &TabSheetMDFe;
    const bool cte = aba == &TabSheetCTe || aba == &TabSheetViagem;
    // The empty selection must be tested before the situation, because with no rows the marker
    // still reads D and would pass.
    if (linhas == 0)
        recusa(mdfe   ? QStringLiteral("Selecione um MDFe para processeguir!")
                : cte ? QStringLiteral("Selecione um CTe para prosseguir!")
                      : QStringLiteral("Selecione uma nota para prosseguir!"));
    if (bloqueio == u"D")
        return;
    recusa(mdfe ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
            : cte
            ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
            : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
}

void TF_eDoc::btnDesfazerClick(ui::Component*)
{
    // The order of the steps matters: check, questions, then the buttons. A refusal or a No throws
    // before the buttons are touched, so nothing needs restoring at that point.
    db::Query& selecao = *selecionarNFe();
    verificaSelecaoFaturamento(selecao);
    confirma(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"));
    const int reentregas = Q_Romaneio.FieldByName(QStringLiteral("QTDE_REENTREGA"))->AsInteger();
    // With 3 redeliveries in the load and 2 selected, the user is asked again; with all 3
    // selected, or none in the load, the undo goes on.
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado)
        confirma(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram "
                                "selecionados. Deseja continuar?"));
    habilitarBotoes(false, false);
    try {
        db::Field* sel = Q_Romaneio.FieldByName(QStringLiteral("SEL"));
        // Each ticked row is handled in a transaction of its own, so an error stops the loop
        // without taking back the orders already finished.
        for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
            if (sel->AsInteger() == 1)
                desfazerFaturamentoPedido(Q_Romaneio);
    } catch (...) {
        // The failed order is rolled back; the ones before it stay undone.
        habilitarBotoes(true, false);
        remarcarSelecao(selecao);
        // Rethrown after the buttons and ticks are restored, so the error still reaches the user
        // and the completion message is skipped.
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::mbOK);
    remarcarSelecao(selecao);
    habilitarBotoes(true, false);
}

// One order of the load: its webhook post (before the undo, which it describes), the package's
// undo and the retained ICMS-ST release of a delivery that is no redelivery, committed together.
void TF_eDoc::desfazerFaturamentoPedido(db::Dataset& linha)
{
    // Opened before any other step, and committed only on the last line. An exception in between
    // leaves the scope without the commit, and the database work of this order is rolled back.
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    // A failed post throws, so the package's undo does not run for an order whose notice was not
    // accepted.
    postarReclassificacaoWebhook(
        linha.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString(), QStringLiteral("D"));
    NovaQuery({ "BEGIN /*PRG #2848*/",
                  "  NORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(SEQ_ROMANEIO => :SEQ_ROMANEIO,",
                  "                                                SEQUENCIAL_PEDIDO => :SEQUENCIAL_PEDIDO);",
                  "END;" },
        { { "SEQ_ROMANEIO", linha.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() },
            { "SEQUENCIAL_PEDIDO", linha.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat() } })
        ->ExecSQL();
    // Only the exact text Não leads to the release; any other value, an empty one included, skips
    // it.
    if (linha.FieldByName(QStringLiteral("REENTREGA"))->AsString() == u"Não") {
        // Closed and opened again so that the test sees rows read after the undo, not those of an
        // earlier order.
        Q_VerificaControle.Close();
        Q_VerificaControle.Open();
        if (!Q_VerificaControle.IsEmpty())
            liberarControleICMSSTRetido(
                linha.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    }
    transacao.commit();
}

// For each entry item the outgoing invoice drew on, works out the units left without this invoice
// and stores them on a control record of another invoice. It relies on this invoice's own control
// rows, so it must run before they are deleted.
void RecalculaControleICMSSTRetido(double sequencial_nota_saida)
{
    auto controles = NovaQuery({ "SELECT /*PRG #2849*/ C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL,",
                                   "       C.ID_CONTROLE_ICMSST_RETIDO",
                                   "  FROM NORVA_VEN.CONTROLE_ICMSST_RETIDO C, NORVA_MAT.ITEM_ENTRADA I",
                                   " WHERE C.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                                   "   AND I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
                                   "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL" },
        { { "SEQUENCIAL_NOTA_SAIDA", sequencial_nota_saida } });
    controles->Open();
    // Only the first row is tested for a real entry number; a null or zero there ends the
    // recalculation with nothing written.
    if (!controles->IsEmpty()
        && controles->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() > 0) {
        for (; !controles->Eof(); controles->Next()) {
            // What the entry item has left once this invoice's units come back: its quantity less
            // the units the other invoices still use.
            auto outros = NovaQuery({ "SELECT /*PRG #2850*/ C.ID_CONTROLE_ICMSST_RETIDO,",
                                        "       I.QUANTIDADE - SUM(C.UNIDADES_UTILIZADAS) OVER () DISPONIVEL",
                                        "  FROM NORVA_VEN.CONTROLE_ICMSST_RETIDO C, NORVA_MAT.ITEM_ENTRADA I",
                                        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                                        "   AND C.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                                        "   AND C.SEQUENCIAL_NOTA_SAIDA <> :SEQUENCIAL_NOTA_SAIDA",
                                        "   AND I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
                                        "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL" },
                { { "SEQUENCIAL_NOTA_ENTRADA",
                      controles->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsString() },
                    { "CODIGO_MATERIAL",
                        controles->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString() },
                    { "SEQUENCIAL_NOTA_SAIDA", QString::number(sequencial_nota_saida, 'f', 0) } });
            // The invoice number is bound as text with format 'f' and no decimals, since the
            // default format would turn 1234567 into 1.23457e+06 and exclude the wrong invoice.
            outros->Open();
            // No other invoice uses this entry item, so there is no remaining record to carry the
            // balance.
            if (outros->IsEmpty())
                continue;
            // The sum runs over the whole result, so each row holds the same figure. For an entry
            // of 100 units with other invoices using 30 and 25, it is 45.
            const text::Decimal disponivel = outros->FieldByName(QStringLiteral("DISPONIVEL"))->AsDecimal();
            // A zero or negative balance is not written; the stored figure stays as it was.
            if (!(disponivel > text::Decimal()))
                continue;
            // Inside the order's transaction: a later failure rolls this back with the undo.
            auto atualiza = NovaQuery({ "BEGIN /*PRG #2851*/", "  UPDATE NORVA_VEN.CONTROLE_ICMSST_RETIDO",
                "     SET UNIDADES_DISPONIVEIS = :UNIDADES_DISPONIVEIS",
                "   WHERE ID_CONTROLE_ICMSST_RETIDO = :ID_CONTROLE_ICMSST_RETIDO;", "END;" });
            // Bound as a decimal, so fractional units do not pass through binary floating point.
            atualiza->ParamByName(QStringLiteral("UNIDADES_DISPONIVEIS"))->SetAsDecimal(disponivel);
            atualiza->ParamByName(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO"))
                ->SetAsFloat(outros->FieldByName(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO"))->AsFloat());
            atualiza->ExecSQL();
        }
    }
}

// The order is fixed: the recalculation finds the entry items through the control rows that the
// second call removes. Swapped, it would find none and give nothing back.
void TF_eDoc::liberarControleICMSSTRetido(double sequencial_nota_saida)
{
    RecalculaControleICMSSTRetido(sequencial_nota_saida);
    excluirControleICMSSTRetido(sequencial_nota_saida);
}

// Posts the load only when it has a qualifying item and the integration is set up; otherwise it
// returns quietly and the undo goes on. An item qualifies with an incoming account entry, a
// material that has an EFD item type and at least one lot.
void TF_eDoc::postarReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao)
{
    try {
        auto q = NovaQuery(
            { "SELECT /*PRG #2852*/ COUNT(*) QTD",
                "  FROM NORVA_VEN.PEDIDO PE, NORVA_VEN.ITEM_PEDIDO IP, NORVA_MAT.MATERIAL M",
                " WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                "   AND IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO",
                "   AND IP.SEQ_CONTA_CORRENTE_ENTRADA IS NOT NULL",
                "   AND M.CODIGO_MATERIAL = IP.CODIGO_MATERIAL", "   AND M.ID_TIPO_ITEM_EFD IS NOT NULL",
                "   AND EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_PEDIDO_LOTE IL",
                "                WHERE IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)" },
            { { "SEQUENCIAL_ROMANEIO", ConverteTextoNumero(AId_Reclassificacao, 0) } });
        q->Open();
        // COUNT always yields one row, so there is no empty test. The integration is looked up
        // only when there is something to post.
        if (q->FieldByName(QStringLiteral("QTD"))->AsInteger() == 0
            || !ExisteIntegracaoRecurso(QString(TReclassificacao::kApi), QString(TReclassificacao::kRecurso)))
            return;
        TReclassificacao reclassificacao;
        const QString resultado = reclassificacao.Post_Reclassificacao(
            AId_Reclassificacao, AOperacao, QStringLiteral("FAT"), QStringLiteral("N"));
        // Any answer but OK is an error whose text is the answer itself.
        if (resultado != u"OK")
            throw core::ModuleError(resultado);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Other failures are rewrapped with a heading that tells the user the webhook call failed,
        // not the undo itself.
        throw core::ModuleError(
            QStringLiteral("Erro ao comunicar com o WebHooks \r") + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::btnDesfazerFaturamentoCTeClick(ui::Component*)
{
    // Permission comes first, before the selection is read or any question is asked.
    VerificaPermissaoFaturarCTe();
    db::Query& selecao = *selecionarCTe();
    verificaSelecaoFaturamento(selecao);
    confirma(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"));
    habilitarBotoes(false, false);
    try {
        db::Field* sel = Q_Viagem.FieldByName(QStringLiteral("SEL"));
        // Walks the trip list and undoes the ticked rows one at a time. There is no surrounding
        // transaction, as each call commits for itself.
        for (Q_Viagem.First(); !Q_Viagem.Eof(); Q_Viagem.Next())
            if (sel->AsInteger() == 1)
                desfazerFaturamentoCTe(Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger(),
                    Q_Viagem.FieldByName(QStringLiteral("ID_CTE"))->AsInteger());
    } catch (...) {
        // The CT-e before the failed one stay undone, each committed.
        habilitarBotoes(true, false);
        remarcarSelecaoCTe(selecao);
        // The error goes on to the caller once the screen is usable again, so the completion
        // message below appears only after a full run.
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::mbOK);
    // The lists are read again: a CT-e undone is ticked by its situation.
    LimpaClausulaIn(1);
    // Closing and opening makes the query run again, so the ticks are set from current rows rather
    // than those read before the undo.
    Q_NFeSelecionadaQ.Close();
    Q_NFeSelecionadaQ.Open();
    remarcarSelecao(Q_NFeSelecionadaQ);
    habilitarBotoes(true, false);
}

// From a load's trip CT-e the load's package routine; for a trip's own CT-e the trip's.
void TF_eDoc::desfazerFaturamentoCTe(int id_cte_viagem, int id_cte)
{
    // Active is tested before IsEmpty, so a query that was never opened leads to the trip routine.
    // In the load branch the load number is sent as 0 and the trip id is not used; the CT-e id is
    // what the call carries. Both blocks commit themselves, so a caller cannot roll either back.
    if (Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty())
        NovaQuery(
            { "BEGIN /*PRG #2853*/",
                "  NORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(P_ID_ROMANEIO => :P_ID_ROMANEIO,",
                "                                            P_ID_CTE => :P_ID_CTE);", "  COMMIT;", "END;" },
            { { "P_ID_ROMANEIO", 0 }, { "P_ID_CTE", id_cte } })
            ->ExecSQL();
    else
        NovaQuery({ "BEGIN /*PRG #2854*/", "  NORVA_FIS.PKG_CTE.DESFATURAR_CTE(P_ID_VIAGEM => :P_ID_VIAGEM,",
                      "                                   P_ID_CTE => :P_ID_CTE);", "  COMMIT;", "END;" },
            { { "P_ID_VIAGEM", id_cte_viagem }, { "P_ID_CTE", id_cte } })
            ->ExecSQL();
}
