/*
 * Runs a Query against a FakeConnection, which gives prepared answers to statements matching a
 * pattern and records each call. The fixture ties the two together through a Database that the
 * query finds by name, and adds an UpdateSQL object whose statements make the rows editable.
 * Reading tests look at the dataset's position and fields; writing tests also look at the recorded
 * calls, where the statement and its bound values arrive. The SQL text must be set before
 * parameters are filled, because the parameters come from the names in the text.
 */
#include "platform/db/Query.h"

#include "FakeConnection.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"

#include <gtest/gtest.h>

using namespace db;
using dbtest::FakeConnection;

namespace {

// The rows differ where the tests need it: DATA is midnight in the first, null in the second and
// has a time of day in the third.
FakeConnection::Answer items()
{
    FakeConnection::Answer a;
    a.columns = { { "CODIGO", FieldType::Float }, { "NOME", FieldType::String, 30 },
        { "DATA", FieldType::DateTime } };
    a.rows = { { 1.0, "Alcatra", QDateTime(QDate(2024, 1, 2), QTime(0, 0)) }, { 2.0, "Picanha", QVariant() },
        { 3.0, "Maminha", QDateTime(QDate(2024, 3, 4), QTime(10, 30)) } };
    return a;
}

struct QueryFixture : ::testing::Test {
    FakeConnection conn;
    Database database { "Data_Base" };
    // Spelled in another case than the Database above, so every test here also relies on the name
    // being found without regard to case.
    Query q { "data_base" };
    UpdateSQL upd;

    void SetUp() override
    {
        database.Attach(conn);
        q.SetName("Q_Item");
        conn.on("SELECT", items());
        conn.on("UPDATE|INSERT|DELETE", {});
        q.SQL().Add("SELECT * FROM ITEM");
        q.SQL().Add("WHERE CHAVE = :CHAVE");
        q.ParamByName("CHAVE")->SetAsFloat(1);
        // The statement's parameters are filled from the current row: NOME gives the new value,
        // and the OLD_ prefix asks for CODIGO as it was before the edit.
        upd.ModifySQL().Add("UPDATE ITEM SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
        upd.InsertSQL().Add("INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
        upd.DeleteSQL().Add("DELETE ITEM WHERE CODIGO = :OLD_CODIGO");
        q.SetUpdateObject(&upd);
    }
};

TEST_F(QueryFixture, WalksRowsAndReadsFields)
{
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.Bof());
    QStringList names;
    while (!q.Eof()) {
        names << q.FieldByName("nome")->AsString();
        q.Next();
    }
    EXPECT_EQ(names, QStringList({ "Alcatra", "Picanha", "Maminha" }));
    EXPECT_EQ(q.RecordCount(), 3);
    // Running into Eof leaves the query on the last row, not behind it, so the position is still
    // 3.
    EXPECT_EQ(q.RecNo(), 3);
    q.First();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    // A time of midnight is left out of the text: the first row shows only its date, while the
    // third shows 10:30:00 as well.
    EXPECT_EQ(q.FieldByName("DATA")->AsString(), "02/01/2024");
    q.Next();
    EXPECT_TRUE(q.FieldByName("DATA")->IsNull());
    q.Last();
    EXPECT_EQ(q.FieldByName("DATA")->AsString(), "04/03/2024 10:30:00");
    // Moving back and forth is served from the rows already fetched; only Open() reached the
    // connection.
    ASSERT_EQ(conn.calls.size(), 1u);
    ASSERT_EQ(conn.calls[0].params.size(), 1u);
    EXPECT_EQ(conn.calls[0].params[0].name, "CHAVE");
    EXPECT_EQ(conn.calls[0].params[0].type, ParamType::Float);
    EXPECT_EQ(conn.calls[0].params[0].value, QVariant(1.0));
}

TEST_F(QueryFixture, ChangingSqlClosesAndKeepsParameterValues)
{
    q.Open();
    // The text now names CHAVE twice, which still makes one parameter, and the value set by the
    // fixture stays with it.
    q.SQL().Add("AND OUTRA = :CHAVE");
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.ParamCount(), 1);
    EXPECT_EQ(q.ParamByName("chave")->AsFloat(), 1.0);
}

// A long list of bound values: found by name without regard to case, and a changed text keeps
// the values of the names that stay, in the new text's order, whatever the spelling.
TEST_F(QueryFixture, LongListsKeepTheirValuesByName)
{
    constexpr int kCount = 600;
    // Gives the placeholders of a range: list(1, 3, "P") is ":P1, :P2, :P3".
    auto list = [](int from, int to, const char* prefix) {
        QStringList names;
        for (int i = from; i <= to; ++i)
            names.append(QStringLiteral(":%1%2").arg(QLatin1String(prefix)).arg(i));
        return names.join(QStringLiteral(", "));
    };
    q.SQL().Clear();
    q.SQL().Add("SELECT * FROM ITEM WHERE CODIGO IN (" + list(1, kCount, "P") + ")");
    ASSERT_EQ(q.ParamCount(), kCount);
    // Items() counts from 0 and the names from 1, so item 416 is P417 and holds 417.
    for (int i = 0; i < kCount; ++i)
        q.Params().Items(i)->SetAsInteger(i + 1);
    EXPECT_EQ(q.ParamByName("p417")->AsInteger(), 417);
    EXPECT_EQ(q.Params().FindParam("P0"), nullptr);

    q.SQL().Clear();
    q.SQL().Add("SELECT * FROM ITEM WHERE CODIGO IN (:NOVO, " + list(301, kCount + 10, "p") + ")");
    // Names 301 to 610 are 310 parameters, and NOVO makes 311, the same as 600 - 300 + 11.
    ASSERT_EQ(q.ParamCount(), kCount - 300 + 11);
    EXPECT_EQ(q.Params().Items(0)->Name(), "NOVO");
    EXPECT_FALSE(q.Params().Items(0)->Bound());
    EXPECT_EQ(q.Params().Items(1)->Name(), "p301");
    EXPECT_EQ(q.Params().Items(1)->AsInteger(), 301);
    EXPECT_EQ(q.ParamByName("P600")->AsInteger(), 600);
    // P601 to P610 were not in the earlier text, so they have no value to inherit.
    EXPECT_FALSE(q.ParamByName("P601")->Bound());
    // P1 left with the old text. ParamByName() throws for a missing name, where FindParam() gives
    // null.
    EXPECT_THROW(q.ParamByName("P1"), DatasetError);
}

TEST_F(QueryFixture, ErrorsNameTheMissingThing)
{
    q.Open();
    // Returns the text of the DatasetError that the call throws, or an empty string when it throws
    // nothing, so that the contains() checks then fail.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const DatasetError& e) {
            return e.text();
        }
        return QString();
    };
    EXPECT_TRUE(message([&] { q.FieldByName("NAO_EXISTE"); }).contains("NAO_EXISTE"));
    EXPECT_TRUE(message([&] { q.FieldByName("NAO_EXISTE"); }).contains("Q_Item"));
    EXPECT_TRUE(message([&] { q.ParamByName("NADA"); }).contains("NADA"));
    q.Edit();
    const QString wrongType = message([&] { q.FieldByName("CODIGO")->SetAsString("abc"); });
    EXPECT_TRUE(wrongType.contains("CODIGO")) << wrongType.toStdString();
    EXPECT_TRUE(wrongType.contains("abc"));
    // The refused text leaves the field with the value it had.
    EXPECT_EQ(q.FieldByName("CODIGO")->AsFloat(), 1.0);
}

TEST_F(QueryFixture, EditPostRunsEventsAndUpdateStatement)
{
    q.Open();
    QStringList events;
    q.BeforeEdit = [&](Dataset&) { events << "BeforeEdit"; };
    q.AfterEdit = [&](Dataset&) { events << "AfterEdit"; };
    q.BeforePost = [&](Dataset&) { events << "BeforePost"; };
    q.AfterPost = [&](Dataset&) { events << "AfterPost"; };
    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.FieldByName("NOME")->SetAsString("O'Brien; --");
    // The value from before the edit stays readable until the row is posted; the OLD_ parameters
    // depend on it.
    EXPECT_EQ(q.FieldByName("NOME")->OldValue(), QVariant("Alcatra"));
    q.Post();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(events, QStringList({ "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost" }));
    const auto& call = conn.calls.back();
    EXPECT_TRUE(call.sql.startsWith("UPDATE ITEM"));
    ASSERT_EQ(call.params.size(), 2u);
    // Quote, semicolon and dashes arrive unchanged as a bound value. The parameters follow their
    // order in the statement: NOME first, then OLD_CODIGO.
    EXPECT_EQ(call.params[0].value, QVariant("O'Brien; --"));
    EXPECT_EQ(call.params[1].name, "OLD_CODIGO");
    EXPECT_EQ(call.params[1].value, QVariant(1.0));
}

// An Abort thrown by a Before handler passes through the method that called it, and must do so
// before that method has changed anything.
TEST_F(QueryFixture, AbortInBeforeHandlersLeavesStateAsItWas)
{
    q.Open();
    q.Next();
    q.BeforePost = [](Dataset&) { throw ui::Abort(); };
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Novo");
    EXPECT_THROW(q.Post(), ui::Abort);
    // The row stays in edit with the typed text, so the caller can correct it and post again, or
    // cancel as below.
    EXPECT_EQ(q.State(), DataSetState::Edit);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Novo");
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Picanha");

    q.BeforeScroll = [](Dataset&) { throw ui::Abort(); };
    EXPECT_THROW(q.Next(), ui::Abort);
    EXPECT_EQ(q.RecNo(), 2);
    q.BeforeScroll = nullptr;

    // Set aside so that an Abort seen below can only come from BeforeDelete or BeforeInsert.
    auto keep = q.BeforePost;
    q.BeforePost = nullptr;
    q.BeforeDelete = [](Dataset&) { throw ui::Abort(); };
    EXPECT_THROW(q.Delete(), ui::Abort);
    EXPECT_EQ(q.RecordCount(), 3);
    q.BeforeInsert = [](Dataset&) { throw ui::Abort(); };
    EXPECT_THROW(q.Insert(), ui::Abort);
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 3);
    q.BeforePost = keep;
    EXPECT_TRUE(static_cast<bool>(q.BeforePost));
}

TEST_F(QueryFixture, InsertCancelAndDelete)
{
    q.Open();
    q.Next();
    int newRecord = 0;
    q.OnNewRecord = [&](Dataset& d) {
        ++newRecord;
        d.FieldByName("CODIGO")->SetAsFloat(9);
    };
    q.Insert();
    EXPECT_EQ(newRecord, 1);
    // Insert() puts the new row at the current position and moves Picanha from 2 to 3; Cancel()
    // takes it out and makes Picanha current again.
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.RecordCount(), 4);
    // Values set in OnNewRecord count as the row's starting values, not as a change, although
    // CODIGO is already 9.
    EXPECT_FALSE(q.Modified());
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Picanha");

    // OnNewRecord is still set and fills CODIGO here too. Append() places the row after the last
    // one, at position 4.
    q.Append();
    q.FieldByName("NOME")->SetAsString("Fraldinha");
    q.Post();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_TRUE(conn.calls.back().sql.startsWith("INSERT"));

    q.First();
    q.Delete();
    EXPECT_TRUE(conn.calls.back().sql.startsWith("DELETE"));
    EXPECT_EQ(q.RecordCount(), 3);
    // The row after the deleted one becomes current.
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Picanha");
}

// Without an update object there is no statement to write a row with, so both Edit() and a direct
// change of a field are refused.
TEST_F(QueryFixture, ReadOnlyWithoutUpdateObject)
{
    q.SetUpdateObject(nullptr);
    q.Open();
    EXPECT_THROW(q.Edit(), DatasetError);
    EXPECT_THROW(q.FieldByName("NOME")->SetAsString("x"), DatasetError);
}

} // namespace

namespace {

// A query opened again over the same columns keeps its fields in their places and says the list is
// the same; columns of another type, order or set still give each name its field, and say the list
// changed.
TEST_F(QueryFixture, ReopenedQueryKeepsItsFieldsAndTellsWhenTheyChanged)
{
    q.Open();
    Field* codigo = q.FieldByName("CODIGO");
    Field* nome = q.FieldByName("NOME");
    quint64 version = q.fieldsVersion();
    struct Case {
        std::vector<Column> columns;
        bool sameList;
    };
    // Each case is compared with the one before it, not with the first: the fourth swaps the order
    // and drops DATA, and the fifth swaps back and adds PESO. Only a difference in the case of the
    // names counts as the same list.
    const std::vector<Case> cases {
        { { { "CODIGO", FieldType::Float }, { "NOME", FieldType::String, 30 },
              { "DATA", FieldType::DateTime } },
            true },
        { { { "codigo", FieldType::Float }, { "Nome", FieldType::String, 30 },
              { "DATA", FieldType::DateTime } },
            true },
        { { { "CODIGO", FieldType::Integer }, { "NOME", FieldType::String, 30 },
              { "DATA", FieldType::DateTime } },
            false },
        { { { "NOME", FieldType::String, 30 }, { "CODIGO", FieldType::Integer } }, false },
        { { { "CODIGO", FieldType::Integer }, { "NOME", FieldType::String, 30 },
              { "PESO", FieldType::Float } },
            false },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        FakeConnection other;
        FakeConnection::Answer answer;
        answer.columns = cases[i].columns;
        // One row of null values, as many as there are columns.
        answer.rows = { std::vector<QVariant>(answer.columns.size()) };
        other.on("SELECT", answer);
        database.Attach(other);
        q.Close();
        q.Open();
        // The same object, not just an equal one: a pointer taken before the reopening stays good
        // even when the column changes from Float to Integer.
        EXPECT_EQ(q.FieldByName("CODIGO"), codigo);
        EXPECT_EQ(q.FieldByName("NOME"), nome);
        EXPECT_EQ(q.FieldCount(), int(answer.columns.size()));
        for (int f = 0; f < q.FieldCount(); ++f) {
            EXPECT_EQ(q.Fields(f)->Index(), f);
            EXPECT_EQ(q.Fields(f)->DataType(), answer.columns[std::size_t(f)].type);
        }
        EXPECT_EQ(q.fieldsVersion() == version, cases[i].sameList);
        version = q.fieldsVersion();
        // `other` ends with this pass, so the query is closed and the database given back its
        // lasting connection first.
        q.Close();
        database.Attach(conn);
    }
}

} // namespace
