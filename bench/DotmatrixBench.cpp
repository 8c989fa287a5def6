// Printing 1,000 pages of 66 lines by 136 columns through the recording output and the ESC/P
// output, against writing the same lines into a std::string with a plain loop. After the
// benchmarks the program prints the ratios "recording / plain loop" and "ESC/P / plain loop" (goal
// at most 3 each).

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "bench/MeanTimes.h"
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

// The floor: the same pages written the plain way, each line appended whole from its text (as
// bytes, converted once), a line feed after it and a form feed after each page.
void plainLoop(std::string& out)
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> l;
        for (const QString& text : lineTexts())
            l.push_back(text.toStdString());
        return l;
    }();
    out.clear();
    for (int page = 0; page < kPages; ++page) {
        for (const std::string& line : lines) {
            out += line;
            out += '\n';
        }
        out += '\f';
    }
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

void BM_PlainLoop(benchmark::State& state)
{
    std::string out;
    for (auto _ : state) {
        plainLoop(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pages/s"]
        = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RecordingOutput(benchmark::State& state)
{
    lineTexts();
    for (auto _ : state) {
        auto recorder = std::make_shared<dotmatrix::RecordingOutput>();
        dotmatrix::Printer printer;
        printer.setOutput(recorder);
        printPages(printer);
        benchmark::DoNotOptimize(recorder->last().pages.size());
    }
    state.counters["pages/s"]
        = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EscPOutput(benchmark::State& state)
{
    lineTexts();
    qsizetype bytes = 0;
    auto sink = std::make_shared<dotmatrix::FunctionSink>([&](const QByteArray& b) { bytes = b.size(); });
    for (auto _ : state) {
        dotmatrix::Printer printer;
        printer.setOutput(std::make_shared<dotmatrix::EscPOutput>(sink));
        printPages(printer);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages/s"]
        = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscPOutput)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.mean("BM_PlainLoop");
    for (const auto& [name, label] :
        { std::pair { "BM_RecordingOutput", "recording" }, std::pair { "BM_EscPOutput", "ESC/P" } }) {
        const double seconds = reporter.mean(name);
        if (plain > 0 && seconds > 0)
            std::printf("%s / plain loop = %.2f (goal <= 3.00; %.1f ms / %.1f ms)\n", label, seconds / plain,
                seconds * 1e3, plain * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
