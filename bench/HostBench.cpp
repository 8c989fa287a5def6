// Cost of binding a module: load, resolve the hand-over entry points, unload.
#include "host/ModuleLoader.h"

#include <benchmark/benchmark.h>

#ifndef PURCHASE_MODULE
#define PURCHASE_MODULE "modules/purchase/libP71503_KT38716.so"
#endif

static void BM_LoadAndResolve(benchmark::State& state)
{
    for (auto _ : state) {
        host::ModuleLoader module(PURCHASE_MODULE);
        benchmark::DoNotOptimize(module.resolve("DBSync"));
        benchmark::DoNotOptimize(module.resolve("LibExit"));
    }
}
BENCHMARK(BM_LoadAndResolve);

BENCHMARK_MAIN();
