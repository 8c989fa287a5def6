/*
 * Runs a query's edits against a scripted server, following each change from Post to the statement
 * the server receives. With cached updates on, Post keeps the change in the query, ApplyUpdates
 * sends it through the update object's statement, and CommitUpdates then drops it from the pending
 * changes, while CancelUpdates gives the rows back instead. The shared fixture opens a table of
 * three items but answers no writes, so tests that write set up the answers they want. The last
 * test stands apart and reads rows back from a server of its own.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

using namespace db;
namespace sc = db::scripted;

namespace {

// Invoice items held by the scripted server, edited through a cached-update query.
struct CachedItems : ::testing::Test {
    // The session is built from the server, so the server must be declared first. The query
    // reaches the database through the name they share.
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };
    Query q { "Data_Base" };
    UpdateSQL upd;

    void SetUp() override
    {
        database.Attach(session);
        server.addTable(sc::Table("ITEM", { { "CODIGO", FieldType::Float }, { "NOME", FieldType::String } },
            { { 1.0, "Alcatra" }, { 2.0, "Picanha" }, { 3.0, "Maminha" } }));
        server.addHandler("^SELECT", [](sc::Call& c) { return c.table("ITEM").selectAll(); });
        q.SetName("Q_Item_Entrada");
        q.SQL().Add("SELECT CODIGO, NOME FROM ITEM");
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&upd);
        upd.SetName("Upd_Item_Entrada");
        // The OLD_ prefix asks for the value the row was read with, so the row is still found
        // after CODIGO itself is edited.
        upd.ModifySQL().Add("UPDATE ITEM SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
        upd.InsertSQL().Add("INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
        upd.DeleteSQL().Add("DELETE FROM ITEM WHERE CODIGO = :OLD_CODIGO");
        q.Open();
    }

    // Finds the row by OLD_CODIGO, writes NOME alone and answers with the count the table reports.
    // A changed CODIGO does not reach the table this way.
    sc::Handler modify()
    {
        return [](sc::Call& c) {
            return sc::Answer::affected(
                c.table("ITEM").update("CODIGO", c.value("OLD_CODIGO"), { { "NOME", c.value("NOME") } }));
        };
    }
    void serveWrites()
    {
        server.addHandler("^UPDATE ITEM", modify());
        server.addHandler("^INSERT INTO ITEM", [](sc::Call& c) {
            c.table("ITEM").insert(
                QVariantMap { { "CODIGO", c.value("CODIGO") }, { "NOME", c.value("NOME") } });
            return sc::Answer::affected(1);
        });
        server.addHandler("^DELETE FROM ITEM", [](sc::Call& c) {
            return sc::Answer::affected(c.table("ITEM").remove("CODIGO", c.value("OLD_CODIGO")));
        });
    }
    void rename(int code, const QString& name)
    {
        ASSERT_TRUE(q.Locate("CODIGO", code));
        q.Edit();
        q.FieldByName("NOME")->SetAsString(name);
        q.Post();
    }
    // Reads the server's own table, not the query's rows, so it tells what was sent from what is
    // merely posted.
    QStringList names(const sc::Table& t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "NOME").toString();
        return out;
    }
};

TEST_F(CachedItems, PostKeepsChangesUntilAppliedInOrder)
{
    serveWrites();
    rename(2, "Cupim");
    q.Append();
    q.FieldByName("CODIGO")->SetAsFloat(4);
    q.FieldByName("NOME")->SetAsString("Fraldinha");
    q.Post();
    ASSERT_TRUE(q.Locate("CODIGO", 1));
    q.Delete();
    // This second edit of row 2 joins its first: one UPDATE goes out, carrying Cupim 2, and it
    // keeps the first place although the insert and the delete came in between.
    rename(2, "Cupim 2");

    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Alcatra", "Picanha", "Maminha" }));
    // Drops what opening the query logged, so the transcript starts with the transaction: five
    // entries, the three writes between its start and its commit.
    server.clearLog();
    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();
    // Comes after the database's commit, because until then a rollback must still find the changes
    // pending, as the next test needs.
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());

    const QStringList sent = server.transcript();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_TRUE(sent[1].startsWith("SQL: UPDATE ITEM")) << sent[1].toStdString();
    EXPECT_TRUE(sent[2].startsWith("SQL: INSERT INTO ITEM"));
    EXPECT_TRUE(sent[3].startsWith("SQL: DELETE FROM ITEM"));
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Cupim 2", "Maminha", "Fraldinha" }));
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(CachedItems, FailureInTheMiddleLosesNothing)
{
    // The first modification goes through, the second fails; a retry after the rollback succeeds.
    server.addHandler("^UPDATE ITEM", modify(), 1);
    // The last argument limits an entry to that many calls, after which the next matching one
    // answers. The four updates thus meet success, failure, then success twice in the retry.
    server.addError("^UPDATE ITEM", "ORA-20001: registro bloqueado", 1);
    server.addHandler("^UPDATE ITEM", modify());
    rename(1, "Cupim");
    rename(3, "Fraldinha");

    database.StartTransaction();
    try {
        q.ApplyUpdates();
        FAIL() << "the failing statement was not reported";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), "ORA-20001: registro bloqueado");
    }
    database.Rollback();
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Alcatra", "Picanha", "Maminha" }));
    // The first update was accepted before the failure, yet it has to stay pending as well;
    // otherwise the retry would leave out row 1, which the rollback undid.
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.UpdateStatus(), UpdateStatus::Modified);
    ASSERT_TRUE(q.Locate("CODIGO", 1));
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Cupim");
    EXPECT_EQ(q.FieldByName("NOME")->OldValue(), QVariant("Alcatra"));

    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();
    q.CommitUpdates();
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Cupim", "Picanha", "Fraldinha" }));
}

TEST_F(CachedItems, CancelUpdatesGivesRowsBack)
{
    rename(1, "Cupim");
    q.Append();
    q.FieldByName("CODIGO")->SetAsFloat(9);
    q.Post();
    ASSERT_TRUE(q.Locate("CODIGO", 2));
    q.Delete();
    // One row added and one deleted leave the count at 3, the same as at the start, so the names
    // read below are what proves the cancel.
    EXPECT_EQ(q.RecordCount(), 3);
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << q.FieldByName("NOME")->AsString();
    EXPECT_EQ(rows, QStringList({ "Alcatra", "Picanha", "Maminha" }));
}

TEST_F(CachedItems, CommentOnlyStatementsMakeAnInMemoryTable)
{
    // A statement holding nothing but a comment counts as blank, like the cleared delete below:
    // the change is accepted and nothing is sent.
    upd.ModifySQL().SetText("/* inserido para permitir alterar */");
    upd.InsertSQL().SetText("/* inserido para permitir inserir */");
    upd.DeleteSQL().Clear();
    rename(1, "Cupim");
    q.Append();
    q.FieldByName("CODIGO")->SetAsFloat(9);
    q.Post();
    q.Delete();
    server.clearLog();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_TRUE(server.log().empty());
    ASSERT_TRUE(q.Locate("CODIGO", 1));
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Cupim");
}

TEST_F(CachedItems, ModificationThatTouchesNoRowIsAnError)
{
    // The statement itself succeeds but reports no row changed. That has to count as a failure, or
    // an edit to a row gone from the server would be lost unnoticed.
    server.addAffected("^UPDATE ITEM", 0);
    rename(1, "Cupim");
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_TRUE(e.text().contains("Upd_Item_Entrada"));
    }
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(CachedItems, StatementParameterWithoutFieldIsNamed)
{
    // The query has no field NOME_ERRADO to take a value from, so applying fails with an error
    // that gives the parameter's name.
    upd.ModifySQL().SetText("UPDATE ITEM SET NOME = :NOME_ERRADO WHERE CODIGO = :OLD_CODIGO");
    rename(1, "Cupim");
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_TRUE(e.text().contains("NOME_ERRADO"));
    }
}

// The update object works out its statements once, and again whenever what they were worked out
// from changes: the statement's text, the order of the query's fields, the database's connection.
TEST_F(CachedItems, StatementsFollowTheirTextTheFieldsAndTheConnection)
{
    serveWrites();
    const auto applyRename = [&](int code, const QString& name) {
        rename(code, name);
        q.ApplyUpdates();
        q.CommitUpdates();
    };
    applyRename(1, "Cupim");
    applyRename(2, "Acém");
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Cupim", "Acém", "Maminha" }));

    upd.ModifySQL().SetText("UPDATE ITEM SET NOME = :NOME || '*' WHERE CODIGO = :OLD_CODIGO");
    server.clearLog();
    applyRename(3, "Fraldinha");
    ASSERT_EQ(server.statements().size(), 1u);
    EXPECT_TRUE(server.statements()[0].text.contains("|| '*'"));

    // Another connection: the statements go to it.
    sc::Server other;
    sc::Connection otherSession(other);
    QStringList order { "CODIGO", "NOME" };
    // Serves the first server's rows and holds order by reference, so a later change to order
    // shows at the next opening.
    other.addHandler("^SELECT", [&](sc::Call&) { return server.table("ITEM").selectAll(order); });
    other.addAffected("^UPDATE ITEM", 1);
    database.Attach(otherSession);
    q.Open();
    server.clearLog();
    applyRename(2, "Paleta");
    EXPECT_TRUE(server.statements().empty());
    ASSERT_EQ(other.statements("^UPDATE ITEM").size(), 1u);

    // The same fields in another order: each parameter still takes its own field's value.
    order = QStringList { "NOME", "CODIGO" };
    q.Close();
    q.Open();
    other.clearLog();
    applyRename(1, "Lagarto");
    ASSERT_EQ(other.statements("^UPDATE ITEM").size(), 1u);
    // With the two columns swapped, positions remembered from the last opening would send the code
    // as NOME and the name as OLD_CODIGO; the logged line shows each parameter with its own type
    // and value.
    EXPECT_EQ(other.statements("^UPDATE ITEM")[0].line(),
        "SQL: UPDATE ITEM SET NOME = :NOME || '*' WHERE CODIGO = :OLD_CODIGO [NOME=String 'Lagarto', "
        "OLD_CODIGO=Float 1]");
}

} // namespace

// Posted at once, a change sends the row's old values whole, whichever of its values were read
// before the edit (one, or none), and the row reads back what was posted.
TEST_F(CachedItems, AnImmediatePostSendsEveryOldValueWhateverWasRead)
{
    serveWrites();
    q.Close();
    q.SetCachedUpdates(false);
    q.Open();
    q.Next();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), u"Picanha");
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Cupim");
    q.Post();
    q.Next();
    // None of this row's values has been read yet, but OLD_CODIGO must still go out as 3, or the
    // update would miss the row.
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Fraldinha");
    q.Post();
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Alcatra", "Cupim", "Fraldinha" }));
    EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 3);
    q.Prior();
    EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), u"Cupim");
}

// Edits of a number alone, of a number and a text, and one cancelled: each row reads back what was
// posted (or what it held), keeps its original for the cancel of every change, and applies with the
// old key it was read with.
TEST_F(CachedItems, EditedRowsReadBackAndKeepTheirOriginals)
{
    serveWrites();
    auto row = [this] {
        return std::pair { q.FieldByName("CODIGO")->AsInteger(), q.FieldByName("NOME")->AsString() };
    };
    auto walk = [&] {
        std::vector<std::pair<int, QString>> out;
        for (q.First(); !q.Eof(); q.Next())
            out.push_back(row());
        return out;
    };
    q.First();
    q.Edit();
    q.FieldByName("CODIGO")->SetAsFloat(10);
    q.Post();
    q.Edit();
    q.FieldByName("CODIGO")->SetAsFloat(11);
    q.Post();
    // The original is the value read from the server, 1, not the 10 posted in between.
    EXPECT_EQ(q.FieldByName("CODIGO")->OldValue().toDouble(), 1.0);
    q.Next();
    q.Edit();
    q.FieldByName("CODIGO")->SetAsFloat(20);
    q.FieldByName("NOME")->SetAsString("Fraldinha");
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("CODIGO")->SetAsFloat(30);
    q.Cancel();
    EXPECT_EQ(row(), std::pair(3, QString("Maminha")));
    using Rows = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(walk(), (Rows { { 11, "Alcatra" }, { 20, "Fraldinha" }, { 3, "Maminha" } }));
    q.CancelUpdates();
    EXPECT_EQ(walk(), (Rows { { 1, "Alcatra" }, { 2, "Picanha" }, { 3, "Maminha" } }));
    rename(2, "Cupim");
    q.First();
    q.Edit();
    q.FieldByName("CODIGO")->SetAsFloat(1); // the same number again: still a change to apply
    q.Post();
    q.ApplyUpdates();
    EXPECT_EQ(names(server.table("ITEM")), QStringList({ "Alcatra", "Cupim", "Maminha" }));
    // Two statements go out though the names show one change: row 1 was given the number it
    // already had, and setting it still marks the row as modified.
    EXPECT_EQ(server.statements("^UPDATE ITEM").size(), 2U);
}

// Rows read one after another into the same buffers: texts of other lengths, empty and null texts
// and numbers each read back as served, and a value held from a row is left as it was.
TEST(ScriptedOpen, RowsReadBackAsServed)
{
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };
    database.Attach(session);
    // Row 2 holds an empty text and row 3 a null one, and the lengths go up and down, so a value
    // left over from the row before would show.
    const std::vector<sc::Row> rows { { 1, "Contrafilé", 2.5 }, { 2, "", 0.0 }, { 3, QVariant(), -1.25 },
        { 4, "Músculo bovino do dianteiro", 7.0 }, { QVariant(), "Cupim", QVariant() } };
    server.addHandler("^SELECT", [&rows](sc::Call&) {
        return sc::Answer::result(
            { { "CODIGO", FieldType::Integer }, { "NOME", FieldType::String }, { "PESO", FieldType::Float } },
            rows);
    });
    Query q { "Data_Base" };
    q.SQL().Add("SELECT CODIGO, NOME, PESO FROM ITEM");
    for (int vez = 0; vez < 2; ++vez) {
        q.Close();
        q.Open();
        // Taken from the first row and checked after the loop, when the later rows have passed
        // through: it must still read Contrafilé.
        const QVariant held = q.FieldByName("NOME")->Value();
        std::size_t r = 0;
        for (; !q.Eof(); q.Next(), ++r) {
            ASSERT_LT(r, rows.size());
            for (std::size_t c = 0; c < 3; ++c) {
                const QVariant served = rows[r][c];
                const QVariant read = q.Fields(int(c))->Value();
                // Nullness is compared on its own, because an empty text and a null would both
                // turn into an empty string.
                EXPECT_EQ(read.isNull(), served.isNull()) << r << ',' << c;
                if (!served.isNull()) {
                    EXPECT_EQ(read.toString(), served.toString()) << r << ',' << c;
                }
            }
        }
        EXPECT_EQ(r, rows.size());
        EXPECT_EQ(held.toString(), u"Contrafilé");
    }
}
