#include "platform/net/Settings.h"

#include "platform/net/Client.h"
#include "platform/sys/Installation.h"

namespace net {

int outsideTimeoutMs()
{
    bool ok = false;
    const int seconds
        = sys::installationSetting("NORVA_NET_TIMEOUT", QStringLiteral("NetTimeout")).trimmed().toInt(&ok);
    return ok && seconds > 0 && seconds <= 3600 ? seconds * 1000 : 30000;
}

QString outsideCaBundle()
{
    return sys::installationSetting("NORVA_NET_CA_BUNDLE", QStringLiteral("NetCaBundle")).trimmed();
}

void applyOutsideSettings(Client& client)
{
    client.setTimeout(outsideTimeoutMs());
    TlsSettings tls = client.tls();
    tls.caBundle = outsideCaBundle();
    client.setTls(tls);
}

} // namespace net
