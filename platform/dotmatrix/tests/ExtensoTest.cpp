/*
 * Checks the Brazilian Portuguese wording of money amounts given by valorPorExtenso, and the
 * TExtenso object that holds a value and words it on request. A table fixes plurals, joining words
 * and rounding to centavos, and a second test fixes the upper limit.
 */
#include "platform/dotmatrix/Extenso.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(Extenso, BrazilianWording)
{
    // The last group takes "e" when it is at most 100 or a whole hundred: 1100 is "mil e cem" but
    // 1101 is "mil cento e um". "de reais" appears only when nothing follows the millions or
    // billions, so 1200000 goes without it. 2.675 is stored slightly below its decimal value and
    // must still round up to 68 centavos.
    const std::pair<double, const char*> cases[] = {
        { 0, "zero reais" },
        { 0.001, "zero reais" },
        { 0.01, "um centavo" },
        { 0.1, "dez centavos" },
        { 0.5, "cinquenta centavos" },
        { 1, "um real" },
        { 1.5, "um real e cinquenta centavos" },
        { 2, "dois reais" },
        { 2.01, "dois reais e um centavo" },
        { 15, "quinze reais" },
        { 21, "vinte e um reais" },
        { 100, "cem reais" },
        { 101, "cento e um reais" },
        { 110.35, "cento e dez reais e trinta e cinco centavos" },
        { 999, "novecentos e noventa e nove reais" },
        { 1000, "mil reais" },
        { 1001, "mil e um reais" },
        { 1100, "mil e cem reais" },
        { 1101, "mil cento e um reais" },
        { 1234.5, "mil duzentos e trinta e quatro reais e cinquenta centavos" },
        { 2500, "dois mil e quinhentos reais" },
        { 21000, "vinte e um mil reais" },
        { 100000, "cem mil reais" },
        { 1000000, "um milhão de reais" },
        { 1000000.5, "um milhão de reais e cinquenta centavos" },
        { 1000001, "um milhão e um reais" },
        { 1200000, "um milhão e duzentos mil reais" },
        { 1234567.89,
            "um milhão, duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e "
            "oitenta e nove centavos" },
        { 3000000000.0, "três bilhões de reais" },
        { 2001002003.0, "dois bilhões, um milhão, dois mil e três reais" },
        { 2.675, "dois reais e sessenta e oito centavos" },
        { -12.3, "menos doze reais e trinta centavos" },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(dotmatrix::valorPorExtenso(value).toStdString(), expected) << value;
}

TEST(Extenso, ComponentAndLimits)
{
    dotmatrix::TExtenso extenso;
    EXPECT_EQ(extenso.Text(), "zero reais");
    extenso.SetValue(1.01);
    EXPECT_EQ(extenso.Value(), 1.01);
    EXPECT_EQ(extenso.Text(), "um real e um centavo");
    // Five groups of three digits are the most that can be worded, so 1e15 is the first amount
    // refused.
    EXPECT_EQ(dotmatrix::valorPorExtenso(999999999999999.0).left(34), "novecentos e noventa e nove trilhõ");
    EXPECT_THROW(dotmatrix::valorPorExtenso(1e15), std::out_of_range);
    EXPECT_THROW(dotmatrix::valorPorExtenso(1e300), std::out_of_range);
}

} // namespace
