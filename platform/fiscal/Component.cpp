/*
 * Keeps the one process-wide component factory, names document kinds and copies mail messages.
 * installFactory() must run before the first factory() call, which otherwise throws; ScopedFactory
 * swaps the same slot through installedFactory() and puts the former one back.
 */
#include "platform/fiscal/Component.h"

namespace fiscal {

QString kindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Nfe:
        return QStringLiteral("NFe");
    case DocumentKind::Nfce:
        return QStringLiteral("NFCe");
    case DocumentKind::Cte:
        return QStringLiteral("CTe");
    case DocumentKind::Mdfe:
        return QStringLiteral("MDFe");
    }
    return {};
}

MailMessage MailMessage::clone() const
{
    MailMessage copy;
    copy.server = server;
    copy.port = port;
    copy.sender = sender;
    copy.user = user;
    // The password is copied through its own clone(), while the other fields are plain
    // assignments. A field added to MailMessage must be added here too, or copies silently keep
    // its default.
    copy.password = password.clone();
    copy.to = to;
    copy.cc = cc;
    copy.bcc = bcc;
    copy.subject = subject;
    copy.body = body;
    copy.authenticate = authenticate;
    copy.timeoutMs = timeoutMs;
    copy.attempts = attempts;
    copy.tls = tls;
    copy.attachments = attachments;
    return copy;
}

namespace detail {
std::unique_ptr<ComponentFactory>& installedFactory()
{
    static std::unique_ptr<ComponentFactory> installed;
    return installed;
}
} // namespace detail

void installFactory(std::unique_ptr<ComponentFactory> factory)
{
    detail::installedFactory() = std::move(factory);
}

ComponentFactory& factory()
{
    ComponentFactory* installed = detail::installedFactory().get();
    if (!installed)
        throw ComponentError(QStringLiteral("Componentes fiscais não configurados: nenhuma fábrica de "
                                            "componentes foi instalada no início do módulo"));
    return *installed;
}

} // namespace fiscal
