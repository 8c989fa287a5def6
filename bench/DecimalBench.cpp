// Sums of 1,000,000 amounts of two decimals in text::Decimal against the same sum in doubles, the
// same with amounts of two and four decimals alternating, and a tax line of the usual kind (base
// times rate, rounded to cents, added up) both ways: what the tax rules pay for exactness. After
// the benchmarks the program prints each ratio to its doubles' counterpart, with its goal.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/MeanTimes.h"
#include "platform/text/Decimal.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kAmounts = 1'000'000;

// Amounts from 0,01 to 99.999,99 in cents, some negative, from a fixed linear congruential sequence.
std::vector<std::int64_t> cents()
{
    std::vector<std::int64_t> out;
    out.reserve(kAmounts);
    std::uint64_t x = 12345;
    for (int i = 0; i < kAmounts; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto c = std::int64_t((x >> 33) % 9'999'999) + 1;
        out.push_back(i % 7 == 0 ? -c : c);
    }
    return out;
}

// Hands a decimal sum over by a copy: DoNotOptimize takes an aggregate by its address, and an
// accumulator whose address escapes stays in memory over the whole loop (a store and a load per
// amount), where the doubles' accumulator stays in a register.
[[gnu::noinline]] void keep(text::Decimal sum)
{
    benchmark::DoNotOptimize(sum);
}

const std::vector<std::int64_t>& amountCents()
{
    static const std::vector<std::int64_t> values = cents();
    return values;
}

void SumDoubles(benchmark::State& state)
{
    std::vector<double> amounts;
    for (std::int64_t c : amountCents())
        amounts.push_back(double(c) / 100);
    for (auto _ : state) {
        double sum = 0;
        for (double a : amounts)
            sum += a;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(SumDoubles)->Unit(benchmark::kMillisecond);

void SumDecimals(benchmark::State& state)
{
    std::vector<text::Decimal> amounts;
    for (std::int64_t c : amountCents())
        amounts.push_back(text::Decimal::fromCoefficient(c, 2));
    for (auto _ : state) {
        text::Decimal sum;
        for (const text::Decimal& a : amounts)
            sum += a;
        keep(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(SumDecimals)->Unit(benchmark::kMillisecond);

// Amounts of two and four decimals alternating: every other addition aligns the scales.
void SumDecimalsMixedScales(benchmark::State& state)
{
    std::vector<text::Decimal> amounts;
    int i = 0;
    for (std::int64_t c : amountCents())
        amounts.push_back(
            i++ % 2 ? text::Decimal::fromCoefficient(c, 2) : text::Decimal::fromCoefficient(c * 3, 4));
    for (auto _ : state) {
        text::Decimal sum;
        for (const text::Decimal& a : amounts)
            sum += a;
        keep(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(SumDecimalsMixedScales)->Unit(benchmark::kMillisecond);

void TaxLinesDoubles(benchmark::State& state)
{
    std::vector<double> amounts;
    for (std::int64_t c : amountCents())
        amounts.push_back(double(c) / 100);
    for (auto _ : state) {
        double sum = 0;
        for (double a : amounts)
            sum += std::round(a * 0.18 * 100) / 100;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(TaxLinesDoubles)->Unit(benchmark::kMillisecond);

void TaxLinesDecimals(benchmark::State& state)
{
    std::vector<text::Decimal> amounts;
    for (std::int64_t c : amountCents())
        amounts.push_back(text::Decimal::fromCoefficient(c, 2));
    const text::Decimal rate = text::Decimal::fromCoefficient(18, 2);
    for (auto _ : state) {
        text::Decimal sum;
        for (const text::Decimal& a : amounts)
            sum += (a * rate).roundDatabase(2);
        keep(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(TaxLinesDecimals)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct {
        const char* name;
        const char* floor;
        double goal;
    } ratios[] = {
        { "SumDecimals", "SumDoubles", 2 },
        { "SumDecimalsMixedScales", "SumDoubles", 3 },
        { "TaxLinesDecimals", "TaxLinesDoubles", 3 },
    };
    for (const auto& r : ratios) {
        const double time = reporter.mean(r.name);
        const double floor = reporter.mean(r.floor);
        if (time > 0 && floor > 0)
            std::printf("%s / %s = %.2f (goal <= %.2f; %.2f ms / %.2f ms)\n", r.name, r.floor, time / floor,
                r.goal, time * 1e3, floor * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
