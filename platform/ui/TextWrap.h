#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The lines of a text wrapped at a width in characters, as a memo of that many columns shows it:
// each line break (CR LF, LF or CR) ends a line; a longer line breaks at its last blank that
// leaves at most `width` characters before it, the blanks at the break dropped; a word longer than
// the width is cut at the width. An empty text has no lines; a width below 1 keeps the lines whole.
QStringList wrapText(const QString& text, int width);

} // namespace ui
