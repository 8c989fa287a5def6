#pragma once

// The save walks the lines in material order several times: a sort of lines already in that
// order (sorted by an earlier step, nothing moved since) is left out, as the stable sort would
// leave them as they are.

#include <initializer_list>

#include "platform/db/MemoryDataset.h"

namespace mapeamento {

// Whether the rows are in the order a sort on these text fields gives: nulls first, then texts
// compared with case. False also where that cannot be told from the rows shown (a filter, cached
// updates, a row being edited, a value of another kind).
bool linhasEmOrdem(const db::Dataset& tabela, std::initializer_list<const char*> campos);

// SortOnFields on these fields ("A;B"), unless the rows are in that order already.
void ordenaLinhas(db::MemoryDataset& tabela, std::initializer_list<const char*> campos);

} // namespace mapeamento
