#pragma once

// A statement's parameter found by the ASCII literal that names it in the code, without building
// a string on the heap: kept statements are bound thousands of times in one save.

#include <cstddef>
#include <iterator>

#include <QString>

#include "platform/db/Query.h"

namespace mapeamento {

inline db::Param* parametro(db::Query& q, const char* nome)
{
    char16_t largo[64];
    std::size_t n = 0;
    for (; nome[n] != '\0' && n < std::size(largo); ++n) {
        if (static_cast<unsigned char>(nome[n]) > 0x7f)
            return q.ParamByName(QString::fromUtf8(nome));
        largo[n] = static_cast<unsigned char>(nome[n]);
    }
    if (nome[n] != '\0')
        return q.ParamByName(QString::fromUtf8(nome));
    return q.ParamByName(QString::fromRawData(reinterpret_cast<const QChar*>(largo), qsizetype(n)));
}

} // namespace mapeamento
