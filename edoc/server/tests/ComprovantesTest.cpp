/*
 * Presses the receipts button of the form against scripted queries and checks the text of the
 * pages that reach the printer. The fixture's fields feed the handlers at call time: notas drives
 * the check of the situations, the split into pages, the items and the stub list. imprime scripts
 * the dialog, clicks the button and fails the test if the form logs a line. The document then
 * lands in ImpressoraGravada, whose dumped pages the tests search. Tests that run several cases
 * share one form, so they clear the recorded pages before each run.
 */
#include <QRegularExpression>

#include "edoc/dialogs/ImpressaoComprovantes.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// Takes the place of a printer and keeps each document as text, so the tests can search what would
// have gone to paper.
class ImpressoraGravada : public report::PrintHost {
public:
    // Accepts the job without asking anybody, so a test needs no answer for a printer choice.
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        // The entry is added before its pages are read, so the size of paginas is the number of
        // prints, not of pages. Two pages in one document give one entry with two texts.
        paginas.push_back({});
        for (int i = 0; i < document.pageCount(); ++i)
            paginas.back() << document.dumpPage(i);
        impressos << report::textLines(document).join(u'\n');
    }
    QStringList printerNames() const override { return {}; }
    QStringList impressos;
    std::vector<QStringList> paginas; // per print, its pages
};

// Text columns the layout prints and the case does not look at, each holding its own name.
Answer comExtras(std::vector<db::Column> colunas, std::vector<std::vector<QVariant>> linhas,
    std::initializer_list<const char*> extras)
{
    // A column and its cells are appended in the same pass, which keeps names and values aligned:
    // "EMPRESA" gets the cell "empresa" in each row. Without rows only the columns grow. Both
    // lists are copies, so the caller's stay unchanged.
    for (const char* e : extras) {
        colunas.push_back({ e, FieldType::String });
        for (auto& l : linhas)
            l.push_back(QString::fromLatin1(e).toLower());
    }
    return Answer::result(colunas, linhas);
}

// By default an invoice passes the check of the situations and, with three items, fits on one
// page. Tests fill it by position: id, numero, situacao, forma, semValidade, itens.
struct NotaComprovante {
    int id;
    int numero;
    QString situacao = QStringLiteral("A");
    int forma = 1;
    // Returned as GERA; with 1, an invoice in "D" and normal mode prints instead of blocking the
    // run.
    int semValidade = 0;
    int itens = 3;
};

// The selected NF-e of a load with their items, titles and totals.
class Comprovantes : public ::testing::Test, public test::CenarioGerenciador {
protected:
    ui::ScriptedHost host;
    ImpressoraGravada impressora;
    // Must stay below impressora: it is then built after the object it refers to and destroyed
    // before it.
    report::ScopedPrintHost usaImpressora { impressora };
    std::vector<NotaComprovante> notas { { 5101, 101 } };
    // Number of traceability rows to return; 0 leaves that receipt out.
    int rastreios = 0;
    // Read when the parameter query opens, so a change takes effect after that query is closed and
    // opened again.
    int reciboPagamento = 1;
    // When not empty, the query that splits the invoices into pages fails with this text.
    QString falhaQuebra;
    TF_eDoc* f = new TF_eDoc();

    Comprovantes()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const auto& n : notas)
                r.push_back({ double(n.id), n.numero, n.situacao, n.forma });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer } },
                r);
        });
        // Looks up the flag of the invoice asked for; an id that is not in notas gives 0.
        server.addHandler("PRG #2887\\*", [this](db::scripted::Call& c) {
            int v = 0;
            for (const auto& n : notas)
                if (n.id == c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt())
                    v = n.semValidade;
            return Answer::result(
                { { "GERA", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { v } });
        });
        // Yields one row per page with its number, the page count and its range of items. It runs
        // before the items are fetched, which makes it a handy place to inject a failure.
        server.addHandler("PRG #2881\\*", [this](db::scripted::Call& c) {
            if (!falhaQuebra.isEmpty())
                return Answer::failure(falhaQuebra);
            const int linhas = c.value(QStringLiteral("LINHAS")).toInt();
            std::vector<std::vector<QVariant>> r;
            for (const auto& n : notas) {
                // Rounds up to pages of 13: 13 items give 25 / 13 = 1, 14 give 26 / 13 = 2, and
                // none give 0 and so no rows. The ranges use LINHAS instead; with 13, page 2 runs
                // from 26 - 12 = 14 to 26. Both agree as long as LINHAS is 13.
                const int paginas = (n.itens + 12) / 13;
                for (int p = 1; p <= paginas; ++p)
                    r.push_back({ double(n.id), p, paginas, p * linhas - (linhas - 1), p * linhas });
            }
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Float }, { "QUEBRA", FieldType::Integer },
                    { "QUEBRA_FINAL", FieldType::Integer }, { "INICIO_SELECAO", FieldType::Integer },
                    { "FIM_SELECAO", FieldType::Integer } },
                r);
        });
        server.addHandler("PRG #2882\\*", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            std::vector<std::vector<QVariant>> r;
            // The range is cut at the invoice's own count: for 14 items, page 2 asks for 14 to 26
            // and gets row 14 alone. A start beyond the count gives no rows.
            for (const auto& n : notas)
                if (n.id == id)
                    for (int i = c.value(QStringLiteral("INICIO")).toInt();
                         i <= std::min(n.itens, c.value(QStringLiteral("FIM")).toInt()); ++i)
                        r.push_back({ 7001.0, QStringLiteral("P%1").arg(i),
                            QStringLiteral("Produto %1").arg(i), 1.0, 10.0, QStringLiteral("KG"), 5.0, 50.0,
                            QStringLiteral("NFe %1").arg(n.numero) });
            return comExtras(
                { { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "CODIGO_PRODUTO", FieldType::String },
                    { "DESCRICAO_PRODUTO", FieldType::String }, { "VOLUMES", FieldType::Float },
                    { "PESO", FieldType::Float }, { "UNIDADE", FieldType::String },
                    { "PRECO_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                    { "DOCUMENTO", FieldType::String } },
                r,
                { "EMPRESA", "DATA_EMISSAO", "CLIENTE_CNPJ", "FANTASIA", "ENDERECO", "ENDERECO_CEP", "FONES",
                    "PEDIDO", "AGENTE", "CONDICAO_PAGAMENTO", "MOTORISTA", "PLACA", "ROMANEIO" });
        });
        // The same title answers for whichever invoice is asked about, so its number fits invoice
        // 101.
        server.addResult("PRG #2883\\*",
            { { "NUMERO_TITULO", FieldType::String }, { "DATA_VENCIMENTO", FieldType::DateTime },
                { "VALOR", FieldType::Float } },
            { { QStringLiteral("101/1"), QDateTime(QDate(2025, 7, 2), QTime()), 1234.5 } });
        // Fixed totals that do not follow notas; the 14 items match the two-page test. The 1234.5
        // is what the receipt prints as 1.234,50.
        server.addResult("PRG #2884\\*",
            { { "QTD_ITENS", FieldType::Integer }, { "TOTAL_VOLUMES", FieldType::Float },
                { "TOTAL_PESO", FieldType::Float }, { "TOTAL_VALOR", FieldType::Float },
                { "NOME_CLIENTE", FieldType::String }, { "CNPJ_CLIENTE", FieldType::String },
                { "DOCUMENTO", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                { "PEDIDO", FieldType::Float } },
            { { 14, 14.0, 140.0, 1234.5, QStringLiteral("Mercado Central"),
                QStringLiteral("12.345.678/0001-95"), QStringLiteral("NFe 101"),
                QDateTime(QDate(2025, 6, 2), QTime()), 7001.0 } });
        server.addHandler("PRG #2885\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            // The sequence rises from 40, so the rows can be told apart.
            for (int i = 0; i < rastreios; ++i)
                r.push_back({ QStringLiteral("Mercado Central"), QStringLiteral("BOVINO"), 40 + i, 2.0,
                    QStringLiteral("Traseiro"), 120.5, 20.0, 2410.0 });
            return comExtras(
                { { "CLIENTE", FieldType::String }, { "ESPECIE", FieldType::String },
                    { "SEQUENCIA_ABATE", FieldType::Integer }, { "QUANTIDADE", FieldType::Float },
                    { "PRODUTO", FieldType::String }, { "PESO", FieldType::Float },
                    { "PRECO_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float } },
                r, { "ENDERECO", "CNPJ_CLIENTE", "DATA_ABATE" });
        });
        // One stub per invoice in notas. They differ in the number; the key and the amount are the
        // same on all of them.
        server.addHandler("PRG #2886\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const auto& n : notas)
                r.push_back({ 900, QStringLiteral("Mercado Central"), QStringLiteral("No. %1").arg(n.numero),
                    QStringLiteral("35250611222333000181550010000001011000001010"), 1234.5 });
            return comExtras({ { "ROMANEIO", FieldType::Integer }, { "NOME_CLIENTE", FieldType::String },
                                 { "NUMERO_TEXTO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                                 { "VALOR_TOTAL", FieldType::Float } },
                r,
                { "NOME_EMPRESA", "CNPJ_CLIENTE", "SERIE_TEXTO", "DATA_EMISSAO", "PLACA", "REPRESENTANTE",
                    "PEDIDO" });
        });
        server.addHandler("PRG #2950\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "IMPRIME_RECIBO_PGTO_ENTREGA", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { reciboPagamento } });
        });
        // Replaces the form's own statement with a short one that carries the tag of the handler
        // above. The handler has to be registered before Open, or the query would find no answer.
        f->Q_ParametrosVendasQ.SQL().Assign({ QStringLiteral("SELECT /*PRG #2950*/ 1 FROM DUAL") });
        f->Q_ParametrosVendasQ.Open();
    }
    ~Comprovantes() override { ui::application().freeOwned(); }

    // "Comprovantes" with the dialog's boxes as given, printed.
    void imprime(bool entrega, bool canhotos)
    {
        // The dialog is scripted before the click, because the click opens it and the answer must
        // already be waiting. Both boxes are set explicitly, so the result does not hang on the
        // dialog's defaults.
        host.expectForm(QStringLiteral("TF_eDoc_Impressao_Comprovantes"), [entrega, canhotos](ui::Form& d) {
            auto& dialogo = static_cast<TF_eDoc_Impressao_Comprovantes&>(d);
            dialogo.cbxComprovanteEntrega.SetChecked(entrega);
            dialogo.cbxRelacaoCanhotos.SetChecked(canhotos);
            ui::person::click(dialogo.B_Imprime);
        });
        ui::person::click(f->btnComprovante);
        // A run that goes well logs nothing, so a line here means that something failed inside the
        // button. Its text is reported to show the cause.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            ADD_FAILURE() << f->RichProgresso.Line(i).toStdString();
    }
};

// Fourteen items: rows 1 to 13 with the dots on the first page, row 14 and the totals on the second,
// the page labels against a count of 2, the receipt's amount with its thousands.
TEST_F(Comprovantes, FourteenItemsMakeTwoPagesWithTotalsOnTheLast)
{
    // Fourteen is the smallest count that needs a second page, since 13 fill the first.
    notas = { { 5101, 101, QStringLiteral("A"), 1, 0, 14 } };
    imprime(true, false);
    ASSERT_EQ(impressora.paginas.size(), 1u);
    const QStringList& p = impressora.paginas.front();
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(QStringLiteral("Produto 13")));
    EXPECT_FALSE(p[0].contains(QStringLiteral("Produto 14")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Produto 14")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("continua")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("continua")));
    // The totals block must wait for the last page, so its heading may not show on the first.
    EXPECT_FALSE(p[0].contains(QStringLiteral("Itens")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Itens")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("101/1")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("1a. Via")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("2a. Via")));
    // The \b stops the match at ppLblQuebra, or ppLblQuebraFinal would match as well and give the
    // page count. When nothing matches, captured(1) is empty and the comparison fails.
    const QRegularExpression pagina(QStringLiteral("ppLblQuebra\\b.*\"(\\d)\""));
    EXPECT_EQ(pagina.match(p[0]).captured(1), QStringLiteral("1"));
    EXPECT_EQ(pagina.match(p[1]).captured(1), QStringLiteral("2"));
    EXPECT_EQ(QRegularExpression(QStringLiteral("ppLblQuebraFinal.*\"(\\d)\"")).match(p[0]).captured(1),
        QStringLiteral("2"));
    EXPECT_TRUE(p[1].contains(
        QStringLiteral("Recebemos de Mercado Central (12.345.678/0001-95) a importância de R$ 1.234,50")));
    // Key 13 holds the page's order for the traceability receipt.
    EXPECT_FALSE(server.statements("INSERT INTO NORVA.CLAUSULA_IN").empty());
}

// A typed invoice in normal mode whose category needs fiscal validity blocks the run and is named;
// in contingency, with a category that allows it, or denied, it prints.
TEST_F(Comprovantes, WhatIsNotAuthorisedCancelledOrDeniedBlocksTheRun)
{
    const struct {
        const char* nome;
        QString situacao;
        int forma;
        int semValidade;
        bool imprime;
    } casos[] = {
        { "typed, normal", QStringLiteral("D"), 1, 0, false },
        { "typed, contingency", QStringLiteral("D"), 5, 0, true },
        { "typed, category without validity", QStringLiteral("D"), 1, 1, true },
        { "denied", QStringLiteral("G"), 1, 0, true },
    };
    // The cases share one fixture, so the pages of the case before are cleared; otherwise a
    // blocked run would seem to have printed.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        impressora.paginas.clear();
        // Invoice 101 can print in each case and only 102 varies. The blocked case thus shows that
        // one invoice holds back the whole run and that the message names just that one.
        notas = { { 5101, 101 }, { 5102, 102, c.situacao, c.forma, c.semValidade } };
        if (c.imprime) {
            imprime(true, false);
        } else {
            // Only the warning is scripted, as the run must stop before the dialog opens. For the
            // same reason the button is clicked directly and not through imprime, which waits for
            // the dialog.
            host.expectMessage(QStringLiteral("Os Documentos 102 não serão impressos pois não se encontram "
                                              "Autorizados, Cancelados ou Denegados!"),
                ui::mrOk, ui::mtWarning);
            ui::person::click(f->btnComprovante);
        }
        // Nothing may be left waiting: a scripted message or dialog that did not appear would
        // still be pending here.
        EXPECT_TRUE(host.pending().isEmpty());
        // Both invoices go out in a single print, hence 1 and not 2.
        EXPECT_EQ(impressora.paginas.size(), c.imprime ? 1u : 0u);
    }
}

// With traceability rows the payment receipt goes and the traceability receipt starts a page of its
// own; without them the receipt follows the sales parameter.
TEST_F(Comprovantes, TraceabilityTakesANewPageAndTheReceiptFollowsTheParameter)
{
    const struct {
        const char* nome;
        int rastreios;
        int recibo;
        int paginas;
        bool reciboNaUltima;
    } casos[] = {
        { "traceability", 2, 1, 2, false },
        { "no traceability, receipt on", 0, 1, 1, true },
        { "no traceability, receipt off", 0, 0, 1, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        impressora.paginas.clear();
        rastreios = c.rastreios;
        reciboPagamento = c.recibo;
        // The parameter row was read when the fixture was built, so the query is reopened to pick
        // up the new reciboPagamento.
        f->Q_ParametrosVendasQ.Close();
        f->Q_ParametrosVendasQ.Open();
        imprime(true, false);
        ASSERT_EQ(impressora.paginas.size(), 1u);
        const QStringList& p = impressora.paginas.front();
        // Fatal on purpose, as the checks below index the pages and would run past the end if one
        // were absent.
        ASSERT_EQ(p.size(), c.paginas);
        // The search respects case, and the traceability title does not contain "RECIBO", so a hit
        // on the last page can only come from the payment receipt.
        EXPECT_EQ(p.last().contains(QStringLiteral("RECIBO")), c.reciboNaUltima);
        if (c.rastreios) {
            EXPECT_FALSE(p[0].contains(QStringLiteral("RASTREABILIDADE")));
            EXPECT_TRUE(p[1].contains(QStringLiteral("COMPROVANTE DE RASTREABILIDADE")));
        }
    }
}

// The stub list: the selected invoices under key 13, each with its key's bar code and the
// receiving fields.
TEST_F(Comprovantes, StubListCarriesTheKeysBarCode)
{
    notas = { { 5101, 101 }, { 5102, 102 } };
    // With the delivery receipt switched off, the text searched below comes from the stub list
    // alone.
    imprime(false, true);
    ASSERT_EQ(impressora.paginas.size(), 1u);
    // The pages are joined so that the counts cover the whole print, wherever the page breaks
    // fall.
    const QString p = impressora.paginas.front().join(u'\n');
    EXPECT_EQ(p.count(QStringLiteral("ppBarCodeChave")), 2);
    EXPECT_TRUE(p.contains(QStringLiteral("No. 102")));
    EXPECT_TRUE(p.contains(QStringLiteral("Romaneio:")));
    EXPECT_EQ(p.count(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")), 2);
    EXPECT_TRUE(p.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(p.contains(QStringLiteral("FATURAMENTO01")));
}

// A failure inside the button is a red line of the log, nothing more.
TEST_F(Comprovantes, AFailureIsLoggedInRed)
{
    falhaQuebra = QStringLiteral("ORA-00942: tabela ou visão não existe");
    // Does not use imprime, which would turn the expected log line into a failure. The boxes keep
    // the dialog's own defaults, and these must lead to the page split for the error to occur.
    host.expectForm(QStringLiteral("TF_eDoc_Impressao_Comprovantes"),
        [](ui::Form& d) { ui::person::click(static_cast<TF_eDoc_Impressao_Comprovantes&>(d).B_Imprime); });
    // The click handler has to catch the database error itself; nothing may escape to the caller.
    EXPECT_NO_THROW(ui::person::click(f->btnComprovante));
    bool vermelha = false;
    // Colour and text must be found on the same line. The flag is carried along, so later lines
    // cannot reset it.
    for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
        vermelha = vermelha
            || (f->RichProgresso.LineColor(i) == ui::clRed
                && f->RichProgresso.Line(i).contains(QStringLiteral("ORA-00942")));
    EXPECT_TRUE(vermelha);
    EXPECT_TRUE(impressora.paginas.empty());
}

} // namespace
