/*
 * Runs poppler's command-line tools as child processes and hands back their output as strings,
 * failures included.
 */
#include "testing/PdfReader.h"

#include <QProcess>

namespace test {

QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished is also false when the program could not start; a run longer than 30 seconds
    // counts as failed too.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& path, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // The dash makes pdftotext write to standard output, where runTool reads it, instead of to a
    // file.
    args << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

QString pdfInfo(const QString& path)
{
    return runTool(QStringLiteral("pdfinfo"), { path });
}

int pdfPages(const QString& path)
{
    for (const QString& line : pdfInfo(path).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace test
