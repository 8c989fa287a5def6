/*
 * Drives QtSqlConnection against SQLite and checks what comes back through its cursors, prepared
 * statements and errors. The fixture opens a new in-memory database holding one table, item, for
 * each test. Its insert() sends a full row of bound parameters, and its rows() reads a result to
 * the end and lets the cursor go on return. Tests that depend on cursor state, such as a half-read
 * result, call the connection directly. The last two tests do without the fixture, since they
 * check how a session comes about: around a connection Qt already has open, and from an open that
 * fails.
 */
#include "platform/db/qtsql/QtSqlConnection.h"

#include <QDateTime>
#include <QSqlQuery>

#include <gtest/gtest.h>

using db::BoundParam;
using db::FieldType;
using db::ParamType;
using db::qtsql::QtSqlConnection;

namespace {

class QtSqlConnectionTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this connection and its in-memory
    // database end with the test, and each test can number its rows from the start.
    std::unique_ptr<QtSqlConnection> conn;

    void SetUp() override
    {
        conn = QtSqlConnection::open(
            QStringLiteral("QSQLITE"), QStringLiteral(":memory:"), QStringLiteral("tester"), {});
        // SQLite keeps a declared type as text and does not enforce its length. The (40) and
        // (15,2) are there for the size, precision and scale that the column test expects.
        conn->execute("create table item (id integer primary key, name varchar(40), price numeric(15,2), "
                      "qty smallint, born date, stamp datetime, photo blob, notes clob, big bigint)",
            {});
    }

    // Copies each row out, so the values outlive the cursor. An empty result gives an empty
    // vector, so callers check the size before they index into it, except where a count(*) is sure
    // to give one row.
    std::vector<std::vector<QVariant>> rows(const QString& sql, const std::vector<BoundParam>& params = {})
    {
        auto cursor = conn->execute(sql, params);
        std::vector<std::vector<QVariant>> result;
        while (cursor->next()) {
            std::vector<QVariant> row;
            for (std::size_t c = 0; c < cursor->columns().size(); ++c)
                row.push_back(cursor->value(int(c)));
            result.push_back(row);
        }
        return result;
    }

    // The statement has nine placeholders, and one without a parameter is an error, so callers
    // pass an entry for every column, with an empty value where they want NULL.
    void insert(const std::vector<BoundParam>& params)
    {
        auto cursor = conn->execute("insert into item (id, name, price, qty, born, stamp, photo, notes, big) "
                                    "values (:ID, :NAME, :PRICE, :QTY, :BORN, :STAMP, :PHOTO, :NOTES, :BIG)",
            params);
        EXPECT_EQ(cursor->rowsAffected(), 1);
    }
};

TEST_F(QtSqlConnectionTest, ReportsColumnTypesAndRoundTripsValues)
{
    const QDate born(1987, 2, 28);
    const QDateTime stamp(QDate(2024, 12, 31), QTime(23, 59, 58, 250));
    // The length is given because the first byte is zero and would end a C string at once: 4 raw
    // bytes and the 7 characters of " binary" make 11.
    const QByteArray photo("\x00\x01\xfe\xff binary", 11);
    // 5003 characters with non-ASCII letters at the very end, so that both a cut text and a wrong
    // encoding would show in the comparison.
    const QString notes = QString(5000, QLatin1Char('x')) + QStringLiteral("ção");
    insert({ { "ID", ParamType::Integer, 7 }, { "NAME", ParamType::String, QStringLiteral("Açúcar") },
        { "PRICE", ParamType::Float, 12.5 }, { "QTY", ParamType::Integer, 3 },
        { "BORN", ParamType::DateTime, born }, { "STAMP", ParamType::DateTime, stamp },
        { "PHOTO", ParamType::Blob, photo }, { "NOTES", ParamType::Clob, notes },
        { "BIG", ParamType::Integer, qlonglong(1) << 40 } });

    auto cursor = conn->execute(
        "select id, name, price, qty, born, stamp, photo, notes, big, id * 2 expr from item", {});
    const auto& cols = cursor->columns();
    ASSERT_EQ(cols.size(), 10u);
    // Nine types for ten columns: the expression id * 2 has no declared type in SQLite, so only
    // its value is checked further down, 14 for id 7.
    const std::vector<FieldType> types { FieldType::Integer, FieldType::String, FieldType::Float,
        FieldType::SmallInt, FieldType::Date, FieldType::DateTime, FieldType::Blob, FieldType::Memo,
        FieldType::LargeInt };
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(cols[i].type, types[i]) << cols[i].name.toStdString();
    EXPECT_EQ(cols[1].name, "name");
    EXPECT_EQ(cols[1].size, 40);
    EXPECT_EQ(cols[2].precision, 15);
    EXPECT_EQ(cols[2].scale, 2);
    // A select changes no rows, and the cursor says so with -1 rather than 0 or the number of rows
    // found.
    EXPECT_EQ(cursor->rowsAffected(), -1);

    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toInt(), 7);
    EXPECT_EQ(cursor->value(1).toString(), QStringLiteral("Açúcar"));
    EXPECT_DOUBLE_EQ(cursor->value(2).toDouble(), 12.5);
    // Comparing whole variants checks the type too: in Qt 6 a QDateTime at midnight does not equal
    // a QDate of the same day.
    EXPECT_EQ(cursor->value(4), QVariant(born));
    EXPECT_EQ(cursor->value(5), QVariant(stamp));
    EXPECT_EQ(cursor->value(6).toByteArray(), photo);
    EXPECT_EQ(cursor->value(7).toString(), notes);
    // The value is 1099511627776, which does not fit in 32 bits, although it was bound with the
    // same Integer type as the small numbers.
    EXPECT_EQ(cursor->value(8).toLongLong(), qlonglong(1) << 40);
    EXPECT_EQ(cursor->value(9).toInt(), 14);
    EXPECT_FALSE(cursor->next());
}

TEST_F(QtSqlConnectionTest, DateColumnsReadAsDatesRowByRow)
{
    const QDateTime a(QDate(2024, 2, 29), QTime(0, 0));
    const QDateTime b(QDate(2024, 3, 1), QTime(13, 5, 7));
    // The order matters: a repeated value, a change, a null and then the first value again would
    // show anything carried over from one row to the next.
    const std::vector<QVariant> stamps { a, a, b, {}, a };
    // The one parameter S fills both columns, so the same moment is read back once as a date and
    // once as a date with time.
    for (std::size_t i = 0; i < stamps.size(); ++i)
        conn->execute("insert into item (id, born, stamp) values (:ID, :S, :S)",
            { { "ID", ParamType::Integer, int(i) }, { "S", ParamType::DateTime, stamps[i] } });
    const auto all = rows("select born, stamp from item order by id");
    ASSERT_EQ(all.size(), stamps.size());
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (stamps[i].isNull()) {
            EXPECT_TRUE(all[i][0].isNull() && all[i][1].isNull()) << i;
            // A null from the DATETIME column is still typed as QDateTime.
            EXPECT_EQ(all[i][1].metaType(), QMetaType::fromType<QDateTime>());
            continue;
        }
        EXPECT_EQ(all[i][1], stamps[i]) << i;
        // The time is dropped in the DATE column: 2024-03-01 13:05:07 reads there as 2024-03-01.
        EXPECT_EQ(all[i][0], QVariant(stamps[i].toDate())) << i;
    }
}

// Dates stored as text by other programs: calendar edges convert, text that is no date stays text.
TEST_F(QtSqlConnectionTest, DateTextsConvertOnlyWhenTheyAreDates)
{
    struct Case {
        const char* text;
        QVariant born; // read from the DATE column
        QVariant stamp; // read from the DATETIME column
    };
    // 2000 is a leap year and 1900 is not, so only the first has a 29 February. Month 13, year 0,
    // hour 24 and one-digit months or days are refused as well, and such text is expected
    // unchanged from both columns. A date without a time reads as midnight in the DATETIME column.
    const Case cases[] = {
        { "2000-02-29", QDate(2000, 2, 29), QDateTime(QDate(2000, 2, 29), QTime(0, 0)) },
        { "0001-01-01", QDate(1, 1, 1), QDateTime(QDate(1, 1, 1), QTime(0, 0)) },
        { "9999-12-31 23:59:59.999", QDate(9999, 12, 31),
            QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)) },
        { "2024-03-01T08:05", QDate(2024, 3, 1), QDateTime(QDate(2024, 3, 1), QTime(8, 5)) },
        { "1900-02-29", "1900-02-29", "1900-02-29" },
        { "2023-13-01", "2023-13-01", "2023-13-01" },
        { "0000-01-01", "0000-01-01", "0000-01-01" },
        { "2024-01-01 24:00", "2024-01-01 24:00", "2024-01-01 24:00" },
        { "2024-1-1", "2024-1-1", "2024-1-1" },
    };
    // Ids count up in the order of the cases, so that sorting by id puts row i beside cases[i].
    int id = 0;
    for (const Case& c : cases)
        conn->execute("insert into item (id, born, stamp) values (:ID, :T, :T)",
            { { "ID", ParamType::Integer, ++id }, { "T", ParamType::String, QString::fromLatin1(c.text) } });
    const auto all = rows("select born, stamp from item order by id");
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i][0], cases[i].born) << cases[i].text;
        EXPECT_EQ(all[i][1], cases[i].stamp) << cases[i].text;
    }
}

TEST_F(QtSqlConnectionTest, NullsOfEveryTypeBindAndReadAsNull)
{
    // Each null is bound under a different kind of parameter where the column calls for it, and
    // BIG under Unknown, since a null has no value to tell its type from.
    insert({ { "ID", ParamType::Integer, 1 }, { "NAME", ParamType::String, {} },
        { "PRICE", ParamType::Float, {} }, { "QTY", ParamType::Integer, {} },
        { "BORN", ParamType::DateTime, {} }, { "STAMP", ParamType::DateTime, {} },
        { "PHOTO", ParamType::Blob, {} }, { "NOTES", ParamType::Clob, {} },
        { "BIG", ParamType::Unknown, {} } });
    const auto all = rows("select * from item");
    ASSERT_EQ(all.size(), 1u);
    // Starts at 1 because column 0 is the id, the one value that was set.
    for (std::size_t c = 1; c < all[0].size(); ++c)
        EXPECT_TRUE(all[0][c].isNull()) << c;
    // Asks the database itself, as an empty text or an empty blob stored in place of NULL would
    // not count here.
    EXPECT_EQ(
        rows("select count(*) from item where name is null and born is null and photo is null")[0][0].toInt(),
        1);
}

TEST_F(QtSqlConnectionTest, HostileTextIsStoredVerbatimAndNeverChangesTheStatement)
{
    const QStringList values { QStringLiteral("x'); drop table item; --"), QStringLiteral("a'' or ''1''=''1"),
        QStringLiteral("/* :ID */ ? ; -- :NAME"), QStringLiteral("\"quoted\" :: colons ? marks") };
    int id = 0;
    // The columns this test does not look at get an empty type and value, which satisfies the nine
    // placeholders of insert().
    for (const QString& v : values)
        insert({ { "ID", ParamType::Integer, ++id }, { "NAME", ParamType::String, v }, { "PRICE", {}, {} },
            { "QTY", {}, {} }, { "BORN", {}, {} }, { "STAMP", {}, {} }, { "PHOTO", {}, {} },
            { "NOTES", {}, {} }, { "BIG", {}, {} } });
    const auto all = rows("select id, name from item order by id");
    ASSERT_EQ(all.size(), std::size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(all[i][1].toString(), values[i]);
    // Found again by the bound value, through a statement whose comments and literals hold markers too.
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Only the :NAME after "where name =" is a placeholder, so one parameter is enough; taking
        // the :ID in the comment for one would fail for want of a value. The line break ends the
        // "--" comment and keeps the where clause in force. The last condition holds for every
        // row, as no stored name is ":NAME".
        const auto found = rows("select /*PRG#1234 :NAME ?*/ id, 'lit :NAME ?' from item -- :ID ?\n"
                                "where name = :NAME and ':NAME' <> name",
            { { "NAME", ParamType::String, values[i] } });
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0][0].toInt(), i + 1);
        EXPECT_EQ(found[0][1].toString(), "lit :NAME ?");
    }
}

TEST_F(QtSqlConnectionTest, BindsNamesWithoutRegardToCaseAndANameUsedTwice)
{
    conn->execute("insert into item (id, name) values (1, 'a'), (2, 'b'), (3, 'c')", {});
    // With low 1 and step 2 the conditions are id = 1 and id = 3. The parameters come in the
    // opposite order to the placeholders, so they can only be matched by name.
    const auto found = rows("select id from item where id = :low or id = :LOW + :Step order by id",
        { { "step", ParamType::Integer, 2 }, { "Low", ParamType::Integer, 1 } });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1][0].toInt(), 3);
    // Parameters without a name go by position: 2 for :1 and 3 for :2, which finds ids 2 and 3.
    // Swapped, the range would be empty.
    const auto positional = rows("select id from item where id between :1 and :2",
        { { "", ParamType::Integer, 2 }, { "", ParamType::Integer, 3 } });
    EXPECT_EQ(positional.size(), 2u);
}

// SQLite has no output parameters (real output values need QOCI or QODBC): an output placeholder
// binds as NULL, an input/output one as its input, and the values around them keep their places.
TEST_F(QtSqlConnectionTest, OutputParametersDoNotDisturbInputBinding)
{
    using db::ParamDirection;
    // The output placeholder stands in the middle on purpose: if it were skipped in binding, QTY's
    // 4 would land in notes and the price in qty.
    auto cursor = conn->execute(
        "insert into item (id, name, notes, qty, price) values (:ID, :NAME, :NOTE_OUT, :QTY, :PRICE)",
        { { "ID", ParamType::Integer, 1 }, { "NAME", ParamType::String, "Boi" },
            { "NOTE_OUT", ParamType::String, {}, ParamDirection::Output },
            { "QTY", ParamType::Integer, 4, ParamDirection::InputOutput },
            { "PRICE", ParamType::Float, 2.5 } });
    EXPECT_EQ(cursor->rowsAffected(), 1);
    // An output that was never filled and a name the statement does not have both give a null, not
    // an error.
    EXPECT_TRUE(cursor->outValue("NOTE_OUT").isNull());
    EXPECT_TRUE(cursor->outValue("OTHER").isNull());
    const auto found = rows("select id, name, notes, qty, price from item");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0].toInt(), 1);
    EXPECT_EQ(found[0][1].toString(), "Boi");
    EXPECT_TRUE(found[0][2].isNull());
    EXPECT_EQ(found[0][3].toInt(), 4);
    EXPECT_DOUBLE_EQ(found[0][4].toDouble(), 2.5);
    EXPECT_EQ(cursor->outValue("qty"), QVariant(qlonglong(4))); // handed back as bound
}

TEST_F(QtSqlConnectionTest, ErrorsCarryTheServerText)
{
    struct Case {
        QString sql;
        std::vector<BoundParam> params;
        QString text;
    };
    // The first two texts are SQLite's own; the last two come from binding the parameters and name
    // the placeholder at fault. Each is compared whole, so nothing may be added around it.
    const std::vector<Case> cases {
        { "select * from missing_table", {}, "no such table: missing_table" },
        { "insert into item (id) values (1), (1)", {}, "UNIQUE constraint failed: item.id" },
        { "select * from item where id = :ID", {}, "No value bound for parameter :ID" },
        { "select * from item where id = :ID", { { "ID", ParamType::Integer, QStringLiteral("abc") } },
            "Parameter :ID: the value \"abc\" cannot be bound as Integer" },
    };
    for (const Case& c : cases) {
        try {
            // Reaching the line after this call means that no error came; the failure is recorded
            // and the remaining cases still run.
            conn->execute(c.sql, c.params);
            ADD_FAILURE() << c.sql.toStdString();
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), c.text) << c.sql.toStdString();
        }
    }
}

// Statements run by text are kept prepared between runs: a run of a text whose cursor is still being
// read, a table changed under a kept "select *", and a kept cursor left half read must all behave as
// if every run prepared its statement anew.
TEST_F(QtSqlConnectionTest, KeptStatementsBehaveAsFreshOnes)
{
    for (int id = 1; id <= 3; ++id)
        conn->execute("insert into item (id, name) values (:ID, :NAME)",
            { { "ID", ParamType::Integer, id },
                { "NAME", ParamType::String, QStringLiteral("n%1").arg(id) } });
    const QString byId = QStringLiteral("select id, name from item where id >= :ID order by id");

    // The outer cursor stands on row 1 when the same text runs again with ID 3. The inner run must
    // find only row 3, and the outer one must then go on to row 2, which it could not do if both
    // shared one statement.
    auto outer = conn->execute(byId, { { "ID", ParamType::Integer, 1 } });
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(rows(byId, { { "ID", ParamType::Integer, 3 } }),
        (std::vector<std::vector<QVariant>> { { 3, "n3" } }));
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(outer->value(0).toInt(), 2);
    // With the cursor gone the text is free to be reused, and its new value must apply: from ID 2
    // on there are two rows.
    outer.reset();
    EXPECT_EQ(rows(byId, { { "ID", ParamType::Integer, 2 } }).size(), 2u);

    // Left half read, then the table is changed and dropped: the kept statement holds no lock.
    auto half = conn->execute("select * from item", {});
    ASSERT_TRUE(half->next());
    half.reset();
    conn->execute("alter table item add column extra varchar(5)", {});
    auto widened = conn->execute("select * from item", {});
    // Nine columns from the fixture and the added one; a column list remembered from the earlier
    // run would still have nine.
    EXPECT_EQ(widened->columns().size(), 10u);
    EXPECT_EQ(widened->columns().back().name, QStringLiteral("extra"));
    // Released before the drop, because SQLite refuses to drop a table while a select on it is
    // under way.
    widened.reset();
    EXPECT_NO_THROW(conn->execute("drop table item", {}));
    EXPECT_THROW(conn->execute("select * from item", {}), db::Error);
}

TEST_F(QtSqlConnectionTest, TransactionsCommitAndRollBack)
{
    EXPECT_FALSE(conn->inTransaction());
    conn->rollback(); // nothing open: nothing happens
    conn->startTransaction();
    EXPECT_TRUE(conn->inTransaction());
    // The refused second start leaves the first transaction open, so the insert that follows is
    // still undone by the rollback.
    EXPECT_THROW(conn->startTransaction(), db::Error);
    conn->execute("insert into item (id) values (1)", {});
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_TRUE(rows("select id from item").empty());

    conn->startTransaction();
    conn->execute("insert into item (id) values (2)", {});
    conn->commit();
    EXPECT_FALSE(conn->inTransaction());
    conn->execute("insert into item (id) values (3)", {}); // autocommit outside a transaction
    // Ids 2 and 3: one committed, one stored outside a transaction. Id 1 went with the rollback.
    EXPECT_EQ(rows("select id from item").size(), 2u);
}

// A driver without array binding runs a batch's rows one after another: each is stored, the count
// is the total, and the first refused row stops the batch with the server's text.
TEST_F(QtSqlConnectionTest, ABatchStoresEveryRowAndStopsAtTheFirstRefusal)
{
    // Prepared once and used for both batches, the second of which ends in an error.
    auto insert = conn->prepare("insert into item (id, name) values (:ID, :NAME)");
    const auto row = [](int id) {
        return std::vector<BoundParam> { { "ID", ParamType::Integer, id },
            { "NAME", ParamType::String, QStringLiteral("n%1").arg(id) } };
    };
    EXPECT_EQ(insert->executeBatch({ row(1), row(2), row(3) }), 3);
    EXPECT_EQ(rows("select count(*) from item")[0][0].toInt(), 3);
    try {
        // Row 4 is stored, row 2 collides with the first batch and row 5 is never tried. No
        // transaction is open, so row 4 stays, as the last check confirms.
        insert->executeBatch({ row(4), row(2), row(5) });
        FAIL() << "id 2 is taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
            << e.text().toStdString();
    }
    EXPECT_EQ(rows("select id from item where id > 3"), (std::vector<std::vector<QVariant>> { { 4 } }));
}

TEST(QtSqlConnection, WrapsADatabaseTheHostOpenedAndReportsItsUser)
{
    {
        // The inner block ends the database handle, the session and the cursor before the name is
        // removed, since Qt wants no handle or query in use at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("host_db"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.setUserName(QStringLiteral("NORVA"));
        ASSERT_TRUE(db.open());
        QtSqlConnection conn(QStringLiteral("host_db"));
        EXPECT_EQ(conn.userName(), "NORVA");
        auto cursor = conn.execute(
            "select :A || :B", { { "A", ParamType::String, "x" }, { "B", ParamType::String, "y" } });
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0).toString(), "xy");
    }
    // The host's connection stays open after the session object goes.
    EXPECT_TRUE(QSqlDatabase::database(QStringLiteral("host_db"), false).isOpen());
    // The check before this passes false so that database() does not open the connection itself,
    // which would hide a closed one. Its temporary handle is already gone when the name is
    // removed.
    QSqlDatabase::removeDatabase(QStringLiteral("host_db"));
}

TEST(QtSqlConnection, OpenFailureCarriesTheDriverText)
{
    try {
        // SQLite creates a missing file but not a missing directory, so this open fails.
        QtSqlConnection::open(QStringLiteral("QSQLITE"), QStringLiteral("/nonexistent/dir/x.db"), {}, {});
        ADD_FAILURE();
    } catch (const db::Error& e) {
        // Only the presence of a text is checked, as its wording belongs to the driver.
        EXPECT_FALSE(e.text().isEmpty());
    }
}

} // namespace
