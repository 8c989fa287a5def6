#include <cmath>
#include <cstdint>
#include <iterator>

#include <QLocale>

#include "platform/db/Convert_p.h"
#include "platform/text/Format.h"

namespace db::detail {

QString floatText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    return text::floatToStr(value);
}

QString dateTimeText(const QDateTime& value, bool dateOnly)
{
    if (!value.isValid())
        return {};
    if (dateOnly || value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

std::optional<double> parseFloat(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    static const char* const formats[]
        = { "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm",
              "d/M/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd" };
    for (const char* f : formats) {
        const QDateTime v = QDateTime::fromString(t, QString::fromLatin1(f));
        if (v.isValid())
            return v;
    }
    return std::nullopt;
}

QDateTime toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        return {};
    }
}

bool isDecimal(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<text::Decimal>();
}

QVariant decimalValue(const text::Decimal& value)
{
    if (const std::optional<double> d = decimalDouble(value))
        return *d;
    return value.toVariant();
}

std::optional<text::Decimal> fewDecimals(double value)
{
    // Below 2^31 a double's spacing is under 10^-6, so at most one number of k <= 4 decimals gives
    // it back: the first k that does is the double's shortest text, as Decimal::fromDouble reads
    // it, without writing that text. The product is off by far less than half a unit, so rounding
    // it finds that number whenever there is one; whole numbers are left to fromDouble.
    // The nearest integer is taken by adding a half and truncating: below 2^45 the sum is exact, and
    // a product exactly halfway between two integers is never within reach of either.
    static constexpr double kPowers[] = { 1e1, 1e2, 1e3, 1e4 };
    if (!(std::fabs(value) < 2147483648.0) || value == double(static_cast<std::int64_t>(value)))
        return std::nullopt;
    for (std::size_t k = 0; k < std::size(kPowers); ++k) {
        const double product = value * kPowers[k];
        const auto scaled = static_cast<std::int64_t>(product + (product < 0 ? -0.5 : 0.5));
        if (double(scaled) / kPowers[k] == value)
            return text::Decimal::fromCoefficient(scaled, int(k) + 1);
    }
    return std::nullopt;
}

std::optional<text::Decimal> toDecimal(const QVariant& value)
{
    if (variantType(value) == QMetaType::Double && !value.data_ptr().is_null) {
        const double number = *static_cast<const double*>(value.constData());
        if (const std::optional<text::Decimal> d = fewDecimals(number))
            return d;
        return text::Decimal::fromDouble(number); // as fromVariant reads a double
    }
    if (value.typeId() != QMetaType::QString)
        return text::Decimal::fromVariant(value);
    QString t = value.toString().trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return text::Decimal::fromPlainText(t);
}

bool isNumeric(const QVariant& value)
{
    if (isDecimal(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

ParamType paramTypeOfField(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return ParamType::String;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
        return ParamType::Integer;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return ParamType::Float;
    case FieldType::Date:
    case FieldType::DateTime:
        return ParamType::DateTime;
    case FieldType::Memo:
        return ParamType::Clob;
    case FieldType::Blob:
        return ParamType::Blob;
    case FieldType::Unknown:
        break;
    }
    return ParamType::Unknown;
}

QString textOf(const QVariant& v, bool dateOnly)
{
    // A text cell read in place; a null one holds a null text.
    if (v.data_ptr().type() == QMetaType::fromType<QString>())
        return *static_cast<const QString*>(v.constData());
    if (detail::nullValue(v))
        return {};
    if (detail::isDecimal(v))
        return v.value<text::Decimal>().toString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return detail::floatText(v.toDouble());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return detail::dateTimeText(detail::toDateTime(v), dateOnly);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

} // namespace db::detail
