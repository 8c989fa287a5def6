#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>

#include "frame/DataModule_Library.h"
#include "framework/ModuleContext.h"
#include "integrations/api/U_Conexao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The webhook API on 127.0.0.1: answers every request with the reply set and keeps the last one.
class ApiFalsa {
public:
    ApiFalsa()
    {
        auto responde = [this](const httplib::Request& pedido, httplib::Response& resposta) {
            const std::lock_guard trava(m_mutex);
            m_metodo = pedido.method;
            m_caminho = pedido.path;
            m_corpo = pedido.body;
            m_autorizacao = pedido.get_header_value("Authorization");
            ++m_pedidos;
            if (m_atraso > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(m_atraso));
            resposta.status = m_status;
            resposta.set_content(m_resposta, "application/json");
        };
        m_server.Post(".*", responde);
        m_server.Put(".*", responde);
        m_server.Delete(".*", responde);
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~ApiFalsa()
    {
        for (int i = 0; i < 2000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_server.stop();
        m_thread.join();
    }
    void responde(const std::string& corpo, int status = 200, int atraso = 0)
    {
        const std::lock_guard trava(m_mutex);
        m_resposta = corpo;
        m_status = status;
        m_atraso = atraso;
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }
    int pedidos() const
    {
        const std::lock_guard trava(m_mutex);
        return m_pedidos;
    }
    std::string metodo() const
    {
        const std::lock_guard trava(m_mutex);
        return m_metodo;
    }
    std::string caminho() const
    {
        const std::lock_guard trava(m_mutex);
        return m_caminho;
    }
    std::string autorizacao() const
    {
        const std::lock_guard trava(m_mutex);
        return m_autorizacao;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_porta = -1;
    mutable std::mutex m_mutex;
    std::string m_resposta;
    int m_status = 200;
    int m_atraso = 0;
    int m_pedidos = 0;
    std::string m_metodo;
    std::string m_caminho;
    std::string m_corpo;
    std::string m_autorizacao;
};

class Fabrica : public db::ConnectionFactory {
public:
    db::scripted::Server& server;
    explicit Fabrica(db::scripted::Server& s)
        : server(s)
    {
    }
    std::unique_ptr<db::Connection> open(const db::ConnectionTarget&) const override
    {
        return std::make_unique<db::scripted::Connection>(server);
    }
};

// A log row as the insert bound it.
struct Linha {
    double id = 0;
    QString identificador;
    QString chave;
    QString situacao;
    QString envio;
    QString retorno;
    QString mensagem;
    int resolve = -1;
};

// The module's database and the own session on one scripted server holding the catalogue: the API
// "VelmartoWebhooks" at `url` with its resource "Reclassificacao" (service path
// "webhooks/reclassificacao", id 5), the log's sequence from 100 and `pendentes` earlier pending rows.
class Conexao : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto { std::make_shared<Fabrica>(server) };
    QString url;
    int pendentes = 0;
    double proximo = 100;
    std::vector<Linha> linhas;
    int ponteiros = 0;
    ApiFalsa api;

    Conexao()
    {
        qputenv("NORVA_ROLE_PASSWORD", "papel29");
        qputenv("NORVA_NET_TIMEOUT", "1");
        url = api.url() + u'/';
        contexto.database().Attach(sessao);
        contexto.database().Params().SetText(
            QStringLiteral("SERVER NAME=NORVA_PROD\nUSER NAME=CLERK\nPASSWORD=s3nha\nDEFAULT COMPANY=3"));
        server.addAffected("^SET ROLE NORVA_USER", 0);
        server.addHandler("FROM NORVA_MAT.INTEGRACAO_API WHERE UPPER\\(NOME\\) = :nome_api", [this](Call& c) {
            const std::vector<db::Column> colunas = { { "ID_INTEGRACAO_API", FieldType::Integer },
                { "NOME", FieldType::String }, { "URL", FieldType::String }, { "USUARIO", FieldType::String },
                { "SENHA", FieldType::String } };
            if (c.value("nome_api").toString() != u"VELMARTOWEBHOOKS")
                return Answer::result(colunas, {});
            return Answer::result(colunas,
                { { 1, "VelmartoWebhooks", url.isEmpty() ? QVariant() : QVariant(url), "integra",
                    "s3nh4-api" } });
        });
        server.addHandler("^SELECT REC.NOME_RECURSO", [](Call& c) {
            const std::vector<db::Column> colunas = { { "NOME_RECURSO", FieldType::String } };
            if (c.value("servico").toString().compare("webhooks/reclassificacao", Qt::CaseInsensitive) != 0)
                return Answer::result(colunas, {});
            return Answer::result(colunas, { { "Reclassificacao" } });
        });
        server.addHandler("FROM NORVA_MAT.INTEGRACAO_RECURSO WHERE UPPER\\(NOME_RECURSO\\)", [](Call& c) {
            const std::vector<db::Column> colunas = { { "ID_INTEGRACAO_RECURSO", FieldType::Integer },
                { "ID_INTEGRACAO_API", FieldType::Integer }, { "NOME_RECURSO", FieldType::String },
                { "STORED_PROCEDURE", FieldType::String } };
            if (c.value("nome_recurso").toString() != u"Reclassificacao"
                || !QStringLiteral("WEBHOOKS/RECLASSIFICACAO")
                        .contains(c.value("stored_procedure").toString()))
                return Answer::result(colunas, {});
            return Answer::result(colunas, { { 5, 1, "Reclassificacao", "webhooks/reclassificacao" } });
        });
        server.addHandler("sq_integracao_log.NEXTVAL", [this](Call&) {
            return Answer::result({ { "NEXTVAL", FieldType::Float } }, { { proximo++ } });
        });
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_LOG",
            [this](Call&) { return Answer::affected(std::exchange(pendentes, 0)); });
        server.addHandler("^INSERT INTO NORVA_MAT.INTEGRACAO_LOG", [this](Call& c) {
            linhas.push_back({ c.value("id_integracao_log").toDouble(), c.value("identificador").toString(),
                c.value("chave").toString(), c.value("situacao").toString(), c.value("json_envio").toString(),
                c.value("json_retorno").toString(), c.value("mensagem_retorno").toString(),
                c.value("resolve_integracao").toInt() });
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_RECURSO", [this](Call&) {
            ++ponteiros;
            return Answer::affected(1);
        });
    }
    ~Conexao() override
    {
        qunsetenv("NORVA_ROLE_PASSWORD");
        qunsetenv("NORVA_NET_TIMEOUT");
    }

    net::json::Value corpo() const
    {
        net::json::Value v = RetornaHeadJson("Reclassificacao", "insert", "42");
        v.add("senha", "nao-vai");
        return v;
    }
};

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
    for (const auto& c : casos) {
        const api::FaixaStatus f = api::FaixaDoStatus(c.codigo);
        EXPECT_EQ(f.situacao, QString::fromUtf8(c.situacao)) << c.codigo;
        EXPECT_EQ(f.ultimaMensagem, QString::fromUtf8(c.ultima)) << c.codigo;
        EXPECT_EQ(f.resolve, c.resolve) << c.codigo;
    }
    EXPECT_EQ(api::PalavraLog("D"), "EXCLUSÃO");
    EXPECT_EQ(api::PalavraLog("Update"), "ALTERAÇÃO");
    EXPECT_EQ(api::PalavraLog("X", "NF"), "NF PATCH");
    EXPECT_EQ(RetornaOperacao("D"), "delete");
    EXPECT_EQ(RetornaOperacao("I"), "insert");
    EXPECT_EQ(RetornaOperacao("U"), "update");
    EXPECT_EQ(QString::fromUtf8(net::json::write(RetornaHeadJson("Reclassificacao", "delete", "x"))),
        R"({"documento":"Reclassificacao","operacao":"delete","id_integracao":0})");
}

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
    const auto resolucoes = server.statements("UPDATE NORVA_MAT.INTEGRACAO_LOG");
    ASSERT_EQ(resolucoes.size(), 2u);
    EXPECT_EQ(resolucoes[0].params.at(0).value.toDouble(), 100); // the new row resolves them
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].id, 100);
    EXPECT_EQ(linhas[0].resolve, 0);

    // A resource the catalogue does not know is not logged.
    conexao.GravaLogIntegracao("outro/servico", "I", {}, "VelmartoWebhooks", {}, "{}", "{}", "42", 200);
    EXPECT_EQ(linhas.size(), 2u);
}

TEST_F(Conexao, EachOutcomeOfACallGivesItsResultAndOneRow)
{
    const QString objeto403 = R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})";
    const struct {
        const char* como;
        std::string resposta;
        int status;
        int atraso;
        QString resultado; // empty: raised with `erro`
        QString erro;
        const char* situacao;
        int resolve;
    } casos[] = {
        { "accepted", R"({"status":"OK","mensagem":"Recebido"})", 200, 0, "OK", {}, "Integração Concluida",
            0 },
        { "refused", R"({"status":"ERRO","message":"Produto sem cadastro"})", 200, 0, {},
            "Produto sem cadastro", "Integração Pendente (Cliente)", 1 },
        { "outside the convention", R"({"ok":true})", 200, 0, {},
            "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status e message, por "
            "favor "
            "verifique!",
            "Integração Pendente (Cliente)", 1 },
        { "the words inside a text", R"({"x":"status message"})", 200, 0, {},
            "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status e message, por "
            "favor "
            "verifique!",
            "Integração Pendente (Cliente)", 1 },
        { "403 empty", "", 403, 0, objeto403, {}, "Integração Pendente (Cliente)", 1 },
        { "500 text", "Falha interna", 500, 0, "Falha interna", {}, "Integração Pendente (Servidor)", 1 },
        { "late", R"({"status":"OK","message":""})", 200, 2500, {}, "tempo", "Integração Pendente (Cliente)",
            1 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        linhas.clear();
        api.responde(c.resposta, c.status, c.atraso);
        TConexao conexao;
        int status = 0;
        try {
            const QString r = conexao.RequestJson(
                "VelmartoWebhooks", "I", "webhooks/reclassificacao", "42", corpo(), status, "D", "N");
            EXPECT_EQ(r, c.resultado);
        } catch (const core::ModuleError& e) {
            EXPECT_TRUE(c.resultado.isEmpty()) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.erro, Qt::CaseInsensitive)) << e.text().toStdString();
        }
        EXPECT_EQ(api.metodo(), "POST");
        EXPECT_EQ(api.caminho(), "/webhooks/reclassificacao");
        EXPECT_EQ(api.autorizacao().rfind("Basic ", 0), 0u);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].identificador, "EXCLUSÃO");
        EXPECT_EQ(linhas[0].chave, "42");
        EXPECT_EQ(linhas[0].situacao, QString::fromUtf8(c.situacao));
        EXPECT_EQ(linhas[0].resolve, c.resolve);
        for (const QString& texto : { linhas[0].envio, linhas[0].retorno, linhas[0].mensagem }) {
            EXPECT_FALSE(texto.contains("nao-vai")) << texto.toStdString();
            EXPECT_FALSE(texto.contains("s3nh4-api")) << texto.toStdString();
        }
    }
}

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
        url = c.url;
        TConexao conexao;
        int status = 0;
        EXPECT_EQ(conexao.RequestJson(
                      "VelmartoWebhooks", "I", "webhooks/reclassificacao", "42", corpo(), status, "I", "N"),
            c.resultado);
    }
    EXPECT_EQ(api.pedidos(), 0);
    EXPECT_TRUE(linhas.empty());
}

TEST_F(Conexao, ARefusedConnectionIsLoggedInItsBandAndRaised)
{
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

} // namespace
