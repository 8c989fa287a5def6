#pragma once

// How a direct-application line's value is split over the cost rows its purchase orders carry:
// each row takes its share of the line's amounts at the cent, and the last row takes what the
// rounding left, so that the rows add up to the line exactly.

#include <optional>
#include <vector>

#include "platform/text/Decimal.h"

namespace mapeamento {

// The amounts of the line that the rows share.
struct ValoresLinhaRateio {
    text::Decimal produto;
    text::Decimal desconto;
    text::Decimal despesas;
    text::Decimal frete;
    text::Decimal ipi;
    text::Decimal icmsStRetido;
};

// `valor` split by `pesos` at the cent (halves to even), the remainder on the last share. Empty
// when there is no weight or the weights add up to zero.
std::optional<std::vector<text::Decimal>> RateiaCentavos(
    const text::Decimal& valor, const std::vector<text::Decimal>& pesos);

// The value of each cost row, weighted by the rows' order values. doProduto: the rows share the
// line's product value (request split); otherwise each row keeps its own order value as its base
// (cost-row split). Discount, expenses, freight, IPI and withheld ICMS-ST are shared in both.
// Empty when the order values add up to zero.
std::optional<std::vector<text::Decimal>> ValoresRateioOrdens(
    const ValoresLinhaRateio& linha, const std::vector<text::Decimal>& valoresOrdens, bool doProduto);

} // namespace mapeamento
