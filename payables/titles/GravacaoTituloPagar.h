#pragma once

#include <QStringList>

namespace titulos {

// The statements of the working row's update object: the insert writes the columns a new title
// stores, the modify the columns a title may change, both with the conversions of the stored
// table (dates at midnight, money columns without a value as 0, a bank number without a value as
// "."); the modify and the delete address the row by its old key. CODIGO_CLIENTE is never written.
QStringList insertTituloPagar();
QStringList modifyTituloPagar();
QStringList deleteTituloPagar();

} // namespace titulos
