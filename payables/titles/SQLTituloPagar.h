#pragma once

#include <QStringList>

namespace titulos {

// The list query of payable titles as designed: the stored columns, the derived columns of the
// working row, the query's parameters echoed as columns, and every optional condition block
// switched on.
QStringList sqlTituloPagar();

} // namespace titulos
