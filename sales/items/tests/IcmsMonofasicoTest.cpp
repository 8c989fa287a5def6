// The single-phase fuel ICMS on our own figures: the guard over pairs of CSTs, the taxable
// quantity's conversions and the calculation per case with the ANP codes and the destination rule.

#include "sales/items/IcmsMonofasico.h"

#include <gtest/gtest.h>

namespace {

using namespace icms_monofasico;

// Figures are parsed from decimal text, not from a double, so 1.4139 enters the sums exactly. The
// parse result is dereferenced unchecked: each literal must be plain decimal text with a point.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(IcmsMonofasico, TheGuardKeepsTheItemOnItsSide)
{
    // The first two rows show that 015 and 002 may not replace each other even though both are
    // single-phase, while 002 to 053 passes. The refusals for 000 and 053 differ only after "deste
    // item", so the prefixes run that far to tell the two directions apart.
    const struct Caso {
        const char* exibido;
        const char* atual;
        const char* inicio; // start of the refusal, "" accepted
    } casos[] = {
        { "015", "002", "Não é permitido alterar" },
        { "002", "015", "Não é permitido alterar" },
        { "002", "053", "" },
        { "061", "061", "" },
        { "000", "002", "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO" },
        { "053", "000", "Não é possível gravar! A Situação Tributária de ICMS deste item é de" },
        { "000", "020", "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.exibido) + " -> " + c.atual);
        // The arguments go in the reverse order of the table's columns: the current code first,
        // then the displayed one.
        const QString r = RecusaAlteracao(QString::fromLatin1(c.atual), QString::fromLatin1(c.exibido));
        // An accepted pair needs its own branch, since every string starts with "" and a refusal
        // would pass unnoticed.
        if (*c.inicio)
            EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.inicio))) << r.toStdString();
        else
            EXPECT_TRUE(r.isEmpty()) << r.toStdString();
    }
}

TEST(IcmsMonofasico, TheQuantityIsTakenInTheTaxableUnit)
{
    // 2500 kg / 1000 = 2.5 TON, and the unit is matched in either case.
    EXPECT_EQ(QuantidadeTributavel(d("2500"), QStringLiteral("kg"), QStringLiteral("TON")), d("2.5"));
    EXPECT_EQ(QuantidadeTributavel(d("2.5"), QStringLiteral("KG"), QStringLiteral("G")), d("2500"));
    // MC into KG gives zero here, whereas LT into M3 below passes the quantity through unchanged.
    EXPECT_EQ(QuantidadeTributavel(d("10"), QStringLiteral("MC"), QStringLiteral("KG")), d("0"));
    EXPECT_EQ(QuantidadeTributavel(d("10"), QStringLiteral("LT"), QStringLiteral("LT")), d("10"));
    EXPECT_EQ(QuantidadeTributavel(d("10"), QStringLiteral("LT"), QStringLiteral("M3")), d("10"));
    // A negative quantity is not converted: -5 stays -5 and does not become -0.005.
    EXPECT_EQ(QuantidadeTributavel(d("-5"), QStringLiteral("KG"), QStringLiteral("TON")), d("-5"));
    // The standalone item takes no negative quantity from KG into TON or G.
    EXPECT_EQ(QuantidadeTributavelSemNegativo(d("-5"), QStringLiteral("KG"), QStringLiteral("TON")), d("0"));
    EXPECT_EQ(QuantidadeTributavelSemNegativo(d("0"), QStringLiteral("kg"), QStringLiteral("G")), d("0"));
    EXPECT_EQ(
        QuantidadeTributavelSemNegativo(d("2500"), QStringLiteral("KG"), QStringLiteral("TON")), d("2.5"));
    // Only the conversion from KG drops the sign; between equal units -5 is kept.
    EXPECT_EQ(QuantidadeTributavelSemNegativo(d("-5"), QStringLiteral("LT"), QStringLiteral("LT")), d("-5"));
}

TEST(IcmsMonofasico, EachCaseWritesItsBaseAndValues)
{
    // Case 15 splits the quantity by the blend index: 27% of 10000 is 2700 retained and 7300 is
    // left as the base. At 1.4139 each, these give 3817.53 and 10321.47.
    Campos c;
    c.aliquotaIcms = d("1.4139");
    c.indiceMistura = d("27");
    c.adRemIcmsReten = d("1.4139");
    Calcula(c, QStringLiteral("15"), d("10000"), QStringLiteral("420101005"));
    EXPECT_EQ(c.baseIcms, d("7300"));
    EXPECT_EQ(c.valorIcms, d("10321.47"));
    EXPECT_EQ(c.qBCMonoReten, d("2700"));
    EXPECT_EQ(c.vIcmsMonoReten, d("3817.53"));

    // The destination share for the listed ANP codes: 1.5 as it is, 45 as a percentage.
    for (const auto& [destino, esperado] : { std::pair { "1.5", "5726.30" }, { "45", "1717.89" } }) {
        // Each share works on its own copy, so the second run cannot inherit the first one's
        // percentage. 3817.53 x 1.5 = 5726.295, rounded to 5726.30; 3817.53 x 0.45 = 1717.8885,
        // rounded to 1717.89.
        Campos e = c;
        e.percentualDestino = d(destino);
        Calcula(e, QStringLiteral("15"), d("10000"), QStringLiteral("420102004"));
        EXPECT_EQ(e.vIcmsMonoReten, d(esperado)) << destino;
    }

    Campos op;
    op.aliquotaIcms = d("1.1");
    Calcula(op, QStringLiteral("53"), d("100"), QString());
    EXPECT_EQ(op.vIcmsMonoOp, d("110"));
    EXPECT_EQ(op.valorIcms, d("110"));
    // The same fields are calculated again, now with a deferral: 33.33% of 110 is 36.663, rounded
    // to 36.66, and 110 - 36.66 leaves 73.34.
    op.diferido = d("33.33");
    Calcula(op, QStringLiteral("53"), d("100"), QString());
    EXPECT_EQ(op.vIcmsMonoDif, d("36.66"));
    EXPECT_EQ(op.valorIcms, d("73.34"));

    Campos ret;
    ret.adRemIcmsRet = d("0.9456");
    // A base left over from earlier is planted so that the zero below proves it was cleared.
    ret.baseIcms = d("50");
    Calcula(ret, QStringLiteral("61"), d("1000"), QString());
    EXPECT_EQ(ret.baseIcms, d("0"));
    EXPECT_EQ(ret.qBCMonoRet, d("1000"));
    EXPECT_EQ(ret.vIcmsMonoRet, d("945.6"));

    Campos proprio;
    proprio.aliquotaIcms = d("1.12345");
    Calcula(proprio, QStringLiteral("02"), d("3"), QString());
    // 3 x 1.12345 = 3.37035, so the value is rounded to two decimals.
    EXPECT_EQ(proprio.valorIcms, d("3.37"));

    // A base typed by hand stays in cases 02, 15 and 53; 61 always zeroes it.
    for (const char* caso : { "02", "15", "53", "61" }) {
        Campos manual;
        manual.baseManual = true;
        manual.baseIcms = d("40");
        manual.aliquotaIcms = d("2");
        Calcula(manual, QString::fromLatin1(caso), d("100"), QString());
        const bool zera = QLatin1String(caso) == QLatin1String("61");
        EXPECT_EQ(manual.baseIcms, zera ? d("0") : d("40")) << caso;
        // 40 x 2 = 80 shows that the typed base feeds the value; the quantity of 100 would have
        // given 200.
        if (QLatin1String(caso) == QLatin1String("02")) {
            EXPECT_EQ(manual.valorIcms, d("80"));
        }
    }
}

} // namespace
