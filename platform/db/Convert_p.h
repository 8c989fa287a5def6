#pragma once

// Text conversions of field and parameter values, the way a Brazilian workstation writes them
// (decimal comma, dd/mm/yyyy dates).

#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/Connection.h"
#include "platform/text/Decimal.h"

namespace db::detail {

QString floatText(double value);
QString dateTimeText(const QDateTime& value, bool dateOnly);
std::optional<double> parseFloat(const QString& text);
std::optional<qint64> parseInteger(const QString& text);
std::optional<QDateTime> parseDateTime(const QString& text);
// QVariant::typeId() and isNull() without their calls, for the paths every field read and write
// takes.
inline int variantType(const QVariant& value)
{
    return value.data_ptr().type().id();
}
[[gnu::always_inline]] inline bool nullValue(const QVariant& value)
{
    if (value.data_ptr().is_null)
        return true;
    switch (variantType(value)) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return false;
    default:
        return value.isNull();
    }
}
// `to = from`, without the call for a number or a text put over a value of the same type (the
// usual field write).
inline void assignValue(QVariant& to, const QVariant& from)
{
    const auto& t = to.data_ptr();
    const auto& f = from.data_ptr();
    if (!t.is_shared && !f.is_shared && !t.is_null && !f.is_null && t.packedType == f.packedType) {
        void* target = const_cast<void*>(to.constData());
        switch (variantType(from)) {
        case QMetaType::Int:
            *static_cast<int*>(target) = *static_cast<const int*>(from.constData());
            return;
        case QMetaType::Double:
            *static_cast<double*>(target) = *static_cast<const double*>(from.constData());
            return;
        case QMetaType::QString:
            *static_cast<QString*>(target) = *static_cast<const QString*>(from.constData());
            return;
        default:
            break;
        }
    }
    if (!t.is_shared && t.is_null && t.packedType == 0) {
        // Over an untyped null, which holds nothing: a copy made in place, a number or a text of
        // its own by its constructor rather than through its type's copy.
        if (!f.is_shared && !f.is_null) {
            const QtPrivate::QMetaTypeInterface* type = f.typeInterface();
            if (type == QMetaType::fromType<double>().iface()) {
                new (&to) QVariant(*static_cast<const double*>(from.constData()));
                return;
            }
            if (type == QMetaType::fromType<QString>().iface()) {
                new (&to) QVariant(*static_cast<const QString*>(from.constData()));
                return;
            }
        }
        std::destroy_at(&to);
        std::construct_at(&to, from);
        return;
    }
    to = from;
}
// `value.clear()`, without the call for a number or a text of the variant's own (the buffer of a
// new row is cleared field by field).
inline void clearValue(QVariant& value)
{
    auto& d = value.data_ptr();
    if (!d.is_shared) {
        // Compared by interface, which Qt keeps one of for each of its own types; any other value
        // is cleared by QVariant.
        const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
        if (!type || type == QMetaType::fromType<double>().iface()
            || type == QMetaType::fromType<int>().iface()) {
            d = QVariant::Private();
            return;
        }
        if (type == QMetaType::fromType<QString>().iface()) {
            std::destroy_at(static_cast<QString*>(const_cast<void*>(value.constData())));
            d = QVariant::Private();
            return;
        }
    }
    value.clear();
}
// `to = QVariant(value)`, in place when `to` holds a number or a text of that type of its own, or
// made where it stands over an untyped null.
inline void assignDouble(QVariant& to, double value)
{
    const auto& t = to.data_ptr();
    if (!t.is_shared && !t.is_null && t.type() == QMetaType::fromType<double>())
        *static_cast<double*>(const_cast<void*>(to.constData())) = value;
    else if (!t.is_shared && t.packedType == 0) // an untyped null holds nothing to release
        new (&to) QVariant(value);
    else
        to = QVariant(value);
}
inline void assignInt(QVariant& to, int value)
{
    const auto& t = to.data_ptr();
    if (!t.is_shared && !t.is_null && t.type() == QMetaType::fromType<int>())
        *static_cast<int*>(const_cast<void*>(to.constData())) = value;
    else if (!t.is_shared && t.packedType == 0)
        new (&to) QVariant(value);
    else
        to = QVariant(value);
}
inline void assignString(QVariant& to, const QString& value)
{
    const auto& t = to.data_ptr();
    if (!t.is_shared && !t.is_null && t.type() == QMetaType::fromType<QString>())
        *static_cast<QString*>(const_cast<void*>(to.constData())) = value;
    else if (!t.is_shared && t.packedType == 0)
        new (&to) QVariant(value);
    else
        to = QVariant(value);
}
// A date or date-time variant as QDateTime (invalid for anything else).
QDateTime toDateTime(const QVariant& value);
bool isNumeric(const QVariant& value);
bool isDecimal(const QVariant& value);
// A value as a field's text reads it; `dateOnly` for a date field, whose time is not shown.
QString textOf(const QVariant& value, bool dateOnly);
// How a dataset or a parameter keeps a decimal: the double whose shortest text it is, which every
// reader of doubles understands, or a text::Decimal when no double gives it back.
QVariant decimalValue(const text::Decimal& value);
// The double decimalValue gives, when it gives one. Inline: every decimal a field or a parameter
// takes goes through it; its quick case, without the optional, for the paths that take the most.
inline bool quickDecimalDouble(const text::Decimal& value, double& out)
{
    // At most 15 digits over a power of ten that a double holds exactly: the quotient, rounded once,
    // is the double whose shortest text is this decimal (as the round trip below would find).
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    constexpr text::Decimal::Coefficient kLimit = 1'000'000'000'000'000;
    const text::Decimal::Coefficient c = value.coefficient();
    if (c > -kLimit && c < kLimit && value.scale() >= 0 && value.scale() < int(std::size(kPowers))) {
        out = double(static_cast<std::int64_t>(c)) / kPowers[value.scale()];
        return true;
    }
    return false;
}
inline std::optional<double> decimalDouble(const text::Decimal& value)
{
    double d = 0;
    if (quickDecimalDouble(value, d))
        return d;
    return value.toExactDouble();
}
// The decimal Decimal::fromDouble gives for a double of at most four decimals below 2^31, found
// without its shortest text; none for other doubles.
std::optional<text::Decimal> fewDecimals(double value);
// The exact decimal of a number or a numeric text (decimal comma or point, as parseFloat reads it).
std::optional<text::Decimal> toDecimal(const QVariant& value);
// The parameter type that binds a value of a field of this type.
ParamType paramTypeOfField(FieldType type);

} // namespace db::detail
