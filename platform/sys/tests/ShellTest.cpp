/*
 * Follows requests to open or print files and web addresses from the free functions to whichever
 * shell host is installed. A scoped guard swaps the host in and restores the former one, so a
 * recording host can show what was passed on without starting anything. The last test installs a
 * desktop host with small scripts as its programs and reads back the arguments they received.
 */
#include "platform/sys/Shell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

namespace {

using Verb = sys::RecordingShellHost::Verb;

TEST(Shell, OpenAndPrintGoToTheInstalledHostWithAbsolutePaths)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Danfe.pdf");
    sys::writeTextFile(pdf, QStringLiteral("%PDF"));

    // Declared outside the block so that it outlives the guard pointing at it and its requests can
    // be read afterwards.
    sys::RecordingShellHost host;
    {
        const sys::ScopedShellHost scope(host);
        // A relative path goes in, while the record below must show the absolute one.
        const QString relative = QDir::current().relativeFilePath(pdf);
        EXPECT_TRUE(sys::openFile(relative));
        EXPECT_TRUE(sys::printFile(pdf));
        EXPECT_FALSE(sys::openFile(dir.filePath("missing.pdf")));
        EXPECT_FALSE(sys::printFile(dir.path())); // a folder is not a file
        EXPECT_FALSE(sys::openFile(QString()));
    }
    const std::vector<sys::RecordingShellHost::Request> expected { { Verb::Open, pdf },
        { Verb::Print, pdf } };
    // Comparing the whole list also proves that the three refused calls recorded nothing.
    EXPECT_EQ(host.requests, expected);
    EXPECT_NE(&sys::shellHost(), &host); // the guard gave the desktop host back
}

// Only http and https addresses with a host reach the shell host; anything else is refused before
// a program could start.
TEST(Shell, OpenUrlPassesOnlyWebAddresses)
{
    struct Case {
        QString address;
        bool passed;
    };
    const std::vector<Case> cases = {
        { "http://127.0.0.1:8080/x/", true },
        { "https://www.nfe.fazenda.gov.br/portal/consulta.aspx?chave=3524 1", true },
        { "HTTPS://exemplo.com.br/", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://exemplo.com.br/nota.xml", false },
        { "--help", false },
        { "http://", false },
        { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        sys::RecordingShellHost host;
        const sys::ScopedShellHost scope(host);
        EXPECT_EQ(sys::openUrl(QUrl(c.address)), c.passed);
        // Fatal, because requests[0] is read next and must exist.
        ASSERT_EQ(host.requests.size(), c.passed ? 1u : 0u);
        if (c.passed) {
            EXPECT_EQ(host.requests[0].verb, Verb::OpenUrl);
            EXPECT_TRUE(host.requests[0].path.startsWith(QLatin1String("http")));
            EXPECT_FALSE(host.requests[0].path.contains(u' ')); // encoded
        }
    }
}

// The desktop host starts its programs without a shell: a file name full of shell syntax reaches the
// program as one argument and runs nothing.
TEST(Shell, DesktopHostPassesTheFileNameAsOneArgument)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("recorder.sh");
    // The script writes one argument per line to a .part file and then renames it, so the .args
    // file appears only when complete. Its name comes from $0, which keeps the output of the two
    // copies apart.
    sys::writeTextFile(script,
        QStringLiteral("#!/bin/sh\n"
                       "out=\"$(dirname \"$0\")/$(basename \"$0\").args\"\n"
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\" && mv \"$out.part\" "
                       "\"$out\"\n"));
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::copy(script, dir.filePath("printer.sh"));

    // Each touch would leave a file behind if a shell ever interpreted the name: one after a
    // semicolon, one in $( ) and one in backticks.
    const QString hostile
        = dir.filePath("nota; touch injetado $(touch injetado2) `touch injetado3` 'a' \"b\".pdf");
    sys::writeTextFile(hostile, QStringLiteral("%PDF"));

    sys::DesktopShellHost desktop(script, dir.filePath("printer.sh"));
    const sys::ScopedShellHost scope(desktop);
    ASSERT_TRUE(sys::openFile(hostile));
    ASSERT_TRUE(sys::printFile(hostile));

    // The started programs run on their own, so their output is polled for, up to ten seconds for
    // each file.
    const auto waitFor = [](const QString& file) {
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(file) && !deadline.hasExpired())
            QThread::msleep(20);
        return sys::readTextLines(file);
    };
    EXPECT_EQ(waitFor(script + ".args"), QStringList { hostile });
    // The print program gets "--" first, by convention the end of options, so a file name
    // beginning with a dash is not taken for one.
    EXPECT_EQ(waitFor(dir.filePath("printer.sh.args")), (QStringList { "--", hostile }));
    for (const char* name : { "injetado", "injetado2", "injetado3" }) {
        // Looks in both the working directory and the temporary folder, the likely places for a
        // stray touch to write.
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(name)));
        EXPECT_FALSE(QFile::exists(dir.filePath(name)));
    }
}

} // namespace
