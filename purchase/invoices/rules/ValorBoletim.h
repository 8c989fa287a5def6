#pragma once

// The product value of a return occurrence bulletin, apart from the form: each item's line value
// is its weight when its unit is "KG" (an empty unit counts as "KG"), otherwise its quantity, times
// the unit value; the lines are summed per outgoing invoice, order, customer, product, unit price
// and units, each sum rounded to cents, and the rounded sums added up per outgoing invoice, order
// and customer. The first of these totals is the bulletin's value.

#include <vector>

#include <QString>
#include <QVariant>

#include "platform/text/Decimal.h"

struct ItemBoletim {
    QVariant notaSaida;
    QVariant pedido;
    QVariant cliente;
    QVariant produto;
    QString unidade;
    QString unidadePesoProduto;
    QString unidadeVendaProduto;
    text::Decimal peso;
    text::Decimal quantidade;
    text::Decimal valorUnitario;
};

struct ValorBoletim {
    static text::Decimal linha(const ItemBoletim& item);
    // 0 for a bulletin without items.
    static text::Decimal valor(const std::vector<ItemBoletim>& itens);
};
