/*
 * Drives TReclassificacao::Post_Reclassificacao against a scripted database and a fake HTTP
 * endpoint. The fixture registers one answer per SQL prefix, and the tests steer those answers
 * through two flags and the endpoint's reply. One test posts a document of each kind and compares
 * the body with a stored JSON file and the log row with the expected words. The other covers the
 * ways a post ends without success or without a request, telling them apart by the returned text
 * and by how many requests reached the endpoint.
 */
#include <QFile>

#include "integrations/api/U_Reclassificacao.h"
#include "integrations/api/tests/Fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace api_teste;

// The catalogue offers the resource; the header and items queries answer the kind asked with its
// rows (`semItens`: a header whose movements all map a product to itself).
class Reclassificacao : public Conexao {
protected:
    // The handlers capture this and read both flags when a query runs, so a test can change them
    // between calls without registering handlers again.
    bool oferecido = true;
    bool semItens = false;

    Reclassificacao()
    {
        api.responde(R"({"status":"OK","mensagem":"Reclassificação recebida"})", 200, "application/json");
        server.addHandler("^select 1 from norva_mat.integracao_api api", [this](Call&) {
            const std::vector<db::Column> colunas = { { "1", FieldType::Integer } };
            return Answer::result(colunas,
                oferecido ? std::vector<db::scripted::Row> { { 1 } } : std::vector<db::scripted::Row> {});
        });
        server.addHandler("^SELECT REC.STORED_PROCEDURE", [](Call&) {
            return Answer::result(
                { { "STORED_PROCEDURE", FieldType::String } }, { { "webhooks/reclassificacao" } });
        });
        server.addHandler("^SELECT X.\"codigo_empresa\"", [](Call& c) {
            const std::vector<db::Column> colunas = { { "codigo_empresa", FieldType::Integer },
                { "data", FieldType::DateTime }, { "documento", FieldType::String } };
            const QString tipo = c.value("tipo").toString();
            // The document number depends on the kind: NF 48213 gives NE48213, FAT 40 gives ROM40,
            // and OP 77 keeps its own kind as OP77.
            const QString prefixo = tipo == u"NF" ? "NE" : (tipo == u"FAT" ? "ROM" : tipo);
            // An id that reads as zero finds no header row.
            if (c.value("id_reclassificacao").toDouble() == 0)
                return Answer::result(colunas, {});
            return Answer::result(colunas,
                { { 3, QDateTime(QDate(2024, 5, 10), QTime(8, 30)),
                    prefixo + QString::number(c.value("id_reclassificacao").toDouble()) } });
        });
        server.addHandler("^SELECT X\\.\\* FROM", [this](Call& c) {
            const std::vector<db::Column> colunas = { { "codigo_produto_origem", FieldType::String },
                { "codigo_almoxarifado_origem", FieldType::Integer },
                { "id_endereco_origem", FieldType::String }, { "codigo_produto_destino", FieldType::String },
                { "codigo_almoxarifado_destino", FieldType::Integer },
                { "id_endereco_destino", FieldType::String }, { "quantidade", FieldType::Float },
                { "peso", FieldType::Float } };
            if (semItens)
                return Answer::result(colunas, {});
            const QString tipo = c.value("tipo").toString();
            // The product codes carry the kind (NF-101, OP-101), so a body built with the wrong
            // kind cannot match its stored file.
            return Answer::result(colunas,
                { { tipo + "-101", 12, " ", tipo + "-202", 12, " ", 2, 1250.5 },
                    { tipo + "-103", 14, " ", tipo + "-204", 14, " ", 1, 98.25 } });
        });
    }
};

// A file that does not open is recorded as a failure but the test goes on, so the comparison that
// follows fails as well. Both sides are compared parsed, which keeps whitespace in the files out
// of the result.
net::json::Value golden(const QString& nome)
{
    QFile f(QStringLiteral(NORVA_TEST_DATA "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return net::json::read(f.readAll());
}

TEST_F(Reclassificacao, EachKindPostsItsDocumentInTheConventionsOrder)
{
    const struct {
        const char* tipo;
        const char* id;
        const char* operacao;
        const char* palavra;
    } casos[] = {
        { "OP", "77", "I", "INCLUSÃO" },
        { "NF", "48213", "U", "ALTERAÇÃO" },
        { "FAT", "40", "I", "INCLUSÃO" },
        { "EP", "78", "D", "EXCLUSÃO" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The rows of the previous kind must go first, or the size check below would count them
        // too.
        linhas.clear();
        TReclassificacao reclassificacao;
        EXPECT_EQ(reclassificacao.Post_Reclassificacao(c.id, c.operacao, c.tipo, "N"), "OK");
        EXPECT_EQ(api.ultimo().method, "POST");
        EXPECT_EQ(net::json::read(QByteArray::fromStdString(api.ultimo().body)),
            golden(QStringLiteral("reclassificacao-%1.json").arg(QString::fromLatin1(c.tipo))))
            << api.ultimo().body;
        // This has to be an ASSERT, because the lines after it index the first row.
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].identificador, QString::fromUtf8(c.palavra));
        EXPECT_EQ(linhas[0].chave, c.id);
        EXPECT_EQ(linhas[0].situacao, "Integração Concluida");
    }
}

TEST_F(Reclassificacao, NothingToPostIsOkAndAFailureComesBackAsText)
{
    const struct {
        const char* como;
        const char* id;
        bool oferecido;
        bool semItens;
        // An empty reply keeps the one set before it; the fixture's constructor sets the first.
        std::string resposta;
        const char* resultado;
        int pedidos;
    } casos[] = {
        { "resource not offered", "48213", false, false, {}, "OK", 0 },
        { "not a number", "NE-48213", true, false, {}, "OK", 0 },
        { "only products to themselves", "48213", true, true, {},
            "Não foi encontrado o item para a Reclassificacao informada: 48213", 0 },
        { "refused", "48213", true, false, R"({"status":"ERRO","message":"Produto 202 sem cadastro"})",
            "Produto 202 sem cadastro", 1 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        oferecido = c.oferecido;
        semItens = c.semItens;
        if (!c.resposta.empty())
            api.responde(c.resposta, 200, "application/json");
        // The endpoint's counter keeps growing over the cases, so each case compares the
        // difference. A difference of 0 shows that the result was reached without a request.
        const int antes = api.pedidos();
        TReclassificacao reclassificacao;
        EXPECT_EQ(reclassificacao.Post_Reclassificacao(c.id, "I", "NF", "N"), QString::fromUtf8(c.resultado));
        EXPECT_EQ(api.pedidos() - antes, c.pedidos);
    }
}

} // namespace
