#pragma once

#include <QString>

namespace ui::detail {

// The original's edit mask "picture;saveLiterals;blank" as a Qt input mask.
QString qtInputMask(const QString& editMask);
// The value an edit with the mask holds for the text shown: without the literals unless the mask
// saves them, blanks left out.
QString maskedValue(const QString& editMask, const QString& shown);

} // namespace ui::detail
