#include "platform/net/Soap.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/SoapTypes.h"
#include "platform/net/tests/FakePeer.h"

#include <gtest/gtest.h>

namespace {

using net::SoapVersion;
using net::testing::FakePeer;

const char* const sdm = "http://sdm.example/ws";

class SoapTest : public ::testing::Test {
protected:
    int m_argc = 1;
    char m_name[8] = "net";
    char* m_argv[2] = { m_name, nullptr };
    QCoreApplication m_app { m_argc, m_argv };
    FakePeer m_peer;

    static xml::Document query()
    {
        xml::Document doc = xml::Document::createNS(sdm, "sdm:ConsultaNotasDestinadas");
        doc.root().appendElement("grupo", "7");
        doc.root().appendElement("cnpj", "12345678000190");
        doc.root().appendElement("limite", "50");
        return doc;
    }
};

// The document service's query: the reply's records are read by XPath with a prefix.
TEST_F(SoapTest, CallReturnsAStructureReadByXPath)
{
    m_peer.server().Post("/sdm", [](const httplib::Request& req, httplib::Response& res) {
        const xml::Document envelope = xml::Document::parse(QByteArray::fromStdString(req.body));
        const QString cnpj = envelope.evaluate("string(//*[local-name()='cnpj'])");
        res.set_content(
            "<?xml version=\"1.0\"?>"
            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
            "<r:ConsultaNotasDestinadasResponse xmlns:r=\"http://sdm.example/ws\"><r:return>"
            "<r:NFeStruct><r:chave>3524</r:chave><r:situacao>AUTORIZADA</r:situacao></r:NFeStruct>"
            "<r:NFeStruct><r:chave>3525</r:chave><r:situacao>CANCELADA</r:situacao></r:NFeStruct>"
            "<r:cnpj>"
                + cnpj.toStdString()
                + "</r:cnpj></r:return></r:ConsultaNotasDestinadasResponse></s:Body></s:Envelope>",
            "text/xml; charset=utf-8");
    });
    m_peer.start();

    net::Client client(m_peer.url());
    const xml::Node result
        = net::callSoap(client, "/sdm", SoapVersion::Soap11, "urn:ConsultaNotasDestinadas", query().root());

    const xml::Namespaces ns { { "r", sdm } };
    EXPECT_EQ(result.name(), "ConsultaNotasDestinadasResponse");
    const auto records = result.select("r:return/r:NFeStruct", ns);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].childText("chave"), "3525");
    EXPECT_EQ(result.evaluate("string(r:return/r:NFeStruct[r:chave='3524']/r:situacao)", ns), "AUTORIZADA");
    EXPECT_EQ(result.childText("return/cnpj"), "12345678000190");

    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("SOAPAction"), "\"urn:ConsultaNotasDestinadas\"");
    EXPECT_EQ(received[0].header("Content-Type"), "text/xml; charset=utf-8");
}

TEST_F(SoapTest, VersionsCarryTheirActionAndNamespace)
{
    const xml::Document doc = query();
    const net::Request v11 = net::soapRequest(
        "/ws", SoapVersion::Soap11, "urn:a", net::soapEnvelope(SoapVersion::Soap11, doc.root()));
    const net::Request v12 = net::soapRequest("/ws", SoapVersion::Soap12, "http://x/nfeStatusServicoNF",
        net::soapEnvelope(SoapVersion::Soap12, doc.root()));

    EXPECT_EQ(v11.contentType(), "text/xml; charset=utf-8");
    EXPECT_EQ(net::headerValue(v11.headers(), "SOAPAction"), "\"urn:a\"");
    EXPECT_EQ(
        v12.contentType(), "application/soap+xml; charset=utf-8; action=\"http://x/nfeStatusServicoNF\"");
    EXPECT_TRUE(net::headerValue(v12.headers(), "SOAPAction").isEmpty());

    const xml::Document sent = xml::Document::parse(v12.body());
    EXPECT_EQ(sent.root().namespaceUri(), "http://www.w3.org/2003/05/soap-envelope");
    EXPECT_EQ(sent.root().childText("Body/ConsultaNotasDestinadas/limite"), "50");
    // The reply's Body content is what the call gives back, whatever the version.
    EXPECT_EQ(net::readSoapReply(v12.body()).childText("cnpj"), "12345678000190");
}

TEST_F(SoapTest, FaultsAndNonEnvelopesAreClearErrors)
{
    struct Case {
        const char* reply;
        net::Error::Kind kind;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        { "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
          "<faultcode>soap:Server</faultcode><faultstring>Grupo inexistente</faultstring>"
          "</soap:Fault></soap:Body></soap:Envelope>",
            net::Error::Kind::SoapFault, "soap:Server", "falha SOAP (soap:Server): Grupo inexistente" },
        { "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault>"
          "<e:Code><e:Value>e:Sender</e:Value><e:Subcode><e:Value>x:Schema</e:Value></e:Subcode></e:Code>"
          "<e:Reason><e:Text xml:lang=\"pt\">Rejeição: XML mal formado</e:Text></e:Reason>"
          "</e:Fault></e:Body></e:Envelope>",
            net::Error::Kind::SoapFault, "e:Sender/x:Schema", "Rejeição: XML mal formado" },
        { "<html><body>Erro interno</body></html>", net::Error::Kind::HttpStatus, "", "erro HTTP 500" },
    };
    for (const Case& c : cases) {
        FakePeer peer;
        const std::string reply = c.reply;
        peer.server().Post("/ws", [reply](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(reply, "text/xml");
        });
        peer.start();
        net::Client client(peer.url());
        try {
            net::callSoap(client, "/ws", SoapVersion::Soap12, "urn:a", query().root());
            ADD_FAILURE() << "no error for " << c.reply;
        } catch (const net::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.text().toStdString();
            EXPECT_EQ(e.faultCode(), c.code);
            EXPECT_EQ(e.status(), 500);
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.text))) << e.text().toStdString();
        }
    }
    try {
        net::readSoapReply("<retConsStatServ/>", "http://127.0.0.1/ws");
        ADD_FAILURE() << "no error";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::BadReply);
        EXPECT_EQ(e.text(),
            "A resposta de http://127.0.0.1/ws não é um envelope SOAP: o elemento raiz é retConsStatServ.");
    }
    EXPECT_THROW(net::readSoapReply("<soap:Envelope"), net::Error);
}

} // namespace

namespace {

// An insurer's envelope in ISO-8859-1: the bytes sent are the golden file's, the content type names
// the charset, and the peer reads the accents back; a character Latin-1 lacks goes as a reference.
TEST_F(SoapTest, Latin1EnvelopeKeepsItsAccents)
{
    m_peer.server().Post("/seguro", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>)"
            R"(<AverbarResponse xmlns="urn:seguro"><AverbarResult>1</AverbarResult></AverbarResponse>)"
            R"(</soap:Body></soap:Envelope>)",
            "text/xml; charset=ISO-8859-1");
    });
    m_peer.start();
    xml::Document content = xml::Document::createNS("urn:seguro", "Averbar");
    content.root().appendElementNS("urn:seguro", "Motorista", QStringLiteral("João Conceição"));
    content.root().appendElementNS("urn:seguro", "Valor", QStringLiteral("€ 1500.00"));
    net::Client client(m_peer.url());
    const net::Request request = net::soapRequest("/seguro", SoapVersion::Soap11, "urn:seguro/Averbar",
        net::soapEnvelope(SoapVersion::Soap11, content.root()), net::SoapCharset::Latin1);
    const xml::Node result = net::readSoapReply(client.send(request).body);
    EXPECT_EQ(result.childText("AverbarResult"), "1");

    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("Content-Type"), "text/xml; charset=ISO-8859-1");
    QFile golden(QStringLiteral(NORVA_TEST_DATA "/averbar-latin1.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromStdString(received[0].body), golden.readAll().trimmed());
    const xml::Document back = xml::Document::parse(QByteArray::fromStdString(received[0].body));
    EXPECT_EQ(back.evaluate("string(//*[local-name()='Motorista'])"), QStringLiteral("João Conceição"));
    EXPECT_EQ(back.evaluate("string(//*[local-name()='Valor'])"), QStringLiteral("€ 1500.00"));
}

// A remote-procedure reply's array, inline or as references to elements beside the response.
TEST(SoapEncodedArray, MembersInlineOrByReference)
{
    const QByteArray head
        = R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:r="urn:sdm"><soap:Body>)";
    const QByteArray cases[] = {
        head
            + R"(<r:ConsultaResponse xmlns:r="urn:sdm"><return><item><chave>1</chave></item>)"
              R"(<item><chave>2</chave></item></return></r:ConsultaResponse></soap:Body></soap:Envelope>)",
        head
            + R"(<r:ConsultaResponse xmlns:r="urn:sdm"><return href="#a"/></r:ConsultaResponse>)"
              R"(<r:Array id="a"><item href="#i1"/><item href="#i2"/></r:Array>)"
              R"(<r:NFeStruct id="i2"><chave>2</chave></r:NFeStruct><r:NFeStruct id="i1"><chave>1</chave></r:NFeStruct>)"
              R"(</soap:Body></soap:Envelope>)",
    };
    for (const QByteArray& reply : cases) {
        const xml::Node response = net::readSoapReply(reply);
        const QList<xml::Node> items = net::encodedArrayItems(response.child("return"));
        ASSERT_EQ(items.size(), 2) << reply.constData();
        EXPECT_EQ(items[0].childText("chave"), "1");
        EXPECT_EQ(items[1].childText("chave"), "2");
    }
    const xml::Node dangling = net::readSoapReply(head
        + R"(<r:R xmlns:r="urn:sdm"><return><item href="#x"/></return></r:R></soap:Body></soap:Envelope>)");
    EXPECT_THROW(net::encodedArrayItems(dangling.child("return")), net::Error);
}

} // namespace

namespace {

// A service's own type, written as the routing and endpoint clients write theirs.
struct Parada {
    QString cidade;
};
struct Viagem {
    std::optional<QString> placa;
    std::optional<QString> observacao; // never set: absent
    int eixos = 0;
    bool refrigerada = false;
    text::Decimal valor;
    QDateTime saida;
    std::optional<QList<Parada>> paradas;
    std::optional<QList<Parada>> escoltas; // set but empty: present
};

void writeViagem(xml::Node& parent, const Viagem& v)
{
    const QString ns = QStringLiteral("http://schemas.datacontract.org/2004/07/Viagens");
    xml::Node e = parent.appendElementNS(ns, "viagem");
    net::soap::writeText(e, ns, "Placa", v.placa);
    net::soap::writeText(e, ns, "Observacao", v.observacao);
    net::soap::writeInteger(e, ns, "Eixos", v.eixos);
    net::soap::writeBoolean(e, ns, "Refrigerada", v.refrigerada);
    net::soap::writeDecimal(e, ns, "Valor", v.valor);
    net::soap::writeDateTime(e, ns, "Saida", v.saida);
    const std::function<void(xml::Node&, const Parada&)> parada
        = [&](xml::Node& item, const Parada& p) { net::soap::writeText(item, ns, "Cidade", p.cidade); };
    net::soap::writeList(e, ns, "Paradas", v.paradas, "Parada", parada);
    net::soap::writeList(e, ns, "Escoltas", v.escoltas, "Parada", parada);
    net::soap::writeNil(e, ns, "Motorista");
}

// A document/literal call: unset optionals absent, integers 0, a set but empty list present, a nil
// element; the request's text reaches the caller before it is sent, and the reply is read by the
// operation's result name.
TEST_F(SoapTest, DocumentLiteralTypeGoesOnTheWireAsTheGoldenFile)
{
    m_peer.server().Post("/viagens", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
            R"(<IncluirResponse xmlns="urn:viagens"><IncluirResult>42</IncluirResult></IncluirResponse>)"
            R"(</s:Body></s:Envelope>)",
            "text/xml; charset=utf-8");
    });
    m_peer.start();
    Viagem v;
    v.placa = QStringLiteral("ABC1D23");
    v.valor = text::Decimal::fromCoefficient(150050, 2);
    v.saida = QDateTime(QDate(2026, 12, 27), QTime(8, 30), Qt::UTC);
    v.paradas = QList<Parada> { { QStringLiteral("Goiânia") }, { QStringLiteral("Anápolis") } };
    v.escoltas = QList<Parada> {};
    xml::Document operation = xml::Document::createNS("urn:viagens", "Incluir");
    xml::Node root = operation.root();
    writeViagem(root, v);

    net::Client client(m_peer.url());
    QString logged;
    const xml::Node reply = net::callSoap(client, "/viagens", SoapVersion::Soap11, "urn:viagens/Incluir",
        operation.root(), {}, [&](const QString& text) { logged = text; });
    EXPECT_EQ(reply.name(), net::soap::responseName("Incluir"));
    EXPECT_EQ(reply.childText(net::soap::resultName("Incluir")), "42");
    EXPECT_TRUE(logged.contains("ABC1D23")) << logged.toStdString();

    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 1u);
    QFile golden(QStringLiteral(NORVA_TEST_DATA "/incluir-viagem.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromStdString(received[0].body), golden.readAll().trimmed());
}

} // namespace
