#pragma once

// One result row of named values for the scripted server, each column typed by its value (a double
// Float, a date and time DateTime, anything else String).

#include <utility>
#include <vector>

#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace layout_teste {

inline db::scripted::Answer umaLinha(const std::vector<std::pair<const char*, QVariant>>& campos)
{
    std::vector<db::Column> colunas;
    db::scripted::Row linha;
    for (const auto& [nome, v] : campos) {
        const db::FieldType tipo = v.typeId() == QMetaType::Double ? db::FieldType::Float
            : v.typeId() == QMetaType::QDateTime                   ? db::FieldType::DateTime
                                                                   : db::FieldType::String;
        colunas.push_back({ QString::fromLatin1(nome), tipo, 255 });
        linha.push_back(v);
    }
    return db::scripted::Answer::result(colunas, { linha });
}

} // namespace layout_teste
