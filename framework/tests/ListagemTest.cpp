// Listings built at run time from a grid's columns.

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/ui/Form.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Shared setup for the listing tests: a grid bound to two rows in memory, and a database whose
// answers come from a scripted server. The members are built in declaration order, so the server
// exists before the connection made from it, and the dataset and form before the source and grid
// that point to them.
class Listagens : public ::testing::Test {
protected:
    Listagens()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        dados.AddField(QStringLiteral("CODIGO"), FieldType::Integer);
        dados.AddField(QStringLiteral("NOME"), FieldType::String, 40);
        dados.AddField(QStringLiteral("VALOR"), FieldType::Float);
        dados.CreateDataSet();
        // Two rows are enough to see one detail line per row. The accent and the apostrophe in the
        // first name are looked for later in the PDF text and in the page dump.
        for (const auto& [codigo, nome, valor] :
            { std::tuple { 10, "João D'Ávila", 1.5 }, { 11, "Maria Silva", 2.0 } }) {
            dados.Append();
            dados.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
            dados.FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromUtf8(nome));
            dados.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
            dados.Post();
        }
        grid.SetDataSource(&fonte);
    }

    // Columns of these widths over CODIGO, NOME, VALOR, CODIGO, NOME ...
    void colunas(const std::vector<int>& larguras)
    {
        const QStringList campos { "CODIGO", "NOME", "VALOR" };
        // The fields repeat after three columns. For five widths, column 4 is CODIGO again and
        // column 5 is NOME, while the numbered captions stay distinct, so a test can tell which
        // column was left out.
        for (std::size_t i = 0; i < larguras.size(); ++i)
            grid.AddColumn(campos[int(i % 3)], QStringLiteral("Coluna %1").arg(i + 1), larguras[i]);
    }

    // Captions in the order in which the band holds its elements, so comparing the list checks
    // both the choice of columns and their order.
    static QStringList rotulos(const report::Band& banda)
    {
        QStringList nomes;
        for (const auto& e : banda.elements())
            nomes << e->caption;
        return nomes;
    }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    db::MemoryDataset dados;
    db::DataSource fonte { &dados };
    ui::Form form { nullptr };
    ui::DBGrid grid { &form, QStringLiteral("DBGrid1") };
};

TEST_F(Listagens, GridThatFitsPrintsInPortraitAndToPdfWithTheTitle)
{
    colunas({ 60, 200, 80 });
    // The index counts from zero, so this hides "Coluna 3", the VALOR column. The older report
    // leaves a hidden column out, while the newer one lists it all the same.
    grid.Columns(2)->SetVisible(false);

    TF_Listagem antiga;
    antiga.CriaRelatorio(grid);
    EXPECT_EQ(rotulos(*antiga.ColumnHeaderBand1), (QStringList { "Coluna 1", "Coluna 2" }));
    EXPECT_EQ(antiga.DetailBand1->elements().size(), 2u);
    EXPECT_EQ(antiga.DetailBand1->elements()[1]->field, "NOME");
    // CODIGO is numeric: the older report right-aligns the value but keeps its title on the left.
    // The newer report, checked below, right-aligns the title as well.
    EXPECT_EQ(antiga.DetailBand1->elements()[0]->alignment, report::Alignment::Right);
    EXPECT_EQ(antiga.ColumnHeaderBand1->elements()[0]->alignment, report::Alignment::Left);
    EXPECT_EQ(antiga.page.orientation, report::Orientation::Portrait);

    TF_Listagem5 nova;
    nova.CriaRelatorio(grid);
    EXPECT_EQ(rotulos(*nova.ColumnHeaderBand1), (QStringList { "Coluna 1", "Coluna 2", "Coluna 3" }));
    EXPECT_EQ(nova.ColumnHeaderBand1->elements()[0]->alignment, report::Alignment::Right);
    EXPECT_EQ(nova.DetailBand1->elements()[1]->alignment, report::Alignment::Left);
    // Side by side, 10 pixels apart, the first at 1.
    const auto& e = nova.DetailBand1->elements();
    EXPECT_NEAR(e[0]->left, 25.4 / 96, 1e-9);
    // Positions are in millimetres, converted from pixels at 96 per inch. The second column starts
    // after the margin of 1, the first width of 60 and the gap of 10: 71 pixels, or about 18.79
    // mm.
    EXPECT_NEAR(e[1]->left, (1 + 60 + 10) * 25.4 / 96, 1e-9);

    // The title is set after the columns are built and before the document is prepared, which is
    // how it reaches the PDF text checked below.
    nova.QRLabel1->caption = QStringLiteral("Listagem ") + QStringLiteral("Fornecedores");
    const report::Document documento = nova.Prepara();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    report::writePdf(documento, pdf);
    const QString texto = test::pdfText(pdf, true);
    for (const char* parte : { "Listagem Fornecedores", "Coluna 2", "João D'Ávila", "Maria Silva",
             "NORVA - Sistemas Corporativos", "Emissão:", "Página:" })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
}

TEST_F(Listagens, TooWideTurnsToLandscapeOnceAndLeavesOutAColumnThatStillDoesNotFit)
{
    colunas({ 300, 300, 300, 600, 100 });
    TF_Listagem5 listagem;
    // Taken before the report is built, because turning the page moves this label and the test
    // measures by how much.
    const double emissao = listagem.QRLabel5->left;
    listagem.CriaRelatorio(grid);
    EXPECT_EQ(listagem.page.orientation, report::Orientation::Landscape);
    // One turn moves the label by 328 pixels, about 86.78 mm. Several columns are too many for
    // portrait here, so a shift applied per overflowing column would give a larger difference.
    EXPECT_NEAR(listagem.QRLabel5->left - emissao, 328 * 25.4 / 96, 1e-9);
    // The column of 600 is passed over without ending the listing: the narrower one after it still
    // finds room.
    EXPECT_EQ(rotulos(*listagem.ColumnHeaderBand1),
        (QStringList { "Coluna 1", "Coluna 2", "Coluna 3", "Coluna 5" }));
    EXPECT_EQ(listagem.DetailBand1->elements().size(), 4u);
    EXPECT_EQ(listagem.Prepara().pageSetup().orientation, report::Orientation::Landscape);
}

TEST_F(Listagens, BandedViewListsTheColumnsItShowsInTheirBandsOrder)
{
    ui::Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    ui::GridDBBandedTableView bandas { &form, QStringLiteral("cxGrid1DBBandedTableView1"), &cxGrid1 };
    bandas.SetDataSource(&fonte);
    bandas.AddBand(QStringLiteral("Fornecedor"));
    bandas.AddBand(QStringLiteral("Nota"))->SetFixedKind(ui::fkLeft);
    bandas.AddBand(QStringLiteral("Oculta"))->SetVisible(false);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int banda;
        bool visivel;
    };
    // The band numbers are indexes in the order the bands were added: 0 is "Fornecedor", 1 the
    // fixed "Nota", 2 the hidden "Oculta", and -1 puts the column in no band.
    const Coluna colunas[] = {
        { "NOME", "Razão Social", 0, true },
        { "VALOR", "Valor", 0, true },
        { "CODIGO", "Código", 1, true },
        { "VALOR", "Escondida", 0, false },
        { "NOME", "Na banda oculta", 2, true },
        { "CODIGO", "Sem banda", -1, true },
    };
    for (const Coluna& c : colunas) {
        ui::GridDBColumn* coluna = bandas.CreateColumn();
        coluna->SetFieldName(QString::fromUtf8(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetWidth(90);
        coluna->SetBandIndex(c.banda);
        coluna->SetVisible(c.visivel);
    }

    // The fixed band first, then the other bands; hidden columns and hidden bands left out.
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(bandas);
    EXPECT_EQ(rotulos(*listagem.ColumnHeaderBand1), (QStringList { "Código", "Razão Social", "Valor" }));
    ASSERT_EQ(listagem.DetailBand1->elements().size(), 3u);
    EXPECT_EQ(listagem.DetailBand1->elements()[0]->field, "CODIGO");
    EXPECT_EQ(listagem.DetailBand1->elements()[1]->field, "NOME");

    // Printed, the header band carries the titles and the detail band one line per row.
    listagem.QRLabel1->caption = QStringLiteral("Listagem Notas");
    const QString paginas = listagem.Prepara().dump();
    for (const char* parte : { "Listagem Notas", "Código", "Razão Social", "João D'Ávila", "Maria Silva" })
        EXPECT_TRUE(paginas.contains(QString::fromUtf8(parte))) << parte << "\n" << paginas.toStdString();
    for (const char* fora : { "Escondida", "Na banda oculta", "Sem banda" })
        EXPECT_FALSE(paginas.contains(QString::fromUtf8(fora))) << fora;

    // As a plain table view, every column is listed.
    TF_Listagem5 todas;
    // The cast picks the overload for a plain table view, which ignores bands and visibility, so
    // all six columns appear.
    todas.CriaRelatorio(static_cast<ui::GridDBTableView&>(bandas));
    EXPECT_EQ(todas.ColumnHeaderBand1->elements().size(), 6u);
}

TEST_F(Listagens, LogoIsReadOncePerReportAndAnEmptyDatasetPrintsOnlyInTheNewerReport)
{
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The rule's number is kept so that the test can ask how often this query reached the server.
    const int regra = server.addResult(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
        { { "LOGOTIPO", FieldType::Blob } }, { { png } });

    colunas({ 60, 200 });
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid);
    listagem.Prepara();
    listagem.Prepara();
    // Two preparations of the same report, one query: the picture loaded the first time is kept.
    EXPECT_EQ(server.timesMatched(regra), 1);
    EXPECT_FALSE(listagem.QRImage1->picture.isNull());

    // The newer report was built while there were rows and is prepared again after they are gone,
    // so the same object shows that an empty dataset still gives it a page.
    dados.EmptyTable();
    TF_Listagem antiga;
    antiga.CriaRelatorio(grid);
    EXPECT_EQ(antiga.Prepara().pageCount(), 0);
    EXPECT_GE(listagem.Prepara().pageCount(), 1);
}

} // namespace
