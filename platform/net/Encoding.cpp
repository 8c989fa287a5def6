/*
 * Percent-encodes text byte by byte over its UTF-8 form and joins the encoded pairs into a query.
 * Names and values are encoded before they are joined, so a bare "&" or "=" in the query is a
 * separator.
 */
#include "platform/net/Encoding.h"

namespace net {

QByteArray urlEncoded(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '@' || c == '!' || c == '$' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '-'
            || c == '.' || c == '_';
        if (kept) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first: "é" is the bytes C3 A9 and becomes "%C3%A9".
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

QString queryString(const QList<QueryPart>& parts)
{
    QByteArray out;
    for (const QueryPart& part : parts) {
        if (!out.isEmpty())
            out += '&';
        out += urlEncoded(part.name) + '=' + urlEncoded(part.value);
    }
    return QString::fromLatin1(out);
}

} // namespace net
