/*
 * Checks how a call to an external API ends up as a result or an error for the caller and as a row
 * in the integration log. The status bands and log words are tested as plain functions. The other
 * tests build a `TConexao` against the fixture's scripted database and fake peers, call
 * `GravaLogIntegracao` or `RequestJson`, then read back the rows and counters that the fixture's
 * handlers collected. Tests that loop over cases share one fixture, so they reset or accumulate
 * that state deliberately.
 */
#include "integrations/api/U_Conexao.h"
#include "integrations/api/tests/Fixture.h"
#include "platform/core/ModuleError.h"

#include <gtest/gtest.h>

namespace {

using namespace api_teste;

// The codes sit on both edges of each band: 299 is still concluded while 300 is pending, and 414
// belongs to the client while 415 is already unknown. An unknown code still counts as pending,
// with `resolve` 1; only the 2xx codes give 0.
TEST(FaixaStatus, EachCodeFallsInItsBand)
{
    const struct {
        int codigo;
        const char* situacao;
        const char* ultima;
        int resolve;
    } casos[] = {
        { 200, "Integração Concluida", "Integração OK", 0 },
        { 299, "Integração Concluida", "Integração OK", 0 },
        { 300, "Integração Pendente (Cliente)", "Integração com pendências", 1 },
        { 414, "Integração Pendente (Cliente)", "Integração com pendências", 1 },
        { 415, "ERRO DESCONHECIDO", "Integração com pendências", 1 },
        { 499, "ERRO DESCONHECIDO", "Integração com pendências", 1 },
        { 500, "Integração Pendente (Servidor)", "Integração com pendências", 1 },
        { 511, "Integração Pendente (Servidor)", "Integração com pendências", 1 },
        { 512, "ERRO DESCONHECIDO", "Integração com pendências", 1 },
        { 10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1 },
        { 0, "ERRO DESCONHECIDO", "Integração com pendências", 1 },
    };
    // The code is streamed into each check because a failure inside the loop would not otherwise
    // tell which row it came from.
    for (const auto& c : casos) {
        const api::FaixaStatus f = api::FaixaDoStatus(c.codigo);
        EXPECT_EQ(f.situacao, QString::fromUtf8(c.situacao)) << c.codigo;
        EXPECT_EQ(f.ultimaMensagem, QString::fromUtf8(c.ultima)) << c.codigo;
        EXPECT_EQ(f.resolve, c.resolve) << c.codigo;
    }
    EXPECT_EQ(api::PalavraLog("D"), "EXCLUSÃO");
    EXPECT_EQ(api::PalavraLog("Update"), "ALTERAÇÃO");
    // A word the function does not know falls back to PATCH, and the second argument goes in front
    // of it, so "X" with "NF" gives "NF PATCH".
    EXPECT_EQ(api::PalavraLog("X", "NF"), "NF PATCH");
    EXPECT_EQ(RetornaOperacao("D"), "delete");
    EXPECT_EQ(RetornaOperacao("I"), "insert");
    EXPECT_EQ(RetornaOperacao("U"), "update");
    // The id "x" is not a number and comes out as 0 rather than as text. The comparison is on the
    // written string, so the order of the fields counts too.
    EXPECT_EQ(QString::fromUtf8(net::json::write(RetornaHeadJson("Reclassificacao", "delete", "x"))),
        R"({"documento":"Reclassificacao","operacao":"delete","id_integracao":0})");
}

// The fixture's own session is filtered out by its number, which leaves what the connection opened
// through `Fabrica` has run. The list is compared whole, so one more statement, or the role set
// twice, fails the test.
TEST_F(Conexao, OpensItsOwnSessionWithTheRoleAndNothingElse)
{
    TConexao conexao;
    QStringList proprios;
    for (const auto& e : server.log()) {
        if (e.session != sessao.session() && e.kind == db::scripted::LogEntry::Kind::Statement)
            proprios << e.text;
    }
    EXPECT_EQ(proprios, QStringList { "SET ROLE NORVA_USER IDENTIFIED BY \"papel29\"" });
}

// The fixture's update handler reports `pendentes` rows once and 0 afterwards. The first success
// therefore resolves 2 rows and leaves the pointer alone; the second finds none to resolve and
// moves it, taking `ponteiros` from 0 to 1.
TEST_F(Conexao, ALaterSuccessResolvesThePendingRowsAndLeavesTheResourcesPointer)
{
    TConexao conexao;
    pendentes = 2;
    conexao.GravaLogIntegracao(
        "webhooks/reclassificacao", "I", {}, "VelmartoWebhooks", {}, "{}", "{}", "42", 200);
    EXPECT_EQ(ponteiros, 0);
    conexao.GravaLogIntegracao(
        "webhooks/reclassificacao", "I", {}, "VelmartoWebhooks", {}, "{}", "{}", "42", 200);
    EXPECT_EQ(ponteiros, 1);
    // The update runs on both calls, even when it affects no row. Its first parameter is the id of
    // the row being logged, 100 for the first call, because the sequence starts there.
    const auto resolucoes = server.statements("UPDATE NORVA_MAT.INTEGRACAO_LOG");
    ASSERT_EQ(resolucoes.size(), 2u);
    EXPECT_EQ(resolucoes[0].params.at(0).value.toDouble(), 100); // the new row resolves them
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].id, 100);
    EXPECT_EQ(linhas[0].resolve, 0);

    // A resource the catalogue does not know is not logged.
    conexao.GravaLogIntegracao("outro/servico", "I", {}, "VelmartoWebhooks", {}, "{}", "{}", "42", 200);
    // Still the two rows from above: the catalogue handler answers an unknown service path with an
    // empty result, and the call ends without an insert.
    EXPECT_EQ(linhas.size(), 2u);
}

TEST_F(Conexao, EachOutcomeOfACallGivesItsResultAndOneRow)
{
    // The `errorCode` is 404 even for a 403 reply; the real status appears only in the message
    // text.
    const QString objeto403 = R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})";
    // The HTTP status alone does not decide the outcome. A 200 whose body reports an error, or
    // lacks usable `status` and `message` fields, raises and is logged as pending on the client,
    // whereas a 403 or 500 is returned to the caller as text and still leaves a pending row.
    const struct {
        const char* como;
        std::string resposta;
        int status;
        bool retida; // the reply never comes in time
        QString resultado; // empty: raised with `erro`
        QString erro;
        const char* situacao;
        int resolve;
    } casos[] = {
        { "accepted", R"({"status":"OK","mensagem":"Recebido"})", 200, false, "OK", {},
            "Integração Concluida", 0 },
        { "refused", R"({"status":"ERRO","message":"Produto sem cadastro"})", 200, false, {},
            "Produto sem cadastro", "Integração Pendente (Cliente)", 1 },
        { "outside the convention", R"({"ok":true})", 200, false, {},
            "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status e message, por "
            "favor "
            "verifique!",
            "Integração Pendente (Cliente)", 1 },
        { "malformed JSON", R"({"status":"OK","message")", 200, false, {},
            "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status e message, por "
            "favor "
            "verifique!",
            "Integração Pendente (Cliente)", 1 },
        { "the words inside a text", R"({"x":"status message"})", 200, false, {},
            "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status e message, por "
            "favor "
            "verifique!",
            "Integração Pendente (Cliente)", 1 },
        { "403 empty", "", 403, false, objeto403, {}, "Integração Pendente (Cliente)", 1 },
        { "500 text", "Falha interna", 500, false, "Falha interna", {}, "Integração Pendente (Servidor)", 1 },
        // Last: a held reply holds every later request too.
        { "late", R"({"status":"OK","message":""})", 200, true, {}, "tempo", "Integração Pendente (Cliente)",
            1 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        // The fixture lives through all the cases, so without this the check for exactly one row
        // would fail from the second case on.
        linhas.clear();
        api.responde(c.resposta, c.status, "application/json");
        // With the reply held back, the call can end only through the timeout that the fixture
        // sets in the environment, hence the expected word "tempo" in the error.
        if (c.retida)
            api.retem();
        TConexao conexao;
        int status = 0;
        try {
            const QString r = conexao.RequestJson(
                "VelmartoWebhooks", "I", "webhooks/reclassificacao", "42", corpo(), status, "D", "N");
            // Reached only when nothing was raised. A case that expects an error has an empty
            // `resultado`, so a returned text fails here, just as an unexpected error fails on the
            // emptiness check in the handler.
            EXPECT_EQ(r, c.resultado);
        } catch (const core::ModuleError& e) {
            EXPECT_TRUE(c.resultado.isEmpty()) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.erro, Qt::CaseInsensitive)) << e.text().toStdString();
        }
        EXPECT_EQ(api.ultimo().method, "POST");
        EXPECT_EQ(api.ultimo().path, "/webhooks/reclassificacao");
        // `rfind` with position 0 can match only at the start, so this tests the prefix without
        // comparing the encoded credentials.
        EXPECT_EQ(api.ultimo().header("Authorization").rfind("Basic ", 0), 0u);
        ASSERT_EQ(linhas.size(), 1u);
        // The logged word follows the "D" passed after `status`, not the "I" passed as second
        // argument: `PalavraLog` turns "D" into this word. The HTTP method stays POST all the
        // same.
        EXPECT_EQ(linhas[0].identificador, "EXCLUSÃO");
        EXPECT_EQ(linhas[0].chave, "42");
        EXPECT_EQ(linhas[0].situacao, QString::fromUtf8(c.situacao));
        EXPECT_EQ(linhas[0].resolve, c.resolve);
        // Neither the value of the body's `senha` field nor the API's password may show up in the
        // sent text, the reply or the message of the row, whatever the outcome of the call.
        for (const QString& texto : { linhas[0].envio, linhas[0].retorno, linhas[0].mensagem }) {
            EXPECT_FALSE(texto.contains("nao-vai")) << texto.toStdString();
            EXPECT_FALSE(texto.contains("s3nh4-api")) << texto.toStdString();
        }
    }
}

// Both refusals come back as a result object instead of an exception, and before any request is
// made. Plain http is refused here for a remote host, while the tests below get as far as a
// connection attempt with plain http on the loopback address.
TEST_F(Conexao, WhatNeverReachesTheApiWritesNoRow)
{
    const struct {
        const char* como;
        QString url;
        QString resultado;
    } casos[] = {
        { "no address", {}, R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})" },
        { "credentials in the clear", "http://10.1.2.3:8080/",
            R"({"errorCode":"404","status":"Erro","message":"A API VelmartoWebhooks não tem endereço seguro (https): as credenciais não são enviadas."})" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        // The catalogue handler reads `url` when the query runs, so it has to be set before the
        // call; an empty one is answered as a null column.
        url = c.url;
        TConexao conexao;
        int status = 0;
        EXPECT_EQ(conexao.RequestJson(
                      "VelmartoWebhooks", "I", "webhooks/reclassificacao", "42", corpo(), status, "I", "N"),
            c.resultado);
    }
    // Checked after the loop: neither counter is reset between the cases, so a request or row from
    // either one would show.
    EXPECT_EQ(api.pedidos(), 0);
    EXPECT_TRUE(linhas.empty());
}

TEST_F(Conexao, ARefusedConnectionIsLoggedInItsBandAndRaised)
{
    // Nothing is expected to listen on port 1 of the local machine, so the system refuses the
    // connection at once and no timeout is involved.
    url = QStringLiteral("http://127.0.0.1:1/");
    TConexao conexao;
    int status = 0;
    EXPECT_THROW(conexao.RequestJson(
                     "VelmartoWebhooks", "I", "webhooks/reclassificacao", "42", corpo(), status, "I", "N"),
        core::ModuleError);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, "Conexão Recusada (Servidor não está online)");
    EXPECT_EQ(ponteiros, 1);
}

// A peer that drops the connection, and an https peer whose certificate no trusted authority issued:
// each ends with a clear message, one pending row, and the resource's pointer moved.
TEST_F(Conexao, ALostOrUntrustedPeerIsOnePendingRowAndRaised)
{
    // Both peers are created before the table, which takes their ports from them, and they stay up
    // until the test ends.
    const PeerQueFecha fecha;
    const PeerTlsNaoConfiavel tls;
    const struct {
        const char* como;
        QString url;
        const char* erro;
    } casos[] = {
        { "closed connection", fecha.url(), "encerrou a conexão antes de responder" },
        { "untrusted TLS peer", tls.url(), "Falha na conexão segura (TLS)" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        linhas.clear();
        // Reset together with the rows, because each case must move the pointer exactly once by
        // itself.
        ponteiros = 0;
        url = c.url;
        TConexao conexao;
        int status = 0;
        try {
            conexao.RequestJson(
                "VelmartoWebhooks", "I", "webhooks/reclassificacao", "42", corpo(), status, "I", "N");
            // Runs only if the call returns. It records the failure without throwing, so the row
            // checks below are still made.
            ADD_FAILURE() << "no error";
        } catch (const core::ModuleError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.erro))) << e.text().toStdString();
        }
        ASSERT_EQ(linhas.size(), 1u);
        // Neither peer sends an HTTP status, yet the row gets the client's pending text, not the
        // one for a refused connection.
        EXPECT_EQ(linhas[0].situacao, "Integração Pendente (Cliente)");
        EXPECT_EQ(linhas[0].resolve, 1);
        EXPECT_EQ(ponteiros, 1);
    }
    EXPECT_EQ(api.pedidos(), 0);
}

} // namespace
