// The NF-e send with its integration steps, the credit-analysis (Supplier Pay) calls and the card
// payments' check and capture.

#include "edoc/server/U_eDoc_EnvioIntegracoes.h"

#include <algorithm>
#include <exception>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_RegrasIntegracoes.h"
#include "frame/U_NORVA.h"
#include "integrations/api/U_CieloCheckout.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

namespace {

// Two steps: TConexaoManager::textoErro takes the text out of the exception, then
// RetornaMensagemErro translates it. The handlers below call it before they change the invoice's
// situation, so the message is already complete when further database work starts.
QString textoTraduzido(const std::exception& e)
{
    return RetornaMensagemErro(TConexaoManager::textoErro(e));
}

} // namespace

// The query members exist before the body runs, so each monta step can set their texts once here.
// Later runs only bind parameters and reopen, which is why every user closes a query before
// opening it.
TIntegracoesEnvioNFe::TIntegracoesEnvioNFe(TF_eDoc& form)
    : f(form)
    , servicos(ServicosEnvioNFePadrao())
{
    montaSupplierPay();
    montaBoletos();
    montaMonitoramento();
}

TIntegracoesEnvioNFe::~TIntegracoesEnvioNFe() = default;

// Only texts and parameter types are set here; nothing is opened. Q_SupplierPayClientes and
// Q_VendasCartao take their invoices from key 1 of CLAUSULA_IN, so that key must hold the
// selection before either is opened.
void TIntegracoesEnvioNFe::montaSupplierPay()
{
    // The invoices of the selection whose customer's credit is analysed by Supplier Pay (form 2),
    // with what decides whether an invoice is invoiced there (notaFaturavelSupplierPay).
    Q_SupplierPayClientes.SetName(QStringLiteral("Q_SupplierPayClientes"));
    // The outer join keeps a customer with no credit-analysis type: the row still comes, with
    // SUPPLIER_ENVIO_NFE_FSDA as 0. A null FORMA_EMISSAO reads as 1, and a null
    // FORMA_ANALISE_CREDITO counts as 0, which drops the invoice.
    Q_SupplierPayClientes.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3061*/ DISTINCT NF.ID_NOTA_FISCAL,"),
        QStringLiteral("       NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, NF.SITUACAO,"),
        QStringLiteral("       NVL(NF.FORMA_EMISSAO, 1) FORMA_EMISSAO,"),
        QStringLiteral("       NVL(TAC.SUPPLIER_ENVIO_NFE_FSDA, 0) SUPPLIER_ENVIO_NFE_FSDA"),
        QStringLiteral(
            "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIN.CLIENTE CL, NORVA_FIN.TIPO_ANALISE_CREDITO TAC"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)"),
        QStringLiteral("   AND CL.ID_ENTIDADE = NF.ID_ENTIDADE_DEST"),
        QStringLiteral("   AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2"),
        QStringLiteral("   AND TAC.ID_TIPO_ANALISE_CREDITO(+) = CL.ID_TIPO_ANALISE_CREDITO"),
        QStringLiteral(" ORDER BY NF.ID_NOTA_FISCAL"),
    });

    Q_SupplierNotaCancelamento.SetName(QStringLiteral("Q_SupplierNotaCancelamento"));
    // A row means there is an invoicing to cancel: the order has a transaction code, the outgoing
    // note is cancelled and SUPPLIER_PAY_DATA_CANCELADA is still empty. An invoice with several
    // orders can give several rows, so the caller only tests for emptiness.
    Q_SupplierNotaCancelamento.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3062*/ NF.ID_NOTA_FISCAL"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS,"),
        QStringLiteral("       NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.PEDIDO P, NORVA_FIN.CLIENTE CL"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("   AND PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL"),
        QStringLiteral("   AND NS.DATA_CANCELAMENTO IS NOT NULL"),
        QStringLiteral("   AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL"),
        QStringLiteral("   AND CL.ID_ENTIDADE = NF.ID_ENTIDADE_DEST"),
        QStringLiteral("   AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2"),
    });
    Q_SupplierNotaCancelamento.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
        ->SetDataType(db::ParamType::Float);

    // The selection's invoices in the situation given whose order is paid by card through the
    // checkout (charge kind "CT" integrated with the API).
    Q_VendasCartao.SetName(QStringLiteral("Q_VendasCartao"));
    // One row per invoice and order, not per invoice: an invoice tied to orders 5 and 6 comes
    // twice, each time with the note's full VALOR_TOTAL. The loops over this query therefore run
    // once per order and may meet the same invoice id again.
    Q_VendasCartao.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3063*/ DISTINCT NF.ID_NOTA_FISCAL,"),
        QStringLiteral("       NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,"),
        QStringLiteral("       EC.TIPO_INTEGRACAO_API, NS.VALOR_TOTAL"),
        QStringLiteral(
            "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PEDIDO_NOTA_SAIDA PNS,"),
        QStringLiteral("       NORVA_VEN.PEDIDO P, NORVA_FIN.ESPECIE_COBRANCA EC"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)"),
        QStringLiteral("   AND NF.SITUACAO = :SITUACAO"),
        QStringLiteral("   AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("   AND PNS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"),
        QStringLiteral("   AND EC.TIPO = 'CT'"),
        QStringLiteral("   AND EC.TIPO_INTEGRACAO_API = 1"),
        QStringLiteral(" ORDER BY NF.ID_NOTA_FISCAL"),
    });
    Q_VendasCartao.ParamByName(QStringLiteral("SITUACAO"))->SetDataType(db::ParamType::String);

    Q_HistoricoTransacaoCartao.SetName(QStringLiteral("Q_HistoricoTransacaoCartao"));
    // Newest event first, with the id breaking ties on the same DATA_EVENTO, because the reader
    // takes just the first row as the current state. A status outside 1 to 7, null included, is
    // described as 'Chargeback'.
    Q_HistoricoTransacaoCartao.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3064*/ H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,"),
        QStringLiteral("       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado',"),
        QStringLiteral("              5, 'Cancelado', 6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback')"),
        QStringLiteral("       DESCRICAO_STATUS,"),
        QStringLiteral("       H.LINK, H.MOTIVO, H.BANDEIRA, H.CODIGO_AUTORIZACAO, H.DATA_EVENTO"),
        QStringLiteral("  FROM NORVA_VEN.HISTORICO_TRANSACAO_CARTAO H"),
        QStringLiteral(" WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND H.OPERACAO = 'F'"),
        QStringLiteral(" ORDER BY H.DATA_EVENTO DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC"),
    });
    Q_HistoricoTransacaoCartao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetDataType(db::ParamType::Float);

    Q_ValidaMonitoramentoInegracao.SetName(QStringLiteral("Q_ValidaMonitoramentoInegracao"));
    Q_ValidaMonitoramentoInegracao.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #3065*/ NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,"),
        QStringLiteral("       PV.LAYOUT_INTEGRACAO"),
        QStringLiteral("  FROM NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(" WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    Q_ValidaMonitoramentoInegracao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetDataType(db::ParamType::Float);
}

// Runs the whole send in a fixed order. On the load tab, credit and card checks come first because
// they can stop the send or shrink the selection; invoicing, slip requests and capture follow
// because they depend on the situation the transmission leaves. Slips, voucher and monitoring
// close the run. Errors inside the try end here as red log lines, so the caller sees a normal
// return; only an Abort goes on up.
void TIntegracoesEnvioNFe::processarEnvioNFe(db::Query& selecao)
{
    // This check stands outside the try: a refusal leaves the previous log on the screen, and an
    // exception raised by it reaches the caller instead of the log.
    if (!f.verificaSelecaoEnvio(QStringLiteral("E")))
        return;
    // Names the list whose ticks the error handler must restore: the query received until
    // selecionarNFe gives a new one, then that one.
    db::Query* atual = &selecao;
    try {
        f.RichProgresso.Clear();
        // Read once, so that the steps before and after the transmission go by the same answer
        // even if the tab's visibility changes meanwhile.
        const bool abaRomaneio = f.TabSheetRomaneio.TabVisible();
        if (abaRomaneio) {
            // A failure here is raised, not logged per invoice, so a single refused revalidation
            // jumps to the handler below and nothing of the selection is transmitted.
            validarPreAutorizacaoSupplierPay();
            // An invoice whose card pre-authorisation does not cover it is not transmitted.
            retirarDaSelecao(selecao, consultarPagamentoCartao());
        }
        // The card check may have removed every invoice. The transmission is then skipped, but the
        // steps after it still run.
        if (!selecao.IsEmpty()) {
            TRetornoManager r;
            f.enviarLoteNFe(selecao, r);
        }
        if (abaRomaneio) {
            // These three reopen their queries, so they see each invoice's situation as it is
            // after the transmission. Invoicing goes before the slip request, and the capture
            // takes just the invoices in situation 'A'.
            enviarFaturamentoSupplierPay();
            solicitarBoletosSupplierPay();
            capturarPagamentoCartao();
        }
        f.exibirLog(QString(), ui::clBlack);
        // The variant decides which list the slips are made from: the one that was sent, which
        // must be used before selecionarNFe runs, or the fresh one returned by it. Exactly one of
        // the two calls is made.
        if (variante.boletosNaSelecaoDoEnvio)
            gerarBoletosPosEnvio(selecao);
        // From here on an error ticks the new list again, no longer the one received.
        atual = f.selecionarNFe();
        if (!variante.boletosNaSelecaoDoEnvio)
            gerarBoletosPosEnvio(*atual);
        previewValePallet(*atual);
        f.remarcarSelecao(*atual);
        if (f.utilizaSistemaMonitoramento)
            enviarXMLViagemMonitoramento();
        if (f.utilizaIntegracaoSafeTrace)
            enviarXMLSafeTrace();
        Q_ValidaMonitoramentoInegracao.Close();
        Q_ValidaMonitoramentoInegracao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(f.empresaDocumento());
        Q_ValidaMonitoramentoInegracao.Open();
        // A company with no parameter row gives an empty layout here, and the IsEmpty test below
        // then keeps monitoring off.
        const QString layout = Q_ValidaMonitoramentoInegracao.IsEmpty()
            ? QString()
            : Q_ValidaMonitoramentoInegracao.FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString();
        // Needs a row, the flag at 1 and an accepted layout. In the layout-T variant the text is
        // trimmed first, so "T " passes and "TX" does not; otherwise layoutFormularioMonitoramento
        // decides. The result is worked out while the query is open, since its fields are read
        // here.
        const bool monitora = !Q_ValidaMonitoramentoInegracao.IsEmpty()
            && Q_ValidaMonitoramentoInegracao.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))
                    ->AsInteger()
                == 1
            && (variante.monitoramentoSomenteLayoutT ? layout.trimmed() == u"T"
                                                     : layoutFormularioMonitoramento(layout));
        Q_ValidaMonitoramentoInegracao.Close();
        if (monitora)
            integrarMonitoramentoViagem();
    } catch (const ui::Abort&) {
        // Caught ahead of the general handler so that an Abort leaves without a red line and
        // without the list being ticked again.
        throw;
    } catch (const std::exception& e) {
        // The text is logged without translation: errors raised by the Supplier Pay validation
        // were already translated when they were thrown.
        f.remarcarSelecao(*atual);
        f.exibirLog(QString(), ui::clRed);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Looks up the voucher for the row the selection is standing on, not for each invoice, and shows
// the preview only if that finds something. With an empty selection the parameter is 0.
void TIntegracoesEnvioNFe::previewValePallet(db::Query& selecao)
{
    // The voucher is a courtesy of the send: whatever happens here, the send goes on.
    try {
        f.Q_ValePallet.Close();
        f.Q_ValePallet.ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))
            ->SetAsFloat(
                selecao.IsEmpty() ? 0 : selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        f.Q_ValePallet.Open();
        if (!f.Q_ValePallet.IsEmpty())
            servicos.previewValePallet(f);
        f.Q_ValePallet.Close();
    } catch (const ui::Abort&) {
        // Unlike the other steps, an Abort is not passed on here: leaving the preview must not
        // stop the ticking and monitoring that follow in processarEnvioNFe.
        f.Q_ValePallet.Close();
    } catch (const std::exception&) {
        f.Q_ValePallet.Close();
    }
}

// Rebuilds key 1 without the refused invoices and reopens the query. With 10, 11 and 12 selected
// and 11 refused, key 1 ends with 10 and 12. A repeated id in the list does no harm, as it is only
// searched.
void TIntegracoesEnvioNFe::retirarDaSelecao(db::Query& selecao, const std::vector<double>& ids)
{
    // With nothing refused, the key and the open query stay exactly as they were.
    if (ids.empty())
        return;
    // The ids to keep are gathered before the key is cleared, because the query is still being
    // read. The field's own value is stored, not the double used for the comparison.
    std::vector<QVariant> ficam;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ficam.push_back(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    }
    // The key must be refilled before the reopen. Later steps read key 1 directly, so leaving a
    // refused invoice in it would bring that invoice back into the invoicing and card queries.
    LimpaClausulaIn(1);
    for (const QVariant& id : ficam)
        InsereClausulaIn(1, id);
    selecao.Close();
    selecao.Open();
}

// Joins the opening, the call and "END;" into one PL/SQL block. The opening must therefore contain
// BEGIN, and the call must end in a semicolon and use the bind :P_ID_NOTA_FISCAL. No transaction
// is opened here; a caller that needs one opens it around this call.
void TIntegracoesEnvioNFe::executaSupplierPay(const char* inicio, const char* chamada, double id_nota_fiscal)
{
    NovaQuery({ inicio, chamada, "END;" }, { { "P_ID_NOTA_FISCAL", id_nota_fiscal } })->ExecSQL();
}

// Goes invoice by invoice and stops at the first failure; those before it have already been
// revalidated by then.
void TIntegracoesEnvioNFe::validarPreAutorizacaoSupplierPay()
{
    db::Query& q = Q_SupplierPayClientes;
    q.Close();
    q.Open();
    // Closes the query on the way out by exception too, which matters here because a failure
    // leaves from the middle of the loop.
    const core::ScopeExit fecha([&q] { q.Close(); });
    for (; !q.Eof(); q.Next()) {
        f.exibirLog(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...")
                + q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
            ui::clBlack);
        try {
            executaSupplierPay("BEGIN /*PRG #3066*/",
                "  NORVA_VEN.PKG_SUPPLIER_PAY.REVALIDARPREAUTORIZACAO(P_ID_NOTA_FISCAL => "
                ":P_ID_NOTA_FISCAL);",
                q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // Translated at this point because processarEnvioNFe logs the text as it receives it.
            throw core::ModuleError(textoTraduzido(e));
        }
        f.exibirLog(QString(), ui::clGreen);
        f.exibirLog(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), ui::clGreen);
    }
}

// Shared loop of the invoicing and the slip request; the step passed in gives the log lines, the
// package call and what a failure does. Each invoice has its own try, so one failure is logged and
// the next invoice still gets its turn.
void TIntegracoesEnvioNFe::faturaSupplierPay(const TPassoSupplierPay& passo)
{
    db::Query& q = Q_SupplierPayClientes;
    q.Close();
    q.Open();
    const core::ScopeExit fecha([&q] { q.Close(); });
    for (; !q.Eof(); q.Next()) {
        // The query brings every Supplier Pay customer of the selection, whatever the invoice's
        // situation. Those that cannot be invoiced are passed over here without a log line.
        if (!notaFaturavelSupplierPay(q.FieldByName(QStringLiteral("SITUACAO"))->AsString(),
                q.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger(),
                q.FieldByName(QStringLiteral("SUPPLIER_ENVIO_NFE_FSDA"))->AsInteger()))
            continue;
        const double id = q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        try {
            f.exibirLog(
                QString::fromUtf8(passo.inicio) + q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                ui::clBlack);
            executaSupplierPay(passo.bloco, passo.chamada, id);
            f.exibirLog(QString::fromUtf8(passo.fim), ui::clGreen);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            const QString texto = textoTraduzido(e);
            // Only the invoicing sets this flag. A failed slip request leaves the invoice's
            // situation alone.
            if (passo.processamentoNaFalha)
                f.setarSituacaoNFeProcessamento(id);
            f.exibirLog(texto, ui::clRed);
        }
    }
}

void TIntegracoesEnvioNFe::enviarFaturamentoSupplierPay()
{
    faturaSupplierPay(
        { "Supplier Pay - Enviando Faturamento ...", "Supplier Pay - Faturamento OK", "BEGIN /*PRG #3067*/",
            "  NORVA_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO(P_ID_NOTA_FISCAL => :P_ID_NOTA_FISCAL);", true });
}

// Reopens the query through faturaSupplierPay, so each invoice is judged again by the situation it
// has after the invoicing step, not by the one it had before.
void TIntegracoesEnvioNFe::solicitarBoletosSupplierPay()
{
    faturaSupplierPay(
        { "Supplier Pay - Solicitando Boletos ...", "Supplier Pay - Boletos Ok", "BEGIN /*PRG #3068*/",
            "  NORVA_VEN.PKG_SUPPLIER_PAY.SOLICITARBOLETOS(P_ID_NOTA_FISCAL => :P_ID_NOTA_FISCAL);", false });
}

// Does nothing unless the query finds an invoicing to cancel, so it can be called for any invoice.
// The outgoing note must already have its cancellation date, or no row comes back.
void TIntegracoesEnvioNFe::cancelarFaturamentoSupplierPay(double id_nota_fiscal)
{
    db::Query& q = Q_SupplierNotaCancelamento;
    q.Close();
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    q.Open();
    const bool cancela = !q.IsEmpty();
    q.Close();
    if (!cancela)
        return;
    f.exibirLog(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."), ui::clBlack);
    try {
        // Declared inside the try so that on a failure it is destroyed before the handler runs.
        // The change to processing made there is then not part of this transaction.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        executaSupplierPay("BEGIN /*PRG #3069*/",
            "  NORVA_VEN.PKG_SUPPLIER_PAY.CANCELARFATURAMENTO(P_ID_NOTA_FISCAL => :P_ID_NOTA_FISCAL);",
            id_nota_fiscal);
        transacao.commit();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString texto = textoTraduzido(e);
        f.setarSituacaoNFeProcessamento(id_nota_fiscal);
        throw core::ModuleError(texto);
    }
    f.exibirLog(QStringLiteral("Supplier Pay - Cancelamento Ok"), ui::clGreen);
}

// Returns the ids that must not be transmitted, whether the pre-authorisation was refused or the
// check itself failed. An id may be repeated when an invoice has more than one order.
std::vector<double> TIntegracoesEnvioNFe::consultarPagamentoCartao()
{
    std::vector<double> recusadas;
    db::Query& q = Q_VendasCartao;
    q.Close();
    // Before the transmission the selection's invoices are still in typing.
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("D"));
    q.Open();
    const core::ScopeExit fecha([&q] { q.Close(); });
    if (q.IsEmpty())
        return recusadas;
    // The session is created after the emptiness test, so a selection without card sales never
    // starts one, and it is then shared by all the orders of the loop.
    const auto checkout = servicos.checkout();
    for (; !q.Eof(); q.Next()) {
        const double id = q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        const QString pedido = q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString();
        try {
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...")
                    + q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                ui::clBlack);
            const QString resposta = checkout(pedido, false);
            // Anything other than "OK" is the failure's text. Throwing it sends it through the
            // same handler as a real exception, so both end as a refusal.
            if (resposta != u"OK")
                throw core::ModuleError(resposta);
            db::Query& h = Q_HistoricoTransacaoCartao;
            // Closing first also covers an earlier order whose pass threw while this query was
            // open.
            h.Close();
            h.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido.toDouble());
            h.Open();
            // With no history row this keeps its defaults, and avaliaPreAutorizacaoCartao still
            // receives it, so the missing authorisation is judged there with the other cases.
            TPreAutorizacaoCartao autorizacao;
            if (!h.IsEmpty()) {
                autorizacao.existe = true;
                autorizacao.vigencia = h.FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO"))->AsDateTime();
                autorizacao.valor = h.FieldByName(QStringLiteral("VALOR"))->AsDecimal();
                autorizacao.status = h.FieldByName(QStringLiteral("STATUS"))->AsInteger();
                autorizacao.descricaoStatus = h.FieldByName(QStringLiteral("DESCRICAO_STATUS"))->AsString();
            }
            h.Close();
            // The validity is measured against the server's clock, not the workstation's, and the
            // value against the note's total. An empty answer means the authorisation is accepted.
            const QString recusa = avaliaPreAutorizacaoCartao(autorizacao, RetornaDataHoraServidor(),
                q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsDecimal(), pedido);
            if (!recusa.isEmpty()) {
                recusadas.push_back(id);
                f.setarSituacaoNFeProcessamento(id);
                f.exibirLog(recusa, ui::clRed);
            }
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // When the check cannot be completed the invoice counts as refused: it is held back
            // rather than transmitted with its payment unknown.
            recusadas.push_back(id);
            const QString texto = textoTraduzido(e);
            f.setarSituacaoNFeProcessamento(id);
            f.exibirLog(texto, ui::clRed);
        }
    }
    return recusadas;
}

// Asks the checkout for the capture of each order whose invoice is now in situation 'A'. The
// transmission is already done, so a failure returns nothing to the caller: the invoice is put in
// processing, a red line is logged and the loop goes on.
void TIntegracoesEnvioNFe::capturarPagamentoCartao()
{
    db::Query& q = Q_VendasCartao;
    q.Close();
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("A"));
    q.Open();
    const core::ScopeExit fecha([&q] { q.Close(); });
    if (q.IsEmpty())
        return;
    const auto checkout = servicos.checkout();
    for (; !q.Eof(); q.Next()) {
        const double id = q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        try {
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...")
                    + q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                ui::clBlack);
            // The true asks for the capture; consultarPagamentoCartao passes false to the same
            // kind of session just to consult the payment.
            const QString resposta
                = checkout(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString(), true);
            if (resposta != u"OK")
                throw core::ModuleError(resposta);
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Transação OK"), ui::clGreen);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            const QString texto = textoTraduzido(e);
            f.setarSituacaoNFeProcessamento(id);
            f.exibirLog(texto, ui::clRed);
        }
    }
}
