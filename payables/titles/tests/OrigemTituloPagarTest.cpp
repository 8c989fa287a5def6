// A payable title's origin, quotation and conversion page in its form: leaving the invoice origins
// asks before unlinking the invoices, No gives the origin back and the unlinking is written only by
// the title's save, in its transaction; an origin without invoices asks nothing; the rates are those
// of the issue date; the conversion page lists the titles converted.

#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/titles/tests/AbaTituloTeste.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;

// Positions in the RG_Origem radio group, not stored codes: choosing position 3 stores "D" in
// ORIGEM.
constexpr int kOutrasDespesas = 3;
constexpr int kPrevisoes = 4;
const QString kPergunta
    = QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?");

class OrigemTituloPagar : public titulos_teste::AbaTituloPagar {
protected:
    void regras() override
    {
        // Two linked invoices give the title something to lose, which is what makes the form ask.
        mundo.notasEntrada = { 9120, 9121 };
        // Answers for the two unlinking statements, both tagged #4044; the title's own update is
        // tagged #4043, which lets a test tell them apart in the log.
        server.addAffected(
            QStringLiteral(
                "^UPDATE /\\*PRG #4044\\*/ NORVA_FIN\\.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"),
            1);
        server.addAffected(QStringLiteral("^DELETE /\\*PRG #4044\\*/ FROM NORVA_MAT\\.VENCIMENTOS_NOTA"), 2);
    }

    // The statements sent, in order, that match the pattern.
    QStringList enviados(const QString& padrao) const
    {
        // The pattern is searched for within each log line, where statements start with "SQL: "
        // and transaction steps stand bare, so a pattern that must match from the start needs its
        // own "^". The whole log is searched, including what opening the form sent.
        QStringList r;
        const QRegularExpression re(padrao);
        for (const auto& e : server.log())
            if (re.match(e.line()).hasMatch())
                r << e.line();
        return r;
    }

    static void escolhe(TF_Titulo_Pagar_Detalhe& t, int posicao)
    {
        // Opens every origin for choosing, whatever the form's rules allow for this title, so that
        // the tests reach the change itself. The allowed origins have their own test, which for
        // that reason must not call this.
        t.RG_Origem.SetEnabled(true);
        t.RG_Origem.SetReadOnly(false);
        for (int i = 0; i < t.RG_Origem.Items().size(); ++i)
            t.RG_Origem.SetItemEnabled(i, true);
        // The group gets the focus first, as it would from a person choosing in it.
        ui::person::focus(t.RG_Origem);
        ui::person::choose(t.RG_Origem, posicao);
    }
};

TEST_F(OrigemTituloPagar, NoGivesTheOriginBackAndALeftTitleKeepsItsInvoices)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // The answer has to be queued before the choice, because the question comes up during it.
        host.expectMessage(kPergunta, ui::mrNo, ui::mtWarning);
        escolhe(t, kOutrasDespesas);
        // After No the field is back to "M" and the invoice page is still shown, so the form is as
        // it was before the choice.
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("M"));
        EXPECT_TRUE(t.TabSheet6.TabVisible());
        // The question must come again: the first No left no trace that would let a second attempt
        // through unasked.
        host.expectMessage(kPergunta, ui::mrYes, ui::mtWarning);
        escolhe(t, kOutrasDespesas);
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("D"));
        EXPECT_FALSE(t.TabSheet6.TabVisible());
        // Left without saving although the answer was Yes, which is the case the check below is
        // about.
        fecha(t);
    });
    // Covers both unlinking statements, the update that clears the link and the delete of the due
    // dates, over the whole log.
    EXPECT_TRUE(
        enviados(QStringLiteral("^SQL: (UPDATE|DELETE).*(SEQUENCIAL_NOTA_ENTRADA = NULL|VENCIMENTOS_NOTA)"))
            .isEmpty());
}

TEST_F(OrigemTituloPagar, TheInvoicesAreUnlinkedInTheTitlesSaveTransaction)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        host.expectMessage(kPergunta, ui::mrYes, ui::mtWarning);
        escolhe(t, kOutrasDespesas);
        // Confirming only marks the invoices for unlinking; nothing has been sent before the save.
        EXPECT_TRUE(enviados(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = NULL")).isEmpty());
        ui::person::click(t.B_Grava);
    });
    // Keeps only transaction steps and the writes of interest, so that neighbouring entries in
    // this list can be checked by position even if other statements ran between them.
    const QStringList passos
        = enviados(QStringLiteral("^(START TRANSACTION|COMMIT|SQL: UPDATE /\\*PRG #404[34]\\*/ "
                                  "NORVA_FIN\\.TITULO_PAGAR SET|SQL: DELETE /\\*PRG #4044\\*/ FROM "
                                  "NORVA_MAT\\.VENCIMENTOS_NOTA)"));
    // The steps as one text, shown with whichever check fails.
    const QString todos = passos.join(QLatin1Char('\n'));
    const qsizetype inicio = passos.indexOf(QStringLiteral("START TRANSACTION"));
    ASSERT_GE(inicio, 0) << todos.toStdString();
    // The checks below read up to passos[inicio + 4], so at least five entries must exist from the
    // start of the transaction on.
    ASSERT_GE(passos.size(), inicio + 5) << todos.toStdString();
    // The order is fixed: clear the link, delete the due dates, write the title, commit. An
    // unlinking outside this span could stay behind when the title's save fails.
    EXPECT_TRUE(passos[inicio + 1].contains(QLatin1String("SEQUENCIAL_NOTA_ENTRADA = NULL")))
        << todos.toStdString();
    EXPECT_TRUE(passos[inicio + 2].contains(QLatin1String("VENCIMENTOS_NOTA"))) << todos.toStdString();
    EXPECT_TRUE(passos[inicio + 3].contains(QLatin1String("/*PRG #4043*/"))) << todos.toStdString();
    EXPECT_EQ(passos[inicio + 4], QStringLiteral("COMMIT")) << todos.toStdString();
}

TEST_F(OrigemTituloPagar, AForecastWithoutInvoicesAsksNothingAndHidesTheInvoicePage)
{
    // With no invoices linked there is nothing to confirm, so no message is queued here.
    mundo.notasEntrada.clear();
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        escolhe(t, kPrevisoes);
        EXPECT_FALSE(t.TabSheet6.TabVisible());
        EXPECT_FALSE(t.Label32.Visible());
        fecha(t);
    });
}

} // namespace

namespace {

// A foreign-currency title issued on an earlier day: "Outras Despesas" takes the rate of its issue date
// in both columns, a contract's title keeps its rate and still shows the issue date's.
TEST_F(OrigemTituloPagar, TheQuotationTakesTheRateOfTheIssueDate)
{
    // Three different rates, so each result names its source: 5.30 is the current index, 5.12 the
    // rate of 2 May, the issue date, and 4.95 the title's own. 5.30 must not appear in either
    // case.
    mundo.valorIndice = 5.30;
    mundo.cotacoes.insert(QDate(2024, 5, 2), 5.12);
    mundo.titulo.insert(QStringLiteral("CODIGO_INDICE"), 2.0);
    mundo.titulo.insert(QStringLiteral("DATA_EMISSAO"), QDateTime(QDate(2024, 5, 2), QTime()));
    mundo.titulo.insert(QStringLiteral("VALOR_CAMBIO"), 4.95);
    // Origin, then the expected VALOR_CAMBIO and COTACAO_HOJE. "D" takes 5.12 in both; "T" keeps
    // 4.95 in the first and shows 5.12 in the second.
    const std::tuple<const char*, double, double> casos[] = { { "D", 5.12, 5.12 }, { "T", 4.95, 5.12 } };
    for (const auto& [origem, cambio, hoje] : casos) {
        SCOPED_TRACE(origem);
        mundo.titulo.insert(QStringLiteral("ORIGEM"), QString::fromLatin1(origem));
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            EXPECT_EQ(t.Q_Cotacao.FieldByName(QStringLiteral("VALOR_CAMBIO"))->AsFloat(), cambio);
            EXPECT_EQ(t.Q_Cotacao.FieldByName(QStringLiteral("COTACAO_HOJE"))->AsFloat(), hoje);
            // Two decimals here, while the list shows its COTACAO_HOJE with four.
            EXPECT_EQ(t.Q_Cotacao.FieldByName(QStringLiteral("COTACAO_HOJE"))->DisplayText(),
                QStringLiteral("5,12"));
            fecha(t);
        });
    }
}

} // namespace

namespace {

// Builds the answer for both grids of the conversion page, which share the same columns. Only the
// key and the amount vary; the title number is derived from the key, 4601 giving "4601/1".
db::scripted::Answer titulosConvertidos(const std::vector<std::pair<double, double>>& titulos)
{
    std::vector<db::scripted::Row> linhas;
    for (const auto& [chave, valor] : titulos)
        linhas.push_back(
            { chave, QStringLiteral("TRANSPORTES RIO CLARO LTDA"), QDateTime(QDate(2024, 5, 2), QTime()),
                QDateTime(QDate(2024, 6, 7), QTime()), valor, 3.0, 3.0, QStringLiteral("%1/1").arg(chave),
                31.0, QDateTime(QDate(2024, 5, 8), QTime()), QStringLiteral("DUP") });
    return Answer::result(
        { { "Chave", FieldType::Float }, { "Fornecedor", FieldType::String, 60 },
            { "Emissão", FieldType::DateTime }, { "Vencimento", FieldType::DateTime },
            { "Valor", FieldType::Float }, { "Local", FieldType::Float }, { "Empresa", FieldType::Float },
            { "Número Título", FieldType::String, 20 }, { "Conversão", FieldType::Float },
            { "Data", FieldType::DateTime }, { "Esp", FieldType::String, 5 } },
        linhas);
}

class ConversaoTituloPagar : public OrigemTituloPagar {
protected:
    // Replaces the base rules without calling them, so these tests run without the linked invoices
    // and the unlinking answers.
    void regras() override
    {
        // The conversion is found from the title as its destination. This pattern has the column
        // before the equals sign and the two below have it after, which keeps the three queries
        // apart.
        server.addResult(QStringLiteral("I\\.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR"),
            { { "SEQUENCIAL_CONVERSAO", FieldType::Float } }, { { 31.0 } });
        server.addHandler(QStringLiteral("= I\\.SEQUENCIAL_TITULO_ORIGEM"), [](Call& c) {
            // The number found by the first query must be the one bound in the grid's query.
            EXPECT_EQ(c.value(QStringLiteral("SEQUENCIAL_CONVERSAO")).toDouble(), 31.0);
            return titulosConvertidos({ { 4601, 600 }, { 4602, 444 } });
        });
        server.addHandler(QStringLiteral("= I\\.SEQUENCIAL_TITULO_DESTINO"), [](Call&) {
            return titulosConvertidos({ { 4711, 1044 }, { 4712, 1044 } });
        });
    }
};

// Title 4711 came from converting 4601 and 4602 (600,00 and 444,00 of them) into 4711 and 4712.
TEST_F(ConversaoTituloPagar, TheConversionPageListsTheTitlesConvertedAndMarksTheOneEdited)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // The page is shown because the title belongs to a conversion.
        EXPECT_TRUE(t.tbs_Conversao.TabVisible());
        ui::person::choose(t.PageControl1, t.tbs_Conversao);
        ASSERT_EQ(t.Q_ConversaoOrigem.RecordCount(), 2);
        EXPECT_EQ(t.Q_ConversaoOrigem.FieldByName(QStringLiteral("Valor"))->DisplayText(),
            QStringLiteral("600,00"));
        EXPECT_EQ(t.Q_ConversaoDestino.RecordCount(), 2);
        EXPECT_EQ(t.dbtConversao.Caption(), QStringLiteral("31"));
        fecha(t);
    });
    using T = TF_Titulo_Pagar_Detalhe;
    // Needs no form. The row whose key equals the edited title's is navy and another row is black;
    // with both flags true the matching row turns white, while the first flag alone leaves it
    // navy.
    EXPECT_EQ(T::corConversao(false, false, 4711, 4711), ui::clNavy);
    EXPECT_EQ(T::corConversao(false, true, 4712, 4711), ui::clBlack);
    EXPECT_EQ(T::corConversao(true, true, 4711, 4711), ui::clWhite);
    EXPECT_EQ(T::corConversao(true, false, 4711, 4711), ui::clNavy);
}

} // namespace

namespace {

// A forecast awaiting approval opens to be edited, and its origin can only become "Outras Despesas",
// or also an invoice or a contract where contracts are registered.
TEST_F(OrigemTituloPagar, AForecastAwaitingApprovalOpensWithOnlyItsAllowedOrigins)
{
    mundo.titulo.insert(QStringLiteral("ORIGEM"), QStringLiteral("P"));
    mundo.titulo.insert(QStringLiteral("SITUACAO_APROVACAO"), QStringLiteral("N"));
    for (const bool contratos : { false, true }) {
        SCOPED_TRACE(contratos);
        TF_Titulo_Pagar lista(nullptr);
        // Set on the list before the title is opened, as the origins are checked as soon as the
        // form is up.
        lista.v_CadastroContrato = contratos;
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // By position in the group: 3, "Outras Despesas", is open in both passes, and 0 and 1
            // follow the contracts flag. The forecast's own position, 4, is closed even though it
            // is the current origin.
            const QList<bool> esperados = { contratos, contratos, false, true, false, false, false };
            for (int i = 0; i < esperados.size(); ++i)
                EXPECT_EQ(t.RG_Origem.ItemEnabled(i), esperados[i]) << i;
            // Awaiting approval must not lock the title: the edit and the group itself stay
            // enabled.
            EXPECT_TRUE(t.DBEdit7.Enabled());
            EXPECT_TRUE(t.RG_Origem.Enabled());
            fecha(t);
        });
    }
}

} // namespace

namespace {

// The invoice's titles, its own and those of its due dates, in the order the database gives them.
TEST_F(OrigemTituloPagar, TheDueDatesViewerListsTheInvoicesTitlesWithTheirAmounts)
{
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #7927\\*/"), [](Call& c) {
        // The key set on the viewer below has to arrive as the query's parameter.
        EXPECT_EQ(c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble(), 9120.0);
        EXPECT_TRUE(c.sql().contains(QLatin1String("'T', 'Contatos'")));
        // In each row the open and settled amounts add up to the title's: 1044 + 0 and 392 + 1000
        // = 1392.
        return Answer::result(
            { { "ORIGEM", FieldType::String, 30 }, { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                { "VALOR", FieldType::Float }, { "VALOR_ABERTO", FieldType::Float },
                { "VALOR_LIQUIDADO", FieldType::Float } },
            { { QStringLiteral("Notas de Entradas"), 88001.0, 1044.0, 1044.0, 0.0 },
                { QStringLiteral("Notas de Entradas"), 88002.0, 1392.0, 392.0, 1000.0 } });
    });
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada viewer(nullptr);
    // Must be set before the form is shown, since its query takes the invoice from here.
    viewer.pb_Sequencial_Nota_Entrada = 9120;
    // Registered ahead of ShowModal, which runs this script and returns once the script has closed
    // the form.
    host.expectForm(QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada"), [](ui::Form& f) {
        auto& v = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f);
        EXPECT_EQ(v.Caption(), QStringLiteral("Vencimentos da Nota de Entrada"));
        ASSERT_EQ(v.Q_VencimentosNotaEntrada.RecordCount(), 2);
        // Moving to the last row checks the order as well: only the second title has a settled
        // amount, 1000, shown as 1.000,00.
        v.Q_VencimentosNotaEntrada.Last();
        EXPECT_EQ(v.Q_VencimentosNotaEntrada.FieldByName(QStringLiteral("VALOR_LIQUIDADO"))->DisplayText(),
            QStringLiteral("1.000,00"));
        v.Close();
    });
    viewer.ShowModal();
}

} // namespace
