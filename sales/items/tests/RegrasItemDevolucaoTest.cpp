// The returned item's rules on our own figures: the ST net of the own ICMS, the injunction bases
// down to 0, the DIFAL of both calculation forms with the database functions standing in as rules,
// the refused destination rate, and the single-phase values in the taxable unit.

#include "sales/items/RegrasItemDevolucao.h"

#include "sales/items/RegrasItemSaida.h"

#include <gtest/gtest.h>

namespace {

using namespace item_devolucao;

Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

Decimal arredonda(const Decimal& v, int casas)
{
    return v.roundAsText(casas);
}

TEST(RegrasItemDevolucao, SimpleValues)
{
    EXPECT_EQ(ValorIcmsSt(d("1500"), d("18"), d("120")), d("150"));
    EXPECT_EQ(item_saida::ValorIcms(d("1000"), d("12"), d("50")), d("60"));
    EXPECT_EQ(PercentualDevolvido(d("3"), d("8")).roundAsText(2), d("37.50"));
    const struct Caso {
        const char* destacado;
        const char* fundo;
        bool icms, fecp;
        const char* base;
    } casos[] = {
        { "120", "20", true, false, "880" },
        { "120", "20", true, true, "860" },
        { "120", "20", false, true, "980" },
        { "1200", "0", true, false, "0" },
        { "120", "20", false, false, "1000" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BaseLiminar(d("1000"), d(c.destacado), d(c.fundo), c.icms, c.fecp), d(c.base))
            << c.destacado << " " << c.icms << c.fecp;
}

// The database functions answer as the purchase side's package would for the figures below; the
// test records what they were asked.
struct Funcoes {
    Decimal base = d("1000.00");
    Decimal valor = d("60.00");
    QStringList pedidos;
    FuncoesDifal f()
    {
        FuncoesDifal r;
        r.diferencial = [](const Decimal& a, const Decimal& o) { return a > o ? a - o : o - a; };
        r.base = [this](const QString& forma, const Decimal& m, const Decimal& dif, const Decimal& o,
                     const Decimal& i) {
            pedidos << QStringLiteral("base %1 %2 %3 %4 %5")
                           .arg(forma, m.toPlainString(), dif.toPlainString(), o.toPlainString(),
                               i.toPlainString());
            return base;
        };
        r.valor = [this](const QString& forma, const Decimal&, const Decimal&, const Decimal&, const Decimal&,
                      const Decimal& b) {
            pedidos << QStringLiteral("valor %1 %2").arg(forma, b.toPlainString());
            return valor;
        };
        r.arredonda = arredonda;
        return r;
    }
};

Difal difal(const char* reducao, const char* partilha, const char* pobreza)
{
    Difal x;
    x.aliquotaDestino = d("18");
    x.aliquotaInterestadual = d("12");
    x.reducaoDestino = d(reducao);
    x.partilha = d(partilha);
    x.pobreza = d(pobreza);
    x.baseIcms = d("1000.00");
    x.valorMercadoria = d("1000.00");
    x.baseDestino = d("555");
    return x;
}

TEST(RegrasItemDevolucao, TheDifalOfBothForms)
{
    const struct Caso {
        const char* forma;
        const char* reducao;
        const char* partilha;
        const char* pobreza;
        const char* base;
        const char* destino;
        const char* inicio;
        const char* fundo;
    } casos[] = {
        { "U", "0", "100", "2", "1000.00", "60.00", "0.00", "20.00" },
        // An empty share is the whole differential for the destination.
        { "U", "0", "0", "0", "1000.00", "60.00", "0.00", "0" },
        { "U", "0", "60", "0", "1000.00", "36.00", "24.00", "0" },
        // The reduced base is not stored; the fund is on the unreduced one.
        { "U", "10", "100", "2", "1000.00", "42.00", "0.00", "20.00" },
        { "D", "0", "100", "2", "1100.00", "80.00", "0.00", "20.00" },
        // Neither reduction nor fund: the database's base and value.
        { "D", "0", "100", "0", "1000.00", "60.00", "0.00", "0" },
        // Any letter but "U", and none, takes the double base.
        { "", "0", "50", "2", "1100.00", "40.00", "40.00", "20.00" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " RED " + c.reducao + " P " + c.partilha);
        Funcoes funcoes;
        Difal x = difal(c.reducao, c.partilha, c.pobreza);
        CalculaDifal(x, QString::fromLatin1(c.forma), funcoes.f());
        EXPECT_EQ(x.baseDestino, d(c.base));
        EXPECT_EQ(x.valorDestino, d(c.destino));
        EXPECT_EQ(x.valorInicio, d(c.inicio));
        EXPECT_EQ(x.valorPobreza, d(c.fundo));
        EXPECT_EQ(funcoes.pedidos.value(0),
            QStringLiteral("base %1 1000 6 12 18").arg(QString::fromLatin1(c.forma)));
    }
}

TEST(RegrasItemDevolucao, MissingRatesAndGoodsStopTheDifal)
{
    Funcoes funcoes;
    Difal semAliquota = difal("0", "100", "2");
    semAliquota.aliquotaDestino = Decimal();
    semAliquota.valorDestino = semAliquota.valorInicio = semAliquota.valorPobreza = d("9");
    CalculaDifal(semAliquota, QStringLiteral("U"), funcoes.f());
    EXPECT_EQ(semAliquota.valorDestino + semAliquota.valorInicio + semAliquota.valorPobreza, Decimal());
    EXPECT_EQ(semAliquota.baseDestino, d("555"));

    Difal semMercadoria = difal("0", "100", "2");
    semMercadoria.valorMercadoria = Decimal();
    semMercadoria.valorDestino = d("9");
    CalculaDifal(semMercadoria, QStringLiteral("D"), funcoes.f());
    EXPECT_EQ(semMercadoria.valorDestino, d("9"));
    EXPECT_EQ(semMercadoria.baseDestino, d("555"));
    EXPECT_TRUE(funcoes.pedidos.isEmpty());

    // The double base cannot gross up by a rate of 100 or more; the single base can.
    EXPECT_FALSE(RecusaAliquotaDestino(QStringLiteral("D"), d("100")).isEmpty());
    EXPECT_FALSE(RecusaAliquotaDestino(QString(), d("120")).isEmpty());
    EXPECT_TRUE(RecusaAliquotaDestino(QStringLiteral("D"), d("99.99")).isEmpty());
    EXPECT_TRUE(RecusaAliquotaDestino(QStringLiteral("U"), d("100")).isEmpty());
    // With the fund the rates reach the whole: the fund leaves the gross-up.
    Difal alto = difal("0", "100", "10");
    alto.aliquotaDestino = d("95");
    CalculaDifal(alto, QStringLiteral("D"), funcoes.f());
    EXPECT_EQ(alto.baseDestino, d("17600.00"));
}

TEST(RegrasItemDevolucao, TheTaxableQuantity)
{
    const struct Caso {
        const char* q;
        const char* unidade;
        const char* tributavel;
        const char* esperado;
    } casos[] = {
        { "2500", "KG", "TON", "2.5" },
        { "2500", "kg", "G", "2500000" },
        { "30", "MC", "KG", "30" },
        { "-3", "MC", "KG", "0" },
        { "-3", "KG", "TON", "0" },
        { "10000", "LT", "LT", "10000" },
        { "12", "UN", "LT", "12" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            QuantidadeTributavel(d(c.q), QString::fromLatin1(c.unidade), QString::fromLatin1(c.tributavel)),
            d(c.esperado))
            << c.q << c.unidade << c.tributavel;
}

TEST(RegrasItemDevolucao, TheSinglePhaseValues)
{
    icms_monofasico::Campos c15;
    c15.aliquotaIcms = d("1.4139");
    c15.indiceMistura = d("27");
    c15.adRemIcmsReten = d("1.4139");
    CalculaMonofasico(c15, QStringLiteral("15"), d("10000"), QString(), arredonda);
    EXPECT_EQ(c15.baseIcms, d("7300.0000"));
    EXPECT_EQ(c15.valorIcms, d("10321.47"));
    EXPECT_EQ(c15.qBCMonoReten, d("2700.00"));
    EXPECT_EQ(c15.vIcmsMonoReten, d("3817.53"));
    // A destination share for the listed ANP codes: above 2 a percentage, up to 2 a fraction.
    for (const auto& [destino, valor] : { std::pair { "50", "1908.77" }, std::pair { "0.5", "1908.77" } }) {
        icms_monofasico::Campos c = c15;
        c.percentualDestino = d(destino);
        CalculaMonofasico(c, QStringLiteral("15"), d("10000"), QStringLiteral("420102004"), arredonda);
        EXPECT_EQ(c.vIcmsMonoReten, d(valor)) << destino;
    }

    icms_monofasico::Campos c53;
    c53.aliquotaIcms = d("1.2");
    CalculaMonofasico(c53, QStringLiteral("53"), d("100"), QString(), arredonda);
    EXPECT_EQ(c53.valorIcms, c53.vIcmsMonoOp);
    EXPECT_EQ(c53.valorIcms, d("120.00"));
    c53.diferido = d("25");
    CalculaMonofasico(c53, QStringLiteral("53"), d("100"), QString(), arredonda);
    EXPECT_EQ(c53.vIcmsMonoDif, d("30.00"));
    EXPECT_EQ(c53.valorIcms, d("90.00"));

    icms_monofasico::Campos c61;
    c61.baseIcms = d("5");
    c61.valorIcms = d("5");
    c61.adRemIcmsRet = d("1.005");
    CalculaMonofasico(c61, QStringLiteral("61"), d("10"), QString(), arredonda);
    EXPECT_EQ(c61.baseIcms + c61.valorIcms, Decimal());
    EXPECT_EQ(c61.vIcmsMonoRet, d("10.05"));

    // A blend index of 100 leaves nothing to retain instead of dividing by zero.
    icms_monofasico::Campos todo;
    todo.indiceMistura = d("100");
    CalculaMonofasico(todo, QStringLiteral("15"), d("10"), QString(), arredonda);
    EXPECT_EQ(todo.qBCMonoReten, Decimal());
}

} // namespace
