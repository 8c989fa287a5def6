/*
 * Builds the errors of failed calls: the factories compose the Portuguese message, pass it through
 * the constructor and then fill in the fields that belong to their kind. masked() makes a changed
 * copy and leaves the original alone.
 */
#include "platform/net/Error.h"

#include "platform/net/Masking.h"

namespace net {

Error::Error(Kind kind, const QString& text, const QString& url)
    : std::runtime_error(text.toStdString())
    , m_kind(kind)
    , m_text(text)
    , m_url(url)
{
}

Error Error::httpStatus(const QString& url, int status, const QString& statusText, const QByteArray& body)
{
    const QString text = statusText.isEmpty()
        ? QStringLiteral("O servidor %1 respondeu com o erro HTTP %2.").arg(url).arg(status)
        : QStringLiteral("O servidor %1 respondeu com o erro HTTP %2 (%3).")
              .arg(url)
              .arg(status)
              .arg(statusText);
    Error e(Kind::HttpStatus, text, url);
    e.m_status = status;
    e.m_body = body;
    return e;
}

Error Error::soapFault(
    const QString& url, int status, const QString& code, const QString& reason, const QByteArray& body)
{
    // One arg() call fills the three places in a single pass, so a "%1" inside the service's own
    // reason is not replaced.
    Error e(Kind::SoapFault,
        QStringLiteral("O serviço %1 respondeu com uma falha SOAP (%2): %3").arg(url, code, reason), url);
    e.m_status = status;
    e.m_body = body;
    e.m_faultCode = code;
    e.m_reason = reason;
    return e;
}

Error Error::masked(const QStringList& secrets) const
{
    // Built anew through the constructor so that what() carries the masked text too.
    Error e(m_kind, maskValues(m_text, secrets), maskValues(m_url, secrets));
    e.m_status = m_status;
    e.m_body = m_body;
    e.m_faultCode = m_faultCode;
    e.m_reason = maskValues(m_reason, secrets);
    return e;
}

} // namespace net
