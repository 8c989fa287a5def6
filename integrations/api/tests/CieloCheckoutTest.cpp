#include <QTimeZone>

#include "integrations/api/tests/CheckoutFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace checkout_teste;
using Metodo = QString (TCieloCheckout::*)(const QString&, QString&);

const char* kLink = R"({"id":"lnk-10","shortUrl":"https://cielo.example/xYz","price":125050,)"
                    R"("expirationDate":"2027-01-05T12:00:00Z"})";

// The error object's message, whole.
QString mensagem(const QString& erro)
{
    const net::json::Value v = net::json::read(erro.toUtf8());
    const net::json::Value* m = v.isObject() ? v.find("message") : nullptr;
    return m ? m->text() : QStringLiteral("(não é o objeto de erro: %1)").arg(erro);
}

TEST(CieloCheckout, StatusWordsMapToTheirNumbers)
{
    const struct {
        const char* palavra;
        int codigo;
    } casos[] = { { "PENDENTE", 1 }, { "pending", 1 }, { "PAGO", 2 }, { "Paid", 2 }, { "NEGADO", 3 },
        { "DENIED", 3 }, { "EXPIRADO", 4 }, { "EXPIRED", 4 }, { "CANCELADO", 5 }, { "CANCELED", 5 },
        { "ANULADO", 5 }, { "VOIDED", 5 }, { "NÃO FINALIZADO", 6 }, { "not finished", 6 },
        { "AUTORIZADO", 7 }, { "AUTHORIZED", 7 }, { "CHARGEBACK", 8 }, { "CANCELLED", 0 }, { "", 0 } };
    for (const auto& c : casos)
        EXPECT_EQ(TCieloCheckout::RetornaCodigoStatus(QString::fromUtf8(c.palavra)), c.codigo) << c.palavra;
}

TEST(CieloCheckout, JsonMembersAreFoundDepthFirstWithoutCase)
{
    const QString json = QString::fromUtf8(
        R"({"a":{"b":[{"Status":"PAID","x":1},{"status":"DENIED"}]},"status":"ROOT","preço":"1,5","n":12.50})");
    EXPECT_EQ(
        getCamposJsonString(json, "STATUS"), "PAID"); // nested, first element, before the later root member
    EXPECT_EQ(getCamposJsonString(json, "n"), "12.50"); // a number as its text
    EXPECT_EQ(getCamposJsonString(json, "pre?o"), "1,5"); // read as 7-bit ASCII
    EXPECT_EQ(getCamposJsonString(json, "b"), R"([{"Status":"PAID","x":1},{"status":"DENIED"}])");
    EXPECT_EQ(getCamposJsonString(json, "falta"), "");
    EXPECT_EQ(getCamposJsonString("[1,2]", "a"), "");
    EXPECT_EQ(getCamposJsonString("{nada", "a"), "");
}

// Every operation against the fake checkout: the request it sends and what it records.
TEST_F(Checkout, EachOperationSendsItsRequestAndRecordsTheReply)
{
    const QString linkCriacao = QString::fromUtf8(
        R"j({"Type":"Asset","name":"Pedido (5501)","description":"Picanha             - 12.500(KG) - R$1250.50|",)j"
        R"j("showDescription":"true","price":"125050","weight":"12500","shipping":{"type":"Free"},)j"
        R"j("SoftDescriptor":"Pedido5501"})j");
    QString linkAlteracao = linkCriacao;
    linkAlteracao.remove(QStringLiteral(R"("showDescription":"true",)"));
    const struct {
        Metodo metodo;
        std::string resposta;
        const char* verbo;
        const char* caminho;
        QString corpo;
        QString pedidoSql; // the order's update, columns set
        QVariantMap pedido; // and its bound values
        QVariantMap historico;
    } casos[] = {
        { &TCieloCheckout::CriarLinkPagamento, kLink, "POST", "/api/public/v1/products", linkCriacao,
            "ID_LINK = :id_link, URL_LINK = :url_link, SITUACAO = 'E', CARTAO_SITUACAO = :cartao_situacao",
            { { "id_link", "lnk-10" }, { "url_link", "https://cielo.example/xYz" },
                { "cartao_situacao", "P" } },
            { { "operacao", "A" }, { "status", 1 }, { "valor", "1250.5" },
                { "link_preautorizacao", "https://cielo.example/xYz" } } },
        { &TCieloCheckout::AtualizarLinkPagamento, kLink, "PUT", "/api/public/v1/products/lnk-9",
            linkAlteracao, "SITUACAO = 'E'", { { "id_link", "lnk-10" }, { "cartao_situacao", "P" } },
            { { "operacao", "A" }, { "status", 1 } } },
        { &TCieloCheckout::ConsultarLinkPagamento, kLink, "GET", "/api/public/v1/products/lnk-9", "{}",
            "SITUACAO = 'E'", { { "id_link", "lnk-10" } }, { { "operacao", "A" }, { "status", 1 } } },
        { &TCieloCheckout::ExcluirLinkPagamento, "", "DELETE", "/api/public/v1/products/lnk-9", "{}",
            "SET ID_LINK = :id_link, URL_LINK = :url_link, CARTAO_SITUACAO",
            { { "id_link", "" }, { "url_link", "" }, { "cartao_situacao", "C" } },
            { { "operacao", "C" }, { "status", 5 }, { "valor", QVariant() },
                { "vigencia_autorizacao", QVariant() } } },
        { &TCieloCheckout::ConsultarPagamentoIDLink,
            R"({"orders":[{"orderNumber":"ord-88","payment":{"status":"AUTHORIZED","price":125050,)"
            R"("createdDate":"2026-12-27T10:00:00Z"}}]})",
            "GET", "/api/public/v1/products/lnk-9/payments", "{}", "DATA_ALTERACAO",
            { { "order_number_link", "ord-88" }, { "situacao", "A" }, { "cartao_situacao", "A" } },
            { { "operacao", "P" }, { "status", 7 }, { "valor", "1250.5" },
                { "data_evento",
                    QDateTime(QDate(2026, 12, 27), QTime(10, 0), QTimeZone::utc()).toLocalTime() } } },
        { &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber,
            R"({"cart":{"items":[{"unitPrice":99900}]},"payment":{"status":"PAID","authorizationCode":"A1",)"
            R"("brand":"Visa","createdDate":"2026-12-27T10:00:00Z","finishedDate":"2026-12-27T10:05:00Z"}})",
            "GET", "/api/public/v2/orders/ord-77", "{}", "SET CARTAO_SITUACAO",
            { { "cartao_situacao", "A" } },
            { { "operacao", "F" }, { "status", 2 }, { "valor", "999" }, { "bandeira", "Visa" },
                { "codigo_autorizacao", "A1" } } },
        { &TCieloCheckout::CapturarTransacao, R"({"status":2})", "PUT",
            "/api/public/v2/orders/ord-77/capture", "{}", "SET CARTAO_SITUACAO",
            { { "cartao_situacao", "A" } }, { { "operacao", "V" }, { "status", 2 }, { "valor", "1250.5" } } },
        { &TCieloCheckout::CancelarTransacao, R"({"status":5})", "PUT", "/api/public/v2/orders/ord-77/void",
            "{}", "SET CARTAO_SITUACAO", { { "cartao_situacao", "C" } },
            { { "operacao", "C" }, { "status", 5 }, { "valor", "1250.5" } } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        server.clearLog();
        linhas.clear();
        peer.respondeEm("/api/", c.resposta);
        const int antes = int(chamadas().size());
        TCieloCheckout checkout;
        QString retorno;
        EXPECT_EQ((checkout.*c.metodo)("42", retorno), "OK");
        EXPECT_EQ(retorno.toStdString(), c.resposta);

        const auto enviados = chamadas();
        ASSERT_EQ(int(enviados.size()), antes + 1);
        const auto& e = enviados.back();
        EXPECT_EQ(e.method, c.verbo);
        EXPECT_EQ(e.path, c.caminho);
        if (e.method == "GET") // the peer reads no body of a GET: its length shows it was sent
            EXPECT_EQ(e.header("Content-Length"), std::to_string(c.corpo.toUtf8().size()));
        else
            EXPECT_EQ(QString::fromStdString(e.body), c.corpo);
        EXPECT_EQ(e.header("Content-Type"), "application/json");
        EXPECT_EQ(e.header("Authorization"), "Bearer tok-valido-123");

        const auto ped = pedidos();
        ASSERT_EQ(ped.size(), 1u);
        EXPECT_TRUE(ped[0].texto.contains(c.pedidoSql)) << ped[0].texto.toStdString();
        for (auto it = c.pedido.cbegin(); it != c.pedido.cend(); ++it)
            EXPECT_EQ(ped[0].valores.value(it.key()), it.value()) << it.key().toStdString();
        const auto hist = historicos();
        ASSERT_EQ(hist.size(), 1u);
        EXPECT_EQ(hist[0].valores.value("sequencial_pedido").toDouble(), 42);
        for (auto it = c.historico.cbegin(); it != c.historico.cend(); ++it) {
            const QVariant v = hist[0].valores.value(it.key());
            if (it.value().isNull())
                EXPECT_TRUE(v.isNull()) << it.key().toStdString();
            else if (it.key() == u"valor")
                EXPECT_EQ(v.toString(), it.value().toString());
            else
                EXPECT_EQ(v, it.value()) << it.key().toStdString();
        }
        ASSERT_EQ(linhas.size(), 1u); // the call's log row; the token was still valid
        EXPECT_EQ(linhas[0].chave, "42");
        EXPECT_EQ(linhas[0].situacao, "Integração Concluida");
        // The authorisation code is named like a credential and masked with them.
        EXPECT_EQ(linhas[0].retorno, QString::fromStdString(c.resposta).replace(R"("A1")", R"("***")"));
    }
    EXPECT_EQ(escritas("^UPDATE NORVA_MAT.INTEGRACAO_API").size(), 0u);
}

TEST_F(Checkout, CaptureNamesAPartialAmountAndRefusesAnInvoiceAboveIt)
{
    peer.respondeEm("/api/", R"({"status":7})");
    pedido["VALOR_TOTAL_NOTA"] = "100000";
    TCieloCheckout checkout;
    QString retorno;
    EXPECT_EQ(checkout.CapturarTransacao("42", retorno), "OK");
    EXPECT_EQ(chamadas().back().target, "/api/public/v2/orders/ord-77/capture?amount=100000");
    EXPECT_EQ(historicos().back().valores.value("valor").toString(), "1000");

    pedido["VALOR_TOTAL_NOTA"] = "125051";
    EXPECT_EQ(checkout.CancelarTransacao("42", retorno),
        "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
        "Verifique.");
    EXPECT_EQ(chamadas().size(), 1u);
}

TEST_F(Checkout, ARefusedCaptureChangesNothing)
{
    const struct {
        int status;
        const char* texto;
    } casos[] = { { 1, "Transação em processamento" }, { 3, "Transação não autorizada" },
        { 4, "Transação expirada" }, { 5, "Transação cancelada pelo logista" },
        { 6, "Transação em processamento" }, { 8, "Transação cancelada pelo cliente" } };
    for (const auto& c : casos) {
        peer.respondeEm("/api/", "{\"status\":" + std::to_string(c.status) + "}");
        TCieloCheckout checkout;
        QString retorno;
        EXPECT_EQ(checkout.CapturarTransacao("42", retorno),
            QStringLiteral("Erro ao capturar a transação: ") + QString::fromUtf8(c.texto));
    }
    EXPECT_TRUE(pedidos().empty());
    EXPECT_TRUE(historicos().empty());
}

TEST_F(Checkout, ChecksOnTheOrderStopBeforeAnyCall)
{
    TCieloCheckout checkout;
    QString retorno;
    existePedido = false;
    EXPECT_EQ(checkout.CapturarTransacao("42", retorno), "Pedido não foi encontrado, Verifique.");
    EXPECT_EQ(checkout.CapturarTransacao("abc", retorno), "Pedido não foi encontrado, Verifique.");
    existePedido = true;
    pedido["TIPO_INTEGRACAO_API"] = 2;
    EXPECT_EQ(checkout.ConsultarLinkPagamento("42", retorno),
        "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    pedido["TIPO_INTEGRACAO_API"] = 1;
    pedido["ID_LINK"] = " ";
    EXPECT_EQ(
        checkout.ExcluirLinkPagamento("42", retorno), "ID Link Checkout Cielo não localizado, Verifique.");
    pedido["ORDER_NUMBER_LINK"] = "";
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber("42", retorno),
        "Order Number Link não gerado para o pedido, Verifique.");
    pedido["ORDER_NUMBER_LINK"] = "ord-77";
    pedido["CARTAO_SITUACAO"] = "C";
    EXPECT_EQ(checkout.CancelarTransacao("42", retorno),
        "A Transação já está cancelado no sistema Cielo, Verifique.");
    EXPECT_EQ(peer.pedidos(), 0);
    EXPECT_TRUE(linhas.empty());
}

TEST_F(Checkout, PaymentsByOrderNumberRecordOnlyAFinalStatus)
{
    const struct {
        const char* status;
        const char* cartao; // empty: nothing recorded
        const char* operacao;
    } casos[] = { { "PENDING", "", "" }, { "NOT FINISHED", "", "" }, { "OUTRO", "", "" },
        { "PAID", "A", "F" }, { "AUTHORIZED", "A", "F" }, { "DENIED", "R", "C" }, { "EXPIRED", "C", "C" },
        { "VOIDED", "C", "C" }, { "CHARGEBACK", "C", "C" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        server.clearLog();
        peer.respondeEm("/api/", std::string(R"({"payment":{"status":")") + c.status + "\"}}");
        TCieloCheckout checkout;
        QString retorno;
        EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber("42", retorno), "OK");
        const auto hist = historicos();
        if (!*c.cartao) {
            EXPECT_TRUE(hist.empty());
            EXPECT_TRUE(pedidos().empty());
            continue;
        }
        ASSERT_EQ(hist.size(), 1u);
        EXPECT_EQ(hist[0].valores.value("operacao").toString(), c.operacao);
        EXPECT_EQ(hist[0].valores.value("valor").toString(), "0"); // no cart items
        // The situation is written only when it changes; the row always.
        const auto ped = pedidos();
        EXPECT_EQ(
            ped.size(), pedido["CARTAO_SITUACAO"].toString() == QString::fromLatin1(c.cartao) ? 0u : 1u);
    }
}

TEST_F(Checkout, AnExpiredLinkIsRecordedAsAnExpiredPayment)
{
    peer.respondeEm("/api/", "", 404);
    vigente = 0;
    TCieloCheckout checkout;
    QString retorno;
    EXPECT_EQ(checkout.ConsultarPagamentoIDLink("42", retorno), "OK");
    EXPECT_EQ(getCamposJsonString(retorno, "status"), "EXPIRED");
    EXPECT_TRUE(getCamposJsonString(retorno, "createdDate").endsWith(u'Z'));
    const auto ped = pedidos();
    ASSERT_EQ(ped.size(), 1u);
    EXPECT_EQ(ped[0].valores.value("situacao"), "C");
    EXPECT_EQ(ped[0].valores.value("cartao_situacao"), "C");
    EXPECT_TRUE(ped[0].valores.value("order_number_link").isNull()); // keeps the order's own
    const auto hist = historicos();
    ASSERT_EQ(hist.size(), 1u);
    EXPECT_EQ(hist[0].valores.value("status"), 4);
    EXPECT_EQ(hist[0].valores.value("valor").toString(), "0");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, "Integração Pendente (Cliente)");
    EXPECT_EQ(linhas[0].retorno, ""); // the reply as received
    // Replication mode around the writes, with the commit inside.
    QStringList passos;
    for (const auto& e : server.log()) {
        if (e.kind == db::scripted::LogEntry::Kind::Commit)
            passos << "COMMIT";
        else if (e.text.contains("PKG_RPL"))
            passos << e.text.section('.', 2, 2).section(';', 0, 0);
    }
    EXPECT_EQ(
        passos, QStringList({ "COMMIT", "ENABLE_REPLICATION_MODE", "COMMIT", "DISABLE_REPLICATION_MODE" }))
        << passos.join(' ').toStdString(); // the log row's commit first

    // While the authorisation is valid the same reply is a failure that records nothing.
    server.clearLog();
    vigente = 1;
    EXPECT_EQ(mensagem(checkout.ConsultarPagamentoIDLink("42", retorno)), "Erro ao executar ");
    EXPECT_TRUE(pedidos().empty());
}

TEST_F(Checkout, TheTokenIsRenewedWhenExpiredOrEmptyAndNeverShown)
{
    peer.respondeEm("/api/", R"({"status":2})");
    for (const bool vazio : { false, true }) {
        server.clearLog();
        linhas.clear();
        token = vazio ? QString() : QStringLiteral("tok-velho");
        validade = vazio ? QDateTime() : ui::Now().addSecs(-1);
        const QDateTime antes = ui::Now();
        TCieloCheckout checkout;
        QString retorno;
        EXPECT_EQ(checkout.CapturarTransacao("42", retorno), "OK");
        const auto recebidos = peer.recebidos();
        ASSERT_GE(recebidos.size(), 2u);
        const auto& pedidoToken = recebidos[recebidos.size() - 2];
        EXPECT_EQ(pedidoToken.method, "POST");
        EXPECT_EQ(pedidoToken.path, "/oauth/token");
        EXPECT_EQ(pedidoToken.header("Authorization"), "Basic bG9qYTpzM25oNC1iYXNpYw=="); // loja:s3nh4-basic
        const auto gravado = escritas("^UPDATE NORVA_MAT.INTEGRACAO_API SET TOKEN");
        ASSERT_EQ(gravado.size(), 1u);
        EXPECT_EQ(gravado[0].valores.value("token"), "tok-novo-456");
        const QDateTime nova = gravado[0].valores.value("validade_token").toDateTime();
        EXPECT_GE(antes.secsTo(nova), 1200);
        EXPECT_LE(antes.secsTo(nova), 1202);
        EXPECT_EQ(linhas.size(), 1u); // the token's call is not logged
        for (const auto& l : linhas) {
            for (const QString& t : { l.envio, l.retorno, l.mensagem }) {
                EXPECT_FALSE(t.contains("tok-")) << t.toStdString();
                EXPECT_FALSE(t.contains("s3nh4")) << t.toStdString();
            }
        }
    }
}

TEST_F(Checkout, AFailedRenewalSendsNothingElse)
{
    validade = ui::Now().addSecs(-1);
    const struct {
        std::string resposta;
        int status;
        bool semRecurso;
        const char* texto;
    } casos[] = {
        { R"({"error":"invalid_client"})", 401, false, "Falha ao gerar o Token de Autenticação." },
        { R"({"token_type":"bearer"})", 200, false, "Falha ao gerar novo token." },
        { "", 200, true, "Falha ao gerar o Token de Autenticação." },
    };
    for (const auto& c : casos) {
        peer.respondeEm("/oauth/token", c.resposta, c.status);
        if (c.semRecurso)
            habilitados.erase("Token");
        TCieloCheckout checkout;
        QString retorno;
        EXPECT_EQ(checkout.CapturarTransacao("42", retorno), QString::fromUtf8(c.texto));
    }
    EXPECT_TRUE(chamadas().empty());
    EXPECT_TRUE(escritas("^UPDATE NORVA_MAT.INTEGRACAO_API").empty());
    EXPECT_TRUE(linhas.empty());
}

TEST_F(Checkout, ADisabledResourceIsANoOp)
{
    const Metodo metodos[] = { &TCieloCheckout::CriarLinkPagamento, &TCieloCheckout::AtualizarLinkPagamento,
        &TCieloCheckout::ConsultarLinkPagamento, &TCieloCheckout::ExcluirLinkPagamento,
        &TCieloCheckout::ConsultarPagamentoIDLink, &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber,
        &TCieloCheckout::CapturarTransacao, &TCieloCheckout::CancelarTransacao };
    habilitados = { "Token" };
    for (const Metodo m : metodos) {
        TCieloCheckout checkout;
        QString retorno = "antigo";
        EXPECT_EQ((checkout.*m)("42", retorno), "OK");
        EXPECT_EQ(retorno, "");
    }
    EXPECT_EQ(peer.pedidos(), 0);
    EXPECT_TRUE(pedidos().empty());
    EXPECT_TRUE(historicos().empty());
    EXPECT_TRUE(linhas.empty());
}

// Each failure of the exchange gives the error object; only the call's log row is written.
TEST_F(Checkout, FailuresOfTheExchangeLeaveTheOrderAlone)
{
    QString ultimoResultado;
    const auto falha = [&](const QString& esperado, const char* situacao) {
        linhas.clear();
        TCieloCheckout checkout;
        QString retorno;
        const QString r = checkout.ConsultarLinkPagamento("42", retorno);
        ultimoResultado = r;
        EXPECT_EQ(getCamposJsonString(r, "status"), "Erro") << r.toStdString();
        EXPECT_TRUE(mensagem(r).startsWith(esperado)) << r.toStdString();
        EXPECT_TRUE(pedidos().empty());
        EXPECT_TRUE(historicos().empty());
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].situacao, QString::fromUtf8(situacao));
    };
    peer.respondeEm("/api/", R"({"erro":"interno"})", 500);
    falha(QStringLiteral(R"(Erro ao executar {"erro":"interno"})"), "Integração Pendente (Servidor)");

    // Malformed JSON is answered but cannot be recorded.
    peer.respondeEm("/api/", "{nao-e-json");
    {
        TCieloCheckout checkout;
        QString retorno;
        EXPECT_EQ(checkout.ConsultarLinkPagamento("42", retorno),
            "Retorno da API em formato inválido (JSON esperado). Por favor verifique.");
        EXPECT_TRUE(pedidos().empty());
    }
    {
        test::PeerFalso mudo;
        mudo.retem();
        url = mudo.url();
        falha(QStringLiteral("Erro ao executar "), "ERRO DESCONHECIDO"); // the time-out keeps the status 0
    }
    falha(QStringLiteral("Erro ao executar "), "ERRO DESCONHECIDO"); // refused: nothing listens any more

    const PeerQueFecha fecha;
    url = fecha.url();
    falha(QStringLiteral("Erro ao executar "), "ERRO DESCONHECIDO");
    EXPECT_TRUE(mensagem(ultimoResultado).contains("encerrou a conexão antes de responder"));

    const PeerTlsNaoConfiavel tls;
    url = tls.url();
    falha(QStringLiteral("Erro ao executar "), "ERRO DESCONHECIDO");
    EXPECT_TRUE(mensagem(ultimoResultado).contains("Falha na conexão segura (TLS)"));

    url.clear();
    linhas.clear();
    TCieloCheckout checkout;
    QString retorno;
    // Without an address the resource is not offered at all.
    EXPECT_EQ(checkout.ConsultarLinkPagamento("42", retorno), "OK");
    TVelmartoCheckoutConn conexao;
    int status = 0;
    url.clear();
    const QString r = conexao.RequestJson("7", "G", "x", "ConsultarLinkPagamento", "42",
        net::json::Value::object(), {}, status, retorno, "G", TAutenticacao::OAUTH2, false, true);
    EXPECT_EQ(mensagem(r), "URL API não informado.");
    EXPECT_EQ(status, 500);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, "Integração Pendente (Servidor)");
}

TEST_F(Checkout, TheConnectionAppendsTheParameterAndSpeaksEveryVerb)
{
    TVelmartoCheckoutConn conexao;
    const struct {
        const char* letra;
        const char* parametro;
        const char* verbo;
        const char* caminho;
    } casos[] = { { "I", "", "POST", "/svc" }, { "G", "a/b", "GET", "/svc/a/b" },
        { "U", "1", "PUT", "/svc/1" }, { "D", "", "DELETE", "/svc" }, { "P", "x", "PATCH", "/svc/x" } };
    net::json::Value corpo = net::json::Value::object();
    corpo.add("k", "v");
    for (const auto& c : casos) {
        int status = 0;
        QString retorno;
        EXPECT_EQ(conexao.RequestJson("7", c.letra, "svc", "ConsultarLinkPagamento", "42", corpo, c.parametro,
                      status, retorno, c.letra, TAutenticacao::OAUTH2, false, true),
            "OK");
        EXPECT_EQ(peer.ultimo().method, c.verbo);
        EXPECT_EQ(peer.ultimo().path, c.caminho);
        if (peer.ultimo().method == "GET") // the peer reads no body of a GET: its length shows it was sent
            EXPECT_EQ(peer.ultimo().header("Content-Length"), "9");
        else
            EXPECT_EQ(peer.ultimo().body, R"({"k":"v"})");
        EXPECT_EQ(status, 200);
    }
    EXPECT_EQ(ponteiros, 5); // the resource's pointer moves on every call
    EXPECT_EQ(server.statements("^UPDATE NORVA_MAT.INTEGRACAO_LOG SET ID_RESOLVE").size(), 0u);
    // Its own session: role and NLS, no company.
    QStringList proprios;
    for (const auto& e : server.log()) {
        if (e.session != sessao.session() && e.kind == db::scripted::LogEntry::Kind::Statement
            && !e.text.startsWith("SELECT") && !e.text.contains("INTEGRACAO_"))
            proprios << e.text;
    }
    EXPECT_EQ(proprios,
        QStringList(
            { "SET ROLE NORVA_USER IDENTIFIED BY \"papel29\"", "BEGIN NORVA.SET_NLS_PARAMETERS; END;" }));
}

} // namespace
