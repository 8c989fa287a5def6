#pragma once

#include <utility>
#include <vector>

#include <QString>

namespace sys {

// An ini file read and written by the rules of Windows profile files, so that files shared with the
// fiscal components keep their text exactly: sections and keys match without regard to case, a value
// is the raw text after "=" (trimmed; one pair of enclosing quotes dropped), backslashes and commas
// are plain characters, and writing a key rewrites only that key's line. A missing file reads as
// empty and is created on the first write. Every call reads the file anew, since other programs may
// change it. Files in UTF-8 stay UTF-8; files in code page 1252 stay so, and a value the code page
// cannot hold is refused.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The value as a decimal integer; `defaultValue` when the key is missing or not a number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool valueExists(const QString& section, const QString& key) const;

    // Throws sys::Error when the file cannot be written, or when a name or value would break the
    // file's lines (a line break anywhere, "]" in a section, "=" in a key), or when the file is in code
    // page 1252 and the value holds a character it lacks.
    void writeString(const QString& section, const QString& key, const QString& value);
    // Writes the keys of one section in one rewrite of the file, checked as writeString checks
    // each: all of them or, when one is refused, none.
    void writeStrings(const QString& section, const std::vector<std::pair<QString, QString>>& values);
    void writeInteger(const QString& section, const QString& key, int value);

private:
    QString m_path;
};

} // namespace sys
