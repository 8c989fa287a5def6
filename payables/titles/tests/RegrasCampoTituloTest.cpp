// The field rules of a payable title that need no window: the net value on a day, and the folding
// of a title number and of a file name.

#include "payables/titles/RegrasCampoTitulo.h"

#include <gtest/gtest.h>

namespace {

using text::Decimal;

Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(RegrasCampoTitulo, NetValueOfATitleOnADay)
{
    const QDate terca(2024, 5, 14);
    const auto base = [] {
        titulos::ValoresTitulo t;
        t.valor = d("1000");
        return t;
    };
    struct Caso {
        const char* nome;
        std::function<void(titulos::ValoresTitulo&)> prepara;
        const char* liquido;
    };
    const Caso casos[] = {
        { "paid", [](auto& t) { t.baixa = QDate(2024, 5, 1); }, "0" },
        { "fine once the due date passed",
            [](auto& t) {
                t.vencimentoOriginal = QDate(2024, 5, 13);
                t.multa = d("20");
            },
            "1020" },
        { "no fine on the due date",
            [](auto& t) {
                t.vencimentoOriginal = QDate(2024, 5, 14);
                t.multa = d("20");
            },
            "1000" },
        // A Saturday due date is met on the Monday: seen on Tuesday it is one day late.
        { "Saturday due date seen on a Tuesday",
            [](auto& t) {
                // With the due date moved to Monday the 13th, the 14th is one day late: 1000 + 1 x
                // 1.5 = 1001.5. Counted from the Saturday it would be three days and 1004.5.
                t.vencimentoOriginal = QDate(2024, 5, 11);
                t.moraDiaria = d("1.5");
            },
            "1001.5" },
        { "Sunday due date seen on the Tuesday",
            [](auto& t) {
                t.vencimentoOriginal = QDate(2024, 5, 12);
                t.moraDiaria = d("1.5");
                t.multa = d("20");
            },
            "1021.5" },
        { "interest", [](auto& t) { t.valorJuros = d("12.34"); }, "1012.34" },
        { "percentage discount up to its date",
            [](auto& t) {
                t.desconto = d("10");
                t.descontoPercentual = true;
                // The last day of the discount still counts: 10 % of 1000 is 100, which leaves
                // 900.
                t.dataDesconto = QDate(2024, 5, 14);
            },
            "900" },
        { "amount discount",
            [](auto& t) {
                t.desconto = d("10");
                t.dataDesconto = QDate(2024, 5, 20);
            },
            "990" },
        { "discount past its date",
            [](auto& t) {
                t.desconto = d("10");
                t.dataDesconto = QDate(2024, 5, 13);
            },
            "1000" },
        { "daily discount before the due date",
            [](auto& t) {
                // The 18th is a Saturday too, but days ahead are counted to the date itself: 4 x 2
                // = 8 gives 992. Counted to the Monday they would be six, and the result 988.
                t.vencimentoOriginal = QDate(2024, 5, 18);
                t.descontoDiario = d("2");
            },
            "992" },
        { "rebate with a discount ignores the daily discount",
            [](auto& t) {
                // 1000 - 30 - 10 = 960. The daily discount of four days would take off 8 more and
                // give 952.
                t.abatimento = d("30");
                t.desconto = d("10");
                t.dataDesconto = QDate(2024, 5, 20);
                t.vencimentoOriginal = QDate(2024, 5, 18);
                t.descontoDiario = d("2");
            },
            "960" },
        { "rebate without a discount takes the daily discount",
            [](auto& t) {
                // With no discount in the way both reductions apply: 1000 - 30 - 4 x 2 = 962.
                t.abatimento = d("30");
                t.vencimentoOriginal = QDate(2024, 5, 18);
                t.descontoDiario = d("2");
            },
            "962" },
        { "bank-slip fee", [](auto& t) { t.taxaBoleto = d("3.5"); }, "1003.5" },
        // Without a due date nothing is late: no fine and no daily interest.
        { "no due date",
            [](auto& t) {
                t.multa = d("20");
                t.moraDiaria = d("1.5");
            },
            "1000" },
    };
    for (const Caso& c : casos) {
        titulos::ValoresTitulo t = base();
        c.prepara(t);
        EXPECT_EQ(titulos::valorLiquido(t, terca), d(c.liquido)) << c.nome;
    }
    // On the Monday a weekend due date is not late yet.
    titulos::ValoresTitulo t = base();
    t.vencimentoOriginal = QDate(2024, 5, 11);
    t.multa = d("20");
    EXPECT_EQ(titulos::valorLiquido(t, QDate(2024, 5, 13)), d("1000"));
}

TEST(RegrasCampoTitulo, NumberAndFileNameFolding)
{
    // One character gives one character, so the length is kept: signs and ordinals become dots,
    // accented vowels lose their accent, and Ç and ñ stay as they are.
    EXPECT_EQ(
        titulos::dobraNumeroTitulo(QStringLiteral("NF@Ã$1º´ÇñÜé`~^ª")), QStringLiteral("NF.A.1..ÇñUe...."));
    // The dot is folded as well, so ".pdf" ends as "_pdf": a name passed in with its extension
    // loses it. Runs are not merged either: colon, blank and quote give three underscores.
    EXPECT_EQ(titulos::ajustaNomeArquivo(QStringLiteral("nota 9120: \"a/b\\c|d*e?f<g>h%i,j.pdf")),
        QStringLiteral("nota_9120___a_b_c_d_e_f_g_h_i_j_pdf"));
}

} // namespace
