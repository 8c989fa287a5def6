/*
 * Checks how a CT-e endorsement is sent and how its reply is read. The reader is tested alone on
 * literal replies, while the sending tests run the whole path: a scripted database supplies the
 * insurer row, the module posts to a local HTTP server, and that server's reply comes back as a
 * record or an exception. The fixture joins the two ends by putting the local server's address in
 * an environment variable, so it must be set before a test sends. Tests change the insurer row or
 * the reply first, then call, then look at the request the server kept.
 */
#include "edoc/support/AverbacaoCTe.h"

#include <httplib.h>
#include <mutex>
#include <optional>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/net/Error.h"
#include "platform/ui/Application.h"
#include "testing/LacoServidor.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// The insurer's endorsement service: answers averbaCTe with the reply set, keeping the request.
class Seguradora {
public:
    // The handler runs on the HTTP server's threads while the tests set replies and read requests
    // from their own, so both sides take the mutex.
    Seguradora()
    {
        m_server.Post("/index.soap", [this](const httplib::Request& pedido, httplib::Response& resposta) {
            const std::lock_guard trava(m_mutex);
            m_corpo = pedido.body;
            m_acao = pedido.get_header_value("SOAPAction");
            m_tipo = pedido.get_header_value("Content-Type");
            resposta.status = m_status;
            resposta.set_content(m_resposta, "text/xml; charset=ISO-8859-1");
        });
        // The system picks a free port, so test runs side by side do not collide. Binding comes
        // before the loop starts, so url() has its port once the object is built.
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }
    // Members are destroyed in reverse order, so without this the mutex and strings the handler
    // uses would go before the loop object. Resetting it first keeps them alive until it has gone.
    ~Seguradora() { m_laco.reset(); }
    // The averbaCTe response carrying `retorno` as its string.
    void responde(const QString& retorno, int status = 200)
    {
        // Status and body change under one lock, so a request cannot get the new status with the
        // old body.
        const std::lock_guard trava(m_mutex);
        m_status = status;
        // The insurer's XML travels as escaped text inside <return>, not as child elements:
        // "<Resposta>" goes out as "&lt;Resposta&gt;". The client has to unescape it before it can
        // be parsed as a document of its own.
        m_resposta = QStringLiteral(
            "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<SOAP-ENV:Body><ns1:averbaCTeResponse xmlns:ns1=\"urn:ATMWebSvr\"><return>%1</return>"
            "</ns1:averbaCTeResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                         .arg(retorno.toHtmlEscaped())
                         .toStdString();
    }
    // Sends the body untouched, for replies that are no averbaCTe response: a SOAP fault or a
    // plain HTML page.
    void respondeBruto(const std::string& corpo, int status)
    {
        const std::lock_guard trava(m_mutex);
        m_status = status;
        m_resposta = corpo;
    }
    std::string corpo() const
    {
        // Returns a copy made under the lock, so the caller's text does not change if another
        // request arrives.
        const std::lock_guard trava(m_mutex);
        return m_corpo;
    }
    std::string acao() const
    {
        const std::lock_guard trava(m_mutex);
        return m_acao;
    }
    std::string tipo() const
    {
        const std::lock_guard trava(m_mutex);
        return m_tipo;
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }

private:
    httplib::Server m_server;
    std::optional<test::LacoServidor> m_laco;
    int m_porta = -1;
    // Mutable because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::string m_resposta, m_corpo, m_acao, m_tipo;
    int m_status = 200;
};

// Serves both as direct input to the reader and as the reply sent through the service, so both
// paths are held to the same protocol number, 0601234.
const QString kAverbado = QStringLiteral(
    "<Resposta><AVERBADO><NUMDOC>1501</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>2</FILIALDOC>"
    "<CNPJEMISSOR>11222333000181</CNPJEMISSOR><PROTOCOLO><DATA>2024-05-20</DATA><HORA>10:00:00</HORA>"
    "<PROTOCOLONUMERO>0601234</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Resposta>");

class Averbacao : public ::testing::Test {
protected:
    // The connection is built on the server, so the server has to be declared first.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    Seguradora seguradora;
    // UTILIZA_WEB_SERVICE, USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, CODIGO_ATM, ARQUIVO_CTE, XML_CANCELAMENTO
    std::vector<db::scripted::Row> seguros { { 1.0, QStringLiteral("joão.sé"), QStringLiteral("s3gur0-s3nh4"),
        QStringLiteral("ATM77"), QStringLiteral("<cteProc>autorizado</cteProc>"),
        QStringLiteral("<procEventoCTe>cancelado</procEventoCTe>") } };

    Averbacao()
    {
        ui::ensureQt(); // the HTTP client runs in Qt's event loop
        database.Attach(connection);
        qputenv("NORVA_AVERBACAO_URL", seguradora.url().toUtf8());
        // The rows are read from seguros when the query runs, not when the handler is added, so a
        // test may replace them after set-up. Their values must follow the column order given
        // here.
        server.addHandler("FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_SEGURO CS", [this](db::scripted::Call&) {
            return db::scripted::Answer::result(
                { { "UTILIZA_WEB_SERVICE", FieldType::Float }, { "USUARIO_WEB_SERVICE", FieldType::String },
                    { "SENHA_WEB_SERVICE", FieldType::String }, { "CODIGO_ATM", FieldType::String },
                    { "ARQUIVO_CTE", FieldType::Memo }, { "XML_CANCELAMENTO", FieldType::Memo } },
                seguros);
        });
    }
    // Unsets the address so that later tests in the same process do not post to a port that is
    // closed.
    ~Averbacao() override { qunsetenv("NORVA_AVERBACAO_URL"); }
};

// Needs neither database nor HTTP server: the reader takes the reply text alone.
TEST(AverbacaoRetorno, ReadsEachKindOfReplyIntoTheRecord)
{
    const TXMLAverbacao averbado = LeRetornoAverbacao(kAverbado);
    EXPECT_EQ(averbado.tipoRetorno, trAverbado);
    EXPECT_EQ(averbado.XML, kAverbado);
    EXPECT_EQ(averbado.NumDoc, u"1501");
    EXPECT_EQ(averbado.SerieDoc, u"1");
    EXPECT_EQ(averbado.FilialDoc, u"2");
    EXPECT_EQ(averbado.CNPJEmissor, u"11222333000181");
    EXPECT_EQ(averbado.DataAverbacao, u"2024-05-20");
    EXPECT_EQ(averbado.HoraAverbacao, u"10:00:00");
    EXPECT_EQ(averbado.ProtocoloAverbacao, u"0601234");

    struct Caso {
        QString resposta;
        TTipoRetorno tipo;
        QString protocolo, codigo, descricao;
    };
    // Each case gives the reply, then the expected kind, protocol, code and description. An empty
    // string means the field must stay empty, not that it goes unchecked. The document numbers in
    // these replies are not compared.
    const Caso casos[] = {
        { QStringLiteral(
              "<R><TESTE><NUMDOC>7</NUMDOC><PROTOCOLO><PROTOCOLONUMERO>T1</PROTOCOLONUMERO></PROTOCOLO>"
              "</TESTE></R>"),
            trTeste, "T1", "", "" },
        // Both tags: endorsed.
        { QStringLiteral(
              "<R><AVERBADO><PROTOCOLO><PROTOCOLONUMERO>A1</PROTOCOLONUMERO></PROTOCOLO></AVERBADO>"
              "<TESTE/></R>"),
            trAverbado, "A1", "", "" },
        { QStringLiteral(
              "<R><ERRO><NUMDOC>9</NUMDOC><ERRODETALHE><CODIGO>105</CODIGO><VALORENVIADO>10</VALORENVIADO>"
              "<VALORESPERADO>5</VALORESPERADO><LIMITE>8</LIMITE><DESCCOMPLETA>Valor acima do limite"
              "</DESCCOMPLETA></ERRODETALHE></ERRO></R>"),
            trErroAverbacao, "", "105", "Valor acima do limite" },
        // "001": endorsed before, with the earlier protocol.
        { QStringLiteral(
              "<R><ERRO><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Ja averbado</DESCCOMPLETA>"
              "<PROTOCOLO><PROTOCOLONUMERO>P001</PROTOCOLONUMERO></PROTOCOLO></ERRODETALHE></ERRO></R>"),
            trAverbado, "P001", "001", "Ja averbado" },
        // A lower-case tag counts for the kind, but its upper-case element is what is read.
        { QStringLiteral("<R><averbado><NUMDOC>3</NUMDOC></averbado></R>"), trErroAverbacao, "", "",
            "Resposta da averbação sem o elemento AVERBADO." },
        // Neither kind: an error outcome saying what was missing, the reply kept.
        { QStringLiteral("<R><OUTRO/></R>"), trErroAverbacao, "", "",
            "Resposta da averbação sem o elemento ERRO." },
        { QStringLiteral("<R><ERRO><NUMDOC>4</NUMDOC></ERRO></R>"), trErroAverbacao, "", "",
            "Resposta da averbação sem o elemento ERRODETALHE." },
    };
    for (const Caso& c : casos) {
        const TXMLAverbacao r = LeRetornoAverbacao(c.resposta);
        // The reply is printed on failure, since the loop gives no other sign of which case broke.
        EXPECT_EQ(r.tipoRetorno, c.tipo) << c.resposta.toStdString();
        EXPECT_EQ(r.ProtocoloAverbacao, c.protocolo) << c.resposta.toStdString();
        EXPECT_EQ(r.CodigoErro, c.codigo) << c.resposta.toStdString();
        EXPECT_EQ(r.DescCompletaErro, c.descricao) << c.resposta.toStdString();
        EXPECT_EQ(r.XML, c.resposta);
    }
    // A reply cut off before its closing tags must come back as an error record, not as an
    // exception. Only the start of the message is compared.
    const TXMLAverbacao ilegivel = LeRetornoAverbacao(QStringLiteral("<R><AVERBADO>"));
    EXPECT_EQ(ilegivel.tipoRetorno, trErroAverbacao);
    EXPECT_TRUE(ilegivel.DescCompletaErro.startsWith(u"Resposta da averbação sem XML legível"));
}

TEST_F(Averbacao, EndorsesOverRemoteProcedureSoapInLatin1)
{
    seguradora.responde(kAverbado);
    const TXMLAverbacao r = EnviaAverbacaoCTe(88, false);
    EXPECT_EQ(r.tipoRetorno, trAverbado);
    EXPECT_EQ(r.ProtocoloAverbacao, u"0601234");
    // The quotes are part of the SOAPAction header value, so they are expected too.
    EXPECT_EQ(seguradora.acao(), "\"urn:ATMWebSvr#averbaCTe\"");
    EXPECT_NE(seguradora.tipo().find("ISO-8859-1"), std::string::npos) << seguradora.tipo();
    // Decoding as Latin-1 makes the accent check meaningful: "ã" must have been sent as one byte.
    // Sent as UTF-8 it would read here as "Ã£", and "joão.sé" would not be found.
    const QString corpo = QString::fromLatin1(QByteArray::fromStdString(seguradora.corpo()));
    EXPECT_TRUE(corpo.contains(u"encoding=\"ISO-8859-1\"")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u"<usuario xsi:type=\"xsd:string\">joão.sé</usuario>")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u"<codatm xsi:type=\"xsd:string\">ATM77</codatm>"));
    // The authorised CT-e goes as an escaped string parameter, so its tags do not become part of
    // the SOAP body's structure.
    EXPECT_TRUE(corpo.contains(u"&lt;cteProc&gt;autorizado&lt;/cteProc&gt;")) << corpo.toStdString();
    // The CT-e number reaches the query as its first bound parameter.
    EXPECT_EQ(server.statements("NORVA_FIS.CTE_SEGURO")[0].params.at(0).value.toDouble(), 88);

    // With true, the text from XML_CANCELAMENTO must be in the request. The server keeps just the
    // latest body, so this looks at the second call.
    EnviaAverbacaoCTe(88, true);
    EXPECT_NE(seguradora.corpo().find("procEventoCTe"), std::string::npos);
}

TEST_F(Averbacao, NothingIsSentWithoutAQualifyingInsurerOrWithoutWebService)
{
    // No row means no insurer qualifies; the next row exists but has 0 in UTILIZA_WEB_SERVICE. The
    // two outcomes are told apart by their kind.
    seguros.clear();
    EXPECT_EQ(EnviaAverbacaoCTe(88, false).tipoRetorno, trNaoPossuiSeguradora);
    seguros = { { 0.0, QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("A"), QStringLiteral("x"),
        QString() } };
    EXPECT_EQ(EnviaAverbacaoCTe(88, false).tipoRetorno, trNaoUtilizaWebService);
    // Only the server's handler fills the body, so an empty one shows that neither call reached
    // the service.
    EXPECT_TRUE(seguradora.corpo().empty());
}

TEST_F(Averbacao, AFaultOrTransportErrorPassesToTheCallerWithoutThePassword)
{
    // The fault text repeats the very password held in the fixture's row, so the check below fails
    // if the service's words are passed on unfiltered.
    seguradora.respondeBruto("<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</"
                             "faultcode><faultstring>Usuario s3gur0-s3nh4 "
                             "invalido</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
        500);
    try {
        EnviaAverbacaoCTe(88, false);
        // Reached only when no exception was thrown; without it the test would pass with nothing
        // checked.
        ADD_FAILURE() << "a fault was read as an answer";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::SoapFault);
        EXPECT_FALSE(e.text().contains(u"s3gur0-s3nh4")) << e.text().toStdString();
    }
    // A gateway's HTML page is not SOAP at all, and must still surface as net::Error rather than
    // as an endorsement record.
    seguradora.respondeBruto("<html>erro</html>", 502);
    EXPECT_THROW(EnviaAverbacaoCTe(88, false), net::Error);
}

} // namespace
