/*
 * Appends one typed value at a time as a child element, its text independent of the locale.
 * Elements land in the order of the calls, so a writer must follow the order its schema asks for.
 */
#include "platform/net/SoapTypes.h"

namespace net::soap {

// An invalid date gives an empty string, and writeDateTime then writes an empty element.
QString dateTimeText(const QDateTime& value)
{
    // Qt::ISODate writes no fraction and the offset only for a value that has one.
    return value.toString(Qt::ISODate);
}

QString decimalText(const text::Decimal& value)
{
    return value.toPlainString();
}

void writeText(xml::Node& parent, const QString& ns, const QString& name, const std::optional<QString>& value)
{
    // An unset value writes nothing, while a set but empty one writes an empty element.
    if (value)
        parent.appendElementNS(ns, name, *value);
}

void writeInteger(xml::Node& parent, const QString& ns, const QString& name, qint64 value)
{
    parent.appendElementNS(ns, name, QString::number(value));
}

void writeBoolean(xml::Node& parent, const QString& ns, const QString& name, bool value)
{
    parent.appendElementNS(ns, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeDecimal(xml::Node& parent, const QString& ns, const QString& name, const text::Decimal& value)
{
    parent.appendElementNS(ns, name, decimalText(value));
}

void writeDateTime(xml::Node& parent, const QString& ns, const QString& name, const QDateTime& value)
{
    parent.appendElementNS(ns, name, dateTimeText(value));
}

xml::Node writeNil(xml::Node& parent, const QString& ns, const QString& name)
{
    xml::Node element = parent.appendElementNS(ns, name);
    // Declared here so that the "i:" prefix below is bound whatever the enclosing elements
    // declare.
    element.declareNamespace(QStringLiteral("i"), xsiNamespace);
    element.setAttributeNS(xsiNamespace, QStringLiteral("i:nil"), QStringLiteral("true"));
    return element;
}

} // namespace net::soap
