#include "platform/net/Request.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/net/Error.h"
#include "platform/net/Masking.h"

namespace net {

namespace {

bool isToken(const QByteArray& name)
{
    static const QRegularExpression token(QStringLiteral("^[!#$%&'*+.^_`|~0-9A-Za-z-]+$"));
    return token.match(QString::fromLatin1(name)).hasMatch();
}

} // namespace

void setHeader(Headers& headers, const QByteArray& name, const QByteArray& value)
{
    if (!isToken(name))
        throw Error(Error::Kind::Setup,
            QStringLiteral("Nome de cabeçalho HTTP inválido: \"%1\".")
                .arg(QString::fromLatin1(name.left(60))));
    if (value.contains('\r') || value.contains('\n') || value.contains('\0'))
        throw Error(Error::Kind::Setup,
            QStringLiteral("O cabeçalho HTTP %1 contém uma quebra de linha.").arg(QString::fromLatin1(name)));
    for (Header& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({ name, value });
}

void setHeaderLine(Headers& headers, const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        throw Error(Error::Kind::Setup, QStringLiteral("Linha de cabeçalho HTTP sem \"Nome:\"."));
    setHeader(headers, line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
}

QByteArray headerValue(const Headers& headers, const QByteArray& name)
{
    for (const Header& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QByteArray basicCredentials(const QString& user, const QString& password)
{
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

Request::Request(const QByteArray& method, const QString& path)
    : m_method(method)
    , m_path(path)
{
}

Request& Request::setHeader(const QByteArray& name, const QByteArray& value)
{
    net::setHeader(m_headers, name, value);
    return *this;
}

Request& Request::setHeaderLine(const QString& line)
{
    net::setHeaderLine(m_headers, line);
    return *this;
}

Request& Request::setBasicAuthentication(const QString& user, const QString& password)
{
    m_basicAuthentication = true;
    m_user = user;
    m_password = password;
    return *this;
}

Request& Request::setContentType(const QByteArray& contentType)
{
    Headers check;
    net::setHeader(check, "Content-Type", contentType);
    m_contentType = contentType;
    return *this;
}

Request& Request::setAccept(const QByteArray& accept)
{
    Headers check;
    net::setHeader(check, "Accept", accept);
    m_accept = accept;
    return *this;
}

Request& Request::addFormField(const QString& name, const QString& value)
{
    if (m_bodyKind != BodyKind::Form)
        m_form.clear();
    m_bodyKind = BodyKind::Form;
    m_body.clear();
    m_form.append({ name, value });
    return *this;
}

Request& Request::setFormLines(const QStringList& lines)
{
    m_bodyKind = BodyKind::Form;
    m_form.clear();
    QString text = lines.join(QStringLiteral("\r\n")).trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("&"));
    text.replace(QLatin1Char('\n'), QLatin1Char('&'));
    text.replace(QLatin1Char('\r'), QLatin1Char('&'));
    m_body = text.toUtf8();
    return *this;
}

Request& Request::setJson(const QJsonDocument& document)
{
    m_bodyKind = BodyKind::Json;
    m_body = document.toJson(QJsonDocument::Compact);
    return *this;
}

Request& Request::setJson(const json::Value& value, json::Escape escape)
{
    m_bodyKind = BodyKind::Json;
    m_body = json::write(value, json::Layout::Compact, escape);
    return *this;
}

Request& Request::addSecret(const QString& value)
{
    if (!value.isEmpty() && !m_secrets.contains(value))
        m_secrets.append(value);
    return *this;
}

Request& Request::setBody(const QByteArray& body, const QByteArray& contentType)
{
    m_bodyKind = BodyKind::Raw;
    m_body = body;
    if (!contentType.isEmpty())
        setContentType(contentType);
    return *this;
}

QByteArray Request::body() const
{
    if (m_bodyKind != BodyKind::Form)
        return m_bodyKind == BodyKind::None ? QByteArray() : m_body;
    if (m_form.isEmpty())
        return m_body;
    QByteArray out;
    for (const FormField& f : m_form) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(f.name) + '=' + QUrl::toPercentEncoding(f.value);
    }
    return out;
}

QByteArray Request::contentType() const
{
    if (!m_contentType.isEmpty())
        return m_contentType;
    switch (m_bodyKind) {
    case BodyKind::Form:
        return "application/x-www-form-urlencoded";
    case BodyKind::Json:
        return "application/json";
    case BodyKind::Raw:
        return "application/octet-stream";
    case BodyKind::None:
        break;
    }
    return {};
}

Headers Request::headers() const
{
    Headers out = m_headers;
    if (m_basicAuthentication)
        net::setHeader(out, "Authorization", basicCredentials(m_user, m_password));
    if (!m_accept.isEmpty())
        net::setHeader(out, "Accept", m_accept);
    if (const QByteArray type = contentType(); !type.isEmpty())
        net::setHeader(out, "Content-Type", type);
    return out;
}

QString Request::printable(const QString& url) const
{
    QString out = QString::fromLatin1(m_method) + QLatin1Char(' ') + (url.isEmpty() ? m_path : url);
    const Headers all = headers();
    for (const Header& h : all)
        out += QLatin1Char('\n') + QString::fromLatin1(h.first) + QStringLiteral(": ")
            + printableHeaderValue(h.first, h.second);
    const QByteArray sent = body();
    if (!sent.isEmpty())
        out += QStringLiteral("\n\n")
            + printableBody(sent,
                m_bodyKind == BodyKind::Form ? QByteArray("application/x-www-form-urlencoded")
                                             : contentType());
    return maskValues(out, m_secrets);
}

QString Response::text() const
{
    static const QRegularExpression charset(
        QStringLiteral(R"(charset\s*=\s*"?([\w.:-]+))"), QRegularExpression::CaseInsensitiveOption);
    const auto m = charset.match(QString::fromLatin1(header("Content-Type")));
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name == "iso-8859-1" || name == "latin1" || name == "latin-1" || name == "iso8859-1"
            || name == "windows-1252" || name == "cp1252")
            return QString::fromLatin1(body);
    }
    return QString::fromUtf8(body);
}

QJsonDocument Response::json() const
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw Error(Error::Kind::BadReply,
            QStringLiteral("A resposta não é um JSON válido (posição %1): %2.")
                .arg(error.offset)
                .arg(error.errorString()));
    return document;
}

} // namespace net

namespace net {

json::Value Response::orderedJson() const
{
    return json::read(body);
}

json::Value Response::jsonObject() const
{
    json::Value value = orderedJson();
    if (!value.isObject())
        throw Error(Error::Kind::BadReply, QStringLiteral("A resposta é um JSON, mas não é um objeto."));
    return value;
}

} // namespace net
