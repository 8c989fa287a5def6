#pragma once

#include <memory>

#include <QString>
#include <QUrl>

#include "platform/net/Request.h"

namespace net {

enum class HttpVersion { Http10, Http11 };

// The secure connection's settings. Files are read at the first https call (and again after a
// change); a file that cannot be read or a wrong password is an Error (Setup).
struct TlsSettings {
    QString caBundle; // PEM file of the authorities trusted for the server; empty: the system's
    // The client certificate: a PKCS#12 file (".p12", ".pfx") or a PEM file whose private key is
    // in the same file or in clientKey; empty: none.
    QString clientCertificate;
    QString clientKey;
    QString password; // of the PKCS#12 file or of the PEM key; never logged nor shown
};

// A peer at a base address ("http://host:port", "https://host/service") reached with blocking
// calls over Qt Network. A call runs a local event loop until the reply is complete or the time-out
// ends: windows keep painting and timers keep running, but input events wait, so a person cannot
// start a second operation while the first one waits. Header lines and basic authentication set on
// the client go with every request; the request's own win. Redirections are followed only to the
// same scheme, host and port, so credentials never travel elsewhere; any other 3xx reply is
// returned as it is. Use a client from the thread that created it.
class Client {
    QUrl m_baseUrl;
    HttpVersion m_version = HttpVersion::Http11;
    int m_timeoutMs = 30000;
    TlsSettings m_tls;
    Headers m_headers;
    bool m_basicAuthentication = false;
    QString m_user;
    QString m_password;
    // The exchanges over Qt Network, in a library opened at the first call.
    class Transport;
    std::unique_ptr<Transport> m_transport;

public:
    explicit Client(const QString& baseUrl = {});
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // An Error (Setup) unless it is an http or https address with a host.
    void setBaseUrl(const QString& baseUrl);
    const QUrl& baseUrl() const { return m_baseUrl; }
    // HTTP/1.0 closes the connection after each call (Qt Network writes "HTTP/1.1" in the request
    // line whatever is asked; the peers of 1.0 accept it).
    void setHttpVersion(HttpVersion version) { m_version = version; }
    HttpVersion httpVersion() const { return m_version; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    void setTls(const TlsSettings& tls);
    const TlsSettings& tls() const { return m_tls; }

    void setHeader(const QByteArray& name, const QByteArray& value);
    void setHeaderLine(const QString& line);
    void clearHeaders();
    void setBasicAuthentication(const QString& user, const QString& password);
    void clearBasicAuthentication();

    // The address a request goes to: the base address joined with the request's path.
    QUrl urlOf(const Request& request) const;
    // The request as this client sends it, with secrets masked, for logs.
    QString printable(const Request& request) const;

    // Sends the request and waits for the whole reply. Throws Error: Timeout, Refused, HostNotFound,
    // Tls, Network, Setup, and HttpStatus for a status of 400 or more (with the reply's body). The
    // request's secret values never appear in an error's texts.
    Response send(const Request& request);

    enum class Download { Any, Pdf };
    // Fetches the absolute address by GET with this client's header lines, time-out and errors, and
    // writes the body into the file (replaced whole, or left as it was on failure). An address whose
    // scheme, host or port differ from the base address is refused before any connection (BadReply),
    // so the login never goes elsewhere; with Pdf, so is a body that does not begin with "%PDF-".
    void download(const QString& address, const QString& filePath, Download expect = Download::Any);

private:
    // Sends to the address, following redirections to the same origin.
    Response follow(const Request& request, QUrl url);
    // One exchange with the address; `method` replaces the request's, without its body, when a
    // redirection turns a POST into a GET.
    Response sendTo(const Request& request, const QUrl& url, const QByteArray& method);
    Headers headersOf(const Request& request) const;
};

} // namespace net
