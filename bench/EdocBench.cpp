// The manager form's log panel: 1,000 and 10,000 lines through exibirLog, pending messages processed
// after each, and the ratio of their time per line (goal: at most 1.5).
#include <cstdio>

#include "bench/MeanTimes.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

namespace {

struct Gerenciador {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    TF_eDoc* form = nullptr;

    Gerenciador()
    {
        ui::ensureQt();
        database.Attach(connection);
        form = new TF_eDoc();
    }
};

Gerenciador& gerenciador()
{
    static Gerenciador g;
    return g;
}

void BM_LogPanel(benchmark::State& state)
{
    TF_eDoc& f = *gerenciador().form;
    const int linhas = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        f.RichProgresso.Clear();
        state.ResumeTiming();
        for (int i = 0; i < linhas; ++i)
            f.exibirLog(QStringLiteral("NFe: %1 : Lote 4471 recebido com sucesso").arg(i),
                i % 10 ? ui::clBlack : ui::clGreen);
    }
}
BENCHMARK(BM_LogPanel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double mil = reporter.mean("BM_LogPanel/1000");
    const double dezMil = reporter.mean("BM_LogPanel/10000");
    if (mil > 0 && dezMil > 0)
        std::printf("log panel: per line at 10000 / per line at 1000 = %.2f (goal <= 1.5)\n",
            (dezMil / 10000) / (mil / 1000));
    return 0;
}
