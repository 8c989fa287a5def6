#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace net {

// A call that did not end in a usable reply. text() is the message for the error form, in
// Portuguese; it names the address (with secrets masked) and never carries a password, a cookie or
// a header value.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Timeout, // no complete reply within the time-out
        Refused, // nothing listens at the address
        HostNotFound, // the name does not resolve
        Tls, // the secure connection could not be made (certificate, handshake)
        HttpStatus, // the server answered with a status of 400 or more; body() keeps its reply
        SoapFault, // the service answered with a SOAP fault; faultCode() and reason()
        Network, // any other transport failure
        BadReply, // the reply cannot be read as what the call expects (JSON, a SOAP envelope)
        Setup, // the client could not be prepared (a certificate file, no event loop)
    };

private:
    Kind m_kind;
    QString m_text;
    QString m_url;
    int m_status = 0;
    QByteArray m_body;
    QString m_faultCode;
    QString m_reason;

public:
    Error(Kind kind, const QString& text, const QString& url = {});

    // An HTTP error status, keeping the reply's body.
    static Error httpStatus(
        const QString& url, int status, const QString& statusText, const QByteArray& body);
    static Error soapFault(
        const QString& url, int status, const QString& code, const QString& reason, const QByteArray& body);

    // The same error with every occurrence of those values in its texts shown as "***".
    Error masked(const QStringList& secrets) const;

    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }
    const QString& url() const { return m_url; } // the printable address of the call
    int status() const { return m_status; } // HttpStatus and SoapFault: the HTTP status
    const QByteArray& body() const { return m_body; } // HttpStatus and SoapFault: the reply's body
    const QString& faultCode() const { return m_faultCode; } // SoapFault: "soap:Server", "env:Sender"
    const QString& reason() const { return m_reason; } // SoapFault: the fault's text
};

} // namespace net
