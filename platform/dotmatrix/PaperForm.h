#pragma once

// The page length a dot-matrix job sets when a paper form was chosen for its printer.

#include <QByteArray>
#include <QSizeF>

#include "platform/dotmatrix/Fonts.h"

namespace dotmatrix {

// The printer's page-length command for a form of the size given, in millimetres: the form's height
// in lines at the job's line spacing (ESC C n) when it comes to 1 to 127 lines, which is exact to a
// line; a taller form in whole inches (ESC C NUL n, 1 to 22). The form's width takes no command: a
// dot-matrix printer's line is as wide as the paper in its tractor. Nothing of the printer's own
// forms changes, and the next job's reset gives the printer its default length back.
QByteArray formPageLength(QSizeF formMm, TLpp lpp);

} // namespace dotmatrix
