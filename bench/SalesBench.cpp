// The outgoing-invoice list over 10,000 invoices in the scripted server. The program prints, from
// this run, "list open / dataset walk" (showing the form, its first search and the columns' fitting,
// against opening the same statement and walking its rows through the dataset; goal at most 2) and
// "select all per row, 10000 / 1000" (the selection's cost per row does not grow with the list;
// goal at most 1.5).

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bench/MeanTimes.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "testing/sales/ServidorNotaSaida.h"

namespace {

constexpr int kInvoices = 10000;
const QDate kHoje(2026, 12, 10);

// The module database, holding `notas` authorised invoices of company 1 within the last thirty
// days (filled again when another count is asked for).
struct Banco {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    int notas = -1;

    Banco()
    {
        database.Attach(connection);
        notas_saida_teste::instalaRegras(server);
    }

    void preenche(int quantas)
    {
        if (quantas == notas)
            return;
        notas = quantas;
        const QString nomes[] = { QStringLiteral("AÇOUGUE BOM CORTE"), QStringLiteral("MERCADO PANTANAL"),
            QStringLiteral("CASA DE CARNES SUL"), QStringLiteral("CHURRASCARIA GAÚCHA") };
        auto& tabela = server.table(QStringLiteral("NOTA_SAIDA"));
        tabela.rows().clear();
        for (int i = 0; i < quantas; ++i)
            tabela.insert(
                notas_saida_teste::linha({ 1.0 + i, 100000.0 + i, 1, 5000.0 + i, kHoje.addDays(-(i % 30)),
                    QStringLiteral("I"), i % 7 ? QStringLiteral("Faturamento") : QStringLiteral("Devolução"),
                    i % 5 ? QStringLiteral("55") : QStringLiteral("65"), QStringLiteral("Autorizada"),
                    nomes[i % 4], 12.5 * (i + 1) }));
    }
};

Banco& banco(int notas)
{
    static Banco* b = new Banco;
    b->preenche(notas);
    return *b;
}

// The list shown and searched over the last thirty days as a clerk does.
std::unique_ptr<TF_NotasFiscais> listaAberta()
{
    auto lista = std::make_unique<TF_NotasFiscais>(nullptr);
    lista->Show();
    ui::person::click(lista->CkbEmitidas);
    lista->AdrockDateTimeEdit1.SetDate(kHoje.addDays(-30));
    ui::person::click(lista->B_Localiza);
    return lista;
}

std::optional<db::scripted::LogEntry> g_lista;

void BM_ListOpen(benchmark::State& state)
{
    ui::ensureQt();
    Banco& b = banco(kInvoices);
    ui::ScriptedHost host;
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));
    for (auto _ : state) {
        b.server.clearLog();
        auto lista = listaAberta();
        benchmark::DoNotOptimize(ui::renderImage(*lista).constBits());
        state.PauseTiming();
        const bool completa = lista->MainTable.RecordCount() == kInvoices;
        const auto enviadas = b.server.statements(QStringLiteral("^SELECT /\\*PRG #6751\\*/ W\\.\\*"));
        if (!enviadas.empty())
            g_lista = enviadas.back();
        lista.reset();
        state.ResumeTiming();
        if (!completa) {
            state.SkipWithError("the search missed invoices");
            break;
        }
    }
}
BENCHMARK(BM_ListOpen)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_DatasetWalk(benchmark::State& state)
{
    banco(kInvoices);
    if (!g_lista) {
        state.SkipWithError("the list's benchmark runs first");
        return;
    }
    for (auto _ : state) {
        db::Query q;
        q.SetDatabaseName(QString::fromLatin1(kDataBase));
        q.SQL().SetText(g_lista->sql);
        for (const db::BoundParam& p : g_lista->params)
            q.ParamByName(p.name)->SetValue(p.value);
        q.Open();
        qsizetype lidos = 0;
        for (int r = 0; r < q.RecordCount(); ++r)
            for (int f = 0; f < q.FieldCount(); ++f)
                lidos += q.RowValue(r, f).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(lidos);
    }
}
BENCHMARK(BM_DatasetWalk)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_SelectAll(benchmark::State& state)
{
    ui::ensureQt();
    const int notas = int(state.range(0));
    Banco& b = banco(notas);
    ui::ScriptedHost host;
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));
    auto lista = listaAberta();
    // Sorted by the view, as the clerk sees it, so the walk follows the view's order.
    lista->cxDBTNotas.GetColumnByFieldName(QStringLiteral("NOME_CLIENTE_FORNECEDOR"))
        ->SetSortOrder(ui::soAscending);
    for (auto _ : state) {
        ui::person::click(lista->btnSelecionarTodos);
        state.PauseTiming();
        ui::person::click(lista->btnDesmarcarTodos);
        state.ResumeTiming();
    }
    if (lista->MainTable.RecordCount() != notas)
        state.SkipWithError("the search missed invoices");
    benchmark::DoNotOptimize(b.server.log().size());
}
BENCHMARK(BM_SelectAll)->Arg(1000)->Arg(kInvoices)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double lista = reporter.mean("BM_ListOpen");
    const double walk = reporter.mean("BM_DatasetWalk");
    if (lista > 0 && walk > 0)
        std::printf("list open / dataset walk = %.2f (goal <= 2; %.1f ms / %.1f ms)\n", lista / walk,
            lista * 1e3, walk * 1e3);
    const double poucas = reporter.mean("BM_SelectAll/1000") / 1000;
    const double muitas = reporter.mean("BM_SelectAll/" + std::to_string(kInvoices)) / kInvoices;
    if (poucas > 0 && muitas > 0)
        std::printf("select all per row, %d / 1000 = %.2f (goal <= 1.5; %.2f us / %.2f us)\n", kInvoices,
            muitas / poucas, muitas * 1e6, poucas * 1e6);
    benchmark::Shutdown();
    return 0;
}
