#pragma once

// The commercial duplicate of the invoices in NORVA.CLAUSULA_IN key 8: one A4 page per receivable
// title with two identical copies for the client's acceptance.

#include "platform/db/Query.h"
#include "platform/report/Report.h"

namespace duplicata {

// The titles of the invoices (valued at the title) and those of their orders (valued at the
// invoice total), of the permitted companies only.
void montaConsulta(db::Query& query);
// The band of both copies over the pipeline.
void montaRelatorio(report::Report& relatorio, const QString& pipeline);

} // namespace duplicata
