#include "platform/net/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include "platform/net/Client.h"

#include <gtest/gtest.h>

namespace {

// The outside clients' time-out and authorities come from the installation's settings file (the
// one NORVA_INI names here); the environment wins over the file.
TEST(OutsideSettings, TimeOutAndAuthoritiesFromTheInstallation)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("norva.ini");
    qputenv("NORVA_INI", QFile::encodeName(ini));
    struct Case {
        QByteArray file;
        int timeoutMs;
        QString caBundle;
    };
    const Case cases[] = {
        { "", 30000, {} },
        { "[Norva]\nNetTimeout=5\nNetCaBundle=/etc/norva/ac.pem\n", 5000, "/etc/norva/ac.pem" },
        { "[Norva]\nNetTimeout=0\n", 30000, {} },
        { "[Norva]\nNetTimeout=dez\n", 30000, {} },
        { "[Outra]\nNetTimeout=5\n", 30000, {} },
    };
    for (const Case& c : cases) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        net::Client client(QStringLiteral("https://127.0.0.1"));
        net::applyOutsideSettings(client);
        EXPECT_EQ(client.timeout(), c.timeoutMs) << c.file.constData();
        EXPECT_EQ(client.tls().caBundle, c.caBundle) << c.file.constData();
    }
    qputenv("NORVA_NET_TIMEOUT", "7");
    EXPECT_EQ(net::outsideTimeoutMs(), 7000);
    qunsetenv("NORVA_NET_TIMEOUT");
    qunsetenv("NORVA_INI");
}

} // namespace
