#pragma once

// Decimals in test failures as their digits.

#include <ostream>

#include "platform/text/Decimal.h"

namespace text {

inline void PrintTo(const Decimal& valor, std::ostream* os)
{
    *os << valor.toPlainString().toStdString();
}

} // namespace text
