/*
 * Exercises the sending and cancelling of a monitored trip from the SQL it reads to the row it
 * updates, with a scripted database on one side and a fake HTTP peer on the other. The fixture
 * answers the queries from its own members, the code under test builds the SOAP request and posts
 * it to the peer, and the resulting UPDATE is caught with its parameters. Those members are read
 * when a query runs, so a test changes them before the call it wants affected, and clears the
 * caught updates between two sends. The last tests need no database: they cover the coloured log
 * lines, the choice of the service's address and the body of an unfilled trip.
 */
#include <map>
#include <memory>

#include "framework/ModuleContext.h"
#include "integrations/monitoring/EnvioViagemMonitoramento.h"
#include "integrations/monitoring/tests/Peers.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/net/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/xml/Document.h"
#include "testing/Golden.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Tests search for this text in the stored copies, the messages and the SQL transcript, so it must
// be something that occurs nowhere else in them. It has to stay plain ASCII because it is
// converted with fromLatin1.
constexpr auto kSenha = "s1v1r4-s3nh4";

// A whole hour of a day in December 2026, in local time: dia(28, 9) is 2026-12-28 09:00. A day
// beyond 31 or an hour beyond 23 would give an invalid date-time, not a later one.
QDateTime dia(int d, int h)
{
    return QDateTime(QDate(2026, 12, d), QTime(h, 0));
}

// Builds the reply by putting the operation's name into both wrapper elements: "ImportarViagem"
// with 4711 gives ImportarViagemResponse, inside it ImportarViagemResult, and inside that Id 4711.
// The message goes in unescaped, so it must not hold "<" or "&" unless a broken document is
// wanted. Identificador is fixed at 900, the fixture's list.
std::string retorno(const char* operacao, int id, const char* mensagem)
{
    // The first literal is wrapped in a std::string because two character pointers cannot be
    // joined with "+".
    return std::string(
               R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><)")
        + operacao + R"(Response xmlns="http://www.sivira.com.br/SiviraFull"><)" + operacao + "Result><Id>"
        + std::to_string(id) + "</Id><Mensagem>" + mensagem
        + "</Mensagem><Identificador>900</Identificador></" + operacao + "Result></" + operacao
        + "Response></soap:Body></soap:Envelope>";
}

// List 900 of company 3: two deliveries to delivery places (11 with an invoice of two items, 12
// with an invoice without items) and one to a customer without a place whose orders' invoices
// carry another list, so that it has none.
class ViagemSoap : public ::testing::Test {
protected:
    // Declaration order matters: the session is built on the server, and the context is attached
    // to the session. Members are destroyed in reverse, so the context goes first and the server
    // outlives both.
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    // Fixed at the same moment that the scripted SYSDATE answers, 28 December at 9:00.
    ui::FixedClock relogio { dia(28, 9) };
    test::PeerFalso sivira;

    // This address, the layout and the password are served as the company's parameters by a
    // handler that captures the fixture, so assigning to them in a test takes effect at the next
    // parameter query.
    QString url;
    QString layout = QStringLiteral("R");
    QString senha = QString::fromLatin1(kSenha);
    // Number of items on invoice 7001. The first item is added in any case, so values below 1
    // still give one item.
    int itensNota = 2;
    std::vector<std::vector<QVariant>> atualizacoes; // the ROMANEIO updates' parameters

    ViagemSoap()
    {
        // Set before any send, so that the peer that holds its reply ends in a timeout instead of
        // stalling the run. The variable belongs to the whole process, which is why the destructor
        // removes it again.
        qputenv("NORVA_NET_TIMEOUT", "1");
        contexto.database().Attach(sessao);
        url = sivira.url() + QStringLiteral("/sivirafull/Service.asmx");
        // The default reply is an accepted trip. A test that needs another one calls responde
        // again before sending.
        sivira.responde(retorno("ImportarViagem", 4711, "Viagem importada"), 200, "text/xml; charset=utf-8");
        regras();
    }
    ~ViagemSoap() override { qunsetenv("NORVA_NET_TIMEOUT"); }

    // Scripts an answer for each statement the send and the cancellation are expected to run. Rows
    // that are the same in all tests are fixed results; those that depend on a member or on a
    // bound parameter are handlers, evaluated at each call.
    void regras()
    {
        // ANOM-9 in this row is the cancellation code that the cancellation test expects back in
        // the request's Anomalia element.
        server.addHandler("FROM NORVA_VEN.PARAMETROS", [this](Call&) {
            return Answer::result(
                { { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                    { "WEB_SERVICE_HOST", FieldType::String }, { "WEB_SERVICE_URL", FieldType::String },
                    { "WEB_SERVICE_USUARIO", FieldType::String }, { "WEB_SERVICE_SENHA", FieldType::String },
                    { "CAMINHO_EXPORTACAO_XML", FieldType::String },
                    { "CODIGO_CANCELAMENTO", FieldType::String }, { "TIPO_MONITORAMENTO", FieldType::String },
                    { "LAYOUT_INTEGRACAO", FieldType::String } },
                { { 1, QVariant(), url, "norva.frigo", senha, QVariant(), "ANOM-9", "REFRIGERADO",
                    layout } });
        });
        server.addResult("PRG #8718",
            { { "SEQUENCIAL_ROMANEIO", FieldType::Float }, { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float },
                { "PLACA_VEICULO", FieldType::String }, { "CGC", FieldType::String },
                { "CODIGO_MUNICIPIO_IBGE", FieldType::Float }, { "CODIGO_REGIAO_VENDA", FieldType::Float },
                { "REGIAO_VENDA", FieldType::String }, { "TEMPERATURA_MINIMA", FieldType::Integer },
                { "TEMPERATURA_MAXIMA", FieldType::Integer }, { "TIPO_MONITORAMENTO", FieldType::String },
                { "MOTORISTA", FieldType::String }, { "FONE_MOTORISTA", FieldType::String },
                { "PESO_BRUTO", FieldType::Float } },
            { { 900.0, 44.0, "ABC1D23", "11222333000181", 4305108.0, 7.0, "SERRA GAUCHA", -18, -12,
                "REFRIGERADO", "JOÃO MOTORISTA", "(54) 99999-0000", 18250.5 } });
        // One row per stop. The third has no delivery place, zero coordinates and null estimates,
        // so the same envelope covers both filled and unset values.
        server.addResult("PRG #8717",
            { { "GRUPO", FieldType::String }, { "SEQUENCIA", FieldType::Integer },
                { "CODIGO", FieldType::String }, { "REFERENCIA", FieldType::String },
                { "ENDERECO", FieldType::String }, { "BAIRRO", FieldType::String },
                { "CIDADE", FieldType::String }, { "LATITUDE", FieldType::Float },
                { "LONGITUDE", FieldType::Float }, { "CODIGO_CLIENTE", FieldType::Float },
                { "SEQUENCIAL_LOCAL_ENTREGA", FieldType::Float },
                { "ESTIMATIVA_INICIO", FieldType::DateTime }, { "ESTIMATIVA_FIM", FieldType::DateTime } },
            { { "11", 1, "LOC-11", "MERCADO BOM PRECO", "AV BRASIL 200", "CENTRO", "FLORIANOPOLIS", -27.59,
                  -48.54, 501.0, 11.0, dia(29, 8), dia(29, 8) },
                { "12", 2, "LOC-12", "ATACADO DO VALE", "RUA DAS FLORES 55", "GARCIA", "BLUMENAU", -26.9,
                    -49.06, 502.0, 12.0, dia(30, 14), dia(30, 14) },
                { "C503", 3, "33444555000166", "EMPORIO SUL", "RUA XV 10", "CENTRO", "JOINVILLE", 0.0, 0.0,
                    503.0, 0.0, QVariant(), QVariant() } });
        server.addHandler("PRG #8716", [](Call& c) {
            const std::vector<db::Column> colunas = { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
                { "NOTA_SAIDA", FieldType::String }, { "SERIE", FieldType::Integer },
                { "ORDEM_CARREGAMENTO", FieldType::Integer }, { "RAZAO_SOCIAL", FieldType::String },
                { "PESO_BRUTO", FieldType::Float }, { "PESO_LIQUIDO", FieldType::Float },
                { "VALOR_TOTAL", FieldType::Float }, { "OBSERVACOES", FieldType::String },
                { "CODIGO_REPRESENTANTE", FieldType::String }, { "NOME_REPRESENTANTE", FieldType::String },
                { "FONE_REPRESENTANTE", FieldType::String }, { "EMAIL_REPRESENTANTE", FieldType::String },
                { "ESTIMATIVA", FieldType::DateTime } };
            // Chooses the invoice by the delivery place bound to the query: 11 gets invoice 1501
            // (7001), 12 gets 1502 (7002). Any other value gets the columns without rows, which
            // leaves a stop with no invoices.
            const double local = c.value("SEQUENCIAL_LOCAL_ENTREGA").toDouble();
            if (local == 11)
                return Answer::result(colunas,
                    std::vector<Row> { { 7001.0, "1501", 1, 1, "MERCADO BOM PRECO", 1210.25, 1180.0, 15230.55,
                        "PEDIDO 7001 ", "R-12", "ANA VENDAS", "(48) 3333-1111", "ana@norva.com.br",
                        dia(29, 8) } });
            if (local == 12)
                return Answer::result(colunas,
                    std::vector<Row> { { 7002.0, "1502", 1, 2, "ATACADO DO VALE", 500.0, 480.0, 8000.0, " ",
                        "R-12", "ANA VENDAS", "(48) 3333-1111", "ana@norva.com.br", dia(30, 14) } });
            return Answer::result(colunas, std::vector<Row> {});
        });
        server.addHandler("PRG #8715", [this](Call& c) {
            const std::vector<db::Column> colunas
                = { { "CODIGO_PRODUTO", FieldType::String }, { "DESCRICAO", FieldType::String },
                      { "UNIDADE", FieldType::String }, { "QUANTIDADE", FieldType::Float },
                      { "VALOR_UNITARIO", FieldType::Float }, { "PESO", FieldType::Float },
                      { "DATA_PRODUCAO", FieldType::DateTime }, { "DATA_VALIDADE", FieldType::DateTime },
                      { "PESO_LOTE", FieldType::Float }, { "PESO_EXPEDIDO", FieldType::Float },
                      { "TARA1", FieldType::Float }, { "TARA2", FieldType::Float } };
            std::vector<Row> linhas;
            // Only invoice 7001 has items; 7002 falls through to an empty result, the case of an
            // invoice whose item list is empty. Comparing doubles for equality is exact here
            // because both are small whole numbers.
            if (c.value("SEQUENCIAL_NOTA_SAIDA").toDouble() == 7001) {
                // A boxed product weighed by its lots and a bulk one by its dispatched weight.
                linhas.push_back({ "1020", "PICANHA RESFRIADA", "KG", 600.0, 45.9, 600.0, dia(20, 6),
                    QDateTime(QDate(2027, 1, 27), QTime(6, 0)), 600.0, 0.0, QVariant(), 10.25 });
                // Starts at 1 because the boxed product is already in the list: with itensNota at
                // 256 the loop adds 255 rows, 256 in all.
                for (int i = 1; i < itensNota; ++i)
                    linhas.push_back({ "2040", "COSTELA CONGELADA", "KG", 580.0, 12.5, 580.0, QVariant(),
                        QVariant(), 0.0, 610.0, QVariant(), QVariant() });
            }
            return Answer::result(colunas, linhas);
        });
        server.addResult(
            "SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } }, { { dia(28, 9) } });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { "FATURAMENTO01" } });
        // Keeps the parameters in the order the statement passes them, and the tests read them by
        // position. Reordering the parameters of either UPDATE therefore means changing the
        // indexes in the tests.
        server.addHandler("^UPDATE .*NORVA_VEN.ROMANEIO", [this](Call& c) {
            std::vector<QVariant> valores;
            for (const auto& p : c.params())
                valores.push_back(p.value);
            atualizacoes.push_back(valores);
            return Answer::affected(1);
        });
    }

    QStringList sql() const { return server.transcript(); }
    QString updates() const
    {
        QStringList linhas;
        for (const auto& e : server.statements("^UPDATE"))
            linhas << e.line();
        return linhas.join(u'\n');
    }

    // What one send hands back. The protocol starts at 99, a value no test expects, so a result of
    // -1, 0 or 4711 shows that the send itself wrote it.
    struct Envio {
        QString xmlEnvio, xmlRetorno, mensagem;
        qint32 protocolo = 99;
    };
    // Sends list 900 of company 3; grava is the store flag, and with false the list's row must not
    // be touched.
    Envio envia(bool grava = true)
    {
        Envio e;
        EnviaViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.protocolo, 3, 900, grava, e.mensagem);
        return e;
    }
};

// The request of the fixture's list against its golden envelope: texts never set absent, empty
// lists present, integers 0, unset nillable date-times nil, sums with one decimal; the copies keep
// the user and no password; the list goes "A" with the trip's id, the database time and user.
TEST_F(ViagemSoap, TheTripIsSentAsTheGoldenEnvelopeAndTheListAccepted)
{
    // An unusual separator serves two checks: a number formatted through the process's settings
    // would show a ";" in the XML, and a send that altered the settings would no longer leave ";"
    // behind.
    text::formatSettings().decimalSeparator = u';';
    const Envio e = envia();
    // Read before the next line overwrites it. The separator is put to "," ahead of the first
    // assertion, so a failing one cannot leave ";" in place for later tests.
    const QChar separador = text::formatSettings().decimalSeparator;
    text::formatSettings().decimalSeparator = u',';
    EXPECT_EQ(separador, u';') << "the process's number formats were changed";

    // Stops the test here if the send failed, since everything below reads its results; the
    // message says why it failed.
    ASSERT_EQ(e.protocolo, 4711) << e.mensagem.toStdString();
    EXPECT_EQ(e.mensagem, QStringLiteral("4711 - Viagem importada"));
    const test::PeerFalso::Recebido pedido = sivira.ultimo();
    EXPECT_EQ(pedido.path, "/sivirafull/Service.asmx");
    EXPECT_EQ(pedido.header("SOAPAction"), "\"http://www.sivira.com.br/SiviraFull/ImportarViagem\"");
    const xml::Document envelope = xml::Document::parse(QByteArray::fromStdString(pedido.body));
    // The envelope's last child is taken as the body, and its first child as the operation. Only
    // that element is compared, written out again with indentation, so the golden file does not
    // depend on the envelope around it or on the spacing of the request.
    const xml::Node operacao = envelope.root().children().last().children().first();
    EXPECT_TRUE(
        test::matchesBytesGolden(operacao.toDocument().toUtf8({ .declaration = false, .indent = true }),
            NORVA_GOLDEN("importar-viagem.xml")));

    EXPECT_TRUE(e.xmlEnvio.contains(QStringLiteral("<Login>norva.frigo</Login><Senha/>")))
        << e.xmlEnvio.toStdString();
    EXPECT_TRUE(e.xmlEnvio.contains(QStringLiteral("xmlns:soap=\"schemas.xmlsoap.org/soap/envelope/\"")));
    // The copy separates date and time with a space, while the request body uses a "T". The value
    // is the first stop's estimate, dia(29, 8).
    EXPECT_TRUE(
        e.xmlEnvio.contains(QStringLiteral("<EstimativaInicio>2026-12-29 08:00:00</EstimativaInicio>")));
    // Total of both invoices: 15230.55 + 8000.0 = 23230.55, written with one decimal as 23230.6.
    EXPECT_TRUE(e.xmlEnvio.contains(QStringLiteral("<Valor>23230.6</Valor>")));
    // The reply is also kept in a reworked form: Id follows ImportarViagemResponse directly,
    // without the ImportarViagemResult level and the namespace that the peer sent.
    EXPECT_TRUE(
        e.xmlRetorno.contains(QStringLiteral("<ImportarViagemResponse><Id>4711</Id><Mensagem>Viagem "
                                             "importada</Mensagem><Identificador>900</Identificador>")))
        << e.xmlRetorno.toStdString();
    for (const QString& copia : { e.xmlEnvio, e.xmlRetorno })
        EXPECT_FALSE(copia.contains(QString::fromLatin1(kSenha)));

    // Positions in the send's UPDATE: 0 and 1 the copies, 2 the status, 3 the date, 4 the user, 5
    // the protocol, 6 the list. The size is asserted first because front() on an empty vector is
    // undefined.
    ASSERT_EQ(atualizacoes.size(), 1u);
    const auto& u = atualizacoes.front();
    EXPECT_EQ(u[0].toString(), e.xmlEnvio);
    EXPECT_EQ(u[1].toString(), e.xmlRetorno);
    EXPECT_EQ(u[2].toString(), QStringLiteral("A"));
    EXPECT_EQ(u[3].toDateTime(), dia(28, 9));
    EXPECT_EQ(u[4].toString(), QStringLiteral("FATURAMENTO01"));
    EXPECT_EQ(u[5].toInt(), 4711);
    EXPECT_EQ(u[6].toDouble(), 900.0);
    EXPECT_FALSE(sql().join(u'\n').contains(QString::fromLatin1(kSenha)));
}

// A trip the service refuses (Id 0) leaves the list pending with its copies and no date, user or
// protocol; without the store flag nothing is written.
TEST_F(ViagemSoap, ARefusedTripLeavesTheListPending)
{
    sivira.responde(retorno("ImportarViagem", 0, "Placa sem rastreador"), 200, "text/xml");
    const Envio e = envia();
    // A refusal is an answer, so the protocol is the service's 0; -1 is kept for sends that got no
    // usable reply.
    EXPECT_EQ(e.protocolo, 0);
    EXPECT_EQ(e.mensagem, QStringLiteral("0 - Placa sem rastreador"));
    ASSERT_EQ(atualizacoes.size(), 1u);
    const auto& u = atualizacoes.front();
    EXPECT_EQ(u[2].toString(), QStringLiteral("P"));
    EXPECT_TRUE(u[3].isNull() && u[4].isNull() && u[5].isNull());
    EXPECT_FALSE(u[0].toString().isEmpty());

    // Without this the update of the first send would still be counted in the check below.
    atualizacoes.clear();
    envia(false);
    EXPECT_TRUE(atualizacoes.empty());
}

// The company's parameters are checked in order; a company without the SOAP layout sends nothing
// and says nothing.
TEST_F(ViagemSoap, TheParametersAreCheckedBeforeAnythingIsSent)
{
    struct Caso {
        QString layout, url, senha, mensagem;
    };
    // The loop overwrites the member url, so the working address is copied first for the cases
    // that need it.
    const QString ok = url;
    for (const Caso& c :
        { Caso { "T", ok, kSenha, "" }, Caso { "R", "", kSenha, "URL do webservice não está parametrizado!" },
            Caso { "R", ok, "", "A Senha do webservice não está parametrizado!" } }) {
        layout = c.layout;
        url = c.url;
        senha = c.senha;
        const Envio e = envia();
        EXPECT_EQ(e.mensagem, c.mensagem);
        // -1 here too, as nothing was sent. The peer's request count can be compared with 0 on
        // each pass because the fixture is new for this test and none of the cases may reach the
        // peer.
        EXPECT_EQ(e.protocolo, -1);
        EXPECT_EQ(sivira.pedidos(), 0);
        EXPECT_TRUE(atualizacoes.empty());
    }
}

// Every way the call can fail ends with the failure's text; nothing is stored, the protocol stays
// -1 and the password shows nowhere.
TEST_F(ViagemSoap, EachFailureOfThePeerEndsTheSendWithItsText)
{
    // These peers live outside the loop because the cases only take their addresses, and each must
    // still be listening when its case runs.
    monitoramento_teste::PeerQueFecha fecha;
    monitoramento_teste::PeerTlsNaoConfiavel tls;
    test::PeerFalso lento;
    // Accepting the call but holding back the reply is what brings about the timeout case.
    lento.retem();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* trecho;
    };
    // Each case either gives the usual peer a bad reply or points url at another address. In the
    // "no result" case the reply is well formed but answers CancelarViagem, so the failure must
    // name the ImportarViagemResult that was not found.
    const std::vector<Caso> casos = {
        { "fault",
            [this] {
                sivira.responde(
                    R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Login inválido</faultstring></soap:Fault></soap:Body></soap:Envelope>)",
                    500, "text/xml");
            },
            "Login inválido" },
        { "500", [this] { sivira.responde("indisponível", 500, "text/plain"); }, "500" },
        { "malformed", [this] { sivira.responde("<soap:Envelope><soap:Body>", 200, "text/xml"); }, "" },
        { "no result", [this] { sivira.responde(retorno("CancelarViagem", 1, "x"), 200, "text/xml"); },
            "ImportarViagemResult" },
        { "closed", [this, &fecha] { url = fecha.url(); }, "" },
        { "tls", [this, &tls] { url = tls.url(); }, "" },
        { "timeout", [this, &lento] { url = lento.url(); }, "" },
        { "plain http elsewhere",
            [this] { url = QStringLiteral("http://sivira.example.com/sivirafull/Service.asmx"); },
            "não tem endereço seguro (https)" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The address goes back to the usual peer before prepara runs, because a case may replace
        // it. In the opposite order the case's own address would be lost.
        url = sivira.url() + QStringLiteral("/sivirafull/Service.asmx");
        c.prepara();
        const Envio e = envia();
        EXPECT_TRUE(e.mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: ")))
            << e.mensagem.toStdString();
        // The fixed prefix is 29 characters long, so more than 32 means that at least four
        // characters of the failure's own text follow it.
        EXPECT_GT(e.mensagem.size(), 32);
        EXPECT_TRUE(e.mensagem.contains(QString::fromUtf8(c.trecho))) << e.mensagem.toStdString();
        EXPECT_FALSE(e.mensagem.contains(QString::fromLatin1(kSenha)));
        EXPECT_EQ(e.protocolo, -1);
        EXPECT_TRUE(atualizacoes.empty());
    }
}

// An invoice of more than 255 items would repeat the items' 8-bit sequence: it is refused by name
// before anything goes.
TEST_F(ViagemSoap, AnInvoiceOfMoreThan255ItemsIsRefusedBeforeSending)
{
    itensNota = 256;
    const Envio e = envia();
    EXPECT_EQ(e.mensagem,
        QStringLiteral(
            "Falha no envio do XML. Erro: A nota fiscal 1501 tem mais de 255 itens, mais do que o serviço "
            "de monitoramento numera. Nada foi enviado."));
    // Checked before the second send below, which does reach the peer and raises the count.
    EXPECT_EQ(sivira.pedidos(), 0);
    EXPECT_TRUE(atualizacoes.empty());
    // The largest number that still fits an 8-bit sequence: 255 items go through, 256 do not.
    itensNota = 255;
    EXPECT_EQ(envia().protocolo, 4711);
}

// The cancellation sends the company's code as the anomaly and marks the list "C"; a refused one
// leaves the list's row as it was.
TEST_F(ViagemSoap, TheCancellationMarksTheListOrLeavesItAsItWas)
{
    sivira.responde(retorno("CancelarViagem", 4711, "Viagem cancelada"), 200, "text/xml");
    QString xmlRetorno, mensagem;
    qint32 protocolo = 0;
    // The list's number is passed as text for the request, yet the UPDATE must receive it as the
    // number 900.
    CancelaViagemMonitoramento(4711, QStringLiteral("900"), {}, 3, xmlRetorno, protocolo, true, mensagem);
    EXPECT_EQ(protocolo, 4711);
    EXPECT_EQ(mensagem, QStringLiteral("4711 - Viagem cancelada"));
    const std::string corpo = sivira.ultimo().body;
    EXPECT_NE(
        corpo.find(
            "<IdViagem>4711</IdViagem><Identificador>900</Identificador><Cnpj/><Anomalia>ANOM-9</Anomalia>"),
        std::string::npos)
        << corpo;
    EXPECT_TRUE(xmlRetorno.contains(QStringLiteral("<CancelarViagemResponse><Id>4711</Id>")));
    ASSERT_EQ(atualizacoes.size(), 1u);
    // The cancellation's UPDATE has its own order: status at 0, date at 1 and the list at 3,
    // unlike the send's.
    EXPECT_EQ(atualizacoes[0][0].toString(), QStringLiteral("C"));
    EXPECT_EQ(atualizacoes[0][1].toDateTime(), dia(28, 9));
    EXPECT_EQ(atualizacoes[0][3].toDouble(), 900.0);

    atualizacoes.clear();
    // protocolo and mensagem still hold the first call's 4711 and text, so the values expected
    // below can only come from this second call.
    sivira.responde(retorno("CancelarViagem", 0, "Viagem em andamento"), 200, "text/xml");
    CancelaViagemMonitoramento(4711, QStringLiteral("900"), {}, 3, xmlRetorno, protocolo, true, mensagem);
    EXPECT_EQ(protocolo, 0);
    EXPECT_EQ(mensagem, QStringLiteral("0 - Viagem em andamento"));
    // The store flag is true here as well, but a refused cancellation writes nothing, whereas a
    // refused send stores "P" with its copies.
    EXPECT_TRUE(atualizacoes.empty());
}

} // namespace

namespace {

// The manager's progress lines: bold for every colour but black.
TEST(ViagemSoapLog, TheLineIsBoldUnlessBlack)
{
    ui::RichEdit log(nullptr, QStringLiteral("memoLog"));
    AdicionaLinhaLog(&log, QStringLiteral("Iniciando"), ui::clBlack);
    AdicionaLinhaLog(&log, QStringLiteral("Erro: x"), ui::clRed);
    // A null log must be accepted and ignored: of three calls only two lines arrive, the red one
    // at index 1.
    AdicionaLinhaLog(nullptr, QStringLiteral("sem painel"), ui::clRed);
    ASSERT_EQ(log.LineCount(), 2);
    EXPECT_EQ(log.Line(1), QStringLiteral("Erro: x"));
    EXPECT_EQ(log.LineColor(1), ui::clRed);
    EXPECT_FALSE(log.LineBold(0));
    EXPECT_TRUE(log.LineBold(1));
}

// Without an address the interface binds to the installation's setting with the endpoint's path;
// without the setting it says so.
TEST(ViagemSoapFactory, AnEmptyAddressTakesTheSettingsEndpoint)
{
    // No fixture stands behind this test, so it asks for Qt itself before using the peer.
    ui::ensureQt();
    test::PeerFalso peer;
    peer.responde(retorno("CancelarViagem", 5, "ok"), 200, "text/xml");
    // The slash added at the end is deliberate input: joined to the endpoint's path it must still
    // give "/sivirafull/Service.asmx", with no doubled slash.
    qputenv("NORVA_SIVIRA_URL", (peer.url() + QStringLiteral("/")).toUtf8());
    const sivira::Retorno r = sivira::GetSiviraFullWebServiceSoap(false, {})->CancelarViagem(
        QStringLiteral("norva"), QStringLiteral("s3nh4"), 5, QStringLiteral("900"), {}, QStringLiteral("A"));
    EXPECT_EQ(r.Id, 5);
    EXPECT_EQ(peer.ultimo().path, "/sivirafull/Service.asmx");
    qputenv("NORVA_SIVIRA_URL", "");
    // The failure comes from obtaining the interface, before any operation is called.
    EXPECT_THROW(sivira::GetSiviraFullWebServiceSoap(false, {}), net::Error);
    qunsetenv("NORVA_SIVIRA_URL");
}

} // namespace

namespace {

// A trip never filled (its list not found): no text and no list goes, integers as 0, Booleans as
// false, date-times as the zero date-time, nillable decimals and date-times as nil.
TEST(ViagemSoapWire, ATripNeverFilledCarriesOnlyWhatAlwaysGoes)
{
    const QString corpo
        = QString::fromUtf8(sivira::corpoImportarViagem(QStringLiteral("u"), QStringLiteral("s"), {}));
    // Peso is matched up to its namespace declaration, since a nil element carries attributes in
    // its opening tag. 1899-12-30 is day zero of the date-time type, so an unset date that is not
    // nillable goes out as that day.
    for (const char* presente :
        { "<IdCliente>0</IdCliente>", "<PossuiOrdemEspecial>false</PossuiOrdemEspecial>",
            "<EstimativaInicio>1899-12-30T00:00:00</EstimativaInicio>", "<Peso xmlns:i=", "i:nil=\"true\"",
            "<QtdCaixas>0</QtdCaixas>" })
        EXPECT_TRUE(corpo.contains(QString::fromLatin1(presente))) << presente;
    // The names have no closing ">" so that an element with attributes or a self-closed one would
    // be caught too.
    for (const char* ausente : { "<Identificador", "<Entregas", "<Placa", "<NumeroOrdemCarregamento" })
        EXPECT_FALSE(corpo.contains(QString::fromLatin1(ausente))) << ausente;
}

} // namespace
