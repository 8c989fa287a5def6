/*
 * Builds the page-length command: a 297 mm form at 6 lines an inch gives 70 lines.
 */
#include "platform/dotmatrix/PaperForm.h"

#include <algorithm>
#include <cmath>

namespace dotmatrix {

QByteArray formPageLength(QSizeF formMm, TLpp lpp)
{
    constexpr double kMmPerInch = 25.4;
    const double inches = formMm.height() / kMmPerInch;
    const long lines = std::lround(inches * (lpp == TLpp::Oito ? 8 : 6));
    QByteArray command("\033C"); // ESC C
    if (lines <= 127) {
        command += char(std::max(1L, lines));
    } else {
        // At 8 lines an inch, 16 inches make 128 lines, so 16 is sent after the NUL.
        command += '\0';
        command += char(std::clamp(std::lround(inches), 1L, 22L));
    }
    return command;
}

} // namespace dotmatrix
