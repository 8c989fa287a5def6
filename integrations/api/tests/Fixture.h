#pragma once

#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>

#include "frame/DataModule_Library.h"
#include "framework/ModuleContext.h"
#include "integrations/api/U_Conexao.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace api_teste {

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
    std::string corpo() const
    {
        const std::lock_guard trava(m_mutex);
        return m_corpo;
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

} // namespace api_teste
