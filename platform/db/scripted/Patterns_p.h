#pragma once

// The rules' patterns as the server searches with them: PCRE2 code compiled as QRegularExpression
// compiles a pattern without regard to case (UTF-16, UTF checked), without the JIT step Qt adds at
// a first match, since a pattern is searched once per statement text. Compiled code is shared by
// every server of the process.

#include <memory>

#include <QString>

namespace db::scripted::patterns {

class Compiled;

// The pattern's code, compiled once per process; null when the pattern is invalid, with `error`
// (when given) saying why as QRegularExpression::errorString() does.
std::shared_ptr<const Compiled> code(const QString& pattern, QString* error = nullptr);

// True when the pattern is made only of what always compiles (literal characters, escaped
// punctuation, \s \d \w and their negations, ".", anchors, a quantifier after a character), so
// that checking it needs no compile; false says nothing.
bool certainlyValid(const QString& pattern);

// Whether the compiled pattern finds `text`.
bool finds(const Compiled& code, const QString& text);

} // namespace db::scripted::patterns
