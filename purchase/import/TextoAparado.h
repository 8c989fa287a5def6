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

} // namespace mapeamento
