#pragma once

// The selection of the receivable titles that get bank slips: one row per title with what the slip
// is filled with. Two texts: the general one, and the standalone one of the manager forms whose
// NF-e or NFS-e tab is on show (only titles with an invoice and a bank). Both carry the optional
// blocks CRITERIO-00 (titles in NORVA.CLAUSULA_IN key 10) and CRITERIO-01 (invoices in key 9) and
// the parameters OPCAO_VALOR (0 title value, 1 open value, other updated value) and DATA_BASE.

#include <QString>

namespace boleto {

QString textoSelecaoGeral();
QString textoSelecaoAvulsa();

} // namespace boleto
