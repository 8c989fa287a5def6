/*
 * Checks fewDecimals, which either reads a double as a Decimal or gives nothing, against two
 * references: a fixed table of texts, and Decimal::fromDouble on generated values. Both tests go
 * through expectAsFromDouble, which accepts an empty result, so it is the table that decides which
 * values must be taken and which refused.
 */
#include <cmath>
#include <random>

#include "platform/db/Convert_p.h"

#include <gtest/gtest.h>

using db::detail::fewDecimals;
using text::Decimal;

namespace {

// The quick reading of a double must give the very decimal Decimal::fromDouble gives (coefficient
// and scale, as a text of it shows), whenever it gives one.
void expectAsFromDouble(double v)
{
    const std::optional<Decimal> quick = fewDecimals(v);
    if (!quick)
        return;
    const Decimal full = Decimal::fromDouble(v);
    // 1.5 and 1.50 are equal as numbers but not as texts, so the scale is compared as well as the
    // coefficient.
    ASSERT_EQ(quick->scale(), full.scale()) << v;
    ASSERT_TRUE(quick->coefficient() == full.coefficient()) << v;
}

TEST(DecimalOfDouble, ReadsAmountsOfFewDecimalsAsTheirShortestText)
{
    struct Caso {
        double valor;
        const char* esperado; // null: left to Decimal::fromDouble
    };
    // 0.1 + 0.2 is the double 0.30000000000000004, not 0.3, so it must be refused. 2147483647.5 is
    // still taken, 2147483648.5 is not.
    const Caso casos[] = { { 12.34, "12.34" }, { -0.05, "-0.05" }, { 0.1 + 0.2, nullptr },
        { 1234567.8901, "1234567.8901" }, { 2147483647.5, "2147483647.5" }, { 2147483648.5, nullptr },
        { 0.00005, nullptr }, { 1.005, "1.005" }, { -1234.5, "-1234.5" }, { -0.0001, "-0.0001" },
        { -2147483647.25, "-2147483647.25" }, { 7.0, nullptr }, { -0.0, nullptr }, { 1e-300, nullptr },
        { std::nan(""), nullptr }, { HUGE_VAL, nullptr } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const std::optional<Decimal> d = fewDecimals(c.valor);
        if (!c.esperado) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toPlainString(), QString::fromLatin1(c.esperado));
        expectAsFromDouble(c.valor);
    }
}

TEST(DecimalOfDouble, AgreesWithFromDoubleOnGeneratedValues)
{
    std::mt19937_64 gerador(20261229);
    std::uniform_int_distribution<std::int64_t> inteiros(-3'000'000'000'000LL, 3'000'000'000'000LL);
    std::uniform_int_distribution<int> casas(1, 7);
    std::uniform_real_distribution<double> reais(-3e9, 3e9);
    static constexpr double potencias[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7 };
    for (int i = 0; i < 200'000; ++i) {
        // Values typed or stored with a few decimals, and arbitrary doubles.
        expectAsFromDouble(double(inteiros(gerador) % 100'000'000'000LL) / potencias[casas(gerador)]);
        expectAsFromDouble(reais(gerador));
        // The nearest double below an amount such as 12.34 has a long shortest text; rounding it
        // to 12.34 would fail here.
        expectAsFromDouble(std::nextafter(double(inteiros(gerador) % 10'000'000) / 100, 0.0));
    }
}

} // namespace
