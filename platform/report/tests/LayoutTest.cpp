/*
 * Lays out the sales listing from the fixtures over rows held in memory and checks the resulting
 * Document: which band lands on which page, what the sums say and when the handlers fire. Each
 * test starts from a fresh SalesReport fixture, so it may alter the report or swap its pipeline
 * before calling run. Printed results are then picked out of the document by element name. Page
 * indexes given to the helpers start at 0, while the report's own page numbers start at 1. The
 * expected figures depend on the order of the rows and on the band heights, so changing either can
 * move the page break and the golden dump.
 */
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/tests/Fixtures.h"

#include <gtest/gtest.h>

using namespace report;
using reporttest::FixedClock;

namespace {

// The rows of one customer stand together, and their order matters: Fraldinha and Músculo close
// the two groups, and the last two rows, 0.5 and 7.25, are the ones that fall on page 2.
std::vector<QVariantList> salesRows()
{
    return {
        { QStringLiteral("Açougue Central"), QStringLiteral("Picanha"), 1520.5 },
        { QStringLiteral("Açougue Central"), QStringLiteral("Alcatra"), 830.0 },
        { QStringLiteral("Açougue Central"), QStringLiteral("Fraldinha"), 99.9 },
        { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Costela"), 2500.0 },
        { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Cupim"), 410.35 },
        { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Maminha"), 12.0 },
        { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Patinho"), 1000.0 },
        { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Acém"), 0.5 },
        { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Músculo"), 7.25 },
    };
}

class SalesReport : public ::testing::Test {
protected:
    // As the first member it is built before the report and destroyed after it, so the fixed time
    // covers the whole life of the test.
    FixedClock clock;
    PipelineRegistry pipelines;
    std::unique_ptr<Report> report;

    SalesReport()
    {
        // The name has to match the pipelineName given to the report below, because run finds the
        // data by that name.
        pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Vendas"),
            QStringList { QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR") },
            salesRows()));
        report = reporttest::salesReport(QStringLiteral("RBpp_Vendas"));
    }

    // The items of one page whose element name is given, in page order.
    static std::vector<const PageItem*> named(const Document& doc, int page, const QString& name)
    {
        // The pointers lead into the document's own items, so the document must outlive the
        // result; the tests keep it in a local variable for that reason.
        std::vector<const PageItem*> out;
        for (const PageItem& item : doc.page(page).items)
            if (item.name == name)
                out.push_back(&item);
        return out;
    }

    static QString text(const PageItem& item)
    {
        // Only the first line is returned, so wrapped text is compared by its start. An item
        // without lines gives an empty string.
        return item.lines.empty() ? QString() : item.lines.front().text;
    }
};

} // namespace

TEST_F(SalesReport, GroupsSumsAndPageBreaksMatchTheGoldenDump)
{
    const Document doc = report->run(pipelines);
    // Fatal on purpose, since the checks below read page index 1.
    ASSERT_EQ(doc.pageCount(), 2);
    // A fatal failure inside expectGolden leaves only that helper, so the checks below still run
    // and show which figure is off.
    reporttest::expectGolden(doc.dump(), QStringLiteral("vendas.txt"));

    // The divider is hidden above the first line of each page, and only there.
    const auto firstPage = named(doc, 0, QStringLiteral("ppLinhaDivisoria"));
    const auto secondPage = named(doc, 1, QStringLiteral("ppLinhaDivisoria"));
    // Page 1 holds 3 + 4 = 7 detail lines; the first has no divider, which leaves 6. Page 2 holds
    // 2 lines and so 1 divider.
    EXPECT_EQ(firstPage.size(), 6u);
    ASSERT_EQ(secondPage.size(), 1u);
    const auto values = named(doc, 1, QStringLiteral("ppDBTextValor"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(text(*values[0]), QStringLiteral("0,50"));
    // The first value on page 2 sits above the page's only divider, which shows that the divider
    // belongs to the second line.
    EXPECT_LT(values[0]->rect.top(), secondPage[0]->rect.top());

    const auto sums = named(doc, 0, QStringLiteral("ppDBCalcTotalCliente"));
    ASSERT_EQ(sums.size(), 1u);
    // 1520.50 + 830.00 + 99.90 = 2450.40, printed with a point for thousands and a comma for
    // decimals.
    EXPECT_EQ(text(*sums[0]), QStringLiteral("2.450,40"));
    // The second customer's sum also covers its four rows on page 1: 2500.00 + 410.35 + 12.00 +
    // 1000.00 + 0.50 + 7.25 = 3930.10. Using at(0) turns a missing item into an exception that
    // fails the test, where [0] would read past the end.
    EXPECT_EQ(text(*named(doc, 1, QStringLiteral("ppDBCalcTotalCliente")).at(0)), QStringLiteral("3.930,10"));
    EXPECT_EQ(text(*named(doc, 1, QStringLiteral("ppDBCalcTotalGeral")).at(0)), QStringLiteral("6.380,50"));
    EXPECT_EQ(text(*named(doc, 1, QStringLiteral("ppDBCalcLinhas")).at(0)), QStringLiteral("9"));
    // Column header and page header on every page, the page count known on the first one.
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(named(doc, p, QStringLiteral("ppLabelValor")).size(), 1u);
        EXPECT_EQ(text(*named(doc, p, QStringLiteral("ppSystemPagina")).at(0)),
            QStringLiteral("Página %1 de 2").arg(p + 1));
    }
}

TEST_F(SalesReport, CountersAndHandlersFollowTheBandPrints)
{
    Band& detail = *report->band(QStringLiteral("ppDetailBand1"));
    std::vector<std::pair<int, int>> counts; // (on page, in run) as each detail is about to print
    // A copy of the fixture's handler, taken before the next statement replaces it. A reference
    // would make the new handler call itself without end.
    const BandHandler divider = detail.beforePrint;
    detail.beforePrint = [&](Band& band) {
        counts.emplace_back(band.printCountOnPage(), band.printCount());
        divider(band);
    };
    int headers = 0;
    std::vector<int> headerPages;
    report->band(QStringLiteral("ppHeaderBand1"))->beforePrint = [&](Band&) {
        ++headers;
        // Read while the header is about to print, so the number must already be that of the page
        // being started.
        headerPages.push_back(report->pageNumber());
    };
    int reportBefore = 0;
    int reportAfter = 0;
    report->beforePrint = [&](Report& r) {
        ++reportBefore;
        // The caption is changed before any band is laid out, so it must show in the page headers;
        // the last check of the first run looks for it on page 2.
        r.get(QStringLiteral("ppLabelTitulo")).caption = QStringLiteral("Vendas de maio");
    };
    report->afterPrint = [&](Report&) { ++reportAfter; };

    const Document doc = report->run(pipelines);
    EXPECT_EQ(reportBefore, 1);
    EXPECT_EQ(reportAfter, 1);
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(headerPages, (std::vector<int> { 1, 2 }));
    ASSERT_EQ(counts.size(), 9u);
    // The counters are read before the band prints, so they hold the number of earlier prints: 0
    // for the first line, 6 for the seventh.
    EXPECT_EQ(counts[0], std::make_pair(0, 0));
    EXPECT_EQ(counts[6], std::make_pair(6, 6));
    // The eighth line does not fit on page 1: its handler already sees page 2.
    EXPECT_EQ(counts[7], std::make_pair(0, 7));
    // The count on the page restarts at the break while the count in the run goes on, so the ninth
    // line reads 1 and 8.
    EXPECT_EQ(counts[8], std::make_pair(1, 8));
    EXPECT_EQ(text(*named(doc, 1, QStringLiteral("ppLabelTitulo")).at(0)), QStringLiteral("Vendas de maio"));

    // A second run starts the counters again.
    counts.clear();
    report->run(pipelines);
    EXPECT_EQ(counts.front(), std::make_pair(0, 0));
}

TEST_F(SalesReport, GroupFootersSeeTheGroupsLastRow)
{
    Group& customer = *report->group(QStringLiteral("ppGroupCliente"));
    customer.footer().add(ElementKind::DataText, QStringLiteral("ppDBClienteRodape"), 0, 0, 30, 5).field
        = QStringLiteral("CLIENTE");
    QStringList seen;
    customer.footer().beforePrint = [&](Band&) {
        // Reads the pipeline directly while the footer prints. It must still stand on the last row
        // of the closing group, not on the first row of the next one: Fraldinha, not Costela.
        seen.append(
            pipelines.get(QStringLiteral("RBpp_Vendas")).fieldValue(QStringLiteral("PRODUTO")).toString());
    };
    const Document doc = report->run(pipelines);
    EXPECT_EQ(
        text(*named(doc, 0, QStringLiteral("ppDBClienteRodape")).at(0)), QStringLiteral("Açougue Central"));
    EXPECT_EQ(seen, (QStringList { QStringLiteral("Fraldinha"), QStringLiteral("Músculo") }));
}

TEST_F(SalesReport, GroupOnNewPageAndSummaryOnNewPage)
{
    report->group(QStringLiteral("ppGroupCliente"))->newPage = true;
    report->band(QStringLiteral("ppSummaryBand1"))->newPageBefore = true;
    const Document doc = report->run(pipelines);
    // One page for each customer and one for the summary. The first group starts on page 1 without
    // leaving a blank page ahead of it.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(
        text(*named(doc, 0, QStringLiteral("ppDBTextCliente")).at(0)), QStringLiteral("Açougue Central"));
    EXPECT_EQ(text(*named(doc, 1, QStringLiteral("ppDBTextCliente")).at(0)),
        QStringLiteral("Frigorífico Boa Vista"));
    EXPECT_EQ(named(doc, 1, QStringLiteral("ppDBTextProduto")).size(), 6u);
    EXPECT_EQ(named(doc, 2, QStringLiteral("ppDBCalcTotalGeral")).size(), 1u);
    EXPECT_EQ(named(doc, 2, QStringLiteral("ppDBTextProduto")).size(), 0u);
    EXPECT_EQ(text(*named(doc, 2, QStringLiteral("ppSystemPagina")).at(0)), QStringLiteral("Página 3 de 3"));
}

TEST_F(SalesReport, EmptyDataPrintsTheFrameOrNothing)
{
    // Takes the filled pipeline out first, then registers one with the same name and fields but no
    // rows, so the report finds it unchanged.
    pipelines.remove(QStringLiteral("RBpp_Vendas"));
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Vendas"),
        QStringList { QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR") }));
    int handlers = 0;
    report->beforePrint = [&](Report&) { ++handlers; };
    report->band(QStringLiteral("ppDetailBand1"))->beforePrint = [&](Band&) { ++handlers; };

    const Document frame = report->run(pipelines);
    ASSERT_EQ(frame.pageCount(), 1);
    EXPECT_EQ(named(frame, 0, QStringLiteral("ppDBTextProduto")).size(), 0u);
    EXPECT_EQ(text(*named(frame, 0, QStringLiteral("ppDBCalcTotalGeral")).at(0)), QStringLiteral("0,00"));
    // The one call is the report's own beforePrint; the detail handler does not run without rows.
    EXPECT_EQ(handlers, 1);

    report->printIfEmpty = false;
    // With printIfEmpty off the document has no pages, and the count staying at 1 shows that the
    // report's beforePrint is skipped too.
    EXPECT_EQ(report->run(pipelines).pageCount(), 0);
    EXPECT_EQ(handlers, 1);
}

TEST_F(SalesReport, NamedPartsAreFoundAndMissingOnesReported)
{
    // Lookup ignores case, and a group's footer band is found under the group's name followed by
    // Footer.
    EXPECT_EQ(report->band(QStringLiteral("ppgroupclienteFooter"))->kind(), BandKind::GroupFooter);
    EXPECT_EQ(report->element(QStringLiteral("PPDBCALCTOTALGERAL"))->kind(), ElementKind::Aggregate);
    EXPECT_EQ(report->element(QStringLiteral("ppNada")), nullptr);
    // element answers null for an unknown name, while get throws, so get suits callers that treat
    // the part as required.
    EXPECT_THROW(report->get(QStringLiteral("ppNada")), Error);
    Band& columns = *report->band(QStringLiteral("ppColumnHeaderBand1"));
    EXPECT_TRUE(columns.remove(QStringLiteral("ppLabelValor")));
    // The second removal finds nothing and says so with false instead of throwing.
    EXPECT_FALSE(columns.remove(QStringLiteral("ppLabelValor")));
    EXPECT_EQ(report->element(QStringLiteral("ppLabelValor")), nullptr);

    report->pipelineName = QStringLiteral("RBpp_NotaFiscal");
    try {
        report->run(pipelines);
        // Reached only if run accepts the unregistered name; without it the test would pass when
        // nothing is thrown.
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("RBpp_NotaFiscal")));
    }
}
