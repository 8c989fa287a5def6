/*
 * Runs databases, queries, stored procedures and a master-detail link against a scripted server,
 * which answers statements by pattern and records them, so that the tests can check both the
 * results and the SQL and parameters sent. A Database gets its session either through Attach, from
 * a connection the test made, or from its connector when it is opened. Queries and procedures find
 * their database by name, so one of that name has to exist when they run. A rule must be on the
 * server before the statement it answers.
 */
#include "platform/db/Database.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

using namespace db;
namespace sc = db::scripted;

namespace {

TEST(DatabaseRegistry, NamesMatchWithoutCaseAndAttachRunsNothing)
{
    sc::Server server;
    sc::Connection session(server);
    Database database("Data_Base");
    // The name matches in another case. For an unknown name find gives null, while byName throws,
    // so only the result of find needs a null check.
    EXPECT_EQ(Database::find("DATA_BASE"), &database);
    EXPECT_EQ(Database::find("outra"), nullptr);
    EXPECT_THROW(Database::byName("outra"), DatasetError);
    bool setUp = false;
    database.AfterConnect = [&](Database&) { setUp = true; };
    database.Attach(session);
    EXPECT_TRUE(database.Connected());
    EXPECT_FALSE(setUp);
    EXPECT_TRUE(server.log().empty());
}

TEST(DatabaseConnect, OwnConnectionRunsAfterConnectWithItsParameters)
{
    sc::Server server;
    server.addAffected("SET_EMPRESA", 1);
    Database database("Data_Base");
    // Each line is NAME=VALUE and the name is looked up without regard to case: "user name" below
    // finds USER NAME and gives NORVA.
    database.Params().Assign(QStringList { "USER NAME=NORVA", "DEFAULT COMPANY=7" });
    QString user;
    database.connector = [&](const Lines& params) {
        user = params.Values("user name");
        return std::make_unique<sc::Connection>(server);
    };
    database.AfterConnect = [](Database& d) {
        // This runs inside the opening, on the new session, so it comes before any statement of
        // the query. The text "7" is bound as the double 7.0.
        d.execute("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;",
            { BoundParam { "empresa", ParamType::Float, d.Params().Values("DEFAULT COMPANY").toDouble() } });
    };
    Query q("data_base");
    server.addResult("FROM DUAL", { { "X", FieldType::Float } }, { { 1.0 } });
    q.SQL().Add("SELECT 1 X FROM DUAL");
    // Nothing has opened the database yet: opening the query does it. The server therefore sees
    // two statements, the set-up block first and the SELECT second.
    q.Open();
    EXPECT_EQ(user, "NORVA");
    ASSERT_EQ(server.statements().size(), 2u);
    EXPECT_EQ(server.statements()[0].params[0].value, QVariant(7.0));
    EXPECT_EQ(database.DataSetCount(), 1);
    // Closing the database also closes the query that is open on it.
    database.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(database.Connected());
}

TEST(DatabaseConnect, FailedSetUpLeavesNoSession)
{
    sc::Server server;
    server.addError("SET ROLE", "ORA-01979: senha inválida");
    Database database("Data_Base");
    database.connector = [&](const Lines&) { return std::make_unique<sc::Connection>(server); };
    database.AfterConnect = [](Database& d) { d.execute("SET ROLE NORVA_USER"); };
    // The error raised in AfterConnect comes out of Open, and the connection already made is given
    // up; otherwise later statements would run on a session without its role.
    EXPECT_THROW(database.Open(), Error);
    EXPECT_FALSE(database.Connected());
    Database unconnected("Outra");
    EXPECT_THROW(unconnected.StartTransaction(), DatasetError);
}

struct ScriptedQuery : ::testing::Test {
    // Declaration order matters: the session is built on the server, and members are destroyed in
    // reverse, so the database goes before the session attached to it.
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };
    void SetUp() override { database.Attach(session); }
};

// A long list of bound values (an IN list of many keys) is one parameter per name whatever its
// case, and a new text of the same names keeps every value given.
TEST_F(ScriptedQuery, ALongListOfParametersKeepsItsValuesWhenTheTextChanges)
{
    constexpr int kChaves = 600;
    const auto texto = [](bool minusculas) {
        QStringList lista;
        for (int i = 0; i < kChaves; ++i)
            lista << QStringLiteral(":%1%2").arg(minusculas ? "k" : "K").arg(i);
        // The :k0 at the end repeats the first name of the list, so the text still has 600
        // parameters and not 601, even where the list is written in capitals.
        return QStringLiteral("SELECT A FROM T WHERE A IN (%1) OR B = :k0").arg(lista.join(", "));
    };
    Query q("Data_Base");
    q.SQL().Add(texto(false));
    ASSERT_EQ(q.ParamCount(), kChaves);
    EXPECT_EQ(q.Params()[0]->Name(), "K0");
    for (int i = 0; i < kChaves; ++i)
        q.ParamByName(QStringLiteral("K%1").arg(i))->SetAsInteger(i);
    // The text now names no parameter at all, yet the values 0 to 599 must be back once the
    // lower-case names are added. They are matched without case, and the spelling comes from the
    // new text.
    q.SQL().Clear();
    q.SQL().Add(texto(true));
    ASSERT_EQ(q.ParamCount(), kChaves);
    EXPECT_EQ(q.Params()[0]->Name(), "k0");
    server.addResult("FROM T", { { "A", FieldType::Integer } }, {});
    q.Open();
    const auto sent = server.statements().back().params;
    ASSERT_EQ(sent.size(), std::size_t(kChaves));
    EXPECT_EQ(sent[0].value, QVariant(0));
    EXPECT_EQ(sent[kChaves - 1].name, "k599");
    EXPECT_EQ(sent[kChaves - 1].value, QVariant(kChaves - 1));
}

TEST_F(ScriptedQuery, ParametersByNameAndPosition)
{
    Query q("Data_Base");
    q.SetName("Q_Teste");
    // :CHAVE and :chave are one parameter under the first spelling. Names inside a comment or a
    // quoted text, and the word after a double colon, are not parameters, which leaves CHAVE, DATA
    // and E.
    q.SQL().Add("SELECT * FROM T WHERE A = :CHAVE AND B = :chave /* :COMENTARIO */");
    q.SQL().Add("AND C = ':TEXTO' AND D = :DATA AND E::TEXT = :E");
    ASSERT_EQ(q.ParamCount(), 3);
    EXPECT_EQ(q.Params()[0]->Name(), "CHAVE");
    EXPECT_EQ(q.Params()[2]->Name(), "E");
    q.ParamByName("CHAVE")->SetAsInteger(5);
    q.Params()[1]->SetAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    try {
        // E has neither a value nor a type so far, so Open refuses to run and the message names
        // it.
        q.Open();
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_TRUE(e.text().contains("'E'")) << e.text().toStdString();
    }
    // Clear counts as giving a value: with a type set, the same query now opens and sends a null
    // for E.
    q.ParamByName("E")->Clear();
    q.ParamByName("E")->SetDataType(ParamType::String);
    server.addResult("FROM T", { { "A", FieldType::Integer } }, {});
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    const auto sent = server.statements().back().params;
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].value, QVariant(5));
    EXPECT_EQ(sent[1].type, ParamType::DateTime);
    EXPECT_TRUE(sent[2].value.isNull());

    Query copy("Data_Base");
    copy.SQL().Assign(q.SQL());
    // The SQL assigned first gives the copy its parameter names; this brings the values.
    copy.Params().Assign(q.Params());
    EXPECT_EQ(copy.ParamByName("chave")->AsInteger(), 5);
}

TEST_F(ScriptedQuery, SqlLineEditing)
{
    Query q("Data_Base");
    q.SQL().Add("SELECT * FROM T");
    q.SQL().Add("/* Clausula WHERE */");
    q.SQL().Add("/* Clausula ORDER BY */");
    const int where = q.SQL().IndexOfContaining("clausula where");
    q.SQL().Insert(where + 1, "WHERE A = :A");
    // The insert moved the ORDER BY line from index 2 to 3, so its index is looked up only now.
    // IndexOf is given the whole line, IndexOfContaining just a part of it.
    q.SQL().Delete(q.SQL().IndexOf("/* Clausula ORDER BY */"));
    EXPECT_EQ(q.SQL().Text(), "SELECT * FROM T\n/* Clausula WHERE */\nWHERE A = :A");
    EXPECT_EQ(q.ParamCount(), 1);
    // The line break at the end adds no empty second line, and :A goes away with the text that
    // named it.
    q.SQL().SetText("SELECT 1 FROM DUAL\r\n");
    EXPECT_EQ(q.SQL().Count(), 1);
    EXPECT_EQ(q.ParamCount(), 0);
}

TEST_F(ScriptedQuery, DetailFollowsMaster)
{
    server.addResult(
        "FROM NOTA", { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float } }, { { 10.0 }, { 20.0 }, { 30.0 } });
    server.addHandler("FROM ITEM", [](sc::Call& c) {
        // The items depend on the key bound: key 10 gives 11 and 12, so the first item tells which
        // master row the detail was run for.
        const double key = c.value("SEQUENCIAL_NOTA_ENTRADA").toDouble();
        return sc::Answer::result({ { "ITEM", FieldType::Float } }, { { key + 1 }, { key + 2 } });
    });
    Query master("Data_Base");
    master.SQL().Add("SELECT * FROM NOTA");
    DataSource ds(&master);
    Query detail("Data_Base");
    detail.SQL().Add("SELECT * FROM ITEM WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // No value is set for the parameter by hand: it is filled from the master field of the same
    // name.
    detail.SetDataSource(&ds);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.FieldByName("ITEM")->AsFloat(), 11);
    master.Next();
    EXPECT_TRUE(detail.Active());
    EXPECT_EQ(detail.FieldByName("ITEM")->AsFloat(), 21);
    EXPECT_EQ(detail.RecordCount(), 2);

    const auto before = server.statements("FROM ITEM").size();
    // The master goes from 20 to 30 and back to 10 with its controls disabled. The detail runs
    // once, on EnableControls, for the row where the master ended.
    master.DisableControls();
    master.Next();
    master.First();
    master.EnableControls();
    EXPECT_EQ(server.statements("FROM ITEM").size(), before + 1);
    EXPECT_EQ(detail.FieldByName("ITEM")->AsFloat(), 11);

    // A posted change of the linking field reopens the detail; other posts do not.
    master.SetCachedUpdates(true);
    master.Edit();
    master.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(40);
    master.Post();
    EXPECT_EQ(detail.FieldByName("ITEM")->AsFloat(), 41);
    const auto afterPost = server.statements("FROM ITEM").size();
    master.Edit();
    master.Post();
    EXPECT_EQ(server.statements("FROM ITEM").size(), afterPost);
}

TEST_F(ScriptedQuery, AnonymousBlockWithBinds)
{
    server.addAffected("^BEGIN", 1);
    Query q("Data_Base");
    q.SQL().Add("BEGIN");
    q.SQL().Add("  NORVA.PKG_RPL.ATIVA; UPDATE T SET X = :X WHERE ID = :ID; NORVA.PKG_RPL.DESATIVA;");
    q.SQL().Add("END;");
    // The value holds a quote and a second statement. As it travels as a parameter, the SQL sent
    // has no DROP in it and the value arrives unchanged.
    q.ParamByName("X")->SetAsString("a'; DROP TABLE T; --");
    q.ParamByName("ID")->SetAsFloat(3);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    const auto entry = server.statements().back();
    EXPECT_EQ(entry.params[0].value, QVariant("a'; DROP TABLE T; --"));
    EXPECT_FALSE(entry.sql.contains("DROP"));
    EXPECT_FALSE(q.Active());
}

TEST(StoredProcCall, BindsInAndReadsOutAndInOutFromTheServer)
{
    sc::Server server;
    server.addHandler(R"(^BEGIN NORVA_NFE\.DESCRICAO_SITUACAO_TELAS\()", [](sc::Call& call) {
        // The outputs are worked out from the inputs received, so a wrong binding shows up as
        // "Outra" or a wrong count.
        call.setOutValue("P_DESCRICAO", call.value("P_SITUACAO") == QVariant("A") ? "Autorizada" : "Outra");
        call.setOutValue("P_TENTATIVAS", call.value("P_TENTATIVAS").toInt() + 1);
        return sc::Answer::affected(1);
    });
    sc::Connection session(server);
    Database database("Data_Base");
    database.Attach(session);

    StoredProc sp("Data_Base");
    sp.SetStoredProcName("NORVA_NFE.DESCRICAO_SITUACAO_TELAS");
    // The order of the AddParam calls is the order of the arguments in the block that ExecProc
    // builds.
    sp.AddParam("P_SITUACAO", ParamDirection::Input, ParamType::String)->SetAsString("A");
    sp.AddParam("P_DESCRICAO", ParamDirection::Output, ParamType::String);
    sp.AddParam("P_TENTATIVAS", ParamDirection::InputOutput, ParamType::Integer)->SetAsInteger(2);
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName("P_DESCRICAO")->AsString(), "Autorizada");
    EXPECT_EQ(sp.ParamByName("P_TENTATIVAS")->AsInteger(), 3);
    EXPECT_EQ(sp.ParamByName("P_SITUACAO")->AsString(), "A");
    // The output parameter is sent without a value, while the in-out one shows both the 2 sent and
    // the 3 that came back.
    EXPECT_EQ(server.transcript(),
        QStringList {
            "SQL: BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS(:P_SITUACAO, :P_DESCRICAO, :P_TENTATIVAS); END; "
            "[P_SITUACAO=String 'A', P_DESCRICAO=String OUT, P_TENTATIVAS=Integer INOUT 2] "
            "OUT [P_DESCRICAO='Autorizada', P_TENTATIVAS=3]" });
    EXPECT_THROW(sp.ParamByName("P_OUTRO"), DatasetError);

    // A server error reaches the caller unchanged and leaves the output values as they were.
    server.addError("PKG_FALHA", "ORA-20001: Situação inválida");
    StoredProc failing("Data_Base");
    failing.SetStoredProcName("NORVA.PKG_FALHA");
    failing.AddParam("P_SAIDA", ParamDirection::Output, ParamType::String)->SetAsString("antes");
    try {
        failing.ExecProc();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), "ORA-20001: Situação inválida");
    }
    EXPECT_EQ(failing.ParamByName("P_SAIDA")->AsString(), "antes");
}

TEST(StoredProcCall, AnonymousBlockThroughExecSQLReadsItsResult)
{
    sc::Server server;
    // The pattern has single spaces where the query has line breaks and an indent, so it is
    // matched against the text with its white space collapsed.
    server.addRule({ R"(^BEGIN :RESULT := NORVA\.PKG_X\.F\(:A\); END;$)",
        sc::Answer { {}, {}, 1, {}, { { "RESULT", 42.5 } } }, {}, 0 });
    sc::Connection session(server);
    Database database("Data_Base");
    database.Attach(session);

    Query q("Data_Base");
    q.SQL().Add("BEGIN");
    q.SQL().Add("  :RESULT := NORVA.PKG_X.F(:A);");
    q.SQL().Add("END;");
    // The SQL text gives only the name RESULT; the direction and the type have to be set before
    // the block runs, so that the value can come back as a float.
    q.ParamByName("RESULT")->SetDirection(ParamDirection::Output);
    q.ParamByName("RESULT")->SetDataType(ParamType::Float);
    q.ParamByName("A")->SetAsInteger(7);
    q.ExecSQL();
    EXPECT_DOUBLE_EQ(q.ParamByName("RESULT")->AsFloat(), 42.5);
    EXPECT_EQ(q.ParamByName("A")->AsInteger(), 7);
    ASSERT_EQ(server.statements().size(), 1u);
    EXPECT_EQ(server.statements()[0].params[0].direction, ParamDirection::Output);
}

} // namespace
