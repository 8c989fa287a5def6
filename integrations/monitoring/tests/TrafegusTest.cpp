/*
 * Presses the buttons of the trip form against a fake REST peer, then compares the requests
 * received, the lines shown, the rows logged and the ids and status stored. The peer's answers and
 * the inherited fixture's state are prepared before the form is opened. A full send looks up the
 * vehicle, the driver, an assistant if there is one and the carrier, then registers the trip and
 * puts it into effect. Status follows the trip: 0 when it was not registered, 1 when registered
 * only, 2 when in effect and 3 when cancelled. The failure cases check that the send stops at the
 * step that failed and leaves a readable trace.
 */
#include <QTimeZone>

#include "integrations/monitoring/tests/Fixture.h"
#include "integrations/monitoring/tests/Peers.h"
#include "testing/Golden.h"

namespace monitoramento_teste {
namespace {

// Adds to the shared fixture a fixed clock and a search for secrets in what was logged.
class Trafegus : public Monitoramento {
protected:
    Trafegus()
    {
        // The trip's times carry the workstation's offset: fixed here, whatever the machine's zone.
        relogio.set(QDateTime(QDate(2026, 12, 28), QTime(9, 0), QTimeZone(-3 * 3600)));
    }

    // Goes through the free-text fields of each stored row and the lines shown by the form. It
    // proves something only after a send, when there are rows and lines to look at.
    void naoVazaSegredos(const TF_IntegracaoMonitoramentoViagens& f) const
    {
        for (const LinhaLog& l : linhas) {
            for (const QString& texto : { l.envio, l.retorno, l.mensagem, l.identificador })
                EXPECT_FALSE(
                    texto.contains(kSenha) || texto.contains(u"dHJhZi") || texto.contains(kCodigoApp))
                    << texto.toStdString();
        }
        const QString log = linhasDo(f).join(u'\n');
        EXPECT_FALSE(log.contains(kSenha) || log.contains(kCodigoApp)) << log.toStdString();
    }
};

// Vehicle found, driver registered, no assistant, carrier found, trip registered with its body and
// put into effect: status 2 and the send reported as done.
TEST_F(Trafegus, AWholeSendEndsWithTheTripInEffect)
{
    auto f = abre();
    f->btn_EnviaClick(nullptr);

    EXPECT_EQ(status, 2);
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_FALSE(f->vErro);
    EXPECT_EQ(idEquipamento.toString(), u"501");
    // Each pair holds the employee's own number and the code the service knows them by: 6001 is
    // also the key of the driver's log row, and 88 is the service's.
    ASSERT_EQ(idsFuncionario.size(), 1u);
    EXPECT_EQ(idsFuncionario[0].first.toDouble(), 6001);
    EXPECT_EQ(idsFuncionario[0].second, u"88");
    EXPECT_EQ(idViagem.toString(), u"4455");
    EXPECT_EQ(linhasDo(*f),
        (QStringList { "Executando Autenticação", "Buscando veículo",
            "Veículo encontrado, iniciando atualização do veículo", "Buscando motorista",
            "Motorista não encontrado, iniciando inclusão do motorista", "Enviando Motorista",
            "Motorista enviado com sucesso!", "Buscando Transportador", "Transportador encontrado",
            "Enviando Viagem", "Viagem enviado com sucesso!", "Efetivando Viagem",
            "Viagem Efetivada com sucesso!" }));

    const auto pedidos = trafegus.recebidos();
    // Stops the test on any other count, which keeps the loop below within the six expected
    // entries.
    ASSERT_EQ(pedidos.size(), 6u);
    // The slash in the carrier's document must travel as %2F; sent plainly, it would split the
    // document into two path segments.
    const std::pair<const char*, const char*> esperados[]
        = { { "GET", "/api/veiculo/busca/ABC1D23" }, { "GET", "/api/motorista/busca/123.456.789-09" },
              { "POST", "/api/motorista/envio" }, { "GET", "/api/transportador/busca/11.222.333%2F0001-81" },
              { "POST", "/api/viagem/envio" }, { "PUT", "/api/viagem/4455/status" } };
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        EXPECT_EQ(pedidos[i].method, esperados[i].first);
        EXPECT_EQ(pedidos[i].target, esperados[i].second);
        EXPECT_EQ(pedidos[i].header("X-App-Trafegus"), kCodigoApp);
        EXPECT_EQ(pedidos[i].header("Authorization"),
            "Basic " + QByteArray("norva:tr4f-s3nh4").toBase64().toStdString());
    }
    // The search found no driver, so this request registers one.
    EXPECT_EQ(
        pedidos[2].body, R"({"motorista":[{"cpf_motorista":"123.456.789-09","nome":"JOÃO MOTORISTA"}]})");
    // The comparison is exact, including the space before the opening brace.
    EXPECT_EQ(pedidos[5].body, R"( {"status_viagem": {"id_novo_status": 1}})");
    EXPECT_TRUE(test::matchesBytesGolden(
        QByteArray::fromStdString(pedidos[4].body), NORVA_GOLDEN("viagem-trafegus.json")));

    // Six requests leave five rows: the driver's search that found nothing writes none, and the
    // registration after it writes the driver's row. The key changes with the step, being the
    // driver's number or the carrier's document where those apply and 900 elsewhere.
    QStringList identificadores;
    for (const LinhaLog& l : linhas)
        identificadores << l.identificador + QStringLiteral(" | ") + l.chave + QStringLiteral(" | ")
                + l.mensagem;
    EXPECT_EQ(identificadores,
        (QStringList { "BuscarVeiculo Placa: ABC1D23 CONSULTA | 900 | Sucesso",
            "EnviarMotorista Romaneio: 900 INCLUSÃO | 6001 | Sucesso",
            "BuscarTransportador Romaneio: 900 CONSULTA | 11.222.333/0001-81 | Sucesso",
            "InserirViagem Romaneio: 900 INCLUSÃO | 900 | Sucesso",
            "Efetivando viagem INCLUSÃO | 900 | Sucesso" }));
    // A search has no body, so its row keeps the full address as the text sent.
    EXPECT_EQ(linhas[0].envio, url + QStringLiteral("veiculo/busca/ABC1D23"));
    EXPECT_EQ(linhas[4].envio, u"{}");
    naoVazaSegredos(*f);
}

// With an assistant and a CT-e for the customer, the assistant goes through its search and the CT-e
// with its NF-e into both the delivery place and the destination.
TEST_F(Trafegus, AssistantAndCteOfTheDeliveries)
{
    // The fixture's data is changed before the form is opened, so that the send sees it.
    possuiEntregador = 1;
    ctes = { { QStringLiteral("3301"), 1250.75 } };
    trafegus.respondeEm("/api/ajudante/busca/", R"({"ajudante":[{"codigo":"61"}]})");
    auto f = abre();
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(status, 2);
    ASSERT_EQ(idsFuncionario.size(), 2u);
    EXPECT_EQ(idsFuncionario[1].first.toDouble(), 6002);
    EXPECT_EQ(idsFuncionario[1].second, u"61");
    const auto pedidos = trafegus.recebidos();
    // The assistant's search is the extra request. It sits at index 3 and moves the trip's body
    // from index 4 to 5. Since the search finds a code, no registration follows it.
    ASSERT_EQ(pedidos.size(), 7u);
    EXPECT_EQ(pedidos[3].target, "/api/ajudante/busca/987.654.321-00");
    const QString corpo = QString::fromStdString(pedidos[5].body);
    // Two occurrences, one for the delivery place and one for the destination; a count of 1 would
    // mean that one of them was left out.
    EXPECT_EQ(corpo.count(u"\"vlco_numero\": \"3301\""), 2) << corpo.toStdString();
    EXPECT_EQ(corpo.count(u"\"vlco_valor\": \"1250.75\""), 2);
    EXPECT_EQ(corpo.count(u"\"vnfi_valor\": \"15230.5\""), 2);
}

// A refused effect leaves the trip registered and the send not done; "Resolve" puts it into effect,
// and "Cancela" (confirmed) cancels it. "Cancela" answered No changes nothing.
TEST_F(Trafegus, RefusedEffectThenResolveThenCancel)
{
    // Only the last step is refused; the trip itself is still accepted, which is why status ends
    // at 1 and not at 0.
    trafegus.respondeEm("/api/viagem/4455/status", R"({"erro":"viagem em análise"})", 409);
    auto f = abre();
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(f->vViagemFaturada);
    // The refusal is shown as the peer wrote it, with the whole body as one red line.
    EXPECT_EQ(linhasDo(*f, ui::clRed), QStringList { QString::fromUtf8(R"({"erro":"viagem em análise"})") });
    EXPECT_EQ(linhas.back().identificador, u"Efetivando viagem INCLUSÃO");
    EXPECT_EQ(linhas.back().mensagem, u"Falha");
    // A 409 is classed with the client's errors, as the 401 is in the failure table further down.
    EXPECT_EQ(linhas.back().situacao, u"Integração Pendente (Cliente)");

    trafegus.respondeEm("/api/viagem/4455/status", R"({"status":"efetivada"})", 201);
    // Emptied so that the next check sees only the lines of the following click.
    f->memoRetorno.Clear();
    f->btnCorrigeClick(nullptr);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(linhasDo(*f, ui::clGreen), QStringList { QStringLiteral("Viagem Efetivada com sucesso!") });

    dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrNo);
    // A marker value: if it is still there after the click, the handler left before recording an
    // action. The request count taken next shows that nothing was sent either.
    f->actionButton = QStringLiteral("antes");
    const int antes = trafegus.pedidos();
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(f->actionButton, u"antes");
    EXPECT_EQ(trafegus.pedidos(), antes);

    dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(status, 3);
    // Cancelling sends new status 2 where putting into effect sends 1, and goes to the path ending
    // in cancela instead of status.
    EXPECT_EQ(trafegus.ultimo().body, R"( {"status_viagem": {"id_novo_status": 2}})");
    EXPECT_EQ(trafegus.ultimo().target, "/api/viagem/4455/cancela");
    EXPECT_EQ(linhas.back().identificador, u"Cancelamento viagem INCLUSÃO");

    // A cancelled trip is refused by every button that would send it.
    f->memoRetorno.Clear();
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(linhasDo(*f, ui::clRed), QStringList { QStringLiteral("Atenção Viagem Cancelada") });
    dialogos->verify();
}

// Refused sends: the vehicle's stops the road without a row; the trip's leaves status 0.
TEST_F(Trafegus, RefusedSendsStopTheRoad)
{
    // An empty list means the vehicle was not found, so the send goes on to register it, and that
    // is the request refused here.
    trafegus.respondeEm("/api/veiculo/busca/", R"({"veiculo":[]})");
    trafegus.respondeEm("/api/veiculo/envio", R"({"error":["placa inválida"]})", 400);
    auto f = abre();
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(linhasDo(*f, ui::clRed), QStringList { QString::fromUtf8(R"(Falha! ["placa inválida"])") });
    EXPECT_TRUE(f->vErro);
    // The search and the refused registration; the driver, the carrier and the trip are never
    // reached.
    EXPECT_EQ(trafegus.pedidos(), 2);
    EXPECT_TRUE(linhas.empty());
    EXPECT_FALSE(f->vViagemFaturada);

    // Replaces the earlier answer for the same path, so this time the vehicle is found and the
    // send gets as far as the trip.
    trafegus.respondeEm("/api/veiculo/busca/", R"({"veiculo":[{"codigo":"501"}]})");
    trafegus.respondeEm("/api/viagem/envio", R"({"mensagem":["PGR inválido"]})");
    auto g = abre();
    g->btn_EnviaClick(nullptr);
    EXPECT_EQ(linhasDo(*g, ui::clRed), QStringList { QStringLiteral(R"(["PGR inválido"])") });
    // No trip code came back, so nothing counts as registered. Unlike the refused vehicle, the
    // refused trip does leave a log row.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(idViagem.isNull());
    EXPECT_EQ(linhas.back().identificador, u"InserirViagem Romaneio: 900 INCLUSÃO");
    EXPECT_EQ(linhas.back().situacao, u"Integração Pendente (Falha)");
}

// Failure messages print the value as a number, counted from 0 in this order: 3 stands for
// JsonInvalido.
enum class Falha {
    TempoEsgotado,
    Erro500,
    ConexaoFechada,
    JsonInvalido,
    JsonLista,
    TlsNaoConfiavel,
    Senha401
};

// Each way the first search can fail: a red line with a clear text, the failure row of "Envia"
// and nothing stored.
TEST_F(Trafegus, EachFailureOfThePeerGivesItsLineAndRow)
{
    struct Caso {
        Falha falha;
        const char* texto; // in the red lines
        const char* situacao;
    };
    // The situation depends on how far the exchange got: no HTTP reply at all gives the unknown
    // error, a 5xx blames the server, a 4xx the client, and a 200 with an unusable body counts as
    // a plain failure.
    const Caso casos[] = {
        { Falha::TempoEsgotado, "", "ERRO DESCONHECIDO" },
        { Falha::Erro500, "500", "Integração Pendente (Servidor)" },
        { Falha::ConexaoFechada, "", "ERRO DESCONHECIDO" },
        { Falha::JsonInvalido, "não é JSON", "Integração Pendente (Falha)" },
        { Falha::JsonLista, "não é um objeto JSON", "Integração Pendente (Falha)" },
        { Falha::TlsNaoConfiavel, "", "ERRO DESCONHECIDO" },
        { Falha::Senha401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API",
            "Integração Pendente (Cliente)" },
    };
    for (const Caso& c : casos) {
        // The cases share the fixture's state, so what one leaves behind is cleared before the
        // next; otherwise the checks on the last row and on the stored id could pass or fail
        // because of an earlier case.
        linhas.clear();
        idEquipamento = {};
        status = 0;
        test::PeerFalso peer;
        // Held outside the switch so that the special peers live until the end of the iteration,
        // while the form is still talking to them. Each is created only by its own case, which
        // then points url at it.
        std::unique_ptr<PeerQueFecha> fecha;
        std::unique_ptr<PeerTlsNaoConfiavel> tls;
        url = peer.url() + QStringLiteral("/api/");
        switch (c.falha) {
        case Falha::TempoEsgotado:
            peer.retem();
            break;
        case Falha::Erro500:
            peer.responde("erro interno", 500);
            break;
        case Falha::ConexaoFechada:
            fecha = std::make_unique<PeerQueFecha>();
            url = fecha->url();
            break;
        case Falha::JsonInvalido:
            // Status 200 with JSON cut short: the status alone must not make the search succeed.
            peer.responde("{\"veiculo\": [", 200);
            break;
        case Falha::JsonLista:
            // Valid JSON, but a list at the top level, which is refused with a text of its own.
            peer.responde("[{\"codigo\":\"1\"}]", 200, "application/json");
            break;
        case Falha::TlsNaoConfiavel:
            tls = std::make_unique<PeerTlsNaoConfiavel>();
            url = tls->url();
            break;
        case Falha::Senha401:
            peer.responde("{\"message\":\"Unauthorized\"}", 401, "application/json");
            break;
        }
        auto f = abre();
        f->btn_EnviaClick(nullptr);
        const QStringList vermelhas = linhasDo(*f, ui::clRed);
        const QString todas = vermelhas.join(u'\n');
        const int caso = int(c.falha);
        ASSERT_FALSE(vermelhas.isEmpty()) << caso;
        EXPECT_TRUE(vermelhas.front().startsWith(u"Atenção! Falha n")) << todas.toStdString();
        // The line must say more than its fixed opening: with the limit at that length plus 3, at
        // least four characters of cause have to follow.
        EXPECT_GT(
            vermelhas.front().size(), QStringLiteral("Atenção! Falha na Busca de Veículo - ").size() + 3)
            << todas.toStdString();
        EXPECT_TRUE(todas.contains(QString::fromUtf8(c.texto))) << todas.toStdString();
        ASSERT_FALSE(linhas.empty()) << caso;
        // A failed search is logged as INCLUSÃO, whereas the successful one in the first test is
        // logged as CONSULTA.
        EXPECT_EQ(linhas.back().identificador, u"BuscarVeiculo Placa: ABC1D23 INCLUSÃO") << caso;
        EXPECT_EQ(linhas.back().situacao, QString::fromUtf8(c.situacao)) << caso;
        EXPECT_TRUE(idEquipamento.isNull()) << caso;
        EXPECT_EQ(status, 0) << caso;
        EXPECT_FALSE(f->vViagemFaturada);
        naoVazaSegredos(*f);
    }
}

} // namespace
} // namespace monitoramento_teste
