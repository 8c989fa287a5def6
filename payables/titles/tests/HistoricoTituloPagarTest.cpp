// A payable title's payment history and its read-only pages: the history's rows with reversals in red
// and reconciled rows marked, the currency lines the symbols show, what was paid outside modalities,
// the report's summary, the advance's totals and the pages shown by what the title has.

#include "framework/U_Preview.h"
#include "payables/titles/HistoricoPagamento.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/tests/AbaTituloTeste.h"

#include <gtest/gtest.h>

namespace {

using historico::OrigemLinha;
using Baixa = titulos_teste::ServidorTituloPagar::Baixa;

// Tests the payment history from its arithmetic up to the screen and the printed report. The first
// two tests call plain functions with tables of cases: valorPago nets the lines, and
// linhasLiquidado turns currency symbols into visible lines and labels. The others script a title
// and its history in mundo, open the detail form through altera and check its grid, labels, pages
// and preview dump inside the callback. What mundo holds must be set before altera, since the form
// loads its data when it opens.
TEST(HistoricoPagamento, ThePaidSumCountsApprovedNetPaymentsAndAReversalTakesItsMovementBack)
{
    const auto d = [](int v) { return text::Decimal(v); };
    struct Caso {
        const char* nome;
        std::vector<historico::LinhaBaixa> linhas;
        int pago;
    };
    // In the reversed case the payment adds 200 and the other two lines together take 200 away,
    // leaving 0. In the approval case the waiting 300 is left out and 600 remains. An empty list
    // gives 0.
    const Caso casos[] = {
        { "payment and settlement", { { OrigemLinha::Pagamento, d(600) }, { OrigemLinha::Fatura, d(100) } },
            700 },
        { "awaiting approval", { { OrigemLinha::Pagamento, d(600) }, { OrigemLinha::Aguardando, d(300) } },
            600 },
        { "paid then reversed",
            { { OrigemLinha::Pagamento, d(200) }, { OrigemLinha::Estornado, d(200) },
                { OrigemLinha::Estorno, d(200) } },
            0 },
        { "nothing", {}, 0 },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(historico::valorPago(c.linhas), d(c.pago)) << c.nome;
}

// Across these cases the open value moves up exactly when the first foreign line is hidden.
TEST(HistoricoPagamento, TheSymbolsDecideWhichSettledLinesShow)
{
    struct Caso {
        const char* nome;
        historico::Cifras cifras;
        bool linha1, linha2, sobe;
        QString rotulo1;
    };
    // With a payment count of 0 the label uses the title's own foreign symbol, US$; with a count
    // of 1 it uses the first paid symbol, EUR. The last case still builds a label with empty
    // brackets, but its line stays hidden.
    const Caso casos[] = {
        { "no row", {}, false, false, true, {} },
        { "national only", { true, "R$", "", 0, "", "" }, false, false, true, {} },
        { "one foreign currency", { true, "R$", "US$", 0, "", "" }, true, false, false, "Liquidado (US$) " },
        { "paid in two currencies", { true, "R$", "US$", 1, "EUR", "US$" }, true, true, false,
            "Liquidado (EUR) " },
        { "counted abroad, no payment", { true, "R$", "", 1, "", "" }, false, false, true, "Liquidado () " },
    };
    for (const Caso& c : casos) {
        const auto l = historico::linhasLiquidado(c.cifras, "Moeda Nacional", "Liquidado");
        EXPECT_EQ(l.estrangeira1Visivel, c.linha1) << c.nome;
        EXPECT_EQ(l.estrangeira2Visivel, c.linha2) << c.nome;
        EXPECT_EQ(l.abertoSobe, c.sobe) << c.nome;
        // An empty expected label means the case does not check it.
        if (!c.rotulo1.isEmpty()) {
            EXPECT_EQ(l.rotuloEstrangeira1, c.rotulo1) << c.nome;
        }
    }
    EXPECT_EQ(historico::linhasLiquidado({ true, "R$", "", 0, "", "" }, "Moeda Nacional", "Liquidado")
                  .tituloNacional,
        QStringLiteral("Moeda Nacional (R$) "));
}

// Adds the history scenarios to the shared title fixture, whose regras hook is overridden here to
// set the title's values.
class HistoricoTituloPagar : public titulos_teste::AbaTituloPagar {
protected:
    void regras() override
    {
        // The updated value, 1044, and the net value, 999, differ so that the report test can tell
        // which of them was printed.
        mundo.valorAtualizado = 1044;
        mundo.titulo.insert(QStringLiteral("VALOR_ATUALIZADO"), 1044.0);
        mundo.titulo.insert(QStringLiteral("VALOR_LIQUIDO"), 999.0);
        mundo.titulo.insert(QStringLiteral("VALOR_TITULO"), 1044.0);
    }

    // A payment of 600,00 reconciled in the bank statement, then reversed: the payment, the reversed
    // movement and the reversal.
    void pagoEEstornado()
    {
        mundo.baixas
            = { { 1, QDate(2024, 5, 6), 600, 600, QStringLiteral("*"), true, QStringLiteral("(3) 4512") },
                  { 4, QDate(2024, 5, 7), 600, 600, {}, true, QStringLiteral("(3) 4512") },
                  { 5, QDate(2024, 5, 8), 600, 600, {}, true, QStringLiteral("(3) 4514") } };
        // Scripted on its own rather than worked out from the three rows; the screen and the
        // report must both show it as 444,00.
        mundo.valorAbertoHistorico = 444;
        mundo.resumo = { { "VALOR_LIQUIDADO_N", 600.0 } };
    }

    // The statements sent that contain the text.
    int enviados(const QString& texto) const
    {
        // Counts log entries, so a statement that contains the text twice still counts once.
        int n = 0;
        for (const auto& e : server.log())
            if (e.line().contains(texto))
                ++n;
        return n;
    }

    // The preview's page dump of the history report.
    QString imprime(TF_Titulo_Pagar_Detalhe& t)
    {
        return previa([&t] { t.b_imprimirClick(&t.b_imprimir); });
    }
};

// Columns are addressed by position: 0 holds the reconciled mark, 4 is where the colour is checked
// and 7 shows the amount.
TEST_F(HistoricoTituloPagar, AReversedPaymentShowsThreeLinesTheReversalRedAndTheReconciledMarked)
{
    pagoEEstornado();
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        ASSERT_EQ(t.DBGrid1.rowCount(), 3);
        EXPECT_EQ(t.DBGrid1.cellText(0, 0), QStringLiteral("*"));
        EXPECT_EQ(t.DBGrid1.cellText(1, 0), QString());
        // The reversed movement in row 1 stays black like the payment; red is kept for the
        // reversal in row 2.
        for (const int linha : { 0, 1 })
            EXPECT_EQ(t.DBGrid1.cellDraw(linha, 4).FontColor, ui::clBlack) << linha;
        EXPECT_EQ(t.DBGrid1.cellDraw(2, 4).FontColor, ui::clRed);
        EXPECT_EQ(t.DBGrid1.cellText(0, 7), QStringLiteral("600,00"));
        EXPECT_TRUE(t.b_imprimir.Enabled());
        // National title only: no foreign line, "Em Aberto" right below the national "Liquidado".
        EXPECT_FALSE(t.lblLiquidado1E.Visible());
        EXPECT_FALSE(t.lblLiquidado2E.Visible());
        // With both foreign lines hidden, the open value takes the place of the first of them.
        EXPECT_EQ(t.lblEmAberto.Top(), t.lblLiquidado1E.Top());
        EXPECT_EQ(t.dbtEmAberto.Caption(), QStringLiteral("444,00"));
        EXPECT_EQ(t.pMoedaNacional.Caption(), QStringLiteral("Moeda Nacional (R$) "));
        EXPECT_FALSE(t.pMoedaEstrangeira.Visible());
        EXPECT_EQ(t.pMoedaNacional.Width(), 608);
        fecha(t);
    });
}

TEST_F(HistoricoTituloPagar, AnEmptyHistoryShowsTheUpdatedValueAsOpenAndCannotBePrinted)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_FALSE(t.b_imprimir.Enabled());
        // No payment has reduced the title, so the open value equals the updated one.
        EXPECT_EQ(t.dbtEmAberto.Caption(), t.dbtAtualizado.Caption());
        // The expected message has to be registered before the click that brings it up.
        host.expectMessage(QStringLiteral("Não há Dados para Imprimir! "), ui::mrOk, ui::mtInformation);
        // Calls the handler directly, although the button is disabled, to reach the handler's own
        // check for an empty history.
        t.b_imprimirClick(&t.b_imprimir);
        fecha(t);
    });
}

TEST_F(HistoricoTituloPagar, TheReportShowsTheScreensUpdatedValueAndOneSettledLineAboveTheOpenValue)
{
    pagoEEstornado();
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        const QString dump = imprime(t);
        EXPECT_TRUE(dump.contains(QStringLiteral("Histórico Pagamento"))) << dump.toStdString();
        // "Atualizado" is the screen's updated value (1.044,00), not the net value (999,00).
        EXPECT_TRUE(dump.contains(QLatin1String("ppDBAtualizado"))) << dump.toStdString();
        EXPECT_FALSE(dump.contains(QLatin1String("999,00"))) << dump.toStdString();
        // Looks only at the 120 characters after the element's name, which ties 1.044,00 to that
        // element and not to another place in the dump.
        const qsizetype atualizado = dump.indexOf(QLatin1String("ppDBAtualizado"));
        EXPECT_TRUE(dump.mid(atualizado, 120).contains(QLatin1String("1.044,00"))) << dump.toStdString();
        EXPECT_FALSE(dump.contains(QLatin1String("ppDBLiquidado2"))) << dump.toStdString();
        EXPECT_TRUE(dump.contains(QLatin1String("444,00"))) << dump.toStdString();
        // The open value moves into the second line's place, 21.96 mm from the summary's top.
        EXPECT_DOUBLE_EQ(t.RB_Relatorio.get(QStringLiteral("ppDBEmAberto")).top, 21.96);
        fecha(t);
    });
}

TEST_F(HistoricoTituloPagar, WhatWasPaidWithoutAModalityIsReadThroughTheFilteredHistory)
{
    pagoEEstornado();
    // Lines of 100, 250 and 50 join the reversed 600, and only the 250 may be left: 600 - 600 +
    // 250.
    mundo.baixas.push_back({ 1, QDate(2024, 5, 9), 100, 100, {}, false, QStringLiteral("(3) 4515") });
    mundo.baixas.push_back({ 1, QDate(2024, 5, 9), 250, 250, {}, true, QStringLiteral("(3) 4516") });
    mundo.baixas.push_back({ 3, QDate(2024, 5, 9), 50, 50, {}, true, QStringLiteral("(DUP) 9120/1") });
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // The reversed payment nets to nothing, the pending settlement counts nothing and the payment
        // through a modality is filtered out.
        EXPECT_DOUBLE_EQ(t.RetornaValorPagoSemModalidade(), 250);
        // Exactly one statement with the filter shows that the sum was read once and through the
        // database.
        EXPECT_EQ(enviados(QStringLiteral("AND pagamento_titulo.id_titulo_pagar_modalidade is null")), 1);
        // Afterwards the grid must show the whole history again: three rows from pagoEEstornado
        // and the three added here.
        t.reabreBaixa();
        EXPECT_EQ(t.DBGrid1.rowCount(), 6);
        fecha(t);
    });
}

TEST_F(HistoricoTituloPagar, AnAdvanceShowsItsCompensationTotalsAndOtherTitlesHideThem)
{
    // Runs the same checks for an advance (origin A) and for another title (origin M), with a new
    // form each time.
    for (const bool adiantamento : { true, false }) {
        SCOPED_TRACE(adiantamento);
        mundo.titulo.insert(
            QStringLiteral("ORIGEM"), adiantamento ? QStringLiteral("A") : QStringLiteral("M"));
        // The totals are scripted in both passes, so a hidden panel follows from the title's
        // origin and not from missing figures. The balance fits the rest: 1000 - 500 - 0 = 500.
        mundo.totalAdiantamento = { { "VALOR_ADIANTAMENTO", 1000.0 }, { "T_COMPENSADO", 500.0 },
            { "T_RESARCIDO", 0.0 }, { "SALDO", 500.0 } };
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            EXPECT_EQ(t.TabSheet6.Caption(),
                adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
            EXPECT_EQ(t.p_Total.Visible(), adiantamento);
            EXPECT_EQ(t.gbTipoBaixa.Visible(), adiantamento);
            if (adiantamento) {
                EXPECT_EQ(t.dbtCompensado.Caption(), QStringLiteral("500,00"));
                EXPECT_EQ(t.dbtSaldo.Caption(), QStringLiteral("500,00"));
            }
            // The page of cancelled settlements does not depend on the origin and shows in both
            // passes.
            EXPECT_TRUE(t.tbHistoricoCancelamentoBaixa.TabVisible());
            fecha(t);
        });
    }
}

TEST_F(HistoricoTituloPagar, ACompensationAgainstAReceivableShowsTheSalesOrderPanel)
{
    // Zero compensated receivables must hide the sales order panel, and one is enough to show it.
    for (const double grupos : { 0.0, 1.0 }) {
        SCOPED_TRACE(grupos);
        mundo.titulosCompensados = grupos;
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            EXPECT_EQ(t.pnlOrdemVenda.Visible(), grupos > 0);
            // An empty order leaves the description empty.
            t.edtOrdemExpExit(&t.edtOrdemExp);
            EXPECT_EQ(t.lblOrdemVenda.Caption(), QString());
            fecha(t);
        });
    }
}

} // namespace
