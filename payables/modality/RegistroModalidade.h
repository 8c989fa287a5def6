#pragma once

// The payment modality's record, NORVA_FIN.TITULO_PAGAR_MODALIDADE: its columns, the query of a
// title's modalities with the supplier's bank account as their defaults, and the statements that
// write a modality.

#include <span>

#include <QStringList>

namespace db {
class UpdateSQL;
}

namespace modalidade {

// Every column of the record, the key first.
std::span<const char* const> colunasModalidade();

// The modalities of the title :SEQUENCIAL_TITULO_PAGAR with the names, layout and totals the forms
// show; the favoured bank account defaults to the supplier's, then to its entity's first active one.
QStringList sqlTituloModalidade();

// Insert of every column, modify of all but the key by the old key, delete by the old key.
void montaUpdTituloModalidade(db::UpdateSQL& upd);

// What the modality of each title adds up to, without the rejected and with the settled ones.
QStringList sqlTotalModalidade();

// The supplier's bank account, or its PIX key, as the modality holds them (all values bound).
QStringList sqlAtualizaContaFornecedor();
QStringList sqlAtualizaChavePixFornecedor();

} // namespace modalidade
