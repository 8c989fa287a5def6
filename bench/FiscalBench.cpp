// The DANFE of a 120-item NF-e against a plain report of the same items laid out by the report
// layer: the extract's header, boxes and bar code, and reading the XML, should cost at most three
// times the plain listing (goal: ratio <= 3), for the layout alone and with the PDF written.

#include <cstdio>
#include <map>
#include <string>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/MeanTimes.h"
#include "platform/fiscal/ExtractRenderer.h"
#include "platform/fiscal/Replies.h"
#include "platform/fiscal/tests/SampleNotes.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/xml/Document.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 120;

// Built on the first call and kept, so the DANFE and the plain report work from the very same
// text.
const QString& note()
{
    static const QString text = [] {
        fiscal::replies::Builder builder;
        return builder.nfeProc(fiscaltest::largeNote(kItems));
    }();
    return text;
}

// Names the children read from each item's prod element, and serves again as the plain report's
// captions and pipeline fields; the values in rows() follow this order.
const QStringList kFields = { "cProd", "xProd", "NCM", "CFOP", "uCom", "qCom", "vUnCom", "vProd" };

// The items as rows of texts, read once: the plain report starts from data already at hand.
const std::vector<QVariantList>& rows()
{
    static const std::vector<QVariantList> items = [] {
        std::vector<QVariantList> out;
        const xml::Document doc = xml::Document::parse(note());
        for (const xml::Node& det :
            doc.root().child(QStringLiteral("NFe/infNFe")).children(QStringLiteral("det"))) {
            QVariantList row;
            for (const QString& f : kFields)
                row << det.childText(QStringLiteral("prod/") + f);
            out.push_back(row);
        }
        return out;
    }();
    return items;
}

// Bands, elements and pipeline are rebuilt at each call, so a timed iteration pays for the
// report's definition as well as its run.
report::Document plainReport()
{
    using namespace report;
    Report r(QStringLiteral("itens"));
    // Must equal the name given to the MemoryPipeline below, which ties the report to its rows.
    r.pipelineName = QStringLiteral("itens");
    Band& title = r.addBand(BandKind::PageHeader, QStringLiteral("titulo"), 10);
    title.add(ElementKind::Label, QStringLiteral("t"), 0, 0, 190, 6).caption
        = QStringLiteral("Itens da nota");
    Band& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 5);
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 4.2);
    // One width per entry of kFields, adding up to 190 like the title. The running sum in left
    // starts the columns at 0, 18, 92, 108 and so on.
    const double widths[] = { 18, 74, 16, 11, 9, 20, 20, 22 };
    double left = 0;
    for (int i = 0; i < kFields.size(); ++i) {
        head.add(ElementKind::Label, QStringLiteral("h") + kFields[i], left, 0, widths[i], 4).caption
            = kFields[i];
        Element& e = detail.add(ElementKind::DataText, kFields[i], left, 0.3, widths[i], 3.8);
        e.field = kFields[i];
        e.font.size = 7;
        left += widths[i];
    }
    PipelineRegistry pipelines;
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("itens"), kFields, rows()));
    return r.run(pipelines);
}

void BM_DanfeLayout(benchmark::State& state)
{
    const fiscal::ReportExtractRenderer renderer;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.layout(fiscal::DocumentKind::Nfe, note()).pageCount());
}
BENCHMARK(BM_DanfeLayout)->Unit(benchmark::kMillisecond);

void BM_PlainReportLayout(benchmark::State& state)
{
    // Called for its side effect: the XML is read before the clock starts, leaving the report
    // alone to be timed.
    rows();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainReport().pageCount());
}
BENCHMARK(BM_PlainReportLayout)->Unit(benchmark::kMillisecond);

void BM_DanfePdf(benchmark::State& state)
{
    QTemporaryDir dir;
    fiscal::ReportExtractRenderer renderer;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("danfe.pdf"));
    for (auto _ : state)
        renderer.render(fiscal::DocumentKind::Nfe, note(), path);
}
BENCHMARK(BM_DanfePdf)->Unit(benchmark::kMillisecond);

void BM_PlainReportPdf(benchmark::State& state)
{
    // Each iteration writes to the same path, in a folder that is removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("itens.pdf"));
    rows();
    for (auto _ : state)
        report::writePdf(plainReport(), path);
}
BENCHMARK(BM_PlainReportPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is respected; otherwise offscreen lets the
    // program run without a display. It has to be set before QGuiApplication, which loads the
    // platform plugin when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Keeps the mean times while the benchmarks run, since the ratios are computed from them
    // afterwards.
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints nothing unless both means are above zero, which also rules out a division by zero.
    // The means are scaled from seconds to milliseconds: 0.012 and 0.005 print 2.40 (12.00 ms /
    // 5.00 ms).
    const auto ratio = [&reporter](const char* name, const char* extract, const char* plain) {
        const double a = reporter.mean(extract);
        const double b = reporter.mean(plain);
        if (a > 0 && b > 0)
            std::printf("%s: DANFE / plain report = %.2f (goal <= 3; %.2f ms / %.2f ms)\n", name, a / b,
                a * 1e3, b * 1e3);
    };
    ratio("layout", "BM_DanfeLayout", "BM_PlainReportLayout");
    ratio("layout + PDF", "BM_DanfePdf", "BM_PlainReportPdf");
    benchmark::Shutdown();
    return 0;
}
