/*
 * Turns a content element into a SOAP call and the reply back into an element. callSoap runs the
 * whole path: soapEnvelope wraps the content, soapRequest writes it out through soapBytes and adds
 * the headers of the version, the client sends it, and readSoapReply unwraps the answer or throws.
 * The reply's version comes from its root's namespace, not from the version asked for.
 * encodedArrayItems works on a node already read and needs its document's Body above it. No state
 * is kept between calls.
 */
#include "platform/net/Soap.h"

#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Masking.h"

namespace net {

namespace {

// Compared as exact text with the namespace of a reply's root, so one changed character, even the
// final slash that only 1.1 has, makes envelopes of that version count as no envelope.
constexpr QLatin1StringView soap11 { "http://schemas.xmlsoap.org/soap/envelope/" };
constexpr QLatin1StringView soap12 { "http://www.w3.org/2003/05/soap-envelope" };

// Never returns, so callers go straight on after it. Both arguments go into one arg() call, so a
// percent escape in the address can't be mistaken for a placeholder.
[[noreturn]] void badReply(const QString& url, const QString& reason)
{
    throw Error(Error::Kind::BadReply,
        url.isEmpty() ? QStringLiteral("A resposta não é um envelope SOAP: %1").arg(reason)
                      : QStringLiteral("A resposta de %1 não é um envelope SOAP: %2").arg(url, reason),
        url);
}

// The element's children of that local name in that namespace.
xml::Node childIn(const xml::Node& parent, const QString& ns, const QString& name)
{
    // The name alone is not enough, since a service may use it in a namespace of its own. With no
    // match the node returned is null, which the caller tests.
    for (const xml::Node& child : parent.children(name)) {
        if (child.namespaceUri() == ns)
            return child;
    }
    return {};
}

QString quoted(const QString& action)
{
    // Backslashes are doubled first; the other order would double those just added before the
    // quotes. a"b becomes "a\"b", and an empty action a bare pair of quotes.
    QString escaped = action;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

QString soapNamespace(SoapVersion version)
{
    return QString(version == SoapVersion::Soap11 ? soap11 : soap12);
}

xml::Document soapEnvelope(SoapVersion version, const xml::Node& content, const QList<xml::Node>& headers)
{
    const QString ns = soapNamespace(version);
    const QString prefix
        = version == SoapVersion::Soap11 ? QStringLiteral("soap:") : QStringLiteral("soap12:");
    xml::Document envelope = xml::Document::createNS(ns, prefix + QStringLiteral("Envelope"));
    // Header has to precede Body, and is left out altogether when there is nothing to put in it.
    if (!headers.isEmpty()) {
        xml::Node header = envelope.root().appendElementNS(ns, prefix + QStringLiteral("Header"));
        for (const xml::Node& h : headers)
            header.appendCopy(h);
    }
    xml::Node body = envelope.root().appendElementNS(ns, prefix + QStringLiteral("Body"));
    // Null content leaves an empty Body, still a complete envelope.
    if (content)
        body.appendCopy(content);
    return envelope;
}

QByteArray soapBytes(const xml::Document& envelope, SoapCharset charset)
{
    if (charset == SoapCharset::Utf8)
        return envelope.toUtf8();
    // Written without its declaration because the next line supplies one that names ISO-8859-1.
    const QString text = envelope.toString({ .declaration = false });
    QByteArray out = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
    out.reserve(out.size() + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is joined first, since a character reference must name a whole
        // character: D83D DE00 becomes U+1F600, written &#128512;. Two references to the halves
        // would not be well-formed XML.
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        // Such a character took two units of the text, so its second half is skipped.
        if (c > 0xffff)
            ++i;
        // The first 256 code points are the Latin-1 bytes themselves: é (U+00E9) goes out as the
        // byte E9, while € (U+20AC) becomes &#8364;.
        if (c <= 0xff)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

Request soapRequest(const QString& path, SoapVersion version, const QString& action,
    const xml::Document& envelope, SoapCharset charset)
{
    Request request = Request::post(path);
    const QByteArray bytes = soapBytes(envelope, charset);
    // Must name the charset soapBytes has just written, or the peer decodes the body wrongly.
    const QByteArray charsetName = charset == SoapCharset::Latin1 ? "ISO-8859-1" : "utf-8";
    if (version == SoapVersion::Soap11) {
        request.setBody(bytes, "text/xml; charset=" + charsetName);
        request.setAccept("text/xml");
        // Sent even when the action is empty, then as "", because SOAP 1.1 over HTTP requires the
        // header.
        request.setHeader("SOAPAction", quoted(action).toUtf8());
    } else {
        QByteArray type = "application/soap+xml; charset=" + charsetName;
        if (!action.isEmpty())
            type += "; action=" + quoted(action).toUtf8();
        request.setBody(bytes, type);
        request.setAccept("application/soap+xml");
    }
    return request;
}

xml::Node readSoapReply(const QByteArray& body, const QString& url, int status)
{
    xml::Document document;
    try {
        document = xml::Document::parse(body);
    } catch (const xml::Error& e) {
        // Doesn't return, so the document below is always a parsed one.
        badReply(url, e.text());
    }
    const xml::Node root = document.root();
    // The root's namespace then decides which Body and which Fault count; a Body of the other
    // version is not accepted.
    const QString ns = root.namespaceUri();
    if (root.name() != QLatin1String("Envelope") || (ns != soap11 && ns != soap12))
        badReply(url, QStringLiteral("o elemento raiz é %1.").arg(root.qualifiedName()));
    const xml::Node soapBody = childIn(root, ns, QStringLiteral("Body"));
    if (!soapBody)
        badReply(url, QStringLiteral("o envelope não tem Body."));
    const QList<xml::Node> content = soapBody.children();
    if (content.isEmpty())
        return {};
    const xml::Node first = content.first();
    // An element called Fault in a service's own namespace is ordinary content and is returned.
    if (first.name() == QLatin1String("Fault") && first.namespaceUri() == ns) {
        QString code;
        QString reason;
        if (ns == soap11) {
            code = first.childText(QStringLiteral("faultcode")).trimmed();
            reason = first.childText(QStringLiteral("faultstring")).trimmed();
        } else {
            code = first.childText(QStringLiteral("Code/Value")).trimmed();
            const QString subcode = first.childText(QStringLiteral("Code/Subcode/Value")).trimmed();
            // The subcode is usually the more telling part: soap:Sender with m:Expired gives
            // "soap:Sender/m:Expired".
            if (!subcode.isEmpty())
                code += QLatin1Char('/') + subcode;
            reason = first.childText(QStringLiteral("Reason/Text")).trimmed();
        }
        // The whole body goes along, since the fault's detail is not read here.
        throw Error::soapFault(url, status, code, reason, body);
    }
    return first;
}

namespace {

// The element a reference names, among the elements of the Body the node stands in.
xml::Node referenced(const xml::Node& node)
{
    // A node with no local reference is its own value, so callers can pass any element through
    // here.
    const QString href = node.attribute(QStringLiteral("href"));
    if (!href.startsWith(QLatin1Char('#')))
        return node;
    const QString id = href.mid(1);
    // Climbs to the enclosing Body, because the elements referred to stand as its direct children;
    // deeper ones are not searched.
    xml::Node body = node;
    while (body
        && !(body.name() == QLatin1String("Body")
            && (body.namespaceUri() == soap11 || body.namespaceUri() == soap12)))
        body = body.parent();
    for (const xml::Node& element : body.children()) {
        if (element.attribute(QStringLiteral("id")) == id)
            return element;
    }
    // The id comes from the reply and may be of any length, so the message takes 60 characters at
    // most.
    throw Error(Error::Kind::BadReply,
        QStringLiteral("A resposta SOAP refere-se ao elemento \"%1\", que ela não contém.").arg(id.left(60)));
}

} // namespace

QList<xml::Node> encodedArrayItems(const xml::Node& array)
{
    QList<xml::Node> items;
    // An absent array reads the same as an empty one.
    if (!array)
        return items;
    for (const xml::Node& child : referenced(array).children())
        items.append(referenced(child));
    return items;
}

xml::Node callSoap(Client& client, const QString& path, SoapVersion version, const QString& action,
    const xml::Node& content, const QList<xml::Node>& headers,
    const std::function<void(const QString&)>& onRequest)
{
    const Request request = soapRequest(path, version, action, soapEnvelope(version, content, headers));
    const QString url = printableUrl(client.urlOf(request));
    // Called before sending, so a call that fails has been reported too.
    if (onRequest)
        onRequest(client.printable(request));
    Response response;
    try {
        response = client.send(request);
    } catch (const Error& e) {
        // Only an HTTP error that has a body can carry a fault; timeouts, refusals and the like
        // pass unchanged.
        if (e.kind() != Error::Kind::HttpStatus || e.body().isEmpty())
            throw;
        try {
            // Called for its exception alone; an element it returns is dropped.
            readSoapReply(e.body(), url, e.status());
        } catch (const Error& fault) {
            // This throw passes on the SoapFault. A BadReply ends here and the throw below passes
            // on the HTTP error instead: a 500 with a Fault becomes a SoapFault, a 502 with an
            // HTML page stays HttpStatus.
            if (fault.kind() == Error::Kind::SoapFault)
                throw;
        }
        throw;
    }
    return readSoapReply(response.body, url, response.status);
}

} // namespace net
