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
#include "bench/SqliteTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/qtsql/QtSqlConnection.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = bench::SqliteTable::kColumns;
constexpr int kLookUps = 10000;

bench::SqliteTable& data()
{
    static bench::SqliteTable table(kRows);
    return table;
}

const char* const kSql = "SELECT * FROM T WHERE C0 = :K";

// Keys spread over the table in a fixed order (C0 holds 7 times the row's number).
int keyAt(int i)
{
    return int((i * 7919LL) % kRows) * 7;
}

void BM_PlainPreparedLookUps(benchmark::State& state)
{
    data();
    QSqlQuery q(data().conn->database());
    q.setForwardOnly(true);
    q.prepare("SELECT * FROM T WHERE C0 = ?");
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
