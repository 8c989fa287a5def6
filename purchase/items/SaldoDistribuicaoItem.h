#pragma once

// How much of an incoming item is left to split into distribution rows. One definition serves the
// totals the dialogs show, the proposal of a new row and the check before a row is stored, so that
// what is offered is always what is accepted.

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

class SaldoDistribuicaoItem {
public:
    // The value of the item to distribute: goods, IPI, ICMS-ST, accessory expenses and freight,
    // less the item's share of the invoice discount (DESCONTO_NOTA), rounded to cents.
    static text::Decimal ValorItem(const db::Dataset& item);
    // Cents, halves to the even one.
    static text::Decimal Centavos(const text::Decimal& valor);

    // `distribuido`: the sum of the item's stored rows (its material, stock room and invoice).
    SaldoDistribuicaoItem(const text::Decimal& valorItem, const text::Decimal& distribuido)
        : m_valorItem(valorItem)
        , m_distribuido(distribuido)
    {
    }

    text::Decimal ValorDistribuido() const { return m_distribuido; }
    text::Decimal ADistribuir() const { return m_valorItem - m_distribuido; }
    // Nothing more may be added: something is distributed and nothing is left (a negative balance
    // or an item of value 0 without rows does not block).
    bool Esgotado() const { return ADistribuir().isZero() && m_distribuido.sign() > 0; }
    // A row of `valor` fits beside the rows counted as distributed (for a row being stored: the
    // item's other rows), both sides in cents.
    bool Cabe(const text::Decimal& valor) const { return Centavos(valor) <= Centavos(ADistribuir()); }

private:
    text::Decimal m_valorItem;
    text::Decimal m_distribuido;
};
