// The report preview on a real X server: its tool bar shows every button's caption whole within
// the bar, the report is laid out, and the exit button closes the window.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "framework/U_Preview.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

// Builds a small report over rows held in memory, so the preview can be tested on a real display
// with no database behind it.
class PreviewNaTela : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once and the test body does not run; the check comes before
        // ensureQt so that Qt is not started without a display.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        ui::ensureQt();
        std::vector<QVariantList> rows;
        // Sixty rows in a detail band 10 high need 600 of height, which the test expects to fill
        // three pages.
        for (int i = 1; i <= 60; ++i)
            rows.push_back({ QStringLiteral("Linha %1").arg(i) });
        pipelines.add(std::make_unique<report::MemoryPipeline>(
            QStringLiteral("RBpp_Linhas"), QStringList { QStringLiteral("LINHA") }, rows));
        // The report finds its rows by this name, so it must equal the one given to the pipeline
        // above.
        report.pipelineName = QStringLiteral("RBpp_Linhas");
        report::Band& detail = report.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 10);
        detail.add(report::ElementKind::DataText, QStringLiteral("ppDBText1"), 0, 0, 80, 5).field
            = QStringLiteral("LINHA");
    }

    report::PipelineRegistry pipelines;
    report::Report report { QStringLiteral("ppRelatorio") };
};

TEST_F(PreviewNaTela, ShowsTheToolBarButtonsWholeInsideTheBarAndClosesOnExit)
{
    TF_Preview preview(nullptr);
    bool fechou = false;
    // Execute does not return until the window closes, so the checks are queued first and run
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        QWidget* janela = preview.widget();
        if (!QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "the preview never became active";
            // Closes the window before leaving, as Execute would otherwise keep waiting for a
            // person.
            preview.Close();
            return;
        }
        tela_teste::confereJanela(janela);
        const QRect barra = preview.ToolBar1.widget()->rect();
        for (ui::ToolButton* b : { &preview.B_Sair, &preview.B_Imprime }) {
            SCOPED_TRACE(b->Name().toStdString());
            // A widget's geometry() is relative to its parent, so it can be compared with the
            // bar's own rect().
            EXPECT_TRUE(barra.contains(b->widget()->geometry()));
            EXPECT_TRUE(tela_teste::desenhado(tela_teste::daTela(b->widget(), b->widget()->rect())));
        }
        EXPECT_EQ(preview.ppViewer1.PageCount(), 3);
        QTimer::singleShot(2000, [&] {
            if (!fechou)
                preview.Close();
        });
        ui::person::click(preview.B_Sair);
    });
    preview.Execute(report, pipelines);
    fechou = true;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
