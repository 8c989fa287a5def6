#pragma once

#include <map>
#include <set>

#include "integrations/api/U_CieloCheckout.h"
#include "integrations/api/U_VelmartoCheckoutConn.h"
#include "integrations/api/tests/Fixture.h"
#include "platform/ui/Clock.h"

namespace checkout_teste {

using api_teste::Answer;
using api_teste::Call;
using api_teste::Fabrica;
using api_teste::PeerQueFecha;
using api_teste::PeerTlsNaoConfiavel;
using db::FieldType;

// A statement the operation sent, with its bound values by name.
struct Escrita {
    QString texto;
    QVariantMap valores;
};

// The module's database and the checkout's own session on one scripted server: the API 7
// "CieloCheckout" at the fake peer's url with its resources (all offered unless removed from
// `habilitados`), the order 42 of the checkout's collection kind, and what the operations write.
class Checkout : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto { std::make_shared<Fabrica>(server) };
    test::PeerFalso peer;
    QString url;
    QString token = QStringLiteral("tok-valido-123");
    QDateTime validade = ui::Now().addSecs(3600);
    std::set<QString> habilitados;
    std::map<QString, QString> servicos;
    QVariantMap pedido;
    bool existePedido = true;
    int vigente = 1;
    double proximoLog = 500;
    std::vector<api_teste::Linha> linhas;
    int ponteiros = 0;

    Checkout()
    {
        qputenv("NORVA_ROLE_PASSWORD", "papel29");
        qputenv("NORVA_NET_TIMEOUT", "1");
        url = peer.url() + u'/';
        contexto.database().Attach(sessao);
        contexto.database().Params().SetText(
            QStringLiteral("SERVER NAME=NORVA_PROD\nUSER NAME=CLERK\nPASSWORD=s3nha\nDEFAULT COMPANY=3"));
        servicos = { { "Token", "oauth/token" }, { "CriarLinkPagamento", "api/public/v1/products" },
            { "AtualizarLinkPagamento", "api/public/v1/products" },
            { "ConsultarLinkPagamento", "api/public/v1/products" },
            { "ExcluirLinkPagamento", "api/public/v1/products" },
            { "ConsultarPagamentoIDLink", "api/public/v1/products" },
            { "ConsultarPagamentoCheckoutOrderNumber", "api/public/v2/orders" },
            { "CapturarTransacao", "api/public/v2/orders" },
            { "CancelarTransacao", "api/public/v2/orders" } };
        for (const auto& [nome, servico] : servicos)
            habilitados.insert(nome);
        pedido = { { "NUMERO_PEDIDO", "5501" }, { "SEQUENCIAL_PEDIDO", 42 }, { "ID_LINK", "lnk-9" },
            { "ORDER_NUMBER_LINK", "ord-77" }, { "CARTAO_SITUACAO", "P" }, { "TIPO_INTEGRACAO_API", 1 },
            { "ID_INTEGRACAO_API", 7 }, { "VALOR_TOTAL", "125050" }, { "VALOR_ENVIADO", "125050" },
            { "VALOR_TOTAL_NOTA", "125050" }, { "PESO", "12500" },
            { "DESCRICAO_PRODUTOS", "Picanha             - 12.500(KG) - R$1250.50|" },
            { "DESCRICAO_SOMENTE_PRODUTO", "Picanha             |" } };
        peer.respondeEm(
            "/oauth/token", R"({"access_token":"tok-novo-456","token_type":"bearer","expires_in":"1200"})");

        server.addAffected("^SET ROLE NORVA_USER", 0);
        server.addAffected("^BEGIN NORVA.SET_NLS_PARAMETERS", 0);
        server.addAffected("^BEGIN norva_ven.pkg_pedido.atualiza_perc_pre_autorizacao", 0);
        server.addAffected("^BEGIN NORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", 0);
        server.addAffected("^BEGIN NORVA.PKG_RPL", 0);
        server.addHandler("FROM NORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API", [this](Call& c) {
            const std::vector<db::Column> colunas = { { "ID_INTEGRACAO_API", FieldType::Integer },
                { "NOME", FieldType::String }, { "URL", FieldType::String }, { "USUARIO", FieldType::String },
                { "SENHA", FieldType::String }, { "TOKEN", FieldType::String },
                { "VALIDADE_TOKEN", FieldType::DateTime } };
            if (c.value("id_integracao_api").toInt() != 7)
                return Answer::result(colunas, {});
            return Answer::result(colunas,
                { { 7, "CieloCheckout", url.isEmpty() ? QVariant() : QVariant(url), "loja", "s3nh4-basic",
                    token.isEmpty() ? QVariant() : QVariant(token),
                    validade.isValid() ? QVariant(validade) : QVariant() } });
        });
        server.addHandler("^SELECT REC.ID_INTEGRACAO_RECURSO", [this](Call& c) {
            const bool ok = c.value("id_integracao_api").toInt() == 7 && !url.isEmpty()
                && habilitados.contains(c.value("nome_recurso").toString());
            return Answer::result({ { "ID_INTEGRACAO_RECURSO", FieldType::Integer } },
                ok ? std::vector<db::scripted::Row> { { 1 } } : std::vector<db::scripted::Row> {});
        });
        server.addHandler("^SELECT STORED_PROCEDURE FROM NORVA_MAT.INTEGRACAO_RECURSO", [this](Call& c) {
            const auto it = servicos.find(c.value("nome_recurso").toString());
            return Answer::result({ { "STORED_PROCEDURE", FieldType::String } },
                it == servicos.end() ? std::vector<db::scripted::Row> {}
                                     : std::vector<db::scripted::Row> { { it->second } });
        });
        server.addHandler("^SELECT ID_INTEGRACAO_RECURSO FROM NORVA_MAT.INTEGRACAO_RECURSO", [this](Call& c) {
            const bool ok = servicos.contains(c.value("nome_recurso").toString());
            return Answer::result({ { "ID_INTEGRACAO_RECURSO", FieldType::Integer } },
                ok ? std::vector<db::scripted::Row> { { 31 } } : std::vector<db::scripted::Row> {});
        });
        server.addHandler("sq_integracao_log.NEXTVAL", [this](Call&) {
            return Answer::result({ { "NEXTVAL", FieldType::Float } }, { { proximoLog++ } });
        });
        server.addHandler("^INSERT INTO NORVA_MAT.INTEGRACAO_LOG", [this](Call& c) {
            linhas.push_back({ c.value("id_integracao_log").toDouble(), c.value("identificador").toString(),
                c.value("chave").toString(), c.value("situacao").toString(), {}, {}, {},
                c.value("resolve_integracao").toInt() });
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_LOG SET JSON_ENVIO", [this](Call& c) {
            for (auto& l : linhas) {
                if (l.id == c.value("id_integracao_log").toDouble()) {
                    l.envio = c.value("json_envio").toString();
                    l.retorno = c.value("json_retorno").toString();
                    l.mensagem = c.value("mensagem_retorno").toString();
                }
            }
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_RECURSO", [this](Call&) {
            ++ponteiros;
            return Answer::affected(1);
        });
        server.addAffected("^UPDATE NORVA_MAT.INTEGRACAO_API SET TOKEN", 1);
        server.addHandler("FROM NORVA_VEN.PEDIDO P JOIN NORVA_FIN.ESPECIE_COBRANCA", [this](Call& c) {
            std::vector<db::Column> colunas;
            std::vector<QVariant> linha;
            for (auto it = pedido.cbegin(); it != pedido.cend(); ++it) {
                colunas.push_back({ it.key(),
                    it.value().typeId() == QMetaType::Int ? FieldType::Integer : FieldType::String });
                linha.push_back(it.value());
            }
            const bool ok = existePedido && c.value("SEQUENCIAL_PEDIDO").toDouble() == 42;
            return Answer::result(
                colunas, ok ? std::vector<db::scripted::Row> { linha } : std::vector<db::scripted::Row> {});
        });
        server.addHandler("^SELECT CASE WHEN MAX", [this](Call&) {
            return Answer::result({ { "VIGENTE", FieldType::Integer } }, { { vigente } });
        });
        server.addHandler("^SELECT CARTAO_SITUACAO FROM NORVA_VEN.PEDIDO", [this](Call&) {
            return Answer::result(
                { { "CARTAO_SITUACAO", FieldType::String } }, { { pedido["CARTAO_SITUACAO"] } });
        });
        server.addAffected("^UPDATE NORVA_VEN.PEDIDO", 1);
        server.addAffected("^INSERT INTO NORVA_VEN.HISTORICO_TRANSACAO_CARTAO", 1);
    }
    ~Checkout() override
    {
        qunsetenv("NORVA_ROLE_PASSWORD");
        qunsetenv("NORVA_NET_TIMEOUT");
    }

    std::vector<Escrita> escritas(const QString& padrao) const
    {
        std::vector<Escrita> r;
        for (const auto& e : server.statements(padrao)) {
            if (!e.error.isEmpty())
                continue;
            Escrita w { e.text, {} };
            for (const auto& p : e.params)
                w.valores.insert(p.name.toLower(), p.value);
            r.push_back(w);
        }
        return r;
    }
    std::vector<Escrita> pedidos() const { return escritas("^UPDATE NORVA_VEN.PEDIDO"); }
    std::vector<Escrita> historicos() const
    {
        return escritas("^INSERT INTO NORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
    }
    // The requests that reached the operation's resources (the token's aside).
    std::vector<test::PeerFalso::Recebido> chamadas() const
    {
        std::vector<test::PeerFalso::Recebido> r;
        for (const auto& p : peer.recebidos()) {
            if (p.path.rfind("/oauth/", 0) != 0)
                r.push_back(p);
        }
        return r;
    }
};

} // namespace checkout_teste
