// Moving and choosing in the grid view (several rows, Enter and Tab from cell to cell, posting on a
// change of cell) and its export to a spreadsheet with every group expanded.

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Person.h"
#include "testing/XlsxReader.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::DataSetState;
using db::FieldType;

// Plays clicks and keys on a grid of three entries and checks where the focused column, the
// selection and the dataset's current row end up; the last test exports the grid and reads the
// workbook back. The fixture shows the form at the end of its set-up, so each test starts from a
// laid-out view on the first row. View and dataset move together, which is why tests check the
// record number beside the column. Clicks carry Ctrl or Shift in the event itself, so no key has
// to be held.
void clickCell(QTableView* view, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

class Lancamentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        lancamentos.AddField(QStringLiteral("CONTA"), FieldType::String, 10);
        lancamentos.AddField(QStringLiteral("HISTORICO"), FieldType::String, 30);
        lancamentos.AddField(QStringLiteral("VALOR"), FieldType::Float);
        lancamentos.AddField(QStringLiteral("DATA"), FieldType::Date);
        lancamentos.CreateDataSet();
        // The two rows of account 1.1 are kept apart by 2.1, so grouping by Conta has to bring
        // them together and gives two groups, of two rows and one.
        const struct {
            const char* conta;
            const char* historico;
            double valor;
            int dia;
        } rows[] = {
            { "1.1", "Abate", 100.5, 3 },
            { "2.1", "Frete", 20, 4 },
            { "1.1", "Desossa", 7.25, 5 },
        };
        for (const auto& r : rows) {
            lancamentos.Append();
            // Fields are reached by position here, so the numbers must follow the order of the
            // AddField calls above.
            lancamentos.Fields(0)->SetAsString(QString::fromLatin1(r.conta));
            lancamentos.Fields(1)->SetAsString(QString::fromLatin1(r.historico));
            lancamentos.Fields(2)->SetAsFloat(r.valor);
            // A null time with a valid date gives midnight in Qt, so the field holds a date
            // without a time of day.
            lancamentos.Fields(3)->SetAsDateTime(QDateTime(QDate(2025, 3, r.dia), QTime()));
            lancamentos.Post();
        }
        lancamentos.First();
        cxGrid1.SetBounds(0, 0, 420, 200);
        view.SetDataSource(&DS);
        conta.SetFieldName(QStringLiteral("CONTA"));
        conta.SetCaption(QStringLiteral("Conta"));
        historico.SetFieldName(QStringLiteral("HISTORICO"));
        historico.SetCaption(QStringLiteral("Histórico"));
        valor.SetFieldName(QStringLiteral("VALOR"));
        valor.SetCaption(QStringLiteral("Valor"));
        valor.SetDisplayFormat(QStringLiteral(",0.00"));
        data.SetFieldName(QStringLiteral("DATA"));
        data.SetCaption(QStringLiteral("Data"));
        form.Show();
    }

    // Dataset first and columns last: destruction runs the other way, so the columns and the view
    // go before the data they are bound to.
    db::MemoryDataset lancamentos;
    db::DataSource DS { &lancamentos };
    Form form { nullptr, QStringLiteral("TF_Lancamentos") };
    Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    GridDBTableView view { &form, QStringLiteral("view_Lancamentos"), &cxGrid1 };
    GridDBColumn conta { &form, QStringLiteral("view_LancamentosConta"), &view };
    GridDBColumn historico { &form, QStringLiteral("view_LancamentosHistorico"), &view };
    GridDBColumn valor { &form, QStringLiteral("view_LancamentosValor"), &view };
    GridDBColumn data { &form, QStringLiteral("view_LancamentosData"), &view };
};

TEST_F(Lancamentos, SeveralRowsAreChosenWithCtrlAndShift)
{
    view.SetMultiSelect(true);
    QTableView* table = view.view();
    clickCell(table, 0, 1);
    // Ctrl adds row 2 to the chosen rows and also makes it current, hence record 3. Row 0 stays
    // selected without the focus, so Selected follows the choice and not just the current row.
    clickCell(table, 2, 1, Qt::ControlModifier);
    ASSERT_EQ(view.SelectedRowCount(), 2);
    EXPECT_EQ(view.SelectedRecordIndex(0), 0);
    EXPECT_EQ(view.SelectedRecordIndex(1), 2);
    EXPECT_EQ(lancamentos.RecNo(), 3);
    EXPECT_TRUE(view.cellDraw(0, &conta).Selected);
    EXPECT_FALSE(view.cellDraw(1, &conta).Selected);
    // Shift chooses the range from the last clicked row 2 back to row 0, which takes in row 1 as
    // well: three rows.
    clickCell(table, 0, 1, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedRowCount(), 3);
    view.ClearSelection();
    EXPECT_EQ(view.SelectedRowCount(), 1); // the focused row stays chosen
    view.SelectAll();
    EXPECT_EQ(view.SelectedRowCount(), 3);
}

TEST_F(Lancamentos, EnterAndTabGoFromCellToCellAndOnToTheNextRow)
{
    view.SetGoToNextCellOnEnter(true);
    view.SetFocusCellOnTab(true);
    // With Data hidden, Valor is the last cell shown, and the step to the next row must start from
    // there.
    data.SetVisible(false);
    QStringList moves;
    // Either column can be null, and an empty caption then stands in its place. The list proves
    // both the order of the moves and that each was reported once.
    view.OnFocusedItemChanged = [&](GridDBTableView*, GridDBColumn* Prev, GridDBColumn* Focused) {
        moves << QStringLiteral("%1>%2").arg(Prev ? Prev->Caption() : "", Focused ? Focused->Caption() : "");
    };
    person::focus(cxGrid1);
    view.SetFocusedColumn(&conta);
    person::press(cxGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(view.FocusedColumn(), &historico);
    person::press(cxGrid1, QStringLiteral("Tab"));
    EXPECT_EQ(view.FocusedColumn(), &valor);
    EXPECT_EQ(form.ActiveControl(), &cxGrid1); // the form did not take the Tab
    // From the last cell shown to the first cell of the next row.
    person::press(cxGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(view.FocusedColumn(), &conta);
    EXPECT_EQ(lancamentos.RecNo(), 2);
    // The way back crosses the row edge too: from the first cell of record 2 to the last shown
    // cell of record 1.
    person::press(cxGrid1, QStringLiteral("Shift+Tab"));
    EXPECT_EQ(view.FocusedColumn(), &valor);
    EXPECT_EQ(lancamentos.RecNo(), 1);
    EXPECT_EQ(moves.join(QLatin1Char(' ')).toStdString(),
        "Conta>Histórico Histórico>Valor Valor>Conta Conta>Valor");
}

TEST_F(Lancamentos, ColumnsThatDoNotFocusArePassedAndANewRowStartsInItsFirstCell)
{
    view.SetGoToNextCellOnEnter(true);
    view.SetFocusFirstCellOnNewRecord(true);
    // Historico stays visible but cannot take the focus, so Enter goes from Conta straight to
    // Valor.
    historico.SetFocusing(false);
    person::focus(cxGrid1);
    view.SetFocusedColumn(&conta);
    person::press(cxGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(view.FocusedColumn(), &valor);
    person::press(cxGrid1, QStringLiteral("Enter"));
    EXPECT_EQ(view.FocusedColumn(), &data);
    // Appended while the focus is in Data, so ending in Conta comes from the new row and not from
    // where the focus stood. The new row is the fourth, index 3.
    lancamentos.Append();
    EXPECT_EQ(view.FocusedRowIndex(), 3);
    EXPECT_EQ(view.FocusedColumn(), &conta);
    lancamentos.Cancel();
}

TEST_F(Lancamentos, AnEditedRowIsPostedWhenTheFocusLeavesItsCell)
{
    view.SetPostOnCellChange(true);
    QTableView* table = view.view();
    const QModelIndex cell = table->model()->index(1, historico.Index());
    table->setCurrentIndex(cell);
    table->edit(cell);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Frete CIF"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    // Qt's standard item delegates commit and close an editor on Enter through a queued call, so
    // the event loop has to run before the field holds the text.
    QApplication::processEvents();
    // Enter has written the field but has not posted the row. It is leaving the cell, by moving to
    // Valor, that brings the dataset back to Browse.
    EXPECT_EQ(lancamentos.State(), DataSetState::Edit);
    view.SetFocusedColumn(&valor);
    EXPECT_EQ(lancamentos.State(), DataSetState::Browse);
    EXPECT_EQ(lancamentos.Fields(1)->AsString(), "Frete CIF");
}

TEST_F(Lancamentos, BeginAndEndUpdateHoldColumnChangesUntilTheLast)
{
    // The calls nest: after the first EndUpdate one hold is left and the view still shows its 3
    // ungrouped rows. The second EndUpdate lets the grouping through.
    view.BeginUpdate();
    view.BeginUpdate();
    conta.SetGroupIndex(0);
    view.EndUpdate();
    EXPECT_EQ(view.RowCount(), 3);
    view.EndUpdate();
    EXPECT_EQ(view.RowCount(), 2); // two groups, closed
}

TEST_F(Lancamentos, TheExportWritesEveryRowWithTheGroupsExpanded)
{
    conta.SetGroupIndex(0);
    ASSERT_EQ(view.RowCount(), 2); // both groups closed on the screen
    // The folder is removed with its contents when the test ends, after the workbook has been
    // read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lancamentos.xlsx"));
    exportGridToXlsx(view, path, QStringLiteral("Lançamentos"));
    EXPECT_EQ(view.RowCount(), 2); // and still closed

    const test::Workbook book(path);
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheetNames.value(0), "Lançamentos");
    const auto& cells = book.sheets[0];
    // Returns "-" for a cell that is not in the sheet, which tells it apart from a cell with an
    // empty value.
    auto text = [&](const char* ref) {
        const auto it = cells.find(QString::fromLatin1(ref));
        return it == cells.end() ? std::string("-") : it->second.value.toStdString();
    };
    // Row 1 holds the captions, row 2 the first group's text and rows 3 and 4 its entries, row 5
    // the second group and row 6 its one entry. "-" at A7 shows that nothing follows.
    const struct {
        const char* ref;
        const char* value;
    } expected[] = {
        { "A1", "Conta" },
        { "B1", "Histórico" },
        { "C1", "Valor" },
        { "D1", "Data" },
        { "A2", "Conta: 1.1 (2)" },
        { "B2", "-" },
        { "A3", "1.1" },
        { "B3", "Abate" },
        { "C3", "100.5" },
        { "A4", "1.1" },
        { "B4", "Desossa" },
        { "C4", "7.25" },
        { "A5", "Conta: 2.1 (1)" },
        { "A6", "2.1" },
        { "B6", "Frete" },
        { "C6", "20" },
        { "A7", "-" },
    };
    for (const auto& e : expected)
        EXPECT_EQ(text(e.ref), e.value) << e.ref;
    EXPECT_EQ(cells.at(QStringLiteral("C3")).type, ""); // a number
    // The value is stored as 100.5 and the column's ",0.00" becomes the sheet's own number format.
    // The date column has no display format set and still gets a day-first one.
    EXPECT_EQ(cells.at(QStringLiteral("C3")).format, "#,##0.00");
    EXPECT_EQ(cells.at(QStringLiteral("D3")).format, "dd/mm/yyyy");
}

} // namespace
