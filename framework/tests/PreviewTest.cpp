/*
 * Drives the preview window through clicks, keys and typed text, then checks the viewer, the page
 * box, the status label and the recorded prints. The fixture builds a sixty-row report in memory
 * and joins it to its data by name. preview() queues a handler for the window and calls Execute();
 * the handler receives the live window, acts on it and closes it. The recording print host lives
 * as long as the fixture, so its lists can be read once preview() has returned.
 */
#include <QDir>
#include <QTemporaryDir>

#include "framework/U_Preview.h"
#include "framework/tests/GuardasDeTeste.h"
#include "platform/report/Output.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

namespace person = ui::person;
using framework::ReportViewer;

// Prints and dialogs recorded, nothing sent to a queue.
class RecordingPrintHost : public report::PrintHost {
public:
    // Answering true stands for a person accepting the dialog; the job keeps the settings it came
    // with.
    bool askPrinter(report::PrintJob&, int) override
    {
        ++asked;
        return true;
    }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        printed.push_back(document.pageCount());
    }
    void previewed(const report::Document& document) override { shown.push_back(document.pageCount()); }
    int asked = 0;
    std::vector<int> printed;
    std::vector<int> shown; // the pages each preview laid out
};

// Sixty rows of 10 mm: three A4 pages.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest()
    {
        std::vector<QVariantList> rows;
        // Counting from 1 gives "Linha 1" to "Linha 60", the first and last texts the PDF test
        // looks for.
        for (int i = 1; i <= 60; ++i)
            rows.push_back({ QStringLiteral("Linha %1").arg(i) });
        // The names must agree: the report finds its rows by pipelineName, and the text element
        // reads the column called LINHA.
        pipelines.add(std::make_unique<report::MemoryPipeline>(
            QStringLiteral("RBpp_Linhas"), QStringList { QStringLiteral("LINHA") }, rows));
        report.pipelineName = QStringLiteral("RBpp_Linhas");
        // Sixty bands of 10 mm need 600 mm, more than two A4 pages of 297 mm can hold, hence the
        // third page.
        report::Band& detail = report.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 10);
        detail.add(report::ElementKind::DataText, QStringLiteral("ppDBText1"), 0, 0, 80, 5).field
            = QStringLiteral("LINHA");
        // ADD_FAILURE marks the running test as failed without stopping it, so the script can
        // still go on and close its window.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
    }

    // Runs the preview; play acts on it and must close it.
    void preview(const std::function<void(TF_Preview&)>& play)
    {
        // Queued before Execute(), since the handler runs while that call is in progress. The cast
        // relies on the form name given here.
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            auto& p = static_cast<TF_Preview&>(form);
            // A fixed size and a finished layout come before play, because the page-width zoom and
            // the scroll range depend on the viewer's size.
            p.SetBounds(0, 0, 900, 700);
            p.layoutAll();
            play(p);
        });
        TF_Preview preview(nullptr);
        preview.Execute(report, pipelines);
        host.verify();
    }

    // Members are destroyed in reverse order, so usaImpressora must stay below printer: it holds a
    // reference to it and has to go first.
    report::PipelineRegistry pipelines;
    report::Report report { QStringLiteral("ppRelatorio") };
    ui::ScriptedHost host;
    RecordingPrintHost printer;
    teste::ImpressoraDoTeste usaImpressora { printer };
};

TEST_F(PreviewTest, OpensOnTheFirstPageAtPageWidth)
{
    preview([](TF_Preview& p) {
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(p.ActiveControl(), &p.NumEdit1);
        EXPECT_EQ(p.ppViewer1.PageCount(), 3);
        EXPECT_EQ(p.NumEdit1.Text(), "1");
        EXPECT_EQ(p.L_Status.Caption(), "Página 1 de 3");
        EXPECT_EQ(p.AdrockComboBox1.Text(), "Largura da Página");
        // Page width leaves 30 pixels on each side: a viewer 800 pixels wide would show a page of
        // 740.
        EXPECT_EQ(p.ppViewer1.pageSizePixels().width(), p.ppViewer1.Width() - 2 * 30);
        person::press(p, "Esc");
    });
}

TEST_F(PreviewTest, PageButtonsAndThePageBoxMoveBetweenPages)
{
    preview([](TF_Preview& p) {
        // Each step starts from the page the last one left: 1 to 3, back to 2, back to 1, held at
        // 1, then on to 2. Reordering the clicks changes the expected numbers.
        person::click(p.SpeedButton6);
        EXPECT_EQ(p.ppViewer1.AbsolutePageNo(), 3);
        EXPECT_EQ(p.NumEdit1.Text(), "3");
        EXPECT_EQ(p.L_Status.Caption(), "Página 3 de 3");
        person::click(p.SpeedButton4);
        EXPECT_EQ(p.L_Status.Caption(), "Página 2 de 3");
        person::click(p.SpeedButton3);
        EXPECT_EQ(p.NumEdit1.Text(), "1");
        person::click(p.SpeedButton4); // no page before the first
        EXPECT_EQ(p.ppViewer1.AbsolutePageNo(), 1);
        person::click(p.SpeedButton5);
        EXPECT_EQ(p.ppViewer1.AbsolutePageNo(), 2);

        // A page typed into the box: Enter goes there; a page past the last shows the last.
        person::fill(p.NumEdit1, "3");
        person::press(p.NumEdit1, "Enter");
        EXPECT_EQ(p.L_Status.Caption(), "Página 3 de 3");
        person::fill(p.NumEdit1, "1");
        person::focus(p.AdrockComboBox1); // leaving the box goes to the page too
        EXPECT_EQ(p.ppViewer1.AbsolutePageNo(), 1);
        person::fill(p.NumEdit1, "9");
        person::press(p.NumEdit1, "Enter");
        EXPECT_EQ(p.NumEdit1.Text(), "3");

        // The keys go to the page box, which has the focus, yet they move the report and not the
        // text cursor.
        person::press(p.NumEdit1, "Ctrl+Home");
        EXPECT_EQ(p.ppViewer1.AbsolutePageNo(), 1);
        person::press(p.NumEdit1, "Ctrl+End");
        EXPECT_EQ(p.ppViewer1.AbsolutePageNo(), 3);
        person::click(p.B_Sair);
    });
}

TEST_F(PreviewTest, PageKeysScrollThroughThePagesInOrder)
{
    preview([](TF_Preview& p) {
        ReportViewer& v = p.ppViewer1;
        // With a range of ten steps or less, the first Page Down would reach the bottom and the
        // exact position below could not be told from a clamped one.
        ASSERT_GT(v.verticalRange(), 10 * ReportViewer::kScrollStep);

        person::press(p.NumEdit1, "PgDn");
        EXPECT_EQ(v.verticalPosition(), 10 * ReportViewer::kScrollStep);
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        person::press(p.NumEdit1, "End");
        EXPECT_TRUE(v.atBottom());
        // At the bottom Page Down shows the top of the next page.
        person::press(p.NumEdit1, "PgDn");
        EXPECT_EQ(v.AbsolutePageNo(), 2);
        EXPECT_TRUE(v.atTop());
        // At the top Page Up shows the bottom of the page before.
        person::press(p.NumEdit1, "PgUp");
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.atBottom());
        person::press(p.NumEdit1, "PgUp");
        // Page Up starts from the bottom here. With a range of 500 and a step of 20 it would land
        // on 500 - 200 = 300.
        EXPECT_EQ(v.verticalPosition(), v.verticalRange() - 10 * ReportViewer::kScrollStep);
        person::press(p.NumEdit1, "Home");
        EXPECT_TRUE(v.atTop());
        person::press(p.NumEdit1, "PgUp"); // nothing before the top of the first page
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.atTop());

        person::press(p.NumEdit1, "Down");
        EXPECT_EQ(v.verticalPosition(), ReportViewer::kScrollStep);
        person::press(p.NumEdit1, "Up");
        EXPECT_EQ(v.verticalPosition(), 0);
        person::press(p, "Esc");
    });
}

TEST_F(PreviewTest, ZoomListSetsTheZoomAndGivesTheFocusBack)
{
    preview([](TF_Preview& p) {
        ReportViewer& v = p.ppViewer1;
        // At 96 pixels to the inch, 210 mm is 793.7 pixels, so the percentage cases expect 794,
        // 397 and 1191. Whole page works from the height: a viewer 654 pixels high leaves 594,
        // which gives a width of 420.
        const int a4Width = 210; // millimetres
        const struct {
            QString item;
            ReportViewer::TppZoomSetting setting;
            int widthPixels;
        } cases[] = {
            { "Tamanho Normal", ReportViewer::zsPercentage, int(std::lround(a4Width * 96 / 25.4)) },
            { "50%", ReportViewer::zsPercentage, int(std::lround(a4Width * 96 / 25.4 / 2)) },
            { "150%", ReportViewer::zsPercentage, int(std::lround(a4Width * 96 / 25.4 * 1.5)) },
            { "Página Inteira", ReportViewer::zsWholePage,
                int(std::lround((v.Height() - 60) * 210.0 / 297.0)) },
            { "Largura da Página", ReportViewer::zsPageWidth, v.Width() - 60 },
        };
        for (const auto& c : cases) {
            person::choose(p.AdrockComboBox1, c.item);
            EXPECT_EQ(v.ZoomSetting(), c.setting) << c.item.toStdString();
            // One pixel of slack absorbs a different rounding in the viewer.
            EXPECT_NEAR(v.pageSizePixels().width(), c.widthPixels, 1) << c.item.toStdString();
            EXPECT_EQ(p.ActiveControl(), &p.NumEdit1);
        }
        // The list has nine entries; the loop above tries five of them.
        EXPECT_EQ(p.AdrockComboBox1.Items().size(), 9);

        person::press(p, "Ctrl+Z");
        EXPECT_EQ(p.ActiveControl(), &p.AdrockComboBox1);
        person::press(p, "Ctrl+G");
        EXPECT_EQ(p.ActiveControl(), &p.NumEdit1);
        person::press(p, "Esc");
    });
}

TEST_F(PreviewTest, PrintsTheLaidOutPagesThroughThePrintDialog)
{
    preview([](TF_Preview& p) {
        person::click(p.B_Imprime);
        person::press(p, "Ctrl+P");
        person::press(p, "Esc");
    });
    // The button and Ctrl+P each ask once and print all three pages, whichever page is on view.
    EXPECT_EQ(printer.asked, 2);
    EXPECT_EQ(printer.printed, (std::vector<int> { 3, 3 }));
}

// The print host hears of the pages once, when the preview lays them out (a batch run's transcript
// shows them), not again on moving between them.
TEST_F(PreviewTest, TellsThePrintHostThePagesItLaidOut)
{
    preview([](TF_Preview& p) {
        // Going to the last page would add a second entry to shown if moving laid the report out
        // again.
        person::click(p.SpeedButton6);
        person::press(p, "Esc");
    });
    EXPECT_EQ(printer.shown, (std::vector<int> { 3 }));
    EXPECT_TRUE(printer.printed.empty());
}

// A report that allows file output offers "Salvar": the file chooser offers PDF and the report's
// name, and the pages laid out are written to the file chosen; a cancel writes nothing. A report
// that does not allow it shows no such button.
TEST_F(PreviewTest, SavesThePagesToThePdfFileChosenWhenTheReportAllowsIt)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("historico.pdf"));
    preview([](TF_Preview& p) {
        EXPECT_FALSE(p.B_Salva.Visible());
        person::press(p, "Esc");
    });

    // preview() builds a new window on each call, so the changed flag takes effect in the second
    // run.
    report.allowPrintToFile = true;
    preview([&](TF_Preview& p) {
        EXPECT_TRUE(p.B_Salva.Visible());
        // Answers are used in the order queued: the first click gets the empty one, a cancel, and
        // the second gets the path.
        host.expectSaveFile({});
        host.expectSaveFile(arquivo);
        person::click(p.B_Salva);
        person::click(p.B_Salva);
        person::press(p, "Esc");
    });
    std::vector<ui::ScriptedHost::Shown> salvar;
    for (const auto& s : host.shown())
        if (s.kind == u"save")
            salvar.push_back(s);
    ASSERT_EQ(salvar.size(), 2u);
    EXPECT_EQ(salvar[0].text, u"Arquivo PDF (*.pdf)|*.pdf");
    EXPECT_EQ(salvar[1].answer, arquivo);
    EXPECT_EQ(test::pdfPages(arquivo), 3);
    const QString texto = test::pdfText(arquivo);
    // Finding both the first and the last row shows that the file holds the whole report, not just
    // the page on view.
    EXPECT_TRUE(texto.contains(u"Linha 1") && texto.contains(u"Linha 60")) << texto.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList { "historico.pdf" });
}

} // namespace
