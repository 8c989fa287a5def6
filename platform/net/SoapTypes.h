#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/text/Decimal.h"
#include "platform/xml/Document.h"

namespace net::soap {

// How a service's own types go on the wire in a document/literal body, written by plain writers
// beside each type: a text or a list goes only once set (std::optional), integers and Booleans
// always, a nillable element as xsi:nil="true"; numbers and dates in the schema's forms, whatever
// the locale. Each element is qualified by the namespace its type or parameter names.

inline constexpr QLatin1StringView xsiNamespace { "http://www.w3.org/2001/XMLSchema-instance" };

// xs:dateTime ("2026-12-27T08:30:00", the offset when the value has one) and xs:decimal ("1500.5").
QString dateTimeText(const QDateTime& value);
QString decimalText(const text::Decimal& value);

void writeText(
    xml::Node& parent, const QString& ns, const QString& name, const std::optional<QString>& value);
void writeInteger(xml::Node& parent, const QString& ns, const QString& name, qint64 value);
void writeBoolean(xml::Node& parent, const QString& ns, const QString& name, bool value);
void writeDecimal(xml::Node& parent, const QString& ns, const QString& name, const text::Decimal& value);
void writeDateTime(xml::Node& parent, const QString& ns, const QString& name, const QDateTime& value);
// An element with xsi:nil="true" (its prefix declared on the element).
xml::Node writeNil(xml::Node& parent, const QString& ns, const QString& name);

// A list property: the property's element (present once the list is set, even empty) holding one
// element per member, named after the member's type and written by `member`.
template<typename T>
void writeList(xml::Node& parent, const QString& ns, const QString& name, const std::optional<QList<T>>& list,
    const QString& memberType, const std::function<void(xml::Node&, const T&)>& member)
{
    if (!list)
        return;
    xml::Node element = parent.appendElementNS(ns, name);
    for (const T& value : *list) {
        xml::Node item = element.appendElementNS(ns, memberType);
        member(item, value);
    }
}

// The elements of an operation's reply: "<Op>Response" holding "<Op>Result".
inline QString responseName(const QString& operation)
{
    return operation + QStringLiteral("Response");
}
inline QString resultName(const QString& operation)
{
    return operation + QStringLiteral("Result");
}

} // namespace net::soap
