// The banded view of the reception items grid: bands with captions, a band fixed at the left,
// columns moved between bands and hidden by band -1.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Render.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::FieldType;

// Builds a grid of seven columns in three bands over three records held in memory. The columns are
// declared in a different order from the one expected on screen, so a passing test shows that
// bands, and not declaration order alone, decide the place of a column. Widths are small and fixed
// because the tests add them up.
class ReceptionGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        itens.SetName(QStringLiteral("Q_Item_Entrada"));
        itens.AddField(QStringLiteral("SELECIONADO"), FieldType::Integer);
        itens.AddField(QStringLiteral("CODIGO_MATERIAL"), FieldType::Integer);
        itens.AddField(QStringLiteral("NOME_MATERIAL"), FieldType::String, 40);
        itens.AddField(QStringLiteral("QUANTIDADE_CONVERSAO"), FieldType::Float);
        itens.AddField(QStringLiteral("PESO"), FieldType::Float);
        itens.AddField(QStringLiteral("ICMS"), FieldType::Float);
        itens.AddField(QStringLiteral("BASE_CALCULO_ICMS"), FieldType::Float);
        // Creates the dataset from the fields added so far, so it has to follow the AddField calls
        // and come before the first Append.
        itens.CreateDataSet();
        const struct {
            int codigo;
            const char* nome;
            double quantidade;
            double peso;
        } rows[] = { { 101, "Boi gordo", 12, 6120.5 }, { 102, "Vaca gorda", 8, 3480 },
            { 103, "Novilho", 20, 7400 } };
        for (const auto& r : rows) {
            itens.Append();
            itens.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
            itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsInteger(r.codigo);
            itens.FieldByName(QStringLiteral("NOME_MATERIAL"))->SetAsString(QString::fromUtf8(r.nome));
            itens.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->SetAsFloat(r.quantidade);
            itens.FieldByName(QStringLiteral("PESO"))->SetAsFloat(r.peso);
            itens.FieldByName(QStringLiteral("ICMS"))->SetAsFloat(12);
            itens.FieldByName(QStringLiteral("BASE_CALCULO_ICMS"))->SetAsFloat(r.peso * 10);
            itens.Post();
        }
        // Appending leaves the cursor on the last record. Going back to the first makes the later
        // choice of the third row a real move.
        itens.First();

        cxGrid1.SetBounds(0, 0, 360, 200);
        view_ItensEntrada.SetDataSource(&DS_Item_Entrada);
        // The fixed band is declared after the unnamed one and still shows first.
        semNome = view_ItensEntrada.AddBand();
        produto = view_ItensEntrada.AddBand(QStringLiteral("Produto"));
        produto->SetFixedKind(fkLeft);
        icmsBand = view_ItensEntrada.AddBand(QStringLiteral("ICMS"));
        // Ties each column to its field, caption and band. The three columns of the fixed band
        // come to 140 pixels and the two shown ones of the unnamed band to 120.
        const struct {
            GridDBBandedColumn* column;
            const char* field;
            const char* caption;
            GridBand* band;
        } columns[] = {
            { &view_ItensEntradaSel, "SELECIONADO", "", produto },
            { &view_ItensEntradaCodigo, "CODIGO_MATERIAL", "Código", produto },
            { &view_ItensEntradaNome, "NOME_MATERIAL", "Nome", produto },
            { &view_ItensEntradaQuantidade, "QUANTIDADE_CONVERSAO", "Quantidade", semNome },
            { &view_ItensEntradaPeso, "PESO", "Peso", semNome },
            { &view_ItensEntradaIcms, "ICMS", "ICMS", semNome },
            { &view_ItensEntradaBase, "BASE_CALCULO_ICMS", "Base Cálculo", icmsBand },
        };
        for (const auto& c : columns) {
            c.column->SetFieldName(QString::fromUtf8(c.field));
            c.column->SetCaption(QString::fromUtf8(c.caption));
            // The index is asked of the band, so the table does not depend on the order in which
            // the bands were added.
            c.column->SetBandIndex(c.band->Index());
            c.column->SetWidth(60);
        }
        // The integer field is shown as a check box with the values 1 and 0; each record starts
        // with 0.
        view_ItensEntradaSel.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
        // Has to follow the loop, which gives each column a width of 60.
        view_ItensEntradaSel.SetWidth(20);
        // Takes the column out of the band it was just given, so the tests start with ICMS hidden
        // and can bring it in.
        view_ItensEntradaIcms.SetBandIndex(-1);
    }

    // Field names of the columns as the header shows them, left to right.
    QStringList headerOrder(QTableView* table) const
    {
        QStringList fields;
        QHeaderView* header = table->horizontalHeader();
        // The header keeps logical sections, which match the view's column indexes, apart from
        // their places on screen. Walking the visual places and mapping each back gives the order
        // a person sees.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            // Hidden sections still count in the header. Skipping them lets the same helper serve
            // the main table and the fixed one, which hide different columns.
            if (!table->isColumnHidden(logical))
                fields << view_ItensEntrada.Columns(logical)->FieldName();
        }
        return fields;
    }

    // The members build on one another: dataset, data source, form, grid, view, columns.
    // Destruction runs the other way, so the columns go before their view and the dataset goes
    // last of these.
    db::MemoryDataset itens;
    db::DataSource DS_Item_Entrada { &itens };
    Form form { nullptr, QStringLiteral("TF_Nota_Entrada_Novo") };
    Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    GridDBBandedTableView view_ItensEntrada { &form, QStringLiteral("view_ItensEntrada"), &cxGrid1 };
    GridDBBandedColumn view_ItensEntradaSel { &form, QStringLiteral("view_ItensEntradaSel"),
        &view_ItensEntrada };
    GridDBBandedColumn view_ItensEntradaQuantidade { &form, QStringLiteral("view_ItensEntradaQuantidade"),
        &view_ItensEntrada };
    GridDBBandedColumn view_ItensEntradaCodigo { &form, QStringLiteral("view_ItensEntradaCodigo"),
        &view_ItensEntrada };
    GridDBBandedColumn view_ItensEntradaNome { &form, QStringLiteral("view_ItensEntradaNome"),
        &view_ItensEntrada };
    GridDBBandedColumn view_ItensEntradaPeso { &form, QStringLiteral("view_ItensEntradaPeso"),
        &view_ItensEntrada };
    GridDBBandedColumn view_ItensEntradaIcms { &form, QStringLiteral("view_ItensEntradaIcms"),
        &view_ItensEntrada };
    GridDBBandedColumn view_ItensEntradaBase { &form, QStringLiteral("view_ItensEntradaBase"),
        &view_ItensEntrada };
    // Set by SetUp from AddBand and not deleted by the fixture.
    GridBand* semNome = nullptr;
    GridBand* produto = nullptr;
    GridBand* icmsBand = nullptr;
};

// Compares the header with the view's own list of visible columns, then moves columns between
// bands at run time. QUANTIDADE_CONVERSAO is declared second but shows fourth, since the fixed
// band's three columns go before it.
TEST_F(ReceptionGrid, ColumnsShowBandByBandWithTheFixedBandFirst)
{
    EXPECT_EQ(view_ItensEntrada.ClassName(), "TcxGridDBBandedTableView");
    EXPECT_EQ(view_ItensEntradaPeso.ClassName(), "TcxGridDBBandedColumn");
    const QStringList expected { QStringLiteral("SELECIONADO"), QStringLiteral("CODIGO_MATERIAL"),
        QStringLiteral("NOME_MATERIAL"), QStringLiteral("QUANTIDADE_CONVERSAO"), QStringLiteral("PESO"),
        QStringLiteral("BASE_CALCULO_ICMS") };
    EXPECT_EQ(headerOrder(view_ItensEntrada.view()), expected);
    QStringList shown;
    for (const GridDBColumn* c : view_ItensEntrada.visibleColumns())
        shown << c->FieldName();
    EXPECT_EQ(shown, expected);
    // Band -1 hides the column; the data stays readable.
    EXPECT_TRUE(view_ItensEntrada.view()->isColumnHidden(view_ItensEntradaIcms.Index()));
    // Reads the first record's ICMS value through the hidden column.
    EXPECT_EQ(view_ItensEntrada.DisplayText(0, &view_ItensEntradaIcms), "12");

    // The category's switch: weight in place of quantity, and back.
    view_ItensEntradaQuantidade.SetBandIndex(-1);
    // ICMS comes back in another band than the one it was first given. It stands before
    // BASE_CALCULO_ICMS there, which is also the order in which the two columns are declared.
    view_ItensEntradaIcms.SetBandIndex(icmsBand->Index());
    EXPECT_EQ(headerOrder(view_ItensEntrada.view()),
        (QStringList { QStringLiteral("SELECIONADO"), QStringLiteral("CODIGO_MATERIAL"),
            QStringLiteral("NOME_MATERIAL"), QStringLiteral("PESO"), QStringLiteral("ICMS"),
            QStringLiteral("BASE_CALCULO_ICMS") }));
    // A hidden band hides its columns.
    icmsBand->SetVisible(false);
    EXPECT_TRUE(view_ItensEntrada.view()->isColumnHidden(view_ItensEntradaBase.Index()));
    // A hidden band has an empty rectangle, so no caption is left over the header.
    EXPECT_TRUE(view_ItensEntrada.bandRect(icmsBand->Index()).isEmpty());
}

// Band and column changes made inside an update are laid out once, at its end.
TEST_F(ReceptionGrid, ChangesInsideAnUpdateAreLaidOutWhenItEnds)
{
    // From here to EndUpdate the view takes in the new settings, but its header keeps the old
    // layout, as the two checks in between show.
    view_ItensEntrada.BeginUpdate();
    view_ItensEntradaQuantidade.SetBandIndex(-1);
    view_ItensEntradaIcms.SetBandIndex(icmsBand->Index());
    // ICMS was moved to this band one line earlier, so it ends up hidden with BASE_CALCULO_ICMS.
    // Four columns are left: three fixed ones and PESO.
    icmsBand->SetVisible(false);
    EXPECT_FALSE(view_ItensEntrada.view()->isColumnHidden(view_ItensEntradaQuantidade.Index()));
    EXPECT_FALSE(view_ItensEntrada.view()->isColumnHidden(view_ItensEntradaBase.Index()));
    view_ItensEntrada.EndUpdate();
    EXPECT_EQ(headerOrder(view_ItensEntrada.view()),
        (QStringList { QStringLiteral("SELECIONADO"), QStringLiteral("CODIGO_MATERIAL"),
            QStringLiteral("NOME_MATERIAL"), QStringLiteral("PESO") }));
    EXPECT_TRUE(view_ItensEntrada.bandRect(icmsBand->Index()).isEmpty());
}

TEST_F(ReceptionGrid, BandCaptionsStandOverTheirColumnsAndTheFixedBandStaysInPlace)
{
    QWidget* bar = view_ItensEntrada.bandBar();
    ASSERT_NE(bar, nullptr);
    QTableView* table = view_ItensEntrada.view();
    // QRect's bottom() is the last row of pixels inside the rectangle, so one more is where the
    // table has to begin. The same holds for right() in the band checks below.
    EXPECT_EQ(bar->geometry().bottom() + 1, table->geometry().top());

    // The fixed band is drawn by a second table, which hides the columns of the other bands.
    QTableView* fixed = view_ItensEntrada.fixedView();
    ASSERT_NE(fixed, nullptr);
    QStringList inFixed = headerOrder(fixed);
    EXPECT_EQ(inFixed,
        (QStringList { QStringLiteral("SELECIONADO"), QStringLiteral("CODIGO_MATERIAL"),
            QStringLiteral("NOME_MATERIAL") }));
    EXPECT_EQ(fixed->width(), 20 + 60 + 60);

    const QRect produtoRect = view_ItensEntrada.bandRect(produto->Index());
    EXPECT_EQ(produtoRect.width(), 140);
    const QRect semNomeRect = view_ItensEntrada.bandRect(semNome->Index());
    EXPECT_EQ(semNomeRect.left(), produtoRect.right() + 1);
    EXPECT_EQ(semNomeRect.width(), 120);
    const QRect icmsRect = view_ItensEntrada.bandRect(icmsBand->Index());
    const int base = view_ItensEntradaBase.Index();
    // The header gives a position relative to its viewport; the viewport's own offset in the table
    // is added to compare it with the band's rectangle.
    EXPECT_EQ(
        icmsRect.left(), table->horizontalHeader()->sectionViewportPosition(base) + table->viewport()->x());

    // Scrolled sideways, the fixed band keeps its place and the others move under it.
    cxGrid1.SetWidth(250);
    form.Show();
    // Stops the test if there is no range, since scrolling would then move nothing and the
    // comparisons after it would say nothing about the fixed band.
    ASSERT_GT(table->horizontalScrollBar()->maximum(), 0);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    // Compared with the rectangle taken before the scroll: the fixed band must not move at all,
    // while the last band must have gone left.
    EXPECT_EQ(view_ItensEntrada.bandRect(produto->Index()), produtoRect);
    EXPECT_LT(view_ItensEntrada.bandRect(icmsBand->Index()).left(), icmsRect.left());

    // A row chosen in the fixed part is the dataset's row, and the main part shows it chosen.
    fixed->setCurrentIndex(fixed->model()->index(2, view_ItensEntradaNome.Index()));
    // Row 2 is the third record. The choice travels from the fixed table to the dataset's cursor
    // and on to the main table's current row.
    EXPECT_EQ(itens.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger(), 103);
    EXPECT_EQ(table->currentIndex().row(), 2);

    // The picture shows the band bar over the header with the captions' band faces.
    const QImage image = renderImage(form);
    EXPECT_FALSE(image.isNull());
}

} // namespace
