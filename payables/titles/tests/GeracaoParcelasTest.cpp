// Creating the instalments of a payable title over the scripted database: the values, numbers and
// due dates bound into the inserts, the cost lines adding up to each instalment, no slip identity
// copied, and a duplicate number or a failure leaving nothing written.

#include "payables/titles/GeracaoParcelas.h"

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::LogEntry;
using text::Decimal;

// Runs titulos::geraParcelas against a scripted server and judges it by the instalments it returns
// and by the log of statements it sent. SetUp answers the reads with one title of 333.33, its
// invoice and its two cost lines, while handlers serve the keys, the duplicate check and the
// inserts. Those handlers read fixture members on each call, so a test steers them by changing
// existentes or falhaCusto before it calls geraParcelas. The helpers then pick statements and
// bound values out of the log, which keeps growing for the length of a test.
class GeracaoParcelas : public ::testing::Test {
protected:
    // Declared ahead of the connection, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    // The tests pass this same name to geraParcelas, which is handed no connection.
    db::Database database { QStringLiteral("Parcelas") };
    // Raised before it is served, so the first key given out is 701.
    double proximaChave = 700;
    bool falhaCusto = false;
    // The numbers the company, species and supplier already hold.
    QStringList existentes;

    void SetUp() override
    {
        database.Attach(connection);
        server.addResult(QStringLiteral("^SELECT /\\*PRG #6123\\*/ NUMERO_TITULO"),
            { { "NUMERO_TITULO", FieldType::String, 20 }, { "ORIGEM", FieldType::String, 1 },
                { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float },
                { "CODIGO_FORNECEDOR", FieldType::Float }, { "VALOR", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float } },
            { { QStringLiteral("55-1"), QStringLiteral("M"), 3.0, 12.0, 501.0, 333.33, 9120.0 } });
        // The invoice leaves 1000 - 333.33 = 666.67 to share out, which two instalments cannot
        // split evenly in cents.
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA"),
            { { "VALOR_TOTAL", FieldType::Float }, { "VALOR_TITULOS", FieldType::Float } },
            { { 1000.0, 333.33 } });
        // The two cost lines add up to the title: 200 + 133.33 = 333.33.
        server.addResult(QStringLiteral("FROM NORVA_FIN\\.CUSTO_TITULO_PAGAR WHERE"),
            { { "CODIGO_OBJETO_CUSTO", FieldType::Float }, { "CODIGO_EMPENHO", FieldType::Float },
                { "ORIGEM", FieldType::String, 1 }, { "ID_HISTORICO", FieldType::Float },
                { "VALOR", FieldType::Float } },
            { { 10.0, 4101.0, QStringLiteral("M"), QVariant(), 200.0 },
                { 11.0, 4102.0, QStringLiteral("M"), QVariant(), 133.33 } });
        server.addHandler(QStringLiteral("NEXTVAL"), [this](db::scripted::Call&) {
            return db::scripted::Answer::result({ { "SEQ", FieldType::Float } }, { { ++proximaChave } });
        });
        // Answers 1 when the number bound as NUMERO is in existentes and 0 otherwise, whatever
        // else is bound.
        server.addHandler(QStringLiteral("COUNT\\(\\*\\) QTDE"), [this](db::scripted::Call& c) {
            const bool existe = existentes.contains(c.value(QStringLiteral("NUMERO")).toString());
            return db::scripted::Answer::result({ { "QTDE", FieldType::Float } }, { { existe ? 1.0 : 0.0 } });
        });
        // With falhaCusto set, the title's own insert still succeeds and the failure comes at the
        // cost line, so there is already work to undo.
        server.addHandler(QStringLiteral("^INSERT"), [this](db::scripted::Call& c) {
            if (falhaCusto && c.sql().contains(QLatin1String("CUSTO_TITULO_PAGAR")))
                return db::scripted::Answer::failure(
                    QStringLiteral("ORA-02291: integrity constraint violated"));
            return db::scripted::Answer::affected(1);
        });
    }

    titulos::PedidoParcelas pedido() const
    {
        titulos::PedidoParcelas p;
        p.sequencialOrigem = 4711;
        p.quantidade = 2;
        p.inicio = QDate(2025, 1, 10);
        return p;
    }

    // Returns pointers to the log's own entries in the order sent, so collect them once the call
    // under test is over.
    std::vector<const LogEntry*> enviados(const char* inicio) const
    {
        std::vector<const LogEntry*> r;
        for (const auto& e : server.log())
            if (e.text.startsWith(QLatin1String(inicio)))
                r.push_back(&e);
        return r;
    }

    // A name that was not bound gives a marker text, which keeps it apart from a parameter bound
    // to null.
    static QVariant param(const LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params)
            if (p.name == QLatin1String(nome))
                return p.value;
        return QStringLiteral("<none>");
    }

    // Counts an insert as written even without a commit, so it fits refusals that stop before the
    // first insert, not failures that end in a rollback.
    bool nadaGravado() const
    {
        for (const auto& e : server.log())
            if (e.kind == LogEntry::Kind::Commit || e.text.startsWith(QLatin1String("INSERT")))
                return false;
        return true;
    }
};

// The 666.67 left on the invoice gives 333.33 and, with the odd cent on the last instalment,
// 333.34. Due dates fall 30 days apart counting from 10 January: 9 February, then 11 March.
TEST_F(GeracaoParcelas, TheSetIsWrittenInOneTransactionWithTheRemainderAndBalancedCostLines)
{
    const auto parcelas = titulos::geraParcelas(QStringLiteral("Parcelas"), pedido());

    ASSERT_EQ(parcelas.size(), 2u);
    EXPECT_EQ(parcelas[0].numero, QStringLiteral("55-2"));
    EXPECT_EQ(parcelas[0].vencimento, QDate(2025, 2, 9));
    EXPECT_EQ(parcelas[0].valor, *Decimal::fromPlainText(u"333.33"));
    EXPECT_EQ(parcelas[1].numero, QStringLiteral("55-3"));
    EXPECT_EQ(parcelas[1].vencimento, QDate(2025, 3, 11));
    EXPECT_EQ(parcelas[1].valor, *Decimal::fromPlainText(u"333.34"));

    // The prefix includes the schema, so inserts into CUSTO_TITULO_PAGAR do not match it.
    const auto titulos = enviados("INSERT /*PRG#6123*/ INTO NORVA_FIN.TITULO_PAGAR");
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_EQ(param(*titulos[1], "NUMERO").toString(), QStringLiteral("55-3"));
    EXPECT_EQ(param(*titulos[1], "VENCIMENTO").toDate(), QDate(2025, 3, 11));
    EXPECT_EQ(param(*titulos[1], "ORIGEM").toString(), QStringLiteral("M"));
    for (const char* parte :
        { "NOSSO_NUMERO", "CAMPO_LIVRE", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "CARTEIRA" })
        EXPECT_FALSE(titulos[0]->text.contains(QLatin1String(parte))) << parte;

    // The second line of the last instalment takes the extra cent.
    const auto linhas = enviados("INSERT /*PRG#6123*/ INTO NORVA_FIN.CUSTO_TITULO_PAGAR");
    // Two instalments with two cost lines each; entries 2 and 3 belong to the second, where 200 +
    // 133.34 = 333.34.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(param(*linhas[3], "TITULO").toDouble(), parcelas[1].chave);
    EXPECT_EQ(Decimal::fromVariant(param(*linhas[2], "VALOR")), Decimal::fromPlainText(u"200"));
    EXPECT_EQ(Decimal::fromVariant(param(*linhas[3], "VALOR")), Decimal::fromPlainText(u"133.34"));

    int inicios = 0, commits = 0;
    for (const auto& e : server.log()) {
        inicios += e.kind == LogEntry::Kind::StartTransaction;
        commits += e.kind == LogEntry::Kind::Commit;
    }
    EXPECT_EQ(inicios, 1);
    EXPECT_EQ(commits, 1);
}

// The three blocks share one fixture, so the log, existentes and falhaCusto carry over from one
// block to the next.
TEST_F(GeracaoParcelas, RefusalsAndFailuresLeaveNothingWritten)
{
    {
        existentes = { QStringLiteral("55-3") };
        try {
            titulos::geraParcelas(QStringLiteral("Parcelas"), pedido());
            ADD_FAILURE() << "a duplicate number was accepted";
        } catch (const titulos::ParcelasRecusadas& e) {
            EXPECT_EQ(e.mensagem(),
                QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo "
                               "número, fornecedor, espécie e empresa!"));
        }
        EXPECT_TRUE(nadaGravado());
    }
    {
        // The log already holds the first block's reads, so the check compares sizes: this refusal
        // must come before a single statement is sent.
        const auto enviadosAntes = server.log().size();
        auto previsao = pedido();
        previsao.previsao = true;
        previsao.emissaoPrevisao = QDate(2025, 1, 5);
        try {
            titulos::geraParcelas(QStringLiteral("Parcelas"), previsao);
            ADD_FAILURE() << "a forecast without billing location was accepted";
        } catch (const titulos::ParcelasRecusadas& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("É necessário informar a Empresa Local!  "));
        }
        EXPECT_EQ(server.log().size(), enviadosAntes);
    }
    {
        falhaCusto = true;
        // Still holding 55-3 would bring back the duplicate refusal, and the failing cost insert
        // would not be reached.
        existentes.clear();
        EXPECT_ANY_THROW(titulos::geraParcelas(QStringLiteral("Parcelas"), pedido()));
        bool desfeito = false;
        // Inserts were sent this time, so what counts is that a rollback appears and no commit
        // does.
        for (const auto& e : server.log()) {
            EXPECT_NE(e.kind, LogEntry::Kind::Commit);
            desfeito = desfeito || e.kind == LogEntry::Kind::Rollback;
        }
        EXPECT_TRUE(desfeito);
    }
}

} // namespace

namespace {

// Contract mode: the title is the first of the count, the last instalment created takes what the
// count times the title's value leaves of the contract, and the invoice's remainder plays no part.
TEST_F(GeracaoParcelas, AContractSpreadsItsValueWithTheTitleAsTheFirstInstalment)
{
    auto p = pedido();
    // The existing title is one of the three, so two are created: 900 - 2 x 333.33 = 233.34 is
    // left for the last.
    p.quantidade = 3;
    p.valorContrato = *Decimal::fromPlainText(u"900");
    const auto parcelas = titulos::geraParcelas(QStringLiteral("Parcelas"), p);
    ASSERT_EQ(parcelas.size(), 2u);
    EXPECT_EQ(parcelas[0].valor, *Decimal::fromPlainText(u"333.33"));
    EXPECT_EQ(parcelas[1].valor, *Decimal::fromPlainText(u"233.34"));
    EXPECT_EQ(parcelas[1].numero, QStringLiteral("55-3"));
}

} // namespace
