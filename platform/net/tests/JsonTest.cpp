#include "platform/net/Json.h"

#include "platform/net/Error.h"
#include "platform/net/Request.h"

#include <gtest/gtest.h>

namespace {

using net::json::Escape;
using net::json::Layout;
using net::json::Value;

TEST(Json, ReadAndWriteKeepOrderDuplicatesAndNumberTexts)
{
    // Each document written compact after a read is the same text.
    const QByteArray cases[] = {
        R"({"z":1,"a":2,"m":3})",
        R"({"id":1,"id":2})",
        R"({"valor":12.50,"peso":1.000,"exp":-3E+2,"zero":0,"grande":123456789012345678901234567890})",
        R"([{"b":[true,false,null]},"x",{}])",
        R"({"texto":"aspas \" barra \\ linha\n tab\t"})",
        R"("só um texto")",
    };
    for (const QByteArray& text : cases)
        EXPECT_EQ(net::json::write(net::json::read(text)), text) << text.constData();

    const Value duplicated = net::json::read(R"({"id":1,"id":2})");
    EXPECT_EQ(duplicated.size(), 2);
    EXPECT_EQ(duplicated["id"].text(), "1");
    EXPECT_TRUE(duplicated["ausente"].isNull());
}

TEST(Json, BuiltValuesGoOutAsGiven)
{
    Value trip = Value::object();
    Value stops = Value::array();
    stops.append(Value::object().add("cidade", "Goiânia").add("ordem", 1));
    trip.add("viagem", Value::number("123"))
        .add("valor", Value::number("1500.00"))
        .add("paradas", stops)
        .add("vazio", Value::array())
        .add("ativo", true);
    EXPECT_EQ(net::json::write(trip),
        R"({"viagem":123,"valor":1500.00,"paradas":[{"cidade":"Goiânia","ordem":1}],"vazio":[],"ativo":true})");
    EXPECT_EQ(net::json::write(trip, Layout::Indented),
        "{\n  \"viagem\": 123,\n  \"valor\": 1500.00,\n  \"paradas\": [\n    {\n      \"cidade\": "
        "\"Goiânia\",\n      \"ordem\": 1\n    }\n  ],\n  \"vazio\": [],\n  \"ativo\": true\n}");
    for (const char* bad : { "", "12,5", "1.", "abc", "--1", "0123" })
        EXPECT_THROW(Value::number(QString::fromUtf8(bad)), net::Error) << bad;
}

TEST(Json, AsciiEscapesReadBackToTheSameText)
{
    struct Case {
        QString text;
        QByteArray written;
    };
    const Case cases[] = {
        { QStringLiteral("Ação São João"), R"("A\u00e7\u00e3o S\u00e3o Jo\u00e3o")" },
        { QStringLiteral("€ 10"), R"("\u20ac 10")" },
        { QString::fromUtf8("\xF0\x9F\x90\x82 boi"), R"("\ud83d\udc02 boi")" },
        { QStringLiteral("a/b\u0001"), R"("a/b\u0001")" },
    };
    for (const Case& c : cases) {
        const QByteArray written = net::json::write(Value(c.text), Layout::Compact, Escape::Ascii);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(net::json::read(written).text(), c.text);
        // Upper-case hex digits and escaped slashes are read too.
        EXPECT_EQ(
            net::json::read(written.toUpper().replace("\\U", "\\u")).text().toUpper(), c.text.toUpper());
    }
    EXPECT_EQ(net::json::read(R"("\/\b\f\r")").text(), QStringLiteral("/\b\f\r"));
}

TEST(Json, MalformedTextIsABadReplyWithItsPosition)
{
    struct Case {
        QByteArray text;
        int position;
    };
    const Case cases[] = {
        { "", 0 },
        { R"({"a":1,})", 7 },
        { R"({"a" 1})", 5 },
        { R"([1,2)", 4 },
        { R"({"a":tru})", 5 },
        { R"({"a":"sem fim)", 13 },
        { R"({"a":"\x"})", 7 },
        { R"({"a":1} lixo)", 8 },
        { "<html>erro</html>", 0 },
    };
    for (const Case& c : cases) {
        try {
            net::json::read(c.text);
            ADD_FAILURE() << c.text.constData();
        } catch (const net::Error& e) {
            EXPECT_EQ(e.kind(), net::Error::Kind::BadReply);
            EXPECT_TRUE(e.text().contains(QStringLiteral("posição %1)").arg(c.position)))
                << c.text.constData() << " -> " << e.text().toStdString();
        }
    }
    EXPECT_THROW(net::json::read(QByteArray(2000, '[')), net::Error);
}

TEST(Json, NotJsonAndNotAnObjectAreToldApart)
{
    net::Response reply;
    reply.body = "[1,2]";
    EXPECT_TRUE(reply.orderedJson().isArray());
    auto textOf = [&] {
        try {
            reply.jsonObject();
        } catch (const net::Error& e) {
            EXPECT_EQ(e.kind(), net::Error::Kind::BadReply);
            return e.text();
        }
        return QString();
    };
    EXPECT_EQ(textOf(), QStringLiteral("A resposta é um JSON, mas não é um objeto."));
    reply.body = "Serviço indisponível";
    EXPECT_TRUE(textOf().startsWith(QStringLiteral("A resposta não é um JSON válido (posição 0)")));
    reply.body = R"( {"b":1,"a":2} )";
    EXPECT_EQ(reply.jsonObject().nameAt(0), "b");
}

} // namespace
