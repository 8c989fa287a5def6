#pragma once

// The apportionment of an incoming invoice's discount and accessory expenses over its items, with
// each item's ICMS recomputed, and the invoice's weight from its items. The statements commit
// nothing: the caller runs the whole apportionment in one transaction, so that a failure on any
// item leaves every item as it was.

#include <vector>

#include <QString>

namespace rateio {

// The header values the apportionment spreads, as the clerk typed them.
struct CabecalhoRateio {
    double sequencial = 0;
    double totalProdutos = 0;
    double valorServico = 0;
    double descontos = 0;
    double despesasAcessorias = 0;
};

// The invoice's items, and the highest manual-taxation flag among them (null as 0).
struct TributacaoManual {
    int itens = 0;
    int maximo = 0;
};
TributacaoManual tributacaoManual(double sequencialNota);

// Re-apportions the discount (only while no item carries a discount of its own) and the expenses
// over every item, writes each item's shares and ICMS, its financial distribution, and places the
// rounding residue on the item of the largest total.
void recalculaRateioItens(const CabecalhoRateio& nota);

// The invoice's net and gross weight from its items that have a product.
struct PesoItens {
    double liquido = 0;
    double bruto = 0;
};
PesoItens pesoNota(double sequencialNota);

} // namespace rateio
