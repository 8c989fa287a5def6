// The plain DB grid's draw-cell handler: the font colour it chooses for a cell is the colour the
// grid's model gives that cell and the colour its text is painted in, selected or not.

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Render.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::FieldType;

class MateriaisGrid : public ::testing::Test {
protected:
    db::MemoryDataset materiais;
    db::DataSource DS_Materiais { &materiais };
    Form form { nullptr, QStringLiteral("TF_Materiais") };
    DBGrid DBGrid1 { &form, QStringLiteral("DBGrid1") };

    MateriaisGrid()
    {
        materiais.AddField(QStringLiteral("NOME"), FieldType::String, 30);
        materiais.AddField(QStringLiteral("SITUACAO"), FieldType::String, 1);
        materiais.CreateDataSet();
        for (const char* situacao : { "D", "B", "D" }) {
            materiais.Append();
            materiais.Fields(0)->SetAsString(QStringLiteral("MMMMMMMMMMMM"));
            materiais.Fields(1)->SetAsString(QString::fromLatin1(situacao));
            materiais.Post();
        }
        materiais.First();
        DBGrid1.SetBounds(0, 0, 300, 120);
        DBGrid1.Font().SetColor(clNavy);
        DBGrid1.SetDataSource(&DS_Materiais);
        form.Show();
    }

    QVariant foreground(int row) const
    {
        const QTableView* view = DBGrid1.view();
        return view->model()->data(view->model()->index(row, 0), Qt::ForegroundRole);
    }
};

TEST_F(MateriaisGrid, TheColourAHandlerChoosesIsTheCellsForeground)
{
    // Without a handler the view keeps its own colours.
    EXPECT_FALSE(foreground(1).isValid());

    QStringList seen;
    DBGrid1.OnDrawColumnCell = [&](DBGrid* Sender, DBGridCellDraw& Cell) {
        EXPECT_EQ(Sender, &DBGrid1);
        seen << QStringLiteral("%1 %2 %3")
                    .arg(Cell.Row)
                    .arg(Cell.Column ? Cell.Column->FieldName() : QString())
                    .arg(Cell.Selected ? QStringLiteral("selected") : QString());
        if (Cell.DisplayText(QStringLiteral("SITUACAO")) == QLatin1String("B"))
            Cell.FontColor = clRed;
    };
    const struct {
        int row;
        TColor color;
    } cases[] = { { 0, clNavy }, { 1, clRed }, { 2, clNavy } };
    for (const auto& c : cases)
        EXPECT_EQ(foreground(c.row).value<QBrush>().color(), toQColor(c.color)) << c.row;
    EXPECT_EQ(seen,
        (QStringList {
            QStringLiteral("0 NOME selected"), QStringLiteral("1 NOME "), QStringLiteral("2 NOME ") }));
}

TEST_F(MateriaisGrid, ASelectedCellIsWrittenInTheColourChosen)
{
    // Pixels of the selected cell whose green stands out: text written in lime.
    auto limePixels = [&] {
        const QImage image = renderImage(form);
        const QTableView* view = DBGrid1.view();
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        int count = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor pixel = image.pixelColor(view->viewport()->mapTo(form.widget(), QPoint(x, y)));
                count += pixel.green() > 150 && pixel.red() < 100 && pixel.blue() < 100 ? 1 : 0;
            }
        return count;
    };
    ASSERT_TRUE(DBGrid1.cellDraw(0, 0).Selected);
    EXPECT_EQ(limePixels(), 0);
    DBGrid1.OnDrawColumnCell = [](DBGrid*, DBGridCellDraw& Cell) { Cell.FontColor = clLime; };
    EXPECT_GT(limePixels(), 0);
}

// A picture the handler gives a cell is drawn at its offset from the cell's corner in place of the
// text, selected or not; the other cells keep their text.
TEST_F(MateriaisGrid, APictureTheHandlerGivesIsDrawnInPlaceOfTheText)
{
    QImage magenta(6, 6, QImage::Format_ARGB32);
    magenta.fill(QColor(255, 0, 255));
    DBGrid1.OnDrawColumnCell = [&](DBGrid*, DBGridCellDraw& Cell) {
        // Every situation cell, and the selected name cell.
        if (Cell.Column && (Cell.Column->FieldName() == QLatin1String("SITUACAO") || Cell.Selected)) {
            Cell.Image = magenta;
            Cell.ImageOffset = QPoint(4, 3);
        }
    };
    const QImage image = renderImage(form);
    const QTableView* view = DBGrid1.view();
    const auto at = [&](int row, int column, QPoint p) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return image.pixelColor(view->viewport()->mapTo(form.widget(), cell.topLeft() + p));
    };
    // Pixels of the cell written in the grid's navy text.
    const auto textPixels = [&](int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        int count = 0;
        for (int x = 0; x < cell.width(); ++x)
            for (int y = 0; y < cell.height(); ++y) {
                const QColor c = at(row, column, QPoint(x, y));
                count += c.blue() > 90 && c.red() < 60 && c.green() < 60 ? 1 : 0;
            }
        return count;
    };
    ASSERT_TRUE(DBGrid1.cellDraw(0, 0).Selected);
    const std::pair<int, int> cells[] = { { 0, 0 }, { 0, 1 }, { 1, 1 } };
    for (const auto& [row, column] : cells) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row).arg(column).toStdString());
        EXPECT_EQ(at(row, column, QPoint(6, 5)), QColor(255, 0, 255));
        EXPECT_EQ(at(row, column, QPoint(9, 8)), QColor(255, 0, 255));
        EXPECT_NE(at(row, column, QPoint(3, 2)), QColor(255, 0, 255));
        EXPECT_NE(at(row, column, QPoint(10, 9)), QColor(255, 0, 255));
    }
    EXPECT_EQ(textPixels(1, 1), 0);
    EXPECT_GT(textPixels(1, 0), 0);
}

// Releasing a mouse button over the cells or over the titles tells the handler; pressing does not.
TEST_F(MateriaisGrid, ReleasingTheMouseOverTheGridRunsItsHandler)
{
    int released = 0;
    DBGrid1.OnMouseUp = [&](Component* Sender) {
        EXPECT_EQ(Sender, &DBGrid1);
        ++released;
    };
    QTableView* view = DBGrid1.view();
    const auto send = [](QWidget* widget, QEvent::Type type) {
        const QPointF at(5, 5);
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(view->viewport(), QEvent::MouseButtonPress);
    EXPECT_EQ(released, 0);
    send(view->viewport(), QEvent::MouseButtonRelease);
    EXPECT_EQ(released, 1);
    send(view->horizontalHeader()->viewport(), QEvent::MouseButtonRelease);
    EXPECT_EQ(released, 2);
}

} // namespace
