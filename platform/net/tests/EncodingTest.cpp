#include "platform/net/Encoding.h"

#include <QCoreApplication>

#include "platform/net/Client.h"
#include "platform/net/tests/FakePeer.h"

#include <gtest/gtest.h>

namespace {

TEST(Encoding, EncodesTheWholeTextFromItsUtf8Bytes)
{
    const std::pair<QString, QByteArray> cases[] = {
        { QStringLiteral("a b"), "a+b" },
        { QStringLiteral("+=&%"), "%2B%3D%26%25" },
        { QStringLiteral("~"), "%7E" },
        { QStringLiteral("@!$'()*-._"), "@!$'()*-._" },
        { QStringLiteral("Ab9"), "Ab9" },
        { QStringLiteral("x\r\ny"), "x%0D%0Ay" },
        { QStringLiteral("ç"), "%C3%A7" },
        { QStringLiteral("€"), "%E2%82%AC" },
        { QString::fromUcs4(U"\U0001F600"), "%F0%9F%98%80" },
        { QStringLiteral("/?#;,:"), "%2F%3F%23%3B%2C%3A" },
        { QString(), "" },
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(net::urlEncoded(text), encoded) << text.toStdString();
}

TEST(Encoding, QueryPartsAreEachEncoded)
{
    EXPECT_EQ(net::queryString({ { "Filtro", "chave=1 2" }, { "Impressora", "HP & Co" }, { "url", "" } }),
        "Filtro=chave%3D1+2&Impressora=HP+%26+Co&url=");
    EXPECT_EQ(net::queryString({}), "");
}

TEST(Encoding, FormLinesGoExactlyAsGiven)
{
    int argc = 1;
    char name[] = "net";
    char* argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    net::testing::FakePeer peer;
    peer.server().Post("/ManagerAPIWeb/cte/email",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("OK,", "text/plain"); });
    peer.start();

    net::Client client(peer.url());
    net::Request request = net::Request::post("/ManagerAPIWeb/cte/email");
    request.setFormLines({ "a=1", "b=" + QString::fromLatin1(net::urlEncoded("+")), "c=", "" });
    EXPECT_EQ(request.body(), "a=1&b=%2B&c=");
    client.send(request);

    const auto received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "a=1&b=%2B&c=");
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

} // namespace
