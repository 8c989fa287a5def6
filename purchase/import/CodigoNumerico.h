#pragma once

// The number of a code the save reads from every line (a material, a CFOP): a code of digits only,
// the usual one, is read without the copy and the general parse of ConverteTextoNumero.

#include <QString>

#include "frame/Rotinas.h"
#include "platform/text/Format.h"

namespace mapeamento {

// What ConverteTextoNumero(codigo, padrao) gives: up to 15 digits are that whole number (as the
// conversion reads them under the decimal comma it requires), any other text goes through it.
inline double numeroDoCodigo(const QString& codigo, double padrao)
{
    const qsizetype n = codigo.size();
    if (n == 0 || n > 15 || text::formatSettings().decimalSeparator != u',')
        return ConverteTextoNumero(codigo, padrao);
    qint64 valor = 0;
    for (const QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return ConverteTextoNumero(codigo, padrao);
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return double(valor);
}

// Whether the code is a whole number as QString::number writes it: 1 to 15 digits, the first not 0.
inline bool escritaDoCodigo(const QString& codigo)
{
    const qsizetype n = codigo.size();
    if (n == 0 || n > 15 || codigo.front() == u'0')
        return false;
    for (const QChar c : codigo)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace mapeamento
