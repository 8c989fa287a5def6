// Repeated bound queries: 10,000 SELECTs by key over SQLite in memory, each returning one row of 20
// columns, every value read once. The floor is the plain way: one QSqlQuery prepared once, bound and
// executed per key. Against it run a db::Query reopened per key (its text unchanged, its parameter
// set anew) and the statement of db::Database::prepare run per key. After the benchmarks the
// program prints each ratio to the floor with its goal.
#include <cstdio>
#include <memory>

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "bench/MeanTimes.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/qtsql/QtSqlConnection.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 20;
constexpr int kLookUps = 10000;

// The table T keyed by K: 5 integer, 6 real, 6 text and 2 date columns besides the key.
struct Data {
    std::unique_ptr<db::qtsql::QtSqlConnection> conn;
    std::unique_ptr<db::Database> database;
    Data()
    {
        conn = db::qtsql::QtSqlConnection::open("QSQLITE", ":memory:", "bench", "");
        database = std::make_unique<db::Database>("Data_Base");
        database->Attach(*conn);
        QStringList cols { QStringLiteral("K INTEGER PRIMARY KEY") };
        for (int c = 1; c < kColumns; ++c)
            cols << QStringLiteral("C%1 %2").arg(c).arg(c < 6 ? "INTEGER"
                    : c < 12                                  ? "NUMERIC(15,2)"
                    : c < 18                                  ? "VARCHAR(20)"
                                                              : "DATE");
        database->execute("CREATE TABLE T (" + cols.join(", ") + ")");
        QSqlDatabase qdb = conn->database();
        qdb.transaction();
        QSqlQuery ins(qdb);
        QStringList marks;
        for (int c = 0; c < kColumns; ++c)
            marks << "?";
        ins.prepare("INSERT INTO T VALUES (" + marks.join(",") + ")");
        for (int r = 0; r < kRows; ++r) {
            ins.bindValue(0, r);
            for (int c = 1; c < kColumns; ++c) {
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

Data& data()
{
    static Data d;
    return d;
}

const char* const kSql = "SELECT * FROM T WHERE K = :K";

// Keys spread over the table in a fixed order.
int keyAt(int i)
{
    return int((i * 7919LL) % kRows);
}

void BM_PlainPreparedLookUps(benchmark::State& state)
{
    data();
    QSqlQuery q(data().conn->database());
    q.setForwardOnly(true);
    q.prepare("SELECT * FROM T WHERE K = ?");
    for (auto _ : state) {
        qint64 touched = 0;
        for (int i = 0; i < kLookUps; ++i) {
            q.bindValue(0, keyAt(i));
            q.exec();
            while (q.next())
                for (int c = 0; c < kColumns; ++c)
                    touched += q.value(c).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_PlainPreparedLookUps)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_QueryReopenedPerKey(benchmark::State& state)
{
    data();
    db::Query q("Data_Base");
    q.SQL().Add(kSql);
    db::Param* key = q.ParamByName("K");
    for (auto _ : state) {
        qint64 touched = 0;
        for (int i = 0; i < kLookUps; ++i) {
            q.Close();
            key->SetAsInteger(keyAt(i));
            q.Open();
            while (!q.Eof()) {
                for (int c = 0; c < kColumns; ++c)
                    touched += q.Fields(c)->Value().isNull() ? 0 : 1;
                q.Next();
            }
        }
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_QueryReopenedPerKey)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_PreparedStatementPerKey(benchmark::State& state)
{
    data();
    std::unique_ptr<db::Statement> statement = data().database->prepare(kSql);
    std::vector<db::BoundParam> params(1);
    params[0].name = QStringLiteral("K");
    params[0].type = db::ParamType::Integer;
    for (auto _ : state) {
        qint64 touched = 0;
        for (int i = 0; i < kLookUps; ++i) {
            params[0].value = keyAt(i);
            std::unique_ptr<db::Cursor> cursor = statement->execute(params);
            while (cursor->next())
                for (int c = 0; c < kColumns; ++c)
                    touched += cursor->value(c).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_PreparedStatementPerKey)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.mean("BM_PlainPreparedLookUps");
    const struct {
        const char* benchmark;
        const char* name;
        double goal;
    } ratios[] = {
        { "BM_QueryReopenedPerKey", "db::Query reopened per key / plain prepared loop", 1.3 },
        { "BM_PreparedStatementPerKey", "db::Database::prepare statement / plain prepared loop", 1.2 },
    };
    for (const auto& r : ratios) {
        const double time = reporter.mean(r.benchmark);
        if (time > 0 && floor > 0)
            std::printf("%s = %.2f (goal <= %.2f; %.1f ms / %.1f ms for %d look-ups)\n", r.name, time / floor,
                r.goal, time * 1e3, floor * 1e3, kLookUps);
    }
    benchmark::Shutdown();
    return 0;
}
