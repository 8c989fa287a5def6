#pragma once

// The totals of an incoming invoice: its value as the sum of its parts, the parts its items carry
// and the ICMS credit it transfers. No window is needed, so an import totals an invoice the same way.

#include "platform/db/Dataset.h"

class NotaEntradaTotais {
public:
    // The invoice's freight, products, expenses, IPI, FCP ST, retained ICMS, ICMS substitution and
    // services, less its discounts: what VALOR_TOTAL holds. A part that is null counts as 0.
    static double valorTotal(const db::Dataset& nota);
    // Copies the sums of the items' ICMS substitution, freight, import tax, retained ICMS and FCP
    // into the invoice's header (put into edit state when it is not).
    static void copiaSomasItens(db::Dataset& nota);
    // The ICMS the invoice's tax lines credit, for a transfer of credit; 0 for no invoice.
    static double valorTransferenciaICMS(double sequencialNotaEntrada);
};
