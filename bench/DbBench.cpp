// The dataset layer over the Qt SQL driver and SQLite: opening and walking 100,000 rows by 20
// columns against a plain QSqlQuery loop, memory per row, Locate, RecordCount, bookmarks, and
// applying cached modifications against the same statements run by a plain QSqlQuery loop; the
// row operations of a dataset (deleting every row from the first, inserting at the top, cancelling
// an insert, finding bookmarks again after their hints went stale) at 4,000 and 40,000 rows; and
// the scripted server's transaction start and open over small and large tables; and the statements
// and rows a form sends: a prepared look-up reopened per key, rows appended field by field and read
// back, and rows of parameters run as one batch.
// After the benchmarks the program prints, from this run, the time ratio "open+walk / plain loop"
// (goal at most 1.1), the memory ratio "bytes per row / raw bytes per row" (goal at most 2), the
// raw data being 8 bytes a number or date and 2 a character of text, the ratio of applying cached
// modifications to the plain loop (goal at most 1.3; both ratios as medians of paired rounds), and for each
// row operation the time per row at 40,000 rows over the time per row at 4,000 (goal at most 1.5).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <QSqlQuery>
#include <QVariant>

#include "bench/MeanTimes.h"
#include "bench/SqliteTable.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/qtsql/QtSqlConnection.h"
#include "platform/db/scripted/Server.h"
#include "platform/text/Decimal.h"

#include <benchmark/benchmark.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
static std::size_t heapInUse()
{
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>
// Blocks in the heap and blocks of their own (mmap), which large pieces of the rows' arena are.
static std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = bench::SqliteTable::kColumns;

bench::SqliteTable& data()
{
    static bench::SqliteTable table(kRows);
    return table;
}

double g_datasetBytes = 0;
double g_plainBytes = 0;
double g_rawBytes = 0;

// The reference: a forward-only QSqlQuery over the table, every value read once.
qint64 plainLoop()
{
    QSqlQuery q(data().conn->database());
    q.setForwardOnly(true);
    q.exec("SELECT * FROM T");
    qint64 touched = 0;
    while (q.next())
        for (int c = 0; c < kColumns; ++c) {
            const QVariant v = q.value(c);
            touched += v.isNull() ? 0 : 1;
        }
    return touched;
}

// A query opened on the table and walked with Next, every field read once.
qint64 openAndWalk(db::Query& q)
{
    q.Open();
    std::vector<db::Field*> fields;
    for (int c = 0; c < q.FieldCount(); ++c)
        fields.push_back(q.Fields(c));
    qint64 touched = 0;
    while (!q.Eof()) {
        for (db::Field* f : fields)
            touched += f->Value().isNull() ? 0 : 1;
        q.Next();
    }
    q.Close();
    return touched;
}

void BM_PlainQSqlQueryLoop(benchmark::State& state)
{
    data();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLoop());
}
BENCHMARK(BM_PlainQSqlQueryLoop)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The driver's own share: the same statement through db::Connection, every value read once.
void BM_DriverCursorWalk(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        auto cursor = data().conn->execute("SELECT * FROM T", {});
        qint64 touched = 0;
        while (cursor->next())
            for (int c = 0; c < kColumns; ++c)
                touched += cursor->value(c).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_DriverCursorWalk)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_QueryOpenAndWalk(benchmark::State& state)
{
    data();
    db::Query q("Data_Base");
    q.SQL().Add("SELECT * FROM T");
    for (auto _ : state)
        benchmark::DoNotOptimize(openAndWalk(q));
}
BENCHMARK(BM_QueryOpenAndWalk)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The two halves of the open and walk: opening and closing alone, and walking a query already open.
void BM_QueryOpenClose(benchmark::State& state)
{
    data();
    db::Query q("Data_Base");
    q.SQL().Add("SELECT * FROM T");
    for (auto _ : state) {
        q.Open();
        q.Close();
    }
}
BENCHMARK(BM_QueryOpenClose)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_QueryWalkOpen(benchmark::State& state)
{
    data();
    db::Query q("Data_Base");
    q.SQL().Add("SELECT * FROM T");
    q.Open();
    std::vector<db::Field*> fields;
    for (int c = 0; c < q.FieldCount(); ++c)
        fields.push_back(q.Fields(c));
    for (auto _ : state) {
        q.First();
        qint64 touched = 0;
        while (!q.Eof()) {
            for (db::Field* f : fields)
                touched += f->Value().isNull() ? 0 : 1;
            q.Next();
        }
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_QueryWalkOpen)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// Heap held by an open query, by the same values kept as plain QVariant rows (for comparison), and
// the raw data (8 bytes a number or date, 2 a character of text).
void BM_MemoryPerRow(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto q = std::make_unique<db::Query>("Data_Base");
        q->SQL().Add("SELECT * FROM T");
        q->Open();
        g_datasetBytes = double(heapInUse() - before) / kRows;
        double raw = 0;
        for (; !q->Eof(); q->Next()) {
            for (int c = 0; c < q->FieldCount(); ++c) {
                const db::Field* f = q->Fields(c);
                const bool text
                    = f->DataType() == db::FieldType::String || f->DataType() == db::FieldType::Memo;
                raw += f->IsNull() ? 0.0 : text ? 2.0 * double(f->AsString().size()) : 8.0;
            }
        }
        g_rawBytes = raw / kRows;
        q.reset();

        const std::size_t start = heapInUse();
        {
            std::vector<std::vector<QVariant>> rows;
            QSqlQuery sq(data().conn->database());
            sq.setForwardOnly(true);
            sq.exec("SELECT * FROM T");
            while (sq.next()) {
                std::vector<QVariant> row;
                row.reserve(kColumns);
                for (int c = 0; c < kColumns; ++c)
                    row.push_back(sq.value(c));
                rows.push_back(std::move(row));
            }
            sq.finish();
            g_plainBytes = double(heapInUse() - start) / kRows;
        }
    }
    state.counters["dataset_bytes_per_row"] = g_datasetBytes;
    state.counters["plain_bytes_per_row"] = g_plainBytes;
    state.counters["raw_bytes_per_row"] = g_rawBytes;
}
BENCHMARK(BM_MemoryPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

// One shared open query for the position benchmarks.
db::Query& openQuery()
{
    static db::Query* q = [] {
        data();
        auto* query = new db::Query("Data_Base");
        query->SQL().Add("SELECT * FROM T");
        query->Open();
        return query;
    }();
    return *q;
}

void BM_LocateAtPosition(benchmark::State& state)
{
    db::Query& q = openQuery();
    const int row = int(state.range(0)) - 1;
    const QVariant key = row * 7; // C0 of that row
    for (auto _ : state) {
        q.First();
        benchmark::DoNotOptimize(q.Locate("C0", key));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LocateAtPosition)->RangeMultiplier(10)->Range(1000, kRows)->Complexity(benchmark::oN);

void BM_RecordCountAndBookmarkAtPosition(benchmark::State& state)
{
    db::Query& q = openQuery();
    q.SetRecNo(int(state.range(0)));
    const db::Bookmark mark = q.GetBookmark();
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.RecordCount());
        benchmark::DoNotOptimize(q.GetBookmark());
        benchmark::DoNotOptimize(q.BookmarkValid(mark));
        q.GotoBookmark(mark);
    }
}
BENCHMARK(BM_RecordCountAndBookmarkAtPosition)->RangeMultiplier(10)->Range(1000, kRows);

// The modifications of the first `count` rows' text column, made in a query with cached updates
// and an update object; applying them and the plain loop below run inside a transaction that is
// rolled back.
struct Modifications {
    db::Query q { "Data_Base" };
    db::UpdateSQL upd;
    int count;
    explicit Modifications(int rows)
        : count(rows)
    {
        data();
        q.SQL().Add(QStringLiteral("SELECT C0, C12 FROM T WHERE C0 < %1").arg(count * 7));
        upd.ModifySQL().Add("UPDATE T SET C12 = :C12 WHERE C0 = :OLD_C0");
        q.SetUpdateObject(&upd);
        q.SetCachedUpdates(true);
    }
    void make()
    {
        q.Open();
        q.DisableControls();
        for (; !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("C12")->SetAsString("Alterado");
            q.Post();
        }
        q.EnableControls();
    }
    void apply()
    {
        data().database->StartTransaction();
        q.ApplyUpdates();
        data().database->Rollback();
    }
    void drop()
    {
        q.CancelUpdates();
        q.Close();
    }
    // The same statements through one QSqlQuery prepared once, with the same values bound.
    void plainLoop()
    {
        data().database->StartTransaction();
        QSqlQuery plain(data().conn->database());
        plain.prepare("UPDATE T SET C12 = ? WHERE C0 = ?");
        for (int r = 0; r < count; ++r) {
            plain.bindValue(0, QStringLiteral("Alterado"));
            plain.bindValue(1, qlonglong(r) * 7);
            plain.exec();
            benchmark::DoNotOptimize(plain.numRowsAffected());
        }
        data().database->Rollback();
    }
};

// Only the transaction and the apply are timed.
void BM_ApplyCachedModifications(benchmark::State& state)
{
    Modifications m(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        m.make();
        state.ResumeTiming();
        m.apply();
        state.PauseTiming();
        m.drop();
        state.ResumeTiming();
    }
    state.SetComplexityN(m.count);
}
BENCHMARK(BM_ApplyCachedModifications)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_PlainPreparedModifications(benchmark::State& state)
{
    Modifications m(int(state.range(0)));
    for (auto _ : state) {
        // The same untimed work as around the apply above, so that both start from the same caches.
        state.PauseTiming();
        m.make();
        m.drop();
        state.ResumeTiming();
        m.plainLoop();
    }
}
BENCHMARK(BM_PlainPreparedModifications)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- row operations of a dataset at 4,000 and 40,000 rows -------------------------------------

constexpr int kSmall = 4000;
constexpr int kLarge = 40000;

// A dataset in memory of `rows` rows: a code, a name, an amount and a date.
struct Sheet {
    db::MemoryDataset m;
    db::Field* code;
    db::Field* name;
    db::Field* amount;
    db::Field* date;
    explicit Sheet(int rows)
    {
        code = m.AddField("CODIGO", db::FieldType::Integer);
        name = m.AddField("NOME", db::FieldType::String, 40);
        amount = m.AddField("VALOR", db::FieldType::Float);
        date = m.AddField("DATA", db::FieldType::Date);
        m.CreateDataSet();
        m.DisableControls();
        for (int r = 0; r < rows; ++r)
            append(r);
        m.EnableControls();
        m.First();
    }
    // The date is left out of timed inserts: its conversion asks the C library for the time zone,
    // which would be most of what is measured.
    void fill(int r)
    {
        code->SetAsInteger(r);
        name->SetAsString(QStringLiteral("Produto %1").arg(r));
        amount->SetAsFloat(r * 0.5);
    }
    void append(int r)
    {
        m.Append();
        fill(r);
        date->SetValue(QDate(2024, 1, 1).addDays(r % 365));
        m.Post();
    }
};

void BM_DeleteAllFromFirst(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Sheet>(rows);
        state.ResumeTiming();
        sheet->m.First();
        while (!sheet->m.IsEmpty())
            sheet->m.Delete();
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAllFromFirst)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_InsertAtTop(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Sheet>(0);
        state.ResumeTiming();
        for (int r = 0; r < rows; ++r) {
            sheet->m.First();
            sheet->m.Insert();
            sheet->fill(r);
            sheet->m.Post();
        }
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAtTop)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// As many inserts begun and cancelled at the first row as the dataset has rows.
void BM_CancelInsert(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Sheet sheet(rows);
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            sheet.m.First();
            sheet.m.Insert();
            sheet.m.Cancel();
        }
    }
}
BENCHMARK(BM_CancelInsert)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// A bookmark of every row; a row inserted at the top leaves every hint one row off; each bookmark
// is gone to and taken again, as a grid does with its selected rows.
void BM_RefindStaleBookmarks(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Sheet sheet(rows);
    std::vector<db::Bookmark> marks;
    for (sheet.m.First(); !sheet.m.Eof(); sheet.m.Next())
        marks.push_back(sheet.m.GetBookmark());
    for (auto _ : state) {
        state.PauseTiming();
        sheet.m.First();
        sheet.m.Insert();
        sheet.fill(-1);
        sheet.m.Post();
        state.ResumeTiming();
        for (db::Bookmark& b : marks) {
            sheet.m.GotoBookmark(b);
            b = sheet.m.GetBookmark();
        }
    }
}
BENCHMARK(BM_RefindStaleBookmarks)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// ---- the scripted server ----------------------------------------------------------------------

// 20 tables of `rows` rows of 10 columns, and a fixed answer of as many rows.
struct ScriptedData {
    db::scripted::Server server;
    db::scripted::Connection conn { server };
    explicit ScriptedData(int rows)
    {
        std::vector<db::Column> columns;
        for (int c = 0; c < 10; ++c)
            columns.push_back(
                { QStringLiteral("C%1").arg(c), c % 2 ? db::FieldType::String : db::FieldType::Float });
        std::vector<db::scripted::Row> data;
        for (int r = 0; r < rows; ++r) {
            db::scripted::Row row;
            for (int c = 0; c < 10; ++c)
                row.push_back(c % 2 ? QVariant(QStringLiteral("texto %1").arg(r)) : QVariant(r * 1.0 + c));
            data.push_back(std::move(row));
        }
        for (int t = 0; t < 20; ++t)
            server.addTable(db::scripted::Table(QStringLiteral("T%1").arg(t), columns, data));
        server.addResult("^select \\* from fixa$", columns, data);
    }
};

void BM_ScriptedTransaction(benchmark::State& state)
{
    ScriptedData d(int(state.range(0)));
    for (auto _ : state) {
        d.conn.startTransaction();
        d.conn.rollback();
        d.server.clearLog();
    }
}
BENCHMARK(BM_ScriptedTransaction)->Arg(kSmall)->Arg(kLarge);

void BM_ScriptedOpen(benchmark::State& state)
{
    ScriptedData d(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.conn.execute("select * from fixa", {}));
        d.server.clearLog();
    }
}
BENCHMARK(BM_ScriptedOpen)->Arg(kSmall)->Arg(kLarge);

// ---- statements and rows as a form sends them --------------------------------------------------

// A prepared one-row look-up by key, reopened for each of 1,000 keys and read by field name, as an
// import resolves its lines; the server's handler answers from a column list made once.
void BM_ScriptedLookUpReopened(benchmark::State& state)
{
    db::scripted::Server server;
    db::scripted::Connection conn { server };
    db::Database database { "Base_LookUp" };
    database.Attach(conn);
    const std::vector<db::Column> columns { { QStringLiteral("NOME"), db::FieldType::String, 40 },
        { QStringLiteral("VALOR"), db::FieldType::Float },
        { QStringLiteral("UNIDADE"), db::FieldType::String, 6 } };
    server.addHandler(
        "^SELECT NOME, VALOR, UNIDADE FROM ITEM WHERE CODIGO = :CODIGO", [&](db::scripted::Call& call) {
            const int code = call.value(QStringLiteral("CODIGO")).toInt();
            return db::scripted::Answer::result(
                columns, { { QStringLiteral("ITEM %1").arg(code), code * 0.25, QStringLiteral("KG") } });
        });
    db::Query q("Base_LookUp");
    q.SQL().Add("SELECT NOME, VALOR, UNIDADE FROM ITEM WHERE CODIGO = :CODIGO");
    q.Prepare();
    for (auto _ : state) {
        qint64 touched = 0;
        for (int code = 0; code < 1000; ++code) {
            q.Close();
            q.ParamByName("CODIGO")->SetAsInteger(code);
            q.Open();
            touched += q.FieldByName("NOME")->AsString().size();
            touched += q.FieldByName("VALOR")->AsDecimal().isZero() ? 0 : 1;
            touched += q.FieldByName("UNIDADE")->IsNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(touched);
        server.clearLog();
    }
}
BENCHMARK(BM_ScriptedLookUpReopened)->Unit(benchmark::kMillisecond);

// 1,000 rows of 10 texts and 10 numbers appended to a memory dataset field by field and read back.
void BM_MemoryRowsAppendedAndRead(benchmark::State& state)
{
    db::MemoryDataset m;
    std::vector<db::Field*> texts, numbers;
    for (int c = 0; c < 10; ++c) {
        texts.push_back(m.AddField(QStringLiteral("TEXTO_%1").arg(c), db::FieldType::String, 40));
        numbers.push_back(m.AddField(QStringLiteral("VALOR_%1").arg(c), db::FieldType::Float));
    }
    m.CreateDataSet();
    const QString text = QStringLiteral("Picanha maturada");
    for (auto _ : state) {
        m.EmptyTable();
        for (int r = 0; r < 1000; ++r) {
            m.Append();
            for (int c = 0; c < 10; ++c) {
                texts[c]->SetAsString(text);
                numbers[c]->SetAsDecimal(text::Decimal::fromCoefficient(r * 10 + c, 2));
            }
            m.Post();
        }
        qint64 touched = 0;
        for (m.First(); !m.Eof(); m.Next())
            for (int c = 0; c < 10; ++c)
                touched += texts[c]->AsString().size() + (numbers[c]->AsDecimal().isZero() ? 0 : 1);
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_MemoryRowsAppendedAndRead)->Unit(benchmark::kMillisecond);

// 1,000 rows of 12 parameters kept with BatchAdd and run with ExecBatch on the scripted server.
void BM_ScriptedBatchInsert(benchmark::State& state)
{
    db::scripted::Server server;
    db::scripted::Connection conn { server };
    db::Database database { "Base_Lote" };
    database.Attach(conn);
    server.addAffected("^INSERT INTO ITEM_NOTA", 1);
    db::Query q("Base_Lote");
    QString sql = QStringLiteral("INSERT INTO ITEM_NOTA VALUES (");
    for (int p = 0; p < 12; ++p)
        sql += QStringLiteral("%1:P%2").arg(p ? QStringLiteral(", ") : QString()).arg(p);
    q.SQL().Add(sql + u')');
    q.Prepare();
    std::vector<db::Param*> params;
    for (int p = 0; p < 12; ++p)
        params.push_back(q.ParamByName(QStringLiteral("P%1").arg(p)));
    for (auto _ : state) {
        for (int r = 0; r < 1000; ++r) {
            for (int p = 0; p < 12; ++p) {
                if (p % 3 == 0)
                    params[p]->SetAsString(QStringLiteral("TEXTO"));
                else
                    params[p]->SetAsDecimal(text::Decimal::fromCoefficient(r * 12 + p, 2));
            }
            q.BatchAdd();
        }
        q.ExecBatch();
        server.clearLog();
    }
}
BENCHMARK(BM_ScriptedBatchInsert)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run for the ratios.
// The time ratio measured in rounds of one plain loop followed by one open and walk, so that both
// sides of each round see the same load on the machine: the median of the rounds' ratios.
double pairedRatio(int rounds)
{
    using Clock = std::chrono::steady_clock;
    db::Query q("Data_Base");
    q.SQL().Add("SELECT * FROM T");
    benchmark::DoNotOptimize(plainLoop() + openAndWalk(q)); // warm up
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(plainLoop());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(openAndWalk(q));
        const auto t2 = Clock::now();
        ratios.push_back(
            std::chrono::duration<double>(t2 - t1).count() / std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// The apply ratio in rounds of one plain loop followed by one apply, each after the same untimed
// work: the median of the rounds' ratios.
double pairedApplyRatio(int rounds)
{
    using Clock = std::chrono::steady_clock;
    Modifications m(10000);
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        m.make();
        m.drop();
        const auto t0 = Clock::now();
        m.plainLoop();
        const auto t1 = Clock::now();
        m.make();
        const auto t2 = Clock::now();
        m.apply();
        const auto t3 = Clock::now();
        m.drop();
        ratios.push_back(
            std::chrono::duration<double>(t3 - t2).count() / std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto mean = [&reporter](const std::string& name) { return reporter.mean(name); };
    const double plain = mean("BM_PlainQSqlQueryLoop");
    const double dataset = mean("BM_QueryOpenAndWalk");
    if (plain > 0 && dataset > 0) {
        std::printf(
            "open+walk / plain loop = %.2f (goal <= 1.10; median of 9 paired rounds)\n", pairedRatio(9));
        std::printf("  (the benchmarks above, run one after the other: %.2f = %.0f ms / %.0f ms)\n",
            dataset / plain, dataset * 1e3, plain * 1e3);
    }
    if (g_rawBytes > 0)
        std::printf(
            "bytes per row / raw bytes per row = %.2f (goal <= 2.00; %.0f / %.0f bytes; plain QVariant rows "
            "%.0f bytes)\n",
            g_datasetBytes / g_rawBytes, g_datasetBytes, g_rawBytes, g_plainBytes);
    const double applied = mean("BM_ApplyCachedModifications/10000");
    const double plainApplied = mean("BM_PlainPreparedModifications/10000");
    if (applied > 0 && plainApplied > 0) {
        std::printf(
            "apply 10,000 cached modifications / plain prepared loop = %.2f (goal <= 1.30; median of 15 "
            "paired rounds)\n",
            pairedApplyRatio(15));
        std::printf("  (the benchmarks above, run one after the other: %.2f = %.1f ms / %.1f ms)\n",
            applied / plainApplied, applied * 1e3, plainApplied * 1e3);
    }
    for (const char* name :
        { "BM_DeleteAllFromFirst", "BM_InsertAtTop", "BM_CancelInsert", "BM_RefindStaleBookmarks" }) {
        const double small = mean(std::string(name) + "/" + std::to_string(kSmall));
        const double large = mean(std::string(name) + "/" + std::to_string(kLarge));
        if (small > 0 && large > 0)
            std::printf("%s: per row at %d / per row at %d = %.2f (goal <= 1.50; %.3f ms / %.3f ms)\n",
                name + 3, kLarge, kSmall, (large / kLarge) / (small / kSmall), large * 1e3, small * 1e3);
    }
    for (const char* name : { "BM_ScriptedTransaction", "BM_ScriptedOpen" }) {
        const double small = mean(std::string(name) + "/" + std::to_string(kSmall));
        const double large = mean(std::string(name) + "/" + std::to_string(kLarge));
        if (small > 0 && large > 0)
            std::printf("%s: time at %d rows / time at %d rows = %.2f (about 1 when no row is copied, 10 "
                        "when every row is; %.0f ns / %.0f ns)\n",
                name + 3, kLarge, kSmall, large / small, large * 1e9, small * 1e9);
    }
    benchmark::Shutdown();
    return 0;
}
