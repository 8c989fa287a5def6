#pragma once

// What the two list base forms (TF_EntryGrid2, TF_EntryGrid5) share: the preview of a listing and
// the refresh of one row of the list from the database.

#include <QString>

#include "framework/ListagemComum.h"
#include "platform/db/Query.h"

namespace entrygrid {

// Shows the listing in the preview window over its dataset (none: the detail prints once).
void VisualizaListagem(TRelatorioBase& relatorio);

// Puts the values of `origem`'s current row, by position, into the current row of `tabela`
// without writing anything and without a cached change left behind: calculated fields are left
// out, read-only ones are written too. Refused (false, nothing changed) when `tabela` is not in
// browse state on a row or holds unapplied cached changes, which the refresh could not keep apart.
bool AtualizaLinha(db::Query& tabela, const db::Dataset& origem);

} // namespace entrygrid
