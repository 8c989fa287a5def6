#pragma once

// The own numbering of incoming invoices the company issues itself (returns numbered by the
// company's rule). No window is needed, so an import numbers an invoice the same way.

#include <functional>

#include <QVariant>

#include "platform/db/Query.h"

class NotaEntradaNumeracao {
public:
    // One more than the company's highest own number of the species and series, counting its
    // output invoices and its own-numbered input invoices; 1 for the first.
    static double proximoNumeroProprio(
        const QVariant& empresa, const QVariant& especie, const QVariant& serie);
    // Saves a new invoice under its own number: inside a transaction, with both invoice tables
    // locked, the number is taken again and written into the invoice, and `grava` stores it. A
    // second clerk saving at the same moment waits at the lock until this save ends, and then reads
    // the number this one stored. `grava` commits; a failure rolls back and releases the locks.
    static void gravaComNumeroProprio(db::Query& nota, const std::function<void(double numero)>& grava);
};
