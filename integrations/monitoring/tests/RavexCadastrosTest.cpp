/*
 * Runs the form's order and vehicle registration against a scripted database and a fake provider
 * that records each request. Fixture members play the part of the stored columns: SELECT handlers
 * build rows from their current values and UPDATE handlers write the new ids back, so a later
 * query, or a second form, sees what an earlier step stored. The base fixture sets up the
 * catalogue, the form and the failing peers, and its two derived fixtures add the queries and
 * replies for orders and for vehicles. Tests replace the reply function to refuse or break one
 * step, then compare requests, stored ids, coloured screen lines and log rows.
 */
#include <map>
#include <set>

#include "integrations/monitoring/tests/Fixture.h"
#include "integrations/monitoring/tests/Peers.h"
#include "integrations/monitoring/tests/RavexFalso.h"

namespace monitoramento_teste {
namespace {

// The order-routing side of Ravex: the catalogue's resources of the orders, the fleet and the
// routes, and the form opened as the order-routing form opens it.
class RavexRoteirizacao : public Monitoramento {
protected:
    // Looked up at each request through the lambda below, so a test can swap the replies while the
    // fake is running. It must be filled before the first request, since calling an empty
    // std::function throws; the derived constructors do that. Being declared before the fake, it
    // is also destroyed after it.
    std::function<std::pair<int, std::string>(const RavexFalso::Pedido&)> responde;
    RavexFalso ravex { [this](const RavexFalso::Pedido& p) { return responde(p); } };

    RavexRoteirizacao()
    {
        layout = QStringLiteral("X");
        token = QStringLiteral("rvx-t0k");
        validade = QDateTime(QDate(2026, 12, 28), QTime(10, 0));
        url = ravex.url();
        // A segment starting with a colon is replaced by a value: "estado/:pais/:sigla" becomes
        // "estado/Brasil/SC". Entries ending in a slash get the value appended, as in
        // "ponto/codigo/501". The reply functions and the expected targets below depend on these
        // paths, so a change here must be made there too.
        for (const auto& [nome, caminho] :
            std::initializer_list<std::pair<const char*, const char*>> { { "ENVIARGRUPOREFERENCIA", "grupo" },
                { "OBTERESTADO", "estado/:pais/:sigla" }, { "OBTERCIDADE", "cidade/:estadoId/:nome" },
                { "VALIDARPONTOREFERENCIA", "ponto/codigo/" }, { "ENVIARPONTOREFERENCIA", "ponto" },
                { "ENVIARPRODUTOS", "produto" }, { "ENVIARPEDIDO", "pedido" },
                { "ENVIARITENSPEDIDO", "pedido/:id_pedido/itens" }, { "ENVIARTIPOVEICULO", "tipoveiculo" },
                { "LOCALIZARTRANSPORTADORA", "transportadora/doc/" }, { "ENVIARVEICULO", "veiculo" },
                { "OBTERROTAS", "rotas?" }, { "OBTERITENSROTA", "rota/:id_rota/itens" },
                { "CANCELARROTA", "roteiro/:roteiro_integracao_ravex/cancelar" },
                { "CANCELARPEDIDO", "roteiro/:roteiro_integracao_ravex/pedidos" } })
            recursos[QString::fromLatin1(nome)] = QString::fromLatin1(caminho);
        server.addResult("SELECT SYSDATE", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(14, 30)) } });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { "EXPEDICAO" } });
    }

    // The form as its opener makes it: no list, the opener's values set, then shown.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> abreRavex()
    {
        auto f = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
        f->vCodigoEmpresa = 3;
        // The same number as CODIGO_EQUIPAMENTO in the vehicle row that the fleet fixture returns.
        f->vCodigoEquipamento = 31;
        f->vFretePadrao = QStringLiteral("9");
        f->vidRetornoRoteirizador = 700;
        f->FormShow(nullptr);
        return f;
    }

    // Matches a substring of the target alone, keeping the order of arrival. A short fragment can
    // catch more than one resource: "/rvx/pedido" also finds "/rvx/pedido/<id>/itens", so a caller
    // wanting the order itself takes the first match.
    std::vector<RavexFalso::Pedido> pedidosCom(const std::string& trecho) const
    {
        std::vector<RavexFalso::Pedido> r;
        for (const auto& p : ravex.pedidos()) {
            if (p.target.find(trecho) != std::string::npos)
                r.push_back(p);
        }
        return r;
    }

    void semSegredos() const
    {
        // Covers the row's label as well as the sent text, the reply and the message. Rows cleared
        // earlier are not seen, so a test that loops over cases calls it once per case.
        for (const LinhaLog& l : linhas) {
            for (const QString& t : { l.envio, l.retorno, l.mensagem, l.identificador })
                EXPECT_FALSE(t.contains(u"rvx-t0k") || t.contains(kSenha)) << t.toStdString();
        }
    }

    // The peers that fail below HTTP (time-out, closed connection, untrusted TLS), each as the base
    // address of the catalogue for one run.
    void emCadaFalhaDeTransporte(const std::function<void(const char*)>& corre)
    {
        // Each round builds its own peers, and the address is changed before the callback opens a
        // form. A fatal assertion inside the callback leaves only the callback, so the remaining
        // rounds still run.
        for (int caso = 0; caso < 3; ++caso) {
            test::PeerFalso lento;
            // Held outside the branches so that the chosen peer is still listening while the
            // callback runs; declared inside its branch, it would be gone before the first
            // request.
            std::unique_ptr<PeerQueFecha> fecha;
            std::unique_ptr<PeerTlsNaoConfiavel> tls;
            const char* nome = "time-out";
            url = lento.url() + QStringLiteral("/api/");
            if (caso == 0) {
                // The peer accepts the request but withholds its reply, so the client's own
                // time-out has to end the wait.
                lento.retem();
            } else if (caso == 1) {
                fecha = std::make_unique<PeerQueFecha>();
                url = fecha->url();
                nome = "closed connection";
            } else {
                tls = std::make_unique<PeerTlsNaoConfiavel>();
                url = tls->url();
                nome = "untrusted TLS";
            }
            corre(nome);
        }
        // The last peer has been destroyed by now, so the address goes back to the fake for
        // whatever the test does next.
        url = ravex.url();
    }
};

// The replies that are failures though HTTP went through.
const std::vector<std::pair<int, std::string>> kRespostasFalhas { { 500, "erro interno" },
    { 200, "{\"success\":tru" }, { 200, "[{\"success\":true}]" } };

// Models one order with three items over two products. The members below are the database's state:
// a null id means not registered yet, and the handlers capture this, so they read and write the
// live values rather than those at construction.
class RavexPedidos : public RavexRoteirizacao {
protected:
    // The detail query returns a row for 7001 only; another number put here would be listed as
    // selected but have no data.
    std::vector<double> selecionados { 7001 };
    QVariant tipoClienteId, clienteId, ufId, cidadeId, pedidoId;
    // Product number to provider id. The id sits on the product and not on the item, so
    // registering product 11 for item 1 also serves item 3.
    std::map<double, QVariant> produtos { { 11, {} }, { 12, {} } };
    std::map<double, std::pair<double, QVariant>> itensPedido { { 1, { 11, {} } }, { 2, { 12, {} } },
        { 3, { 11, {} } } }; // item -> (product, id)
    QVariant situacaoIntegracao; // null: no PEDIDO_INTEGRACAO row
    // Gives each generic reply a different id ("ID-1", "ID-2" and so on), so an id stored in the
    // wrong place does not pass as the right one.
    int sequencia = 0;

    RavexPedidos()
    {
        responde = [this](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
            if (p.target.find("/estado/Brasil/SC") != std::string::npos)
                return { 200, R"({"success":true,"data":{"id":"UF-42","sigla":"SC"}})" };
            // Must come before the general "/cidade/" test below. Only a look-up carrying the
            // state id just obtained succeeds; one sent with an empty or stale state falls through
            // to the refusal, so a stored "CID-9" proves that the state was resolved first.
            if (p.target.find("/cidade/UF-42/") != std::string::npos)
                return { 200, R"({"success":true,"data":{"id":"CID-9"}})" };
            if (p.target.find("/cidade/") != std::string::npos)
                return { 200, R"({"success":false})" };
            // Success with null data means the provider does not know the customer, which leads
            // the form to send it as a new reference point.
            if (p.target.find("/ponto/codigo/") != std::string::npos)
                return { 200, R"({"success":true,"data":null})" };
            // Here "data" is the id itself as a string, whereas the state and city look-ups return
            // an object with an "id" inside. The form has to cope with both shapes.
            return { 200, R"({"success":true,"data":"ID-)" + std::to_string(++sequencia) + "\"}" };
        };
        server.addHandler("FROM NORVA_VEN.PEDIDO P WHERE EXISTS", [this](Call&) {
            std::vector<db::scripted::Row> r;
            for (const double p : selecionados)
                r.push_back({ p });
            return Answer::result({ { "SEQUENCIAL_PEDIDO", FieldType::Float } }, r);
        });
        server.addHandler("PED_INTEGRACAO_RAVEX FROM NORVA_VEN.PEDIDO P JOIN", [this](Call& c) {
            std::vector<db::scripted::Row> r;
            // Values are matched to the columns below by position. The ids near the end run city,
            // state, a null delivery place, customer type, customer and order; swapping two of
            // them would go unnoticed by the compiler, as they are all QVariant.
            if (c.value("SEQUENCIAL_PEDIDO").toDouble() == 7001)
                r.push_back({ 7001.0, QDateTime(QDate(2026, 12, 30), QTime(8, 0)),
                    QDateTime(QDate(2026, 12, 27), QTime(16, 45)), 1520.4, "ENTREGA PELA MANHÃ", 501.0,
                    "11222333000181", "ISENTO", "MERCADO BOM PRECO", "4833334444", "compras@mercado.test",
                    "ANA", "AV BRASIL, 200", "CENTRO", "88000000", -48.54, -27.59, "SC", "SÃO JOSÉ",
                    "cliente", cidadeId, ufId, QVariant(), tipoClienteId, clienteId, pedidoId });
            return Answer::result(
                { { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "DATA_ENTREGA", FieldType::DateTime },
                    { "DATA_EMISSAO", FieldType::DateTime }, { "VALOR", FieldType::Float },
                    { "OBSERVACAO", FieldType::String }, { "CODIGO_CLIENTE", FieldType::Float },
                    { "CGC", FieldType::String }, { "INSCRICAO_ESTADUAL", FieldType::String },
                    { "RAZAO_SOCIAL", FieldType::String }, { "TELEFONE", FieldType::String },
                    { "E_MAIL", FieldType::String }, { "CONTATO", FieldType::String },
                    { "ENDERECO", FieldType::String }, { "BAIRRO", FieldType::String },
                    { "CEP", FieldType::String }, { "LONGITUDE", FieldType::Float },
                    { "LATITUDE", FieldType::Float }, { "UF", FieldType::String },
                    { "CIDADE", FieldType::String }, { "IDENTIFICAUF", FieldType::String },
                    { "ID_CIDADE_RAVEX", FieldType::String }, { "ID_UF_RAVEX", FieldType::String },
                    { "SEQUENCIAL_LOCAL_ENTREGA", FieldType::Float },
                    { "GRUPOREFERENCIAID", FieldType::String }, { "PONTOREFERENCIAID", FieldType::String },
                    { "PED_INTEGRACAO_RAVEX", FieldType::String } },
                r);
        });
        // Reads the same two customer ids as the order query, but with the customer's before the
        // type's.
        server.addHandler("TIPO_CLIENTE_INTEGRACAO_RAVEX, TC.DESCRICAO", [this](Call&) {
            return Answer::result(
                { { "CODIGO_CLIENTE", FieldType::Float }, { "SEQUENCIAL_TIPO_CLIENTE", FieldType::Float },
                    { "CLIENTE_INTEGRACAO_RAVEX", FieldType::String },
                    { "TIPO_CLIENTE_INTEGRACAO_RAVEX", FieldType::String },
                    { "DESCRICAO_TIPO", FieldType::String } },
                { { 501.0, 4.0, clienteId, tipoClienteId, "SUPERMERCADO" } });
        });
        server.addHandler("TOTAL_REGISTRO", [this](Call&) {
            std::vector<db::scripted::Row> r;
            // The map yields items in ascending key order, so the requests for items 1, 2 and 3
            // can be checked by index. The last column repeats the number of items, 3, on each
            // row.
            for (const auto& [item, dados] : itensPedido)
                r.push_back({ 2.5, 31.9, item, dados.second, pedidoId, produtos[dados.first],
                    dados.first == 11 ? "1011" : "1012", dados.first,
                    dados.first == 11 ? "PICANHA" : "FRALDINHA", "KG", 1.05, 1.0, 35.0,
                    int(itensPedido.size()) });
            return Answer::result(
                { { "QUANTIDADE", FieldType::Float }, { "VALOR_UNITARIO", FieldType::Float },
                    { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float },
                    { "ITEM_INTEGRACAO_RAVEX", FieldType::String },
                    { "PED_INTEGRACAO_RAVEX", FieldType::String },
                    { "PROD_INTEGRACAO_RAVEX", FieldType::String }, { "CODIGO_PRODUTO", FieldType::String },
                    { "SEQUENCIAL_PRODUTO", FieldType::Float }, { "DESCRICAO", FieldType::String },
                    { "UNIDADE_MEDIDA_INDEA", FieldType::String }, { "PESO_BRUTO", FieldType::Float },
                    { "PESO_LIQUIDO", FieldType::Float }, { "PRECO_VENDA", FieldType::Float },
                    { "TOTAL_REGISTRO", FieldType::Integer } },
                r);
        });
        // Code "0" asks for the whole order and adds the TOTAL row; a product code returns that
        // product's row alone. Product 1011 is in two items of 2.5, hence 5.00, and 1012 in one,
        // hence 2.50, which together make the 7.50 expected as the order's weight.
        server.addHandler("'TOTAL'\\) CODIGO_PRODUTO", [](Call& c) {
            const QString produto = c.value("CODIGO_PRODUTO").toString();
            std::vector<db::scripted::Row> r;
            if (produto == u"0" || produto == u"1011")
                r.push_back({ "1011", "5.00" });
            if (produto == u"0" || produto == u"1012")
                r.push_back({ "1012", "2.50" });
            if (produto == u"0")
                r.push_back({ "TOTAL", "7.50" });
            return Answer::result(
                { { "CODIGO_PRODUTO", FieldType::String }, { "PESO_BRUTO", FieldType::String } }, r);
        });
        // Three items of 2.5 at 31.9 give 239.25. The order row holds a different VALOR, 1520.4,
        // so the body shows that the amount sent comes from this query.
        server.addResult(
            "VALOR_TOTAL_GERAL", { { "VALOR_TOTAL_GERAL", FieldType::String } }, { { "239.25" } });
        server.addHandler("FROM NORVA_VEN.PEDIDO_INTEGRACAO WHERE", [this](Call&) {
            std::vector<db::scripted::Row> r;
            // No row at all, rather than a row with a null status, stands for an order that was
            // never marked.
            if (!situacaoIntegracao.isNull())
                r.push_back({ 61.0, situacaoIntegracao });
            return Answer::result({ { "ID_PEDIDO_INTEGRACAO", FieldType::Float },
                                      { "SITUACAO_INTEGRACAO", FieldType::String } },
                r);
        });
        // The same number as the id in the row returned once the order is marked, so the new key
        // and the later look-up agree.
        server.addResult(
            "sq_pedido_integracao.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 61.0 } });
        // Insert and update are treated alike, and the status becomes "E" whatever the statement's
        // parameters say. The tests therefore prove that a mark was written, not which value was
        // bound.
        server.addHandler("^(INSERT INTO|UPDATE) NORVA_VEN.PEDIDO_INTEGRACAO", [this](Call&) {
            situacaoIntegracao = QStringLiteral("E");
            return Answer::affected(1);
        });
        // Registers a write that stores something and reports one affected row. The inner lambda
        // copies f because the parameter is gone by the time a statement runs.
        const auto grava = [this](const char* padrao, std::function<void(Call&)> f) {
            server.addHandler(QString::fromLatin1(padrao), [f](Call& c) {
                f(c);
                return Answer::affected(1);
            });
        };
        grava("^UPDATE NORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX",
            [this](Call& c) { tipoClienteId = c.value("VALOR"); });
        // Three updates hit the customer table, so each pattern includes the first column it sets;
        // the table name alone could not tell state, city and customer apart.
        grava("^UPDATE NORVA_FIN.CLIENTE SET ID_UF_RAVEX", [this](Call& c) { ufId = c.value("VALOR"); });
        grava("^UPDATE NORVA_FIN.CLIENTE SET ID_CIDADE_RAVEX",
            [this](Call& c) { cidadeId = c.value("VALOR"); });
        grava("^UPDATE NORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX",
            [this](Call& c) { clienteId = c.value("VALOR"); });
        // The key selects the product, so a single write gives the id to each item that uses it.
        grava("^UPDATE NORVA_VEN.PRODUTO",
            [this](Call& c) { produtos[c.value("CHAVE").toDouble()] = c.value("VALOR"); });
        // The " SET" after the table name keeps this from matching updates of PEDIDO_INTEGRACAO,
        // which starts with the same letters.
        grava("^UPDATE NORVA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX",
            [this](Call& c) { pedidoId = c.value("VALOR"); });
        grava("^UPDATE NORVA_VEN.ITEM_PEDIDO",
            [this](Call& c) { itensPedido[c.value("CHAVE").toDouble()].second = c.value("VALOR"); });
    }
};

// Every id missing: the type, the state and then the city with the state just found, the customer
// as a new reference point, each product once, the order and its items, and the order marked. A
// second run sends nothing and leaves the mark alone.
TEST_F(RavexPedidos, AnOrderIsRegisteredWithEverythingItNeedsAndOnlyOnce)
{
    auto f = abreRavex();
    f->btnEnviaPedidosClick(nullptr);
    EXPECT_TRUE(linhasDo(*f, ui::clRed).isEmpty()) << linhasDo(*f).join(u'\n').toStdString();
    EXPECT_EQ(ufId.toString(), u"UF-42");
    EXPECT_EQ(cidadeId.toString(), u"CID-9");
    ASSERT_EQ(pedidosCom("/cidade/").size(), 1u);
    // The city name travels percent-encoded as UTF-8: the space becomes %20, "Ã" becomes %C3%83
    // and "É" becomes %C3%89.
    EXPECT_EQ(pedidosCom("/cidade/")[0].target, "/rvx/cidade/UF-42/S%C3%83O%20JOS%C3%89");
    EXPECT_FALSE(tipoClienteId.isNull());
    EXPECT_FALSE(clienteId.isNull());
    for (const auto& [produto, id] : produtos)
        EXPECT_FALSE(id.isNull()) << produto;
    EXPECT_EQ(pedidosCom("/produto").size(), 2u); // the product of two items once
    EXPECT_FALSE(pedidoId.isNull());
    for (const auto& [item, dados] : itensPedido)
        EXPECT_FALSE(dados.second.isNull()) << item;
    EXPECT_EQ(situacaoIntegracao.toString(), u"E");

    ASSERT_EQ(pedidosCom("/grupo").size(), 1u);
    EXPECT_EQ(pedidosCom("/grupo")[0].body, R"({"nome":"SUPERMERCADO"})");
    const auto pedido = pedidosCom("/rvx/pedido");
    // At least one rather than exactly one, because the three item requests match this fragment
    // too; the order comes first since its id is part of their path.
    ASSERT_GE(pedido.size(), 1u);
    // The stored times go out with a "Z" but without any shift: 08:00 in the row is 08:00:00.000Z
    // in the body. The reference point is the id stored for the customer earlier in this same run.
    EXPECT_EQ(pedido[0].body,
        R"({"numero":"7001","estimativaEntrega":"2026-12-30T08:00:00.000Z","dataPedido":"2026-12-27T16:45:00.000Z",)"
        R"("pesoBruto":"7.50","pesoLiquido":"7.50","valorPedido":"239.25","observacoes":"ENTREGA PELA MANHÃ",)"
        R"("unidadeId":"","pontoReferenciaId":")"
            + clienteId.toString().toStdString() + R"("})");
    const auto itens = pedidosCom("/itens");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].target, "/rvx/pedido/" + pedidoId.toString().toStdString() + "/itens");
    // Index 1 is item 2, the only one with product 12. Its weight is the 2.50 of the per-product
    // query, not the unit weight of 1.05 from the item row.
    EXPECT_EQ(itens[1].body,
        R"({"quantidade":"2.5","valorUnitario":"31.9","produtoId":")" + produtos[12].toString().toStdString()
            + R"(","pesoBruto":"2.50","pesoLiquido":"2.50"})");
    EXPECT_EQ(linhasDo(*f, ui::clGreen).last(), u"Pedido 7001 integrado com sucesso...");
    semSegredos();

    // Both counts are taken before a new form is opened. The ids and the mark live in the fixture,
    // not in the form, so the second form starts from what the first one stored.
    const std::size_t antes = ravex.pedidos().size();
    const int marcas = statements(QStringLiteral("^(INSERT INTO|UPDATE) NORVA_VEN.PEDIDO_INTEGRACAO"));
    auto g = abreRavex();
    g->btnEnviaPedidosClick(nullptr);
    EXPECT_EQ(ravex.pedidos().size(), antes);
    EXPECT_EQ(statements(QStringLiteral("^(INSERT INTO|UPDATE) NORVA_VEN.PEDIDO_INTEGRACAO")), marcas);
    EXPECT_TRUE(linhasDo(*g).contains(u"Cidade e Estado já parametrizados..."));
}

// A refusal left by an earlier run does not silence the look-ups; a refused item shows in red,
// logs its failure and leaves the order unmarked.
TEST_F(RavexPedidos, ARefusedItemIsReportedAndLeavesTheOrderUnmarked)
{
    // A copy of the normal replies is kept and captured by value. Calling the member itself from
    // the new function would call that same function again without end.
    const auto aceita = responde;
    responde = [aceita](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
        // Only product 1012 weighs 2.50, so this refuses item 2 and leaves the order and the items
        // of product 11 to the normal replies.
        if (p.target.find("/itens") != std::string::npos
            && p.body.find("\"pesoBruto\":\"2.50\"") != std::string::npos)
            return { 200, R"({"success":false,"message":"produto inativo"})" };
        return aceita(p);
    };
    auto f = abreRavex();
    // Simulates the error flag as an earlier run would leave it; the state id checked below shows
    // that the look-ups ran all the same.
    f->vErro = true;
    f->btnEnviaPedidosClick(nullptr);
    EXPECT_EQ(ufId.toString(), u"UF-42");
    const QStringList vermelhas = linhasDo(*f, ui::clRed);
    ASSERT_EQ(vermelhas.size(), 1) << linhasDo(*f).join(u'\n').toStdString();
    EXPECT_EQ(vermelhas[0],
        u"Atenção! Falha no Envio de Itens do Pedido - {\"success\":false,\"message\":\"produto inativo\"}, "
        u"verifique no console de integração");
    EXPECT_TRUE(itensPedido[2].second.isNull());
    // One refused item is enough to withhold the mark, even though the order itself was accepted.
    EXPECT_TRUE(situacaoIntegracao.isNull());
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back().identificador, u"Envio de Itens do Pedido Pendente INCLUSÃO");
    // The failure row must carry the body that was refused, identified here by its weight.
    EXPECT_TRUE(linhas.back().envio.contains(u"\"pesoBruto\":\"2.50\""));
}

// A reference point the provider already holds is stored and not sent again; a customer type the
// provider refuses stores nothing and the road goes on to mark the order.
TEST_F(RavexPedidos, AKnownReferencePointIsKeptAndARefusedTypeDoesNotStopTheRoad)
{
    const auto aceita = responde;
    responde = [aceita](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
        // 501 is the CODIGO_CLIENTE of the order row, so the customer is looked up by the
        // company's own code. The object in "data" makes it a known point, unlike the null of the
        // default reply.
        if (p.target.find("/ponto/codigo/501") != std::string::npos)
            return { 200, R"({"success":true,"data":{"id":"PR-77","nome":"MERCADO"}})" };
        if (p.target.find("/grupo") != std::string::npos)
            return { 200, R"({"success":false,"message":"grupo duplicado"})" };
        return aceita(p);
    };
    auto f = abreRavex();
    f->btnEnviaPedidosClick(nullptr);
    EXPECT_TRUE(linhasDo(*f, ui::clRed).isEmpty()) << linhasDo(*f).join(u'\n').toStdString();
    EXPECT_TRUE(tipoClienteId.isNull());
    EXPECT_EQ(clienteId.toString(), u"PR-77");
    // Compares the whole target because the look-up, "/rvx/ponto/codigo/501", contains the same
    // text and is expected to be there.
    for (const auto& p : ravex.pedidos())
        EXPECT_FALSE(p.method == "POST" && p.target == "/rvx/ponto") << p.target;
    EXPECT_EQ(situacaoIntegracao.toString(), u"E");
}

// The order's send failing every way: its red line, its failure row, no id and no mark.
TEST_F(RavexPedidos, AFailedOrderSendStoresNothing)
{
    // With type, state, city, customer and products already registered, the order is the first
    // thing left to send. The failure under test is then the only one, which is why a single red
    // line and a single log row can be required.
    tipoClienteId = QStringLiteral("GR-1");
    ufId = QStringLiteral("UF-42");
    cidadeId = QStringLiteral("CID-9");
    clienteId = QStringLiteral("PR-1");
    for (auto& [produto, id] : produtos)
        id = QStringLiteral("PRD");
    const auto confere = [this](const std::string& caso) {
        // Rows from the previous case would break the count of one. The ids need no reset, as a
        // failed send stores none and each case therefore starts from the same state.
        linhas.clear();
        auto f = abreRavex();
        f->btnEnviaPedidosClick(nullptr);
        const QStringList vermelhas = linhasDo(*f, ui::clRed);
        ASSERT_EQ(vermelhas.size(), 1) << caso << linhasDo(*f).join(u'\n').toStdString();
        // The fixed text is 36 characters long, so a length above 40 demands that some cause
        // follows it, whatever its wording for each kind of failure.
        EXPECT_TRUE(
            vermelhas[0].startsWith(u"Atenção! Falha no Envio do Pedido - ") && vermelhas[0].size() > 40)
            << caso << vermelhas[0].toStdString();
        EXPECT_TRUE(pedidoId.isNull()) << caso;
        EXPECT_TRUE(situacaoIntegracao.isNull()) << caso;
        ASSERT_EQ(linhas.size(), 1u) << caso;
        EXPECT_EQ(linhas[0].identificador, u"Envio de Pedido Pendente INCLUSÃO") << caso;
        EXPECT_NE(linhas[0].situacao, u"Integração Concluida") << caso;
        semSegredos();
    };
    for (const auto& [status, corpo] : kRespostasFalhas) {
        // Every path gets the broken reply. Status and body are captured by value, so the function
        // does not depend on the loop variables after the iteration ends.
        responde = [status, corpo](const RavexFalso::Pedido&) { return std::pair { status, corpo }; };
        confere(corpo);
    }
    // The name of the failure takes the place of the reply body as the label in the assertion
    // messages. The fake's replies play no part here, since the address points at another peer.
    emCadaFalhaDeTransporte([&](const char* caso) { confere(caso); });
}

// Models one vehicle with its type and owner, using the same scheme of members read by the queries
// and written by the updates. An id left null makes the form register or look up that part first.
class RavexFrota : public RavexRoteirizacao {
protected:
    QVariant tipoId, cnpjProprietario = QStringLiteral("44.555.666/0001-77"), proprietarioId, equipamentoId;

    RavexFrota()
    {
        // The carrier look-up returns an object with an "id", while the type and the vehicle
        // return the id directly. The vehicle is the fallback, so its path is not tested.
        responde = [](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
            if (p.target.find("/transportadora/") != std::string::npos)
                return { 200, R"({"success":true,"data":{"id":"TR-7","nome":"TRANSPORTES SUL"}})" };
            if (p.target.find("/tipoveiculo") != std::string::npos)
                return { 200, R"({"success":true,"data":"TV-3"})" };
            return { 200, R"({"success":true,"data":"VE-31"})" };
        };
        // The type's id fills two columns, TIPOVEICULOID and ID_INTEGRACAO_RAVEX. The tare is 8200
        // here and 7900 in the vehicle query, so the request bodies reveal which of the two rows
        // each was built from.
        server.addHandler("EQ.CODIGO_TIPO, PR.DESCRICAO NOME", [this](Call&) {
            return Answer::result(
                { { "CNPJ_CPF", FieldType::String }, { "TRANSPORTADORID", FieldType::String },
                    { "TIPOVEICULOID", FieldType::String }, { "ID_INTEGRACAO_RAVEX", FieldType::String },
                    { "FROTA", FieldType::String }, { "NUMERO_PLACA", FieldType::String },
                    { "PESO", FieldType::Float }, { "CUBAGEM", FieldType::Float },
                    { "TARA", FieldType::Float }, { "CODIGO_TIPO", FieldType::Float },
                    { "NOME", FieldType::String }, { "CODIGO_PROPRIETARIO", FieldType::Float } },
                { { cnpjProprietario, proprietarioId, tipoId, tipoId, "F-12", "ABC1D23", 12500.5, 12.5,
                    8200.0, 6.0, "TRANSPORTES SUL", 77.0 } });
        });
        // In this row ID_INTEGRACAO_RAVEX holds the owner's id, and the vehicle's own is in
        // EQUIPAMENTOID. Reading the wrong one would make a known owner look like a registered
        // vehicle.
        server.addHandler("EQ.ID_INTEGRACAO_RAVEX EQUIPAMENTOID", [this](Call&) {
            return Answer::result(
                { { "TRANSPORTADORID", FieldType::String }, { "TIPOVEICULOID", FieldType::String },
                    { "FROTA", FieldType::String }, { "PLACA", FieldType::String },
                    { "PESO", FieldType::Float }, { "CUBAGEM", FieldType::Float },
                    { "TARA", FieldType::Float }, { "TIPO_RODADO", FieldType::Integer },
                    { "ID_INTEGRACAO_RAVEX", FieldType::String }, { "CODIGO_PROPRIETARIO", FieldType::Float },
                    { "CNPJ_CPF", FieldType::String }, { "CODIGO_EQUIPAMENTO", FieldType::Float },
                    { "EQUIPAMENTOID", FieldType::String } },
                { { proprietarioId, tipoId, "F-12", "ABC1D23", 12500.5, 12.5, 7900.0, 2, proprietarioId, 77.0,
                    cnpjProprietario, 31.0, equipamentoId } });
        });
        server.addHandler("^UPDATE NORVA_FRO.TIPO_FROTA", [this](Call& c) {
            tipoId = c.value("VALOR");
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_FRO.PROPRIETARIO", [this](Call& c) {
            proprietarioId = c.value("VALOR");
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX", [this](Call& c) {
            equipamentoId = c.value("VALOR");
            return Answer::affected(1);
        });
    }
};

// The carrier found, not found (404 or refused) and not looked up: the vehicle is sent each time,
// with the carrier's id when it was found, its kilograms as "peso" and cubic metres as "cubagem".
TEST_F(RavexFrota, TheVehicleIsSentWhateverTheCarrierLookUpFound)
{
    struct Caso {
        const char* nome;
        QVariant cnpj;
        int status;
        std::string transportadora;
        bool aviso;
        const char* transportadoraId;
    };
    // In the last row the status and the reply are never used: without a tax number no look-up is
    // made, so there is neither a carrier id nor a warning.
    const Caso casos[] = {
        { "found", QStringLiteral("44.555.666/0001-77"), 200, R"({"success":true,"data":{"id":"TR-7"}})",
            false, "TR-7" },
        { "404", QStringLiteral("44.555.666/0001-77"), 404, R"({"message":"not found"})", true, "" },
        { "refused", QStringLiteral("44.555.666/0001-77"), 200, R"({"success":false})", true, "" },
        { "no tax number", QVariant(), 200, "", false, "" },
    };
    for (const Caso& c : casos) {
        // The update handlers stored ids during the previous round. Left in place, they would stop
        // the type and the vehicle from being sent again and the request count would fall short.
        tipoId = QVariant();
        proprietarioId = QVariant();
        equipamentoId = QVariant();
        cnpjProprietario = c.cnpj;
        // The fake keeps the requests of all rounds, so this marks where the current one begins.
        const std::size_t antes = ravex.pedidos().size();
        // Captures the table row by reference; the table lasts until the end of the test body, so
        // the function stays valid after the loop too.
        responde = [&c](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
            if (p.target.find("/transportadora/") != std::string::npos)
                return { c.status, c.transportadora };
            if (p.target.find("/tipoveiculo") != std::string::npos)
                return { 200, R"({"success":true,"data":"TV-3"})" };
            return { 200, R"({"success":true,"data":"VE-31"})" };
        };
        auto f = abreRavex();
        f->btnEnviaCargaClick(nullptr);
        // Both iterators below must come from one container, so the list is taken once and then
        // sliced.
        const auto todos = ravex.pedidos();
        const std::vector<RavexFalso::Pedido> feitos(todos.begin() + long(antes), todos.end());
        // The order is type, carrier and vehicle; without a tax number the middle request is
        // missing. That is why the vehicle is checked through back() and the carrier only when it
        // was asked for.
        ASSERT_EQ(feitos.size(), c.cnpj.isNull() ? 2u : 3u) << c.nome;
        EXPECT_EQ(feitos[0].body,
            R"({"nome":"TRANSPORTES SUL","peso":"12500.5","cubagem":"12.5","tara":"8200",)"
            R"("descricao":"","ehCavalo":false})")
            << c.nome;
        if (!c.cnpj.isNull()) {
            // The tax number keeps its punctuation, and its slash is encoded as %2F so that it
            // remains one path segment.
            EXPECT_EQ(feitos[1].target, "/rvx/transportadora/doc/44.555.666%2F0001-77") << c.nome;
        }
        // A carrier that was not found leaves an empty string, not a missing key. The type id is
        // the "TV-3" received moments earlier in the same click, and "eixos" takes the 2 of the
        // TIPO_RODADO column.
        EXPECT_EQ(feitos.back().body,
            std::string(R"({"transportadoraId":")") + c.transportadoraId
                + R"(","tipoVeiculoId":"TV-3","frota":"F-12","placa":"ABC1D23","peso":"12500.5","cubagem":"12.5",)"
                  R"("tara":"7900","eixos":"2","spot":false,"estrangeiro":false})")
            << c.nome;
        EXPECT_EQ(equipamentoId.toString(), u"VE-31") << c.nome;
        // The warning belongs to a look-up that was made and failed; it is not shown in red, as
        // the next check confirms.
        EXPECT_EQ(linhasDo(*f).contains(u"Transportadora não localizada"), c.aviso) << c.nome;
        EXPECT_TRUE(linhasDo(*f, ui::clRed).isEmpty()) << c.nome;
    }
    // The capacities are read from the columns that hold them.
    EXPECT_FALSE(
        server.statements(QStringLiteral("TF.CAPACIDADE_KG PESO, TF.CAPACIDADE_M3 CUBAGEM")).empty());

    // Everything registered and no tax number: nothing is sent.
    tipoId = QStringLiteral("TV-3");
    // Type and vehicle must both have an id here; the missing tax number already rules out the
    // carrier look-up.
    equipamentoId = QStringLiteral("VE-31");
    cnpjProprietario = QVariant();
    const std::size_t antes = ravex.pedidos().size();
    // The temporary form lives until the end of the full expression, so it is still there
    // throughout the click.
    abreRavex()->btnEnviaCargaClick(nullptr);
    EXPECT_EQ(ravex.pedidos().size(), antes);
}

// The vehicle's send failing every way: its red line, its failure row, no id stored.
TEST_F(RavexFrota, AFailedVehicleSendStoresNothing)
{
    // A known type and no tax number leave the vehicle as the only request, so the failure seen
    // can come from no other step.
    tipoId = QStringLiteral("TV-3");
    cnpjProprietario = QVariant();
    const auto confere = [this](const std::string& caso) {
        linhas.clear();
        auto f = abreRavex();
        f->btnEnviaCargaClick(nullptr);
        const QStringList vermelhas = linhasDo(*f, ui::clRed);
        // Accepts more than one red line, unlike the order's test, but the first must be the one
        // about the send.
        ASSERT_GE(vermelhas.size(), 1) << caso;
        EXPECT_TRUE(
            vermelhas[0].startsWith(u"Atenção! Falha no Envio do Veículo - ") && vermelhas[0].size() > 40)
            << caso << vermelhas[0].toStdString();
        EXPECT_TRUE(equipamentoId.isNull()) << caso;
        ASSERT_EQ(linhas.size(), 1u) << caso;
        EXPECT_EQ(linhas[0].identificador, u"Envio de Veículo Pendente INCLUSÃO") << caso;
        // The row has to show what was being sent even when no reply ever came, as with a time-out
        // or a closed connection.
        EXPECT_TRUE(linhas[0].envio.contains(u"\"placa\":\"ABC1D23\"")) << caso;
        semSegredos();
    };
    for (const auto& [status, corpo] : kRespostasFalhas) {
        responde = [status, corpo](const RavexFalso::Pedido&) { return std::pair { status, corpo }; };
        confere(corpo);
    }
    // Same checks as for the broken replies: a failure below HTTP must leave the same traces, and
    // the vehicle without an id.
    emCadaFalhaDeTransporte([&](const char* caso) { confere(caso); });
}

} // namespace
} // namespace monitoramento_teste
