#pragma once

// Rules of the invoice's tax lines that need no window: the roundings and the tax value of a base
// and rate, on exact decimals, and the check of an other tax's base against the invoice's total.

#include <optional>

#include <QString>

#include "platform/text/Decimal.h"

namespace tributacao {

// The value rounded to 2 or 4 decimals, halves to the even neighbour.
text::Decimal ArredondaCasas(int decimals, const text::Decimal& value);
// rate × base / 100, unrounded.
text::Decimal impostoDe(const text::Decimal& aliquota, const text::Decimal& base);
// The refusal of a base above the invoice's total, both rounded to the cent; empty when the base
// fits or the tax's base is cumulative.
std::optional<QString> baseAcimaDoTotal(
    const text::Decimal& base, const text::Decimal& totalNota, bool baseCumulativa);
// The text of a taxation type (1 to 4); empty for the others.
QString nomeTributacao(int tipo);

} // namespace tributacao
