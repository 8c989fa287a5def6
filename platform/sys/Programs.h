#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace sys {

// What a program run answered.
struct ProgramResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Where the office program and the print queue's programs run. The system host starts them
// directly with an argument list, never through a shell, so no file name or printer name can change
// the command; tests install a recording host.
class ProgramHost {
public:
    virtual ~ProgramHost() = default;
    // The path of a program found on PATH; empty when there is none.
    virtual QString find(const QString& name) = 0;
    // Runs the program and waits at most timeoutMs for it to end (it is killed after that).
    virtual ProgramResult run(const QString& program, const QStringList& arguments, int timeoutMs) = 0;
    // Waits between two looks at a print queue.
    virtual void pause(int ms) = 0;
};

class SystemProgramHost : public ProgramHost {
public:
    QString find(const QString& name) override;
    ProgramResult run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    void pause(int ms) override;
};

// Records every run and answers each with the next of `results` (a started run with status 0 when
// none is left); finds the programs of `programs` only, at "/usr/bin/NAME"; never waits.
class RecordingProgramHost : public ProgramHost {
public:
    struct Run {
        QString program;
        QStringList arguments;
        int timeoutMs = 0;
        bool operator==(const Run&) const = default;
    };

    QString find(const QString& name) override;
    ProgramResult run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    void pause(int ms) override;

    QStringList programs;
    std::vector<ProgramResult> results;
    std::vector<Run> runs;
    int paused = 0; // milliseconds asked for, in all
};

// The host in use (the system's unless one is installed), and a guard that installs one for its
// life and gives the previous one back after.
ProgramHost& programHost();
class ScopedProgramHost {
public:
    explicit ScopedProgramHost(ProgramHost& host);
    ~ScopedProgramHost();
    ScopedProgramHost(const ScopedProgramHost&) = delete;
    ScopedProgramHost& operator=(const ScopedProgramHost&) = delete;

private:
    ProgramHost* m_previous;
};

// LibreOffice's converter ("soffice"), the office program that turns a filled template into PDF; empty
// when it is not installed.
QString officeProgram();

// The office program a template is filled and printed with, by the names the template print knows:
// "OPENOFFICE" when LibreOffice is installed, else "NENHUM". Word is never used here.
QString officeSoftware();

// Converts a document to PDF with the office program, headless, into the output folder (a private
// folder of the caller's), and returns the PDF's path. Throws sys::Error when no office program is
// installed, when it does not end within the time-out, or when it fails (with its own text).
QString convertToPdf(const QString& document, const QString& outputFolder, int timeoutMs = 120000);

// Sends a file to a print queue ("" for the default one) with `lp`, on paper of the size given
// (a paper form chosen for the printer) or the queue's own, and returns the queue's job id
// ("Laser-42"). Throws sys::Error with the queue's text when it refuses the job.
QString submitPrintJob(
    const QString& file, const QString& printer, int copies, std::optional<QSizeF> paperMm = std::nullopt);

// Waits until the job is no longer waiting or printing in its queue, looking every intervalMs; jobs
// of other users and other programs do not count. False when it is still there after timeoutMs.
bool waitForPrintJob(const QString& jobId, int timeoutMs = 120000, int intervalMs = 500);

} // namespace sys
