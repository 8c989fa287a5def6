/*
 * Runs outside programs through one replaceable host: soffice to turn documents into PDF, lp and
 * lpstat to print. Each task builds an argument list, hands it to programHost() and judges the
 * returned ProgramResult, throwing Error with the program's own text where it has some. The host
 * in use is a process-wide pointer that ScopedProgramHost swaps, so a recording host can take the
 * place of the real one. Printing has two steps: submitPrintJob returns the job id that
 * waitForPrintJob then looks for in the queue listing.
 */
#include "platform/sys/Programs.h"

#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "platform/sys/Error.h"

namespace sys {

namespace {

// Returned by reference so that the guard can swap the pointer in place; null means the system
// host.
ProgramHost*& installed()
{
    static ProgramHost* host = nullptr;
    return host;
}

QString textOf(const ProgramResult& result)
{
    const QString errors = QString::fromLocal8Bit(result.errors).trimmed();
    return errors.isEmpty() ? QString::fromLocal8Bit(result.output).trimmed() : errors;
}

} // namespace

QString SystemProgramHost::find(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

// Blocks the calling thread until the program ends. The ten seconds allowed for starting are apart
// from timeoutMs, and a program that does not start leaves exitCode at -1.
ProgramResult SystemProgramHost::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProgramResult result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        result.errors = process.errorString().toLocal8Bit();
        return result;
    }
    result.started = true;
    // Signals end of input at once, so a program that reads standard input does not sit waiting
    // until the time-out.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        // The second wait lets the killed process be collected before QProcess is destroyed.
        process.kill();
        process.waitForFinished(5000);
    }
    // exitCode() has no meaning after a crash or a kill, so those answer -1 and cannot pass for
    // status 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

void SystemProgramHost::pause(int ms)
{
    QThread::msleep(ulong(ms));
}

QString RecordingProgramHost::find(const QString& name)
{
    return programs.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
}

ProgramResult RecordingProgramHost::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    runs.push_back({ program, arguments, timeoutMs });
    if (results.empty())
        return { true, false, 0, {}, {} };
    ProgramResult next = results.front();
    results.erase(results.begin());
    return next;
}

void RecordingProgramHost::pause(int ms)
{
    paused += ms;
}

ProgramHost& programHost()
{
    static SystemProgramHost system;
    return installed() ? *installed() : system;
}

// The guard keeps only the address, so the host must outlive it. Nested guards must end in reverse
// order, since each puts back the pointer it found.
ScopedProgramHost::ScopedProgramHost(ProgramHost& host)
    : m_previous(std::exchange(installed(), &host))
{
}

ScopedProgramHost::~ScopedProgramHost()
{
    installed() = m_previous;
}

QString officeProgram()
{
    return programHost().find(QStringLiteral("soffice"));
}

QString officeSoftware()
{
    return officeProgram().isEmpty() ? QStringLiteral("NENHUM") : QStringLiteral("OPENOFFICE");
}

QString convertToPdf(const QString& document, const QString& outputFolder, int timeoutMs)
{
    const QString program = officeProgram();
    if (program.isEmpty())
        throw Error(
            QStringLiteral("Nenhum programa de escritório está instalado para converter o documento em "
                           "PDF (instale o LibreOffice)."));
    const QFileInfo source(document);
    const QString folder = QDir(outputFolder).absolutePath();
    // A profile of its own, so that a LibreOffice already open on the desktop does not take the job
    // over and end this one at once without converting.
    const QString profile = QUrl::fromLocalFile(folder + QStringLiteral("/perfil")).toString();
    const ProgramResult result = programHost().run(program,
        { QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
            QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
            QStringLiteral("--outdir"), folder, source.absoluteFilePath() },
        timeoutMs);
    // Only the last suffix is replaced: "nota.v2.docx" gives "nota.v2.pdf".
    const QString pdf = folder + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".pdf");
    // A run that did not start or timed out also has exit code -1, so these two cases are told
    // apart before the general failure.
    if (!result.started)
        throw Error(
            QStringLiteral("Não foi possível iniciar o conversor %1: %2").arg(program, textOf(result)));
    if (result.timedOut)
        throw Error(QStringLiteral("O conversor não terminou a conversão de %1 em %2 segundos.")
                        .arg(source.fileName())
                        .arg(timeoutMs / 1000));
    if (result.exitCode != 0 || !QFileInfo::exists(pdf))
        throw Error(
            QStringLiteral("O conversor não converteu %1 em PDF: %2").arg(source.fileName(), textOf(result)));
    return pdf;
}

QString submitPrintJob(const QString& file, const QString& printer, int copies, std::optional<QSizeF> paperMm)
{
    QStringList arguments;
    if (!printer.isEmpty())
        arguments << QStringLiteral("-d") << printer;
    // Format 'g' with six digits drops trailing zeros: 80 by 297.5 gives
    // "media=Custom.80x297.5mm".
    if (paperMm)
        arguments << QStringLiteral("-o")
                  << QStringLiteral("media=Custom.%1x%2mm")
                         .arg(QString::number(paperMm->width(), 'g', 6),
                             QString::number(paperMm->height(), 'g', 6));
    // Zero or negative copies become one. The "--" ends lp's options, so the path after it is
    // taken as a file.
    arguments << QStringLiteral("-n") << QString::number(std::max(1, copies)) << QStringLiteral("--")
              << QFileInfo(file).absoluteFilePath();
    const ProgramResult result = programHost().run(QStringLiteral("lp"), arguments, 60000);
    // For "request id is Laser-42 (1 file(s))" the capture stops at the first blank and gives
    // "Laser-42".
    static const QRegularExpression requestId(QStringLiteral("request id is (\\S+)"));
    const QRegularExpressionMatch id = requestId.match(QString::fromLocal8Bit(result.output));
    const QString queue = printer.isEmpty() ? QStringLiteral("padrão") : printer;
    if (!result.started || result.timedOut || result.exitCode != 0)
        throw Error(
            QStringLiteral("A fila de impressão \"%1\" recusou o trabalho: %2").arg(queue, textOf(result)));
    if (!id.hasMatch())
        throw Error(QStringLiteral("A fila de impressão \"%1\" não informou o trabalho criado.").arg(queue));
    return id.captured(1);
}

// Looks first and checks the time after, so a time-out of 0 still looks once. With 1000 and 500 it
// looks at 0, 500 and 1000 and pauses twice; the time lpstat itself takes is not counted.
bool waitForPrintJob(const QString& jobId, int timeoutMs, int intervalMs)
{
    // The time is counted in the pauses taken, so that a host that does not wait still ends.
    for (int waited = 0;; waited += intervalMs) {
        const ProgramResult result
            = programHost().run(QStringLiteral("lpstat"), { QStringLiteral("-o") }, 30000);
        if (!result.started || result.timedOut || result.exitCode != 0)
            throw Error(
                QStringLiteral("Não foi possível consultar a fila de impressão: %1").arg(textOf(result)));
        bool pending = false;
        // The whole first field must equal the id, so waiting for "Laser-4" is not held up by
        // "Laser-42".
        for (const QByteArray& line : result.output.split('\n'))
            pending = pending || line.split(' ').value(0) == jobId.toLocal8Bit();
        if (!pending)
            return true;
        if (waited >= timeoutMs)
            return false;
        programHost().pause(intervalMs);
    }
}

} // namespace sys
