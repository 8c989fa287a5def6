/*
 * Sends finished documents through the PDF writer, the page painter and the print host, and checks
 * what comes out. PDF files are read back with the pdftotext and pdfinfo tools, which must be
 * present on the machine. The Outputs fixture installs a RecordingHost for as long as it lives, so
 * print hands its dialog question and its job to that host instead of a real printer. A report is
 * run once to get a document, and the outputs then work from that document alone, without running
 * the band handlers again. The tests outside the fixture use the default host or install their
 * own.
 */
#include "platform/report/Output.h"

#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/report/tests/Fixtures.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

using test::pdfPages;
using test::runTool;

// Counts the pixels in the darker half of the grey scale; white background and faint edges of
// smoothed text are left out.
int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

// Records what would be printed; the dialog answer is set by the test.
class RecordingHost : public PrintHost {
public:
    // Stands for the user's choice in the dialog: true accepts, false cancels.
    bool answer = true;
    int dialogs = 0;
    int dialogPages = 0;
    // Page count of the last document handed to print; dialogPages holds the count the dialog was
    // told instead.
    int pages = 0;
    std::vector<PrintJob> jobs;

    bool askPrinter(PrintJob& job, int pageCount) override
    {
        ++dialogs;
        dialogPages = pageCount;
        // A cancelled dialog leaves the job as it was.
        if (!answer)
            return false;
        // Writes the choice into the job passed by reference; the tests expect these two values in
        // the job that reaches print afterwards.
        job.printerName = QStringLiteral("Epson LX-300");
        job.copies = 2;
        return true;
    }
    void print(const Document& document, const PrintJob& job) override
    {
        jobs.push_back(job);
        pages = document.pageCount();
        // Only a job with an output file goes on to the real implementation. Any other job is just
        // recorded, so no test here needs a printer.
        if (!job.outputFile.isEmpty())
            PrintHost::print(document, job);
    }
};

class Outputs : public ::testing::Test {
protected:
    reporttest::FixedClock clock;
    PipelineRegistry pipelines;
    std::unique_ptr<Report> report;
    RecordingHost host;
    // Must stay below host: members are destroyed in reverse order, so the host is taken out of
    // use before it is destroyed.
    ScopedPrintHost printing { host };
    QTemporaryDir dir;
    // Counts detail lines about to print, which is 3 for each run over the rows below.
    int handlerRuns = 0;

    Outputs()
    {
        pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Vendas"),
            QStringList { QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR") },
            std::vector<QVariantList> {
                { QStringLiteral("Açougue Central"), QStringLiteral("Picanha"), 1520.5 },
                { QStringLiteral("Açougue Central"), QStringLiteral("Alcatra"), 830.0 },
                { QStringLiteral("Casa de Carnes Pampa"), QStringLiteral("Costela"), 2500.0 },
            }));
        report = reporttest::salesReport(QStringLiteral("RBpp_Vendas"));
        Band& detail = *report->band(QStringLiteral("ppDetailBand1"));
        const BandHandler divider = detail.beforePrint;
        // Wraps the fixture's handler so that the divider rule still applies. The old handler is
        // captured by value because the local copy ends with this constructor, while the lambda
        // lives on in the report.
        detail.beforePrint = [this, divider](Band& band) {
            ++handlerRuns;
            divider(band);
        };
    }
};

} // namespace

TEST_F(Outputs, PdfHoldsTheGroupedRowsAndTheSums)
{
    const Document doc = report->run(pipelines);
    const QString path = dir.filePath(QStringLiteral("vendas.pdf"));
    writePdf(doc, path);
    // The layout option keeps label and value in their printed arrangement, and the final dash
    // sends the text to standard output, where runTool can return it.
    const QString text
        = runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    // The sums follow from the three rows: 1520.50 + 830.00 = 2350.50 for the first customer, and
    // with 2500.00 a total of 4850.50. The date comes from the fixed clock.
    for (const char* expected : { "Vendas por Cliente", "Açougue Central", "Picanha", "1.520,50",
             "Total do cliente", "2.350,50", "Casa de Carnes Pampa", "2.500,00", "Total geral", "4.850,50",
             "Página 1 de 1", "Emissão: 17/05/2024 08:30" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The first line of the first customer prints before the second one's.
    EXPECT_LT(text.indexOf(QStringLiteral("Picanha")), text.indexOf(QStringLiteral("Costela")));
    EXPECT_EQ(pdfPages(path), 1);
    // A folder that does not exist is reported as an Error; the writer does not create it.
    EXPECT_THROW(writePdf(doc, dir.filePath(QStringLiteral("missing/folder/x.pdf"))), Error);
}

TEST_F(Outputs, PreviewPrinterAndPdfPaintTheSamePagesWithoutRunningHandlersAgain)
{
    const Document doc = report->run(pipelines);
    const int runs = handlerRuns;
    // One call for each of the three rows. The value is checked again after painting and printing,
    // when it must not have grown.
    ASSERT_EQ(runs, 3);

    // What the preview does: size a page at a zoom and paint it.
    const double zoom = 1.5 * 96 / 25.4;
    // The zoom is in pixels per millimetre, 1.5 * 96 / 25.4 or about 5.669, so the 120 x 100 mm
    // sheet becomes 680 x 567 pixels after rounding.
    const QSizeF size = doc.pageSizeMm() * zoom;
    QImage screen(size.toSize(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so without the fill stray pixels could count as dark.
    screen.fill(Qt::white);
    QPainter painter(&screen);
    doc.paintPage(painter, 0, zoom);
    // Ends painting before the image is read; the painter object itself lives until the end of the
    // test.
    painter.end();
    // A low floor that proves something was painted, not a measure of the exact picture.
    EXPECT_GT(darkPixels(screen), 500);
    // The same page rendered twice is the same picture.
    EXPECT_EQ(doc.renderPage(0, 96), doc.renderPage(0, 96));

    writePdf(doc, dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_TRUE(print(doc, PrintJob {}));
    EXPECT_EQ(handlerRuns, runs);
    EXPECT_EQ(host.pages, 1);
}

TEST_F(Outputs, PrintGoesThroughTheHostAndItsDialog)
{
    const Document doc = report->run(pipelines);

    host.answer = false;
    PrintJob withDialog;
    withDialog.showDialog = true;
    // Cancelling makes print return false, and no job reaches the host even though the dialog was
    // shown.
    EXPECT_FALSE(print(doc, withDialog));
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(host.dialogPages, 1);
    EXPECT_TRUE(host.jobs.empty());

    host.answer = true;
    EXPECT_TRUE(print(doc, withDialog));
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0].printerName, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(host.jobs[0].copies, 2);

    // Without the dialog the job goes as given: default printer (empty name), one copy.
    PrintJob direct;
    EXPECT_TRUE(print(doc, direct));
    // Still 2, from the cancelled and the accepted dialog; the direct job did not ask.
    EXPECT_EQ(host.dialogs, 2);
    EXPECT_TRUE(host.jobs[1].printerName.isEmpty());

    // Nothing to print: no dialog, no job.
    report->printIfEmpty = false;
    pipelines.remove(QStringLiteral("RBpp_Vendas"));
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Vendas"),
        QStringList { QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR") }));
    // The host would accept the dialog here, so the false result comes from the document having no
    // pages.
    EXPECT_FALSE(print(report->run(pipelines), withDialog));
    EXPECT_EQ(host.dialogs, 2);
}

TEST_F(Outputs, QtPrinterWritesEveryCopy)
{
    const Document doc = report->run(pipelines);
    PrintJob job;
    job.copies = 3;
    // The output file makes RecordingHost pass the job on to PrintHost, so this test covers the
    // real printing path without a device.
    job.outputFile = dir.filePath(QStringLiteral("printer.pdf"));
    EXPECT_TRUE(print(doc, job));
    // The document has one page, so three copies give three pages in the file.
    EXPECT_EQ(pdfPages(job.outputFile), 3);
    const QString text = runTool(QStringLiteral("pdftotext"), { job.outputFile, QStringLiteral("-") });
    // The grand total prints once in a document, so three hits show that each copy is complete and
    // not just a blank page.
    EXPECT_EQ(text.count(QStringLiteral("Total geral")), 3);
}

TEST(PageSetup, SizesFollowPaperAndOrientationIntoThePdf)
{
    // Width and height are in millimetres, the PDF size in points of 1/72 inch: 210 / 25.4 * 72 is
    // about 595.3 and shows as 595, and 100 mm comes to about 283.5 and shows as 283.
    const struct {
        PaperSize paper;
        Orientation orientation;
        double width;
        double height;
        const char* pdfSize;
    } cases[] = {
        { PaperSize::A4, Orientation::Portrait, 210, 297, "595 x 842" },
        { PaperSize::A4, Orientation::Landscape, 297, 210, "842 x 595" },
        { PaperSize::Letter, Orientation::Portrait, 215.9, 279.4, "612 x 792" },
        { PaperSize::Custom, Orientation::Portrait, 100, 150, "283 x 425" },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        Report r(QStringLiteral("ppPagina"));
        r.page.paper = c.paper;
        r.page.orientation = c.orientation;
        // Set in every case, though only Custom uses it; the A4 and Letter cases thereby show that
        // a named paper ignores the custom size.
        r.page.customWidth = 100;
        r.page.customHeight = 150;
        r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 5)
            .add(ElementKind::Label, QStringLiteral("ppLabel1"), 0, 0, 20, 5)
            .caption
            = QStringLiteral("x");
        const Document doc = r.run();
        EXPECT_NEAR(doc.pageSizeMm().width(), c.width, 1e-9);
        EXPECT_NEAR(doc.pageSizeMm().height(), c.height, 1e-9);
        const QString path = dir.filePath(QStringLiteral("p.pdf"));
        writePdf(doc, path);
        EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), { path }).contains(QString::fromLatin1(c.pdfSize)))
            << c.pdfSize;
    }
}

// A paper form chosen for a printer lays that printer's report jobs on its page, other printers keep
// the layout's own; a form given again by its name replaces it.
TEST(CustomForms, AChosenFormSizesTheJobsOfItsPrinterAndIsReplacedByName)
{
    Report r(QStringLiteral("ppForm"));
    r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 5)
        .add(ElementKind::Label, QStringLiteral("ppLabel1"), 0, 0, 20, 5)
        .caption
        = QStringLiteral("x");
    // Laid out once, before any form is set. The sizes checked below therefore come from the form
    // looked up at print time, not from a new layout.
    const Document doc = r.run();
    QTemporaryDir dir;
    // Prints the document to a file under the given printer name and returns what pdfinfo says
    // about it. The name only selects the form, so no such printer has to exist; the same file is
    // reused for each call.
    auto pageOf = [&](const char* printer) {
        PrintJob job;
        job.printerName = QString::fromUtf8(printer);
        job.outputFile = dir.filePath(QStringLiteral("form.pdf"));
        EXPECT_TRUE(print(doc, job));
        return runTool(QStringLiteral("pdfinfo"), { job.outputFile });
    };
    const QString matricial = QStringLiteral("Matricial Expedição");
    // Stores the form's size in millimetres under its name and also makes it the chosen form of
    // this printer.
    setCustomForm(matricial, QStringLiteral("Custom"), QSizeF(180, 180));
    EXPECT_EQ(chosenForm(matricial), QStringLiteral("Custom"));
    // 180 / 25.4 * 72 is about 510.2, hence 510 on both sides.
    EXPECT_TRUE(pageOf("Matricial Expedição").contains(QStringLiteral("510 x 510")));
    // No form was chosen for this printer, so the page keeps the report's default A4 size.
    EXPECT_TRUE(pageOf("Laser Fiscal").contains(QStringLiteral("595 x 842")));
    // Same form name with a new size: the printer's choice stays and its next job comes out at 100
    // x 150 mm.
    setCustomForm(matricial, QStringLiteral("Custom"), QSizeF(100, 150));
    EXPECT_EQ(customForm(QStringLiteral("Custom")), QSizeF(100, 150));
    EXPECT_TRUE(pageOf("Matricial Expedição").contains(QStringLiteral("283 x 425")));
    // An unknown form gives an empty optional, which callers can tell apart from a form of any
    // size.
    EXPECT_EQ(customForm(QStringLiteral("Outro")), std::nullopt);
}

namespace {

// The printer box's list: the system's printers (none on a machine without a print system), or
// those of a host that replaces them.
TEST(Printers, ListedByTheHostInUse)
{
    // Holds only while no other host is installed; the Outputs fixture gives its host back when
    // each of its tests ends.
    EXPECT_EQ(report::printerNames(), QPrinterInfo::availablePrinterNames());
    class Installed : public report::PrintHost {
    public:
        // Overrides the list alone; dialog and printing stay as PrintHost has them.
        QStringList printerNames() const override { return { "Expedição", "Faturamento" }; }
    } installed;
    {
        // The inner block ends the replacement before the host object itself goes out of scope.
        report::ScopedPrintHost scoped(installed);
        EXPECT_EQ(report::printerNames(), QStringList({ "Expedição", "Faturamento" }));
    }
}

} // namespace
