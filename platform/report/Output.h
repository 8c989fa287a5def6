#pragma once

#include <optional>

#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/report/Document.h"

namespace report {

// Writes every page to a PDF file; throws report::Error when the file cannot be written.
void writePdf(const Document& document, const QString& path);

// Where a printed report goes. An empty printer name is the system's default printer; outputFile, when
// set, makes the printer write a PDF file instead (used where no print queue exists).
struct PrintJob {
    QString printerName;
    int copies = 1;
    bool showDialog = false;
    QString outputFile;
    QString title;
};

// The replaceable side of printing: asking the person (print dialog) and driving the device. Tests
// install their own host so that no dialog opens and nothing reaches a queue.
class PrintHost {
public:
    virtual ~PrintHost() = default;
    // Shows the print dialog over job (printer, copies); false when the person cancels.
    virtual bool askPrinter(PrintJob& job, int pageCount);
    // Sends the pages to the printer of job; throws report::Error when the printer cannot start.
    virtual void print(const Document& document, const PrintJob& job);
    // A preview window laid out these pages for the person; a host that keeps a record of what the
    // module showed notes them (the screen already shows them).
    virtual void previewed(const Document& document) { (void)document; }
    // The names of the installed printers, as the system lists them; empty when none is installed.
    virtual QStringList printerNames() const;
};

// The host in use; setPrintHost(nullptr) restores the one that drives Qt's print system.
PrintHost& printHost();
void setPrintHost(PrintHost* host);

// The installed printers of the host in use (a printer box's list).
QStringList printerNames();

// Installs a print host while alive and gives the one before back, also when a test leaves early.
class ScopedPrintHost {
private:
    PrintHost* m_previous;

public:
    explicit ScopedPrintHost(PrintHost& host);
    ~ScopedPrintHost();
    ScopedPrintHost(const ScopedPrintHost&) = delete;
    ScopedPrintHost& operator=(const ScopedPrintHost&) = delete;
};

// Paper forms of our own print jobs, the counterpart of a custom form added to a printer: a size by
// name, chosen for a printer ("" for the default one). A report printed on that printer is laid on
// the chosen form's page; a later form of the same name replaces it. The system's printers and their
// own forms are never changed. These are the forms of sys/PaperForms.h, which dot-matrix jobs take
// too.
void setCustomForm(const QString& printerName, const QString& formName, QSizeF sizeMm);
// The size of a form by name; empty when no form has that name.
std::optional<QSizeF> customForm(const QString& formName);
// The form chosen for a printer; empty when none was.
QString chosenForm(const QString& printerName);

// Prints the laid-out pages: the dialog first when job.showDialog (a cancel prints nothing and
// returns false), then the printer. Returns true when the pages were sent.
bool print(const Document& document, PrintJob job);

// The text items of a page, one line each in the order and the form of Document::dumpPage, headed
// by the page's line: what a transcript shows of a printed or previewed report.
QStringList textLines(const Document& document);

} // namespace report
