#pragma once

// Small text routines of the bank-slip web API client.

#include <QString>

class TFMXUtils {
public:
    // Every character as its code in hexadecimal, at least two upper-case digits each.
    static QString StringToHex(const QString& texto);
    // Every pair of hexadecimal digits as the character of that code; the text from its second
    // character on, at most 100 characters.
    static QString HexToString(const QString& hex);
    // Undoes the JSON "\uXXXX" escapes of the text (surrogate pairs included) with the JSON reader,
    // so that every character comes back whole; an escape that does not read is left as it stands.
    static QString ReplaceHexToString(const QString& texto);
    // Removes every double quote.
    static QString ReplaceCommaText(const QString& texto);
    // US-ASCII only: accented Latin letters become their base letters, any other character outside
    // ASCII "?".
    static QString RemoveAcento(const QString& texto);
};
