#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

using namespace db;
namespace sc = db::scripted;

namespace {

struct PreparedQueries : ::testing::Test {
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };
    Query q { "Data_Base" };

    void SetUp() override
    {
        database.Attach(session);
        server.addHandler("^SELECT NOME FROM ITEM WHERE CODIGO", [](sc::Call& call) {
            return sc::Answer::result({ { "NOME", FieldType::String, 20 } },
                { { QStringLiteral("ITEM %1").arg(call.value("CODIGO").toInt()) } });
        });
    }

    QString nome(int codigo)
    {
        q.Close();
        q.ParamByName("CODIGO")->SetAsInteger(codigo);
        q.Open();
        return q.FieldByName("NOME")->AsString();
    }

    std::vector<QVariant> bound(const char* pattern, const char* parameter) const
    {
        std::vector<QVariant> values;
        for (const sc::LogEntry& e : server.statements(QString::fromLatin1(pattern)))
            for (const BoundParam& p : e.params)
                if (p.name == QLatin1String(parameter))
                    values.push_back(p.value);
        return values;
    }
};

// A prepared query runs its statement again with each run's values; rules added or used up
// between runs count as for a statement sent anew, and a new SQL or a new connection prepares it
// again.
TEST_F(PreparedQueries, RunAgainWithNewValuesAndFollowTheServersRules)
{
    q.SQL().Add("SELECT NOME FROM ITEM WHERE CODIGO = :CODIGO");
    q.Prepare();
    EXPECT_EQ(nome(1), "ITEM 1");
    EXPECT_EQ(nome(2), "ITEM 2");

    // An earlier rule takes precedence, a used-up one lets the later ones answer again.
    server.addResult("^SELECT NOME FROM ITEM WHERE CODIGO", { { "NOME", FieldType::String, 20 } },
        { { QStringLiteral("LATER") } });
    EXPECT_EQ(nome(3), "ITEM 3") << "the rule added later does not take precedence";

    sc::Server limited;
    sc::Connection limitedSession { limited };
    limited.addResult(
        "^SELECT NOME", { { "NOME", FieldType::String, 20 } }, { { QStringLiteral("ONCE") } }, 1);
    limited.addResult("^SELECT NOME", { { "NOME", FieldType::String, 20 } }, { { QStringLiteral("AFTER") } });
    database.Attach(limitedSession);
    EXPECT_EQ(nome(4), "ONCE") << "prepared again on the new connection";
    EXPECT_EQ(nome(5), "AFTER");
    EXPECT_EQ(limited.statements().size(), 2u);

    database.Attach(session);
    q.SQL().Clear();
    q.SQL().Add("SELECT NOME FROM ITEM WHERE CODIGO = :CODIGO AND 1 = 1");
    q.Prepare();
    EXPECT_EQ(nome(6), "ITEM 6");
    EXPECT_EQ(bound("^SELECT NOME FROM ITEM", "CODIGO"), (std::vector<QVariant> { 1, 2, 3, 6 }));
}

// Array binding: the rows kept are sent as one batch, each answered and logged with its own values;
// the first row that fails stops it with that row's error, and the rows before it stay run.
TEST_F(PreparedQueries, ABatchSendsEveryRowKeptAndStopsAtTheFirstFailure)
{
    // Code 2 is refused; the earlier rule answers the others.
    server.addRule({ "^INSERT INTO ITEM", sc::Answer::affected(1), {}, 0,
        [](const std::vector<BoundParam>& p) { return p[0].value.toInt() != 2; } });
    server.addError("^INSERT INTO ITEM", "ORA-00001: unique constraint (NORVA.PK_ITEM) violated");
    sc::Server& fresh = server;

    q.SQL().Add("INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
    q.ExecBatch();
    EXPECT_EQ(q.RowsAffected(), 0);
    EXPECT_TRUE(fresh.statements().empty()) << "nothing kept, nothing sent";

    for (int codigo : { 1, 3, 4 }) {
        q.ParamByName("CODIGO")->SetAsInteger(codigo);
        q.ParamByName("NOME")->SetAsString(QStringLiteral("N%1").arg(codigo));
        q.BatchAdd();
    }
    EXPECT_EQ(q.BatchSize(), 3);
    q.ExecBatch();
    EXPECT_EQ(q.RowsAffected(), 3);
    EXPECT_EQ(q.BatchSize(), 0);
    const auto enviados = fresh.statements();
    ASSERT_EQ(enviados.size(), 3u);
    EXPECT_EQ(enviados[2].params[1].value.toString(), "N4");

    fresh.clearLog();
    for (int codigo : { 5, 2, 6 }) {
        q.ParamByName("CODIGO")->SetAsInteger(codigo);
        q.BatchAdd();
    }
    try {
        q.ExecBatch();
        FAIL() << "the refused row stops the batch";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), "ORA-00001: unique constraint (NORVA.PK_ITEM) violated");
    }
    ASSERT_EQ(fresh.statements().size(), 2u) << "row 6 is not sent";
    EXPECT_EQ(fresh.statements()[0].error, QString());
    EXPECT_EQ(q.BatchSize(), 0) << "a failed batch is not sent again";
}

// A parameter added to the list while rows are kept does not reach the rows of the text's names.
TEST_F(PreparedQueries, ABatchKeptWhileItsParametersChangeSendsTheTextsNames)
{
    server.addAffected("^INSERT INTO ITEM", 1);
    q.SQL().Add("INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
    q.ParamByName("CODIGO")->SetAsInteger(1);
    q.ParamByName("NOME")->SetAsString(QStringLiteral("N1"));
    q.BatchAdd();
    q.Params().Add(QStringLiteral("EXTRA"))->SetAsInteger(7);
    q.ParamByName("CODIGO")->SetAsInteger(2);
    q.BatchAdd();
    q.ExecBatch();
    const QString text = QStringLiteral("SQL: INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME) ");
    EXPECT_EQ(server.transcript(),
        (QStringList {
            text + "[CODIGO=Integer 1, NOME=String 'N1']", text + "[CODIGO=Integer 2, NOME=String 'N1']" }));
}

// A batch whose statement has an input/output parameter logs, row by row, what it received;
// the rows of inputs only receive nothing.
TEST_F(PreparedQueries, ABatchLogsTheValuesEachRowsOutputParametersReceived)
{
    server.addAffected("^BEGIN GRAVA", 1);
    q.SQL().Add("BEGIN GRAVA(:CODIGO, :SEQ); END;");
    q.ParamByName("SEQ")->SetDirection(ParamDirection::InputOutput);
    for (int codigo : { 1, 2 }) {
        q.ParamByName("CODIGO")->SetAsInteger(codigo);
        q.ParamByName("SEQ")->SetAsInteger(10 + codigo);
        q.BatchAdd();
    }
    q.ParamByName("SEQ")->SetDirection(ParamDirection::Input);
    q.ParamByName("CODIGO")->SetAsInteger(3);
    q.BatchAdd();
    q.ExecBatch();
    const QString text = QStringLiteral("SQL: BEGIN GRAVA(:CODIGO, :SEQ); END; ");
    EXPECT_EQ(server.transcript(),
        (QStringList { text + "[CODIGO=Integer 1, SEQ=Integer INOUT 11] OUT [SEQ=11]",
            text + "[CODIGO=Integer 2, SEQ=Integer INOUT 12] OUT [SEQ=12]",
            text + "[CODIGO=Integer 3, SEQ=Integer 12]" }));

    server.clearLog();
    for (int codigo : { 4, 5 }) {
        q.ParamByName("CODIGO")->SetAsInteger(codigo);
        q.BatchAdd();
    }
    q.ParamByName("SEQ")->SetDirection(ParamDirection::InputOutput);
    q.BatchAdd();
    q.ExecBatch();
    EXPECT_EQ(server.transcript(),
        (QStringList { text + "[CODIGO=Integer 4, SEQ=Integer 12]",
            text + "[CODIGO=Integer 5, SEQ=Integer 12]",
            text + "[CODIGO=Integer 5, SEQ=Integer INOUT 12] OUT [SEQ=12]" }));
}

} // namespace

namespace {

// A decimal parameter binds the double whose shortest text is the decimal, or the decimal itself
// when no double gives it back: the quick path for short coefficients agrees with the round trip.
TEST(DecimalParameters, BindTheDoubleThatReadsBackAsTheDecimal)
{
    std::uint64_t seed = 88172645463325252ULL;
    const auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int n = 0; n < 20000; ++n) {
        const int digits = int(next() % 18) + 1;
        std::int64_t coefficient = std::int64_t(next() % 1'000'000'000'000'000'000ULL);
        for (int d = digits; d < 18; ++d)
            coefficient /= 10;
        if (next() % 2)
            coefficient = -coefficient;
        const int scale = int(next() % 25);
        const text::Decimal value = text::Decimal::fromCoefficient(coefficient, scale);
        Param p("VALOR");
        p.SetAsDecimal(value);
        const std::optional<double> exact = value.toExactDouble();
        SCOPED_TRACE(value.toPlainString().toStdString());
        if (exact) {
            ASSERT_EQ(p.Value().typeId(), QMetaType::Double);
            EXPECT_EQ(p.Value().toDouble(), *exact);
        } else {
            ASSERT_EQ(p.Value().metaType(), QMetaType::fromType<text::Decimal>());
            EXPECT_EQ(p.Value().value<text::Decimal>(), value);
        }
    }
}

} // namespace
