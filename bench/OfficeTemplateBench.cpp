// A DOCX template of 2,000 markers (20 columns, each used 100 times, one in four split over two runs)
// filled for 200 rows, each into a new archive, against replacing the same markers of the same
// document text row by row with plain string replacement. After the benchmarks the program prints
// the ratio, with its goal.
#include <cstdio>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include "bench/MeanTimes.h"
#include "platform/sys/OfficeTemplate.h"
#include "platform/sys/TextFile.h"
#include "platform/sys/Zip.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 20;
constexpr int kMarkers = 2000;
constexpr int kRows = 200;

QString column(int c)
{
    return QStringLiteral("COLUNA_%1").arg(c);
}

// The document text: paragraphs of ten markers between words, one marker in four split after
// its second character into a run of its own.
QByteArray documentXml()
{
    QByteArray body;
    for (int m = 0; m < kMarkers; ++m) {
        if (m % 10 == 0)
            body += "<w:p>";
        const QByteArray name = column(m % kColumns).toUtf8();
        body += "<w:r><w:t xml:space=\"preserve\">Campo " + QByteArray::number(m) + ": </w:t></w:r>";
        if (m % 4 == 0)
            body += "<w:r><w:t>&lt;&lt;" + name.left(2) + "</w:t></w:r><w:r><w:t>" + name.mid(2)
                + "&gt;&gt;</w:t></w:r>";
        else
            body += "<w:r><w:t>&lt;&lt;" + name + "&gt;&gt;</w:t></w:r>";
        if (m % 10 == 9)
            body += "</w:p>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        + body + "</w:body></w:document>";
}

QByteArray templateBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("modelo.docx");
    sys::ZipWriter zip(path);
    zip.addData(QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>");
    zip.addData(QStringLiteral("word/document.xml"), documentXml());
    zip.close();
    return sys::readFileBytes(path);
}

std::vector<QHash<QString, QString>> rows()
{
    std::vector<QHash<QString, QString>> out(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            out[std::size_t(r)].insert(column(c), QStringLiteral("Valor %1 da linha %2 & cia").arg(c).arg(r));
    return out;
}

void FillTemplate(benchmark::State& state)
{
    const QByteArray bytes = templateBytes();
    const auto values = rows();
    for (auto _ : state) {
        const sys::OfficeTemplate modelo(bytes);
        for (const auto& row : values)
            benchmark::DoNotOptimize(modelo.fill(row));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(FillTemplate)->Unit(benchmark::kMillisecond);

// The same markers, whole, replaced in the same text by value.
void ReplaceInText(benchmark::State& state)
{
    QString text = QString::fromUtf8(documentXml());
    text.replace(QStringLiteral("&lt;&lt;CO</w:t></w:r><w:r><w:t>"), QStringLiteral("&lt;&lt;CO"));
    const auto values = rows();
    for (auto _ : state) {
        for (const auto& row : values) {
            QString filled = text;
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                QString value = it.value();
                value.replace(u'&', QStringLiteral("&amp;"));
                filled.replace(QStringLiteral("&lt;&lt;") + it.key() + QStringLiteral("&gt;&gt;"), value);
            }
            benchmark::DoNotOptimize(filled.toUtf8());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ReplaceInText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double fill = reporter.mean("FillTemplate");
    const double replace = reporter.mean("ReplaceInText");
    if (fill > 0 && replace > 0)
        std::printf("FillTemplate / ReplaceInText = %.2f (goal <= 3.00; %.2f ms / %.2f ms)\n", fill / replace,
            fill * 1e3, replace * 1e3);
    benchmark::Shutdown();
    return 0;
}
