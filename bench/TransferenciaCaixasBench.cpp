// The transfer of 200 and of 2,000 shipped boxes from a local order to one behind MASTER over the
// scripted server, and the ratio of their time per box (goal: at most 1.5).
#include <cstdio>

#include "bench/MeanTimes.h"
#include "edoc/dialogs/TransferenciaCaixas.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// The server is declared before the connection that refers to it. The constructor attaches the
// database, then scripts the replies the transfer needs.
struct Pedidos {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };

    Pedidos()
    {
        database.Attach(connection);
        server.addResult("X.SEQUENCIAL_ITEM_PEDIDO FROM", { { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float } },
            { { 2001.0 } });
        server.addResult(
            "GERA_CONSISTENCIA_ENTRADA", { { "GERA_CONSISTENCIA_ENTRADA", FieldType::Float } }, { { 1.0 } });
        // Columns without rows: the statement succeeds and finds nothing.
        server.addResult("ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM",
            { { "ID_CONTROLE_ETIQUETA", FieldType::Float }, { "SEQUENCIAL_PEDIDO_ORIGEM", FieldType::Float },
                { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Float } },
            {});
        // These statements each report one row affected, as an update or insert that reached its
        // record would.
        for (const char* padrao : { "ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE", "CLAUSULA_IN",
                 "ATUALIZA_ITEM_PEDIDO", "CONSISTENCIA_ITEM_RECEPCAO", "INTO NORVA_VEN.CONTROLE_ETIQUETA" })
            server.addAffected(padrao, 1);
    }
};

Pedidos& pedidos()
{
    static Pedidos p;
    return p;
}

// Boxes differ in two numbers only: box 3 has 70003 and 880003. Item, quantity and description
// repeat, so a longer list adds boxes but no new items.
std::vector<transferencia::Caixa> caixas(int n)
{
    std::vector<transferencia::Caixa> r;
    for (int i = 0; i < n; ++i)
        r.push_back({ 70000.0 + i, 1001, 880000.0 + i, 10, QStringLiteral("00000101 - COSTELA BOVINA") });
    return r;
}

void BM_Transferencia(benchmark::State& state)
{
    Pedidos& p = pedidos();
    const auto lista = caixas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Empties the server's log before each transfer, so it does not grow with the number of
        // iterations and weigh on later ones.
        p.server.clearLog();
        benchmark::DoNotOptimize(transferencia::Transfere(
            lista, { 100, transferencia::Link::Local }, { 200, transferencia::Link::Remoto }, 0, true));
    }
}
// Each Arg becomes part of the benchmark's name, such as BM_Transferencia/200, which main uses to
// look up the means.
BENCHMARK(BM_Transferencia)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double pequena = reporter.mean("BM_Transferencia/200");
    const double grande = reporter.mean("BM_Transferencia/2000");
    // Each mean is divided by its box count before the two are compared: 10 ms for 2,000 boxes
    // against 1 ms for 200 gives 1.00, meaning the cost per box did not grow.
    if (pequena > 0 && grande > 0)
        std::printf("per box, 2000 / 200 boxes = %.2f (goal <= 1.50)\n", (grande / 2000) / (pequena / 200));
    return 0;
}
