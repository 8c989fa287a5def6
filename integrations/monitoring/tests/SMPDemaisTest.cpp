/*
 * Exercises the SOAP client returned by GetISMP against a fake HTTP peer, checking both the
 * request that leaves and the reply that is parsed back. The fixture hands the peer's address to
 * the client through the environment, which must be set before GetISMP is called. One table drives
 * most of the operations: each case pairs a canned result with a lambda that makes the call and
 * judges the reply. The request builders and the endpoint lookup are also called directly, without
 * a peer. The last tests take the endpoint from a service description, including descriptions for
 * which GetISMP has to throw.
 */
#include <QTimeZone>

#include "framework/ModuleContext.h"
#include "integrations/monitoring/SMP.h"
#include "platform/net/Error.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using namespace smp;

// The setting holds only the peer's base address, so the client must add this path itself to reach
// the answers registered under it.
const std::string kCaminho = "/ApisulLog.Integracao.SMP.svc";

// Wraps a result fragment in the names derived from the operation: FinalizaSMP gives
// FinalizaSMPResponse holding FinalizaSMPResult. TransacaoOk is already true in it, so a case that
// wants to prove more must check members of its own fragment. The prefixes a, b and i are bound
// here and may be used freely in the fragment; another prefix has to bring its own declaration.
std::string resposta(const std::string& operacao, const std::string& resultado)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" + operacao
        + R"(Response xmlns="http://tempuri.org/"><)" + operacao
        + R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno" xmlns:b="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><b:TransacaoOk>true</b:TransacaoOk>)"
        + resultado + "</" + operacao + "Result></" + operacao + "Response></s:Body></s:Envelope>";
}

class SMPServico : public ::testing::Test {
protected:
    // Declared before the peer, so it exists when the peer is built and is destroyed after it.
    ModuleContext contexto;
    test::PeerFalso servico;

    void SetUp() override
    {
        // Each test has its own peer with its own address, so the setting is written again for
        // every test.
        qputenv("NORVA_APISUL_SMP_URL", servico.url().toUtf8());
        qputenv("NORVA_NET_TIMEOUT", "2");
    }
    void TearDown() override
    {
        // Left set, the address of a destroyed peer would reach later tests in the same process,
        // including one that expects GetISMP to fail without it.
        qunsetenv("NORVA_APISUL_SMP_URL");
        qunsetenv("NORVA_NET_TIMEOUT");
    }
};

// Each of the other operations: its action, its parameter as sent, the token masked for the log,
// and the members of its reply.
TEST_F(SMPServico, TheOtherOperationsSendTheirParameterAndReadTheirReply)
{
    // The operation's name serves three times: in the reply's element names, in the expected
    // SOAPAction and in the failure trace. The text in enviado is searched for as a substring, so
    // it needs to hold only the part of the request that the case is about.
    struct Caso {
        const char* operacao;
        std::string resultado;
        std::function<bool(ISMP&)> chamaEConfere;
        std::string enviado;
    };
    const std::vector<Caso> casos {
        { "BuscaListaSMP",
            R"(<a:SMPs><a:SMPResumidaModeloIntegracao><a:AnoSMP>2026</a:AnoSMP><a:NumeroSMP>7788</a:NumeroSMP><a:Status>Em Viagem</a:Status></a:SMPResumidaModeloIntegracao><a:SMPResumidaModeloIntegracao><a:NumeroSMP>7789</a:NumeroSMP></a:SMPResumidaModeloIntegracao></a:SMPs>)",
            [](ISMP& s) {
                // The second item has neither year nor status, and must still be listed.
                const auto r = s.BuscaListaSMP(48213);
                return r.TransacaoOk && r.SMPs.size() == 2 && r.SMPs[0].Status == u"Em Viagem"
                    && r.SMPs[1].NumeroSMP == 7789;
            },
            "<BuscaListaSMP xmlns=\"http://tempuri.org/\"><token>48213</token></BuscaListaSMP>" },
        { "InserePontoSMP",
            R"(<b:MensagensSucesso><b:RetornoMensagem><b:Codigo>1</b:Codigo><b:Mensagem>Ponto inserido</b:Mensagem></b:RetornoMensagem></b:MensagensSucesso>)",
            [](ISMP& s) {
                // The expected text runs from the end of the point list into idSMP, which also
                // fixes the order of those two parameters.
                SMPPontoModeloIntegracao p;
                p.Identificador = QStringLiteral("77 - POSTO");
                const auto r = s.InserePontoSMP(48213, { p }, 99001);
                return r.MensagensSucesso.size() == 1 && r.MensagensSucesso[0].Mensagem == u"Ponto inserido";
            },
            "<SMPPontoModeloIntegracao><Identificador>77 - POSTO</Identificador></SMPPontoModeloIntegracao>"
            "</listPontoSMP><idSMP>99001</idSMP>" },
        { "FinalizaSMP", "<a:SMPFinalizada>true</a:SMPFinalizada>",
            [](ISMP& s) {
                // The expected text ends with the parameter's closing tag, so NumeroSMP must be
                // the last member sent.
                FinalizaSMPModeloIntegracao f;
                f.NumeroSMP = 7788;
                return s.FinalizaSMP(48213, f).SMPFinalizada;
            },
            "<NumeroSMP>7788</NumeroSMP></finalizaSMPModeloIntegracao>" },
        { "BuscaTiposCarga",
            R"(<a:TiposCarga><c:TipoCargaModeloIntegracao xmlns:c="x"><c:IdTipoCarga>4</c:IdTipoCarga><c:TipoCarga>FRIGORIFICADA</c:TipoCarga></c:TipoCargaModeloIntegracao></a:TiposCarga>)",
            [](ISMP& s) {
                // The reply binds prefix c to the made-up namespace x, so a reader that insisted
                // on the real namespace would find no members.
                BuscaTiposCargaModeloIntegracao b;
                b.TipoCarga = QStringLiteral("FRIG");
                const auto r = s.BuscaTiposCarga(48213, b);
                return r.TiposCarga.size() == 1 && r.TiposCarga[0].IdTipoCarga == 4
                    && r.TiposCarga[0].TipoCarga == u"FRIGORIFICADA";
            },
            "<TipoCarga>FRIG</TipoCarga></buscaTiposCargaModeloIntegracao>" },
        { "BuscaTipoCarga", R"(<a:TipoCarga i:nil="true"/>)",
            [](ISMP& s) { return !s.BuscaTipoCarga(48213, {}).TipoCarga.has_value(); },
            "<buscaTipoCargaModeloIntegracao" },
        { "BuscaSMPPlanoViagem",
            R"(<a:SMPPlanoViagem><a:SMPPlanoViagemModeloIntegracao><a:NumeroSMP>7788</a:NumeroSMP><a:PontosInteresse><a:SMPPlanoViagemPontoInteresseModeloIntegracao><a:Descricao>BALANÇA</a:Descricao><a:Latitude>-23.5</a:Latitude><a:Sequencia>2</a:Sequencia></a:SMPPlanoViagemPontoInteresseModeloIntegracao></a:PontosInteresse></a:SMPPlanoViagemModeloIntegracao></a:SMPPlanoViagem>)",
            [](ISMP& s) {
                BuscaSMPPlanoViagemModeloIntegracao b;
                FiltroBuscaSMPPlanoViagem f;
                // The number is set before the year, but AnoSMP is expected first on the wire: the
                // order comes from the request builder, not from the assignments.
                f.NumeroSMP = 7788;
                f.AnoSMP = 2026;
                b.BuscaSMPPlanoViagem = QList<FiltroBuscaSMPPlanoViagem> { f };
                const auto r = s.BuscaSMPPlanoViagem(48213, b);
                return r.SMPPlanoViagem.size() == 1 && r.SMPPlanoViagem[0].PontosInteresse.size() == 1
                    && r.SMPPlanoViagem[0].PontosInteresse[0].Latitude == -23.5
                    && r.SMPPlanoViagem[0].PontosInteresse[0].Descricao == u"BALANÇA";
            },
            "<FiltroBuscaSMPPlanoViagem><AnoSMP xmlns=\"http://schemas.datacontract.org/2004/07/"
            "ApisulLog.Modelo.Filtro.SMPPlanoViagem\">2026</AnoSMP>" },
        { "AtualizaPreSMPCarregamento", "",
            [](ISMP& s) {
                // With an empty fragment the reply proves only success; the weight is on the
                // request, where the parameter's element declares the pre-SMP namespace and holds
                // IdPreSMP alone.
                PreSMPCarregamentoModeloIntegracao p;
                p.IdPreSMP = 501;
                return s.AtualizaPreSMPCarregamento(48213, p).TransacaoOk;
            },
            "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP\"><IdPreSMP>501</IdPreSMP></"
            "preSMPModeloIntegracao>" },
        { "ReprogramaSMP", "", [](ISMP& s) { return s.ReprogramaSMP(48213, {}).TransacaoOk; },
            "<reprogramacaoModeloIntegracao" },
        { "InserePreSMP", "<IdPreSMP>501</IdPreSMP>",
            [](ISMP& s) { return s.InserePreSMP(48213, {}).IdPreSMP == 501; }, "<preSMP" },
    };
    auto smp = GetISMP();
    QString registrado;
    // The hook gets the request text meant for logging. The first case expects the real token in
    // the body sent, while the text seen here must have it masked, so the two are checked
    // separately.
    smp->BeforeExecute = [&](const QString& pedido) { registrado = pedido; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operacao);
        // The answer is replaced before each call, because its element names follow the operation.
        servico.respondeEm(kCaminho, resposta(c.operacao, c.resultado), 200, "text/xml");
        EXPECT_TRUE(c.chamaEConfere(*smp));
        // The quotes are part of the header's value, as SOAP 1.1 has it.
        EXPECT_EQ(servico.ultimo().header("SOAPAction"),
            std::string("\"http://tempuri.org/ISMP/") + c.operacao + "\"");
        EXPECT_NE(servico.ultimo().body.find(c.enviado), std::string::npos) << servico.ultimo().body;
        EXPECT_TRUE(registrado.contains(u"<token>***</token>"));
        EXPECT_FALSE(registrado.contains(u"48213"));
    }
    // A reply without TransacaoOk reads as refused.
    servico.respondeEm(kCaminho,
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><FinalizaSMPResponse "
        "xmlns=\"http://tempuri.org/\"><FinalizaSMPResult/></FinalizaSMPResponse></s:Body></s:Envelope>",
        200, "text/xml");
    EXPECT_FALSE(smp->FinalizaSMP(1, {}).TransacaoOk);
}

// A reprogrammed point carries its own elements, then its state; a pre-SMP's members go in the
// pre-SMP namespace; only what was set goes on the wire.
TEST(SMPDemais, TheReprogrammingAndThePreSMPCarryWhatWasSet)
{
    ReprogramaSMPModeloIntegracao r;
    r.NumeroSMP = 7788;
    SMPPontoReprogramacaoModeloIntegracao p;
    p.Identificador = QStringLiteral("501 - MERCADO");
    p.TempoPermanencia = 1;
    p.StatusPonto = QStringLiteral("Pendente");
    r.Pontos = QList<SMPPontoReprogramacaoModeloIntegracao> { p };
    const QByteArray corpo = corpoReprogramaSMP(5, r);
    EXPECT_TRUE(corpo.contains("<NumeroSMP>7788</NumeroSMP><Pontos xmlns=\"http://schemas.datacontract.org/"
                               "2004/07/ApisulLog.Integracao.Modelo\"><SMPPontoReprogramacaoModeloIntegracao>"
                               "<Identificador>501 - MERCADO</Identificador><TempoPermanencia>1</"
                               "TempoPermanencia><StatusPonto>Pendente</StatusPonto>"))
        << corpo.toStdString();
    // An unset member leaves no element at all, not an empty or nil one.
    EXPECT_FALSE(corpo.contains("AnoSMP"));

    PreSMPModeloIntegracao pre;
    pre.DocumentoControle = QStringLiteral("ROM 3/48213");
    // A third state besides unset and set: the element is sent, without a value and marked nil.
    pre.Observacao.nulo();
    PreSMPVeiculoModeloIntegracao v;
    v.Placa = QStringLiteral("ABC1D23");
    pre.Veiculos = QList<PreSMPVeiculoModeloIntegracao> { v };
    const QByteArray b = corpoInserePreSMP(5, pre);
    // The text is checked in two pieces, up to "<Observacao " and from ":nil", so the prefix
    // chosen for the nil attribute stays open.
    EXPECT_TRUE(b.contains("<DocumentoControle>ROM 3/48213</DocumentoControle><Observacao "))
        << b.toStdString();
    EXPECT_TRUE(b.contains(":nil=\"true\"/><Veiculos><PreSMPVeiculoModeloIntegracao><Placa>ABC1D23</Placa>"
                           "</PreSMPVeiculoModeloIntegracao></Veiculos>"))
        << b.toStdString();
    EXPECT_FALSE(b.contains("Motoristas"));
}

// The right address is surrounded by decoys: a service with another name has the right port name
// and comes first, and the right service lists another port first. Matching on the port alone, or
// taking the first port of SMP, would give an outro.invalid address. The %1 is filled with the
// base address by each test.
const char* const kDescricao = R"(<?xml version="1.0"?>
<wsdl:definitions xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/">
  <wsdl:service name="Outro"><wsdl:port name="BasicHttpBinding_ISMP"><soap:address location="http://outro.invalid/x"/></wsdl:port></wsdl:service>
  <wsdl:service name="SMP">
    <wsdl:port name="BasicHttpsBinding_ISMP"><soap:address location="https://outro.invalid/y"/></wsdl:port>
    <wsdl:port name="BasicHttpBinding_ISMP"><soap:address location="%1/smp/basic"/></wsdl:port>
  </wsdl:service>
</wsdl:definitions>)";

// With the description, the endpoint is its service SMP's port BasicHttpBinding_ISMP; the
// description's address is the endpoint's with "?singleWsdl" unless one is given.
TEST_F(SMPServico, TheServiceDescriptionGivesTheEndpoint)
{
    servico.respondeEm("/smp/basic", resposta("BuscaListaSMP", ""), 200, "text/xml");
    servico.respondeEm(
        kCaminho, QString::fromLatin1(kDescricao).arg(servico.url()).toStdString(), 200, "text/xml");
    auto smp = GetISMP(true);
    // The description is fetched inside GetISMP, so it is already the last request before any
    // operation is called. The target includes the query, while the peer finds its answer by path
    // alone.
    EXPECT_EQ(servico.ultimo().target, kCaminho + "?singleWsdl");
    EXPECT_TRUE(smp->BuscaListaSMP(1).TransacaoOk);
    EXPECT_EQ(servico.ultimo().path, "/smp/basic");

    servico.respondeEm(
        "/outra", QString::fromLatin1(kDescricao).arg(servico.url()).toStdString(), 200, "text/xml");
    // An address that is given is used as it stands, with no "?singleWsdl" added. The client is
    // dropped, since only the fetch matters here.
    GetISMP(true, servico.url() + QStringLiteral("/outra?wsdl"));
    EXPECT_EQ(servico.ultimo().target, "/outra?wsdl");

    // A description without the port, one that is no XML, and one that cannot be fetched.
    for (const auto& [corpo, status] : { std::pair { std::string("<definitions/>"), 200 },
             std::pair { std::string("<html"), 200 }, std::pair { std::string("falhou"), 500 } }) {
        servico.respondeEm(kCaminho, corpo, status, "text/xml");
        // All three fail while the client is being created, not at its first operation.
        EXPECT_THROW(GetISMP(true), net::Error) << corpo;
    }
}

TEST(SMPDemais, TheDescriptionNamesTheEndpointOfItsPort)
{
    EXPECT_EQ(enderecoDaDescricao(QString::fromLatin1(kDescricao).arg(u"http://h").toUtf8()),
        u"http://h/smp/basic");
    // The lookup itself answers unreadable input with an empty address instead of throwing.
    EXPECT_TRUE(enderecoDaDescricao("not xml").isEmpty());
}

} // namespace
