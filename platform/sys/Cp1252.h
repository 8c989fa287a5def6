#pragma once

#include <QByteArray>
#include <QString>

namespace sys::cp1252 {

// The single-byte Windows code page 1252 of the old text formats, by an exact table.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves unassigned, decode to the
// control characters of the same number (as Windows does) so that any byte string round-trips.

QString decode(const QByteArray& bytes);

// Characters with no place in the code page become `replacement`.
QByteArray encode(const QString& text, char replacement = '?');

// True when every character of the text has a place in the code page.
bool canEncode(const QString& text);

} // namespace sys::cp1252
