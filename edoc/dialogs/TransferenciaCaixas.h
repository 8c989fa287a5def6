#pragma once

// The move of shipped boxes (rows of NORVA_VEN.ITEM_PEDIDO_LOTE) from one sales order to another,
// either of which may live in the local database or in the central one behind the link MASTER:
// each box re-linked to an item of the target order, the order items recalculated, the
// reception-consistency rows kept in step and every move recorded in NORVA_VEN.CONTROLE_ETIQUETA,
// all in one transaction.

#include <vector>

#include <QString>
#include <QStringList>

namespace transferencia {

// Where an order was found: "LOCAL" or "REMOTO" (through the link MASTER).
enum class Link { Local, Remoto };

struct Pedido {
    double sequencial = 0;
    Link link = Link::Local;
};

// One box of the source list.
struct Caixa {
    double idItemPedidoLote = 0;
    double sequencialItemPedido = 0;
    double numeroCaixa = 0;
    double sequencialProduto = 0;
    QString produto; // code and description, as the list shows it
};

struct Resultado {
    int movidas = 0;
    // The products that have no item in the target order, each named once, in the boxes' order.
    QStringList produtosRecusados;
};

// The statement that moves one box (parameters ID_ITEM_PEDIDO_LOTE and SEQUENCIAL_ITEM_PEDIDO) for
// a pair of links. A move that crosses or runs at MASTER enables the replication mode where it
// writes and disables it on leaving, also when it fails.
QStringList InstrucaoMovimento(Link fonte, Link alvo);

// Moves the boxes from `fonte` to `alvo`; `itemAlvo` is the target item chosen (0: any item of the
// box's product, directly or through one or two levels of composition). A box whose product has no
// target item stays. Every moved box gets its control row and loses its consistency rows for the
// source order. `cancelamento`: run for an invoice cancellation (the source items are not
// recalculated). A database error rolls every move back and is raised again.
Resultado Transfere(const std::vector<Caixa>& caixas, const Pedido& fonte, const Pedido& alvo,
    double itemAlvo, bool cancelamento);

} // namespace transferencia
