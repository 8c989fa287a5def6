/*
 * Routes print jobs to one of two destinations: a HostScript that is told what was printed and
 * answers the dialogs, or numbered files in a folder. Small adapter classes implement the
 * dot-matrix, report and shell host interfaces, and two HostPrinting subclasses own or create
 * those adapters and pass them to scoped guards kept as members. The two factory functions at the
 * end are the entry points, and the object they return carries the whole arrangement, so its
 * lifetime matters. The script variant also replaces the report clock and puts the previous one
 * back on destruction.
 */
#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/dotmatrix/Defaults.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/HostPrinting_p.h"
#include "platform/ui/HostScript.h"

namespace ui {

namespace {

QStringList okCancel()
{
    return { QStringLiteral("OK"), QStringLiteral("Cancel") };
}

// Trailing empty lines are dropped because splitting text that ends in a newline yields an empty
// last element: "a\n\nb\n" becomes "a", "", "b". Blank lines inside the dump stay, and an empty
// dump gives an empty list.
QStringList dumpLines(const dotmatrix::Document& document)
{
    QStringList lines = dotmatrix::dumpDocument(document).split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString reportLine(const report::Document& document, const report::PrintJob& job)
{
    // A copy count of zero or less is reported as 1, so the line never shows a job with no copies.
    return QStringLiteral("relatório \"%1\" %2 página(s) %3 cópia(s) impressora \"%4\"")
        .arg(job.title)
        .arg(document.pageCount())
        .arg(std::max(1, job.copies))
        .arg(job.printerName);
}

class ScriptJobs : public dotmatrix::Output {
public:
    explicit ScriptJobs(HostScript& script)
        : m_script(script)
    {
    }
    void print(const dotmatrix::Document& document) override
    {
        // The script gets a single list per job: the job description first, then the dumped lines.
        m_script.printed(QStringList { dotmatrix::describeJob(document) } + dumpLines(document));
    }

private:
    HostScript& m_script;
};

class ScriptSetup : public dotmatrix::SetupHost {
public:
    explicit ScriptSetup(HostScript& script)
        : m_script(script)
    {
    }
    // Only the exact button text "OK" counts as acceptance; any other reply returns false. The
    // printer is described to the script but not changed here.
    bool setup(dotmatrix::Printer& printer) override
    {
        return m_script
                   .dialog(QStringLiteral("setup"), QStringLiteral("Configurar impressão"),
                       dotmatrix::describeSetup(printer), okCancel())
                   .button
            == QLatin1String("OK");
    }

private:
    HostScript& m_script;
};

class ScriptPreview : public dotmatrix::PreviewHost {
public:
    explicit ScriptPreview(HostScript& script)
        : m_script(script)
    {
    }
    bool preview(const dotmatrix::Document& document) override
    {
        return m_script
                   .dialog(QStringLiteral("preview"), QStringLiteral("Visualização da impressão"),
                       QStringLiteral("%1 página(s)").arg(document.pages.size()), okCancel())
                   .button
            == QLatin1String("OK");
    }

private:
    HostScript& m_script;
};

class ScriptReports : public report::PrintHost {
public:
    explicit ScriptReports(HostScript& script)
        : m_script(script)
    {
    }
    // Fills the job from the script's reply. Cancelling returns before the job is touched, and an
    // empty input or a copy count of zero or less keeps the value the job already had. With copies
    // at 2, a reply of "OK" with copies 0 leaves 2, while a reply with 3 makes it 3.
    bool askPrinter(report::PrintJob& job, int) override
    {
        const DialogReply reply
            = m_script.dialog(QStringLiteral("print"), QStringLiteral("Imprimir"), job.title, okCancel());
        if (reply.button != QLatin1String("OK"))
            return false;
        if (!reply.input.isEmpty())
            job.printerName = reply.input;
        if (reply.copies > 0)
            job.copies = reply.copies;
        return true;
    }
    void print(const report::Document& document, const report::PrintJob& job) override
    {
        m_script.printed(QStringList { reportLine(document, job) } + report::textLines(document));
    }
    void previewed(const report::Document& document) override
    {
        m_script.previewed(report::textLines(document));
    }

private:
    HostScript& m_script;
};

class ScriptShell : public sys::ShellHost {
public:
    explicit ScriptShell(HostScript& script)
        : m_script(script)
    {
    }
    // Nothing is launched: the request is handed to the script and success is reported
    // unconditionally, as in the other two methods.
    bool open(const QString& absolutePath) override
    {
        m_script.shell(QStringLiteral("open"), absolutePath);
        return true;
    }
    bool print(const QString& absolutePath) override
    {
        m_script.shell(QStringLiteral("print"), absolutePath);
        return true;
    }
    bool openUrl(const QUrl& webAddress) override
    {
        // Full encoding hands the script a percent-encoded address, with a space appearing as %20,
        // under the same "open" verb that files use.
        m_script.shell(QStringLiteral("open"), webAddress.toString(QUrl::FullyEncoded));
        return true;
    }

private:
    HostScript& m_script;
};

class ForwardedPrinting : public HostPrinting {
public:
    explicit ForwardedPrinting(HostScript& script)
        : m_reports(script)
        , m_shell(script)
        , m_jobs(dotmatrix::Defaults { std::make_shared<ScriptJobs>(script),
              std::make_shared<ScriptSetup>(script), std::make_shared<ScriptPreview>(script), false })
        , m_reportGuard(m_reports)
        , m_shellGuard(m_shell)
        // A report's print date is the script's clock, as the forms' is.
        , m_previousReportClock(report::setClock([&script] {
            // The script is asked on each call, so a changed script time shows up in later
            // reports. An invalid time falls back to the system clock.
            const QDateTime now = script.now();
            return now.isValid() ? now : QDateTime::currentDateTime();
        }))
    {
    }
    // This body runs before any member is destroyed, so the clock that captures the script by
    // reference is replaced while the guards are still in place.
    ~ForwardedPrinting() override { report::setClock(std::move(m_previousReportClock)); }
    ForwardedPrinting(const ForwardedPrinting&) = delete;
    ForwardedPrinting& operator=(const ForwardedPrinting&) = delete;

private:
    // Declaration order matters: members are built top to bottom and destroyed in reverse, so the
    // hosts exist before the guards receive them and outlive those guards.
    ScriptReports m_reports;
    ScriptShell m_shell;
    dotmatrix::ScopedDefaults m_jobs;
    report::ScopedPrintHost m_reportGuard;
    sys::ScopedShellHost m_shellGuard;
    std::function<QDateTime()> m_previousReportClock;
};

// The first name "PREFIX-N.SUFFIX" of the folder that no file holds yet, for each suffix given.
QString freeBase(const QDir& folder, const QString& prefix, const QStringList& suffixes)
{
    for (int n = 1;; ++n) {
        const QString base = folder.filePath(QStringLiteral("%1-%2").arg(prefix).arg(n));
        // Every suffix must be free under the same number. If "matricial-1.prn" exists without its
        // ".txt", number 1 is still skipped, so a pair of files shares one base name.
        if (std::none_of(suffixes.begin(), suffixes.end(),
                [&](const QString& suffix) { return QFileInfo::exists(base + suffix); }))
            return base;
    }
}

class FolderJobs : public dotmatrix::Output {
public:
    explicit FolderJobs(QString folder)
        : m_folder(std::move(folder))
    {
    }
    void print(const dotmatrix::Document& document) override
    {
        const QString base = freeBase(m_folder, QStringLiteral("matricial"), { ".txt", ".prn" });
        // Any standard exception from encoding or writing is turned into a dotmatrix::Error with
        // the same message, so callers see the printing module's own error type.
        try {
            sys::writeFileBytes(base + QStringLiteral(".txt"), dotmatrix::dumpDocument(document).toUtf8());
            sys::writeFileBytes(base + QStringLiteral(".prn"), dotmatrix::EscPOutput::encode(document));
        } catch (const std::exception& e) {
            throw dotmatrix::Error(e.what());
        }
    }

private:
    QDir m_folder;
};

class FolderReports : public report::PrintHost {
public:
    explicit FolderReports(QString folder)
        : m_folder(std::move(folder))
    {
    }
    void print(const report::Document& document, const report::PrintJob& job) override
    {
        // The job arrives const, so a copy takes the output path and the caller's job stays
        // unchanged.
        report::PrintJob toFile = job;
        toFile.outputFile
            = freeBase(m_folder, QStringLiteral("relatorio"), { ".pdf" }) + QStringLiteral(".pdf");
        // The qualified name calls the base implementation directly; an unqualified call would
        // come back to this override and recurse.
        report::PrintHost::print(document, toFile);
    }

private:
    QDir m_folder;
};

class FolderPrinting : public HostPrinting {
public:
    // No setup or preview host is supplied here, and the shell host and report clock are left
    // alone, unlike in the script variant.
    explicit FolderPrinting(const QString& folder)
        : m_reports(folder)
        , m_jobs(dotmatrix::Defaults { std::make_shared<FolderJobs>(folder), nullptr, nullptr, true })
        , m_reportGuard(m_reports)
    {
    }

private:
    FolderReports m_reports;
    dotmatrix::ScopedDefaults m_jobs;
    report::ScopedPrintHost m_reportGuard;
};

} // namespace

// The script is held by reference in the adapters and in the clock, so it must outlive the
// returned object.
std::unique_ptr<HostPrinting> printingThroughScript(HostScript& script)
{
    return std::make_unique<ForwardedPrinting>(script);
}

std::unique_ptr<HostPrinting> printIntoFolder(const QString& folder)
{
    return std::make_unique<FolderPrinting>(folder);
}

} // namespace ui
