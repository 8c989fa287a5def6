#pragma once

#include <QImage>

namespace titulos {

// The two 17 × 16 pictures of the titles grid's "PagFor" column: the first for a title without an
// electronic-payment return (RETORNO 0), the second for one with a return.
QImage iconePagFor(bool comRetorno);

} // namespace titulos
