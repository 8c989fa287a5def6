// Detail levels of the grid view: the items of each invoice shown under its row, linked by key.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::FieldType;

// Sets up three invoices and their items in two unrelated datasets; the link is made by the grid
// view alone, through the key field names. Open details take up a row of their own in the master
// view, so row numbers shift as rows open and close, and the tests have to count with that.
class InvoiceItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        notas.AddField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), FieldType::Integer);
        notas.AddField(QStringLiteral("NOTA"), FieldType::String, 10);
        notas.CreateDataSet();
        for (const auto& [sequencial, nota] : { std::pair { 7, "NF-7" }, { 8, "NF-8" }, { 9, "NF-9" } }) {
            notas.Append();
            notas.Fields(0)->SetAsInteger(sequencial);
            notas.Fields(1)->SetAsString(QString::fromLatin1(nota));
            notas.Post();
        }
        notas.First();
        itens.AddField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), FieldType::Integer);
        itens.AddField(QStringLiteral("MATERIAL"), FieldType::String, 20);
        itens.CreateDataSet();
        // The items are not sorted by invoice: Boi and Vaca belong to 8, with Couro of 7 between
        // them. Details must therefore be found by key and not by position.
        for (const auto& [sequencial, material] : { std::pair { 8, "Boi" }, { 7, "Couro" }, { 8, "Vaca" } })
            addItem(sequencial, material);
        itens.First();

        cxGrid1.SetBounds(0, 0, 400, 300);
        view_Notas.SetDataSource(&DS_Notas);
        view_NotasNota.SetFieldName(QStringLiteral("NOTA"));
        view_Itens.SetDataSource(&DS_Itens);
        view_ItensMaterial.SetFieldName(QStringLiteral("MATERIAL"));
        view_ItensMaterial.SetCaption(QStringLiteral("Material"));
        view_ItensSequencial.SetFieldName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
        // The key column is hidden, yet it still takes index 0 in the detail model, which leaves
        // MATERIAL at index 1.
        view_ItensSequencial.SetVisible(false);
        view_Itens.SetMasterKeyFieldNames(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
        view_Itens.SetDetailKeyFieldNames(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
        // The second level hangs under the first, so giving it a view makes that view the detail
        // of view_Notas.
        cxGrid1Level2.SetGridView(&view_Itens);
    }

    // Also called in the middle of a test, to check that an open detail picks up a record added
    // later.
    void addItem(int sequencial, const char* material)
    {
        itens.Append();
        itens.Fields(0)->SetAsInteger(sequencial);
        itens.Fields(1)->SetAsString(QString::fromLatin1(material));
        itens.Post();
    }

    // Writes the rows as a person would read them from top to bottom: a master row by its number,
    // an open detail as its materials in brackets. With the first invoice open this gives "NF-7
    // [Couro] NF-8 NF-9".
    std::string walk() const
    {
        QStringList rows;
        for (int row = 0; row < view_Notas.RowCount(); ++row) {
            const GridRowInfo info = view_Notas.RowInfo(row);
            if (info.Kind == GridRowKind::Detail) {
                QStringList items;
                const QAbstractItemModel* model = view_Notas.detailTable(row)->model();
                // The column index comes from view_Itens whatever the detail view is, so a
                // replacement view must also have its material column second.
                for (int r = 0; r < model->rowCount(); ++r)
                    items << model->data(model->index(r, view_ItensMaterial.Index())).toString();
                rows << QStringLiteral("[%1]").arg(items.join(QLatin1Char(',')));
            } else {
                rows << view_Notas.DisplayText(row, &view_NotasNota);
            }
        }
        return rows.join(QLatin1Char(' ')).toStdString();
    }

    db::MemoryDataset notas;
    db::MemoryDataset itens;
    db::DataSource DS_Notas { &notas };
    db::DataSource DS_Itens { &itens };
    Form form { nullptr, QStringLiteral("TF_Notas") };
    Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    GridDBTableView view_Notas { &form, QStringLiteral("view_Notas"), &cxGrid1 };
    GridDBColumn view_NotasNota { &form, QStringLiteral("view_NotasNota"), &view_Notas };
    // Has no grid as parent, unlike view_Notas; it comes into the grid through the second level.
    GridDBTableView view_Itens { &form, QStringLiteral("view_Itens"), nullptr };
    GridDBColumn view_ItensSequencial { &form, QStringLiteral("view_ItensSequencial"), &view_Itens };
    GridDBColumn view_ItensMaterial { &form, QStringLiteral("view_ItensMaterial"), &view_Itens };
    GridLevel cxGrid1Level1 { &form, QStringLiteral("cxGrid1Level1"), &cxGrid1 };
    GridLevel cxGrid1Level2 { &form, QStringLiteral("cxGrid1Level2"), &cxGrid1Level1 };
};

TEST_F(InvoiceItems, MasterRowsWithDetailsExpandToTheirOwnRows)
{
    EXPECT_EQ(cxGrid1Level2.ClassName(), "TcxGridLevel");
    EXPECT_EQ(cxGrid1Level1.GridView(), &view_Notas);
    EXPECT_EQ(view_Notas.DetailView(), &view_Itens);
    // Positions in the items dataset, not key values: the records at 0 and 2 carry the key 8 of
    // the second invoice.
    EXPECT_EQ(view_Notas.DetailRecords(1), (std::vector<int> { 0, 2 }));
    // Only rows with details can open; the mark beside them says so.
    QAbstractItemModel* model = view_Notas.view()->model();
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "+");
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), "");
    EXPECT_FALSE(view_Notas.HasDetails(2));
    // Asking to open a row without details is accepted and changes nothing.
    view_Notas.SetMasterRowExpanded(2, true);
    EXPECT_EQ(walk(), "NF-7 NF-8 NF-9");

    view_Notas.SetAllMasterRowsExpanded(true);
    EXPECT_EQ(walk(), "NF-7 [Couro] NF-8 [Boi,Vaca] NF-9");
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "−");
    // Row 2 is NF-8, since the details of NF-7 take row 1. Its own details are the widget laid
    // over row 3, which is made taller to hold them.
    QTableView* items = view_Notas.detailTable(2);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(view_Notas.view()->indexWidget(model->index(3, 0)), items);
    EXPECT_GT(view_Notas.view()->rowHeight(3), view_Notas.view()->rowHeight(2));
    EXPECT_EQ(items->model()->headerData(view_ItensMaterial.Index(), Qt::Horizontal).toString(), "Material");
    EXPECT_TRUE(items->isColumnHidden(view_ItensSequencial.Index()));

    // A master row below the details is still its record; a detail row chosen is the item's row.
    view_Notas.SetFocusedRowIndex(4);
    EXPECT_EQ(notas.Fields(1)->AsString(), "NF-9");
    // The second row of this detail is the third item record: the choice must skip Couro, which
    // belongs to another invoice.
    items->setCurrentIndex(items->model()->index(1, 1));
    EXPECT_EQ(itens.Fields(1)->AsString(), "Vaca");

    // The mark beside a row closes it; a new item shows at once and makes its invoice expandable.
    emit view_Notas.view()->verticalHeader()->sectionClicked(0);
    EXPECT_EQ(walk(), "NF-7 NF-8 [Boi,Vaca] NF-9");
    // NF-9 gains its first item but stays closed, while Osso appears at once because the details
    // of NF-8 are open.
    addItem(9, "Sebo");
    addItem(8, "Osso");
    EXPECT_EQ(walk(), "NF-7 NF-8 [Boi,Vaca,Osso] NF-9");
    // Row 3 is NF-9 now that the details of NF-7 are closed; it had none when the test began.
    EXPECT_TRUE(view_Notas.HasDetails(3));
    view_Notas.SetAllMasterRowsExpanded(false);
    EXPECT_EQ(walk(), "NF-7 NF-8 NF-9");
}

TEST_F(InvoiceItems, ADetailViewThatGoesTakesItsRowsAlong)
{
    // Created with new so that the test can delete it while its rows are open, which the fixture's
    // member view would not allow.
    auto* outra = new GridDBTableView(&form, QStringLiteral("view_Outra"), nullptr);
    auto* sequencial = new GridDBColumn(&form, QStringLiteral("view_OutraSequencial"), outra);
    auto* material = new GridDBColumn(&form, QStringLiteral("view_OutraMaterial"), outra);
    sequencial->SetFieldName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    material->SetFieldName(QStringLiteral("MATERIAL"));
    outra->SetDataSource(&DS_Itens);
    outra->SetMasterKeyFieldNames(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    outra->SetDetailKeyFieldNames(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // Replaces the fixture's view_Itens as the detail; the same keys and dataset give the same
    // rows.
    cxGrid1Level2.SetGridView(outra);
    view_Notas.SetAllMasterRowsExpanded(true);
    EXPECT_EQ(walk(), "NF-7 [Couro] NF-8 [Boi,Vaca] NF-9");
    // The columns go before the view they belong to, the same order in which the fixture's members
    // are destroyed.
    delete material;
    delete sequencial;
    delete outra;
    // Deleting the view clears it from the master and closes the open rows, so nothing is left
    // pointing at it.
    EXPECT_EQ(view_Notas.DetailView(), nullptr);
    EXPECT_EQ(walk(), "NF-7 NF-8 NF-9");
}

} // namespace
