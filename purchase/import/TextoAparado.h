#pragma once

// A field's text without the spaces around it, as QString::trimmed gives it, read for every line of
// a save: a text with no space at either end (the usual one) is given back as it is, without the
// search trimmed makes.

#include <QString>

namespace mapeamento {

inline QString aparado(QString texto)
{
    // Read through a const view: a write access would detach the shared text.
    const QStringView t(texto);
    if (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()))
        return texto.trimmed();
    return texto;
}

// A text in capitals, as QString::toUpper gives it; the usual unit or code already in plain ASCII
// capitals is given back as it is, without the search of the case tables.
inline QString maiusculo(const QString& texto)
{
    for (const QChar c : QStringView(texto))
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return texto.toUpper();
    return texto;
}

} // namespace mapeamento
