/*
 * Checks how a trip is inserted, looked up and cancelled over SOAP, from the bytes of the request
 * to the members of the reply. A sample trip feeds both the golden comparison and the insert
 * calls. The calls share one client and one fake peer, whose answer is replaced before each step,
 * so the steps depend on their order. Refusals reported by the service come back as ordinary
 * results, while a fault, a reply without its result element or a missing address surfaces as
 * net::Error.
 */
#include "integrations/monitoring/SMP.h"

#include <QTimeZone>

#include "framework/ModuleContext.h"
#include "platform/net/Error.h"
#include "testing/Golden.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using namespace smp;

// A trip of a tractor with two trailers (one tracker), a driver and an origin with a destination.
SMPModeloIntegracao smpExemplo()
{
    // The golden file insere-smp.xml is compared with the request built from these values, so the
    // two have to change together.
    SMPModeloIntegracao s;
    s.CNPJEmbarcador = QStringLiteral("11222333000181");
    s.CNPJTransportadora = QStringLiteral("44555666000177");
    // A fixed offset of -3 * 3600 = -10800 seconds keeps the written date the same whatever the
    // machine's zone.
    s.DataInicioViagem = QDateTime(QDate(2026, 12, 28), QTime(7, 30), QTimeZone(-3 * 3600));
    s.IdTipoOperacao = 3;
    // Marked null on purpose, so the request shows a nil element beside members that are simply
    // left out.
    s.Observacao.nulo();
    RastreadorModeloIntegracao r;
    r.IdFabricante = 12;
    r.EmitenteCNPJ = QStringLiteral("44555666000177");
    r.Numero = QStringLiteral("RST-991");
    r.IdTipoComunicacao = 1;
    QList<VeiculoModeloIntegracao> veiculos;
    for (const auto& [placa, classe] :
        { std::pair { "ABC1D23", 1 }, std::pair { "CAR1A11", 2 }, std::pair { "CAR2B22", 2 } }) {
        VeiculoModeloIntegracao v;
        v.EmitenteCNPJ = QStringLiteral("44555666000177");
        v.IdTipoClassificacao = classe;
        v.TipoVeiculo = QStringLiteral("CARRETA");
        v.IdPerfil = 1;
        v.IdTipoFaturamento = 2;
        v.Placa = QString::fromLatin1(placa);
        v.Autonomo = true;
        // Only ABC1D23 has class 1. The two trailers leave the tracker list unset rather than
        // empty, which keeps the element out of their part of the request.
        if (classe == 1)
            v.Rastreadores = QList<RastreadorModeloIntegracao> { r };
        veiculos.append(v);
    }
    s.Veiculos = veiculos;
    MotoristaModeloIntegracao m;
    m.Nome = QStringLiteral("JOÃO MOTORISTA");
    m.IdTipoMotorista = 1;
    m.NumeroDocumento = QStringLiteral("12345678909");
    m.IdTipoDocumento = 1;
    s.Motoristas = QList<MotoristaModeloIntegracao> { m };
    SMPPontoModeloIntegracao origem;
    origem.Identificador = QStringLiteral("3 - FRIGORIFICO NORVA");
    origem.Endereco = QStringLiteral("RUA DA INDUSTRIA,100");
    origem.Pais = QStringLiteral("BR");
    origem.TempoPermanencia = 1;
    origem.IdTipoPontoSMP = 1;
    // The copy keeps the country and the stay of the origin; the lines below replace what differs.
    // The cargo is added to the destination after the copy, so the origin has none.
    SMPPontoModeloIntegracao destino = origem;
    destino.Identificador = QStringLiteral("501 - MERCADO BOM PRECO");
    destino.Endereco = QStringLiteral("AV BRASIL,200");
    destino.IdTipoPontoSMP = 2;
    SMPPontoCargaModeloIntegracao carga;
    carga.Projeto = QStringLiteral("DEMAIS PERCURSOS");
    carga.TipoCarga = QStringLiteral("DIVERSOS");
    // Built from decimal text rather than a floating-point literal, so 15230.50 is not rounded on
    // its way in.
    carga.ValorCarga = text::Decimal::fromPlainText(u"15230.50").value();
    destino.Cargas = QList<SMPPontoCargaModeloIntegracao> { carga };
    s.Pontos = QList<SMPPontoModeloIntegracao> { origem, destino };
    return s;
}

// Only what was set goes on the wire, in the types' namespaces, nil where set so, lists named
// after their member type, numbers and dates in the schema's forms.
TEST(SMP, TheInsertRequestCarriesWhatWasSet)
{
    EXPECT_TRUE(
        test::matchesBytesGolden(corpoInsereSMP(48213, smpExemplo()), NORVA_GOLDEN("insere-smp.xml")));
    BuscaSMPModeloIntegracao busca;
    // Set before the year, yet expected after it on the wire: the builder decides the order.
    busca.NumeroSMP = 7788;
    busca.AnoSMP = 2026;
    const QByteArray b = corpoBuscaSMP(5, busca);
    EXPECT_TRUE(b.contains("<AnoSMP>2026</AnoSMP><NumeroSMP>7788</NumeroSMP>")) << b.toStdString();
    EXPECT_FALSE(b.contains("IdSMP"));
    EXPECT_TRUE(b.contains("ApisulLog.Integracao.Modelo.Chamada"));
}

// Wraps any body, with no response or result element of its own, so it also serves for the fault
// and for the reply that lacks its result.
QByteArray envelope(const QByteArray& corpo)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)" + corpo
        + "</s:Body></s:Envelope>";
}

// Appended straight after an element's name, hence the leading space. The tag is left open so that
// a caller can add more attributes, as the nil reply does with prefix i.
const QByteArray kA
    = R"( xmlns:a="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno" xmlns:b="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno")";

// The three calls over a fake service: the action, the token masked in what the caller logs, and
// the reply's members read whatever their prefixes.
TEST(SMP, TheCallsReadTheirReplies)
{
    ModuleContext contexto; // the application the calls wait in
    test::PeerFalso servico;
    servico.respondeEm("/ApisulLog.Integracao.SMP.svc",
        envelope(R"(<InsereSMPResponse xmlns="http://tempuri.org/"><InsereSMPResult)" + kA
            + R"(><b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><b:MensagensAviso><b:RetornoMensagem><b:Codigo>9</b:Codigo><b:Mensagem>Rota longa</b:Mensagem></b:RetornoMensagem></b:MensagensAviso><b:MensagensSucesso><b:RetornoMensagem><b:Codigo>1</b:Codigo><b:Mensagem>SMP gerada</b:Mensagem></b:RetornoMensagem></b:MensagensSucesso><a:AnoSMP>2026</a:AnoSMP><a:IdSMP>99001</a:IdSMP><a:NumeroSMP>7788</a:NumeroSMP></InsereSMPResult></InsereSMPResponse>)")
            .toStdString(),
        200, "text/xml; charset=utf-8");
    // The address has to be in place before GetISMP, which reads it when the client is created.
    qputenv("NORVA_APISUL_SMP_URL", servico.url().toUtf8());
    qputenv("NORVA_NET_TIMEOUT", "2");
    auto smp = GetISMP();
    QString registrado;
    smp->BeforeExecute = [&](const QString& pedido) { registrado = pedido; };
    const RetornoInsereSMP r = smp->InsereSMP(48213, smpExemplo());
    EXPECT_TRUE(r.TransacaoOk);
    EXPECT_EQ(r.NumeroSMP, 7788);
    EXPECT_EQ(r.AnoSMP, 2026);
    // ASSERT rather than EXPECT: with an empty list, the [0] on the next line would be out of
    // range.
    ASSERT_EQ(r.MensagensSucesso.size(), 1);
    EXPECT_EQ(r.MensagensSucesso[0].Mensagem, u"SMP gerada");
    ASSERT_EQ(r.MensagensAviso.size(), 1);
    EXPECT_EQ(r.MensagensAviso[0].Codigo, 9);
    EXPECT_EQ(servico.ultimo().header("SOAPAction"), "\"http://tempuri.org/ISMP/InsereSMP\"");
    EXPECT_TRUE(registrado.contains(u"<token>***</token>")) << registrado.toStdString();
    EXPECT_FALSE(registrado.contains(u"48213"));

    servico.respondeEm("/ApisulLog.Integracao.SMP.svc",
        envelope(R"(<BuscaSMPResponse xmlns="http://tempuri.org/"><BuscaSMPResult)" + kA
            + R"(><b:TransacaoOk>true</b:TransacaoOk><a:SMP xmlns:c="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo"><c:AnoSMP>2026</c:AnoSMP><c:NumeroSMP>7788</c:NumeroSMP><c:Status>Cancelada</c:Status></a:SMP></BuscaSMPResult></BuscaSMPResponse>)")
            .toStdString(),
        200, "text/xml");
    BuscaSMPModeloIntegracao busca;
    busca.NumeroSMP = 7788;
    const RetornoBuscaSMP b = smp->BuscaSMP(1, busca);
    // possuiSMP tells whether the reply carried a trip. The trip's own members, such as Status,
    // are read into the same result object, so a caller should look at this flag before using
    // them.
    EXPECT_TRUE(b.possuiSMP);
    EXPECT_EQ(b.Status, u"Cancelada");

    servico.respondeEm("/ApisulLog.Integracao.SMP.svc",
        envelope(R"(<BuscaSMPResponse xmlns="http://tempuri.org/"><BuscaSMPResult)" + kA
            + R"( xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><b:MensagensErro><b:RetornoMensagem><b:Codigo>404</b:Codigo><b:Mensagem>SMP inexistente</b:Mensagem></b:RetornoMensagem></b:MensagensErro><b:TransacaoOk>false</b:TransacaoOk><a:SMP i:nil="true"/></BuscaSMPResult></BuscaSMPResponse>)")
            .toStdString(),
        200, "text/xml");
    // A refusal does not throw: TransacaoOk is false, the reason is in MensagensErro, and the nil
    // trip element counts as no trip even though it is present.
    const RetornoBuscaSMP semSmp = smp->BuscaSMP(1, busca);
    EXPECT_FALSE(semSmp.TransacaoOk);
    EXPECT_FALSE(semSmp.possuiSMP);
    ASSERT_EQ(semSmp.MensagensErro.size(), 1);
    EXPECT_EQ(semSmp.MensagensErro[0].Mensagem, u"SMP inexistente");

    servico.respondeEm("/ApisulLog.Integracao.SMP.svc",
        envelope(R"(<CancelaSMPResponse xmlns="http://tempuri.org/"><CancelaSMPResult)" + kA
            + R"(><b:TransacaoOk>true</b:TransacaoOk><a:SMPCancelada>true</a:SMPCancelada></CancelaSMPResult></CancelaSMPResponse>)")
            .toStdString(),
        200, "text/xml");
    CancelaSMPModeloIntegracao cancela;
    cancela.NumeroSMP = 7788;
    cancela.AnoSMP = 2026;
    EXPECT_TRUE(smp->CancelaSMP(1, cancela).SMPCancelada);
    // The parameter's element starts with a lower-case letter, unlike the operation's name.
    EXPECT_TRUE(servico.ultimo().body.find("<cancelaSMPModeloIntegracao") != std::string::npos);

    // A fault with status 500 and a reply without its result element are errors.
    servico.respondeEm("/ApisulLog.Integracao.SMP.svc",
        envelope(
            R"(<s:Fault><faultcode>s:Server</faultcode><faultstring>Token 48213 inválido</faultstring></s:Fault>)")
            .toStdString(),
        500, "text/xml");
    // Caught by hand instead of with EXPECT_THROW because the kind and the text of the error are
    // examined too. ADD_FAILURE is reached only if nothing was thrown.
    try {
        smp->InsereSMP(48213, smpExemplo());
        ADD_FAILURE();
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::SoapFault);
        // The service repeats the token in its fault text, so masking the request alone would not
        // keep it out of the error.
        EXPECT_FALSE(e.text().contains(u"48213")) << e.text().toStdString();
    }
    servico.respondeEm("/ApisulLog.Integracao.SMP.svc", envelope("<Outra/>").toStdString(), 200, "text/xml");
    // Status 200 does not save a reply whose body holds some other element: with no result to
    // read, the call throws instead of returning an empty result.
    EXPECT_THROW(smp->CancelaSMP(1, cancela), net::Error);
    qunsetenv("NORVA_APISUL_SMP_URL");
    qunsetenv("NORVA_NET_TIMEOUT");
}

TEST(SMP, WithoutAnAddressTheSettingIsAsked)
{
    // Cleared here as well, since the variable may come from the environment the tests were
    // started in.
    qunsetenv("NORVA_APISUL_SMP_URL");
    EXPECT_THROW(GetISMP(), net::Error);
}

} // namespace
