// The DIFAL on our own figures: the method by the group's letter and the customer, methods U and
// D with reduction, fund and share, the zeroed amounts, the stored method, and the destination
// rate of 100 refused for method D.

#include "sales/items/CalculoDifal.h"

#include <gtest/gtest.h>

namespace {

using namespace calculo_difal;

Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

Item item()
{
    Item i;
    i.aliquotaInternaDestino = d("18");
    i.aliquotaIcms = d("7");
    i.valorIcms = d("70");
    i.baseIcms = d("1000");
    i.valorTotal = d("1000");
    return i;
}

const Cliente contribuinteFinal { 1, 0, 1 };

TEST(CalculoDifal, TheMethodFollowsTheGroupAndTheCustomer)
{
    const struct Caso {
        const char* grupo;
        Cliente cliente;
        const char* forma;
        Desfecho desfecho;
    } casos[] = {
        { "N", { 9, 1, 0 }, "U", Desfecho::Calculado },
        { "D", { 9, 1, 0 }, "U", Desfecho::Calculado },
        { "U", contribuinteFinal, "U", Desfecho::Calculado },
        { "D", contribuinteFinal, "D", Desfecho::Calculado },
        { "N", contribuinteFinal, "N", Desfecho::GrupoNaoCalcula },
        { "", contribuinteFinal, "N", Desfecho::GrupoNaoCalcula },
        { "U", { 1, 0, 0 }, "N", Desfecho::Calculado },
        // An exempt taxpayer never gets a DIFAL.
        { "U", { 2, 0, 1 }, "N", Desfecho::Calculado },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.grupo) + " " + std::to_string(c.cliente.indicador));
        Item i = item();
        i.valorDestino = d("5");
        EXPECT_EQ(Calcula(i, QString::fromLatin1(c.grupo), c.cliente), c.desfecho);
        EXPECT_EQ(i.forma, QString::fromLatin1(c.forma));
        if (QLatin1String(c.forma) == QLatin1String("N")) {
            EXPECT_EQ(i.valorDestino, Decimal());
        }
    }
}

TEST(CalculoDifal, TheSingleBaseSharesTheReducedDifference)
{
    Item i = item();
    i.reducaoDestino = d("10");
    ASSERT_EQ(Calcula(i, QStringLiteral("U"), contribuinteFinal), Desfecho::Calculado);
    EXPECT_EQ(*i.percentualPartilha, d("100"));
    EXPECT_EQ(*i.baseDestino, d("1000"));
    EXPECT_EQ(i.valorDestino, d("92"));
    EXPECT_EQ(i.valorRemetente, d("0"));
    EXPECT_EQ(*i.aliquotaInter, d("7"));
    EXPECT_EQ(i.valorPobreza, d("0"));

    i = item();
    i.percentualPartilha = d("60");
    i.percentualPobreza = d("2");
    ASSERT_EQ(Calcula(i, QStringLiteral("U"), contribuinteFinal), Desfecho::Calculado);
    // 180 - 70 = 110: 66 to the destination, 44 to the origin, 2% of the whole base to the fund.
    EXPECT_EQ(i.valorDestino, d("66"));
    EXPECT_EQ(i.valorRemetente, d("44"));
    EXPECT_EQ(i.valorPobreza, d("20"));
}

TEST(CalculoDifal, TheDoubleBaseGrossesUpWithTheFund)
{
    Item i = item();
    i.aliquotaInternaDestino = d("17");
    i.percentualPobreza = d("2");
    ASSERT_EQ(Calcula(i, QStringLiteral("D"), contribuinteFinal), Desfecho::Calculado);
    EXPECT_EQ(*i.baseDestino, d("1148.15"));
    EXPECT_EQ(i.valorPobreza, d("20"));
    EXPECT_EQ(i.valorDestino, d("128.15"));
    EXPECT_EQ(i.valorRemetente, d("0"));
    EXPECT_EQ(i.forma, QStringLiteral("D"));

    // A rate and fund reaching 100% leave the fund out of the gross-up.
    i = item();
    i.aliquotaInternaDestino = d("99");
    i.percentualPobreza = d("2");
    ASSERT_EQ(Calcula(i, QStringLiteral("D"), contribuinteFinal), Desfecho::Calculado);
    EXPECT_EQ(*i.baseDestino, d("93000"));
}

TEST(CalculoDifal, MissingRatesZeroTheAmountsAndARateOfAHundredIsRefused)
{
    Item i = item();
    i.aliquotaInternaDestino = d("0");
    i.baseDestino = d("500");
    i.valorDestino = i.valorRemetente = i.valorPobreza = d("9");
    ASSERT_EQ(Calcula(i, QStringLiteral("U"), contribuinteFinal), Desfecho::Calculado);
    EXPECT_EQ(i.valorDestino + i.valorRemetente + i.valorPobreza, Decimal());
    EXPECT_EQ(*i.baseDestino, d("500"));
    EXPECT_EQ(i.forma, QStringLiteral("N"));

    for (const char* taxa : { "100", "120" }) {
        i = item();
        i.aliquotaInternaDestino = d(taxa);
        i.forma = QStringLiteral("U");
        EXPECT_EQ(Calcula(i, QStringLiteral("D"), contribuinteFinal), Desfecho::AliquotaDestinoInvalida);
        EXPECT_EQ(i.forma, QStringLiteral("U"));
        EXPECT_FALSE(i.baseDestino.has_value());
    }
}

} // namespace
