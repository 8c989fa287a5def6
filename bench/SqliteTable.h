/*
 * Gives a benchmark a filled table by doing the work in its constructor: it opens the connection,
 * attaches the database to it, creates the table and index, then inserts the rows. The inserts go
 * straight through Qt on the same connection, because an in-memory SQLite database exists only
 * there.
 */
#pragma once

// The benchmarks' SQLite database in memory, attached as the database "Data_Base": the table T of
// `rows` rows by 20 columns (6 integer, 6 real, 6 text and 2 date), indexed on C0, which holds
// 7 times the row's number.

#include <memory>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/qtsql/QtSqlConnection.h"

namespace bench {

struct SqliteTable {
    static constexpr int kColumns = 20;
    std::unique_ptr<db::qtsql::QtSqlConnection> conn;
    // Declared after conn so that it is destroyed first, while the connection it is attached to
    // still exists.
    std::unique_ptr<db::Database> database;

    explicit SqliteTable(int rows)
    {
        conn = db::qtsql::QtSqlConnection::open("QSQLITE", ":memory:", "bench", "");
        database = std::make_unique<db::Database>("Data_Base");
        database->Attach(*conn);
        QStringList cols;
        for (int c = 0; c < kColumns; ++c)
            cols << QStringLiteral("C%1 %2").arg(c).arg(c < 6 ? "INTEGER"
                    : c < 12                                  ? "REAL"
                    : c < 18                                  ? "VARCHAR(20)"
                                                              : "DATE");
        database->execute("CREATE TABLE T (" + cols.join(", ") + ")");
        database->execute("CREATE INDEX T_C0 ON T (C0)");
        QSqlDatabase qdb = conn->database();
        // One transaction around the inserts spares SQLite a commit per row.
        qdb.transaction();
        QSqlQuery ins(qdb);
        QStringList marks;
        for (int c = 0; c < kColumns; ++c)
            marks << "?";
        ins.prepare("INSERT INTO T VALUES (" + marks.join(",") + ")");
        // Row 3 gets C0 = 21, C6 = 6.75, C12 = "Produto 3-12" and C18 = "2024-04-04". Taking the
        // day modulo 28 keeps it valid in each month.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (c < 6)
                    ins.bindValue(c, r * 7 + c);
                else if (c < 12)
                    ins.bindValue(c, r * 0.25 + c);
                else if (c < 18)
                    ins.bindValue(c, QStringLiteral("Produto %1-%2").arg(r).arg(c));
                else
                    ins.bindValue(c,
                        QStringLiteral("2024-%1-%2")
                            .arg(1 + r % 12, 2, 10, QChar('0'))
                            .arg(1 + r % 28, 2, 10, QChar('0')));
            }
            ins.exec();
        }
        qdb.commit();
    }
};

} // namespace bench
