/*
 * Handles what a person does in a grid cell: its editor's buttons, memo popup and links, keys,
 * focus, painting and selection. Most paths start at cellProperties(), which settles the editor of
 * one cell, because a column's handler may choose another for a given row. A click first moves the
 * dataset to the clicked record and gives up if it doesn't get there, so the handlers run on the
 * right row. keyPressed() leads into the same click path and into FocusNextCell(). The selected
 * records are cached behind m_selectedValid, and event handlers are called through guarded().
 */
#include <algorithm>

#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/Dataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

// Editors
ButtonEditProperties::ButtonEditProperties()
    : ButtonEditProperties(QStringLiteral("TcxButtonEditProperties"))
{
}

// Starts with one button, which the constructor of MemoEditProperties relies on when it takes
// Buttons(0).
ButtonEditProperties::ButtonEditProperties(const QString& className)
    : EditProperties(className)
{
    AddButton();
}

MemoEditProperties::MemoEditProperties()
    : ButtonEditProperties(QStringLiteral("TcxBlobEditProperties"))
{
    Buttons(0).Kind = bkDown;
}

// Returns the new button itself, for the caller to set up in place.
EditButton& ButtonEditProperties::AddButton()
{
    m_buttons.emplace_back();
    return m_buttons.back();
}

int ButtonEditProperties::visibleButtonCount() const
{
    return static_cast<int>(
        std::count_if(m_buttons.begin(), m_buttons.end(), [](const EditButton& b) { return b.Visible; }));
}

// Turns a position among the visible buttons into an index among all of them. With the first of
// three buttons hidden, 0 gives 1 and 1 gives 2: the count goes down on visible buttons alone.
// Gives -1 when there are too few.
int ButtonEditProperties::buttonIndex(int visible) const
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].Visible && visible-- == 0)
            return i;
    return -1;
}

EditRepository::EditRepository(Component* owner, const QString& name)
    : Component(owner, name, QStringLiteral("TcxEditRepository"))
{
}

EditRepositoryButtonItem::EditRepositoryButtonItem(
    Component* owner, const QString& name, EditRepository* repository)
    : Component(owner, name, QStringLiteral("TcxEditRepositoryButtonItem"))
    , m_repository(repository)
{
}

QVariant GridRecord::Values(const GridDBColumn* column) const
{
    // A record without a view reads as empty.
    return View ? View->Value(Row, column) : QVariant();
}

QString GridRecord::DisplayTexts(const GridDBColumn* column) const
{
    return View ? View->DisplayText(Row, column) : QString();
}

// GridDBTableView: editors, hints, keys and selection
EditProperties* GridDBTableView::cellProperties(int row, const GridDBColumn* column) const
{
    if (!column)
        return nullptr;
    EditProperties* properties = column->Properties();
    const int record = m_model->record(row);
    // Group and detail rows have no record and so no editor.
    if (record < 0)
        return nullptr;
    // The handler starts from the column's own properties and may put others in their place for
    // this row. Callers therefore test the type of the result, not that of the column's
    // properties.
    if (column->OnGetProperties) {
        const GridRecord rec { this, row, record };
        guarded([&] { column->OnGetProperties(const_cast<GridDBColumn*>(column), rec, properties); });
    }
    return properties;
}

QString GridDBTableView::cellHint(int row, const GridDBColumn* column) const
{
    const int record = m_model->record(row);
    if (!column || record < 0)
        return {};
    QString hint;
    // The first visible button gives the hint to begin with; the column's handler gets it next and
    // may change it.
    if (auto* buttons = dynamic_cast<ButtonEditProperties*>(cellProperties(row, column)))
        if (buttons->visibleButtonCount() > 0)
            hint = buttons->Buttons(buttons->buttonIndex(0)).Hint;
    if (column->OnGetCellHint) {
        const GridRecord rec { this, row, record };
        guarded([&] { column->OnGetCellHint(const_cast<GridDBColumn*>(column), rec, hint); });
    }
    return hint;
}

// The button is an index among all buttons, hidden ones included, as buttonIndex() returns it.
void GridDBTableView::clickCellButton(int row, const GridDBColumn* column, int button)
{
    auto* buttons = dynamic_cast<ButtonEditProperties*>(cellProperties(row, column));
    if (!buttons || button < 0 || button >= buttons->ButtonCount())
        return;
    db::Dataset* dataset = dataSet();
    const int record = m_model->record(row);
    if (!dataset || record < 0)
        return;
    // The handler expects the clicked record to be current. The move runs other code, which may
    // keep the dataset where it is or leave the view without one, and then the click is dropped.
    if (record != dataset->CurrentRow()) {
        personMovedTo(row);
        if (!dataSet() || dataset->CurrentRow() != record)
            return;
    }
    SetFocusedColumn(const_cast<GridDBColumn*>(column));
    // A memo's button opens the popup and doesn't reach OnButtonClick.
    if (dynamic_cast<MemoEditProperties*>(buttons)) {
        openMemo(row, column);
        return;
    }
    if (buttons->OnButtonClick)
        guarded([&] { buttons->OnButtonClick(const_cast<GridDBColumn*>(column), button); });
}

QWidget* GridDBTableView::memoPopup() const
{
    return m_memoPopup;
}

void GridDBTableView::openMemo(int row, const GridDBColumn* column)
{
    // One popup at a time: an earlier one goes, along with text not yet confirmed.
    delete m_memoPopup.data();
    const int record = m_model->record(row);
    db::Field* field = column->Field();
    if (!field || record < 0 || !table())
        return;
    // A click outside closes a popup window. That writes nothing, as the text is stored on OK
    // alone.
    auto* popup = new QFrame(m_table, Qt::Popup);
    popup->setObjectName(column->Name() + QStringLiteral("_popup"));
    popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    auto* text = new QPlainTextEdit(popup);
    text->setPlainText(field->DataSet()->RowValue(record, field->Index()).toString());
    // A column that can't be edited still opens, for reading, with a Close button that ends in
    // rejected() like Cancel.
    const bool editable = gridSource().gridEditable(column->Index());
    text->setReadOnly(!editable);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(
        editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Close, popup);
    layout->addWidget(buttons);
    // The record and the column index are kept for the write, not the row, which may hold another
    // record by then.
    const int columnIndex = column->Index();
    QObject::connect(buttons, &QDialogButtonBox::accepted, popup, [this, popup, text, record, columnIndex] {
        // The text is copied out before close(), since the popup deletes itself once closed.
        const QString value = text->toPlainText();
        popup->close();
        gridSource().gridWrite(record, columnIndex, value);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, popup, &QWidget::close);
    // Opens right below the cell, at least 250 wide: a cell of 90 gives 250, one of 400 gives 400.
    // visualRect() is in viewport coordinates, hence the mapping from the viewport.
    const QRect cell = m_table->visualRect(m_model->index(row, columnIndex));
    popup->resize(std::max(cell.width(), 250), 160);
    popup->move(m_table->viewport()->mapToGlobal(cell.bottomLeft()));
    m_memoPopup = popup;
    popup->show();
    text->setFocus();
}

void GridDBTableView::clickCellLink(int row, const GridDBColumn* column)
{
    auto* link = dynamic_cast<HyperLinkEditProperties*>(cellProperties(row, column));
    db::Dataset* dataset = dataSet();
    const int record = m_model->record(row);
    if (!link || !dataset || record < 0)
        return;
    // As for a button, the dataset must stand on the clicked record before the handler runs.
    if (record != dataset->CurrentRow()) {
        personMovedTo(row);
        if (!dataSet() || dataset->CurrentRow() != record)
            return;
    }
    SetFocusedColumn(const_cast<GridDBColumn*>(column));
    if (link->OnStartClick)
        guarded([&] { link->OnStartClick(const_cast<GridDBColumn*>(column)); });
}

// Returns true when the key is used up. OnKeyDown comes first, then the opening and closing of
// groups, then F3, then Enter and Tab.
bool GridDBTableView::keyPressed(QKeyEvent* event)
{
    if (OnKeyDown) {
        Word key = virtualKey(event->key());
        const ShiftState shift = shiftState(event->modifiers());
        // A handler that fails uses the key up, so that the grid doesn't act on it as well.
        if (key && !guarded([&] { OnKeyDown(this, key, shift); }))
            return true;
        if (key == 0)
            return true;
    }
    // Without a table the row is -1, which the tests below have to allow for.
    const int row = m_table ? m_table->currentIndex().row() : -1;
    GridDBColumn* column = FocusedColumn();
    const GridRowInfo info = RowInfo(row);
    // On a group row Right and Plus open, Left and Minus close, and the key counts as used even if
    // the group was already so.
    if (info.Kind == GridRowKind::Group && row >= 0) {
        const int key = event->key();
        if (key == Qt::Key_Right || key == Qt::Key_Plus || key == Qt::Key_Left || key == Qt::Key_Minus) {
            SetRowExpanded(row, key == Qt::Key_Right || key == Qt::Key_Plus);
            return true;
        }
    }
    // F3 works as a click on the first visible button. In a cell without one the key goes on to
    // the tests below.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && column) {
        auto* buttons = dynamic_cast<ButtonEditProperties*>(cellProperties(row, column));
        if (buttons && buttons->visibleButtonCount() > 0) {
            clickCellButton(row, column, buttons->buttonIndex(0));
            return true;
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if ((enter && m_nextCellOnEnter && event->modifiers() == Qt::NoModifier) || (tab && m_cellOnTab)) {
        // Qt sends Shift+Tab as Key_Backtab, hence the two tests for going back. The result is
        // ignored: at the last cell the key is still used up and focus stays in the grid.
        FocusNextCell(!(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier)));
        return true;
    }
    return false;
}

bool GridDBTableView::FocusNextCell(bool forward)
{
    std::vector<GridDBColumn*> shown = visibleColumns();
    GridDBColumn* focused = FocusedColumn();
    // Columns that take no focus are skipped, but the focused one stays in the list, as the step
    // is counted from its place.
    std::erase_if(shown, [focused](const GridDBColumn* c) { return !c->Focusing() && c != focused; });
    const int row = table() ? m_table->currentIndex().row() : -1;
    if (shown.empty() || row < 0)
        return false;
    const auto at = std::find(shown.begin(), shown.end(), FocusedColumn());
    const int position = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
    // Of the columns A, B, C, forward from B goes to C; forward from C gives 3, past the end, so
    // the next row is entered at A. Back from A gives -1 and enters the row above at C.
    const int next = position + (forward ? 1 : -1);
    if (next >= 0 && next < static_cast<int>(shown.size())) {
        SetFocusedColumn(shown[static_cast<size_t>(next)]);
        return true;
    }
    const int nextRow = row + (forward ? 1 : -1);
    if (nextRow < 0 || nextRow >= RowCount())
        return false;
    // Read before the move, which may change the focused column.
    GridDBColumn* previous = FocusedColumn();
    personMovedTo(nextRow);
    GridDBColumn* target = forward ? shown.front() : shown.back();
    m_syncing = true;
    m_table->selectionModel()->setCurrentIndex(m_model->index(nextRow, target->Index()),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
    // Told here once the index is set, and just when the column differs: with a single column to
    // focus, a new row is no change of item.
    if (previous != target && OnFocusedItemChanged)
        guarded([&] { OnFocusedItemChanged(this, previous, target); });
    return true;
}

// Acts on a change of column; a move straight up or down, or the first cell to get focus, ends
// here.
void GridDBTableView::focusedCellChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!previous.isValid() || current.column() == previous.column())
        return;
    GridDBColumn* before = previous.column() < ColumnCount() ? Columns(previous.column()) : nullptr;
    GridDBColumn* now
        = current.isValid() && current.column() < ColumnCount() ? Columns(current.column()) : nullptr;
    // Posts when the focus moves within the row, before the handler hears of it. A move to another
    // row is not handled here.
    if (m_postOnCellChange && current.row() == previous.row())
        if (db::Dataset* dataset = dataSet(); dataset
            && (dataset->State() == db::DataSetState::Edit || dataset->State() == db::DataSetState::Insert))
            guarded([&] { dataset->Post(); });
    if (OnFocusedItemChanged)
        guarded([&] { OnFocusedItemChanged(this, before, now); });
}

// Returns true when the cell is done and needs no default painting.
bool GridDBTableView::paintCell(QPainter& painter, const QRect& rect, int row, int column) const
{
    const int entry = m_model->entry(row);
    // Entries below -1 are group and detail rows; of these, just group rows are painted here.
    if (entry < -1) {
        // A group row's text runs over the whole row from its first column.
        const std::vector<GridDBColumn*> shown = visibleColumns();
        if (RowInfo(row).Kind != GridRowKind::Group || shown.empty())
            return false;
        // The other cells count as painted, or their default painting would cover the text that
        // runs across them.
        if (shown.front() != Columns(column))
            return true;
        QStyleOptionViewItem option;
        const QModelIndex index = m_model->index(row, column);
        gridSource().gridStyle(row, entry, column, option);
        // Reaches from the first cell to the device's right edge: a cell at 20 on a device 600
        // wide gives a width of 580.
        const QRect whole(rect.left(), rect.top(),
            std::max(rect.width(), painter.device()->width() - rect.left()), rect.height());
        painter.fillRect(whole, option.backgroundBrush);
        painter.save();
        painter.setPen(option.palette.color(QPalette::Text));
        painter.setFont(option.font);
        painter.drawText(whole.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
            m_model->data(index, Qt::DisplayRole).toString());
        painter.restore();
        return true;
    }
    if (!OnDrawCell || entry < 0 || column >= ColumnCount())
        return false;
    const GridCellDraw cell = cellDraw(row, Columns(column));
    // The handler sets this when it has painted the cell itself; otherwise the default painting
    // follows.
    bool done = false;
    guarded([&] { OnDrawCell(const_cast<GridDBTableView*>(this), painter, cell, rect, done); });
    return done;
}

void GridDBTableView::SetMultiSelect(bool multiSelect)
{
    m_multiSelect = multiSelect;
    if (m_table)
        m_table->setSelectionMode(
            multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Reads the mode back from the main table, so the two tables agree.
    if (m_fixed && m_table)
        m_fixed->setSelectionMode(m_table->selectionMode());
}

// Gives record numbers in the order of the rows on screen. The reference is to the cache itself,
// which is refilled after the selection changes, so don't hold on to it.
const std::vector<int>& GridDBTableView::selectedRecords() const
{
    // Read once per change of the selection, so that a walk over the selected rows is linear.
    if (!m_selectedValid) {
        m_selected.clear();
        if (table()) {
            std::vector<int> rows;
            for (const QItemSelectionRange& range : m_table->selectionModel()->selection())
                for (int row = range.top(); row <= range.bottom(); ++row)
                    rows.push_back(row);
            // Ranges may share rows, so each row is kept once: ranges 4-5 and 2-4 give 2, 3, 4, 5.
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            for (const int row : rows)
                if (const int record = m_model->record(row); record >= 0)
                    m_selected.push_back(record);
        }
        m_selectedValid = true;
    }
    return m_selected;
}

int GridDBTableView::SelectedRowCount() const
{
    return static_cast<int>(selectedRecords().size());
}

int GridDBTableView::SelectedRecordIndex(int index) const
{
    const std::vector<int>& records = selectedRecords();
    // Gives -1 for an index out of range.
    return index >= 0 && index < static_cast<int>(records.size()) ? records[static_cast<size_t>(index)] : -1;
}

void GridDBTableView::SelectAll()
{
    // Does nothing in a view that selects one row at a time.
    if (m_multiSelect && table())
        m_table->selectAll();
}

void GridDBTableView::ClearSelection()
{
    if (!table())
        return;
    m_table->selectionModel()->clearSelection();
    // The current row is selected again, so clearing leaves that one row selected if there is one.
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid())
        m_table->selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace ui
