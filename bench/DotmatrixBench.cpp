// Printing 1,000 pages of 66 lines by 136 columns through the recording output and the ESC/P
// output, against writing the same characters into a std::string with a plain loop.

#include <chrono>
#include <string>
#include <vector>

#include <QString>

#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 1000;
constexpr int kLines = 66;
constexpr int kColumns = 136;

const std::vector<QString>& lineTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        for (int line = 0; line < kLines; ++line) {
            QString s;
            for (int c = 0; c < kColumns; ++c)
                s += QChar(u'A' + (line + c) % 26);
            t.push_back(s);
        }
        return t;
    }();
    return texts;
}

void plainLoop(std::string& out)
{
    out.clear();
    for (int page = 0; page < kPages; ++page) {
        for (int line = 0; line < kLines; ++line) {
            for (int c = 0; c < kColumns; ++c)
                out += char('A' + (line + c) % 26);
            out += '\n';
        }
        out += '\f';
    }
}

// Seconds one plain loop takes (best of a dozen runs, the first ones warming up), for the ratios.
double plainSeconds()
{
    static const double seconds = [] {
        std::string out;
        out.reserve(std::size_t(kPages) * (kLines * (kColumns + 1) + 1));
        double best = 1e9;
        for (int i = 0; i < 12; ++i) {
            auto start = std::chrono::steady_clock::now();
            plainLoop(out);
            benchmark::DoNotOptimize(out.data());
            best = std::min(
                best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

void printPages(dotmatrix::Printer& printer)
{
    printer.TamanhoQteLinhas = kLines;
    printer.TamanhoQteColunas = kColumns;
    printer.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S17cpp;
    printer.Abrir();
    const auto& texts = lineTexts();
    for (int page = 0; page < kPages; ++page) {
        for (int line = 0; line < kLines; ++line)
            printer.Imp(line + 1, 1, texts[std::size_t(line)]);
        printer.Novapagina();
    }
    printer.Fechar();
}

void report(benchmark::State& state, double totalSeconds)
{
    state.counters["pages/s"]
        = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_plain_loop"] = totalSeconds / double(state.iterations()) / plainSeconds();
}

void BM_PlainLoop(benchmark::State& state)
{
    std::string out;
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        plainLoop(out);
        benchmark::DoNotOptimize(out.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, total);
}

void BM_RecordingOutput(benchmark::State& state)
{
    lineTexts();
    plainSeconds();
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            auto recorder = std::make_shared<dotmatrix::RecordingOutput>();
            dotmatrix::Printer printer;
            printer.setOutput(recorder);
            printPages(printer);
            benchmark::DoNotOptimize(recorder->last().pages.size());
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, total);
}

void BM_EscPOutput(benchmark::State& state)
{
    lineTexts();
    plainSeconds();
    double total = 0;
    qsizetype bytes = 0;
    auto sink = std::make_shared<dotmatrix::FunctionSink>([&](const QByteArray& b) { bytes = b.size(); });
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        dotmatrix::Printer printer;
        printer.setOutput(std::make_shared<dotmatrix::EscPOutput>(sink));
        printPages(printer);
        benchmark::DoNotOptimize(bytes);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, total);
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscPOutput)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
