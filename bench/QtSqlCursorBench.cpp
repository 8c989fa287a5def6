// The Qt SQL driver's cursor against a plain QSqlQuery loop over the same SQLite rows:
// 100,000 rows of 20 columns (integers, numbers, texts and dates), every value read once.
#include <QDateTime>
#include <QSqlQuery>

#include "platform/db/qtsql/QtSqlConnection.h"

#include <benchmark/benchmark.h>

namespace {

// Both benchmarks read one in-memory table through the same connection, which is filled on first
// use and then kept for the whole run. They call connection() before their timed loops, so the
// filling is not measured. Each iteration runs the full select again and counts the values that
// are not null.
constexpr int kRows = 100000;

db::qtsql::QtSqlConnection& connection()
{
    // A static local, so the table is built once however often the benchmarks are entered. The
    // in-memory database lasts only as long as its connection.
    static std::unique_ptr<db::qtsql::QtSqlConnection> conn = [] {
        auto c
            = db::qtsql::QtSqlConnection::open(QStringLiteral("QSQLITE"), QStringLiteral(":memory:"), {}, {});
        QString columns;
        for (int i = 0; i < 20; ++i) {
            const char* type = i % 5 == 0 ? "integer"
                : i % 5 == 1              ? "numeric(15,2)"
                : i % 5 == 4              ? "date"
                                          : "varchar(40)";
            columns += QStringLiteral("%1c%2 %3").arg(i ? ", " : "").arg(i).arg(QLatin1String(type));
        }
        c->execute(QStringLiteral("create table t (%1)").arg(columns), {});
        QSqlDatabase db = c->database();
        // One transaction around all the inserts; otherwise SQLite would commit each row
        // separately.
        db.transaction();
        QSqlQuery insert(db);
        // Nineteen "?, " and a last "?" make the 20 placeholders, one per column.
        insert.prepare(QStringLiteral("insert into t values (%1)")
                           .arg(QStringLiteral("?, ").repeated(19) + QStringLiteral("?")));
        const QDateTime stamp(QDate(2024, 1, 1), QTime(8, 0));
        for (int r = 0; r < kRows; ++r) {
            for (int i = 0; i < 20; ++i) {
                // Must follow the same i % 5 pattern as the column types above, since values are
                // bound by position.
                switch (i % 5) {
                case 0:
                    insert.addBindValue(r * 20 + i);
                    break;
                case 1:
                    insert.addBindValue(r * 0.25);
                    break;
                case 4:
                    // Dates repeat every 3650 rows, so row 3650 is again 1 January 2024.
                    insert.addBindValue(stamp.date().addDays(r % 3650));
                    break;
                default:
                    insert.addBindValue(QStringLiteral("texto %1 %2").arg(r).arg(i));
                    break;
                }
            }
            insert.exec();
        }
        db.commit();
        return c;
    }();
    return *conn;
}

void PlainQSqlQuery(benchmark::State& state)
{
    QSqlDatabase db = connection().database();
    for (auto _ : state) {
        QSqlQuery q(db);
        // Set before exec, so that Qt need not cache rows already passed.
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select * from t"));
        // No null is bound above, so a full pass counts 100,000 * 20 = 2,000,000.
        qint64 n = 0;
        while (q.next()) {
            for (int i = 0; i < 20; ++i)
                n += q.value(i).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(PlainQSqlQuery)->Unit(benchmark::kMillisecond);

void DriverCursor(benchmark::State& state)
{
    auto& conn = connection();
    for (auto _ : state) {
        // The cursor is created and destroyed inside the iteration, so both costs are timed, as
        // with the query object in the plain loop.
        auto cursor = conn.execute(QStringLiteral("select * from t"), {});
        qint64 n = 0;
        while (cursor->next()) {
            for (int i = 0; i < 20; ++i)
                n += cursor->value(i).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(DriverCursor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
