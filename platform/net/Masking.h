#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace net {

// What a log, a transcript or an error text may show of a request or a reply: secrets read "***".

// True for names that carry a secret: senha, password, passwd, pwd, secret, token, api-key,
// credential and authorization, in any letter case and anywhere in the name ("x-auth-token").
bool isSecretName(const QString& name);

// A header's value as it may be shown: the credentials of Authorization ("Basic ***"), every value
// of a Cookie or Set-Cookie line ("ManagerAPIWeb=***"), and the whole value of a header named like
// a secret are masked.
QString printableHeaderValue(const QByteArray& name, const QByteArray& value);

// A body as it may be shown: form fields, JSON members and XML elements named like a secret have
// their values masked; bytes that are not text show as their count.
QString printableBody(const QByteArray& body, const QByteArray& contentType);

// An address without its password, with query values named like a secret masked.
QString printableUrl(const QUrl& url);

// The text with every occurrence of each secret value shown as "***": as written, percent-encoded,
// escaped in JSON (UTF-8 or ASCII), in XML and in Base64.
QString maskValues(QString text, const QStringList& secrets);

} // namespace net
