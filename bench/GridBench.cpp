// The grid over rows held in memory.
// Grouping in the grid view over 100,000 rows: grouping by two columns (a company code, then a
// payee's name), expanding every group and walking all rows in the order shown, against sorting
// the same rows' keys in a plain std::vector; and opening a form with the view grouped and
// painting its first screen, against the same form ungrouped. Sorting the view by a text column,
// against the same plain sort.
// Linear paths at 4,000 and 40,000 rows: the DB grid's select-all (a person's Ctrl+A) and finding
// its selected bookmarks again after rows before them went away (a filter on and off); the grid
// view's select-all and walk over the selected records; the footer sum asked after a move of the
// cursor and after an edit posted.
// After the benchmarks the program prints the ratios "group + walk / vector sort" (goal at most
// 3), "grouped open + first paint / ungrouped" (goal at most 1.5), for each linear path the time
// per row at 40,000 rows over the time per row at 4,000 (goal at most 1.5), and for the footer the
// time at 40,000 rows over the time at 4,000 (goal at most 1.5: no sum over the rows).
// A form of seven grid views of thirty columns each, as an import form has on its pages and in its
// dialogs: built and freed, against built with every view's table made (as when each is shown) and
// freed; the ratio "form of grids built / built with tables" (goal at most 0.30: a view never shown
// makes no table).
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QItemSelectionModel>
#include <QTableView>

#include "bench/MeanTimes.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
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

void BM_SortByText(benchmark::State& state)
{
    ui::ensureQt();
    TF_Titulos form(titulos());
    ui::GridDBColumn* favorecido = form.view_Titulo.Columns(1);
    for (auto _ : state) {
        favorecido->SetSortOrder(ui::soAscending);
        state.PauseTiming();
        favorecido->SetSortOrder(ui::soNone);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortByText)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Seven grids, each with its view of thirty columns over the titles, on a form.
class TF_Grades : public ui::Form {
public:
    explicit TF_Grades(db::Dataset& titulos)
        : ui::Form(nullptr, QStringLiteral("TF_Grades"))
        , DS_Titulo(&titulos)
    {
        for (int g = 0; g < 7; ++g) {
            auto& grid
                = grids.emplace_back(std::make_unique<ui::Grid>(this, QStringLiteral("cxGrid%1").arg(g + 1)));
            grid->SetBounds(0, g * 60, 600, 60);
            auto& view = views.emplace_back(std::make_unique<ui::GridDBTableView>(
                this, QStringLiteral("cxGrid%1DBTableView1").arg(g + 1), grid.get()));
            ui::GridUpdate update(*view);
            for (int c = 0; c < 30; ++c) {
                auto& column = columns.emplace_back(std::make_unique<ui::GridDBColumn>(
                    this, QStringLiteral("cxGrid%1Coluna%2").arg(g + 1).arg(c + 1), view.get()));
                column->SetFieldName(titulos.Fields(c % titulos.FieldCount())->FieldName());
                column->SetCaption(QStringLiteral("Coluna %1").arg(c + 1));
                column->SetWidth(60);
            }
            view->SetDataSource(&DS_Titulo);
        }
    }
    ~TF_Grades() override
    {
        columns.clear();
        views.clear();
        grids.clear();
    }
    db::DataSource DS_Titulo;
    std::vector<std::unique_ptr<ui::Grid>> grids;
    std::vector<std::unique_ptr<ui::GridDBTableView>> views;
    std::vector<std::unique_ptr<ui::GridDBColumn>> columns;
};

void BM_FormOfGrids(benchmark::State& state)
{
    ui::ensureQt();
    const bool tables = state.range(0) != 0;
    db::MemoryDataset& rows = titulos();
    for (auto _ : state) {
        TF_Grades form(rows);
        if (tables)
            for (const auto& view : form.views)
                benchmark::DoNotOptimize(view->view());
    }
}
BENCHMARK(BM_FormOfGrids)->Arg(0)->Arg(1)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// Titles of their own, so that the linear paths can change them.
std::unique_ptr<db::MemoryDataset> makeTitulos(int rows)
{
    auto t = std::make_unique<db::MemoryDataset>();
    t->AddField(QStringLiteral("TITULO"), db::FieldType::String, 20);
    t->AddField(QStringLiteral("VALOR"), db::FieldType::Float);
    t->CreateDataSet();
    for (int r = 0; r < rows; ++r) {
        t->Append();
        t->Fields(0)->SetAsString(QStringLiteral("T-%1").arg(r + 1));
        t->Fields(1)->SetAsFloat(r * 1.25);
        t->Post();
    }
    t->First();
    return t;
}

struct DBGridForm {
    explicit DBGridForm(int rows)
        : titulos(makeTitulos(rows))
        , DS_Titulo(titulos.get())
    {
        DBGrid1.SetDataSource(&DS_Titulo);
        DBGrid1.SetOptions(ui::dgTitles | ui::dgMultiSelect);
        DBGrid1.view()->resize(600, 400);
    }
    std::unique_ptr<db::MemoryDataset> titulos;
    db::DataSource DS_Titulo;
    ui::Form form { nullptr, QStringLiteral("TF_Selecao") };
    ui::DBGrid DBGrid1 { &form, QStringLiteral("DBGrid1") };
};

void BM_DBGridSelectAll(benchmark::State& state)
{
    ui::ensureQt();
    DBGridForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.DBGrid1.view()->selectAll();
        state.PauseTiming();
        if (f.DBGrid1.SelectedRows().Count() != state.range(0))
            state.SkipWithError("not every row was selected");
        f.DBGrid1.SelectedRows().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DBGridSelectAll)->Arg(4000)->Arg(40000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_DBGridRefindBookmarks(benchmark::State& state)
{
    ui::ensureQt();
    const int rows = static_cast<int>(state.range(0));
    DBGridForm f(rows);
    // Every row but the first, which the filter hides and shows again.
    QAbstractItemModel* model = f.DBGrid1.view()->model();
    f.DBGrid1.view()->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(rows - 1, 0)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.titulos->SetFilter(QStringLiteral("TITULO <> 'T-1'"));
    for (auto _ : state) {
        f.titulos->SetFiltered(true);
        f.titulos->SetFiltered(false);
    }
    if (f.DBGrid1.SelectedRows().Count() != rows - 1)
        state.SkipWithError("bookmarks were lost");
}
BENCHMARK(BM_DBGridRefindBookmarks)->Arg(4000)->Arg(40000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

struct ViewForm : ui::Form {
    explicit ViewForm(int rows)
        : ui::Form(nullptr, QStringLiteral("TF_Titulos"))
        , titulos(makeTitulos(rows))
        , DS_Titulo(titulos.get())
    {
        SetBounds(0, 0, 900, 600);
        cxGrid1.SetAlign(ui::alClient);
        view_Titulo.SetDataSource(&DS_Titulo);
        view_Titulo.CreateColumn()->SetFieldName(QStringLiteral("TITULO"));
        view_Titulo.CreateColumn()->SetFieldName(QStringLiteral("VALOR"));
        view_Titulo.SetMultiSelect(true);
        view_Titulo.SetFooter(true);
        view_Titulo.AddFooterSummary(view_Titulo.Columns(1), ui::skSum, QStringLiteral(",0.00"));
        DoCreate();
        layoutAll();
    }
    std::unique_ptr<db::MemoryDataset> titulos;
    db::DataSource DS_Titulo;
    ui::Grid cxGrid1 { this, QStringLiteral("cxGrid1") };
    ui::GridDBTableView view_Titulo { this, QStringLiteral("view_Titulo"), &cxGrid1 };
};

void BM_ViewSelectAllAndWalk(benchmark::State& state)
{
    ui::ensureQt();
    ViewForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.view_Titulo.SelectAll();
        long long sum = 0;
        for (int i = 0; i < f.view_Titulo.SelectedRowCount(); ++i)
            sum += f.view_Titulo.SelectedRecordIndex(i);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        f.view_Titulo.ClearSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewSelectAllAndWalk)->Arg(4000)->Arg(40000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// A hundred moves of the cursor, the footer asked after each.
void BM_FooterAfterMoves(benchmark::State& state)
{
    ui::ensureQt();
    ViewForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            f.titulos->SetRecNo(1 + (i * 37) % static_cast<int>(state.range(0)));
            benchmark::DoNotOptimize(f.view_Titulo.FooterSummaryValue(0));
        }
    }
}
BENCHMARK(BM_FooterAfterMoves)->Arg(4000)->Arg(40000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// A hundred edits posted, the footer asked after each.
void BM_FooterAfterEdits(benchmark::State& state)
{
    ui::ensureQt();
    ViewForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            f.titulos->Edit();
            f.titulos->Fields(1)->SetAsFloat(i * 0.5);
            f.titulos->Post();
            benchmark::DoNotOptimize(f.view_Titulo.FooterSummaryValue(0));
        }
    }
}
BENCHMARK(BM_FooterAfterEdits)->Arg(4000)->Arg(40000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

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
    const double built = mean("BM_FormOfGrids/0");
    const double withTables = mean("BM_FormOfGrids/1");
    if (built > 0 && withTables > 0)
        std::printf("form of grids built / built with tables = %.2f (goal <= 0.30; %.2f ms / %.2f ms)\n",
            built / withTables, built * 1e3, withTables * 1e3);
    const double plain = mean("BM_OpenAndFirstPaint/0");
    const double grouped = mean("BM_OpenAndFirstPaint/1");
    if (plain > 0 && grouped > 0)
        std::printf("grouped open + first paint / ungrouped = %.2f (goal <= 1.20; %.1f ms / %.1f ms)\n",
            grouped / plain, grouped * 1e3, plain * 1e3);
    const double byText = mean("BM_SortByText");
    if (sort > 0 && byText > 0)
        std::printf("view sorted by a text column / vector sort = %.2f (%.1f ms / %.1f ms)\n", byText / sort,
            byText * 1e3, sort * 1e3);
    for (const char* name : { "BM_DBGridSelectAll", "BM_DBGridRefindBookmarks", "BM_ViewSelectAllAndWalk" }) {
        const double small = mean(std::string(name) + "/4000");
        const double large = mean(std::string(name) + "/40000");
        if (small > 0 && large > 0)
            std::printf("%s per row, 40,000 / 4,000 rows = %.2f (goal <= 1.50; %.3f ms / %.3f ms)\n", name,
                (large / 40000) / (small / 4000), large * 1e3, small * 1e3);
    }
    // The footer costs the same whatever the rows: nothing is added up again.
    for (const char* name : { "BM_FooterAfterMoves", "BM_FooterAfterEdits" }) {
        const double small = mean(std::string(name) + "/4000");
        const double large = mean(std::string(name) + "/40000");
        if (small > 0 && large > 0)
            std::printf("%s, 40,000 / 4,000 rows = %.2f (goal <= 1.50; %.3f ms / %.3f ms)\n", name,
                large / small, large * 1e3, small * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
