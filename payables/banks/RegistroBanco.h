#pragma once

// The bank registry's list query and its update statements, and the rules of a bank row that need
// no window: a new bank's defaults and the remittance start number it is stored with.

#include <span>

#include <QStringList>

namespace db {
class Dataset;
class UpdateSQL;
} // namespace db

namespace banco {

// The list of banks with their current account's number and name, ordered by the bank's number.
QStringList sqlBanco();
// Insert, update and delete of a bank; update and delete find the row by its number as read, which
// the form never lets change once the bank is stored.
void montaUpdBanco(db::UpdateSQL& upd);
// The columns the registry writes (the others of the list are only read).
std::span<const char* const> colunasGravadas();
// A new bank: no correspondent, slips numbered by the bank ("B") with the title's number ("T"),
// the cheque positions at 0, a four-digit year, "BOM PARA " before the due date, the "CNAB 240"
// layout and remittances from 1.
void padroesNovo(db::Dataset& banco);
// The remittance start number is at least 1.
void antesDeGravar(db::Dataset& banco);

// The query that tells whether a bank's slips are homologated for one of its accounts, directly or
// as the correspondent account of a homologated one; bound by :codigo_banco.
QStringList sqlPossuiHomologacaoBoleto();

} // namespace banco
