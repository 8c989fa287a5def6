#pragma once

// The item statements of the layouts that do not print the host's item query: the grouped
// statement of the orders under key 0 of NORVA.CLAUSULA_IN (one row per product and order), its
// per-invoice variant (one row per product, order and invoice, by invoice), and the certificate's
// per-invoice statement that adds the order's observation and the invoice's item count. A layout
// runs its statement in a query of its own: the host's item query, its SQL and its position stay as
// the host left them.

#include <memory>

#include <QStringList>

#include "printing/sales/CertificadoInspecao.h"

namespace db {
class Query;
}

enum class ItensLayout {
    DoHost, // the host's item query as it opened it
    Agrupado,
    AgrupadoPorNota,
    CertificadoPorNota,
};

// The statements' lines, in order.
QStringList SqlItensAgrupados();
QStringList SqlItensPorNota();
QStringList SqlCertificadoPorNota();

// Key 0 of NORVA.CLAUSULA_IN emptied and filled with SEQUENCIAL_PEDIDO of each order selected in
// DBGrid2, in one transaction; Q_Pedidos stands where it stood.
void SelecionaPedidosGrade(ICertificadoInspecao& form);

// The layout's own item query, open on its first row; null for the host's.
std::unique_ptr<db::Query> AbreItensProprios(ItensLayout itens);
