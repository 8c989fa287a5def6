// The plain DB grid and the grid view, driven as a person drives them.

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::DataSetState;
using db::FieldType;

// What the stand-in host does for a person's row selection: the view found by name gets the row.
void selectRow(Form& form, const QString& name, int row)
{
    auto* view = form.widget()->findChild<QAbstractItemView*>(name);
    ASSERT_NE(view, nullptr) << name.toStdString();
    const QModelIndex index = view->model()->index(row, 0);
    view->setCurrentIndex(index);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A click on a cell, with Ctrl held for a multiple selection.
void clickCell(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, modifiers);
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
}

class Grids : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = application().OnException;
        application().OnException = [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); };
        titulos.SetName(QStringLiteral("Q_Titulo"));
        titulos.AddField(QStringLiteral("TITULO"), FieldType::String, 10);
        titulos.AddField(QStringLiteral("FAVORECIDO"), FieldType::String, 30);
        titulos.AddField(QStringLiteral("VALOR"), FieldType::Float);
        titulos.AddField(QStringLiteral("SELECIONADO"), FieldType::Integer);
        titulos.CreateDataSet();
        const struct {
            const char* titulo;
            const char* favorecido;
            double valor;
            int selecionado;
        } rows[] = {
            { "T-1", "Granja Norte", 150.0, 0 },
            { "T-2", "Frigorífico Sul", 1234.5, 1 },
            { "T-3", "Abatedouro Leste", 99.99, 0 },
            { "T-4", "granja oeste", 10.0, 0 },
        };
        for (const auto& r : rows) {
            titulos.Append();
            titulos.FieldByName(QStringLiteral("TITULO"))->SetAsString(QString::fromUtf8(r.titulo));
            titulos.FieldByName(QStringLiteral("FAVORECIDO"))->SetAsString(QString::fromUtf8(r.favorecido));
            titulos.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(r.valor);
            titulos.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(r.selecionado);
            titulos.Post();
        }
        titulos.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
        titulos.First();
    }
    void TearDown() override { application().OnException = saved; }

    QString current() const { return titulos.FieldByName(QStringLiteral("TITULO"))->AsString(); }

    Application::ExceptionHandler saved;
    QStringList errors;
    db::MemoryDataset titulos;
    db::DataSource DS_Titulo { &titulos };
    Form form { nullptr, QStringLiteral("TF_Titulos") };
};

TEST_F(Grids, DBGridShowsColumnsAndFollowsTheCursorBothWays)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    EXPECT_EQ(DBGrid1.ClassName(), "TDBGrid");
    EXPECT_EQ(DBGrid1.view()->objectName(), "DBGrid1");
    // Without columns every visible field shows, titled by its label.
    ASSERT_EQ(DBGrid1.ColumnCount(), 4);
    EXPECT_EQ(DBGrid1.Columns(3)->Title(), "SELECIONADO");

    DBGrid1.AddColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 60);
    DBGrid1.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    ASSERT_EQ(DBGrid1.ColumnCount(), 2);
    QAbstractItemModel* model = DBGrid1.view()->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(DBGrid1.view()->columnWidth(0), 60);
    EXPECT_EQ(DBGrid1.rowCount(), 4);
    EXPECT_EQ(DBGrid1.cellText(1, 1), "1.234,50");
    EXPECT_TRUE(model->data(model->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    selectRow(form, QStringLiteral("DBGrid1"), 2);
    EXPECT_EQ(current(), "T-3");
    titulos.First();
    EXPECT_EQ(DBGrid1.view()->currentIndex().row(), 0);

    // Rows added, deleted and filtered show at once.
    titulos.Append();
    titulos.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("T-5"));
    titulos.Post();
    EXPECT_EQ(DBGrid1.rowCount(), 5);
    EXPECT_EQ(DBGrid1.view()->currentIndex().row(), 4);
    titulos.SetFilter(QStringLiteral("VALOR > 100"));
    titulos.SetFiltered(true);
    EXPECT_EQ(DBGrid1.rowCount(), 2);
    EXPECT_EQ(DBGrid1.cellText(1, 0), "T-2");
    titulos.Close();
    EXPECT_EQ(DBGrid1.rowCount(), 0);
}

TEST_F(Grids, DBGridReadOnlyTitleClickAndEnterToTheNextColumn)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.AddColumn(QStringLiteral("TITULO"));
    DBGrid1.AddColumn(QStringLiteral("FAVORECIDO"));
    DBGrid1.AddColumn(QStringLiteral("VALOR"));
    QAbstractItemModel* model = DBGrid1.view()->model();
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    DBGrid1.SetReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    QStringList clicked;
    DBGrid1.OnTitleClick = [&](DBGridColumn* Column) { clicked << Column->FieldName(); };
    emit DBGrid1.view()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringList { QStringLiteral("FAVORECIDO") });

    // The forms' key rule: Enter in a DB grid selects the next column, from the last to the first;
    // a hidden column is passed over.
    form.SetKeyPreview(true);
    form.OnKeyPress = [&](Component*, QChar& Key) {
        if (Key == QChar(13) && form.ActiveControl() == &DBGrid1)
            DBGrid1.SelectNextColumn();
    };
    DBGrid1.Columns(1)->SetVisible(false);
    person::focus(DBGrid1);
    EXPECT_EQ(DBGrid1.SelectedIndex(), 0);
    person::press(DBGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(DBGrid1.SelectedIndex(), 2);
    EXPECT_EQ(DBGrid1.SelectedField()->FieldName(), "VALOR");
    person::press(DBGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(DBGrid1.SelectedIndex(), 0);
    EXPECT_EQ(current(), "T-1");
}

TEST_F(Grids, DBGridCellEditPutsTheRowIntoEditAndMovingOnPostsIt)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.AddColumn(QStringLiteral("TITULO"));
    DBGrid1.AddColumn(QStringLiteral("FAVORECIDO"));
    QTableView* view = DBGrid1.view();
    view->resize(300, 200);
    const QModelIndex cell = view->model()->index(1, 1);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Frigorífico Sul Ltda"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents(); // the view commits the editor from its event queue
    EXPECT_EQ(titulos.State(), DataSetState::Edit);
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("FAVORECIDO"))->AsString(), "Frigorífico Sul Ltda");
    selectRow(form, QStringLiteral("DBGrid1"), 0);
    EXPECT_EQ(titulos.State(), DataSetState::Browse);
    titulos.SetRecNo(2);
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("FAVORECIDO"))->AsString(), "Frigorífico Sul Ltda");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Grids, DBGridMultipleSelectionKeepsBookmarks)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.SetOptions(dgTitles | dgMultiSelect);
    QTableView* view = DBGrid1.view();
    view->resize(400, 200);

    clickCell(view, 1, 0);
    clickCell(view, 3, 0, Qt::ControlModifier);
    EXPECT_EQ(current(), "T-4");
    ASSERT_EQ(DBGrid1.SelectedRows().Count(), 2);
    QStringList chosen;
    for (int i = 0; i < DBGrid1.SelectedRows().Count(); ++i) {
        titulos.GotoBookmark(DBGrid1.SelectedRows().Items(i));
        chosen << current();
    }
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("T-2"), QStringLiteral("T-4") }));
    EXPECT_TRUE(DBGrid1.SelectedRows().CurrentRowSelected());

    // Ctrl+click again takes a row out; code selects the current row too.
    clickCell(view, 1, 0, Qt::ControlModifier);
    EXPECT_EQ(DBGrid1.SelectedRows().Count(), 1);
    titulos.First();
    DBGrid1.SelectedRows().SetCurrentRowSelected(true);
    EXPECT_EQ(DBGrid1.SelectedRows().Count(), 2);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0, {}));

    // The bookmarks survive a filter that moves the rows, and follow them in the view.
    titulos.SetFilter(QStringLiteral("TITULO <> 'T-2'"));
    titulos.SetFiltered(true);
    EXPECT_EQ(DBGrid1.SelectedRows().Count(), 2);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(2, {})); // T-4 is now the third row
    DBGrid1.SelectedRows().Clear();
    EXPECT_EQ(DBGrid1.SelectedRows().Count(), 0);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}

} // namespace
