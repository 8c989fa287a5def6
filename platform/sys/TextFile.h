#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sys {

enum class TextEncoding {
    Utf8, // read: a leading byte-order mark is skipped; write: no mark
    Utf8WithBom, // read as Utf8; write: the mark first
    Windows1252, // the single-byte code page of the old text formats
};

enum class LineEnd { CrLf, Lf, Cr };

QString decodeText(const QByteArray& bytes, TextEncoding encoding);
QByteArray encodeText(const QString& text, TextEncoding encoding);

// Splits at CR LF, LF or a lone CR. A line break at the very end gives no empty last line.
QStringList splitLines(const QString& text);

// Reading throws sys::Error when the file cannot be read.
QString readTextFile(const QString& path, TextEncoding encoding = TextEncoding::Utf8);
QStringList readTextLines(const QString& path, TextEncoding encoding = TextEncoding::Utf8);

// Writing replaces the file as a whole, or leaves it untouched and throws sys::Error.
// writeTextFile writes the text as it is; writeTextLines ends every line, the last one too.
void writeTextFile(const QString& path, const QString& text, TextEncoding encoding = TextEncoding::Utf8);
void writeTextLines(const QString& path, const QStringList& lines, TextEncoding encoding = TextEncoding::Utf8,
    LineEnd lineEnd = LineEnd::CrLf);

// Writes bytes as they are, with the same all-or-nothing rule. Every write refuses a symbolic
// link at the target (sys::Error naming it) rather than writing where the link points.
void writeFileBytes(const QString& path, const QByteArray& bytes);
// Throws sys::Error when the path is a symbolic link, dangling or not; for writers that open the
// file themselves (archives, extracts of the fiscal components).
void refuseSymbolicLink(const QString& path);
QByteArray readFileBytes(const QString& path);

} // namespace sys
