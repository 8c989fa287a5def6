// How the scripted server tells its values apart, shared by its tables and its statements.
#pragma once

#include <QVariant>

#include "platform/text/Decimal.h"

namespace db::scripted {

inline bool isDecimal(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<text::Decimal>();
}

inline bool isNumber(const QVariant& v)
{
    if (isDecimal(v))
        return true;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace db::scripted
