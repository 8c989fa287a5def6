// The outgoing item's tax rules on our own figures: the values unrounded, the ICMS group's columns
// chosen by the customer's flags, the merchandise value and the weighing check's texts.

#include "sales/items/RegrasItemSaida.h"

#include <gtest/gtest.h>

namespace {

using namespace item_saida;

// The text must parse, as the result is dereferenced without a check. Going through text keeps
// results such as 69.9993 exact, which the equality checks below rely on.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(RegrasItemSaida, TheTaxValuesAreKeptUnrounded)
{
    // 12% of 1000 is 120, and 33.33% off leaves 80.004. The third decimal has to survive, so
    // rounding belongs to the caller.
    EXPECT_EQ(ValorIcms(d("1000"), d("12"), d("33.33")), d("80.004"));
    EXPECT_EQ(ValorIcms(d("999.99"), d("7"), d("0")), d("69.9993"));
    // 18% of 1500 less the own 12% of 1000 net of a 10% annulment.
    EXPECT_EQ(ValorIcmsSt(d("18"), d("1500"), d("12"), d("1000"), d("10")), d("162"));
    EXPECT_EQ(ValorIcmsSt(d("18"), d("1500"), d("0"), d("1000"), d("0")), d("270"));
    // The ST base net of its 10% reduction, at 18%, less the own ICMS value.
    EXPECT_EQ(ValorIcmsStReduzido(d("18"), d("1500"), d("10"), d("120")), d("123"));
    // 18% of 1000 is 180, less 200 gives -20: the result is not held at zero.
    EXPECT_EQ(ValorIcmsStReduzido(d("18"), d("1000"), d("0"), d("200")), d("-20"));
    EXPECT_EQ(ValorPisCofins(d("1234.56"), d("1.65")), d("20.37024"));
}

TEST(RegrasItemSaida, TheGroupColumnsFollowTheCustomersFlags)
{
    // The values are positional and the two sets of columns are ordered differently. After the
    // exception flag come the deferrals for simples, ordinary and final consumer (10, 20, 30),
    // then the reductions for simples, final consumer and ordinary (1.5, 2.5, 3.5).
    const GrupoIcms comExcecao { 1.0, 10.0, 20.0, 30.0, 1.5, 2.5, 3.5 };
    const GrupoIcms semExcecao { 0.0, 10.0, 20.0, 30.0, 1.5, 2.5, 3.5 };
    const GrupoIcms consumidorNulo { 0.0, 10.0, 20.0, QVariant(), 1.5, QVariant(), 3.5 };
    // The customer's flags are simples, then final consumer. Simples wins only when the group has
    // its exception; otherwise the final consumer's column is taken, and a null there falls back
    // to the ordinary one. With all columns null the result is 0.
    const struct Caso {
        const char* nome;
        GrupoIcms grupo;
        ClienteIcms cliente;
        const char* diferido;
        const char* reducao;
    } casos[] = {
        { "simples com exceção", comExcecao, { true, true }, "10", "1.5" },
        { "simples sem exceção", semExcecao, { true, false }, "20", "3.5" },
        { "simples consumidor final", semExcecao, { true, true }, "30", "2.5" },
        { "consumidor final", comExcecao, { false, true }, "30", "2.5" },
        { "consumidor final sem coluna", consumidorNulo, { false, true }, "20", "3.5" },
        { "nenhum", comExcecao, { false, false }, "20", "3.5" },
        { "colunas nulas", GrupoIcms {}, { false, false }, "0", "0" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DiferidoDoGrupo(c.grupo, c.cliente), d(c.diferido));
        EXPECT_EQ(ReducaoDoGrupo(c.grupo, c.cliente), d(c.reducao));
    }
}

TEST(RegrasItemSaida, TheMerchandiseTakesTheGreaterPrice)
{
    // "U" multiplies the second figure by the greater price, 3 x 6.5 = 19.5. "P" multiplies the
    // first, 30 x 5 = 150.
    EXPECT_EQ(ValorMercadoria(QStringLiteral("U"), d("30"), d("3"), d("5"), d("6.5")), d("19.5"));
    EXPECT_EQ(ValorMercadoria(QStringLiteral("P"), d("30"), d("3"), d("5"), d("4")), d("150"));
    EXPECT_EQ(ValorMercadoria(QStringLiteral("P"), d("30"), d("3"), d("5"), d("5")), d("150"));
}

TEST(RegrasItemSaida, TheWeighingsAreComparedInTheirFormats)
{
    // Both figures are formatted before they are compared, with three decimals for weight and none
    // for units. So 20.0004 equals 20, while 1234.5006 becomes 1.234,501 and differs from
    // 1.234,500.
    const struct Caso {
        bool unidade;
        const char* total;
        const char* quantidade;
        const char* texto;
    } casos[] = {
        { false, "20", "20", "" },
        // 10.0004 + 9.9996 kg and 20: the same text at three decimals.
        { false, "20.0000", "20", "" },
        { false, "20.0004", "20", "" },
        { false, "19", "20",
            "O total de pesagens ( 19,000 ), não confere com a quantidade do item ( 20,000 ) !" },
        { false, "1234.5", "1234.5006",
            "O total de pesagens ( 1.234,500 ), não confere com a quantidade do item ( 1.234,501 ) !" },
        { true, "3", "2", "O total de pesagens ( 3 ), não confere com a quantidade do item ( 2 ) !" },
        { true, "2", "2", "" },
        // A unit item compares whole numbers.
        { true, "2", "2.4", "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.total) + " / " + c.quantidade);
        // An empty text means that the weighings match.
        EXPECT_EQ(DiferencaPesagens(c.unidade, d(c.total), d(c.quantidade)), QString::fromUtf8(c.texto));
    }
}

} // namespace
