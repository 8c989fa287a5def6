#pragma once

// Text conversions of field and parameter values, the way a Brazilian workstation writes them
// (decimal comma, dd/mm/yyyy dates).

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
// A date or date-time variant as QDateTime (invalid for anything else).
QDateTime toDateTime(const QVariant& value);
bool isNumeric(const QVariant& value);
bool isDecimal(const QVariant& value);
// How a dataset or a parameter keeps a decimal: the double whose shortest text it is, which every
// reader of doubles understands, or a text::Decimal when no double gives it back.
QVariant decimalValue(const text::Decimal& value);
// The decimal Decimal::fromDouble gives for a double of at most four decimals below 2^31, found
// without its shortest text; none for other doubles.
std::optional<text::Decimal> fewDecimals(double value);
// The exact decimal of a number or a numeric text (decimal comma or point, as parseFloat reads it).
std::optional<text::Decimal> toDecimal(const QVariant& value);
// The parameter type that binds a value of a field of this type.
ParamType paramTypeOfField(FieldType type);

} // namespace db::detail
