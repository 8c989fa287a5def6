#pragma once

// A rate over a base, as the save works out a tax the document left out: base × rate / 100 at ten
// places, halves away from zero.

#include "platform/text/Decimal.h"

namespace mapeamento {

// A product of at most eight places divided by 100 is exact at ten places: the quotient
// dividedBy gives is the product's coefficient moved to the tenth place, found here without the
// division.
inline text::Decimal porCento(const text::Decimal& base, const text::Decimal& taxa)
{
    static constexpr text::Decimal::Coefficient kPotencias[]
        = { 100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 10, 1 };
    // Within 10^19 the moved coefficient stays far below the 38 digits a decimal holds.
    constexpr text::Decimal::Coefficient kPequeno = 10'000'000'000'000'000'000ULL;
    const text::Decimal produto = base * taxa;
    const text::Decimal::Coefficient c = produto.coefficient();
    if (produto.scale() <= 8 && c > -kPequeno && c < kPequeno)
        return text::Decimal::fromCoefficient(c * kPotencias[produto.scale()], 10);
    return produto.dividedBy(100, 10);
}

} // namespace mapeamento
