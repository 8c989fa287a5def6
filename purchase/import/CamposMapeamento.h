#pragma once

// The mapping form's tables are read field by field, by literal name, for every line of a document
// of hundreds of lines: a field found once is found again without building its name.

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace mapeamento {

// The field of that name (as Dataset::FieldByName finds it, failing as it does). `nome` is a
// literal: the field found is remembered by the text's address for as long as the dataset keeps
// its list of fields.
db::Field* campo(const db::Dataset& tabela, const char* nome);

// Clears the cell unless it is already empty (null): clearing an empty cell changes nothing, and so
// runs none of the field's rules.
void limpa(db::Field* f);

} // namespace mapeamento
