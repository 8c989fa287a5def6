/*
 * Runs the dataset classes against a real SQL engine, SQLite in memory, to check what a scripted
 * connection cannot: that values survive binding, that cached changes follow a transaction, and
 * that errors and prepared statements behave at the driver's edge. Every test starts with a new
 * table of two rows, one filled and one with nulls. Queries reach the connection through the
 * Database named "Data_Base", while the prepared statement comes from the Database directly.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/qtsql/QtSqlConnection.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Queries through the Qt SQL driver over SQLite in memory.
struct Sqlite : ::testing::Test {
    // Declared before the database, so it is destroyed after it and the database never holds a
    // connection that is already gone.
    std::unique_ptr<qtsql::QtSqlConnection> conn
        = qtsql::QtSqlConnection::open("QSQLITE", ":memory:", "teste", "");
    Database database { "Data_Base" };

    void SetUp() override
    {
        database.Attach(*conn);
        database.execute(
            "CREATE TABLE ITEM (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC, DATA DATE)");
        database.execute("INSERT INTO ITEM VALUES (1, 'Alcatra', 10.5, '2024-01-02')");
        database.execute("INSERT INTO ITEM VALUES (2, NULL, NULL, NULL)");
    }
};

TEST_F(Sqlite, HostileValuesAreBoundNeverPasted)
{
    const QString values[] = { "O'Brien", "x'); DROP TABLE ITEM; --", "a /* b */ c", "-- fim",
        "; DELETE FROM ITEM", ":CODIGO", "'' OR 1=1" };
    Query ins("Data_Base");
    ins.SQL().Add("INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
    // Starts at 10 to stay clear of the fixture's keys 1 and 2.
    int code = 10;
    for (const QString& v : values) {
        ins.ParamByName("CODIGO")->SetAsInteger(code++);
        ins.ParamByName("NOME")->SetAsString(v);
        ins.ExecSQL();
    }
    Query sel("Data_Base");
    sel.SQL().Add("SELECT CODIGO FROM ITEM WHERE NOME = :NOME");
    code = 10;
    for (const QString& v : values) {
        // Closed first, so that Open() runs the statement again with the new value.
        sel.Close();
        sel.ParamByName("NOME")->SetAsString(v);
        sel.Open();
        // Exactly one match means the value was stored as given and compared as given, even
        // ":CODIGO", which looks like a parameter.
        ASSERT_EQ(sel.RecordCount(), 1) << v.toStdString();
        EXPECT_EQ(sel.FieldByName("CODIGO")->AsInteger(), code++);
    }
    Query count("Data_Base");
    count.SQL().Add("SELECT COUNT(*) N FROM ITEM");
    count.Open();
    // The fixture's two rows and the seven inserted make nine; a DROP or DELETE taken from a value
    // would show here.
    EXPECT_EQ(count.FieldByName("N")->AsInteger(), 2 + int(std::size(values)));
}

TEST_F(Sqlite, TypesNullsAndCachedUpdatesInATransaction)
{
    Query q("Data_Base");
    q.SetName("Q_Item");
    q.SQL().Add("SELECT CODIGO, NOME, VALOR, DATA FROM ITEM ORDER BY CODIGO");
    UpdateSQL upd;
    upd.ModifySQL().Add(
        "UPDATE ITEM SET NOME = :NOME, VALOR = :VALOR, DATA = :DATA WHERE CODIGO = :OLD_CODIGO");
    q.SetUpdateObject(&upd);
    // Post() now only keeps the change in the query; the UPDATE waits for ApplyUpdates().
    q.SetCachedUpdates(true);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Alcatra");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), 10.5);
    q.Next();
    EXPECT_TRUE(q.FieldByName("NOME")->IsNull());
    EXPECT_TRUE(q.FieldByName("VALOR")->IsNull());
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Picanha");
    q.FieldByName("VALOR")->SetAsFloat(7.25);
    q.Post();
    database.StartTransaction();
    q.ApplyUpdates();
    database.Rollback();
    // Applying does not clear the cached change; only CommitUpdates() does. After a rollback the
    // same change can therefore be applied again, and CommitUpdates() belongs after the database's
    // commit.
    EXPECT_TRUE(q.UpdatesPending());
    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();
    q.CommitUpdates();
    // Opened again so that the values below come from the table and not from the cached row.
    q.Close();
    q.Open();
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Picanha");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), 7.25);
}

TEST_F(Sqlite, ServerErrorTextPassesUnchanged)
{
    Query q("Data_Base");
    q.SQL().Add("SELECT * FROM NAO_EXISTE");
    try {
        q.Open();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains("NAO_EXISTE")) << e.text().toStdString();
    }
    EXPECT_FALSE(q.Active());
}

// A prepared statement runs again with each run's own values, and one that outlives its connection
// fails with a database error instead of reaching a closed database.
TEST_F(Sqlite, PreparedStatementsRunAgainAndOutliveNoConnection)
{
    std::unique_ptr<Statement> update
        = database.prepare("UPDATE ITEM SET NOME = :NOME WHERE CODIGO = :CODIGO");
    const std::vector<std::pair<int, QString>> runs { { 1, "Cupim" }, { 2, "O'Brien" }, { 3, "ninguém" },
        { 1, "Acém" } };
    std::vector<int> touched;
    for (const auto& [code, name] : runs)
        touched.push_back(
            update->execute({ { "NOME", ParamType::String, name }, { "CODIGO", ParamType::Integer, code } })
                ->rowsAffected());
    // There is no row 3, so that run touches nothing and is not an error. Row 1 is written twice
    // and keeps the later name, "Acém".
    EXPECT_EQ(touched, (std::vector<int> { 1, 1, 0, 1 }));
    Query sel("Data_Base");
    sel.SQL().Add("SELECT NOME FROM ITEM ORDER BY CODIGO");
    sel.Open();
    EXPECT_EQ(sel.FieldByName("NOME")->AsString(), "Acém");
    sel.Next();
    EXPECT_EQ(sel.FieldByName("NOME")->AsString(), "O'Brien");
    sel.Close();
    // The value CODIGO had in an earlier run must not be used again in silence.
    EXPECT_THROW(update->execute({ { "NOME", ParamType::String, "x" } }), Error); // :CODIGO unbound

    database.Detach();
    // The statement is still alive here, while the connection it was prepared on is destroyed.
    conn.reset();
    EXPECT_THROW(
        update->execute({ { "NOME", ParamType::String, "x" }, { "CODIGO", ParamType::Integer, 1 } }), Error);
}

} // namespace
