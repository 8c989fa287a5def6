// Grouping in the grid view: group rows with counts, expanding and collapsing, footers per group
// and the walk over the rows in the order shown.

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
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

class GroupedItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        itens.SetName(QStringLiteral("Q_Itens"));
        itens.AddField(QStringLiteral("FORNECEDOR"), FieldType::String, 30);
        itens.AddField(QStringLiteral("CATEGORIA"), FieldType::Integer);
        itens.AddField(QStringLiteral("MATERIAL"), FieldType::String, 30);
        itens.AddField(QStringLiteral("VALOR"), FieldType::Float);
        itens.CreateDataSet();
        const struct {
            const char* fornecedor;
            int categoria;
            const char* material;
            double valor;
        } rows[] = {
            { "Granja Sul", 2, "Suíno", 30 },
            { "Frigorífico Norte", 1, "Boi", 100 },
            { "granja sul", 1, "Frango", 5 }, // the same group, whatever the case
            { "Frigorífico Norte", 1, "Vaca", 80 },
            { "Frigorífico Norte", 3, "Couro", 12.5 },
        };
        for (const auto& r : rows) {
            itens.Append();
            itens.FieldByName(QStringLiteral("FORNECEDOR"))->SetAsString(QString::fromUtf8(r.fornecedor));
            itens.FieldByName(QStringLiteral("CATEGORIA"))->SetAsInteger(r.categoria);
            itens.FieldByName(QStringLiteral("MATERIAL"))->SetAsString(QString::fromUtf8(r.material));
            itens.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(r.valor);
            itens.Post();
        }
        itens.First();
        cxGrid1.SetBounds(0, 0, 400, 300);
        view_Itens.SetDataSource(&DS_Itens);
        const struct {
            GridDBColumn* column;
            const char* field;
            const char* caption;
        } columns[] = {
            { &view_ItensFornecedor, "FORNECEDOR", "Fornecedor" },
            { &view_ItensCategoria, "CATEGORIA", "Categoria" },
            { &view_ItensMaterial, "MATERIAL", "Material" },
            { &view_ItensValor, "VALOR", "Valor" },
        };
        for (const auto& c : columns) {
            c.column->SetFieldName(QString::fromUtf8(c.field));
            c.column->SetCaption(QString::fromUtf8(c.caption));
        }
        view_ItensValor.SetDisplayFormat(QStringLiteral(",0.00"));
    }

    // The rows as shown: group rows by their text, data rows by their material.
    std::string walk(int from = 0, int count = -1) const
    {
        return rows().mid(from, count).join(QStringLiteral(" | ")).toStdString();
    }
    QStringList rows() const
    {
        QStringList rows;
        for (int row = 0; row < view_Itens.RowCount(); ++row) {
            const GridRowInfo info = view_Itens.RowInfo(row);
            switch (info.Kind) {
            case GridRowKind::Group:
                rows << QString(info.Level, QLatin1Char('>')) + view_Itens.GroupRowText(row);
                break;
            case GridRowKind::GroupFooter:
                rows << QStringLiteral("= %1").arg(view_Itens.GroupSummaryText(row, 0));
                break;
            case GridRowKind::Data:
            case GridRowKind::Detail:
                rows << view_Itens.DisplayText(row, &view_ItensMaterial);
                break;
            }
        }
        return rows;
    }

    QString current() const { return itens.FieldByName(QStringLiteral("MATERIAL"))->AsString(); }

    db::MemoryDataset itens;
    db::DataSource DS_Itens { &itens };
    Form form { nullptr, QStringLiteral("TF_Itens") };
    Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    GridDBTableView view_Itens { &form, QStringLiteral("view_Itens"), &cxGrid1 };
    GridDBColumn view_ItensFornecedor { &form, QStringLiteral("view_ItensFornecedor"), &view_Itens };
    GridDBColumn view_ItensCategoria { &form, QStringLiteral("view_ItensCategoria"), &view_Itens };
    GridDBColumn view_ItensMaterial { &form, QStringLiteral("view_ItensMaterial"), &view_Itens };
    GridDBColumn view_ItensValor { &form, QStringLiteral("view_ItensValor"), &view_Itens };
};

TEST_F(GroupedItems, GroupRowsWithCountsOpenAndCloseAndTheWalkReadsThemAsShown)
{
    view_ItensFornecedor.SetGroupIndex(0);
    EXPECT_EQ(view_Itens.GroupedColumnCount(), 1);
    // Grouped, every group starts closed.
    EXPECT_EQ(walk(), "Fornecedor: Frigorífico Norte (3) | Fornecedor: Granja Sul (2)");
    EXPECT_EQ(view_Itens.FocusedRowIndex(), -1); // the current row is in a closed group

    view_ItensCategoria.SetGroupIndex(1);
    view_ItensMaterial.SetSortOrder(soAscending);
    // A group row shows the values of its first row.
    view_Itens.FullExpand();
    EXPECT_EQ(walk(),
        "Fornecedor: Frigorífico Norte (3) | >Categoria: 1 (2) | Boi | Vaca | >Categoria: 3 (1) | Couro | "
        "Fornecedor: granja sul (2) | >Categoria: 1 (1) | Frango | >Categoria: 2 (1) | Suíno");
    const GridRowInfo group = view_Itens.RowInfo(1);
    EXPECT_EQ(group.GroupColumn, &view_ItensCategoria);
    EXPECT_EQ(group.GroupValue.toInt(), 1);
    EXPECT_EQ(group.RecordCount, 2);
    EXPECT_TRUE(group.Expanded);
    EXPECT_EQ(view_Itens.RowInfo(2).RecordIndex, 1);
    // The focused row follows the dataset's row through the groups.
    EXPECT_EQ(view_Itens.FocusedRowIndex(), 10);
    view_Itens.SetFocusedRowIndex(3);
    EXPECT_EQ(current(), "Vaca");

    // One group closed by the person's key, its row stays focused; the others keep their state.
    QTableView* table = view_Itens.view();
    table->setCurrentIndex(table->model()->index(0, 0));
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(table, &left);
    EXPECT_EQ(
        walk(0, 3), "Fornecedor: Frigorífico Norte (3) | Fornecedor: granja sul (2) | >Categoria: 1 (1)");
    EXPECT_EQ(table->currentIndex().row(), 0);
    // A change of a value regroups and keeps the open groups open.
    itens.Locate(QStringLiteral("MATERIAL"), QStringLiteral("Frango"));
    itens.Edit();
    itens.FieldByName(QStringLiteral("CATEGORIA"))->SetAsInteger(2);
    itens.Post();
    EXPECT_EQ(walk(1), "Fornecedor: granja sul (2) | >Categoria: 2 (2) | Frango | Suíno");

    view_Itens.FullCollapse();
    EXPECT_EQ(view_Itens.RowCount(), 2);
    view_ItensFornecedor.SetGroupIndex(-1);
    view_ItensCategoria.SetGroupIndex(-1);
    EXPECT_EQ(walk(), "Boi | Couro | Frango | Suíno | Vaca");
}

TEST_F(GroupedItems, GroupFootersSumTheirGroupsAndGroupRowsShowTheirText)
{
    view_ItensFornecedor.SetGroupIndex(0);
    view_Itens.AddGroupFooterSummary(&view_ItensValor, skSum);
    view_Itens.AddGroupFooterSummary(&view_ItensValor, skCount, QStringLiteral("0 itens"));
    view_Itens.FullExpand();
    EXPECT_EQ(walk(),
        "Fornecedor: Frigorífico Norte (3) | Boi | Vaca | Couro | = 192,50 | Fornecedor: Granja Sul (2) | "
        "Suíno | Frango | = 35,00");
    EXPECT_EQ(view_Itens.GroupSummaryText(4, 1), "3 itens");
    EXPECT_EQ(view_Itens.GroupSummaryText(0, 0), "192,50"); // the group row reads its group's too
    EXPECT_TRUE(view_Itens.GroupSummaryValue(1, 0).isNull()); // not on a data row

    // The model shows the group's text in the first column shown and the sums under their column.
    QAbstractItemModel* model = view_Itens.view()->model();
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "− Fornecedor: Frigorífico Norte (3)");
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), "");
    EXPECT_EQ(model->data(model->index(4, view_ItensValor.Index())).toString(), "192,50 3 itens");
    view_ItensFornecedor.SetVisible(false);
    EXPECT_EQ(model->data(model->index(0, view_ItensCategoria.Index())).toString(),
        "− Fornecedor: Frigorífico Norte (3)");
}

// Groups are made as they open; a subgroup left open inside a closed group is open again when
// the rows are grouped anew and its group opens.
TEST_F(GroupedItems, ASubgroupKeepsItsStateWhileItsGroupIsClosed)
{
    view_ItensFornecedor.SetGroupIndex(0);
    view_ItensCategoria.SetGroupIndex(1);
    view_Itens.SetRowExpanded(0, true);
    EXPECT_EQ(walk(),
        "Fornecedor: Frigorífico Norte (3) | >Categoria: 1 (2) | >Categoria: 3 (1) | "
        "Fornecedor: granja sul (2)");
    view_Itens.SetRowExpanded(1, true);
    view_Itens.SetRowExpanded(0, false);
    itens.Locate(QStringLiteral("MATERIAL"), QStringLiteral("Couro"));
    itens.Edit();
    itens.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(13);
    itens.Post();
    EXPECT_EQ(walk(), "Fornecedor: Frigorífico Norte (3) | Fornecedor: granja sul (2)");
    view_Itens.SetRowExpanded(0, true);
    EXPECT_EQ(
        walk(0, 5), "Fornecedor: Frigorífico Norte (3) | >Categoria: 1 (2) | Boi | Vaca | >Categoria: 3 (1)");
    // The walk of every row makes the groups not yet made.
    QStringList walked;
    view_Itens.walkExpanded([&](const GridRowInfo& info, const QString& text) {
        walked << (info.Kind == GridRowKind::Group ? text : QString::number(info.RecordIndex));
    });
    EXPECT_EQ(walked.join(QStringLiteral(" | ")).toStdString(),
        "Fornecedor: Frigorífico Norte (3) | Categoria: 1 (2) | 1 | 3 | Categoria: 3 (1) | 4 | "
        "Fornecedor: granja sul (2) | Categoria: 1 (1) | 2 | Categoria: 2 (1) | 0");
}

} // namespace
