// Grouping in the grid view over 100,000 rows held in memory: grouping by two columns (a company
// code, then a payee's name), expanding every group and walking all rows in the order shown,
// against sorting the same rows' keys in a plain std::vector; and opening a form with the view
// grouped and painting its first screen, against the same form ungrouped. After the benchmarks
// the program prints the ratios "group + walk / vector sort" (goal at most 3) and "grouped open +
// first paint / ungrouped" (goal at most 1.5).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/MeanTimes.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Render.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

void fill(db::MemoryDataset& titulos)
{
    titulos.AddField(QStringLiteral("EMPRESA"), db::FieldType::Integer);
    titulos.AddField(QStringLiteral("FAVORECIDO"), db::FieldType::String, 40);
    titulos.AddField(QStringLiteral("TITULO"), db::FieldType::String, 20);
    titulos.AddField(QStringLiteral("VALOR"), db::FieldType::Float);
    titulos.CreateDataSet();
    for (int r = 0; r < kRows; ++r) {
        titulos.Append();
        titulos.Fields(0)->SetAsInteger(1 + (r * 7) % 5);
        titulos.Fields(1)->SetAsString(QStringLiteral("Favorecido %1 Ltda").arg((r * 31) % 997));
        titulos.Fields(2)->SetAsString(QStringLiteral("T-%1").arg(r + 1));
        titulos.Fields(3)->SetAsFloat(r * 1.25);
        titulos.Post();
    }
    titulos.First();
}

// A list form with the grid view over the titles.
class TF_Titulos : public ui::Form {
public:
    explicit TF_Titulos(db::Dataset& titulos)
        : ui::Form(nullptr, QStringLiteral("TF_Titulos"))
        , DS_Titulo(&titulos)
    {
        SetBounds(0, 0, 900, 600);
        cxGrid1.SetAlign(ui::alClient);
        view_Titulo.SetDataSource(&DS_Titulo);
        for (const char* f : { "EMPRESA", "FAVORECIDO", "TITULO", "VALOR" })
            view_Titulo.CreateColumn()->SetFieldName(QString::fromLatin1(f));
        view_Titulo.Columns(3)->SetDisplayFormat(QStringLiteral(",0.00"));
        DoCreate();
        layoutAll();
    }
    void group(bool grouped)
    {
        view_Titulo.BeginUpdate();
        view_Titulo.Columns(0)->SetGroupIndex(grouped ? 0 : -1);
        view_Titulo.Columns(1)->SetGroupIndex(grouped ? 1 : -1);
        view_Titulo.EndUpdate();
    }
    db::DataSource DS_Titulo;
    ui::Grid cxGrid1 { this, QStringLiteral("cxGrid1") };
    ui::GridDBTableView view_Titulo { this, QStringLiteral("view_Titulo"), &cxGrid1 };
};

db::MemoryDataset& titulos()
{
    static db::MemoryDataset* d = [] {
        auto* m = new db::MemoryDataset;
        fill(*m);
        return m;
    }();
    return *d;
}

void BM_SortKeysInVector(benchmark::State& state)
{
    const db::MemoryDataset& t = titulos();
    std::vector<std::pair<int, QString>> keys;
    keys.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        keys.emplace_back(t.RowValue(r, 0).toInt(), t.RowValue(r, 1).toString());
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::pair<int, QString>> copy = keys;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SortKeysInVector)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_GroupExpandAndWalk(benchmark::State& state)
{
    ui::ensureQt();
    TF_Titulos form(titulos());
    ui::GridDBTableView& view = form.view_Titulo;
    for (auto _ : state) {
        form.group(true);
        view.FullExpand();
        int data = 0;
        for (int row = 0; row < view.RowCount(); ++row)
            data += view.RowInfo(row).Kind == ui::GridRowKind::Data;
        benchmark::DoNotOptimize(data);
        state.PauseTiming();
        if (data != kRows)
            state.SkipWithError("the walk missed rows");
        form.group(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GroupExpandAndWalk)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_OpenAndFirstPaint(benchmark::State& state)
{
    ui::ensureQt();
    const bool grouped = state.range(0) != 0;
    for (auto _ : state) {
        TF_Titulos form(titulos());
        if (grouped)
            form.group(true);
        benchmark::DoNotOptimize(ui::renderImage(form).constBits());
    }
}
BENCHMARK(BM_OpenAndFirstPaint)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto mean = [&reporter](const std::string& name) { return reporter.mean(name); };
    const double sort = mean("BM_SortKeysInVector");
    const double group = mean("BM_GroupExpandAndWalk");
    if (sort > 0 && group > 0)
        std::printf("group + expand + walk / vector sort = %.2f (goal <= 3.00; %.1f ms / %.1f ms)\n",
            group / sort, group * 1e3, sort * 1e3);
    const double plain = mean("BM_OpenAndFirstPaint/0");
    const double grouped = mean("BM_OpenAndFirstPaint/1");
    if (plain > 0 && grouped > 0)
        std::printf("grouped open + first paint / ungrouped = %.2f (goal <= 1.50; %.1f ms / %.1f ms)\n",
            grouped / plain, grouped * 1e3, plain * 1e3);
    benchmark::Shutdown();
    return 0;
}
