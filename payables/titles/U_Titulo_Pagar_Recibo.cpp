// The payment receipt of the titles selected in the list: the selection handed to the receipt
// queries, the layout the installation chose, the payment date of the one-day layouts and the
// preview.

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "payables/titles/ReciboTituloPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Output.h"
#include "platform/ui/Dialogs.h"

namespace {

// The cheque-request sheet: one line per selected title with its late interest and discount.
void montaSolicitacaoCheque(report::Report& r)
{
    using report::ElementKind;
    r.page.paper = report::PaperSize::A4;
    // Must equal the name under which b_solicitacaoClick registers its pipeline. The detail fields
    // name no pipeline of their own, so they rely on this one.
    r.pipelineName = QStringLiteral("ppDBSolicitacao");
    auto& cabecalho = r.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 16);
    auto& titulo = cabecalho.add(ElementKind::Label, QStringLiteral("ppLabelTitulo"), 0, 0, 190, 6);
    titulo.caption = QStringLiteral("Solicitação de Cheque");
    titulo.font.bold = true;
    titulo.font.size = 12;
    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 5);
    const std::tuple<const char*, const char*, double, double, bool> colunas[]
        = { { "Título", "NUMERO_TITULO", 0, 30, false },
              { "Fornecedor", "RAZAO_SOCIAL_FORNECEDOR", 31, 70, false },
              { "Vencimento", "DATA_VENCIMENTO", 102, 22, false }, { "Valor", "VALOR", 125, 22, true },
              { "Mora", "VALOR_MORA", 148, 20, true }, { "Desconto", "VALOR_DESCONTO", 169, 20, true } };
    int n = 1;
    // Heading and field share left and width, with 1 mm between columns: "Título" ends at 30 and
    // "Fornecedor" starts at 31. The last column ends at 189, inside the title's 190.
    for (const auto& [caption, field, left, width, valor] : colunas) {
        auto& t
            = cabecalho.add(ElementKind::Label, QStringLiteral("ppLabelColuna%1").arg(n), left, 10, width, 5);
        t.caption = QString::fromUtf8(caption);
        t.font.bold = true;
        t.font.size = 8;
        auto& e
            = detalhe.add(ElementKind::DataText, QStringLiteral("ppDBColuna%1").arg(n), left, 0, width, 5);
        e.field = QString::fromLatin1(field);
        e.font.size = 8;
        if (valor) {
            t.alignment = e.alignment = report::Alignment::Right;
            e.displayFormat = QStringLiteral(",0.00");
        }
        ++n;
    }
}

// The receipt in the preview; the preview goes also when it fails.
void mostraRecibo(ui::Component* dono, report::Report& relatorio, const report::PipelineRegistry& pipelines)
{
    auto preview = std::make_unique<TF_Preview>(dono);
    preview->Execute(relatorio, pipelines);
}

// The selected titles' keys under key 0 of the selection list; `volta` puts the dataset back on
// its row afterwards, also when reading fails.
template<class Volta> void chavesSelecionadas(db::Query& q, ui::DBGridBookmarks& selecionados, Volta volta)
{
    // Reading the marked rows moves the dataset's real cursor, so the grid is detached meanwhile
    // and does not scroll along.
    q.DisableControls();
    try {
        // Empties key 0 first; otherwise titles from an earlier selection would be printed again.
        // With nothing marked the list simply stays empty.
        LimpaClausulaIn(0);
        for (int i = 0; i < selecionados.Count(); ++i) {
            q.GotoBookmark(selecionados.Items(i));
            InsereClausulaIn(0, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
        }
    } catch (...) {
        // The row is restored before the controls are attached again, so the grid shows only the
        // final position; the error then goes on to the caller.
        volta();
        q.EnableControls();
        throw;
    }
    volta();
    q.EnableControls();
}

} // namespace

void TF_Titulo_Pagar::B_ReciboClick(ui::Component*)
{
    db::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty())
        return;
    ui::DBGridBookmarks& selecionados = DBGrid1.SelectedRows();
    // The current row must itself be marked, not just any row, because the company, the last
    // payment date and the number in the message below are taken from it.
    if (selecionados.Count() == 0 || !selecionados.CurrentRowSelected()) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), ui::mtInformation, ui::mbOK);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        return;
    }
    // The selected keys, for the receipt queries; the current row stays current.
    const db::Bookmark atual = q.GetBookmark();
    chavesSelecionadas(q, selecionados, [&] { q.GotoBookmark(atual); });

    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    // One company serves the whole receipt, the current row's, even when the marked titles belong
    // to several.
    dialogo.abreEmpresa(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    const QString parametro = BuscaConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString();
    const recibos::Layout layout = recibos::layout(parametro);
    // The dialog is shared and would still hold the date of an earlier receipt, so it is cleared
    // for the layouts that do not ask for one.
    dialogo.setDataPagamento(QDate());
    // This layout opens its own data and goes straight to the preview, without the date dialog or
    // the check for payments below.
    if (layout == recibos::Layout::A) {
        dialogo.abreReciboLayoutA();
        mostraRecibo(this, dialogo.relatorio(layout), dialogo.pipelines);
        return;
    }
    if (recibos::pedeData(layout)) {
        // Finds the current title's latest settlement, made directly or through an invoice, to
        // propose as the date. With one payment on the 3rd and an invoice payment on the 10th it
        // gives the 10th. Duplicates cannot change a maximum, so UNION ALL is enough.
        auto ultimo = NovaQuery(
            { "SELECT /*PRG #4043*/ MAX(X.DATA) DATA FROM (",
                "SELECT P.DATA FROM NORVA_FIN.PAGAMENTO_TITULO P, NORVA_FIN.TIPO_BAIXA B",
                " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                "   AND B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND B.PAGAR = 1 AND B.TIPO IN ('B', 'C', "
                "'D')",
                "UNION ALL", "SELECT P.DATA FROM NORVA_FIN.PAGAMENTO_FATURA P, NORVA_FIN.TIPO_BAIXA B",
                " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                "   AND B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND B.PAGAR = 1 AND B.TIPO IN ('B', 'C', "
                "'D')) X" },
            { { "SEQUENCIAL_TITULO_PAGAR",
                q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat() } });
        ultimo->Open();
        // MAX without grouping returns a row even when there are no payments, with a null in it,
        // so the null test is the one that catches that case.
        if (ultimo->IsEmpty() || ultimo->Fields(0)->IsNull()) {
            ui::MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), ui::mtWarning, ui::mbOK);
            return;
        }
        dialogo.setDataPagamento(ultimo->Fields(0)->AsDateTime().date());
        if (dialogo.ShowModal() != ui::mrOk)
            return;
    }
    // A result of zero or less means there is nothing to print. The marked titles are taken
    // together, but the message names only the current one.
    if (dialogo.abreRecibo() <= 0) {
        ui::MessageDlg(QStringLiteral("Não existe pagamento para o título ")
                + q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QStringLiteral("!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    mostraRecibo(this, dialogo.relatorio(layout), dialogo.pipelines);
}

void TF_Titulo_Pagar::b_solicitacaoClick(ui::Component*)
{
    db::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty())
        return;
    // The printer is asked for first, so cancelling leaves the selection list, the grid position
    // and the titles as they were.
    report::PrintJob trabalho;
    if (!report::printHost().askPrinter(trabalho, 0))
        return;
    // The selected keys go to the sheet's query through the selection list, never into its text.
    ui::DBGridBookmarks& selecionados = DBGrid1.SelectedRows();
    // Unlike the receipt, this leaves the list on its first row.
    chavesSelecionadas(q, selecionados, [&] { q.First(); });
    // With nothing marked it ends here, before anything is printed or updated.
    if (selecionados.Count() == 0)
        return;
    // Key 0 is the one chavesSelecionadas fills. The update below reads the same key, so nothing
    // may refill it in between, or other titles than the printed ones would be marked.
    const char* const selecionadosSql
        = "   AND V.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 0)";
    // Interest is the daily amount times the whole days since the due date: 2.50 a day and 4 days
    // late give 10.00. TRUNC removes the time of day, so the hour of printing does not matter. The
    // discount is a percentage: 5 on a value of 200 gives 10.00. NVL turns a missing rate into 0
    // instead of a null result.
    auto Q_Relatorio = NovaQuery({ "SELECT /*PRG #4043*/ V.*,",
        "       NVL(V.MORA_DIARIA, 0) * (TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO)) VALOR_MORA,",
        "       V.VALOR * NVL(V.DESCONTO, 0) / 100 VALOR_DESCONTO", "  FROM NORVA_FIN.V_TITULO_PAGAR V",
        " WHERE 1 = 1", selecionadosSql });
    report::Report relatorio(QStringLiteral("TF_Relatorio_Solicitacao_Cheque"));
    montaSolicitacaoCheque(relatorio);
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(QStringLiteral("ppDBSolicitacao"), *Q_Relatorio));
    trabalho.title = QStringLiteral("Solicitação de Cheque");
    // A failed print leaves the titles unmarked.
    report::printHost().print(relatorio.run(pipelines), trabalho);
    auto marca = NovaQuery({ "UPDATE /*PRG #4043*/ NORVA_FIN.TITULO_PAGAR T SET T.PEDIDO_CHEQUE = 1",
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 0)" });
    // Opened on the update's own database, so that the commit covers it. If ExecSQL throws, the
    // commit is never reached.
    db::Transaction transacao(marca->database());
    marca->ExecSQL();
    transacao.commit();
}
