// Per-row editors, cell hints and the drawing of the grid view: the invoice list's "MDe" button
// chosen per row, a look-up column with its button and F3, colours chosen from values and a
// handler that draws cells itself.

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::DataSetState;
using db::FieldType;

// Checks what handlers and per-cell editors do to a grid view: which editor, hint, colours and
// drawing a cell gets, and whether its row may take the focus. The fixture binds four columns to a
// three-row in-memory dataset and notes button clicks as text in one list, so a test acts and then
// compares strings. Clicks are sent to the viewport as a press and a release, at points taken from
// the view's own cell rectangles. Click handlers read the dataset's current row, so their text
// also tells which row was current when they ran.
void mouseClick(QTableView* view, const QPoint& at)
{
    QWidget* viewport = view->viewport();
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // On the release the left button is still the one that caused the event but is no longer
        // held, hence LeftButton with an empty set of pressed buttons. The event can live on the
        // stack because sendEvent returns after it has been handled.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

class InvoiceList : public ::testing::Test {
protected:
    // Fills the dataset before the view is bound to it. The three rows are chosen so that each
    // handler condition is met by some rows and not by others: only 1002 is "Bloqueado", and only
    // 1003 has "Sim/Ciência".
    void SetUp() override
    {
        notas.SetName(QStringLiteral("Q_Nota_Entrada"));
        notas.AddField(QStringLiteral("NOTA"), FieldType::Integer);
        notas.AddField(QStringLiteral("CODIGO_FORNECEDOR"), FieldType::String, 10);
        notas.AddField(QStringLiteral("IMPORTADA_D"), FieldType::String, 3);
        notas.AddField(QStringLiteral("MDE"), FieldType::String, 20);
        notas.AddField(QStringLiteral("SITUACAO"), FieldType::String, 12);
        notas.CreateDataSet();
        const struct {
            int nota;
            const char* importada;
            const char* mde;
            const char* situacao;
        } rows[] = {
            { 1001, "Não", "", "Desbloqueado" },
            { 1002, "Sim", "Sim/Confirmado", "Bloqueado" },
            { 1003, "Sim", "Sim/Ciência", "Desbloqueado" },
        };
        for (const auto& r : rows) {
            notas.Append();
            notas.FieldByName(QStringLiteral("NOTA"))->SetAsInteger(r.nota);
            notas.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))
                ->SetAsString(QStringLiteral("F%1").arg(r.nota));
            notas.FieldByName(QStringLiteral("IMPORTADA_D"))->SetAsString(QString::fromUtf8(r.importada));
            notas.FieldByName(QStringLiteral("MDE"))->SetAsString(QString::fromUtf8(r.mde));
            notas.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QString::fromUtf8(r.situacao));
            notas.Post();
        }
        // Appending leaves the last row current. Going back to 1001 gives the tests a known start,
        // so a handler that reports 1002 or 1003 proves that the click moved the row.
        notas.First();

        cxGrid1.SetBounds(0, 0, 420, 160);
        view_NotasEntrada.SetDataSource(&DS_Nota_Entrada);
        view_NotasEntradaNota.SetFieldName(QStringLiteral("NOTA"));
        // Nota, MDe and Situacao are closed to editing, which leaves the supplier column as the
        // one where the tests open an editor or change a text.
        view_NotasEntradaNota.SetEditing(false);
        view_NotasEntradaFornecedor.SetFieldName(QStringLiteral("CODIGO_FORNECEDOR"));
        view_NotasEntradaFornecedor.SetWidth(90);
        // The column gets the address of the fixture's properties object, so the click handler
        // assigned to that object further down still takes effect.
        view_NotasEntradaFornecedor.SetProperties(&fornecedorButton);
        view_NotasEntradaULTIMO_EVENTO.SetFieldName(QStringLiteral("MDE"));
        view_NotasEntradaULTIMO_EVENTO.SetCaption(QStringLiteral("MDe"));
        view_NotasEntradaULTIMO_EVENTO.SetEditing(false);
        view_NotasEntradaULTIMO_EVENTO.SetWidth(120);
        view_NotasEntradaSituacao.SetFieldName(QStringLiteral("SITUACAO"));
        view_NotasEntradaSituacao.SetEditing(false);

        cxEditRepository1ButtonItem1.Properties().Buttons(0).Hint = QStringLiteral("Histórico de Manifesto");
        cxEditRepository1ButtonItem1.Properties().OnButtonClick = [this](Component*, int) {
            clicks << QStringLiteral("MDe %1").arg(notas.FieldByName(QStringLiteral("NOTA"))->AsString());
        };
        // Chosen from the record being asked about, not from the dataset's current row, because
        // cells of several rows are asked for while one row is current. A null result means a
        // plain cell. For 1001 imported is false, so it gets the button; 1002 is imported and
        // confirmed, so it gets null; 1003 is imported but only "Sim/Ciência", so it keeps the
        // button.
        view_NotasEntradaULTIMO_EVENTO.OnGetProperties = [this](GridDBColumn*, const GridRecord& ARecord,
                                                             EditProperties*& AProperties) {
            const bool confirmed = ARecord.DisplayTexts(&view_NotasEntradaULTIMO_EVENTO) == "Sim/Confirmado";
            const bool imported = ARecord.Values(&view_NotasEntradaNota).toInt() != 1001;
            AProperties = imported && confirmed ? nullptr : &cxEditRepository1ButtonItem1.Properties();
        };
        // The first arg call fills %1 to %3 together and leaves %4 as the lowest marker for the
        // button index. A click on the second row gives "fornecedor 1002 F1002
        // view_NotasEntradaFornecedor 0".
        fornecedorButton.OnButtonClick = [this](Component* Sender, int AButtonIndex) {
            clicks << QStringLiteral("fornecedor %1 %2 %3 %4")
                          .arg(notas.FieldByName(QStringLiteral("NOTA"))->AsString(),
                              notas.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString(),
                              Sender->Name())
                          .arg(AButtonIndex);
        };
    }

    // A point 6 pixels in from the cell's right edge at half its height, where the button is
    // drawn. It is in viewport coordinates, as mouseClick expects. The row counts from 0, so row 2
    // is invoice 1003.
    QPoint buttonCentre(int row, const GridDBColumn& column) const
    {
        const QRect cell = view_NotasEntrada.view()->visualRect(
            view_NotasEntrada.view()->model()->index(row, column.Index()));
        return QPoint(cell.right() - 6, cell.center().y());
    }

    QStringList clicks;
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The dataset comes before the data source that takes its address, and the form, the
    // grid and the view come before the columns built on them, so nothing is left holding an
    // object that went first.
    db::MemoryDataset notas;
    db::DataSource DS_Nota_Entrada { &notas };
    Form form { nullptr, QStringLiteral("TF_Nota_Entrada") };
    EditRepository cxEditRepository1 { &form, QStringLiteral("cxEditRepository1") };
    EditRepositoryButtonItem cxEditRepository1ButtonItem1 { &form,
        QStringLiteral("cxEditRepository1ButtonItem1"), &cxEditRepository1 };
    ButtonEditProperties fornecedorButton;
    Grid cxGrid1 { &form, QStringLiteral("cxGrid1") };
    GridDBTableView view_NotasEntrada { &form, QStringLiteral("view_NotasEntrada"), &cxGrid1 };
    GridDBColumn view_NotasEntradaNota { &form, QStringLiteral("view_NotasEntradaNota"), &view_NotasEntrada };
    GridDBColumn view_NotasEntradaFornecedor { &form, QStringLiteral("view_NotasEntradaFornecedor"),
        &view_NotasEntrada };
    GridDBColumn view_NotasEntradaULTIMO_EVENTO { &form, QStringLiteral("view_NotasEntradaULTIMO_EVENTO"),
        &view_NotasEntrada };
    GridDBColumn view_NotasEntradaSituacao { &form, QStringLiteral("view_NotasEntradaSituacao"),
        &view_NotasEntrada };
};

TEST_F(InvoiceList, TheMDeButtonIsChosenPerRowAndItsClickReachesTheHandlerOnItsRow)
{
    EXPECT_EQ(cxEditRepository1ButtonItem1.ClassName(), "TcxEditRepositoryButtonItem");
    EXPECT_EQ(cxEditRepository1.ClassName(), "TcxEditRepository");
    EXPECT_EQ(cxEditRepository1ButtonItem1.Properties().ClassName(), "TcxButtonEditProperties");
    // Compares addresses: the cell must use the repository item's own properties, not a copy, or
    // the click handler set on that item would not be the one that runs.
    EXPECT_EQ(view_NotasEntrada.cellProperties(0, &view_NotasEntradaULTIMO_EVENTO),
        &cxEditRepository1ButtonItem1.Properties());
    EXPECT_EQ(view_NotasEntrada.cellProperties(1, &view_NotasEntradaULTIMO_EVENTO), nullptr);

    // The button's hint is the cell's; the plain row has none.
    QAbstractItemModel* model = view_NotasEntrada.view()->model();
    const int mde = view_NotasEntradaULTIMO_EVENTO.Index();
    EXPECT_EQ(model->data(model->index(0, mde), Qt::ToolTipRole).toString(), "Histórico de Manifesto");
    EXPECT_FALSE(model->data(model->index(1, mde), Qt::ToolTipRole).isValid());

    // A person clicks the button of the third row: the row becomes current before the handler runs.
    form.Show();
    mouseClick(view_NotasEntrada.view(), buttonCentre(2, view_NotasEntradaULTIMO_EVENTO));
    EXPECT_EQ(clicks, QStringList { QStringLiteral("MDe 1003") });
    EXPECT_EQ(view_NotasEntrada.FocusedRowIndex(), 2);
    // The same place on the row without a button only moves the cursor.
    mouseClick(view_NotasEntrada.view(), buttonCentre(1, view_NotasEntradaULTIMO_EVENTO));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NOTA"))->AsInteger(), 1002);
}

TEST_F(InvoiceList, CellHintsComeFromTheHandler)
{
    // The handler fills the text for blocked rows and leaves it untouched otherwise, so row 0 ends
    // with an empty hint. The MDe column has no hint handler, and its cell falls back to the hint
    // of its button.
    view_NotasEntradaSituacao.OnGetCellHint
        = [this](GridDBColumn*, const GridRecord& ARecord, QString& AHintText) {
              if (ARecord.DisplayTexts(&view_NotasEntradaSituacao) == "Bloqueado")
                  AHintText = QStringLiteral("Material bloqueado");
          };
    EXPECT_EQ(view_NotasEntrada.cellHint(1, &view_NotasEntradaSituacao), "Material bloqueado");
    EXPECT_EQ(view_NotasEntrada.cellHint(0, &view_NotasEntradaSituacao), "");
    EXPECT_EQ(view_NotasEntrada.cellHint(0, &view_NotasEntradaULTIMO_EVENTO), "Histórico de Manifesto");
}

TEST_F(InvoiceList, TheLookUpColumnOpensItsLookUpByButtonAndByF3AlsoWhileEditing)
{
    form.Show();
    mouseClick(view_NotasEntrada.view(), buttonCentre(1, view_NotasEntradaFornecedor));
    EXPECT_EQ(clicks, QStringList { QStringLiteral("fornecedor 1002 F1002 view_NotasEntradaFornecedor 0") });
    // The click on the button opens no editor over it.
    EXPECT_EQ(view_NotasEntrada.view()->viewport()->findChild<QLineEdit*>(), nullptr);

    // Gives the keyboard its target column. The click above already made 1002 current, and setting
    // the column leaves the row as it is.
    view_NotasEntrada.SetFocusedColumn(&view_NotasEntradaFornecedor);
    person::press(cxGrid1, QStringLiteral("F3"));
    EXPECT_EQ(clicks.size(), 2);
    // F3 on a column without a button does nothing.
    view_NotasEntrada.SetFocusedColumn(&view_NotasEntradaNota);
    person::press(cxGrid1, QStringLiteral("F3"));
    EXPECT_EQ(clicks.size(), 2);

    // In the open editor F3 writes what was typed, then looks up.
    QTableView* view = view_NotasEntrada.view();
    const QModelIndex cell = view->model()->index(1, view_NotasEntradaFornecedor.Index());
    view->setCurrentIndex(cell);
    // Opens the editor as a child of the viewport, where the next line looks for it. The same
    // search found nothing after the click on the button, so the line edit found now comes from
    // this call.
    view->edit(cell);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor must end at least 16 pixels before the cell's right edge, so that the button
    // stays visible and can be clicked while the person types.
    EXPECT_LE(editor->geometry().right(), view->visualRect(cell).right() - 16);
    editor->setText(QStringLiteral("F77"));
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // Sent straight to the editor, because that is the widget holding the typed text. setText
    // changed the widget alone; "F77" in the recorded click shows that the field was written
    // before the handler read it.
    QApplication::sendEvent(editor, &f3);
    EXPECT_EQ(clicks.last(), "fornecedor 1002 F77 view_NotasEntradaFornecedor 0");
    // The look-up writes the field but does not post, so the row is still being edited. Cancel
    // then drops "F77".
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    notas.Cancel();
}

TEST_F(InvoiceList, ColoursComeFromValuesAndTheSelectedRowHasItsOwn)
{
    // The two content colours alternate by row, starting with the first: row 0 white, row 1 grey.
    // Row 2 would be white again if it were not selected.
    view_NotasEntrada.SetContentColors(clWhite, RGB(212, 208, 200));
    view_NotasEntrada.SetSelectionColors(clNavy, clWhite);
    // Changes the cell's drawing in place before it is used. Returning early for a selected cell
    // keeps the navy and white of the selection, whatever the row's values are. The conditions
    // read other columns of the same record, so the Nota cell turns red because of its row's
    // Situacao.
    view_NotasEntrada.OnCustomDrawCell = [this](GridDBTableView*, GridCellDraw& Cell) {
        if (Cell.Selected)
            return;
        if (Cell.DisplayText(&view_NotasEntradaSituacao) == "Bloqueado")
            Cell.FontColor = clRed;
        if (Cell.Value(&view_NotasEntradaULTIMO_EVENTO).toString() == "Sim/Ciência")
            Cell.FontStyle = fsBold | fsStrikeOut;
    };
    // Record numbers count from 1 and view rows from 0, so this focuses row 2. That row has
    // "Sim/Ciência", yet its expected style is 0 because the handler leaves selected cells alone.
    notas.SetRecNo(3);
    const struct {
        int row;
        TColor color;
        TColor fontColor;
        FontStyles style;
    } cases[] = {
        { 0, clWhite, clWindowText, 0 }, { 1, RGB(212, 208, 200), clRed, 0 },
        { 2, clNavy, clWhite, 0 }, // the focused row
    };
    for (const auto& c : cases) {
        const GridCellDraw cell = view_NotasEntrada.cellDraw(c.row, &view_NotasEntradaNota);
        EXPECT_EQ(cell.Color, c.color) << c.row;
        EXPECT_EQ(cell.FontColor, c.fontColor) << c.row;
        EXPECT_EQ(cell.FontStyle, c.style) << c.row;
    }
    // With the focus back on row 0, row 2 is no longer selected and the same handler now gives it
    // bold and strike-out.
    notas.First();
    EXPECT_EQ(view_NotasEntrada.cellDraw(2, &view_NotasEntradaNota).FontStyle, fsBold | fsStrikeOut);

    // The picture shows them: the focused row navy, the even row grey.
    const QImage image = renderImage(form);
    QTableView* view = view_NotasEntrada.view();
    // Takes a point 3 pixels from the right edge, away from the start of the text, so that it hits
    // the background. The image covers the whole form, so the point is mapped from the viewport to
    // the form's widget.
    auto pixel = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, view_NotasEntradaSituacao.Index()));
        return image.pixelColor(
            view->viewport()->mapTo(form.widget(), QPoint(cell.right() - 3, cell.center().y())));
    };
    EXPECT_EQ(pixel(0), toQColor(clNavy));
    EXPECT_EQ(pixel(1), toQColor(RGB(212, 208, 200)));
}

TEST_F(InvoiceList, ADrawCellHandlerDrawsItsCellsAndLeavesTheOthersToTheView)
{
    QStringList drawn;
    // Returning without setting ADone hands the cell back to the view. For the Situacao column the
    // handler fills the whole rectangle and sets ADone, so the view does not paint over it.
    view_NotasEntrada.OnDrawCell
        = [&](GridDBTableView*, QPainter& Canvas, const GridCellDraw& Cell, const QRect& Rect, bool& ADone) {
              if (Cell.Column != &view_NotasEntradaSituacao)
                  return;
              drawn << Cell.DisplayText(&view_NotasEntradaSituacao);
              Canvas.fillRect(Rect, toQColor(Cell.DisplayText(Cell.Column) == "Bloqueado" ? clRed : clLime));
              ADone = true;
          };
    const QImage image = renderImage(form);
    QTableView* view = view_NotasEntrada.view();
    auto pixel = [&](int row, const GridDBColumn& column) {
        const QRect cell = view->visualRect(view->model()->index(row, column.Index()));
        return image.pixelColor(
            view->viewport()->mapTo(form.widget(), QPoint(cell.left() + 2, cell.center().y())));
    };
    EXPECT_EQ(pixel(1, view_NotasEntradaSituacao), toQColor(clRed));
    EXPECT_EQ(pixel(2, view_NotasEntradaSituacao), toQColor(clLime));
    EXPECT_EQ(pixel(2, view_NotasEntradaNota), toQColor(clWindow));
    // Asks whether the text was drawn at least once rather than comparing the whole list, since a
    // cell may be painted more than once.
    EXPECT_TRUE(drawn.contains(QStringLiteral("Bloqueado")));
}

TEST_F(InvoiceList, ALinkCellRunsItsClickOnItsRow)
{
    HyperLinkEditProperties link;
    QStringList opened;
    // The sender is the column, and the number comes from the dataset. The first row is current
    // before the click, so "1002" shows that the row moved before the handler ran.
    link.OnStartClick = [&](Component* Sender) {
        opened << QStringLiteral("%1 %2").arg(
            Sender->Name(), notas.FieldByName(QStringLiteral("NOTA"))->AsString());
    };
    view_NotasEntradaSituacao.SetProperties(&link);
    form.Show();
    QTableView* view = view_NotasEntrada.view();
    const QRect cell = view->visualRect(view->model()->index(1, view_NotasEntradaSituacao.Index()));
    mouseClick(view, QPoint(cell.left() + 10, cell.center().y()));
    EXPECT_EQ(opened, QStringList { QStringLiteral("view_NotasEntradaSituacao 1002") });
    // A cell of another column is no link.
    mouseClick(view, view->visualRect(view->model()->index(2, view_NotasEntradaNota.Index())).center());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(InvoiceList, ARowTheHandlerRefusesCannotBeFocused)
{
    // AAllow decides whether the row may become current. Refusing 1002 must hold back both the
    // dataset and the view's own index, otherwise they would point at different rows. Going from
    // row 0 straight to row 2 still works, since the refused row between them is not entered.
    view_NotasEntrada.OnCanFocusRecord = [this](GridDBTableView*, const GridRecord& ARecord, bool& AAllow) {
        AAllow = ARecord.DisplayTexts(&view_NotasEntradaSituacao) != "Bloqueado";
    };
    QTableView* view = view_NotasEntrada.view();
    view->setCurrentIndex(view->model()->index(1, 0));
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NOTA"))->AsInteger(), 1001);
    EXPECT_EQ(view->currentIndex().row(), 0);
    view->setCurrentIndex(view->model()->index(2, 0));
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NOTA"))->AsInteger(), 1003);
}

TEST_F(InvoiceList, AMemoCellOpensItsWholeTextInAPopUpAndOkWritesIt)
{
    MemoEditProperties memo;
    EXPECT_EQ(memo.ClassName(), "TcxBlobEditProperties");
    view_NotasEntradaFornecedor.SetProperties(&memo);
    // Record 2 is view row 1, the one clicked below. The text gets a line break so that the test
    // can tell whether the pop-up receives the whole value.
    notas.SetRecNo(2);
    notas.Edit();
    notas.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsString(QStringLiteral("linha 1\nlinha 2"));
    notas.Post();
    form.Show();
    mouseClick(view_NotasEntrada.view(), buttonCentre(1, view_NotasEntradaFornecedor));
    QWidget* popup = view_NotasEntrada.memoPopup();
    ASSERT_NE(popup, nullptr);
    auto* text = popup->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "linha 1\nlinha 2");
    EXPECT_FALSE(text->isReadOnly());
    text->setPlainText(QStringLiteral("linha 1\nlinha 2\nlinha 3"));
    // OK writes the text to the field and leaves the dataset in Edit; posting remains with the
    // caller, as the Post further down does before the next part moves to another row.
    popup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    EXPECT_EQ(
        notas.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString(), "linha 1\nlinha 2\nlinha 3");
    notas.Post();

    // Where the cell cannot be edited the pop-up only shows the text.
    view_NotasEntradaFornecedor.SetEditing(false);
    mouseClick(view_NotasEntrada.view(), buttonCentre(0, view_NotasEntradaFornecedor));
    ASSERT_NE(view_NotasEntrada.memoPopup(), nullptr);
    EXPECT_TRUE(view_NotasEntrada.memoPopup()->findChild<QPlainTextEdit*>()->isReadOnly());
    // Without an OK button the read-only pop-up offers no way to write the text back.
    EXPECT_EQ(
        view_NotasEntrada.memoPopup()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), nullptr);
}

} // namespace
