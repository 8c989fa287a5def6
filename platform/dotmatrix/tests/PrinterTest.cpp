/*
 * Checks the life of a Printer job: Abrir opens it, Imp and ImpF place text by line and column,
 * Novapagina ends a page, and Fechar hands the job to the output. The fixture puts a recorder and
 * scripted hosts in place of the real ones, so a test sees which jobs arrive and how often the
 * hosts were asked. Abandoned jobs, the preview's answer, bad positions and blank pages are
 * covered too. The last test writes to a text file instead.
 */
#include "platform/dotmatrix/Printer.h"

#include <QTemporaryDir>

#include "platform/dotmatrix/tests/Support.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

namespace {

using namespace dotmatrix;
using dotmatrix::fakes::ScriptedPreview;
using dotmatrix::fakes::ScriptedSetup;

// Setting all three on the printer keeps these tests independent of the defaults in force.
// GoogleTest builds a new fixture for each test, so counts start at zero.
struct PrinterFixture : ::testing::Test {
    std::shared_ptr<RecordingOutput> recorder = std::make_shared<RecordingOutput>();
    std::shared_ptr<ScriptedSetup> setup = std::make_shared<ScriptedSetup>(true);
    std::shared_ptr<ScriptedPreview> preview = std::make_shared<ScriptedPreview>(true);
    Printer printer;

    PrinterFixture()
    {
        printer.setOutput(recorder);
        printer.setSetupHost(setup);
        printer.setPreviewHost(preview);
    }
};

// An invoice-like layout of two pages: header via the new-page handler, mixed fonts, formatted
// amounts, overprint, text past the last column and lines past the page length.
TEST_F(PrinterFixture, SmallLayoutMatchesGoldenDump)
{
    printer.TamanhoQteLinhas = 12;
    printer.TamanhoQteColunas = 40;
    printer.TamanhoQteLPP = TLpp::Oito;
    printer.FonteTamanhoPadrao = TTamanhoFonte::S17cpp;
    // The handler runs when a page gets its first text, so both pages carry the header. It prints
    // on the page being started through the same printer.
    printer.OnNewPage = [](Printer& p, int pagina) {
        p.ImpF(
            1, 1, QStringLiteral("NOTA DE ENTRADA"), TFonte { TTipoFonte::expandido, TTipoFonte::negrito });
        p.Imp(1, 33, QStringLiteral("Pág. %1").arg(pagina));
    };
    printer.Abrir();
    printer.ImpF(2, 30, text::formatFloat("000000", 4521), TTipoFonte::expandido);
    printer.Imp(3, 1, QStringLiteral("Fornecedor: Açougue São João {filial}"));
    printer.ImpF(4, 1, QStringLiteral("Qtde"), TTipoFonte::comp12);
    printer.ImpF(4, 10, text::formatFloat("00#.###", 12.5), TFonte { TTipoFonte::comp20 });
    printer.Imp(4, 25, text::formatFloat("###,###,##0.00", 1234567.891));
    printer.Imp(5, 5, QStringLiteral("XXXXXXXX"));
    printer.Imp(5, 7, QStringLiteral("ok")); // overprint keeps the last text
    // With 40 columns, only five characters fit from column 36, "corta"; a text starting at column
    // 41 is wholly outside the page.
    printer.Imp(6, 36, QStringLiteral("cortado aqui"));
    printer.Imp(6, 41, QStringLiteral("nunca"));
    printer.ImpF(7, 1, QStringLiteral("sub"),
        TFonte { TTipoFonte::sublinhado, TTipoFonte::italico, TTipoFonte::normal });
    printer.Novapagina();
    printer.Imp(3, 1, QStringLiteral("continuação"));
    printer.Imp(14, 1, QStringLiteral("além da página"));
    printer.Novapagina(); // nothing follows: no third page
    EXPECT_TRUE(printer.Setup());
    printer.Fechar();

    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(recorder->dump(), fakes::readGolden("layout.txt"));
    const Document& job = recorder->last();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].lpp, TLpp::Oito);
    EXPECT_EQ(job.pages[1].lastLine(), 14);
    EXPECT_EQ(preview->shown.size(), 0u);
}

TEST_F(PrinterFixture, CancelledSetupAbandonsTheJob)
{
    setup->answer = false;
    printer.Abrir();
    printer.Imp(1, 1, "antes");
    // Cancelling also drops what was printed before the question, so "antes" must not reach the
    // recorder either.
    EXPECT_FALSE(printer.Setup());
    printer.Imp(2, 1, "depois"); // ignored: the job is abandoned
    printer.Novapagina();
    printer.Fechar();
    EXPECT_TRUE(recorder->jobs().empty());

    // The next job starts clean.
    setup->answer = true;
    printer.Abrir();
    printer.Imp(1, 1, "novo");
    printer.Fechar();
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(recorder->dump(), "=== página 1 ===\nnovo\n");
    // One question over two jobs: neither Abrir nor Fechar asks for the set-up by itself.
    EXPECT_EQ(setup->asked, 1);
}

TEST_F(PrinterFixture, AbortarAndReopenDiscardUnclosedJobs)
{
    printer.Abrir();
    printer.Imp(1, 1, "abortado");
    printer.Abortar();
    printer.Fechar();
    printer.Abrir();
    printer.Imp(1, 1, "sem Fechar"); // a layout that stopped without Fechar
    // Opening again without Fechar discards the open job silently and does not throw, so a printer
    // can be reused after a layout broke off.
    printer.Abrir();
    printer.Imp(1, 1, "certo");
    printer.Fechar();
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(recorder->dump(), "=== página 1 ===\ncerto\n");
    EXPECT_FALSE(printer.aberto());
}

TEST_F(PrinterFixture, PreviewDecidesWhetherToPrint)
{
    printer.OpcoesPreview.Preview = true;
    // The refusal comes first, so the accepted round also shows that a declined job leaves nothing
    // behind: two previews, one printed job.
    for (bool print : { false, true }) {
        preview->print = print;
        printer.Abrir();
        printer.Imp(2, 3, "visto");
        printer.Fechar();
    }
    ASSERT_EQ(preview->shown.size(), 2u);
    EXPECT_EQ(preview->shown[0], "=== página 1 ===\n\n  visto\n");
    EXPECT_EQ(recorder->jobs().size(), 1u);
}

TEST_F(PrinterFixture, PagesAndErrors)
{
    // With no job ever opened, Imp throws, unlike after a cancelled set-up, where the text is
    // ignored.
    EXPECT_THROW(printer.Imp(1, 1, "sem job"), Error);
    printer.Abrir();
    EXPECT_THROW(printer.Imp(0, 1, "x"), Error);
    EXPECT_THROW(printer.ImpF(1, 0, "x", TTipoFonte::normal), Error);
    int started = 0;
    printer.OnNewPage = [&](Printer&, int pagina) { started = pagina; };
    // The handler was set after Abrir and still sees page 1, since the page starts with this text.
    // CR and LF each become a blank, so the text stays on one line, and the escape character
    // leaves no trace in the dump.
    printer.Imp(1, 1, "um\r\nlinha\x1B");
    EXPECT_EQ(started, 1);
    printer.Novapagina();
    EXPECT_EQ(started, 1); // the next page begins with its first text
    // Page 2 has no text, but this second call ends it explicitly, so it is kept as blank and the
    // next text starts page 3. A single Novapagina at the end of a job adds no page.
    printer.Novapagina(); // an explicitly blank page
    printer.Imp(1, 1, "três");
    EXPECT_EQ(started, 3);
    printer.Fechar();
    EXPECT_EQ(recorder->dump(), "=== página 1 ===\num  linha\n=== página 2 ===\n=== página 3 ===\ntrês\n");

    printer.Abrir(); // a job with nothing printed sends nothing
    printer.Fechar();
    EXPECT_EQ(recorder->jobs().size(), 1u);
}

TEST(TextFileOutput, WritesPlainPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("job.txt");
    Printer printer;
    printer.setOutput(std::make_shared<TextFileOutput>(path));
    printer.Abrir();
    printer.ImpF(1, 3, "Olá", TTipoFonte::negrito);
    printer.Imp(3, 1, "fim");
    printer.Novapagina();
    printer.Imp(1, 1, "p2");
    printer.Fechar();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "  Olá\n\nfim\n\fp2\n");

    // The directory does not exist, yet Abrir and Imp succeed: the failure surfaces as an Error
    // from Fechar, when the job is handed over.
    printer.setOutput(std::make_shared<TextFileOutput>(dir.filePath("missing/dir/job.txt")));
    printer.Abrir();
    printer.Imp(1, 1, "x");
    EXPECT_THROW(printer.Fechar(), Error);
}

} // namespace
