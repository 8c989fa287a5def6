/*
 * Runs a sales report over a query answered by a scripted server and checks the pages, the PDF
 * text, the painted preview and the statements sent. The fixture wires the path the data takes:
 * the server's handler answers the query, a pipeline registered by name wraps the query, and the
 * report finds its rows through that name. The tests then change one link of this chain, such as
 * the company parameter or the dataset behind a data source, before anything is read.
 */
#include "platform/report/DatasetPipeline.h"

#include <QPainter>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/report/tests/Fixtures.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

using db::Column;
using db::FieldType;

// The sales view as the scripted server answers it for one company.
class ScriptedSales : public ::testing::Test {
protected:
    reporttest::FixedClock clock;
    // Members are built in this order and destroyed in reverse: connection needs server, and
    // pipelines, which holds a pipeline over query, goes before query does.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database { QStringLiteral("Data_Base") };
    db::Query query;
    PipelineRegistry pipelines;
    std::unique_ptr<Report> report;

    ScriptedSales()
        : connection(server)
    {
        // Company 1 gets nine rows already in client order. Other companies get the columns
        // without rows, so an empty result still has its fields.
        server.addHandler(QStringLiteral("FROM NORVA_VEN\\.VW_VENDAS_CLIENTE"), [](db::scripted::Call& call) {
            if (call.value(QStringLiteral("EMPRESA")).toInt() != 1)
                return db::scripted::Answer::result(columns());
            return db::scripted::Answer::result(columns(),
                {
                    { QStringLiteral("Açougue Central"), QStringLiteral("Picanha"), 1520.5 },
                    { QStringLiteral("Açougue Central"), QStringLiteral("Alcatra"), 830.0 },
                    { QStringLiteral("Açougue Central"), QStringLiteral("Fraldinha"), 99.9 },
                    { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Costela"), 2500.0 },
                    { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Cupim"), 410.35 },
                    { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Maminha"), 12.0 },
                    { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Patinho"), 1000.0 },
                    { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Acém"), 0.5 },
                    { QStringLiteral("Frigorífico Boa Vista"), QStringLiteral("Músculo"), 7.25 },
                });
        });
        database.Attach(connection);
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Add(QStringLiteral("SELECT CLIENTE, PRODUTO, VALOR"));
        query.SQL().Add(QStringLiteral("  FROM NORVA_VEN.VW_VENDAS_CLIENTE"));
        query.SQL().Add(QStringLiteral(" WHERE CODIGO_EMPRESA = :EMPRESA"));
        query.SQL().Add(QStringLiteral(" ORDER BY CLIENTE, SEQUENCIA"));
        query.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
        // Gives VALOR its display format each time the query opens. The pipeline falls back to it
        // when asked for text without a format.
        query.AfterOpen = [](db::Dataset& d) {
            d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        };
        pipelines.add(std::make_unique<DatasetPipeline>(QStringLiteral("RBpp_Vendas"), query));
        report = reporttest::salesReport(QStringLiteral("RBpp_Vendas"));
    }

    static std::vector<Column> columns()
    {
        return { { QStringLiteral("CLIENTE"), FieldType::String, 60 },
            { QStringLiteral("PRODUTO"), FieldType::String, 60 },
            { QStringLiteral("VALOR"), FieldType::Float } };
    }
};

QString pdfText(const QString& path)
{
    return test::pdfText(path, true);
}

} // namespace

TEST_F(ScriptedSales, GroupedReportOverAQueryRendersToPdfDumpAndPreview)
{
    int detailPrints = 0;
    Band& detail = *report->band(QStringLiteral("ppDetailBand1"));
    // The fixture's report already has a handler here. It is copied before being replaced and
    // called from the new one; otherwise the divider logic that the golden text depends on would
    // be lost.
    const BandHandler divider = detail.beforePrint;
    detail.beforePrint = [&](Band& band) {
        ++detailPrints;
        divider(band);
    };

    const Document doc = report->run(pipelines);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(detailPrints, 9);
    // The query opened once, with the company bound as a parameter.
    const auto selects = server.statements(QStringLiteral("VW_VENDAS_CLIENTE"));
    ASSERT_EQ(selects.size(), 1u);
    ASSERT_EQ(selects[0].params.size(), 1u);
    EXPECT_EQ(selects[0].params[0].value.toInt(), 1);

    // The same golden as the in-memory listing: the divider missing above the first line of each page.
    reporttest::expectGolden(doc.dump(), QStringLiteral("vendas.txt"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vendas.pdf"));
    writePdf(doc, path);
    const QString text = pdfText(path);
    // The sums follow from the rows: 1520.50 + 830.00 + 99.90 = 2450.40 for the first client,
    // 3930.10 for the second and 6380.50 in total.
    for (const char* expected : { "Açougue Central", "Picanha", "1.520,50", "Fraldinha", "2.450,40",
             "Frigorífico Boa Vista", "Músculo", "3.930,10", "Total geral", "6.380,50", "Página 2 de 2" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("2.450,40")), text.indexOf(QStringLiteral("Costela")));

    // The preview paints page i at its zoom from the same pages: no handler runs, no statement is sent.
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Two pixels per millimetre, matching the zoom given to paintPage: a page 210 mm wide
        // needs 420 pixels.
        QImage image((doc.pageSizeMm() * 2.0).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        doc.paintPage(painter, i, 2.0);
    }
    EXPECT_EQ(detailPrints, 9);
    EXPECT_EQ(server.statements(QStringLiteral("VW_VENDAS_CLIENTE")).size(), 1u);
}

TEST_F(ScriptedSales, PipelineFollowsItsDataSourceAndTheRegistryLetsTheNameBeReused)
{
    db::DataSource source(&query);
    auto pipeline = std::make_unique<DatasetPipeline>(QStringLiteral("RBpp_NotaFiscal"), source);
    // Taken before the move, because the registry takes over the unique_ptr. The object itself
    // stays where it is.
    DatasetPipeline& p = *pipeline;
    pipelines.add(std::move(pipeline));
    p.first();
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(p.recordCount(), 9);
    // Without a format of its own the text is the field's display text.
    EXPECT_EQ(p.fieldText(QStringLiteral("valor"), QString()),
        query.FieldByName(QStringLiteral("VALOR"))->DisplayText());
    // A format passed in wins over the field's own: "0.0" gives a decimal comma and no thousands
    // separator.
    EXPECT_EQ(p.fieldText(QStringLiteral("VALOR"), QStringLiteral("0.0")), QStringLiteral("1520,5"));
    EXPECT_THROW(p.fieldValue(QStringLiteral("NADA")), Error);
    EXPECT_EQ(p.fieldNames(),
        (QStringList { QStringLiteral("CLIENTE"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR") }));

    // The pipeline goes through the source at each use instead of keeping the query it first saw,
    // so it fails once the source has no dataset, although the query still exists.
    source.SetDataSet(nullptr);
    EXPECT_THROW(p.first(), Error);

    // The next invoice's pipeline under the same name.
    EXPECT_TRUE(pipelines.remove(QStringLiteral("RBpp_NotaFiscal")));
    // p refers to the pipeline just removed and is not used from here on. The new one reads the
    // query directly, not through the emptied source.
    pipelines.add(std::make_unique<DatasetPipeline>(QStringLiteral("RBpp_NotaFiscal"), query));
    EXPECT_EQ(pipelines.get(QStringLiteral("RBpp_NotaFiscal")).recordCount(), 9);
}

TEST_F(ScriptedSales, AQueryWithoutRowsPrintsOnlyTheFrame)
{
    // The handler answers company 2 with columns but no rows. The report still makes one page,
    // without product lines and with a grand total of 0,00.
    query.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(2);
    const Document doc = report->run(pipelines);
    ASSERT_EQ(doc.pageCount(), 1);
    const QString dump = doc.dump();
    EXPECT_FALSE(dump.contains(QStringLiteral("ppDBTextProduto")));
    EXPECT_TRUE(dump.contains(QStringLiteral("ppDBCalcTotalGeral 70.0 26.0 40.0 5.0 \"0,00\"")));
}
