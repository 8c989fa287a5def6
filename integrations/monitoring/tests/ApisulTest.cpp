/*
 * Drives the monitoring form against a fake SOAP peer and checks insert, search and cancel for
 * layout "A". Each test prepares the list's state in the fixture, registers a reply, opens a form
 * and clicks a button. It then reads back what the form left behind: the list's status and SMP
 * number, the coloured memo lines, the log rows and the request the peer received. The list's
 * state and the log rows belong to the fixture rather than to the form, so loops over several
 * cases set them again before each click.
 */
#include "integrations/monitoring/tests/Fixture.h"
#include "integrations/monitoring/tests/Peers.h"
#include "testing/Golden.h"

namespace monitoramento_teste {
namespace {

constexpr auto kCaminho = "/ApisulLog.Integracao.SMP.svc";

// Wraps a body in the Response and Result elements of the operation. The prefixes a and b are
// declared only here, so the bodies passed in must use exactly these two or declare their own, as
// the search reply does with c.
std::string envelope(const std::string& operacao, const std::string& corpo)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" + operacao
        + R"(Response xmlns="http://tempuri.org/"><)" + operacao
        + R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno" xmlns:b="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno">)"
        + corpo + "</" + operacao + "Result></" + operacao + "Response></s:Body></s:Envelope>";
}

// Builds one message list under the b prefix. The pair { 9, "Rota longa" } in "MensagensAviso"
// becomes one RetornoMensagem with Codigo 9 and that text. Texts go in unescaped, so they must
// already be valid XML content.
std::string mensagens(const char* lista, const std::vector<std::pair<int, const char*>>& itens)
{
    std::string s = std::string("<b:") + lista + ">";
    for (const auto& [codigo, texto] : itens)
        s += "<b:RetornoMensagem><b:Codigo>" + std::to_string(codigo) + "</b:Codigo><b:Mensagem>" + texto
            + "</b:Mensagem></b:RetornoMensagem>";
    return s + "</b:" + lista + ">";
}

class Apisul : public Monitoramento {
protected:
    test::PeerFalso servico;

    Apisul()
    {
        layout = QStringLiteral("A");
        token = QStringLiteral("48213");
        // The address is a process-wide environment variable, so it has to be set before a form
        // sends anything, and the destructor removes it to keep it from leaking into later tests.
        qputenv("NORVA_APISUL_SMP_URL", servico.url().toUtf8());
    }
    ~Apisul() override { qunsetenv("NORVA_APISUL_SMP_URL"); }

    void responde(const std::string& xml, int status = 200)
    {
        servico.respondeEm(kCaminho, xml, status, "text/xml; charset=utf-8");
    }

    // Looks for the token and the password in the three texts of each log row. With no rows it
    // passes without checking anything, so call it once rows are known to exist.
    void semToken() const
    {
        for (const LinhaLog& l : linhas) {
            for (const QString& t : { l.envio, l.retorno, l.mensagem })
                EXPECT_FALSE(t.contains(u"48213") || t.contains(kSenha)) << t.toStdString();
        }
    }
};

// The insert of a list with a tractor and two trailers, a driver and two destinations: the
// company first as the origin, one tracker entry, each address with its number once; recorded with
// status 7 and the send reported as done.
TEST_F(Apisul, TheInsertSendsTheTripAndRecordsTheSmp)
{
    responde(envelope("InsereSMP",
        "<b:TransacaoOk>true</b:TransacaoOk>" + mensagens("MensagensAviso", { { 9, "Rota longa" } })
            + mensagens("MensagensSucesso", { { 1, "SMP gerada" } })
            + "<a:AnoSMP>2026</a:AnoSMP><a:IdSMP>99001</a:IdSMP><a:NumeroSMP>7788</a:NumeroSMP>"));
    auto f = abre();
    f->btn_EnviaClick(nullptr);

    // Stops the test here when nothing was sent, since the checks below read the last request.
    ASSERT_EQ(servico.pedidos(), 1);
    EXPECT_EQ(servico.ultimo().header("SOAPAction"), "\"http://tempuri.org/ISMP/InsereSMP\"");
    EXPECT_TRUE(test::matchesBytesGolden(
        QByteArray::fromStdString(servico.ultimo().body), NORVA_GOLDEN("insere-smp-romaneio.xml")));
    EXPECT_EQ(status, 7);
    // The list keeps number and year joined by a slash: NumeroSMP 7788 and AnoSMP 2026 give
    // "7788/2026". IdSMP 99001 takes no part in it.
    EXPECT_EQ(smpRomaneio.toString(), u"7788/2026");
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_EQ(linhasDo(*f, ui::clGreen), (QStringList { "Código: 1 - SMP gerada", "SMP Inserido" }));
    EXPECT_EQ(linhasDo(*f, ui::clBlue), QStringList { "Código: 9 - Rota longa" });
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].identificador, u"InsereSMP INCLUSÃO");
    EXPECT_EQ(linhas[0].situacao, u"Integração Concluida");
    EXPECT_TRUE(linhas[0].envio.contains(u"<token>***</token>")) << linhas[0].envio.toStdString();
    EXPECT_TRUE(linhas[0].retorno.contains(u"SMP Inserido"));
    EXPECT_TRUE(f->mmRequest.Text().contains(u"<token>***</token>"));
    semToken();

    // A list that has its SMP is not sent again.
    f->memoRetorno.Clear();
    // The first click left a number on the list, so this one ends before any request and the
    // peer's count stays at 1. The memo was cleared so that only the second run's lines are
    // compared.
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(servico.pedidos(), 1);
    EXPECT_EQ(linhasDo(*f), (QStringList { "Executando Autenticação", "Romaneio já possui SMP" }));
}

// The reply kinds of the insert: what is recorded, shown and logged.
TEST_F(Apisul, TheInsertsReplyKinds)
{
    // "registra" says whether the SMP must end up on the list; number, status 7 and the form's
    // flag all follow it. A case with neither "registra" nor expected red lines is a failed call,
    // which is checked differently below.
    struct Caso {
        const char* nome;
        std::string resposta;
        int statusHttp;
        bool registra;
        QStringList vermelhas;
        QStringList situacoes;
    };
    const Caso casos[] = {
        { "accepted without success messages",
            envelope("InsereSMP",
                "<b:TransacaoOk>true</b:TransacaoOk><a:AnoSMP>2026</a:AnoSMP><a:NumeroSMP>7790</"
                "a:NumeroSMP>"),
            200, true, {}, { "Integração Concluida" } },
        { "refused",
            envelope("InsereSMP",
                mensagens("MensagensErro", { { 31, "Placa sem rastreador" }, { 32, "Motorista bloqueado" } })
                    + "<b:TransacaoOk>false</b:TransacaoOk>"),
            200, false,
            { "Código: 31 - Mensagem: Placa sem rastreador", "Código: 32 - Mensagem: Motorista bloqueado" },
            { "Integração Pendente (Cliente)" } },
        { "fault",
            R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring>Token 48213 expirado</faultstring></s:Fault></s:Body></s:Envelope>)",
            500, false, {}, { "Integração Pendente (Servidor)", "Integração Pendente (Servidor)" } },
        { "malformed", "<s:Envelope><s:Body>", 200, false, {},
            { "Integração Pendente (Servidor)", "Integração Pendente (Servidor)" } },
    };
    for (const Caso& c : casos) {
        linhas.clear();
        // Without this reset the number stored by the accepted case would make the next click stop
        // at "Romaneio já possui SMP" and send nothing.
        smpRomaneio = {};
        status = 0;
        responde(c.resposta, c.statusHttp);
        auto f = abre();
        f->btn_EnviaClick(nullptr);
        EXPECT_EQ(!smpRomaneio.isNull(), c.registra) << c.nome;
        EXPECT_EQ(f->vViagemFaturada, c.registra) << c.nome;
        EXPECT_EQ(status, c.registra ? 7 : 0) << c.nome;
        QStringList situacoes;
        for (const LinhaLog& l : linhas)
            situacoes << l.situacao;
        // A refusal by the provider leaves one client row. A fault or unreadable reply leaves two
        // server rows, one from the call and one from the abort that follows.
        EXPECT_EQ(situacoes, c.situacoes) << c.nome;
        const QStringList vermelhas = linhasDo(*f, ui::clRed);
        if (c.vermelhas.isEmpty() && !c.registra) {
            // A failed call: "Erro: " and its text, once from the call and once from the abort.
            ASSERT_EQ(vermelhas.size(), 2) << c.nome;
            EXPECT_TRUE(vermelhas[0].startsWith(u"Erro: ") && vermelhas[0].size() > 12)
                << vermelhas[0].toStdString();
            EXPECT_EQ(linhas[0].retorno, vermelhas[0]);
        } else {
            EXPECT_EQ(vermelhas, c.vermelhas) << c.nome;
        }
        // The fault case matters most here: its faultstring carries the token itself, so the reply
        // text must be masked as well as the request.
        semToken();
    }
}

// A time-out, a closed connection and an untrusted peer: "Erro: " and a clear text, the rows of the
// call and of the abort, and the list as it was.
TEST_F(Apisul, TransportFailuresLeaveTheListAsItWas)
{
    for (int caso = 0; caso < 3; ++caso) {
        linhas.clear();
        test::PeerFalso lento;
        // Both peers are declared outside the branches so that the one created stays alive until
        // the click has finished.
        std::unique_ptr<PeerQueFecha> fecha;
        std::unique_ptr<PeerTlsNaoConfiavel> tls;
        QString base = lento.url();
        if (caso == 0) {
            // The first peer holds its reply back, which makes the call run into its time-out.
            lento.retem();
        } else if (caso == 1) {
            fecha = std::make_unique<PeerQueFecha>();
            base = fecha->url();
            base.chop(5);
        } else {
            tls = std::make_unique<PeerTlsNaoConfiavel>();
            base = tls->url();
            base.chop(5);
        }
        // Replaces the address set by the fixture's constructor, so this pass talks to the failing
        // peer.
        qputenv("NORVA_APISUL_SMP_URL", base.toUtf8());
        auto f = abre();
        f->btn_EnviaClick(nullptr);
        const QStringList vermelhas = linhasDo(*f, ui::clRed);
        ASSERT_EQ(vermelhas.size(), 2) << caso;
        // "Erro: " takes 6 characters, so a length above 20 demands at least 15 characters of
        // explanation.
        EXPECT_TRUE(vermelhas[0].startsWith(u"Erro: ") && vermelhas[0].size() > 20)
            << vermelhas[0].toStdString();
        EXPECT_EQ(vermelhas[1], u"Erro: Operation aborted");
        ASSERT_EQ(linhas.size(), 2u) << caso;
        EXPECT_EQ(linhas[0].situacao, u"Integração Pendente (Servidor)");
        EXPECT_TRUE(smpRomaneio.isNull());
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(f->vViagemFaturada);
        semToken();
    }
}

// The search reopens the list for the states that say the SMP is gone, and keeps it for another;
// the cancellation clears it only when confirmed.
TEST_F(Apisul, SearchAndCancelOfTheSmp)
{
    // The flag tells whether the number must be cleared. The last entry shows that the comparison
    // is case-sensitive: "cancelada" keeps the SMP where "Cancelada" removes it.
    const std::pair<const char*, bool> estados[] = { { "Cancelada", true }, { "Não aprovada", true },
        { "Recusada", true }, { "Em andamento", false }, { "cancelada", false } };
    for (const auto& [estado, limpa] : estados) {
        smpRomaneio = QStringLiteral("7788/2026");
        status = 7;
        linhas.clear();
        responde(envelope("BuscaSMP",
            std::string(
                "<b:TransacaoOk>true</b:TransacaoOk><a:SMP xmlns:c=\"http://schemas.datacontract.org/2004/07/"
                "ApisulLog.Integracao.Modelo\"><c:AnoSMP>2026</c:AnoSMP><c:NumeroSMP>7788</"
                "c:NumeroSMP><c:Status>")
                + estado + "</c:Status></a:SMP>"));
        auto f = abre();
        f->btnCorrigeClick(nullptr);
        EXPECT_EQ(smpRomaneio.isNull(), limpa) << estado;
        EXPECT_EQ(status, limpa ? 0 : 7) << estado;
        EXPECT_TRUE(linhasDo(*f, ui::clGreen).contains(QString::fromUtf8(estado))) << estado;
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].identificador, u"BuscaSMP INCLUSÃO");
        // The search sends only the part before the slash: "7788/2026" on the list becomes 7788 in
        // the request.
        EXPECT_TRUE(QString::fromStdString(servico.ultimo().body).contains(u"<NumeroSMP>7788</NumeroSMP>"));
    }

    // With no number on the list, the search ends with a blue notice.
    smpRomaneio = {};
    auto sem = abre();
    sem->btnCorrigeClick(nullptr);
    EXPECT_EQ(linhasDo(*sem, ui::clBlue), QStringList { "Romaneio não possui SMP, necessita ser enviado" });

    for (const bool confirmada : { false, true }) {
        smpRomaneio = QStringLiteral("7788/2026");
        status = 7;
        // TransacaoOk is true in both passes, so SMPCancelada alone decides whether the number is
        // cleared and the green line appears.
        responde(envelope("CancelaSMP",
            std::string("<b:TransacaoOk>true</b:TransacaoOk><a:SMPCancelada>")
                + (confirmada ? "true" : "false") + "</a:SMPCancelada>"));
        // The answer to the confirmation must be queued before the click, once per pass.
        dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        auto f = abre();
        f->btnCancelaClick(nullptr);
        EXPECT_EQ(smpRomaneio.isNull(), confirmada);
        EXPECT_EQ(linhasDo(*f, ui::clGreen).contains(u"Cancelamento SMP Concluído"), confirmada);
    }

    // A failed search aborts: "Resolve" shows the abort's text and logs its failure row.
    smpRomaneio = QStringLiteral("7788/2026");
    linhas.clear();
    responde("falha", 503);
    auto f = abre();
    f->btnCorrigeClick(nullptr);
    const QStringList todas = linhasDo(*f);
    // Matches a whole memo line, so the abort's text stands here without the "Erro: " that the
    // insert puts before it.
    EXPECT_TRUE(todas.contains(u"Operation aborted")) << todas.join(u'\n').toStdString();
    EXPECT_FALSE(smpRomaneio.isNull());
    ASSERT_GE(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, u"Integração Pendente (Servidor)");
    semToken();
    dialogos->verify();
}

} // namespace
} // namespace monitoramento_teste
