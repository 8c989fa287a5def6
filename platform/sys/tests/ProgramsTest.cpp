/*
 * Checks the command lines built for LibreOffice and the print system, and how their results are
 * read, against a RecordingProgramHost. The host notes each run in host.runs, answers from
 * host.results in order and adds up the pauses in host.paused. With no result queued, a run counts
 * as a success, which the first conversion relies on. Tests therefore queue results before a call
 * and look at the runs after it.
 */
#include "platform/sys/Programs.h"

#include <functional>

#include <QDir>
#include <QTemporaryDir>

#include "platform/sys/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

using sys::ProgramResult;
using sys::RecordingProgramHost;

namespace {

// Gives the text of the sys::Error thrown by the call, or an empty string when nothing is thrown,
// so a missing error fails the contains checks below.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const sys::Error& e) {
        return e.text();
    }
    return {};
}

TEST(Programs, ConvertsWithLibreOfficeHeadlessIntoThePrivateFolderAndReportsItsFailures)
{
    QTemporaryDir dir;
    // The name starts with a dash and holds a blank. Passed as a full path in an argument of its
    // own, it is neither taken for an option nor split.
    const QString document = dir.filePath("-Contrato 12.odt");
    const QString out = dir.filePath("saida");
    QDir().mkpath(out);
    RecordingProgramHost host;
    host.programs = { "soffice" };
    const sys::ScopedProgramHost scoped(host);
    EXPECT_EQ(sys::officeProgram(), "/usr/bin/soffice");
    EXPECT_EQ(sys::officeSoftware(), "OPENOFFICE");

    // The converter leaves its PDF in the output folder.
    sys::writeFileBytes(out + "/-Contrato 12.pdf", "%PDF-1.7");
    EXPECT_EQ(sys::convertToPdf(document, out, 30000), out + "/-Contrato 12.pdf");
    ASSERT_EQ(host.runs.size(), 1u);
    // The LibreOffice profile is placed inside the output folder, so the conversion does not share
    // the profile of an office program the user has open.
    const RecordingProgramHost::Run expected { "/usr/bin/soffice",
        { "-env:UserInstallation=file://" + out + "/perfil", "--headless", "--norestore", "--convert-to",
            "pdf", "--outdir", out, document },
        30000 };
    EXPECT_EQ(host.runs[0], expected);

    // Each result holds two flags, started and timed out, then the exit status, the output and the
    // error text. The test removes the PDF only after these cases, so they are about the program's
    // result and not about a missing file. The 30000 ms limit appears in the message as 30
    // seconds.
    const struct {
        ProgramResult result;
        const char* message;
    } failures[] = {
        { { true, false, 1, "", "Error: source file could not be loaded" },
            "não converteu -Contrato 12.odt em PDF: Error: source file could not be loaded" },
        { { true, true, -1, "", "" }, "não terminou a conversão de -Contrato 12.odt em 30 segundos" },
        { { false, false, -1, "", "Permission denied" }, "Não foi possível iniciar o conversor" },
    };
    for (const auto& f : failures) {
        host.results = { f.result };
        const QString text = errorOf([&] { sys::convertToPdf(document, out, 30000); });
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.message))) << text.toStdString();
    }
    // Exit status 0 and no PDF is no conversion either.
    sys::removeFile(out + "/-Contrato 12.pdf");
    EXPECT_TRUE(errorOf([&] { sys::convertToPdf(document, out, 30000); }).contains("não converteu"));

    host.programs.clear();
    EXPECT_EQ(sys::officeProgram(), "");
    EXPECT_EQ(sys::officeSoftware(), "NENHUM");
    EXPECT_TRUE(errorOf([&] { sys::convertToPdf(document, out); }).contains("instale o LibreOffice"));
}

TEST(Programs, APrintWaitsForItsOwnJobOnlyAndGivesUpAfterItsTimeOut)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nota.pdf");
    RecordingProgramHost host;
    const sys::ScopedProgramHost scoped(host);

    host.results = { { true, false, 0, "request id is Laser-42 (1 file(s))\n", "" } };
    EXPECT_EQ(sys::submitPrintJob(pdf, "Laser", 2), "Laser-42");
    EXPECT_EQ(host.runs.back().program, "lp");
    EXPECT_EQ(host.runs.back().arguments, QStringList({ "-d", "Laser", "-n", "2", "--", pdf }));
    // On a paper form chosen for the printer.
    host.results = { { true, false, 0, "request id is Matricial-7 (1 file(s))\n", "" } };
    // An empty printer name leaves out the -d option, and the form size keeps its fraction only
    // where there is one: 180 and 182.5.
    EXPECT_EQ(sys::submitPrintJob(pdf, "", 1, QSizeF(180, 182.5)), "Matricial-7");
    EXPECT_EQ(
        host.runs.back().arguments, QStringList({ "-o", "media=Custom.180x182.5mm", "-n", "1", "--", pdf }));
    host.results = { { true, false, 1, "", "lp: The printer or class does not exist." } };
    EXPECT_TRUE(errorOf([&] {
        sys::submitPrintJob(pdf, "Nenhuma", 1);
    }).contains("A fila de impressão \"Nenhuma\" recusou o trabalho: lp: The printer or class"));

    // Another user's job stays queued; ours leaves after one look.
    const QByteArray both = "Laser-41 outro 1024 dom 27 dez 2026\nLaser-42 estoque 2048 dom 27 dez 2026\n";
    // Laser-420 begins with the text Laser-42, so the wait must compare whole job ids and not
    // prefixes.
    const QByteArray others = "Laser-41 outro 1024 dom 27 dez 2026\nLaser-420 outro 1 dom\n";
    host.runs.clear();
    // The first look still lists the job and the second does not: two runs with one pause of 500
    // between them.
    host.results = { { true, false, 0, both, "" }, { true, false, 0, others, "" } };
    EXPECT_TRUE(sys::waitForPrintJob("Laser-42", 10000, 500));
    EXPECT_EQ(host.runs.size(), 2u);
    EXPECT_EQ(host.runs[0].arguments, QStringList({ "-o" }));
    EXPECT_EQ(host.paused, 500);

    host.paused = 0;
    // The job stays in the queue, so the wait gives up after 2000 / 500 = 4 pauses. Ten answers
    // are queued so that they outlast the looks.
    host.results = std::vector<ProgramResult>(10, { true, false, 0, both, "" });
    EXPECT_FALSE(sys::waitForPrintJob("Laser-42", 2000, 500));
    EXPECT_EQ(host.paused, 2000);
}

} // namespace
