// The instalment generator's rules: numbering, the three due-date rules, the invoice's remainder on
// the last instalment and the cost lines of each instalment adding up to its value.

#include "payables/titles/ParcelasTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using text::Decimal;

// The parser's result is dereferenced without a check, so each literal must be a number it
// accepts, written with a point before the cents.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(ParcelasTituloPagar, NumbersKeepTheBaseAndTheSuffix)
{
    struct Caso {
        const char* numero;
        const char* segunda;
        const char* terceira;
    };
    const Caso casos[] = {
        { "1234-1", "1234-2", "1234-3" },
        { "1234/1", "1234-2", "1234-3" },
        { "1234-1/3", "1234-2/3", "1234-3/3" },
        { "55-9", "55-10", "55-11" },
        // No integer instalment part: the whole number is the base, the title itself the first.
        { "NF-A", "NF-A-2", "NF-A-3" },
        { "1234", "1234-2", "1234-3" },
        { "12-", "12--2", "12--3" },
    };
    for (const auto& c : casos) {
        // Index 0 would be the title itself, so 1 gives the second instalment. "1234-1/3" splits
        // into base 1234, part 1 and suffix "/3", giving "1234-2/3"; "1234/1" has no suffix and
        // comes back with a dash.
        const auto n = titulos::numeracaoParcelas(QString::fromLatin1(c.numero));
        EXPECT_EQ(titulos::numeroParcela(n, 1), QString::fromLatin1(c.segunda)) << c.numero;
        EXPECT_EQ(titulos::numeroParcela(n, 2), QString::fromLatin1(c.terceira)) << c.numero;
    }
}

TEST(ParcelasTituloPagar, DueDatesOfTheThreeRules)
{
    using titulos::RegraVencimento;
    struct Caso {
        const char* nome;
        RegraVencimento regra;
        QDate inicio;
        int dias;
        // A typed day replaces the day of inicio and only the DiaFixo cases set it; dias matters
        // to ProjecaoDias alone, as the fixed-date case passes 30 and does not move.
        std::optional<int> dia;
        QDate primeira;
        QDate segunda;
    };
    const Caso casos[] = {
        { "step of 30 days", RegraVencimento::ProjecaoDias, QDate(2025, 1, 10), 30, {}, QDate(2025, 2, 9),
            QDate(2025, 3, 11) },
        { "fixed date", RegraVencimento::DataFixa, QDate(2025, 1, 10), 30, {}, QDate(2025, 1, 10),
            QDate(2025, 1, 10) },
        { "month end follows month ends", RegraVencimento::DiaFixo, QDate(2025, 1, 31), 0, {},
            QDate(2025, 2, 28), QDate(2025, 3, 31) },
        { "last day of February stays at month end", RegraVencimento::DiaFixo, QDate(2025, 2, 28), 0, {},
            QDate(2025, 3, 31), QDate(2025, 4, 30) },
        { "same day of later months", RegraVencimento::DiaFixo, QDate(2025, 1, 15), 0, {}, QDate(2025, 2, 15),
            QDate(2025, 3, 15) },
        { "typed day counts", RegraVencimento::DiaFixo, QDate(2025, 1, 15), 0, 5, QDate(2025, 2, 5),
            QDate(2025, 3, 5) },
        { "typed day past the month's end", RegraVencimento::DiaFixo, QDate(2025, 12, 10), 0, 30,
            QDate(2026, 1, 30), QDate(2026, 2, 28) },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(titulos::vencimentoParcela(c.regra, c.inicio, 1, c.dias, c.dia), c.primeira) << c.nome;
        // Each date counts from inicio: 10 January plus 2 x 30 days is 11 March. A typed 30 gives
        // 30 January, then is cut to 28 February.
        EXPECT_EQ(titulos::vencimentoParcela(c.regra, c.inicio, 2, c.dias, c.dia), c.segunda) << c.nome;
    }
}

TEST(ParcelasTituloPagar, LastInstalmentTakesTheInvoicesRemainder)
{
    titulos::ValoresParcelas v;
    v.quantidade = 2;
    v.valor = d("333.33");
    v.totalNota = d("1000.00");
    v.somaTitulosNota = d("333.33");
    // 1000.00 less the 333.33 already titled and the first instalment's 333.33 leaves 333.34 for
    // the last. The extra parentheses keep the macro from splitting at the comma inside the
    // braces.
    EXPECT_EQ(titulos::valoresParcelas(v), (std::vector { d("333.33"), d("333.34") }));

    // Without invoice every instalment repeats the value.
    v.quantidade = 3;
    // The titled sum stays set, so the missing total alone switches the remainder rule off.
    v.totalNota.reset();
    EXPECT_EQ(titulos::valoresParcelas(v), (std::vector(3, d("333.33"))));

    // An invoice already covered keeps the value on the last one.
    v.quantidade = 2;
    // 500.00 less 333.33 twice is -166.66, which cannot be an instalment.
    v.totalNota = d("500.00");
    EXPECT_EQ(titulos::valoresParcelas(v), (std::vector(2, d("333.33"))));
}

TEST(ParcelasTituloPagar, CostLinesAddUpToTheInstalment)
{
    EXPECT_EQ(titulos::rateioParcela({ d("333.33") }, d("333.34")), std::vector { d("333.34") });
    // Lines are filled in order, not in proportion: the first keeps 200.00 and the last takes what
    // is left of 300.00, so 133.33 becomes 100.00.
    EXPECT_EQ(titulos::rateioParcela({ d("200.00"), d("133.33") }, d("300.00")),
        (std::vector { d("200.00"), d("100.00") }));
    // Without lines there is nothing to carry the 10, and no line is invented for it.
    EXPECT_TRUE(titulos::rateioParcela({}, d("10")).empty());
}

} // namespace
