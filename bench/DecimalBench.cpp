// Sums of 1,000,000 amounts of two decimals in text::Decimal against the same sum in doubles (goal:
// the decimal sum within 10 times the doubles'), and a tax line of the usual kind (base times rate,
// rounded to cents, added up) both ways, for a feel of what the tax rules pay for exactness.
#include <cmath>
#include <cstdint>
#include <vector>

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
        benchmark::DoNotOptimize(sum);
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
        benchmark::DoNotOptimize(sum);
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
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(TaxLinesDecimals)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
