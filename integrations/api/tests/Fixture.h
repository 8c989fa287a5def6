/*
 * Provides the scripted catalogue, log and peers for tests of the API connection. The `Conexao`
 * fixture registers a handler for each statement it expects; the handlers read its fields when a
 * query runs, so a test steers them by changing `url` or `pendentes` and reads the outcome in
 * `linhas` and `ponteiros`. `Fabrica` puts every session it opens on the same scripted server, so
 * one log holds the statements of all of them. Two further peers fail on purpose, one by closing
 * and one during the TLS handshake.
 */
#pragma once

#include <memory>
#include <mutex>

#include <QTcpServer>
#include <QTcpSocket>

#include "frame/DataModule_Library.h"
#include "framework/ModuleContext.h"
#include "integrations/api/U_Conexao.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/scripted/Server.h"
#include "platform/net/LocalCertificates.h"
#include "testing/LacoServidor.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace api_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The target is ignored: whatever is asked for, a new session on the given server is opened. Only
// a reference is kept, so the server must outlive the factory and its connections.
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

// A peer that drops every connection as soon as it is made.
class PeerQueFecha {
public:
    PeerQueFecha()
    {
        // Port 0 lets the system pick a free port, which `url` then reads back; a fixed one could
        // clash with another process.
        if (!m_servidor.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "no port for the closing peer";
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time. `abort` closes without sending anything, and `deleteLater` puts off the
            // deletion until control is back in the event loop.
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                s->abort();
                s->deleteLater();
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_servidor.serverPort()); }

private:
    QTcpServer m_servidor;
};

// An https peer whose certificate no trusted authority issued; it never gets past the handshake,
// so it needs no handler.
class PeerTlsNaoConfiavel {
public:
    // The order of the members matters: the certificate files must exist before the server loads
    // them, and the port must be bound before `m_servindo` takes the server. In destruction
    // `m_servindo` goes first, while the server still exists.
    PeerTlsNaoConfiavel()
        : m_tls(m_certificados.serverCertificate.toLocal8Bit().constData(),
            m_certificados.serverKey.toLocal8Bit().constData())
        , m_porta(m_tls.bind_to_any_port("127.0.0.1"))
        , m_servindo(m_tls)
    {
    }
    PeerTlsNaoConfiavel(const PeerTlsNaoConfiavel&) = delete;
    PeerTlsNaoConfiavel& operator=(const PeerTlsNaoConfiavel&) = delete;
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_porta); }

private:
    net::LocalCertificates m_certificados;
    httplib::SSLServer m_tls;
    int m_porta;
    test::LacoServidor m_servindo;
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
    // Starts at -1, which is neither of the values the tests expect, so an unset field cannot pass
    // for 0 or 1.
    int resolve = -1;
};

// The module's database and the own session on one scripted server holding the catalogue: the API
// "VelmartoWebhooks" at `url` with its resource "Reclassificacao" (service path
// "webhooks/reclassificacao", id 5), the log's sequence from 100 and `pendentes` earlier pending rows.
class Conexao : public ::testing::Test {
protected:
    // Comes first because `sessao` and the factory inside `contexto` both refer to it.
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto { std::make_shared<Fabrica>(server) };
    QString url;
    int pendentes = 0;
    double proximo = 100;
    std::vector<Linha> linhas;
    int ponteiros = 0;
    test::PeerFalso api; // the webhook API

    Conexao()
    {
        // Set before a test body can create a `TConexao`. The short timeout keeps the test with
        // the held reply from waiting long.
        qputenv("NORVA_ROLE_PASSWORD", "papel29");
        qputenv("NORVA_NET_TIMEOUT", "1");
        // The final slash separates the address from the service path, which is written without a
        // leading one.
        url = api.url() + u'/';
        contexto.database().Attach(sessao);
        contexto.database().Params().SetText(
            QStringLiteral("SERVER NAME=NORVA_PROD\nUSER NAME=CLERK\nPASSWORD=s3nha\nDEFAULT COMPANY=3"));
        server.addAffected("^SET ROLE NORVA_USER", 0);
        server.addHandler("FROM NORVA_MAT.INTEGRACAO_API WHERE UPPER\\(NOME\\) = :nome_api", [this](Call& c) {
            const std::vector<db::Column> colunas = { { "ID_INTEGRACAO_API", FieldType::Integer },
                { "NOME", FieldType::String }, { "URL", FieldType::String }, { "USUARIO", FieldType::String },
                { "SENHA", FieldType::String } };
            // The query compares upper-case names, so the bound value must already be in upper
            // case; any other value finds no API.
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
            // The bound path may be the whole upper-case path or a part of it, since `contains`
            // looks for a substring and respects case. The resource name must match exactly.
            if (c.value("nome_recurso").toString() != u"Reclassificacao"
                || !QStringLiteral("WEBHOOKS/RECLASSIFICACAO")
                        .contains(c.value("stored_procedure").toString()))
                return Answer::result(colunas, {});
            return Answer::result(colunas, { { 5, 1, "Reclassificacao", "webhooks/reclassificacao" } });
        });
        server.addHandler("sq_integracao_log.NEXTVAL", [this](Call&) {
            // Hands out the current value and then increases it, so the ids run 100, 101 and so
            // on.
            return Answer::result({ { "NEXTVAL", FieldType::Float } }, { { proximo++ } });
        });
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_LOG",
            [this](Call&) { return Answer::affected(std::exchange(pendentes, 0)); });
        server.addHandler("^INSERT INTO NORVA_MAT.INTEGRACAO_LOG", [this](Call& c) {
            // Values go into `Linha` by position, so this order must follow its fields.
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
    // Environment variables belong to the process, so they would otherwise carry over into later
    // tests.
    ~Conexao() override
    {
        qunsetenv("NORVA_ROLE_PASSWORD");
        qunsetenv("NORVA_NET_TIMEOUT");
    }

    // Adds a `senha` field to the usual header so that a test can check that its value stays out
    // of the log.
    net::json::Value corpo() const
    {
        net::json::Value v = RetornaHeadJson("Reclassificacao", "insert", "42");
        v.add("senha", "nao-vai");
        return v;
    }
};

} // namespace api_teste
