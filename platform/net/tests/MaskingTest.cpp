#include "platform/net/Masking.h"

#include <QJsonObject>

#include "platform/net/Client.h"
#include "platform/net/Request.h"

#include <gtest/gtest.h>

namespace {

TEST(Masking, HeaderValues)
{
    struct Case {
        QByteArray name;
        QByteArray value;
        QString shown;
    };
    const Case cases[] = {
        { "Authorization", "Basic YW5hOnMzZ3IzZDA=", "Basic ***" },
        { "Cookie", "ManagerAPIWeb=cnpj=1&grupo=7&usuario=ana&senha=s3gr3d0;", "ManagerAPIWeb=***;" },
        { "Cookie", "a=1; b=2", "a=***; b=***" },
        { "Set-Cookie", "sessao=xyz; Path=/; HttpOnly", "sessao=***; Path=/; HttpOnly" },
        { "senha", "s3gr3d0", "***" },
        { "X-Auth-Token", "abc", "***" },
        { "x-api-key", "abc", "***" },
        { "cnpj", "12345678000190", "12345678000190" },
        { "Content-Type", "*/*", "*/*" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(net::printableHeaderValue(c.name, c.value), c.shown) << c.name.constData();
}

TEST(Masking, Bodies)
{
    struct Case {
        QByteArray body;
        QByteArray contentType;
        QString shown;
    };
    const Case cases[] = {
        { "arquivo=Documento%3Ddfe", "*/*", "arquivo=Documento%3Ddfe" },
        { "usuario=ana&senha=s3gr3d0&x=1", "application/x-www-form-urlencoded", "usuario=ana&senha=***&x=1" },
        { R"({"user":"ana","auth":{"password":"s3gr3d0","tokens":["a"]},"itens":[{"client_secret":"z"}]})",
            "application/json",
            R"({"user":"ana","auth":{"password":"***","tokens":"***"},"itens":[{"client_secret":"***"}]})" },
        { "<a><senha>s3gr3d0</senha><n:Token x=\"1\">t</n:Token><b>livre</b></a>", "text/xml",
            "<a><senha>***</senha><n:Token x=\"1\">***</n:Token><b>livre</b></a>" },
        { QByteArray("\x1f\x8b\x08\x00", 4), "application/octet-stream", "(4 bytes)" },
        { "texto livre com senha no meio", "text/plain", "texto livre com senha no meio" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(net::printableBody(c.body, c.contentType), c.shown) << c.body.constData();

    EXPECT_EQ(net::printableUrl(QUrl("https://ana:s3gr3d0@h.example/ws?cnpj=1&token=abc")),
        "https://ana@h.example/ws?cnpj=1&token=***");
}

// The printable form of a whole request, as a log line would hold it.
TEST(Masking, PrintableRequestShowsNoSecret)
{
    net::Client client("http://127.0.0.1:8080");
    client.setHttpVersion(net::HttpVersion::Http10);
    client.setHeaderLine("Cookie: ManagerAPIWeb=cnpj=12345678000190&grupo=7&usuario=ana&senha=s3gr3d0;");
    client.setHeaderLine("senha: s3gr3d0");
    client.setBasicAuthentication("ana", "s3gr3d0");
    net::Request form = net::Request::post("/ManagerAPIWeb/nfe/envia");
    form.setContentType("*/*").addFormField("arquivo", "Documento=dfe").addFormField("password", "s3gr3d0");
    EXPECT_EQ(client.printable(form).toStdString(),
        "POST http://127.0.0.1:8080/ManagerAPIWeb/nfe/envia HTTP/1.0\n"
        "Cookie: ManagerAPIWeb=***;\n"
        "senha: ***\n"
        "Authorization: Basic ***\n"
        "Content-Type: */*\n"
        "Connection: close\n"
        "\n"
        "arquivo=Documento%3Ddfe&password=***");

    net::Request json = net::Request::post("/api");
    json.setBasicAuthentication("ana", "outra")
        .setJson(QJsonDocument(QJsonObject { { "senha", "s3gr3d0" } }));
    const QString shown = client.printable(json);
    EXPECT_FALSE(shown.contains("s3gr3d0") || shown.contains("outra") || shown.contains("YW5h"))
        << shown.toStdString();
}

} // namespace
