#pragma once

#include <utility>

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/net/Json.h"

namespace net {

// Header lines in the order they are sent; names compare without regard to letter case.
using Header = std::pair<QByteArray, QByteArray>;
using Headers = QList<Header>;

// Replaces the line of that name, or appends it. A name or value with a line break, or a name
// that is not an HTTP token, is an Error (Setup): it would add header lines nobody wrote.
void setHeader(Headers& headers, const QByteArray& name, const QByteArray& value);
// "Name: value" as a custom header line is written ("Cookie: ManagerAPIWeb=...;").
void setHeaderLine(Headers& headers, const QString& line);
QByteArray headerValue(const Headers& headers, const QByteArray& name);

struct FormField {
    QString name;
    QString value;
};

// One call to a peer: the method, the path below the client's base address (it may carry a
// query), header lines and a body. The body is one of: URL-encoded form fields, a JSON document,
// or raw bytes; the last one set wins.
class Request {
public:
    enum class BodyKind { None, Form, Json, Raw };

private:
    QByteArray m_method;
    QString m_path;
    Headers m_headers;
    bool m_basicAuthentication = false;
    QString m_user;
    QString m_password;
    QByteArray m_contentType;
    QByteArray m_accept;
    BodyKind m_bodyKind = BodyKind::None;
    QList<FormField> m_form;
    QByteArray m_body; // JSON, raw, or form lines
    QStringList m_secrets;

public:
    explicit Request(const QByteArray& method = "GET", const QString& path = {});
    static Request get(const QString& path) { return Request("GET", path); }
    static Request post(const QString& path) { return Request("POST", path); }

    const QByteArray& method() const { return m_method; }
    const QString& path() const { return m_path; }

    Request& setHeader(const QByteArray& name, const QByteArray& value);
    Request& setHeaderLine(const QString& line);
    // Sent at once as "Authorization: Basic ...", without waiting for the server's challenge.
    Request& setBasicAuthentication(const QString& user, const QString& password);
    Request& setContentType(const QByteArray& contentType);
    Request& setAccept(const QByteArray& accept);

    // application/x-www-form-urlencoded unless a content type is set; the value is sent
    // percent-encoded ("Documento=dfe" as "Documento%3Ddfe").
    Request& addFormField(const QString& name, const QString& value);
    // A form body of "name=value" lines sent exactly as given: the lines joined, the text trimmed and
    // each line break turned into "&" (application/x-www-form-urlencoded unless a content type is
    // set). The caller encodes the values that must be (urlEncoded of Encoding.h).
    Request& setFormLines(const QStringList& lines);
    // application/json unless a content type is set; written compact, UTF-8.
    Request& setJson(const QJsonDocument& document);
    // The same, keeping member order and number texts; Ascii writes every character outside
    // 7-bit ASCII as \uXXXX.
    Request& setJson(const json::Value& value, json::Escape escape = json::Escape::Utf8);
    Request& setBody(const QByteArray& body, const QByteArray& contentType = {});

    BodyKind bodyKind() const { return m_bodyKind; }
    const QList<FormField>& formFields() const { return m_form; }
    QByteArray body() const; // as sent
    QByteArray contentType() const; // as sent: the one set, or the body's own; empty with no body
    const QByteArray& accept() const { return m_accept; }
    bool hasBasicAuthentication() const { return m_basicAuthentication; }
    // The header lines of this request as sent, with Authorization, Content-Type and Accept.
    Headers headers() const;

    // A value that must never be shown, whatever member, field, element or header carries it
    // (a password sent as "uuid"): printable() and the errors of the call show "***" in its place.
    Request& addSecret(const QString& value);
    const QStringList& secrets() const { return m_secrets; }

    // For logs: the request line, the header lines and the body, with secrets masked
    // (Authorization, Cookie values, header lines, form fields and JSON members named like a
    // secret, and every declared secret value).
    QString printable(const QString& url = {}) const;
};

// A reply: status, header lines and body as received.
struct Response {
    int status = 0;
    QByteArray statusText;
    Headers headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
    // The body as text in the charset of its Content-Type (UTF-8 when none, ISO-8859-1 and its
    // aliases read as Latin-1).
    QString text() const;
    // The body as JSON; an Error (BadReply) when it is not.
    QJsonDocument json() const;
    // The body as order-keeping JSON; an Error (BadReply) with the position when it is not JSON.
    json::Value orderedJson() const;
    // The same, and an Error (BadReply) of its own when the reply is JSON but not an object.
    json::Value jsonObject() const;
};

QByteArray basicCredentials(const QString& user, const QString& password);

} // namespace net
