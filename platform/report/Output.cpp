/*
 * Sends laid-out pages to a PDF file or a printer. print() asks the host in use for a printer when
 * the job wants a dialog, then hands it the job; the default host sets up a QPrinter from the job
 * and paints. writePdf() goes past the host and the paper forms, but shares layoutOf() and
 * paintAll() with printing. The host in use is a single pointer for the whole process, null
 * standing for the default host.
 */
#include "platform/report/Output.h"

#include <utility>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/sys/PaperForms.h"

namespace report {

namespace {

// Passes the portrait size together with the orientation because QPageLayout turns the sheet
// itself; a size already turned would be turned twice.
QPageLayout layoutOf(const Document& document)
{
    const PageSetup& setup = document.pageSetup();
    return QPageLayout(QPageSize(setup.portraitSizeMm(), QPageSize::Millimeter),
        setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints every page on a device whose page layout is already set; resolution in dots per inch.
void paintAll(const Document& document, QPagedPaintDevice& device, QPainter& painter, double resolution)
{
    for (int i = 0; i < document.pageCount(); ++i) {
        // A device starts with its first page open, so a new page is asked for only between pages.
        if (i > 0)
            device.newPage();
        // The scale is in dots per millimetre: 600 dpi gives about 23.6.
        document.paintPage(painter, i, resolution / 25.4);
    }
}

PrintHost& defaultHost()
{
    static PrintHost host;
    return host;
}

// Returns the pointer by reference so that setPrintHost() and ScopedPrintHost can assign through
// it.
PrintHost*& currentHost()
{
    static PrintHost* host = nullptr;
    return host;
}

void applyJob(QPrinter& printer, const PrintJob& job, const Document& document)
{
    if (!job.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.outputFile);
    } else if (!job.printerName.isEmpty()) {
        printer.setPrinterName(job.printerName);
    }
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(document));
    // Looked up by the job's own printer name, also when the output is a file. The form's size
    // must be set after the layout, which would otherwise overwrite it; the pages themselves are
    // not laid out again.
    const QString form = chosenForm(job.printerName);
    if (const std::optional<QSizeF> size = customForm(form))
        printer.setPageSize(QPageSize(*size, QPageSize::Millimeter, form));
    printer.setCopyCount(std::max(1, job.copies));
    printer.setDocName(job.title);
}

} // namespace

void writePdf(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(layoutOf(document));
    writer.setTitle(QString());
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Could not write the PDF file %1").arg(path));
    paintAll(document, writer, painter, writer.resolution());
    painter.end();
}

bool PrintHost::askPrinter(PrintJob& job, int pageCount)
{
    QPrinter printer;
    if (!job.printerName.isEmpty())
        printer.setPrinterName(job.printerName);
    printer.setCopyCount(std::max(1, job.copies));
    printer.setFromTo(1, std::max(1, pageCount));
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The job changes only after the dialog is accepted; a cancel leaves it as it was.
    job.printerName = printer.printerName();
    job.copies = printer.copyCount();
    return true;
}

void PrintHost::print(const Document& document, const PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    applyJob(printer, job, document);
    if (job.outputFile.isEmpty() && !printer.isValid())
        throw Error(
            QStringLiteral("Printer not available: %1")
                .arg(job.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : job.printerName));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer %1 could not start the job").arg(printer.printerName()));
    // Devices that cannot make copies themselves (PDF output among them) get the pages again.
    const int passes = printer.supportsMultipleCopies() ? 1 : std::max(1, job.copies);
    for (int copy = 0; copy < passes; ++copy) {
        // paintAll() opens no page before its first one, so each further pass needs this. Three
        // copies of two pages come out as 1 2 1 2 1 2.
        if (copy > 0)
            printer.newPage();
        paintAll(document, printer, painter, printer.resolution());
    }
    painter.end();
}

QStringList PrintHost::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QStringList printerNames()
{
    return printHost().printerNames();
}

PrintHost& printHost()
{
    return currentHost() ? *currentHost() : defaultHost();
}

void setPrintHost(PrintHost* host)
{
    // The host is not owned: it must live until another one, or nullptr, takes its place.
    currentHost() = host;
}

// Remembers the pointer it replaces, which may be null for the default host. Nested scopes must
// end in reverse order, or an older host comes back too early.
ScopedPrintHost::ScopedPrintHost(PrintHost& host)
    : m_previous(std::exchange(currentHost(), &host))
{
}

ScopedPrintHost::~ScopedPrintHost()
{
    currentHost() = m_previous;
}

void setCustomForm(const QString& printerName, const QString& formName, QSizeF sizeMm)
{
    sys::setPaperForm(printerName, formName, sizeMm);
}

std::optional<QSizeF> customForm(const QString& formName)
{
    return sys::paperForm(formName);
}

QString chosenForm(const QString& printerName)
{
    return sys::chosenPaperForm(printerName);
}

// The job is a copy, so choices made in the dialog reach the host but not the caller. A document
// without pages returns false before any dialog opens.
bool print(const Document& document, PrintJob job)
{
    if (document.pageCount() == 0)
        return false;
    PrintHost& host = printHost();
    if (job.showDialog && !host.askPrinter(job, document.pageCount()))
        return false;
    host.print(document, job);
    return true;
}

QStringList textLines(const Document& document)
{
    QStringList out;
    for (int i = 0; i < document.pageCount(); ++i) {
        const QStringList lines = document.dumpPage(i).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype l = 0; l < lines.size(); ++l) {
            if (l == 0 || lines[l].startsWith(QLatin1String("text ")))
                out << lines[l];
        }
    }
    return out;
}

} // namespace report
