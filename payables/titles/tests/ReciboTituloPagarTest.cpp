// The payment receipts of the list form shown as a screen: the layout the installation chose, the
// receipt date, layout C's wording and lines, the missing selection refused, each supplier's own
// total on its receipt, and the payment-date dialog's refusal.

#include "payables/titles/ReciboTituloPagar.h"

#include "framework/U_Preview.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "payables/titles/tests/AbaTituloTeste.h"
#include "platform/report/Output.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using recibos::Layout;

TEST(ReciboTituloPagar, TheLayoutFollowsTheParameterAndTheDateMustBeSensible)
{
    // The names must match exactly; an empty or unknown parameter falls back to layout A instead
    // of failing.
    const std::pair<const char*, Layout> layouts[] = { { "LAYOUT_B", Layout::B }, { "LAYOUT_C", Layout::C },
        { "LAYOUT_D", Layout::D }, { "LAYOUT_E", Layout::E }, { "LAYOUT_F", Layout::F }, { "", Layout::A },
        { "LAYOUT_X", Layout::A } };
    for (const auto& [parametro, layout] : layouts)
        EXPECT_EQ(recibos::layout(QString::fromLatin1(parametro)), layout) << parametro;
    EXPECT_TRUE(recibos::pedeData(Layout::C));
    EXPECT_FALSE(recibos::pedeData(Layout::B));
    const QDate hoje(2024, 5, 10);
    EXPECT_EQ(recibos::dataRecibo(QDate(2024, 5, 6), hoje), QDate(2024, 5, 6));
    // A date before 1970 gives no receipt date, so the caller has to deal with an empty result.
    EXPECT_EQ(recibos::dataRecibo(QDate(1969, 12, 31), hoje), std::nullopt);
    // The upper limit is inclusive: 3650 days after today still passes and 3651 does not.
    EXPECT_EQ(recibos::dataRecibo(hoje.addDays(3650), hoje), hoje.addDays(3650));
    EXPECT_EQ(recibos::dataRecibo(hoje.addDays(3651), hoje), std::nullopt);
}

TEST(ReciboTituloPagar, LayoutCsWordingFollowsThePaymentsAndTheSettlementDay)
{
    const QDate dia(2024, 5, 6);
    struct Caso {
        int qtd;
        QDate baixa;
        const char* texto;
    };
    // The settlement day is compared with the payment day. When they are equal, one payment reads
    // "total" and several read "final"; an empty or different settlement day reads "parcial"
    // whatever the count. With no payment the text is empty, even though the days match.
    const Caso casos[] = {
        { 1, dia, "referente ao pagamento total do(s):" },
        { 2, dia, "referente ao pagamento final do(s):" },
        { 1, {}, "referente ao pagamento parcial do(s):" },
        { 2, dia.addDays(1), "referente ao pagamento parcial do(s):" },
        { 0, dia, "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recibos::textoReferente(c.qtd, c.baixa, dia), QString::fromLatin1(c.texto)) << c.qtd;
}

TEST(ReciboTituloPagar, LayoutCListsFourPaymentsAndNamesATitleOnceForItsObservations)
{
    // Six payments, so that both limits of four are exceeded. The third has no observation, and
    // the title changes between the second and the third.
    std::vector<recibos::PagamentoDia> pagamentos;
    for (int i = 1; i <= 6; ++i)
        pagamentos.push_back(
            { QStringLiteral("PIX Nº %1").arg(i), i == 3 ? QString() : QStringLiteral("obs %1").arg(i),
                i <= 2 ? QStringLiteral("Título No. 1: ") : QStringLiteral("Título No. 2: ") });
    const recibos::LinhasLayoutC l = recibos::linhasLayoutC(pagamentos);
    EXPECT_EQ(l.formas, (QStringList { "PIX Nº 1", "PIX Nº 2", "PIX Nº 3", "PIX Nº 4" }));
    // Empty observations do not use up a line: the third payment is skipped, so "obs 5" becomes
    // the fourth entry and "obs 6" falls outside the limit.
    EXPECT_EQ(l.observacoes, (QStringList { "obs 1", "obs 2", "obs 4", "obs 5" }));
    // This list runs parallel to the observations, with a blank in place of a repeated title to
    // keep the rows aligned. Title 2 is therefore named beside "obs 4", its first observation, and
    // not at payment 3, which has none.
    EXPECT_EQ(l.titulos, (QStringList { "Título No. 1: ", " ", "Título No. 2: ", " " }));
}

TEST(ReciboTituloPagar, LayoutAsAdditionsAndDeductionsFollowTheNetValueRule)
{
    using text::Decimal;
    const QDate hoje(2024, 5, 10);
    // Builds the title the cases share, with only the settlement date varying. The discount of 3
    // is a percentage, so it is worth 30 on the value of 1000.
    const auto titulo = [](std::optional<QDate> baixa) {
        titulos::ValoresTitulo t;
        t.valor = 1000;
        t.multa = 50;
        t.moraDiaria = 2;
        t.valorJuros = 10;
        t.abatimento = 5;
        t.desconto = 3;
        t.descontoPercentual = true;
        t.vencimentoOriginal = QDate(2024, 5, 1);
        t.dataDesconto = QDate(2024, 5, 20);
        t.baixa = baixa;
        return t;
    };
    struct Caso {
        const char* como;
        titulos::ValoresTitulo t;
        // The net value is an input here, not something the function works out: the first two
        // cases use the same title and differ only in this number.
        Decimal liquido;
        Decimal acrescimos;
        Decimal descontos;
    };
    // The fourth case needs another due date and a daily discount, so it changes its own copy of
    // the shared title.
    titulos::ValoresTitulo adiantado = titulo(std::nullopt);
    adiantado.vencimentoOriginal = QDate(2024, 5, 15);
    adiantado.descontoDiario = 1;
    // For the first case the additions are 50 + 9 x 2 + 10 = 78, the 9 days running from 1 to 10
    // May, and the deductions are 30 + 5 = 35. In the last case 5 days remain until 15 May, so
    // there is no late interest and the daily discount adds 5 to the deductions.
    const Caso casos[] = {
        // The fine once, not once a day; the discount 3 % of the value, not 3 a day.
        { "open and overdue", titulo(std::nullopt), 1100, 50 + 9 * 2 + 10, 30 + 5 },
        // Value and net value equal: neither fine nor discount.
        { "net equals value", titulo(std::nullopt), 1000, 9 * 2 + 10, 5 },
        // Settled before the due date: no fine, the discount still within its date.
        { "settled early", titulo(QDate(2024, 4, 30)), 1100, 9 * 2 + 10, 30 + 5 },
        // Ahead of its due date: the daily discount for the 5 days left.
        { "not yet due", adiantado, 1100, 10, 30 + 5 + 5 },
    };
    for (const Caso& c : casos) {
        const recibos::AjusteLayoutA a = recibos::ajusteLayoutA(c.t, c.liquido, hoje);
        EXPECT_EQ(a.acrescimos, c.acrescimos) << c.como;
        EXPECT_EQ(a.descontos, c.descontos) << c.como;
    }
}

// Scripts the database for the receipt tests: each rule pairs a pattern on the statement's text
// with the rows it returns. The figures differ on purpose from query to query, so a number found
// on a page tells which query it came from.
class ReciboLista : public titulos_teste::AbaTituloPagar {
protected:
    void regras() override
    {
        // The pattern reaches into the WHERE clause because two of the scripted queries read
        // EMPRESA: this one by the user's permission and the later one by a single company code.
        server.addResult(QStringLiteral("FROM NORVA_FIS\\.EMPRESA E WHERE NORVA\\.PERMISSAO_EMPRESA"),
            { { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 } },
            { { 3.0, QStringLiteral("FRIGORÍFICO FILIAL") } });
        server.addAffected(QStringLiteral("^(DELETE|INSERT INTO) NORVA\\.CLAUSULA_IN"), 1);
        server.addResult(
            QStringLiteral("FROM NORVA_FIS\\.EMPRESA E WHERE E\\.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            { { "RAZAO_SOCIAL", FieldType::String, 60 }, { "CIDADE", FieldType::String, 40 },
                { "Filial", FieldType::String, 60 }, { "Endereço", FieldType::String, 60 },
                { "INSCRICAO_ESTADUAL", FieldType::String, 20 }, { "CGC", FieldType::String, 20 },
                { "FAX", FieldType::String, 20 }, { "CIDADE_UF", FieldType::String, 40 },
                { "INSCRICAO_ESTADUAL_FORMATADO", FieldType::String, 20 },
                { "CGC_FORMATADO", FieldType::String, 20 } },
            { { QStringLiteral("FRIGORÍFICO FILIAL"), QStringLiteral("BAGÉ"),
                QStringLiteral("RUA DO PORTO, 10"), QStringLiteral("BAGÉ - 96400000"),
                QStringLiteral("0123456789"), QStringLiteral("11222333000343"), QStringLiteral("5332420000"),
                QStringLiteral("BAGÉ - RS"), QStringLiteral("012/3456789"),
                QStringLiteral("11.222.333/0003-43") } });
        // The values must stay in the order of the columns declared with the rule below, as a row
        // carries no names of its own. Only the supplier, title number, value and settled flag
        // vary.
        const auto recibo = [](double fornecedor, const char* nome, const char* numero, double valor,
                                double liquidada) {
            return db::scripted::Row { QStringLiteral("10 de MAIO de 2024"), fornecedor,
                QString::fromLatin1(nome), QStringLiteral("RUA A, 1"), QStringLiteral("BAGÉ"),
                QStringLiteral("11.222.333/0001-44"), QString::fromLatin1(numero),
                QStringLiteral("08/05/2024"), QStringLiteral("07/06/2024"), QString(), valor, liquidada };
        };
        // Two suppliers make two receipts, and so two pages: 501 with an open title of 1044 and
        // 502 with a settled one of 300.
        server.addResult(QStringLiteral("ATUAL_EMISSAO,"),
            { { "ATUAL_EMISSAO", FieldType::String, 30 }, { "CODIGO_FORNECEDOR", FieldType::Float },
                { "RAZAO_SOCIAL_FORNECEDOR", FieldType::String, 60 },
                { "ENDERECO_FORNECEDOR", FieldType::String, 60 },
                { "CIDADE_FORNECEDOR", FieldType::String, 40 }, { "CGC", FieldType::String, 20 },
                { "NUMERO_TITULO", FieldType::String, 60 }, { "EMISSAO", FieldType::String, 60 },
                { "VENCIMENTO", FieldType::String, 60 }, { "OBSERVACAO", FieldType::String, 60 },
                { "VALOR_TITULO", FieldType::Float }, { "BAIXA_LIQUIDADA", FieldType::Float } },
            { recibo(501, "TRANSPORTES RIO CLARO LTDA", "9120/1", 1044, 0),
                recibo(502, "FRETES SUL LTDA", "9121/1", 300, 1) });
        // The amount depends on the supplier code bound to the query, so a receipt that asked with
        // the wrong supplier would show the other one's total. Neither 777 nor 222 equals a title
        // value.
        server.addHandler(QStringLiteral("NVL\\(SUM\\(X\\.VALOR\\), 0\\) VALOR_PAGO"), [](Call& c) {
            const double fornecedor = c.value(QStringLiteral("codigo_fornecedor")).toDouble();
            return Answer::result(
                { { "VALOR_PAGO", FieldType::Float } }, { { fornecedor == 501 ? 777.0 : 222.0 } });
        });
        // This latest payment day is what the payment-date dialog is expected to propose.
        server.addResult(QStringLiteral("MAX\\(X\\.DATA\\) DATA FROM"), { { "DATA", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 6), QTime()) } });
        // The handler reads historico when the query runs, not when the rule is added, so a test
        // can still replace the rows before it prints.
        server.addHandler(QStringLiteral("V_HISTORICO_PAGAMENTO_RECIBO"), [this](Call&) {
            return Answer::result(
                { { "Data_Pagamento", FieldType::DateTime }, { "Data_Baixa", FieldType::DateTime },
                    { "TOTAL_VALOR_LIQUIDO", FieldType::Float }, { "QTD_BAIXAS", FieldType::Float },
                    { "DESCRICAO", FieldType::String, 120 }, { "NUMERO_TITULO", FieldType::String, 40 },
                    { "OBSERVACAO", FieldType::String, 120 } },
                historico);
        });
        // The supplier code is written into the line itself, which lets a test check whose forms
        // of payment reached which page.
        server.addHandler(QStringLiteral("X\\.LINHA FROM"), [](Call& c) {
            const double fornecedor = c.value(QStringLiteral("codigo_fornecedor")).toDouble();
            return Answer::result({ { "LINHA", FieldType::String, 120 } },
                { { QStringLiteral("Tipo: PIX do fornecedor %1").arg(fornecedor) } });
        });
        // The title that layout A prints: value 1000, net value 1100, due on 1 May 2024 and not
        // settled. The empty fields are the rebate, the discounts, the slip fee and the dates that
        // go with them.
        server.addResult(QStringLiteral("RECEBEMOS_DE,"),
            { { "NUMERO_TITULO", FieldType::String, 20 }, { "VALOR", FieldType::Float },
                { "VALOR_LIQUIDO", FieldType::Float }, { "ABATIMENTO", FieldType::Float },
                { "MULTA", FieldType::Float }, { "MORA_DIARIA", FieldType::Float },
                { "VALOR_JUROS", FieldType::Float }, { "DESCONTO", FieldType::Float },
                { "DESC_TIPO_DESCONTO", FieldType::String, 1 }, { "DESCONTO_DIARIO", FieldType::Float },
                { "TAXA_BOLETO", FieldType::Float }, { "DATA_BAIXA", FieldType::DateTime },
                { "DATA_VENCIMENTO_ORIGINAL", FieldType::DateTime }, { "DATA_DESCONTO", FieldType::DateTime },
                { "RECEBEMOS_DE", FieldType::String, 80 }, { "DATA_VENCIMENTO_DESC", FieldType::String, 60 },
                { "RAZAO_SOCIAL_FORNECEDOR", FieldType::String, 60 },
                { "ENDERECO_FORNECEDOR", FieldType::String, 60 },
                { "CIDADE_FORNECEDOR", FieldType::String, 40 }, { "UF_FORNECEDOR", FieldType::String, 2 },
                { "FONE_FORNECEDOR", FieldType::String, 20 }, { "CGC", FieldType::String, 20 },
                { "BANCO", FieldType::String, 10 }, { "AGENCIA", FieldType::String, 10 },
                { "CONTA_CORRENTE", FieldType::String, 20 } },
            { { QStringLiteral("9120/1"), 1000.0, 1100.0, QVariant(), 50.0, 2.0, 10.0, QVariant(), QString(),
                QVariant(), QVariant(), QVariant(), QDateTime(QDate(2024, 5, 1), QTime()), QVariant(),
                QStringLiteral("Recebemos de FRIGORÍFICO FILIAL"), QStringLiteral("BAGÉ, 01 de maio de 2024"),
                QStringLiteral("TRANSPORTES RIO CLARO LTDA"), QStringLiteral("RUA A, 1"),
                QStringLiteral("BAGÉ"), QStringLiteral("RS"), QStringLiteral("5332421111"),
                QStringLiteral("11.222.333/0001-44"), QStringLiteral("237"), QStringLiteral("1234-5"),
                QStringLiteral("98765-4") } });
    }

    // One payment of a title that stays open: the settlement date is empty and the payment count
    // is 2, which leads to the "parcial" wording. The total belongs to the day, so a caller passes
    // the same figure for each row.
    static db::scripted::Row pagamentoDia(int n, double total)
    {
        const QDateTime dia(QDate(2024, 5, 6), QTime());
        return { dia, QVariant(), total, 2.0, QStringLiteral("PIX Nº %1 do Banco 237 - BRADESCO").arg(n),
            QStringLiteral("Título No. 9120/1: "), QString() };
    }
    // By default there is a single payment, with the settlement on the same day, the combination
    // that is worded as a total payment.
    std::vector<db::scripted::Row> historico { { QDateTime(QDate(2024, 5, 6), QTime()),
        QDateTime(QDate(2024, 5, 6), QTime()), 1044.0, 1.0,
        QStringLiteral("PIX Nº 4512 do Banco 237 - BRADESCO"), QStringLiteral("Título No. 9120/1: "),
        QString() } };

    // The preview's pages of the receipt.
    QString imprime(TF_Titulo_Pagar& lista)
    {
        // Calls the button's handler directly, with the button as its sender. The result is the
        // preview as text, in which page marks such as "page 2 of 2" can be searched.
        return previa([&lista] { lista.B_ReciboClick(&lista.B_Recibo); });
    }
};

TEST_F(ReciboLista, AReceiptWithoutASelectedTitleIsRefused)
{
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    // The message has to be announced before the click, because it opens and must be answered
    // inside the handler.
    host.expectMessage(
        QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), ui::mrOk, ui::mtInformation);
    lista.B_ReciboClick(&lista.B_Recibo);
    lista.Close();
}

TEST_F(ReciboLista, EachSuppliersReceiptShowsWhatThatSupplierWasPaid)
{
    // The layout is set before the list is created, so it is in place whenever the form reads its
    // settings.
    mundo.configuracao.insert(QStringLiteral("IMPRIME_RECIBO_PAGAR"), QStringLiteral("LAYOUT_B"));
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    lista.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
    const QString dump = imprime(lista);
    const qsizetype pagina2 = dump.indexOf(QLatin1String("page 2 of 2"));
    // Stops the test when the mark is missing: with an index of -1, left() and mid() would both
    // return the whole text and the checks per page would mean nothing.
    ASSERT_GT(pagina2, 0) << dump.toStdString();
    EXPECT_TRUE(dump.left(pagina2).contains(QLatin1String("777,00"))) << dump.toStdString();
    // Finding 777,00 alone would not be enough: a receipt adding up or listing both suppliers must
    // fail as well.
    EXPECT_FALSE(dump.left(pagina2).contains(QLatin1String("222,00"))) << dump.toStdString();
    EXPECT_TRUE(dump.mid(pagina2).contains(QLatin1String("222,00"))) << dump.toStdString();
    // The amount in words is that of the title, 1044, and not the 777 paid.
    EXPECT_TRUE(dump.contains(QStringLiteral("mil e quarenta e quatro reais"))) << dump.toStdString();
    lista.Close();
}

TEST_F(ReciboLista, LayoutCAsksTheDayAndWordsAPaymentThatSettledTheTitle)
{
    mundo.configuracao.insert(QStringLiteral("IMPRIME_RECIBO_PAGAR"), QStringLiteral("LAYOUT_C"));
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    lista.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
    // The dialog is modal, so the callback plays the person: it runs while the form is open, and
    // the click on OK lets the printing go on.
    host.expectForm(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_DataPagamento&>(f);
        // The proposed day comes from the latest payment date in the scripted answer, 6 May 2024,
        // not from today.
        EXPECT_EQ(d.data_pagamento.Text(), QStringLiteral("06/05/2024"));
        ui::person::click(d.B_OK);
    });
    const QString dump = imprime(lista);
    // The default history has one payment and a settlement on the chosen day, hence "total" and
    // not "final" or "parcial".
    EXPECT_TRUE(dump.contains(QLatin1String("referente ao pagamento total do(s):"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("PIX Nº 4512 do Banco 237 - BRADESCO"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QLatin1String("1.044,00"))) << dump.toStdString();
    lista.Close();
}

TEST_F(ReciboLista, LayoutDListsEveryPaymentOfTheDayOnOneReceiptPerSupplier)
{
    mundo.configuracao.insert(QStringLiteral("IMPRIME_RECIBO_PAGAR"), QStringLiteral("LAYOUT_D"));
    historico.clear();
    // Six payments are more than the four layout C has room for, so finding the sixth proves that
    // layout D does not cut the list.
    for (int i = 1; i <= 6; ++i)
        historico.push_back(pagamentoDia(i, 600));
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    lista.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
    host.expectForm(QStringLiteral("TF_Titulo_Pagar_DataPagamento"),
        [](ui::Form& f) { ui::person::click(static_cast<TF_Titulo_Pagar_DataPagamento&>(f).B_OK); });
    const QString dump = imprime(lista);
    // The second page is the other supplier's receipt. The six payments do not spill over, and the
    // later check for "2ª Via" rules out a second copy as the reason for it.
    EXPECT_TRUE(dump.contains(QLatin1String("page 2 of 2"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("PIX Nº 6 do Banco 237"))) << dump.toStdString();
    // The rows carry no settlement date, so the day's payments count as partial although there are
    // several.
    EXPECT_TRUE(dump.contains(QLatin1String("referente ao pagamento parcial do(s):"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QLatin1String("600,00"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("seiscentos reais"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QLatin1String("2ª Via"))) << dump.toStdString();
    lista.Close();
}

TEST_F(ReciboLista, LayoutFListsTheFormsOfPaymentAndQuitsOnlySettledTitles)
{
    mundo.configuracao.insert(QStringLiteral("IMPRIME_RECIBO_PAGAR"), QStringLiteral("LAYOUT_F"));
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    lista.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
    // No form is announced beforehand, unlike for layouts C and D, since layout F prints without
    // asking for a day.
    const QString dump = imprime(lista);
    const qsizetype pagina2 = dump.indexOf(QLatin1String("page 2 of 2"));
    ASSERT_GT(pagina2, 0) << dump.toStdString();
    // Page one belongs to supplier 501, whose settled flag is 0, and page two to 502, whose flag
    // is 1; the closing sentence is chosen by that flag.
    const QString aberto = dump.left(pagina2);
    const QString liquidado = dump.mid(pagina2);
    // Each page holds the receipt twice, so a text found once would mean that one of the copies is
    // incomplete.
    EXPECT_EQ(aberto.count(QStringLiteral("Por ser verdade, firmo o presente recibo. ")), 2)
        << dump.toStdString();
    // An open title must not be given the wording of a final discharge, which belongs to the
    // settled page only.
    EXPECT_FALSE(aberto.contains(QStringLiteral("irrevogável"))) << dump.toStdString();
    EXPECT_EQ(aberto.count(QLatin1String("Tipo: PIX do fornecedor 501")), 2) << dump.toStdString();
    EXPECT_TRUE(aberto.contains(QLatin1String("777,00"))) << dump.toStdString();
    EXPECT_EQ(liquidado.count(QStringLiteral("irrevogável")), 2) << dump.toStdString();
    EXPECT_TRUE(liquidado.contains(QLatin1String("Tipo: PIX do fornecedor 502"))) << dump.toStdString();
    EXPECT_TRUE(liquidado.contains(QLatin1String("222,00"))) << dump.toStdString();
    lista.Close();
}

TEST_F(ReciboLista, LayoutAPrintsATitlesAdditionsAndDeductions)
{
    // Due 01/05/2024 with a fine of 50, 2 a day of late interest and 10 of interest; the server's
    // today is the world's.
    mundo.configuracao.insert(QStringLiteral("IMPRIME_RECIBO_PAGAR"), QStringLiteral("LAYOUT_A"));
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    lista.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
    const QString dump = imprime(lista);
    // The days late are taken from the fixture's clock instead of a fixed number, so the expected
    // amount follows if that clock is moved.
    const qint64 atraso = QDate(2024, 5, 1).daysTo(mundo.agora.date());
    // The expected sum holds only for an overdue title; with no days late, neither the fine nor
    // the late interest would be due.
    ASSERT_GT(atraso, 0);
    // Fine, late interest and interest are printed as one figure: 9 days late, for example, would
    // give 50 + 18 + 10 = 78,00.
    const QString acrescimos = text::Decimal(50 + 2 * atraso + 10).format(QStringLiteral(",0.00"));
    EXPECT_TRUE(dump.contains(QLatin1String("R E C I B O"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(acrescimos)) << acrescimos.toStdString() << "\n" << dump.toStdString();
    // The net value comes from the query as it stands. It differs from the value of 1000, and that
    // difference is what lets the fine into the additions.
    EXPECT_TRUE(dump.contains(QLatin1String("1.100,00"))) << dump.toStdString();
    // The words spell the title's value, not the net value of 1100.
    EXPECT_TRUE(dump.contains(QStringLiteral("(mil reais)"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Recebemos de FRIGORÍFICO FILIAL"))) << dump.toStdString();
    lista.Close();
}

TEST_F(ReciboLista, ThePaymentDateDialogRefusesAnEmptyDate)
{
    TF_Titulo_Pagar lista(nullptr);
    // This is the list's own dialog. It is never shown here; its date and its OK handler are used
    // directly.
    TF_Titulo_Pagar_DataPagamento& d = lista.dataPagamento();
    host.expectMessage(QStringLiteral("Informe uma data válida !"), ui::mrOk, ui::mtError);
    d.setDataPagamento(QDate());
    d.B_OKClick(&d.B_OK);
    // The dialog must not report OK after the refusal, or the list would take the empty date as
    // confirmed.
    EXPECT_NE(d.ModalResult(), ui::mrOk);
}

// A printer that answers the dialog and prints, or fails to start.
class Impressora : public report::PrintHost {
public:
    bool falha = false;
    // Counts finished sheets only, because a failing print throws before reaching the increment.
    int impressos = 0;
    // Answers as if the person had confirmed the printer, so that the run always gets as far as
    // print().
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document&, const report::PrintJob&) override
    {
        if (falha)
            throw report::Error(QStringLiteral("A impressora não respondeu"));
        ++impressos;
    }
};

TEST_F(ReciboLista, TheChequeRequestMarksTheTitlesOnlyAfterTheSheetPrinted)
{
    server.addResult(QStringLiteral("FROM NORVA_FIN\\.V_TITULO_PAGAR V"),
        { { "NUMERO_TITULO", FieldType::String, 20 }, { "RAZAO_SOCIAL_FORNECEDOR", FieldType::String, 60 },
            { "DATA_VENCIMENTO", FieldType::DateTime }, { "VALOR", FieldType::Float },
            { "VALOR_MORA", FieldType::Float }, { "VALOR_DESCONTO", FieldType::Float } },
        { { QStringLiteral("9120/1"), QStringLiteral("TRANSPORTES RIO CLARO LTDA"),
            QDateTime(QDate(2024, 6, 7), QTime()), 1044.0, 0.0, 0.0 } });
    server.addAffected(QStringLiteral("SET T\\.PEDIDO_CHEQUE = 1"), 1);
    // Both outcomes run through the same steps with a new printer and a new list, so nothing
    // carries over from the failed round to the good one.
    for (const bool falha : { true, false }) {
        SCOPED_TRACE(falha);
        Impressora impressora;
        impressora.falha = falha;
        // Declared after the printer and therefore destroyed before it, so the installed host
        // never outlives the object it refers to.
        report::ScopedPrintHost usa(impressora);
        TF_Titulo_Pagar lista(nullptr);
        lista.Show();
        lista.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
        // Cleared after the list is open and its row selected, so that only statements caused by
        // the click are counted below.
        server.clearLog();
        if (falha) {
            // The printer's error has to reach the caller; if it were swallowed on the way, the
            // marking could follow as though the sheet existed.
            EXPECT_THROW(lista.b_solicitacaoClick(&lista.b_solicitacao), report::Error);
        } else {
            lista.b_solicitacaoClick(&lista.b_solicitacao);
        }
        int marcas = 0;
        for (const auto& e : server.log()) {
            if (e.text.contains(QLatin1String("PEDIDO_CHEQUE = 1")))
                ++marcas;
            // The keys travel through the selection list, never in a statement's text.
            if (e.text.contains(QLatin1String("V_TITULO_PAGAR"))) {
                EXPECT_FALSE(e.text.contains(QLatin1String("4711"))) << e.text.toStdString();
            }
        }
        // A failed sheet leaves the titles unmarked, and a printed one marks them with exactly one
        // statement.
        EXPECT_EQ(marcas, falha ? 0 : 1);
        EXPECT_EQ(impressora.impressos, falha ? 0 : 1);
        lista.Close();
    }
}

} // namespace
