// The stand-in host: binding a module; loading a scenario of 50,000 invoice rows into the sandbox
// server against parsing the same JSON with Qt's reader alone, and the memory it keeps for them;
// a table delete at 5,000 and 50,000 rows; an empty run of the purchase module and what building
// the module's shared forms costs. After the benchmarks the program prints, from this run:
// - "load / Qt JSON reader" (goal at most 2), the median of paired rounds;
// - "memory / raw size" (goal at most 2): the heap the loaded scenario and the server keep, to the
//   rows' raw size, which is the rows' cells held as one QVariant each and the characters of their
//   texts (2 bytes each); the peak resident growth while loading is printed beside it;
// - "host scenario kept / bare values" (goal at most 2): the same heap to the bare values (8 bytes a
//   number or date, 2 a character);
// - the per-row time of a delete at 50,000 rows to that at 5,000 (goal at most 1.2: linear), and
//   the time of deleting the same rows one at a time;
// - the share building the shared forms would take of an empty run.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "bench/MeanTimes.h"
#include "framework/DialogosGlobais.h"
#include "framework/ModuleContext.h"
#include "framework/U_Erro.h"
#include "host/Host.h"
#include "host/ModuleLoader.h"
#include "host/Sandbox.h"
#include "host/Scenario.h"
#include "platform/db/scripted/Server.h"

#include <benchmark/benchmark.h>

#ifndef PURCHASE_MODULE
#define PURCHASE_MODULE "modules/purchase/libP71503_KT38716.so"
#endif

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
static std::size_t heapInUse()
{
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>
static std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif

static void trimHeap()
{
#if !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}

namespace {

constexpr int kRows = 50000;

// The resident set's size or its peak since the last reset, in bytes, from /proc/self/status.
std::size_t residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::size_t(std::stoull(line.substr(prefix.size()))) * 1024;
    }
    return 0;
}

void resetResidentPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A scenario whose table holds `rows` invoices of the invoice list's kinds of columns, with the
// rules that select them and delete them by situation.
QByteArray scenarioJson(int rows)
{
    QByteArray json = R"({"tables": [{"name": "NORVA_MAT.NOTA_ENTRADA", "columns": [
        {"name": "SEQUENCIAL_NOTA_ENTRADA", "type": "Float"}, {"name": "CODIGO_EMPRESA", "type": "Integer"},
        {"name": "SERIE"}, {"name": "NOTA_ENTRADA", "type": "Float"}, {"name": "SITUACAO"},
        {"name": "NOME_CLIENTE_FORNECEDOR"}, {"name": "DATA_EMISSAO", "type": "DateTime"},
        {"name": "DATA_ENTRADA", "type": "Date"}, {"name": "VALOR_TOTAL", "type": "Float"},
        {"name": "CHAVE_ACESSO_NFE"}, {"name": "IMPORTADA_D"}, {"name": "NOTA_COMPLEMENTO", "type": "Float"}],
        "rows": [)";
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            json += ",\n";
        const QByteArray day = QByteArray::number(1 + r % 28).rightJustified(2, '0');
        const QByteArray month = QByteArray::number(1 + r % 12).rightJustified(2, '0');
        json += "[" + QByteArray::number(10000 + r) + ", " + QByteArray::number(1 + r % 3) + ", \"1\", "
            + QByteArray::number(40000 + r) + (r % 2 ? ", \"A\", " : ", \"F\", ") + "\"FORNECEDOR "
            + QByteArray::number(r % 500) + " LTDA\", \"2024-" + month + "-" + day + "T08:30:00\", \"2024-"
            + month + "-" + day + "\", " + QByteArray::number(1000 + r * 0.25, 'f', 2)
            + ", \"4324051122233300018155001" + QByteArray::number(100000000 + r) + "1234567890\", "
            + (r % 3 ? "\"Sim\"" : "\"Não\"") + ", null]";
    }
    json += R"(]}],
        "rules": [{"pattern": "^delete norva_mat\\.nota_entrada where situacao", "delete": "NORVA_MAT.NOTA_ENTRADA",
                   "where": {"SITUACAO": "SITUACAO"}},
                  {"pattern": "^select \\* from norva_mat\\.nota_entrada", "select": "NORVA_MAT.NOTA_ENTRADA"}]})";
    return json;
}

// The scenario written to a file, as the host reads it.
struct ScenarioFile {
    QTemporaryDir dir;
    QString path;
    QByteArray json;

    explicit ScenarioFile(int rows)
        : path(dir.filePath("notas.json"))
        , json(scenarioJson(rows))
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
};

const ScenarioFile& fiftyThousand()
{
    static const ScenarioFile file(kRows);
    return file;
}

// What each side has made; freed while the clock is stopped, since freeing is not loading.
struct Loaded {
    std::optional<QJsonDocument> document;
    std::optional<host::Scenario> scenario;
    std::optional<db::scripted::Server> server;

    void clear()
    {
        document.reset();
        server.reset();
        scenario.reset();
    }
};

void qtJsonReader(const QByteArray& json, Loaded& out)
{
    out.document = QJsonDocument::fromJson(json);
    benchmark::DoNotOptimize(*out.document);
}

void hostLoads(const QString& path, Loaded& out)
{
    out.scenario = host::loadScenario(path);
    host::fillServer(out.server.emplace(), *out.scenario);
    benchmark::DoNotOptimize(*out.server);
}

void BM_LoadAndResolve(benchmark::State& state)
{
    for (auto _ : state) {
        host::ModuleLoader module(PURCHASE_MODULE);
        benchmark::DoNotOptimize(module.resolve("DBSync"));
        benchmark::DoNotOptimize(module.resolve("LibExit"));
    }
}
BENCHMARK(BM_LoadAndResolve);

void BM_QtJsonReader(benchmark::State& state)
{
    const QByteArray& json = fiftyThousand().json;
    Loaded loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.clear();
        state.ResumeTiming();
        qtJsonReader(json, loaded);
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(BM_QtJsonReader)->Unit(benchmark::kMillisecond);

// Reading the file, checking it, and filling the server.
void BM_HostLoadsScenario(benchmark::State& state)
{
    const ScenarioFile& file = fiftyThousand();
    Loaded loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.clear();
        state.ResumeTiming();
        hostLoads(file.path, loaded);
    }
    state.SetBytesProcessed(state.iterations() * file.json.size());
}
BENCHMARK(BM_HostLoadsScenario)->Unit(benchmark::kMillisecond);

// What the host keeps for a loaded scenario while it runs: the scenario and the server.
double g_keptBytes = 0;
double g_peakBytes = 0;
double g_rawBytes = 0;
double g_bareBytes = 0;

void BM_HostScenarioMemory(benchmark::State& state)
{
    const ScenarioFile& file = fiftyThousand();
    for (auto _ : state) {
        // Freed memory goes back to the system first, so that the peak counts what loading takes.
        trimHeap();
        const std::size_t heapBefore = heapInUse();
        resetResidentPeak();
        const std::size_t residentBefore = residentBytes("VmRSS");
        {
            host::Scenario scenario = host::loadScenario(file.path);
            db::scripted::Server server;
            host::fillServer(server, scenario);
            g_keptBytes = double(heapInUse() - heapBefore);
            g_peakBytes = double(residentBytes("VmHWM") - residentBefore);
            double raw = 0;
            double bare = 0;
            for (const db::scripted::Row& row : server.table("NORVA_MAT.NOTA_ENTRADA").rows()) {
                for (const QVariant& cell : row) {
                    const bool text = cell.typeId() == QMetaType::QString;
                    const double characters = text ? 2.0 * double(cell.toString().size()) : 0.0;
                    raw += double(sizeof(QVariant)) + characters;
                    bare += cell.isNull() ? 0.0 : text ? characters : 8.0;
                }
            }
            g_rawBytes = raw;
            g_bareBytes = bare;
        }
    }
    state.counters["kept_MB"] = g_keptBytes / 1e6;
    state.counters["raw_MB"] = g_rawBytes / 1e6;
}
BENCHMARK(BM_HostScenarioMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both sizes start from caches that hold none of the table, as the larger one does anyway: the
// ratio between them then shows how the work grows, not which size fits in the caches.
void evictCaches()
{
    static std::vector<char> other(std::size_t(64) << 20);
    for (std::size_t i = 0; i < other.size(); i += 64)
        other[i] = char(other[i] + 1);
    benchmark::ClobberMemory();
}

// A delete that takes every other row of the table, through the sandbox's rule.
void BM_HostTableDelete(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const host::Scenario loaded = host::parseScenario(scenarioJson(rows), "notas.json");
    // Filled, and freed, while the clock is stopped.
    std::optional<db::scripted::Server> server;
    std::optional<db::scripted::Connection> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        server.emplace();
        host::Scenario scenario = loaded;
        host::fillServer(*server, scenario);
        session.emplace(*server);
        evictCaches();
        state.ResumeTiming();
        const auto result = session->execute("delete norva_mat.nota_entrada where situacao = :SITUACAO",
            { { "SITUACAO", db::ParamType::String, QStringLiteral("A") } });
        benchmark::DoNotOptimize(result->rowsAffected());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_HostTableDelete)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same rows deleted one at a time, as the sandbox did before: for comparison.
void BM_TableDeleteOneAtATime(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const host::Scenario loaded = host::parseScenario(scenarioJson(rows), "notas.json");
    std::optional<db::scripted::Server> server;
    for (auto _ : state) {
        state.PauseTiming();
        server.emplace();
        host::Scenario scenario = loaded;
        host::fillServer(*server, scenario);
        evictCaches();
        state.ResumeTiming();
        db::scripted::Table& table = server->table("NORVA_MAT.NOTA_ENTRADA");
        const std::vector<int> chosen = table.find(QStringLiteral("SITUACAO"), QStringLiteral("A"));
        auto& all = table.rows();
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            all.erase(all.begin() + *it);
        benchmark::DoNotOptimize(all.size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TableDeleteOneAtATime)->Arg(5000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

// An empty run: the host binds the purchase module in the sandbox and unbinds it.
void BM_EmptyRun(benchmark::State& state)
{
    host::HostOptions options;
    options.library = PURCHASE_MODULE;
    options.batch = true;
    options.calls = { { "DBSync" }, { "LibExit" } };
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(host::run(options, sink, sink));
    std::fclose(sink);
}
BENCHMARK(BM_EmptyRun)->Unit(benchmark::kMillisecond);

// The module context's start-up alone, and with the error form and the four lookup dialogs built.
void BM_ModuleContext(benchmark::State& state)
{
    for (auto _ : state) {
        ModuleContext context;
        benchmark::DoNotOptimize(&context);
    }
}
BENCHMARK(BM_ModuleContext)->Unit(benchmark::kMillisecond);

void BM_ModuleContextWithSharedForms(benchmark::State& state)
{
    for (auto _ : state) {
        ModuleContext context;
        benchmark::DoNotOptimize(F_Erro.get());
        benchmark::DoNotOptimize(F_PesquisaGlobal.get());
        benchmark::DoNotOptimize(F_PesquisaGlobal2.get());
        benchmark::DoNotOptimize(F_PesquisaGlobal5.get());
        benchmark::DoNotOptimize(F_PesquisaGlobal5Report.get());
    }
}
BENCHMARK(BM_ModuleContextWithSharedForms)->Unit(benchmark::kMillisecond);

// The load ratio in rounds of one Qt JSON parse followed by one host load, so that both sides of
// each round see the same load on the machine: the median of the rounds' ratios. What each made
// is freed untimed before the other starts, so that both start from the same heap.
double pairedLoadRatio(int rounds)
{
    const ScenarioFile& file = fiftyThousand();
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        Loaded loaded;
        const auto t0 = Clock::now();
        qtJsonReader(file.json, loaded);
        const auto t1 = Clock::now();
        loaded.clear();
        const auto t2 = Clock::now();
        hostLoads(file.path, loaded);
        const auto t3 = Clock::now();
        ratios.push_back(
            std::chrono::duration<double>(t3 - t2).count() / std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The module's forms need the application object; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double json = reporter.mean("BM_QtJsonReader");
    const double load = reporter.mean("BM_HostLoadsScenario");
    if (json > 0 && load > 0) {
        std::printf("load / Qt JSON reader = %.2f (goal <= 2.00; median of 7 paired rounds, %d rows)\n",
            pairedLoadRatio(7), kRows);
        std::printf("  (the benchmarks above, run one after the other: %.2f = %.0f ms / %.0f ms)\n",
            load / json, load * 1e3, json * 1e3);
    }
    if (g_rawBytes > 0) {
        std::printf("memory / raw size = %.2f (goal <= 2.00; kept %.1f MB for %.1f MB of QVariant cells and "
                    "text; peak resident growth while loading %.1f MB = %.2f)\n",
            g_keptBytes / g_rawBytes, g_keptBytes / 1e6, g_rawBytes / 1e6, g_peakBytes / 1e6,
            g_peakBytes / g_rawBytes);
        std::printf("host scenario kept / bare values = %.2f (goal <= 2.00; kept %.1f MB for %.1f MB of bare "
                    "values)\n",
            g_keptBytes / g_bareBytes, g_keptBytes / 1e6, g_bareBytes / 1e6);
    }
    const double small = reporter.mean("BM_HostTableDelete/5000");
    const double large = reporter.mean("BM_HostTableDelete/50000");
    const double oneByOne = reporter.mean("BM_TableDeleteOneAtATime/50000/iterations:3");
    if (small > 0 && large > 0)
        std::printf(
            "table delete, per row at 50,000 / at 5,000 = %.2f (goal <= 1.20; %.2f ms and %.2f ms; one "
            "row at a time at 50,000: %.0f ms)\n",
            (large / 50000) / (small / 5000), small * 1e3, large * 1e3, oneByOne * 1e3);
    const double empty = reporter.mean("BM_EmptyRun");
    const double bare = reporter.mean("BM_ModuleContext");
    const double withForms = reporter.mean("BM_ModuleContextWithSharedForms");
    if (empty > 0 && withForms > 0)
        std::printf("empty run %.1f ms; building the shared forms %.1f ms, which start-up no longer pays "
                    "(%.0f%% of an empty run that built them)\n",
            empty * 1e3, (withForms - bare) * 1e3, 100.0 * (withForms - bare) / (empty + withForms - bare));
    return 0;
}
