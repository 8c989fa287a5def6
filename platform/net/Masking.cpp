/*
 * Turns headers, bodies and addresses into text for display with secrets shown as asterisks. One
 * way goes by name: isSecretName() decides for headers, JSON members, form fields, XML elements
 * and query parameters. The other goes by value: maskValues() looks for known secrets in a text,
 * in several encodings. printableBody() tries JSON, XML and form in that order and otherwise shows
 * the text as it is.
 */
#include "platform/net/Masking.h"

#include <algorithm>

#include <QRegularExpression>
#include <QUrlQuery>

#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/net/Json.h"

namespace net {

namespace {

QString masked()
{
    return QStringLiteral("***");
}

void maskJson(json::Value& value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The whole value is replaced whatever its type, so an object or list under such a name
        // disappears entirely. Array elements have no name and are only searched further.
        if (value.isObject() && isSecretName(value.nameAt(i)))
            value.at(i) = json::Value(masked());
        else
            maskJson(value.at(i));
    }
}

bool isText(const QString& text)
{
    // Decoding puts the replacement character where bytes are not valid UTF-8, so finding it, or
    // an unusual control character, marks the body as binary.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter
            || (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\r')
                && c != QLatin1Char('\t'));
    });
}

QString maskForm(const QString& body)
{
    QStringList fields = body.split(QLatin1Char('&'));
    for (QString& field : fields) {
        const qsizetype eq = field.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // Decoded only for the test; the output keeps the name as sent: "pass%77ord=x" becomes
        // "pass%77ord=***".
        const QString name = QUrl::fromPercentEncoding(field.left(eq).toUtf8());
        if (isSecretName(name))
            field = field.left(eq + 1) + masked();
    }
    return fields.join(QLatin1Char('&'));
}

QString maskXml(QString body)
{
    // The text of elements named like a secret: <senha>...</senha>, <ns:token a="1">...</ns:token>.
    static const QRegularExpression element(
        QStringLiteral(R"((<((?:[\w.-]+:)?([\w.-]+))(?:\s[^>]*)?>)([^<]*)(</\2\s*>))"));
    // Group 1 is the opening tag, 2 the full name that the closing tag must repeat, 3 the name
    // without its prefix, 4 the text and 5 the closing tag. The text may hold no "<", so only
    // elements without children match.
    QString out;
    qsizetype from = 0;
    for (auto it = element.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        out += body.mid(from, m.capturedStart() - from);
        if (isSecretName(m.captured(3)))
            out += m.captured(1) + masked() + m.captured(5);
        else
            out += m.captured(0);
        from = m.capturedEnd();
    }
    out += body.mid(from);
    return out;
}

} // namespace

bool isSecretName(const QString& name)
{
    // Found anywhere in the name and in any case: "X-Api-Key" and "userPassword" both count.
    static const QRegularExpression secret(
        QStringLiteral("senha|passw|pwd|secret|token|api[-_]?key|credential|authorization"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

QString printableHeaderValue(const QByteArray& name, const QByteArray& value)
{
    const QString text = QString::fromUtf8(value);
    const QByteArray lower = name.toLower();
    if (lower == "authorization" || lower == "proxy-authorization") {
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        // The scheme stays readable: "Basic abc" becomes "Basic ***". Without a blank there is no
        // scheme to tell apart, so everything is masked.
        return space < 0 ? masked() : text.left(space + 1) + masked();
    }
    if (lower == "cookie" || lower == "set-cookie") {
        // Cookie: every pair masked; Set-Cookie: the cookie's value only, its attributes kept.
        QStringList parts = text.split(QLatin1Char(';'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (lower == "set-cookie" && i > 0)
                break;
            const qsizetype eq = parts[i].indexOf(QLatin1Char('='));
            // The blank after a semicolon belongs to the next name and survives: "a=1; b=2"
            // becomes "a=***; b=***".
            if (eq >= 0)
                parts[i] = parts[i].left(eq + 1) + masked();
            else if (!parts[i].trimmed().isEmpty())
                parts[i] = masked();
        }
        return parts.join(QLatin1Char(';'));
    }
    if (isSecretName(QString::fromLatin1(name)))
        return masked();
    return text;
}

QString printableBody(const QByteArray& body, const QByteArray& contentType)
{
    if (body.isEmpty())
        return {};
    const QString text = QString::fromUtf8(body);
    if (!isText(text))
        return QStringLiteral("(%1 bytes)").arg(body.size());
    const QByteArray type = contentType.toLower();
    const QString trimmed = text.trimmed();
    if (type.contains("json") || trimmed.startsWith(QLatin1Char('{'))
        || trimmed.startsWith(QLatin1Char('['))) {
        // Read and written back in order, compact, every escape undone (a secret value sent
        // escaped is then found by its text).
        try {
            json::Value value = json::read(body);
            maskJson(value);
            return QString::fromUtf8(json::write(value));
        } catch (const Error&) {
            // Not JSON after all: shown by the rules below.
        }
    }
    if (trimmed.startsWith(QLatin1Char('<')))
        return maskXml(text);
    // The whole text must consist of pairs without blanks: "a=1&b=2" matches, while a sentence
    // containing "=" does not.
    static const QRegularExpression form(QStringLiteral(R"(^[^=&\s]+=[^&\s]*(&[^=&\s]+=[^&\s]*)*$)"));
    if (type.contains("x-www-form-urlencoded") || form.match(trimmed).hasMatch())
        return maskForm(text);
    return text;
}

QString maskValues(QString text, const QStringList& secrets)
{
    for (const QString& secret : secrets) {
        // An empty search text matches at every position, so replacing it would scatter asterisks
        // through the whole text.
        if (secret.isEmpty())
            continue;
        // Drops the quotes that write() puts around a string, leaving only the escaped inner text
        // to search for.
        auto quoted = [](const QByteArray& json) { return QString::fromUtf8(json.mid(1, json.size() - 2)); };
        // The same secret looks different in each place: a"b is a%22b in an address, a\"b in JSON
        // and a&quot;b in XML.
        const QString forms[] = {
            secret,
            QString::fromLatin1(QUrl::toPercentEncoding(secret)),
            QString::fromLatin1(urlEncoded(secret)),
            quoted(json::write(json::Value(secret))),
            quoted(json::write(json::Value(secret), json::Layout::Compact, json::Escape::Ascii)),
            secret.toHtmlEscaped(),
            QString::fromLatin1(secret.toUtf8().toBase64()),
        };
        for (const QString& form : forms)
            text.replace(form, masked());
    }
    return text;
}

QString printableUrl(const QUrl& url)
{
    QUrl shown = url;
    shown.setPassword({});
    if (shown.hasQuery()) {
        QUrlQuery query(shown);
        // Names and values stay encoded so that the parts not masked are put back as they were;
        // only the name is decoded, for the test.
        auto items = query.queryItems(QUrl::FullyEncoded);
        for (auto& [name, value] : items) {
            if (isSecretName(QUrl::fromPercentEncoding(name.toUtf8())))
                value = masked();
        }
        query.setQueryItems(items);
        shown.setQuery(query);
    }
    return shown.toString(QUrl::RemovePassword);
}

} // namespace net
