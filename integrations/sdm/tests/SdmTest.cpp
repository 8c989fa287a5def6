/*
 * Runs the SOAP query end to end against an HTTP server inside the test process. A test sets the
 * reply with responde, queries through an interface obtained from GetISDM, then checks the
 * captured path, action and body or the decoded records. The mutex guards both the reply and the
 * captured request, because the server handles requests outside the test's own thread.
 */
#include <httplib.h>
#include <mutex>
#include <optional>

#include <QCoreApplication>

#include "integrations/sdm/U_SDM.h"
#include "platform/net/Error.h"
#include "platform/xml/Document.h"
#include "testing/LacoServidor.h"

#include <gtest/gtest.h>

namespace {

// The service on 127.0.0.1: answers every POST with the reply set and keeps what it received.
class ServicoFalso {
public:
    ServicoFalso()
    {
        // The pattern accepts any path, so a request to the wrong one is still answered and shows
        // up as a failed comparison on path().
        m_server.Post(".*", [this](const httplib::Request& pedido, httplib::Response& resposta) {
            const std::lock_guard trava(m_mutex);
            m_path = pedido.path;
            m_acao = pedido.get_header_value("SOAPAction");
            m_corpo = pedido.body;
            resposta.status = m_status;
            resposta.set_content(m_resposta, "text/xml; charset=utf-8");
        });
        // The system picks a free port, which keeps runs side by side from colliding. The port is
        // bound before the loop starts, so url() is valid once the constructor ends.
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }
    // The loop must end here, while everything the handler uses still exists. Members are
    // destroyed in reverse order, so without the reset the strings and the mutex would go before
    // m_laco.
    ~ServicoFalso() { m_laco.reset(); }
    // The reply stays in force for all later requests until the next call replaces it.
    void responde(const std::string& corpo, int status = 200)
    {
        const std::lock_guard trava(m_mutex);
        m_resposta = corpo;
        m_status = status;
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }
    std::string path() const
    {
        const std::lock_guard trava(m_mutex);
        return m_path;
    }
    std::string acao() const
    {
        const std::lock_guard trava(m_mutex);
        return m_acao;
    }
    std::string corpo() const
    {
        const std::lock_guard trava(m_mutex);
        return m_corpo;
    }

private:
    httplib::Server m_server;
    std::optional<test::LacoServidor> m_laco;
    int m_porta = -1;
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::string m_resposta;
    int m_status = 200;
    std::string m_path;
    std::string m_acao;
    std::string m_corpo;
};

// Declares the SOAP-ENV and SOAP-ENC prefixes, which the bodies below use for faults and array
// types without declaring them again.
std::string envelope(const std::string& corpo)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
        + corpo + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// With an id the record can be the target of an href: id "1" answers href "#1". Without one the
// attribute is left out, as for an inline member. The numbers 1501, 77 and 2 are the ones the
// first test expects back.
std::string registro(const std::string& chave, const std::string& situacao, const std::string& id = {})
{
    return "<NS2:NFeStruct xmlns:NS2=\"urn:U_SDM\"" + (id.empty() ? std::string() : " id=\"" + id + "\"")
        + "><chave>" + chave + "</chave><situacao>" + situacao
        + "</situacao><serie>1</serie><dtautorizacao/><dtemissao/><dtcancelamento/><docdestinatario/>"
          "<nomedestinatario/><cnpj>12345678000190</cnpj><nnf>1501</nnf><codnf>77</codnf>"
          "<xmldestinatario/><eventos>2</eventos><email/></NS2:NFeStruct>";
}

class SdmTest : public ::testing::Test {
protected:
    // QCoreApplication keeps references to argc and argv, so both are members declared before
    // m_app and outlive it. The name takes three letters and the terminator, and argv ends in a
    // null pointer.
    int m_argc = 1;
    char m_nome[4] = "sdm";
    char* m_argv[2] = { m_nome, nullptr };
    QCoreApplication m_app { m_argc, m_argv };
    ServicoFalso servico;

    // Each call makes a new transport and proxy, so nothing carries over between queries except
    // the state of the server.
    std::shared_ptr<ISDM> isdm() { return GetISDM(false, servico.url() + sdm::kSoapPath); }
};

// The call is remote-procedure style: one element per argument, in order, typed, under the
// operation in the interface's namespace, with the operation's action.
TEST_F(SdmTest, TheQuerySendsItsArgumentsInOrderWithTheirTypes)
{
    servico.responde(envelope("<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\">"
                              "<return>"
        + registro("35240511222333000181550010000015011000000771", "AUTORIZADA") + "</return>"
        + "</NS1:ConsultaNotasDestinadasResponse>"));

    // The leading space in the last argument is deliberate data: the comparison below shows that
    // values travel untrimmed.
    const NFeStructArray lista = isdm()->ConsultaNotasDestinadas(QStringLiteral("7"),
        QStringLiteral("12345678000190"), QStringLiteral("07/05/2024"), QStringLiteral("08/05/2024"), 50,
        QStringLiteral(" chave LIKE '3524'"));

    EXPECT_EQ(servico.path(), "/XmlDbWS.dll/soap/ISDM");
    // The quotes are part of the SOAPAction header's value.
    EXPECT_EQ(servico.acao(), "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\"");
    const xml::Document pedido = xml::Document::parse(QByteArray::fromStdString(servico.corpo()));
    const xml::Namespaces ns { { "i", "urn:U_SDM-ISDM" } };
    const auto operacao = pedido.select(QStringLiteral("//i:ConsultaNotasDestinadas"), ns);
    // An assertion that stops the test, since the lines below index the first element.
    ASSERT_EQ(operacao.size(), 1);
    QStringList nomes;
    QStringList valores;
    for (const xml::Node& p : operacao[0].children()) {
        nomes << p.name();
        EXPECT_TRUE(p.namespaceUri().isEmpty()) << p.name().toStdString();
        valores << p.text();
    }
    EXPECT_EQ(nomes.join(u','), QStringLiteral("grupo,cnpj,datainicial,datafinal,limit,customwhere"));
    // None of the values contains the bar, so the joined text shows both their order and their
    // limits.
    EXPECT_EQ(
        valores.join(u'|'), QStringLiteral("7|12345678000190|07/05/2024|08/05/2024|50| chave LIKE '3524'"));
    EXPECT_EQ(operacao[0].children(QStringLiteral("limit"))[0].attributeNS(
                  QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")),
        QStringLiteral("xsd:int"));

    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].chave, QStringLiteral("35240511222333000181550010000015011000000771"));
    EXPECT_EQ(lista[0].situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(lista[0].nnf, 1501);
    EXPECT_EQ(lista[0].codnf, 77);
    EXPECT_EQ(lista[0].eventos, 2);
}

// An encoded array may carry its members as references beside the response; both shapes read the
// same, and an empty array is an empty list.
TEST_F(SdmTest, RepliesReadInlineReferencedOrEmpty)
{
    // The name is printed when a case fails. The keys are compared as a sequence, so the order of
    // the records counts: in the second case it is that of the references, "#1" then "#2".
    const struct {
        const char* nome;
        std::string corpo;
        std::vector<QString> chaves;
    } casos[] = {
        { "inline",
            "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return>"
                + registro("A", "AUTORIZADA") + registro("B", "CANCELADA")
                + "</return></NS1:ConsultaNotasDestinadasResponse>",
            { QStringLiteral("A"), QStringLiteral("B") } },
        { "referencias",
            "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return>"
            "<item href=\"#1\"/><item href=\"#2\"/></return></NS1:ConsultaNotasDestinadasResponse>"
                + registro("C", "AUTORIZADA", "1") + registro("D", "DENEGADA", "2"),
            { QStringLiteral("C"), QStringLiteral("D") } },
        { "vazia",
            "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\">"
            "<return SOAP-ENC:arrayType=\"NS2:NFeStruct[0]\"/></NS1:ConsultaNotasDestinadasResponse>",
            {} },
    };
    for (const auto& c : casos) {
        servico.responde(envelope(c.corpo));
        const NFeStructArray lista = isdm()->ConsultaNotasDestinadas(QStringLiteral("7"), {}, {}, {}, 50, {});
        std::vector<QString> chaves;
        for (const NFeStruct& d : lista)
            chaves.push_back(d.chave);
        EXPECT_EQ(chaves, c.chaves) << c.nome;
    }
}

TEST_F(SdmTest, AFaultIsAnError)
{
    // The fault comes with status 500, as SOAP 1.1 prescribes over HTTP; the error must still
    // carry the fault's own text rather than just report the status.
    servico.responde(envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                              "<faultstring>Grupo inexistente</faultstring></SOAP-ENV:Fault>"),
        500);
    // Caught by hand because the kind and the reason are checked, not only the type; FAIL covers a
    // query that returns normally.
    try {
        isdm()->ConsultaNotasDestinadas(QStringLiteral("9"), {}, {}, {}, 50, {});
        FAIL() << "no error";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::SoapFault);
        EXPECT_EQ(e.reason(), QStringLiteral("Grupo inexistente"));
    }
}

// Without an address the configured server is used, with the endpoint's path; its time-out comes
// from the settings too.
TEST_F(SdmTest, TheDefaultEndpointAndTimeOutComeFromTheSettings)
{
    // The slash at the end checks that the joined address does not get a double one.
    qputenv("NORVA_SDM_URL", servico.url().toUtf8() + "/");
    qputenv("NORVA_SDM_TIMEOUT", "4500");
    // The variables must be set before this line: the constructor reads the time-out, and GetISDM
    // reads the server's address.
    auto rio = std::make_shared<THTTPRIO>();
    const auto servicoConfigurado = GetISDM(false, {}, rio);
    // Removed before the query, so that it can only succeed with values already taken, and so that
    // they do not reach other tests in the process.
    qunsetenv("NORVA_SDM_URL");
    qunsetenv("NORVA_SDM_TIMEOUT");
    EXPECT_EQ(rio->URL(), servico.url() + QStringLiteral("/XmlDbWS.dll/soap/ISDM"));
    EXPECT_EQ(rio->client().timeout(), 4500);
    servico.responde(envelope("<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return/>"
                              "</NS1:ConsultaNotasDestinadasResponse>"));
    EXPECT_TRUE(servicoConfigurado->ConsultaNotasDestinadas({}, {}, {}, {}, 50, {}).empty());
    EXPECT_EQ(servico.path(), "/XmlDbWS.dll/soap/ISDM");
    // With the variable gone the default applies again, provided the installation sets no time-out
    // of its own.
    EXPECT_EQ(sdm::tempoLimiteMs(), 30000);
}

} // namespace
