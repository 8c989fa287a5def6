/*
 * Adds up an item row's value columns into the amount to distribute, with an absent or NULL column
 * as 0, and rounds once, after the sum.
 */
#include "purchase/items/SaldoDistribuicaoItem.h"

#include <QString>

#include "platform/db/Field.h"

namespace {

text::Decimal valor(const db::Dataset& item, const char* nome)
{
    const db::Field* f = item.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsDecimal() : text::Decimal();
}

} // namespace

text::Decimal SaldoDistribuicaoItem::Centavos(const text::Decimal& valor)
{
    // 2.345 gives 2.34 and 2.355 gives 2.36.
    return valor.roundHalfEven(2);
}

text::Decimal SaldoDistribuicaoItem::ValorItem(const db::Dataset& item)
{
    return Centavos(valor(item, "VALOR_MERCADORIA") + valor(item, "VALOR_IPI") + valor(item, "VALOR_ICMS_ST")
        + valor(item, "DESPESAS_ACESSORIAS") + valor(item, "VALOR_FRETE") - valor(item, "DESCONTO_NOTA"));
}
