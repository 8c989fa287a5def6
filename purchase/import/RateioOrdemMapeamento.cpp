/*
 * Splits amounts in proportion to weights, at the cent. ValoresRateioOrdens picks each row's base
 * value, then runs every other amount of the line through RateiaCentavos with the same weights and
 * adds or subtracts the shares row by row.
 */
#include "purchase/import/RateioOrdemMapeamento.h"

namespace mapeamento {

using text::Decimal;

std::optional<std::vector<Decimal>> RateiaCentavos(const Decimal& valor, const std::vector<Decimal>& pesos)
{
    Decimal total;
    for (const Decimal& p : pesos)
        total += p;
    // Weights such as 5 and -5 also add up to zero, and would leave nothing to divide by.
    if (pesos.empty() || total.isZero())
        return std::nullopt;
    std::vector<Decimal> partes;
    partes.reserve(pesos.size());
    Decimal distribuido;
    for (std::size_t i = 0; i + 1 < pesos.size(); ++i) {
        partes.push_back((valor * pesos[i]).dividedBy(total, 2, Decimal::Rounding::HalfEven));
        distribuido += partes.back();
    }
    // For 10.00 over three equal weights the loop gives 3.33 twice, and 3.34 is left here.
    partes.push_back(valor.roundHalfEven(2) - distribuido);
    return partes;
}

std::optional<std::vector<Decimal>> ValoresRateioOrdens(
    const ValoresLinhaRateio& linha, const std::vector<Decimal>& valoresOrdens, bool doProduto)
{
    auto valores = doProduto ? RateiaCentavos(linha.produto, valoresOrdens)
                             : std::optional<std::vector<Decimal>>(valoresOrdens);
    // The split of 1 is made only to test the weights, since order values used as bases have not
    // been through RateiaCentavos. Past this point *partes below always holds a value.
    if (!valores || !RateiaCentavos(Decimal(1), valoresOrdens))
        return std::nullopt;
    const std::pair<const Decimal*, int> parcelas[] = { { &linha.desconto, -1 }, { &linha.despesas, 1 },
        { &linha.frete, 1 }, { &linha.ipi, 1 }, { &linha.icmsStRetido, 1 } };
    for (const auto& [valor, sinal] : parcelas) {
        const auto partes = RateiaCentavos(*valor, valoresOrdens);
        // With weights 1 and 3, a product of 100.00 and a discount of 10.00 give 25.00 - 2.50 =
        // 22.50 and 75.00 - 7.50 = 67.50.
        for (std::size_t i = 0; i < valores->size(); ++i)
            (*valores)[i] += sinal > 0 ? (*partes)[i] : -(*partes)[i];
    }
    return valores;
}

} // namespace mapeamento
