// Repeated bound queries: 10,000 SELECTs by key over SQLite in memory, each returning one row of 20
// columns, every value read once. The floor is the plain way: one QSqlQuery prepared once, bound and
// executed per key. Against it run a db::Query reopened per key (its text unchanged, its parameter
// set anew) and the statement of db::Database::prepare run per key. After the benchmarks the
// program prints each ratio to the floor with its goal.
// Besides, statements of a list of 500 bound values on the scripted server, as a line build sends
// its look-ups: a new query per list, bound by position, answered by a handler that reads each
// value by name; once with one text for every list and once with a new text each time.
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
#include "platform/db/scripted/Server.h"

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

// ---- lists of bound values on the scripted server

constexpr int kListSize = 500;

struct ListServer {
    db::scripted::Server server;
    db::scripted::Connection conn { server };
    db::Database database { QStringLiteral("Lista_Base") };
    ListServer()
    {
        database.Attach(conn);
        // Rules ahead of the one that answers, as a form's test server holds them.
        for (int i = 0; i < 60; ++i)
            server.addAffected(QStringLiteral("^SELECT CAMPO_%1 FROM NORVA_MAT\\.TABELA_%1").arg(i), 0);
        server.addHandler(
            QStringLiteral("CODIGO_MATERIAL FROM NORVA_MAT\\.MATERIAL WHERE CODIGO_MATERIAL IN \\("),
            [](db::scripted::Call& call) {
                std::vector<db::scripted::Row> rows;
                for (int i = 1; i <= kListSize; i += 50)
                    rows.push_back({ call.value(QStringLiteral("P%1").arg(i)) });
                return db::scripted::Answer::result({ { "CODIGO_MATERIAL", db::FieldType::Float } }, rows);
            });
    }
};

QString listSql(int tag)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG#%1*/ CODIGO_MATERIAL FROM NORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL IN (")
                      .arg(tag);
    for (int i = 1; i <= kListSize; ++i)
        sql += QString::fromLatin1(i == 1 ? ":P%1" : ", :P%1").arg(i);
    return sql + QLatin1Char(')');
}

void openList(ListServer& s, const QString& sql)
{
    db::Query q(QStringLiteral("Lista_Base"));
    q.SQL().Add(sql);
    db::Params& params = q.Params();
    for (int i = 0; i < params.Count(); ++i)
        params.Items(i)->SetAsFloat(1000.0 + i);
    q.Open();
    benchmark::DoNotOptimize(q.RecordCount());
    s.server.clearLog();
}

void BM_InListOneText(benchmark::State& state)
{
    ListServer s;
    const QString sql = listSql(1);
    for (auto _ : state)
        openList(s, sql);
    state.SetItemsProcessed(state.iterations() * kListSize);
}
BENCHMARK(BM_InListOneText);

void BM_InListNewText(benchmark::State& state)
{
    ListServer s;
    int tag = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString sql = listSql(++tag);
        state.ResumeTiming();
        openList(s, sql);
    }
    state.SetItemsProcessed(state.iterations() * kListSize);
}
BENCHMARK(BM_InListNewText);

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
    for (const char* list : { "BM_InListOneText", "BM_InListNewText" }) {
        const double time = reporter.mean(list);
        if (time > 0)
            std::printf("%s: %.0f ns per bound value (%d values)\n", list, time * 1e9 / kListSize, kListSize);
    }
    benchmark::Shutdown();
    return 0;
}
