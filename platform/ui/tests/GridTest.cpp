// The plain DB grid and the grid view, driven as a person drives them.

#include <functional>
#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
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
#include "platform/ui/GridView.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::DataSetState;
using db::FieldType;

// What the stand-in host does for a person's row selection: the view found by name gets the row.
void selectRow(Form& form, const QString& name, int row)
{
    // findChild matches the widget's object name, which both kinds of grid set to the component's
    // name. A grid view has no table until it is shown or view() is called, so a test that picks
    // rows there by name must first have done one of these.
    auto* view = form.widget()->findChild<QAbstractItemView*>(name);
    // ASSERT_NE in a helper returns from the helper alone. The calling test goes on, so its next
    // cursor check fails as well.
    ASSERT_NE(view, nullptr) << name.toStdString();
    const QModelIndex index = view->model()->index(row, 0);
    // Making the index current is what carries the row to the dataset's cursor. The selection
    // below then covers the whole row and replaces whatever was selected before.
    view->setCurrentIndex(index);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A click on a cell, with Ctrl held for a multiple selection.
void clickCell(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // visualRect answers in viewport coordinates, so the events go to the viewport and not to the
    // view. The view needs a size and laid-out rows first, which is why the tests that click
    // resize it beforehand.
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, modifiers);
    // sendEvent delivers at once, without the event queue, so the selection and the cursor have
    // already moved when clickCell returns.
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
}

// The fixture holds four titles in memory, a data source over them and an empty form on which
// tests build their grids. The order of the members matters: they are destroyed in reverse, so the
// form goes before the data source, and the source before the dataset it points to. Grids made as
// locals in a test go before all of them.
class Grids : public ::testing::Test {
protected:
    QStringList errors;
    // Errors the controls report end up in the list instead of stopping the test. Tests read it
    // afterwards, either to find the expected message or to prove that nothing was reported. The
    // list is declared first because the lambda writes to it.
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
    db::MemoryDataset titulos;
    db::DataSource DS_Titulo { &titulos };
    Form form { nullptr, QStringLiteral("TF_Titulos") };

    void SetUp() override
    {
        titulos.SetName(QStringLiteral("Q_Titulo"));
        titulos.AddField(QStringLiteral("TITULO"), FieldType::String, 10);
        titulos.AddField(QStringLiteral("FAVORECIDO"), FieldType::String, 30);
        titulos.AddField(QStringLiteral("VALOR"), FieldType::Float);
        titulos.AddField(QStringLiteral("SELECIONADO"), FieldType::Integer);
        titulos.CreateDataSet();
        // Later checks depend on these exact values. The amounts add up to 1494.49, 99.99 shows as
        // 100,0 with one decimal, T-2 alone is marked as selected, and the lower-case "granja
        // oeste" has to sort beside "Granja Norte".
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
        // The format asks for grouped thousands and two decimals, and the text comes out with
        // Brazilian separators: 1234.5 shows as 1.234,50.
        titulos.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
        // Appending leaves the cursor on T-4. Going back to the first row lets each test start
        // from T-1.
        titulos.First();
    }
    // Names the title under the dataset's cursor, so a test can tell where a click, a key or a
    // bookmark has taken it.
    QString current() const { return titulos.FieldByName(QStringLiteral("TITULO"))->AsString(); }
};

TEST_F(Grids, DBGridShowsColumnsAndFollowsTheCursorBothWays)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    EXPECT_EQ(DBGrid1.ClassName(), "TDBGrid");
    EXPECT_EQ(DBGrid1.view()->objectName(), "DBGrid1");
    // Without columns every visible field shows, titled by its label.
    ASSERT_EQ(DBGrid1.ColumnCount(), 4);
    // No label was set on the field, so the label, and with it the title, is the field's name.
    EXPECT_EQ(DBGrid1.Columns(3)->Title(), "SELECIONADO");

    // The first column added by hand takes the place of the implied ones. The count therefore
    // falls from 4 to 2 and does not rise to 6.
    DBGrid1.AddColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 60);
    DBGrid1.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    ASSERT_EQ(DBGrid1.ColumnCount(), 2);
    QAbstractItemModel* model = DBGrid1.view()->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(DBGrid1.view()->columnWidth(0), 60);
    EXPECT_EQ(DBGrid1.rowCount(), 4);
    // Column 1 is now VALOR, the second of the added columns, and its text goes through the
    // field's own format.
    EXPECT_EQ(DBGrid1.cellText(1, 1), "1.234,50");
    // The role may hold a vertical flag beside the horizontal one, so the test masks for
    // AlignRight and does not compare for equality.
    EXPECT_TRUE(
        model->data(model->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    // First from the grid to the dataset, by choosing row 2, then from the dataset to the grid, by
    // moving the cursor with First().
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
    // T-5 was posted without a VALOR, so the filter drops it along with T-3 (99.99) and T-4 (10).
    // T-1 and T-2 remain, and T-2 is row 1.
    titulos.SetFilter(QStringLiteral("VALOR > 100"));
    titulos.SetFiltered(true);
    EXPECT_EQ(DBGrid1.rowCount(), 2);
    EXPECT_EQ(DBGrid1.cellText(1, 0), "T-2");
    titulos.Close();
    EXPECT_EQ(DBGrid1.rowCount(), 0);
}

// A column the form gives no width shows its widest value whole (a posted one too), its head
// whole and, for a text of known size, that size; a huge text stops at a sensible maximum.
TEST_F(Grids, AColumnWithoutAWidthShowsItsWidestValueAndItsHeadWhole)
{
    db::MemoryDataset lista;
    lista.AddField(QStringLiteral("TITULO"), FieldType::String, 10);
    lista.AddField(QStringLiteral("FAVORECIDO"), FieldType::String, 30);
    lista.AddField(QStringLiteral("VALOR"), FieldType::Float);
    lista.AddField(QStringLiteral("OBSERVACAO"), FieldType::Memo);
    lista.CreateDataSet();
    lista.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    lista.Append();
    lista.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("T-1"));
    lista.FieldByName(QStringLiteral("FAVORECIDO"))->SetAsString(QStringLiteral("BOI GORDO DO VALE LTDA"));
    lista.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(184350);
    // Two thousand wide letters go far beyond the automatic maximum, so the width of this column
    // must equal the limit exactly and not merely reach some minimum.
    lista.FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QString(2000, u'W'));
    lista.Post();
    db::DataSource DS_Lista { &lista };

    Grid cxGrid2 { &form, QStringLiteral("cxGrid2") };
    GridDBTableView view { &form, QStringLiteral("view_Lista"), &cxGrid2 };
    GridDBColumn titulo { &form, QStringLiteral("view_ListaTitulo"), &view };
    GridDBColumn favorecido { &form, QStringLiteral("view_ListaFavorecido"), &view };
    GridDBColumn valor { &form, QStringLiteral("view_ListaValor"), &view };
    GridDBColumn observacao { &form, QStringLiteral("view_ListaObservacao"), &view };
    const std::pair<GridDBColumn*, const char*> campos[] = { { &titulo, "TITULO" },
        { &favorecido, "FAVORECIDO" }, { &valor, "VALOR" }, { &observacao, "OBSERVACAO" } };
    for (const auto& [coluna, campo] : campos)
        coluna->SetFieldName(QString::fromLatin1(campo));
    // The caption is much longer than the value "T-1" and the ten characters of the field, so here
    // the head decides the width of column 0.
    titulo.SetCaption(QStringLiteral("Título do documento a pagar"));
    view.SetDataSource(&DS_Lista);
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    // This grid is given no columns and shows the fields in their order. Index i therefore means
    // the same field as in the view, and one set of checks can serve both.
    DBGrid1.SetDataSource(&DS_Lista);

    // Cells and head are measured with the fonts of the widgets themselves, since the two may
    // differ. Fixed pixel figures would depend on the machine's fonts.
    const QFontMetrics cells(view.view()->font());
    const QFontMetrics head(view.view()->horizontalHeader()->font());
    // The widest an automatic column gets: 48 average characters plus the 12 pixels of margin that
    // a cell is given around its text.
    const int maximo = 48 * cells.averageCharWidth() + 12;
    struct Caso {
        const char* grade;
        std::function<int(int)> largura; // the width on screen of column i
    } casos[] = { { "view", [&](int i) { return view.view()->columnWidth(i); } },
        { "DBGrid", [&](int i) { return DBGrid1.view()->columnWidth(i); } } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grade);
        // The minimum is the longer of two demands: the widest text with its margin, and the
        // field's declared size of 30 average characters. Whichever is larger in the current font,
        // both checks must hold.
        EXPECT_GE(c.largura(1), cells.horizontalAdvance(QStringLiteral("BOI GORDO DO VALE LTDA")) + 12);
        EXPECT_GE(c.largura(1), 30 * cells.averageCharWidth());
        EXPECT_GE(c.largura(2), cells.horizontalAdvance(QStringLiteral("184.350,00")) + 12);
        EXPECT_EQ(c.largura(3), maximo);
    }
    // A head is given a margin of 16 pixels, against 12 for a cell.
    EXPECT_GE(view.view()->columnWidth(0), head.horizontalAdvance(titulo.Caption()) + 16);

    // The new amount is much wider than 184.350,00, so the column passes the check below only if
    // the post caused it to be measured again.
    lista.Edit();
    lista.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(123456789.5);
    lista.Post();
    EXPECT_GE(view.view()->columnWidth(2), cells.horizontalAdvance(QStringLiteral("123.456.789,50")) + 12);

    // Rows a run appends with the controls held are measured once the event loop is reached,
    // as the grid paints, also when nothing reads the widths through the view.
    QTableView* tabela = view.view();
    // While the controls are held they do not follow the appended rows one by one. EnableControls
    // must close the pair before the grid can catch up.
    lista.DisableControls();
    for (const char* nome : { "FRIGORIFICO SANTA CLARA LTDA", "COOPERATIVA DOS CRIADORES" }) {
        lista.Append();
        lista.FieldByName(QStringLiteral("FAVORECIDO"))->SetAsString(QString::fromLatin1(nome));
        lista.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(98765432101.25);
        lista.Post();
    }
    lista.EnableControls();
    // Measuring waits for the event loop, so the events have to run before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_GE(
        tabela->columnWidth(1), cells.horizontalAdvance(QStringLiteral("FRIGORIFICO SANTA CLARA LTDA")) + 12);
    EXPECT_GE(tabela->columnWidth(2), cells.horizontalAdvance(QStringLiteral("98.765.432.101,25")) + 12);

    // Texts measured before are measured again in a larger font: the widths kept are the old font's.
    QFont maior = tabela->font();
    maior.setPointSizeF(maior.pointSizeF() * 2);
    tabela->setFont(maior);
    // The appended text is short on purpose. The column can reach the width checked below only if
    // the old, longer texts are measured again in the doubled font.
    lista.Append();
    lista.FieldByName(QStringLiteral("FAVORECIDO"))->SetAsString(QStringLiteral("BOI"));
    lista.Post();
    QCoreApplication::processEvents();
    const QFontMetrics grandes(maior);
    EXPECT_GE(tabela->columnWidth(1),
        grandes.horizontalAdvance(QStringLiteral("FRIGORIFICO SANTA CLARA LTDA")) + 12);
    EXPECT_GE(tabela->columnWidth(2), grandes.horizontalAdvance(QStringLiteral("98.765.432.101,25")) + 12);
}

TEST_F(Grids, DBGridReadOnlyTitleClickAndEnterToTheNextColumn)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.AddColumn(QStringLiteral("TITULO"));
    DBGrid1.AddColumn(QStringLiteral("FAVORECIDO"));
    DBGrid1.AddColumn(QStringLiteral("VALOR"));
    QAbstractItemModel* model = DBGrid1.view()->model();
    // The model's flags decide whether a cell can be edited. The grid starts out editable, and
    // SetReadOnly must take the flag away from a model that is already in use.
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    DBGrid1.SetReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    QStringList clicked;
    DBGrid1.OnTitleClick = [&](DBGridColumn* Column) { clicked << Column->FieldName(); };
    // Emitting the header's own signal stands for the click, so the test needs no mouse position
    // and no visible header. Section 1 is the second column, FAVORECIDO.
    emit DBGrid1.view()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringList { QStringLiteral("FAVORECIDO") });

    // The forms' key rule: Enter in a DB grid selects the next column, from the last to the first;
    // a hidden column is passed over.
    form.SetKeyPreview(true);
    form.OnKeyPress = [&](Component*, QChar& Key) {
        // Character 13 is the carriage return that Enter produces. The check on ActiveControl
        // keeps the rule to this grid, so focus must be set before the keys are pressed.
        if (Key == QChar(13) && form.ActiveControl() == &DBGrid1)
            DBGrid1.SelectNextColumn();
    };
    // Hiding a column does not renumber the others. Enter therefore goes from 0 to 2, and the next
    // one wraps from 2 back to 0.
    DBGrid1.Columns(1)->SetVisible(false);
    person::focus(DBGrid1);
    EXPECT_EQ(DBGrid1.SelectedIndex(), 0);
    person::press(DBGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(DBGrid1.SelectedIndex(), 2);
    EXPECT_EQ(DBGrid1.SelectedField()->FieldName(), "VALOR");
    person::press(DBGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(DBGrid1.SelectedIndex(), 0);
    // Enter moved along the columns alone; the dataset's cursor is still on the first row.
    EXPECT_EQ(current(), "T-1");
}

TEST_F(Grids, DBGridCellEditPutsTheRowIntoEditAndMovingOnPostsIt)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.AddColumn(QStringLiteral("TITULO"));
    DBGrid1.AddColumn(QStringLiteral("FAVORECIDO"));
    QTableView* view = DBGrid1.view();
    // The view is not shown, so it is given a size by hand for the cell and its editor to have a
    // place.
    view->resize(300, 200);
    const QModelIndex cell = view->model()->index(1, 1);
    // Making the cell current moves the cursor to T-2 before the editor opens. The text typed goes
    // to the cursor's row, so opening the editor first could change another row.
    view->setCurrentIndex(cell);
    view->edit(cell);
    // Qt's item delegate makes the editor as a child of the viewport, so the line edit can be
    // found there once edit() has returned.
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Frigorífico Sul Ltda"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents(); // the view commits the editor from its event queue
    // Committing the cell writes the field and leaves the row in Edit. The post comes when the
    // cursor moves on, as selecting row 0 shows below.
    EXPECT_EQ(titulos.State(), DataSetState::Edit);
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("FAVORECIDO"))->AsString(), "Frigorífico Sul Ltda");
    selectRow(form, QStringLiteral("DBGrid1"), 0);
    EXPECT_EQ(titulos.State(), DataSetState::Browse);
    // Record numbers start at 1, so 2 is T-2. Going back to it proves that the text was stored
    // with the row and did not merely stay in the edit buffer.
    titulos.SetRecNo(2);
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("FAVORECIDO"))->AsString(), "Frigorífico Sul Ltda");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Grids, DBGridMultipleSelectionKeepsBookmarks)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    // The second click can add a row instead of replacing the first because dgMultiSelect is among
    // the options.
    DBGrid1.SetOptions(dgTitles | dgMultiSelect);
    QTableView* view = DBGrid1.view();
    view->resize(400, 200);

    clickCell(view, 1, 0);
    clickCell(view, 3, 0, Qt::ControlModifier);
    EXPECT_EQ(current(), "T-4");
    ASSERT_EQ(DBGrid1.SelectedRows().Count(), 2);
    QStringList chosen;
    // Going to a bookmark moves the dataset's cursor. The loop ends on T-4, one of the selected
    // rows, and so CurrentRowSelected() answers true afterwards.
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
    // This selects the cursor's row, T-1, beside T-4. The table must show it too, so the selection
    // runs from code to screen as well as the other way.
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

// The selected rows are found again after rows before them are deleted or inserted; an insert
// goes on undisturbed and the rows are found once it is posted.
TEST_F(Grids, DBGridBookmarksFollowTheirRowsAfterDeletesAndInserts)
{
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.SetOptions(dgTitles | dgMultiSelect);
    QTableView* view = DBGrid1.view();
    view->resize(400, 200);
    // The rows are clicked out of order, 3, 1 and 2, so that the order of choosing can be told
    // apart from the order in the dataset.
    clickCell(view, 3, 0);
    clickCell(view, 1, 0, Qt::ControlModifier);
    clickCell(view, 2, 0, Qt::ControlModifier);
    // Reads the titles behind the bookmarks by visiting them. It saves the cursor and puts it
    // back, so a check does not change the row the next step works on.
    const auto chosen = [&] {
        QStringList titles;
        const db::Bookmark back = titulos.GetBookmark();
        for (int i = 0; i < DBGrid1.SelectedRows().Count(); ++i) {
            titulos.GotoBookmark(DBGrid1.SelectedRows().Items(i));
            titles << current();
        }
        titulos.GotoBookmark(back);
        return titles.join(QLatin1Char(' ')).toStdString();
    };
    // The selection model promises no order for its rows, so they are sorted before they are
    // compared.
    const auto shown = [&] {
        std::vector<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    ASSERT_EQ(chosen(), "T-4 T-2 T-3"); // in the order chosen

    // Deleting T-1, which was not selected, moves the others up: T-2, T-3 and T-4 are now rows 0,
    // 1 and 2.
    titulos.First();
    titulos.Delete();
    EXPECT_EQ(chosen(), "T-4 T-2 T-3");
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2 }));
    ASSERT_TRUE(titulos.Locate(QStringLiteral("TITULO"), QStringLiteral("T-3")));
    // T-3 was itself selected, so its bookmark goes with it. The two left keep the order in which
    // they were chosen.
    titulos.Delete();
    EXPECT_EQ(chosen(), "T-4 T-2");
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1 }));

    titulos.First();
    titulos.Insert();
    // Finding the selected rows again would move the cursor and so end the insert. The state must
    // still be Insert here, which shows that the grid waits for the post.
    EXPECT_EQ(titulos.State(), DataSetState::Insert);
    titulos.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("T-0"));
    titulos.Post();
    EXPECT_EQ(current(), "T-0");
    EXPECT_EQ(chosen(), "T-4 T-2");
    // T-0 is now row 0 and pushes T-2 to row 1 and T-4 to row 2. The new row itself is not
    // selected.
    EXPECT_EQ(shown(), (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A list form's grid view as the forms declare it.
class TitulosView : public Grids {
protected:
    Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    // Columns take their index from the order of declaration: Sel 0, Titulo 1, Favorecido 2, Valor
    // 3. The tests use these numbers with the table and its header, so reordering the members
    // would break them.
    GridDBTableView view_Titulo { &form, QStringLiteral("view_Titulo"), &cxGrid1 };
    GridDBColumn view_TituloSel { &form, QStringLiteral("view_TituloSel"), &view_Titulo };
    GridDBColumn view_TituloTitulo { &form, QStringLiteral("view_TituloTitulo"), &view_Titulo };
    GridDBColumn view_TituloFavorecido { &form, QStringLiteral("view_TituloFavorecido"), &view_Titulo };
    GridDBColumn view_TituloValor { &form, QStringLiteral("view_TituloValor"), &view_Titulo };

    void SetUp() override
    {
        // The base fixture has to run first, because it creates the fields and rows that the
        // columns refer to.
        Grids::SetUp();
        cxGrid1.SetBounds(0, 0, 420, 160);
        view_Titulo.SetDataSource(&DS_Titulo);
        view_TituloSel.SetFieldName(QStringLiteral("SELECIONADO"));
        // The first text stands for checked and the second for unchecked, so the integer field can
        // be shown and toggled as a box. This is the one column left open to editing.
        view_TituloSel.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
        view_TituloTitulo.SetFieldName(QStringLiteral("TITULO"));
        view_TituloTitulo.SetCaption(QStringLiteral("Título"));
        view_TituloTitulo.SetEditing(false);
        view_TituloFavorecido.SetFieldName(QStringLiteral("FAVORECIDO"));
        view_TituloFavorecido.SetCaption(QStringLiteral("Favorecido"));
        view_TituloFavorecido.SetWidth(150);
        view_TituloFavorecido.SetEditing(false);
        view_TituloValor.SetFieldName(QStringLiteral("VALOR"));
        view_TituloValor.SetCaption(QStringLiteral("Valor"));
        // The column's format goes before the field's own ",0.00", so 1234.5 shows as 1.234,5 here
        // and as 1.234,50 in the plain grid.
        view_TituloValor.SetDisplayFormat(QStringLiteral(",0.0"));
        view_TituloValor.SetEditing(false);
    }

    // Collects the column's texts in the order of the view's rows, which differs from the
    // dataset's once the view is sorted.
    QStringList column(const GridDBColumn& c) const
    {
        QStringList texts;
        for (int row = 0; row < view_Titulo.RowCount(); ++row)
            texts << view_Titulo.DisplayText(row, &c);
        return texts;
    }
};

TEST_F(TitulosView, ColumnsShowTheirFieldsAndTheFocusedRowIsTheCursor)
{
    EXPECT_EQ(cxGrid1.ClassName(), "TcxGrid");
    EXPECT_EQ(view_Titulo.ClassName(), "TcxGridDBTableView");
    EXPECT_EQ(view_TituloValor.ClassName(), "TcxGridDBColumn");
    EXPECT_EQ(form.FindComponent(QStringLiteral("view_Titulo")), &view_Titulo);
    QTableView* view = view_Titulo.view();
    EXPECT_EQ(view->objectName(), "view_Titulo");
    EXPECT_EQ(view->model()->headerData(3, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(view->columnWidth(2), 150);

    // The third amount is 99.99, which rounds to 100,0 with one decimal. The text is rounded,
    // while Value() below gives the number as stored.
    EXPECT_EQ(column(view_TituloValor),
        (QStringList { QStringLiteral("150,0"), QStringLiteral("1.234,5"), QStringLiteral("100,0"),
            QStringLiteral("10,0") }));
    EXPECT_EQ(view_Titulo.Value(1, &view_TituloValor).toDouble(), 1234.5);
    view_TituloFavorecido.SetVisible(false);
    EXPECT_TRUE(view->isColumnHidden(2));

    selectRow(form, QStringLiteral("view_Titulo"), 2);
    EXPECT_EQ(current(), "T-3");
    // The link is tested from the dataset to the view here, and from the view to the dataset with
    // SetFocusedRowIndex below.
    titulos.Last();
    EXPECT_EQ(view_Titulo.FocusedRowIndex(), 3);
    EXPECT_EQ(view->currentIndex().row(), 3);
    view_Titulo.SetFocusedRowIndex(0);
    EXPECT_EQ(current(), "T-1");
}

TEST_F(TitulosView, BestFitMeasuresOnlyTheStartOfAHugeCell)
{
    const QString huge(5'000'000, u'W');
    db::MemoryDataset notas;
    notas.AddField(QStringLiteral("TEXTO"), FieldType::Memo);
    notas.CreateDataSet();
    notas.Append();
    notas.FieldByName(QStringLiteral("TEXTO"))->SetAsString(huge);
    notas.Post();
    db::DataSource fonte { &notas };
    Grid grid { &form, QStringLiteral("cxGrid2") };
    GridDBTableView view { &form, QStringLiteral("view_Nota"), &grid };
    GridDBColumn texto { &form, QStringLiteral("view_NotaTexto"), &view };
    view.SetDataSource(&fonte);
    texto.SetFieldName(QStringLiteral("TEXTO"));
    // DisplayText must still return all five million characters; the shortening belongs to the
    // measuring alone.
    ASSERT_EQ(view.DisplayText(0, &texto).size(), huge.size());
    view.ApplyBestFit();
    // Best fit measures the first 300 characters and adds the cell margin. It is not held to the
    // 48 average characters at which an automatic width stops.
    EXPECT_EQ(texto.Width(), QFontMetrics(view.view()->font()).horizontalAdvance(huge.left(300)) + 12);
}

// The widths found are kept while only the cursor moves, and found again once a row, the column's
// format or its caption changes.
TEST_F(TitulosView, BestFitIsKeptUntilTheRowsChange)
{
    const QFontMetrics cells(view_Titulo.view()->font());
    const auto fitted = [&](const QString& text) { return cells.horizontalAdvance(text) + 12; };
    view_Titulo.ApplyBestFit();
    EXPECT_EQ(view_TituloFavorecido.Width(), fitted(QStringLiteral("Abatedouro Leste")));
    // A width set by hand must give way to the next best fit, even though the rows have not
    // changed and the width found earlier can be used again.
    view_TituloFavorecido.SetWidth(40);
    titulos.Last();
    titulos.First();
    view_Titulo.ApplyBestFit();
    EXPECT_EQ(view_TituloFavorecido.Width(), fitted(QStringLiteral("Abatedouro Leste")));

    const QString longer = QStringLiteral("Cooperativa dos Criadores do Vale");
    // The cursor is on T-1, so its name becomes the longest in the column in place of "Abatedouro
    // Leste".
    titulos.Edit();
    titulos.FieldByName(QStringLiteral("FAVORECIDO"))->SetAsString(longer);
    titulos.Post();
    view_Titulo.ApplyBestFit();
    EXPECT_EQ(view_TituloFavorecido.Width(), fitted(longer));

    EXPECT_EQ(view_TituloValor.Width(), fitted(QStringLiteral("1.234,5")));
    // No row changes here, but the texts do: 1234.5 becomes 1.234,5000, so the width found before
    // no longer holds.
    view_TituloValor.SetDisplayFormat(QStringLiteral(",0.0000"));
    view_Titulo.ApplyBestFit();
    EXPECT_EQ(view_TituloValor.Width(), fitted(QStringLiteral("1.234,5000")));
    const QString caption = QStringLiteral("Valor do título em reais");
    view_TituloValor.SetCaption(caption);
    view_Titulo.ApplyBestFit();
    // The caption is now wider than the cells, so the width comes from the header's font and its
    // margin of 16.
    EXPECT_EQ(view_TituloValor.Width(),
        QFontMetrics(view_Titulo.view()->horizontalHeader()->font()).horizontalAdvance(caption) + 16);
}

TEST_F(TitulosView, HeaderClickSortsTheViewNotTheDataset)
{
    QList<TcxSortOrder> before;
    // The handler runs before the click changes the order. It therefore records soNone at the
    // first click and soAscending at the second, as checked further down.
    view_Titulo.OnColumnHeaderClick
        = [&](GridDBTableView*, GridDBColumn* Column) { before << Column->SortOrder(); };
    emit view_Titulo.view()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(view_TituloFavorecido.SortOrder(), soAscending);
    EXPECT_EQ(column(view_TituloFavorecido),
        (QStringList { QStringLiteral("Abatedouro Leste"), QStringLiteral("Frigorífico Sul"),
            QStringLiteral("Granja Norte"), QStringLiteral("granja oeste") }));
    // RecordIndex turns a row of the view into the row's place in the dataset, counted from 0.
    // "Abatedouro Leste" is shown first but is the third record.
    EXPECT_EQ(view_Titulo.RecordIndex(0), 2);
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("TITULO"))->AsString(), "T-1"); // the cursor stays
    // T-1 did not move in the dataset, but its name "Granja Norte" now stands third, so the
    // focused row of the view is 2.
    EXPECT_EQ(view_Titulo.FocusedRowIndex(), 2);

    // A row chosen in the sorted view is the dataset's row shown there.
    selectRow(form, QStringLiteral("view_Titulo"), 0);
    EXPECT_EQ(current(), "T-3");

    emit view_Titulo.view()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(view_TituloFavorecido.SortOrder(), soDescending);
    EXPECT_EQ(view_Titulo.DisplayText(0, &view_TituloFavorecido), "granja oeste");
    EXPECT_EQ(before, (QList<TcxSortOrder> { soNone, soAscending }));

    // Sorting by another column takes it over; a new row finds its place.
    view_TituloValor.SetSortOrder(soAscending);
    EXPECT_EQ(view_TituloFavorecido.SortOrder(), soNone);
    titulos.Append();
    titulos.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("T-5"));
    titulos.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(50);
    titulos.Post();
    // The amounts run 10, 50, 99.99, 150 and 1234.5. The new T-5 belongs between T-4 and T-3, and
    // the focus goes with it to row 1.
    EXPECT_EQ(column(view_TituloTitulo),
        (QStringList { QStringLiteral("T-4"), QStringLiteral("T-5"), QStringLiteral("T-3"),
            QStringLiteral("T-1"), QStringLiteral("T-2") }));
    EXPECT_EQ(view_Titulo.FocusedRowIndex(), 1);
}

// Sorting orders by value, nulls first (last when descending), texts without regard to case and
// then upper case first, equal values in the dataset's order.
TEST_F(Grids, GridViewSortsEachKindOfValue)
{
    db::MemoryDataset lotes;
    lotes.AddField(QStringLiteral("ID"), FieldType::Integer);
    lotes.AddField(QStringLiteral("NOME"), FieldType::String, 20);
    lotes.AddField(QStringLiteral("PESO"), FieldType::Float);
    lotes.AddField(QStringLiteral("ABATE"), FieldType::Date);
    lotes.CreateDataSet();
    const struct {
        const char* nome;
        QVariant peso;
        QVariant abate;
    } rows[] = {
        { "boi", 2.5, QDate(2024, 5, 2) },
        { "Vaca", QVariant(), QDate(2023, 12, 31) },
        { "Boi", -1.0, QVariant() },
        { nullptr, 2.5, QDate(2024, 5, 2) },
        { "vaca", 10.0, QDate(2024, 1, 15) },
    };
    for (int i = 0; i < 5; ++i) {
        lotes.Append();
        // The IDs are the record numbers from 1 to 5, so a list of IDs shows at a glance how the
        // rows were ordered.
        lotes.Fields(0)->SetAsInteger(i + 1);
        // A row without a name leaves its field unset, which keeps it null. Writing an empty text
        // would not test the place of nulls.
        if (rows[i].nome)
            lotes.Fields(1)->SetAsString(QString::fromLatin1(rows[i].nome));
        lotes.Fields(2)->SetValue(rows[i].peso);
        lotes.Fields(3)->SetValue(rows[i].abate);
        lotes.Post();
    }
    db::DataSource fonte { &lotes };
    Grid grid { &form, QStringLiteral("cxGrid2") };
    GridDBTableView view { &form, QStringLiteral("view_Lotes"), &grid };
    view.SetDataSource(&fonte);
    for (const char* field : { "ID", "NOME", "PESO", "ABATE" })
        view.CreateColumn()->SetFieldName(QString::fromLatin1(field));
    // Rows 1 and 4 share the weight 2.5 and the date. They come out as "1 4" in both directions,
    // so descending is not simply the ascending list reversed. In NOME, "Boi" (3) goes before
    // "boi" (1) when ascending, and the null (4) comes first of all.
    const struct {
        int column;
        TcxSortOrder order;
        const char* ids;
    } cases[] = {
        { 1, soAscending, "4 3 1 2 5" },
        { 1, soDescending, "5 2 1 3 4" },
        { 2, soAscending, "2 3 1 4 5" },
        { 2, soDescending, "5 1 4 3 2" },
        { 3, soAscending, "3 2 5 1 4" },
        { 3, soDescending, "1 4 5 2 3" },
        { 0, soDescending, "5 4 3 2 1" },
    };
    for (const auto& c : cases) {
        // The sorts follow one another on the same view. Equal rows must return to the dataset's
        // order and not keep the order of the sort before.
        view.Columns(c.column)->SetSortOrder(c.order);
        QStringList ids;
        for (int row = 0; row < view.RowCount(); ++row)
            ids << view.DisplayText(row, view.Columns(0));
        EXPECT_EQ(ids.join(QLatin1Char(' ')).toStdString(), c.ids) << c.column << " " << c.order;
    }
}

// Several sort columns: the first decides, the next orders its equals, rows equal in both keep
// the dataset's order; a header click then sorts by its column alone.
TEST_F(Grids, GridViewSortsBySeveralColumns)
{
    db::MemoryDataset animais;
    animais.AddField(QStringLiteral("ID"), FieldType::Integer);
    animais.AddField(QStringLiteral("ESPECIE"), FieldType::String, 10);
    animais.AddField(QStringLiteral("PESO"), FieldType::Float);
    animais.CreateDataSet();
    const std::pair<const char*, double> rows[]
        = { { "boi", 300 }, { "vaca", 200 }, { "boi", 450 }, { "vaca", 500 }, { "boi", 300 } };
    for (int i = 0; i < 5; ++i) {
        animais.Append();
        animais.Fields(0)->SetAsInteger(i + 1);
        animais.Fields(1)->SetAsString(QString::fromLatin1(rows[i].first));
        animais.Fields(2)->SetAsFloat(rows[i].second);
        animais.Post();
    }
    db::DataSource fonte { &animais };
    Grid grid { &form, QStringLiteral("cxGrid3") };
    GridDBTableView view { &form, QStringLiteral("view_Animais"), &grid };
    view.SetDataSource(&fonte);
    for (const char* field : { "ID", "ESPECIE", "PESO" })
        view.CreateColumn()->SetFieldName(QString::fromLatin1(field));
    const auto ids = [&] {
        QStringList shown;
        for (int row = 0; row < view.RowCount(); ++row)
            shown << view.DisplayText(row, view.Columns(0));
        return shown.join(QLatin1Char(' ')).toStdString();
    };

    // The species puts boi before vaca. Within boi the weights fall 450, 300, 300, which gives 3 1
    // 5 with the equal pair in dataset order; within vaca 500 and 200 give 4 2.
    view.SortBy({ { view.Columns(1), soAscending }, { view.Columns(2), soDescending } });
    EXPECT_EQ(ids(), "3 1 5 4 2");
    EXPECT_EQ(view.SortColumns(), (std::vector<GridDBColumn*> { view.Columns(1), view.Columns(2) }));
    // SortIndex is the column's place among the sort keys, from 0, and -1 for a column that does
    // not sort. The header has a single indicator, which marks the first key.
    EXPECT_EQ(view.Columns(2)->SortIndex(), 1);
    EXPECT_EQ(view.view()->horizontalHeader()->sortIndicatorSection(), 1);
    // With the weight first, 200, 300, 300, 450, 500 gives 2 1 5 3 4. The two of 300 are both boi,
    // so the second key leaves them in the dataset's order.
    view.SortBy({ { view.Columns(2), soAscending }, { view.Columns(1), soDescending } });
    EXPECT_EQ(ids(), "2 1 5 3 4");
    EXPECT_EQ(view.Columns(0)->SortIndex(), -1);

    emit view.view()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(view.SortColumns(), std::vector<GridDBColumn*> { view.Columns(0) });
    EXPECT_EQ(ids(), "1 2 3 4 5");
    // An empty list of keys ends the sorting.
    view.SortBy({});
    EXPECT_TRUE(view.SortColumns().empty());
}

TEST_F(TitulosView, CheckBoxColumnPostsAtOnce)
{
    QStringList changed;
    // The handler notes the value and the state at the moment it is called. "posted" in the text
    // proves that the row had been posted before the event was raised.
    view_TituloSel.OnEditValueChanged = [&](Component*) {
        changed << QStringLiteral("%1=%2 %3")
                       .arg(current(), titulos.FieldByName(QStringLiteral("SELECIONADO"))->AsString())
                       .arg(titulos.State() == DataSetState::Browse ? "posted" : "editing");
    };
    // Calling view() makes the table, which selectRow needs below to find it by name.
    QAbstractItemModel* model = view_Titulo.view()->model();
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    selectRow(form, QStringLiteral("view_Titulo"), 2);
    // Space works on the focused cell, so the check box column has to be focused as well as the
    // row.
    view_Titulo.SetFocusedColumn(&view_TituloSel);
    person::press(cxGrid1, QStringLiteral("Space"));
    EXPECT_EQ(changed, QStringList { QStringLiteral("T-3=1 posted") });
    EXPECT_EQ(model->data(model->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    person::press(cxGrid1, QStringLiteral("Space"));
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger(), 0);

    // A post that fails reports its error and leaves the change in the edit buffer.
    titulos.BeforePost = [](db::Dataset&) { throw std::runtime_error("ORA-20001: título baixado"); };
    person::press(cxGrid1, QStringLiteral("Space"));
    EXPECT_EQ(errors, QStringList { QStringLiteral("ORA-20001: título baixado") });
    EXPECT_EQ(titulos.State(), DataSetState::Edit);
    // The two toggles that were posted raised the event; the refused one did not, so the count
    // stays at 2.
    EXPECT_EQ(changed.size(), 2);
    // Cancel drops the change that could not be posted and takes the dataset out of Edit before
    // the fixture is torn down.
    titulos.Cancel();
}

// A look-up by field name answers the first column of the name, in any spelling, and follows the
// columns added, renamed, moved and removed after it; the rows reopened leave it as it was.
TEST_F(TitulosView, ALookUpByFieldNameFollowsTheColumns)
{
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("titulo")), &view_TituloTitulo);
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("VENCIMENTO")), nullptr);
    // Closing and opening changes the rows but not the columns, so the look-up must give the same
    // answer afterwards.
    titulos.Close();
    titulos.Open();
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("TITULO")), &view_TituloTitulo);
    // The column is held by a pointer so that the test can destroy it while the view lives on,
    // which is how a column is removed further down.
    auto vencimento
        = std::make_unique<GridDBColumn>(&form, QStringLiteral("view_TituloVencimento"), &view_Titulo);
    vencimento->SetFieldName(QStringLiteral("Vencimento"));
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("VENCIMENTO")), vencimento.get());
    // Letters beyond ASCII match in either case too.
    vencimento->SetFieldName(QStringLiteral("Situação"));
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("SITUAÇÃO")), vencimento.get());
    // Case is ignored but accents are not: SITUACAO is a different name from Situação.
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("SITUACAO")), nullptr);
    vencimento->SetFieldName(QStringLiteral("Vencimento"));
    // Two columns now carry the field TITULO. The one with the lower index answers, so
    // view_TituloTitulo at 1 goes before view_TituloValor at 3 until SetIndex(0) moves the latter
    // to the front.
    view_TituloValor.SetFieldName(QStringLiteral("TITULO"));
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("titulo")), &view_TituloTitulo);
    view_TituloValor.SetIndex(0);
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("titulo")), &view_TituloValor);
    // The one column that showed VALOR was given another field above, so the old name must no
    // longer find it.
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("VALOR")), nullptr);
    // Destroying the column must also take it out of the look-up, or the next call would return a
    // pointer to a column that is gone.
    vencimento.reset();
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("VENCIMENTO")), nullptr);
}

// The table is made only when the view is first shown or asked for it; until then the view answers
// from its own columns and the model, and the table made late shows what it would have shown.
TEST_F(TitulosView, TheTableMadeLateShowsTheStateSetBeforeIt)
{
    // Searches the form's widgets without calling view(), since that call would itself make the
    // table and spoil the check.
    const auto tables
        = [this] { return form.widget()->findChildren<QTableView*>(QStringLiteral("view_Titulo")); };
    view_TituloSel.SetVisible(false);
    view_TituloValor.SetSortOrder(soDescending);
    titulos.Locate(QStringLiteral("TITULO"), QStringLiteral("T-3"));
    EXPECT_TRUE(tables().isEmpty());
    EXPECT_EQ(view_Titulo.GetColumnByFieldName(QStringLiteral("favorecido")), &view_TituloFavorecido);
    EXPECT_EQ(view_TituloTitulo.Caption(), "Título");
    // Descending by amount gives 1234.5, 150, 99.99 and 10. T-3, where the cursor stands, is
    // therefore row 2 of the view although no table exists yet.
    EXPECT_EQ(column(view_TituloTitulo), QStringList({ "T-2", "T-1", "T-3", "T-4" }));
    EXPECT_EQ(view_Titulo.FocusedRowIndex(), 2);
    EXPECT_TRUE(tables().isEmpty());

    form.Show();
    ASSERT_EQ(tables().size(), 1);
    // After Show, view() must hand back the table already made and not make a second one.
    QTableView* view = view_Titulo.view();
    EXPECT_EQ(view, tables().front());
    EXPECT_TRUE(view->isVisible());
    // From here the table is checked against what was set before it existed: the hidden column,
    // the width, the current row, the sort mark and the caption. The columns are addressed by
    // Index(), since a hidden one keeps its place.
    EXPECT_TRUE(view->isColumnHidden(view_TituloSel.Index()));
    EXPECT_EQ(view->columnWidth(view_TituloFavorecido.Index()), 150);
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_TRUE(view->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), view_TituloValor.Index());
    EXPECT_EQ(
        view->model()->headerData(view_TituloTitulo.Index(), Qt::Horizontal, Qt::DisplayRole), "Título");
}

// A table made when its grid is first shown stands where its grid stands in the tab order: tabbing
// from the edit made before the grid reaches the table, then the edit made after it.
TEST_F(Grids, ATableMadeLateKeepsItsGridsPlaceInTheTabOrder)
{
    // The order of these declarations is the tab order under test, with the grid between the two
    // edits.
    Edit antes { &form, QStringLiteral("Antes"), &form };
    Grid grade { &form, QStringLiteral("grade"), &form };
    GridDBTableView vista { &form, QStringLiteral("vista"), &grade };
    GridDBColumn titulo { &form, QStringLiteral("vistaTitulo"), &vista };
    Edit depois { &form, QStringLiteral("Depois"), &form };
    vista.SetDataSource(&DS_Titulo);
    titulo.SetFieldName(QStringLiteral("TITULO"));
    // The table must not exist yet. Otherwise it would get its place in the focus chain when it
    // was made and the test would prove nothing.
    EXPECT_TRUE(form.widget()->findChildren<QTableView*>().isEmpty());

    form.Show();
    ASSERT_NE(vista.view(), nullptr);
    QStringList ordem;
    QWidget* w = antes.widget();
    // Qt's focus chain is a ring, so the walk starts at the first edit and ends on coming back to
    // it. The condition passes over the form and the widgets that take no focus, hand it to
    // another or are not visible.
    do {
        if (w != form.widget() && w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && w->isVisible())
            ordem << w->objectName();
        w = w->nextInFocusChain();
    } while (w != antes.widget());
    EXPECT_EQ(ordem, QStringList({ "Antes", "vista", "Depois" }));
}

TEST_F(TitulosView, CustomDrawColoursRowsFromTheirValues)
{
    view_Titulo.OnCustomDrawCell = [this](GridDBTableView*, GridCellDraw& Cell) {
        // Later rules override earlier ones. The focused row is tested last, so it ends up white
        // on navy whatever its values are.
        Cell.FontColor = clBlack;
        // A cell can ask for the values of other columns in its row. That is how one field colours
        // the whole row, as the cells checked below belong to other columns.
        if (Cell.Value(&view_TituloSel).toInt() == 1)
            Cell.FontColor = clRed;
        if (Cell.DisplayText(&view_TituloFavorecido).startsWith(QStringLiteral("Abatedouro"))) {
            Cell.Color = clYellow;
            Cell.FontStyle = fsStrikeOut;
        }
        if (Cell.Focused) {
            Cell.Color = clNavy;
            Cell.FontColor = clWhite;
        }
    };
    // cellDraw runs the handler and returns its result without painting, so the rules can be
    // checked apart from the picture. T-4 meets none of the conditions and keeps the window
    // colour.
    const GridCellDraw plain = view_Titulo.cellDraw(3, &view_TituloTitulo);
    EXPECT_EQ(plain.FontColor, clBlack);
    EXPECT_EQ(plain.Color, clWindow);
    EXPECT_EQ(view_Titulo.cellDraw(1, &view_TituloTitulo).FontColor, clRed);
    EXPECT_EQ(view_Titulo.cellDraw(2, &view_TituloValor).FontStyle, fsStrikeOut);
    const GridCellDraw focused = view_Titulo.cellDraw(0, &view_TituloTitulo);
    EXPECT_TRUE(focused.Focused);
    EXPECT_EQ(focused.Color, clNavy);

    // The picture shows the colours: the yellow row and the navy focused row.
    const QImage image = renderImage(form);
    QTableView* view = view_Titulo.view();
    // Takes the colour 3 pixels inside the right edge of the cell, where the short titles such as
    // "T-1" do not reach. The point is moved from the viewport to the form, because the picture is
    // of the whole form.
    auto pixel = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        const QPoint at = view->viewport()->mapTo(form.widget(), QPoint(cell.right() - 3, cell.center().y()));
        return image.pixelColor(at);
    };
    EXPECT_EQ(pixel(2), toQColor(clYellow));
    EXPECT_EQ(pixel(0), toQColor(clNavy));
    EXPECT_EQ(pixel(3), toQColor(clWindow));
}

TEST_F(TitulosView, FooterSummariesFollowTheRows)
{
    view_Titulo.SetFooter(true);
    // AddFooterSummary returns the number by which its text is asked for later. The format may
    // carry plain text before the figure, as in "Total:4".
    const int count = view_Titulo.AddFooterSummary(&view_TituloTitulo, skCount, QStringLiteral("Total:,0"));
    const int sum = view_Titulo.AddFooterSummary(&view_TituloValor, skSum, QStringLiteral(",0.00"));
    // Without a format of its own the summary takes the column's ",0.0", so the sum 1494.49 is
    // shown as 1.494,5.
    const int plain = view_Titulo.AddFooterSummary(&view_TituloValor, skSum);
    EXPECT_EQ(view_Titulo.FooterSummaryText(count), "Total:4");
    EXPECT_EQ(view_Titulo.FooterSummaryText(sum), "1.494,49");
    EXPECT_EQ(view_Titulo.FooterSummaryText(plain), "1.494,5"); // the column's format

    titulos.Edit();
    titulos.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(1000);
    titulos.Post();
    // T-1 went from 150 to 1000, so the sum is 1494.49 - 150 + 1000 = 2344.49.
    EXPECT_EQ(view_Titulo.FooterSummaryText(sum), "2.344,49");
    // The comparison is strict, so T-1 with exactly 1000 drops out along with T-2. What remains is
    // 99.99 + 10 = 109.99.
    titulos.SetFilter(QStringLiteral("VALOR < 1000"));
    titulos.SetFiltered(true);
    EXPECT_EQ(view_Titulo.FooterSummaryText(count), "Total:2");
    EXPECT_EQ(view_Titulo.FooterSummaryText(sum), "109,99");
    titulos.SetFilter(QStringLiteral("VALOR < 0"));
    // With no rows a sum is empty and not zero, while a count still shows 0.
    EXPECT_EQ(view_Titulo.FooterSummaryText(sum), "");
    EXPECT_EQ(view_Titulo.FooterSummaryText(count), "Total:0");
}

// The sums are adjusted by each change of a row rather than added up again, and come back to the
// exact figure: a scroll changes nothing, an edit counts as typed until posted or cancelled.
TEST_F(TitulosView, FooterSumsFollowEachEditInsertAndDeleteExactly)
{
    const int sum = view_Titulo.AddFooterSummary(&view_TituloValor, skSum, QStringLiteral(",0.00"));
    const auto total = [&] { return view_Titulo.FooterSummaryText(sum).toStdString(); };
    // The field belongs to the dataset and follows its cursor, so one pointer serves for each row
    // edited below.
    db::Field* valor = titulos.FieldByName(QStringLiteral("VALOR"));
    const auto goTo = [&](const char* titulo) {
        ASSERT_TRUE(titulos.Locate(QStringLiteral("TITULO"), QString::fromLatin1(titulo)));
    };
    EXPECT_EQ(total(), "1.494,49");
    titulos.Last();
    titulos.First();
    EXPECT_EQ(total(), "1.494,49");

    titulos.Edit();
    valor->SetAsFloat(0.1);
    // 1494.49 - 150 + 0.1 = 1344.59. The edit buffer already counts, so Cancel has to put the 150
    // back.
    EXPECT_EQ(total(), "1.344,59"); // as typed
    titulos.Cancel();
    EXPECT_EQ(total(), "1.494,49");
    titulos.Edit();
    valor->SetAsFloat(0.1);
    titulos.Post();
    EXPECT_EQ(total(), "1.344,59");

    titulos.Append();
    titulos.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("T-5"));
    valor->SetAsFloat(0.2);
    EXPECT_EQ(total(), "1.344,79");
    titulos.Post();
    titulos.Insert();
    valor->SetAsFloat(5);
    // The 5 was typed into a row that was never posted. Cancel must take it out again and leave
    // the 1344.59 + 0.2 of the posted rows.
    titulos.Cancel();
    EXPECT_EQ(total(), "1.344,79");

    goTo("T-2");
    titulos.Delete();
    // 1344.79 less the 1234.5 of T-2 leaves 110.29.
    EXPECT_EQ(total(), "110,29");
    // Deletes the controls do not see one by one: summed again.
    titulos.DisableControls();
    goTo("T-3");
    titulos.Delete();
    goTo("T-4");
    titulos.Delete();
    titulos.EnableControls();
    // T-3 (99.99) and T-4 (10) went while the controls were held. T-1 with 0.1 and T-5 with 0.2
    // are left.
    EXPECT_EQ(total(), "0,30");

    // 0.1 + 0.2 less each of them is nothing, not a binary remainder.
    goTo("T-1");
    titulos.Edit();
    valor->SetAsFloat(0);
    titulos.Post();
    goTo("T-5");
    titulos.Edit();
    valor->SetAsFloat(0);
    titulos.Post();
    // In binary floating point 0.1 + 0.2 - 0.1 - 0.2 leaves about 2.8e-17. The raw value is
    // compared here because the formatted text would round such a remainder away.
    EXPECT_EQ(view_Titulo.FooterSummaryValue(sum).toDouble(), 0.0);
    // After the first delete the cursor falls on the one row left, so the second delete empties
    // the dataset. The sum then turns from 0 to empty.
    titulos.Delete();
    titulos.Delete();
    EXPECT_EQ(total(), "");
}

} // namespace
