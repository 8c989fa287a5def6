/*
 * Drives the monitoring form through confirming, releasing, querying and cancelling a trip against
 * a fake HTTP server that answers by path. The fixture gives it a token, points on two routes and
 * an accepting reply for each of the four paths. A test clicks a handler, then reads back the
 * shared status, the log rows and the requests received. The first test walks one form from send
 * to cancel, so each step relies on the status left by the one before. The second sets the status
 * itself and opens a new form for each table row.
 */
#include "integrations/monitoring/tests/Fixture.h"

namespace monitoramento_teste {
namespace {

class PathFind : public Monitoramento {
protected:
    PathFind()
    {
        layout = QStringLiteral("P");
        // A token still valid: the login asks for none.
        token = QStringLiteral("pf-t0k3n");
        validade = QDateTime(QDate(2026, 12, 28), QTime(10, 0));
        // Two points share route 7781 and one stands alone on 7790, so the loading body must hold
        // two route objects, the first with both "101" and "102".
        pois = { { "101", 7781 }, { "102", 7781 }, { "201", 7790 } };
        trafegus.respondeEm("/api/pf/carregamento", R"({"message":"ok"})");
        // The 202 is spelled out because the release counts as accepted on that status alone; a
        // 200 leaves the list at 1.
        trafegus.respondeEm("/api/pf/rota/5/liberar", R"({"message":"aceito"})", 202);
        trafegus.respondeEm("/api/pf/rota/5/liberacao", R"({"status":"DONE"})");
        trafegus.respondeEm("/api/pf/rota/5/reverter", R"({"status":"REVERTED"})");
    }

    void semSegredos() const
    {
        // Examines the rows logged so far, so it has to run after the clicks; with no rows it
        // passes without checking anything.
        for (const LinhaLog& l : linhas) {
            for (const QString& t : { l.envio, l.retorno, l.mensagem })
                EXPECT_FALSE(t.contains(u"pf-t0k3n") || t.contains(kSenha)) << t.toStdString();
        }
    }
};

// "Envia" confirms the loading, one object per route with its own POIs, and asks the release at
// once (2); "Resolve" at 2 queries it (3); "Cancela" at 3 reverts it (0). Each acts once.
TEST_F(PathFind, TheStatusCycleOverTheFake)
{
    auto f = abre();
    f->btn_EnviaClick(nullptr);
    EXPECT_EQ(status, 2);
    auto pedidos = trafegus.recebidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].target, "/api/pf/carregamento");
    EXPECT_EQ(
        pedidos[0].body, R"([{"idRoute":"7781","pois":["101","102"]},{"idRoute":"7790","pois":["201"]}])");
    EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer pf-t0k3n");
    EXPECT_EQ(pedidos[1].method, "POST");
    EXPECT_EQ(pedidos[1].target, "/api/pf/rota/5/liberar");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].identificador, u"Confirmação de Careregamento Concluído INCLUSÃO");
    EXPECT_EQ(linhas[1].envio, url + QStringLiteral("pf/rota/5/liberar"));

    f->btnCorrigeClick(nullptr);
    EXPECT_EQ(status, 3);
    // The count is cumulative: two requests from the send plus this query make 3, and the cancel
    // below makes 4.
    EXPECT_EQ(trafegus.pedidos(), 3);
    EXPECT_EQ(trafegus.ultimo().method, "GET");

    // The answer to the confirmation has to be queued before the click that opens it; verify() at
    // the end settles the expectation.
    dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(trafegus.pedidos(), 4);
    EXPECT_EQ(linhasDo(*f, ui::clGreen).last(), u"Liberação de Viagem Cancelada");
    semSegredos();
    dialogos->verify();
}

// What each call accepts: the exact status of the first two, the reply's "status" of the others.
TEST_F(PathFind, TheAcceptedRepliesOfEachCall)
{
    struct Caso {
        int de; // the list's status
        const char* botao;
        const char* caminho;
        int statusHttp;
        const char* resposta;
        int para;
        bool linhaFalha; // a failure log row of the button
    };
    // Row three shows a partial send: the loading passes, the release gets 200 instead of 202, and
    // the status stops at 1. For the query, a "status" other than "DONE" just keeps 2, while a
    // reply without that key also logs a failure. A failed cancel keeps 3 and logs no pending row,
    // even on HTTP 500.
    const Caso casos[] = {
        { 0, "Envia", "/api/pf/carregamento", 201, "{}", 0, true },
        { 0, "Envia", "/api/pf/carregamento", 204, "", 0, true },
        { 0, "Envia", "/api/pf/rota/5/liberar", 200, "{}", 1, true },
        { 1, "Resolve", "/api/pf/rota/5/liberar", 202, "{}", 2, false },
        { 1, "Resolve", "/api/pf/rota/5/liberar", 200, "{}", 1, true },
        { 2, "Resolve", "/api/pf/rota/5/liberacao", 200, R"({"status":"done"})", 2, false },
        { 2, "Resolve", "/api/pf/rota/5/liberacao", 200, R"({"other":"DONE"})", 2, true },
        { 3, "Cancela", "/api/pf/rota/5/reverter", 200, R"({"status":"FAILED"})", 3, false },
        { 3, "Cancela", "/api/pf/rota/5/reverter", 500, "erro", 3, false },
    };
    for (const Caso& c : casos) {
        status = c.de;
        linhas.clear();
        respostasDeSucesso();
        trafegus.respondeEm("/api/pf/carregamento", R"({"message":"ok"})");
        trafegus.respondeEm("/api/pf/rota/5/liberar", R"({"message":"aceito"})", 202);
        // Registered last so that the row's reply replaces the accepting one set just above for
        // the same path.
        trafegus.respondeEm(c.caminho, c.resposta, c.statusHttp);
        auto f = abre();
        if (QLatin1String(c.botao) == u"Cancela") {
            dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
            f->btnCancelaClick(nullptr);
        } else if (QLatin1String(c.botao) == u"Resolve") {
            f->btnCorrigeClick(nullptr);
        } else {
            f->btn_EnviaClick(nullptr);
        }
        const QString caso = QStringLiteral("%1 %2 %3").arg(c.botao, c.caminho).arg(c.statusHttp);
        EXPECT_EQ(status, c.para) << caso.toStdString();
        bool falha = false;
        // A failure row is recognised by "Pendente" in its label; one such row among several is
        // enough.
        for (const LinhaLog& l : linhas)
            falha = falha || l.identificador.contains(u"Pendente");
        EXPECT_EQ(falha, c.linhaFalha) << caso.toStdString();
        semSegredos();
    }
    dialogos->verify();
}

} // namespace
} // namespace monitoramento_teste
