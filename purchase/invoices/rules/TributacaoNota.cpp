/*
 * Computes tax values on exact decimals and words the refusal of a base above the invoice's total.
 */
#include "purchase/invoices/rules/TributacaoNota.h"

#include <algorithm>

namespace tributacao {

text::Decimal ArredondaCasas(int decimals, const text::Decimal& value)
{
    return value.roundHalfEven(decimals);
}

text::Decimal impostoDe(const text::Decimal& aliquota, const text::Decimal& base)
{
    const text::Decimal produto = aliquota * base;
    // Dividing by 100 needs two more decimals to stay exact, within kMaxScale: a product of 189.90
    // becomes 1.8990.
    return produto.dividedBy(100, std::min(text::Decimal::kMaxScale, produto.scale() + 2));
}

std::optional<QString> baseAcimaDoTotal(
    const text::Decimal& base, const text::Decimal& totalNota, bool baseCumulativa)
{
    // Rounding both sides first lets a base of 100.004 pass against a total of 100.00, while
    // 100.006 becomes 100.01 and is refused.
    if (baseCumulativa || ArredondaCasas(2, base) <= ArredondaCasas(2, totalNota))
        return std::nullopt;
    const QString mascara = QStringLiteral("#.00########");
    return QStringLiteral("ATENÇÃO: a base de cálculo informada (") + base.format(mascara)
        + QStringLiteral(") está maior que o total da nota (") + totalNota.format(mascara)
        + QStringLiteral(")");
}

QString nomeTributacao(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("Tributado");
    case 2:
        return QStringLiteral("Isentas");
    case 3:
        return QStringLiteral("Outras");
    case 4:
        return QStringLiteral("Diferença");
    default:
        return QString();
    }
}

} // namespace tributacao
