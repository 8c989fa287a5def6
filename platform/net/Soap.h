#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/net/Request.h"
#include "platform/xml/Document.h"

namespace net {

class Client;

// SOAP 1.1 sends its action in a SOAPAction header and text/xml; SOAP 1.2 sends it as the action
// parameter of application/soap+xml.
enum class SoapVersion { Soap11, Soap12 };

QString soapNamespace(SoapVersion version);

// An envelope whose Body holds a copy of `content` (and whose Header, when any is given, copies
// of `headers`), prefix "soap" for 1.1 and "soap12" for 1.2.
xml::Document soapEnvelope(
    SoapVersion version, const xml::Node& content, const QList<xml::Node>& headers = {});

// The charset an envelope is written in. Latin1 writes ISO-8859-1 (characters it lacks as
// character references) and says so in its declaration and content type.
enum class SoapCharset { Utf8, Latin1 };

// The envelope's bytes in that charset.
QByteArray soapBytes(const xml::Document& envelope, SoapCharset charset = SoapCharset::Utf8);

// A POST of the envelope to the path, with the content type, Accept and action of the version.
Request soapRequest(const QString& path, SoapVersion version, const QString& action,
    const xml::Document& envelope, SoapCharset charset = SoapCharset::Utf8);

// The members of a remote-procedure/encoded array: the element's children in order, each one
// that is a reference (href="#id") replaced by the element of that id in the same Body. The array
// itself may be such a reference. A reference to no element is an Error (BadReply).
QList<xml::Node> encodedArrayItems(const xml::Node& array);

// The first element of the reply's Body (null when the Body is empty). An envelope of either
// version is read, whatever its prefixes. A Fault is an Error (SoapFault) with its code and text;
// bytes that are not a SOAP envelope are an Error (BadReply). `url` and `status` go into the error.
xml::Node readSoapReply(const QByteArray& body, const QString& url = {}, int status = 200);

// Builds the envelope, posts it and reads the reply. A fault sent with an HTTP error status (as
// services do, with 500) is the SoapFault; any other HTTP error stays the HttpStatus Error.
// `onRequest`, when given, receives the request as it may be logged (secrets masked) before it is
// sent.
xml::Node callSoap(Client& client, const QString& path, SoapVersion version, const QString& action,
    const xml::Node& content, const QList<xml::Node>& headers = {},
    const std::function<void(const QString&)>& onRequest = {});

} // namespace net
