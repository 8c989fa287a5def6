/*
 * Checks that a report definition survives the trip to XML and back, and that a malformed one is
 * refused with a message that helps to find the fault. One fixture fills a sales report with
 * varied bands, elements and settings for the round trip. Another test runs a built and a reloaded
 * report over the same rows and compares their output. The last one feeds broken texts to the
 * loader and looks for a fragment of the expected message.
 */
#include "platform/report/ReportXml.h"
#include "platform/report/tests/Fixtures.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// A property that the writer or reader forgets shows up only if it has a value other than its
// default, so a new property of a report, band or element needs a line here and a check in the
// round-trip test.
std::unique_ptr<Report> withEveryKind()
{
    auto r = reporttest::salesReport(QStringLiteral("RBpp_Vendas"));
    r->page.orientation = Orientation::Landscape;
    r->page.marginLeft = 6.35;
    r->printIfEmpty = false;
    r->group(QStringLiteral("ppGroupCliente"))->newPage = true;
    // The header band belongs to the group and is only renamed here, so that the test can find it
    // by name after loading.
    r->group(QStringLiteral("ppGroupCliente"))->header().setName(QStringLiteral("ppGroupHeaderBand1"));
    Band& title = r->addBand(BandKind::Title, QStringLiteral("ppTitleBand1"), 30);
    title.tag = 3;
    title.newPageBefore = true;
    Element& memo = title.add(ElementKind::Memo, QStringLiteral("ppMemo1"), 0, 0, 80, 10);
    // Angle brackets, an ampersand, quotes and an accented letter come back unchanged only if
    // escaping and encoding agree between writer and reader.
    memo.lines = { QStringLiteral("Primeira linha"), QStringLiteral("<segunda & \"última\">") };
    memo.wordWrap = true;
    memo.stretch = true;
    memo.font = Font { QStringLiteral("Times New Roman"), 8, true, true, true };
    Element& image = title.add(ElementKind::Image, QStringLiteral("ppImage1"), 80, 0, 20, 10);
    image.imageFile = QStringLiteral("/var/lib/norva/logo.png");
    image.stretchImage = true;
    image.visible = false;
    image.tag = 1;
    Element& bar = title.add(ElementKind::Barcode, QStringLiteral("ppBarCode1"), 0, 12, 80, 10);
    bar.field = QStringLiteral("CHAVE_ACESSO");
    bar.pipelineName = QStringLiteral("RBpp_NotaFiscal");
    title.add(ElementKind::Rectangle, QStringLiteral("ppShape1"), 0, 0, 100, 30).penWidth = 0.5;
    Element& masked = title.add(ElementKind::DataText, QStringLiteral("ppDBCnpj"), 0, 24, 40, 5);
    masked.field = QStringLiteral("CNPJ");
    masked.editMask = QStringLiteral("00.000.000/0000-00;0;_");
    masked.alignment = Alignment::Center;
    // A sub-report element holds a report of its own, with its own pipeline and bands, so saving
    // and loading have to work recursively.
    Element& sub = title.add(ElementKind::SubReport, QStringLiteral("ppSubFatura"), 40, 24, 60, 5);
    sub.subReport()->pipelineName = QStringLiteral("RBpp_Fatura");
    sub.subReport()
        ->addBand(BandKind::Detail, QStringLiteral("ppDetailFatura"), 4)
        .add(ElementKind::FieldMemo, QStringLiteral("ppDBMemoObs"), 0, 0, 60, 4)
        .field
        = QStringLiteral("OBS");
    Band& subDetail = r->addBand(BandKind::SubDetail, QStringLiteral("ppSubDetail1"), 4);
    subDetail.pipelineName = QStringLiteral("RBpp_Itens");
    subDetail.visible = false;
    return r;
}

} // namespace

TEST(ReportXml, SavesAndLoadsEveryPartOfADefinition)
{
    const auto original = withEveryKind();
    const QString xml = reportToXml(*original);
    const auto loaded = reportFromXml(xml);
    // Saving the loaded report again must give the same text. This alone would miss a property
    // that the writer leaves out, as both texts would lack it, so the checks below look at single
    // properties.
    EXPECT_EQ(reportToXml(*loaded), xml);

    EXPECT_EQ(loaded->page.orientation, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(loaded->page.marginLeft, 6.35);
    EXPECT_FALSE(loaded->printIfEmpty);
    EXPECT_EQ(loaded->band(QStringLiteral("ppGroupHeaderBand1"))->kind(), BandKind::GroupHeader);
    const Element& memo = loaded->get(QStringLiteral("ppMemo1"));
    EXPECT_EQ(memo.lines.at(1), QStringLiteral("<segunda & \"última\">"));
    EXPECT_TRUE(memo.font.underline);
    EXPECT_EQ(memo.font.family, QStringLiteral("Times New Roman"));
    EXPECT_FALSE(loaded->get(QStringLiteral("ppImage1")).visible);
    EXPECT_EQ(loaded->get(QStringLiteral("ppDBCnpj")).editMask, QStringLiteral("00.000.000/0000-00;0;_"));
    // This element sits in the detail band of the sub-report, so get() has to search nested
    // reports too.
    EXPECT_EQ(loaded->get(QStringLiteral("ppDBMemoObs")).kind(), ElementKind::FieldMemo);
    EXPECT_EQ(loaded->band(QStringLiteral("ppSubDetail1"))->pipelineName, QStringLiteral("RBpp_Itens"));
}

TEST(ReportXml, ALoadedDefinitionPrintsLikeTheOneBuiltInCode)
{
    reporttest::FixedClock clock;
    PipelineRegistry pipelines;
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Vendas"),
        QStringList { QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR") },
        std::vector<QVariantList> { { QStringLiteral("A"), QStringLiteral("x"), 1.0 },
            { QStringLiteral("B"), QStringLiteral("y"), 2.0 } }));
    const auto built = reporttest::salesReport(QStringLiteral("RBpp_Vendas"));
    const auto loaded = reportFromXml(reportToXml(*built));
    // Handlers are attached by name after loading.
    loaded->band(QStringLiteral("ppDetailBand1"))->beforePrint
        = built->band(QStringLiteral("ppDetailBand1"))->beforePrint;
    // Both runs share one registry and so one cursor: the dumps match only if a run starts the
    // pipeline from its first row, wherever the other run left it.
    EXPECT_EQ(loaded->run(pipelines).dump(), built->run(pipelines).dump());
}

TEST(ReportXml, RejectsBrokenDefinitionsWithThePlace)
{
    // The message is a fragment to be found in the full text, not the whole of it. The first case,
    // with tags left open, and the empty text at the end are syntax errors reported by line; the
    // others are well-formed XML that breaks a rule of the format.
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        { "<report name='r'><band kind='detail' name='b' height='5'>", "line 1" },
        { "<relatorio/>", "expected <report>" },
        { "<report><band kind='rodape' name='b'/></report>", "unknown kind: rodape" },
        { "<report><band kind='detail' name='b' height='cinco'/></report>", "height is not a number" },
        { "<report><band name='b'/></report>", "a band needs a kind" },
        { "<report><band kind='detail' name='b'><element kind='label' name='l' "
          "visible='sim'/></band></report>",
            "visible must be true or false" },
        { "<report><band kind='detail' name='b'><element kind='label' "
          "name='l'><report/></element></band></report>",
            "unexpected <report> in element l" },
        { "", "Report definition, line 1" },
    };
    for (const auto& c : cases) {
        try {
            reportFromXml(QString::fromUtf8(c.xml));
            // Notes the failure and goes on, so that one wrongly accepted text does not hide the
            // cases after it.
            ADD_FAILURE() << c.xml;
        } catch (const Error& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.message))) << c.xml << " -> " << e.what();
        }
    }
}
