/*
 * Shows the rows of a dataset in a table view and keeps two positions in step: the view's current
 * cell and the dataset's cursor. Notices from the dataset arrive through the data link, reload or
 * repaint the model, and end in syncCurrent, which moves the view to the cursor's row. In the
 * other direction, the view's selection signals go to personMovedTo and personSelected, which move
 * the cursor and keep bookmarks of the chosen rows. Both directions share m_syncing, raised while
 * the grid itself changes the view so that the resulting signals are not taken for a person's. The
 * model gets its texts, colours and edit rights by asking Source, where a column number is a
 * position in m_columns.
 */
#include "platform/ui/GridDB.h"

#include <algorithm>
#include <numeric>

#include <QBrush>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridModel_p.h"

namespace ui {

namespace detail {

// Turns the dataset's notices into grid updates. A change of state takes the same path as a change
// of data because rowsChanged also finishes a selection search that was put off until the dataset
// was back in browse state.
class DBGridLink : public db::DataLink {
public:
    explicit DBGridLink(DBGrid& grid)
        : m_grid(grid)
    {
    }

protected:
    void activeChanged() override { m_grid.datasetOpened(); }
    void stateChanged() override { m_grid.rowsChanged(); }
    void dataChanged(db::Field*) override { m_grid.rowsChanged(); }

private:
    DBGrid& m_grid;
};

} // namespace detail

namespace {

// Tells the grid of a mouse button released over the widget it watches.
class MouseUpFilter : public QObject {
public:
    MouseUpFilter(QObject* parent, std::function<void()> released)
        : QObject(parent)
        , m_released(std::move(released))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_released();
        // The event is only observed: returning false lets it go on to the watched widget, which
        // still needs it for clicks, selection and resizing.
        return false;
    }

private:
    std::function<void()> m_released;
};

} // namespace

// Answers the model's questions from the grid's present columns and dataset and stores nothing but
// the grid, so a changed column or option counts from the next question on.
class DBGrid::Source : public detail::GridSource {
public:
    explicit Source(DBGrid& grid)
        : m_grid(grid)
    {
    }
    // Null also while the link is not active, so one test for null covers both a grid without a
    // data source and a closed dataset.
    db::Dataset* gridDataset() const override { return m_grid.m_link->active() ? m_grid.dataSet() : nullptr; }
    int gridColumnCount() const override { return m_grid.ColumnCount(); }
    QString gridCaption(int column) const override { return m_grid.Columns(column)->Title(); }
    std::optional<Qt::Alignment> gridCaptionAlignment(int column) const override
    {
        switch (m_grid.Columns(column)->TitleAlignment()) {
        case taCenter:
            return Qt::AlignHCenter;
        case taRightJustify:
            return Qt::AlignRight;
        default:
            return std::nullopt;
        }
    }
    QString gridText(int record, int column) const override
    {
        db::Field* field = m_grid.Columns(column)->Field();
        if (!field)
            return {};
        // The value is asked for by record number, so painting a row does not need the cursor to
        // be on it.
        return field->DisplayTextFor(field->DataSet()->RowValue(record, field->Index()));
    }
    std::optional<bool> gridChecked(int, int) const override { return std::nullopt; }
    bool gridEditable(int column) const override
    {
        const DBGridColumn* c = m_grid.Columns(column);
        db::Field* field = c->Field();
        // The grid, the column, the field and the dataset must each allow editing. A column
        // without a field, because the dataset is closed or has no field of that name, is not
        // editable.
        return !m_grid.m_readOnly && (m_grid.m_options & dgEditing) && !c->ReadOnly() && field
            && !field->ReadOnly() && !field->Calculated() && field->DataSet()->CanModify();
    }
    Qt::Alignment gridAlignment(int column) const override
    {
        db::Field* field = m_grid.Columns(column)->Field();
        return field && detail::isNumericField(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft;
    }
    bool gridWrite(int record, int column, const QVariant& value) override
    {
        db::Field* field = m_grid.Columns(column)->Field();
        if (!field)
            return false;
        db::Dataset* dataset = field->DataSet();
        return guarded([&] {
            // The move comes before Edit, which works on the cursor's row. Records count from 0
            // and SetRecNo from 1, so record 4 becomes SetRecNo(5).
            if (dataset->CurrentRow() != record)
                dataset->SetRecNo(record + 1);
            // Edit is called from browse state alone, so a row already being edited or inserted
            // simply takes the further text.
            if (dataset->State() == db::DataSetState::Browse)
                dataset->Edit();
            field->SetAsString(value.toString());
        });
    }
    // The text colour the handler chose (the model's foreground, already in the palette) also
    // writes a selected cell.
    void gridStyle(int, int, int, QStyleOptionViewItem& option) const override
    {
        if (m_grid.OnDrawColumnCell)
            option.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    }
    QVariant gridForeground(int record, int column) const override
    {
        if (!m_grid.OnDrawColumnCell)
            return {};
        return QBrush(toQColor(m_grid.cellDraw(record, column).FontColor));
    }
    QImage gridImage(int record, int column, QPoint& offset) const override
    {
        if (!m_grid.OnDrawColumnCell)
            return {};
        // gridForeground and gridImage each call cellDraw afresh, so the handler can run more than
        // once for the same cell and should give the same answer each time.
        const DBGridCellDraw cell = m_grid.cellDraw(record, column);
        offset = cell.ImageOffset;
        return cell.Image;
    }

private:
    DBGrid& m_grid;
};

// DBGridCellDraw
QString DBGridCellDraw::DisplayText(const QString& fieldName) const
{
    const db::Dataset* dataset = Grid ? Grid->dataSet() : nullptr;
    const db::Field* field = dataset && dataset->Active() ? dataset->FindField(fieldName) : nullptr;
    // A cell made with its defaults has no grid and row -1, and both lead to an empty text. Valid
    // rows run from 0 to RecordCount() - 1.
    if (!field || Row < 0 || Row >= dataset->RecordCount())
        return {};
    return field->DisplayTextFor(dataset->RowValue(Row, field->Index()));
}

// DBGridColumn
int DBGridColumn::Index() const
{
    // The position is searched for on each call, not stored, so it stays right when columns are
    // added or removed. A column the grid does not hold gives -1, which SetWidth and SetVisible
    // test for.
    const auto& columns = m_grid->m_columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void DBGridColumn::SetFieldName(const QString& fieldName)
{
    // The name decides the field, and with it the texts, the default title and the natural width,
    // so the whole column set is reloaded and not just the header.
    m_fieldName = fieldName;
    m_grid->columnsChanged();
}

QString DBGridColumn::Title() const
{
    // An empty title counts as none set, so setting one brings the field's label back. While there
    // is no field, the field name stands in.
    if (!m_title.isEmpty())
        return m_title;
    if (db::Field* field = Field())
        return field->DisplayLabel();
    return m_fieldName;
}

void DBGridColumn::SetTitle(const QString& caption)
{
    m_title = caption;
    m_grid->m_model->headersChanged();
}

void DBGridColumn::SetTitleAlignment(TAlignment alignment)
{
    m_titleAlignment = alignment;
    m_grid->m_model->headersChanged();
}

int DBGridColumn::Width() const
{
    // Zero or less means no fixed width: the column is then measured from its title, field and
    // rows at each call, which costs more than reading a number.
    if (m_width > 0)
        return m_width;
    const int column = Index();
    return detail::naturalColumnWidth(*m_grid->m_table, Title(), Field(), m_grid->rowCount(), [&](int row) {
        // A view row with no record behind it is measured as empty text.
        return m_grid->m_model->record(row) >= 0 ? m_grid->cellText(row, column) : QString();
    });
}

void DBGridColumn::SetWidth(int width)
{
    m_width = width;
    const int i = Index();
    // The width is kept in any case but applied only if the model already has the column;
    // otherwise columnsChanged applies it after its reload.
    if (i >= 0 && i < m_grid->m_model->columnCount())
        m_grid->applyColumn(i);
}

void DBGridColumn::SetVisible(bool visible)
{
    m_visible = visible;
    const int i = Index();
    if (i >= 0 && i < m_grid->m_model->columnCount())
        m_grid->applyColumn(i);
}

db::Field* DBGridColumn::Field() const
{
    // The field is looked up by name on each call and not kept, so no field pointer outlives a
    // closed or reopened dataset here.
    db::Dataset* dataset = m_grid->m_source->gridDataset();
    return dataset && !m_fieldName.isEmpty() ? dataset->FindField(m_fieldName) : nullptr;
}

// DBGridBookmarks
bool DBGridBookmarks::CurrentRowSelected() const
{
    db::Dataset* dataset = m_grid.m_source->gridDataset();
    if (!dataset || dataset->IsEmpty())
        return false;
    const db::Bookmark current = dataset->GetBookmark();
    // Bookmarks are compared by id alone, since the hint is a row number and changes when rows
    // move.
    return std::any_of(
        m_items.begin(), m_items.end(), [&](const db::Bookmark& b) { return b.id == current.id; });
}

void DBGridBookmarks::SetCurrentRowSelected(bool selected)
{
    db::Dataset* dataset = m_grid.m_source->gridDataset();
    // Leaving when nothing would change keeps the same row from being added to the list twice.
    if (!dataset || dataset->IsEmpty() || selected == CurrentRowSelected())
        return;
    const db::Bookmark current = dataset->GetBookmark();
    if (selected)
        m_items.push_back(current);
    else
        std::erase_if(m_items, [&](const db::Bookmark& b) { return b.id == current.id; });
    // The list is already right at this point; selectRowInView raises m_syncing so that
    // personSelected does not handle the same change again.
    m_grid.selectRowInView(dataset->CurrentRow(), selected);
}

void DBGridBookmarks::Clear()
{
    m_items.clear();
    // Without the flag, clearing the view would come back through selectionChanged as rows
    // deselected by a person.
    m_grid.m_syncing = true;
    m_grid.m_table->selectionModel()->clearSelection();
    m_grid.m_syncing = false;
}

// DBGrid
DBGrid::DBGrid(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TDBGrid"), make<detail::GridTable>(), true)
    , m_source(std::make_unique<Source>(*this))
    , m_link(std::make_unique<detail::DBGridLink>(*this))
    , m_model(std::make_unique<detail::GridModel>(*m_source))
    , m_context(std::make_unique<QObject>())
    , m_table(static_cast<detail::GridTable*>(widget()))
{
    SetColor(clWindow);
    setDefaultSize(320, 120);
    m_table->setModel(m_model.get());
    // The delegate paints a selected cell in the colour the draw-cell handler chose.
    m_table->setItemDelegate(new detail::GridDelegate(*m_model, *m_source, m_table));
    watch(m_table->viewport());
    applyOptions();
    // setModel gave the view this selection model, so the connections must come after it. A
    // further setModel would replace it and leave the connections on the old one.
    QItemSelectionModel* selection = m_table->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::currentChanged, m_context.get(),
        [this](const QModelIndex& current, const QModelIndex& previous) {
            // The current index is invalid when the view has no current cell, and then there is no
            // row to move the dataset to.
            if (m_syncing || !current.isValid())
                return;
            // Going from row 2, column 0 to row 5, column 1 runs OnColExit with column 0 still
            // selected, then moves the dataset, then runs OnColEnter, whose handler thus comes
            // after the move. The first cell ever made current has no previous one and fires
            // neither event.
            if (previous.isValid() && current.column() != previous.column())
                columnLeft(previous.column());
            if (current.row() != previous.row())
                personMovedTo(current.row());
            if (previous.isValid() && current.column() != previous.column())
                fire(OnColEnter);
        });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, m_context.get(),
        [this](const QItemSelection& selected, const QItemSelection& deselected) {
            if (m_syncing || !(m_options & dgMultiSelect))
                return;
            // The rows in order, each once (a range per column may cover a row again).
            auto rows = [this](const QItemSelection& s) {
                const int count = m_model->rowCount();
                std::vector<char> marked(static_cast<size_t>(count), 0);
                std::vector<int> r;
                for (const QItemSelectionRange& range : s) {
                    // Ranges are cut to the model's present rows because marked has one entry per
                    // row and would be overrun otherwise.
                    const int bottom = std::min(range.bottom(), count - 1);
                    for (int i = std::max(range.top(), 0); i <= bottom; ++i)
                        if (!marked[static_cast<size_t>(i)]) {
                            marked[static_cast<size_t>(i)] = 1;
                            r.push_back(i);
                        }
                }
                if (!std::is_sorted(r.begin(), r.end()))
                    std::sort(r.begin(), r.end());
                return r;
            };
            personSelected(rows(selected), rows(deselected));
        });
    // One filter serves both viewports. As a child of m_context it is deleted with it, which also
    // ends its calls into the grid.
    auto* released = new MouseUpFilter(m_context.get(), [this] { fire(OnMouseUp); });
    m_table->viewport()->installEventFilter(released);
    m_table->horizontalHeader()->viewport()->installEventFilter(released);
    QObject::connect(
        m_table->horizontalHeader(), &QHeaderView::sectionClicked, m_context.get(), [this](int section) {
            if (OnTitleClick && (m_options & dgTitles) && section >= 0 && section < ColumnCount())
                guarded([&] { OnTitleClick(Columns(section)); });
        });
}

DBGrid::~DBGrid()
{
    // Deleting the context cuts the connections whose lambdas hold this grid and deletes the mouse
    // filter, so nothing that happens in the view during the steps below calls back into the grid.
    m_context.reset();
    // The view must let go of the model before the link goes, since gridDataset reads m_link to
    // answer the model. The table is touched only if the widget still exists.
    if (widget())
        m_table->setModel(nullptr);
    // Left to the order of the members, the link would go after the columns and the model, which
    // its notices make use of.
    m_link.reset();
}

db::DataSource* DBGrid::DataSource() const
{
    return m_link->dataSource();
}

void DBGrid::SetDataSource(db::DataSource* source)
{
    m_link->SetDataSource(source);
}

db::Dataset* DBGrid::dataSet() const
{
    return m_link->dataSet();
}

QTableView* DBGrid::view() const
{
    return m_table;
}

void DBGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    applyOptions();
}

void DBGrid::SetOptions(TDBGridOptions options)
{
    m_options = options;
    // Without dgMultiSelect the selection handler no longer updates the bookmarks, so old ones
    // would stay in the list unnoticed.
    if (!(options & dgMultiSelect))
        m_selected.Clear();
    applyOptions();
}

void DBGrid::applyOptions()
{
    // Multiple selection takes whole rows even without dgRowSelect, because a bookmark stands for
    // a row and not for a cell.
    const bool multi = m_options & dgMultiSelect;
    m_table->setSelectionBehavior(
        multi || (m_options & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_table->setSelectionMode(
        multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setVisible(m_options & dgTitles);
    if (m_readOnly || !(m_options & dgEditing))
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    else
        m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

DBGridColumn* DBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    // The first column added replaces the default ones, which are destroyed, so pointers to them
    // must not be used afterwards.
    if (m_defaultColumns) {
        m_columns.clear();
        m_defaultColumns = false;
    }
    auto column = std::unique_ptr<DBGridColumn>(new DBGridColumn(this));
    column->m_fieldName = fieldName;
    column->m_title = title;
    column->m_width = width;
    m_columns.push_back(std::move(column));
    columnsChanged();
    return m_columns.back().get();
}

void DBGrid::ClearColumns()
{
    m_columns.clear();
    // The flag must be set before defaultColumns, which returns at once without it.
    m_defaultColumns = true;
    defaultColumns();
    columnsChanged();
}

void DBGrid::defaultColumns()
{
    // Columns that were added stay when the dataset opens or closes. Default ones are built anew,
    // so pointers to them end here, as do titles and widths set on them.
    if (!m_defaultColumns)
        return;
    m_columns.clear();
    db::Dataset* dataset = m_source->gridDataset();
    if (!dataset)
        return;
    for (int i = 0; i < dataset->FieldCount(); ++i) {
        db::Field* field = dataset->Fields(i);
        // Skipped fields leave no gap: with fields A, B and C and B not visible, C becomes column
        // 1, so a column's position is not its field's index.
        if (!field->Visible())
            continue;
        auto column = std::unique_ptr<DBGridColumn>(new DBGridColumn(this));
        column->m_fieldName = field->FieldName();
        m_columns.push_back(std::move(column));
    }
}

void DBGrid::columnsChanged()
{
    m_syncing = true;
    m_model->reload();
    // Widths and visibility are set after the reload, when the view knows the new set of columns.
    for (int i = 0; i < ColumnCount(); ++i)
        applyColumn(i);
    // The flag is a plain bool and not a depth count, so it is lowered before syncCurrent, which
    // raises and lowers it itself.
    m_syncing = false;
    syncCurrent();
}

void DBGrid::applyColumn(int index)
{
    const DBGridColumn* column = Columns(index);
    m_table->setColumnHidden(index, !column->Visible());
    // A hidden column is not measured, and it keeps its position, so the other columns' numbers do
    // not shift.
    if (column->Visible())
        m_table->setColumnWidth(index, column->Width());
}

void DBGrid::datasetOpened()
{
    // Columns come first, because columnsChanged reloads the model from them. Bookmarks from
    // before the change are dropped along the way.
    defaultColumns();
    m_selected.m_items.clear();
    columnsChanged();
}

void DBGrid::rowsChanged()
{
    db::Dataset* dataset = m_source->gridDataset();
    if (m_resyncPending && dataset && dataset->State() == db::DataSetState::Browse)
        resyncSelection();
    // A changed row count needs a reload, with the column settings and the selected rows put back
    // afterwards. With the same count a repaint is enough.
    if (m_model->rowCountChanged()) {
        m_syncing = true;
        m_model->reload();
        for (int i = 0; i < ColumnCount(); ++i)
            applyColumn(i);
        m_syncing = false;
        resyncSelection();
    } else {
        m_model->repaint();
    }
    syncCurrent();
}

void DBGrid::syncCurrent()
{
    db::Dataset* dataset = m_source->gridDataset();
    if (!dataset || dataset->IsEmpty() || ColumnCount() == 0)
        return;
    const int row = m_model->row(dataset->CurrentRow());
    const QModelIndex current = m_table->currentIndex();
    // Stopping when the view is already on the row leaves the person's column and scroll position
    // alone. It also ends the round trip in which a person's move changes the dataset and the
    // dataset's notice comes back here.
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    int column = current.isValid() ? current.column() : 0;
    // With no current cell the search starts at column 0: if columns 0 and 1 of four are hidden,
    // it ends at 2. It stops at the last column even if that one is hidden too.
    while (column < ColumnCount() - 1 && !Columns(column)->Visible())
        ++column;
    const QModelIndex index = m_model->index(row, column);
    m_syncing = true;
    // With dgMultiSelect the current cell moves without touching the chosen rows. The | binds
    // tighter than the ?:, so the row flag belongs to the ClearAndSelect branch alone.
    const auto flags = (m_options & dgMultiSelect) ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect
            | ((m_options & dgRowSelect) ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->setCurrentIndex(index, flags);
    m_table->scrollTo(index);
    m_syncing = false;
}

void DBGrid::personMovedTo(int row)
{
    db::Dataset* dataset = m_source->gridDataset();
    const int record = m_model->record(row);
    if (!dataset || record < 0 || record == dataset->CurrentRow())
        return;
    guarded([&] { dataset->SetRecNo(record + 1); });
    // If the dataset did not make the move, the view is taken back to the cursor: a click on row 7
    // that leaves the cursor on row 3 returns the view to row 3. The dataset is asked for again
    // because it may have been closed during the move.
    if (m_source->gridDataset() && dataset->CurrentRow() != record)
        syncCurrent();
}

void DBGrid::selectRowInView(int row, bool selected)
{
    if (row < 0 || ColumnCount() == 0)
        return;
    m_syncing = true;
    m_table->selectionModel()->select(m_model->index(row, 0),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    m_syncing = false;
}

void DBGrid::personSelected(const std::vector<int>& added, const std::vector<int>& removed)
{
    db::Dataset* dataset = m_source->gridDataset();
    if (!dataset)
        return;
    auto& items = m_selected.m_items;
    // The rows marked once, so that each row added or taken out costs the same however many are
    // chosen.
    const auto rows = static_cast<size_t>(dataset->RecordCount());
    auto inRange = [rows](int row) { return row >= 0 && static_cast<size_t>(row) < rows; };
    if (!removed.empty()) {
        std::vector<char> out(rows, 0);
        for (int row : removed)
            if (inRange(row))
                out[static_cast<size_t>(row)] = 1;
        // Bookmarks are matched by their hint as a row number, which relies on resyncSelection
        // having renewed the hints after rows moved.
        std::erase_if(items,
            [&](const db::Bookmark& b) { return inRange(b.hint) && out[static_cast<size_t>(b.hint)]; });
    }
    // Marked after the removals, so rows still in the list are not added twice. With rows 2 and 5
    // chosen, 5 removed and 2, 5 and 6 added, row 2 is skipped and the list becomes 2, 5, 6.
    std::vector<char> chosen(rows, 0);
    for (const db::Bookmark& b : items)
        if (inRange(b.hint))
            chosen[static_cast<size_t>(b.hint)] = 1;
    std::vector<int> fresh;
    for (int row : added)
        if (inRange(row) && !chosen[static_cast<size_t>(row)]) {
            chosen[static_cast<size_t>(row)] = 1;
            fresh.push_back(row);
        }
    if (fresh.empty())
        return;
    items.reserve(items.size() + fresh.size());
    // A range selected at once: the bookmark of a row is taken on the row, as the cursor would;
    // the other controls see the cursor once, back where it was.
    dataset->DisableControls();
    guarded([&] {
        const db::Bookmark back = dataset->GetBookmark();
        for (int row : fresh) {
            // The cursor is left alone if it is already on the row, which spares a needless move.
            if (row != dataset->CurrentRow())
                dataset->SetRecNo(row + 1);
            items.push_back(dataset->GetBookmark());
        }
        if (!back.isNull())
            dataset->GotoBookmark(back);
    });
    dataset->EnableControls();
}

void DBGrid::resyncSelection()
{
    db::Dataset* dataset = m_source->gridDataset();
    auto& items = m_selected.m_items;
    if (!dataset || items.empty())
        return;
    // The cursor cannot move while a row is edited or inserted: the rows are found again once it
    // is posted or cancelled.
    if (dataset->State() != db::DataSetState::Browse) {
        m_resyncPending = true;
        return;
    }
    // Lowered before the cursor moves, so that a rowsChanged running meanwhile does not start this
    // search again.
    m_resyncPending = false;
    // Rows moved (a filter, an insert or delete): each bookmark's row is found again. Taken in the
    // order of their rows, each is first looked for where the one before it moved by as much, so
    // that rows shifted together are found without a search each.
    std::vector<size_t> byRow(items.size());
    // Positions are sorted and not the bookmarks themselves, because the list keeps the order in
    // which rows were selected.
    std::iota(byRow.begin(), byRow.end(), size_t { 0 });
    const auto byHint = [&](size_t a, size_t b) { return items[a].hint < items[b].hint; };
    // Rows selected at once come in their order already.
    if (!std::is_sorted(byRow.begin(), byRow.end(), byHint))
        std::stable_sort(byRow.begin(), byRow.end(), byHint);
    std::vector<char> gone(items.size(), 0);
    m_syncing = true;
    dataset->DisableControls();
    guarded([&] {
        const db::Bookmark back = dataset->GetBookmark();
        int shift = 0;
        for (size_t i : byRow) {
            db::Bookmark& b = items[i];
            // With hints 3, 4 and 10 and two rows inserted above them, the first is found at row
            // 5, which makes the shift 2. The next guesses are then 6 and 12, both right at once.
            const int guess = b.hint + shift;
            if (!dataset->BookmarkValid({ b.id, guess })) {
                gone[i] = 1;
                continue;
            }
            dataset->GotoBookmark({ b.id, guess });
            // The shift needs the old hint, so it is taken before the next line replaces the
            // bookmark with one holding the new row.
            shift = dataset->CurrentRow() - b.hint;
            b = dataset->GetBookmark();
        }
        if (!back.isNull() && dataset->BookmarkValid(back))
            dataset->GotoBookmark(back);
    });
    dataset->EnableControls();
    // Closes the gaps in place and keeps the order of selection. kept never passes i, so no
    // bookmark is overwritten before it is read.
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!gone[i])
            items[kept++] = items[i];
    items.resize(kept);
    // One selection of runs of rows, not one per row.
    std::vector<int> rows;
    rows.reserve(items.size());
    for (const db::Bookmark& b : items)
        rows.push_back(b.hint);
    if (!std::is_sorted(rows.begin(), rows.end()))
        std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i + 1;
        // Rows 2, 3, 4 and 8 give two ranges, 2 to 4 and 8 alone. The comparison also lets equal
        // rows join a run.
        while (j < rows.size() && rows[j] <= rows[j - 1] + 1)
            ++j;
        selection.select(m_model->index(rows[i], 0), m_model->index(rows[j - 1], 0));
        i = j;
    }
    // Replaces the view's whole selection in one call. The ranges name column 0 only, and the Rows
    // flag widens them to full rows.
    m_table->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

int DBGrid::SelectedIndex() const
{
    // While OnColExit runs after a person's move, the view's current cell is already the new one,
    // so the column being left comes from m_leaving.
    if (m_leaving >= 0)
        return m_leaving;
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? current.column() : 0;
}

void DBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= ColumnCount())
        return;
    const QModelIndex current = m_table->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // A grid without rows has no cell to select, so nothing changes and no event runs.
    if (row >= m_model->rowCount())
        return;
    const int before = SelectedIndex();
    if (index != before)
        columnLeft(before);
    // The flag keeps the currentChanged handler from running the exit and enter events a second
    // time, as this method fires them itself. If the index is unchanged the cell is still made
    // current, but without events.
    m_syncing = true;
    m_table->selectionModel()->setCurrentIndex(m_model->index(row, index),
        (m_options & dgMultiSelect) ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
    if (index != before)
        fire(OnColEnter);
}

void DBGrid::columnLeft(int column)
{
    // The handler sees the column being left as the selected one.
    m_leaving = column;
    fire(OnColExit);
    m_leaving = -1;
}

db::Field* DBGrid::SelectedField() const
{
    const int index = SelectedIndex();
    // SelectedIndex gives 0 even when there are no columns, and Columns(0) would then throw.
    return index >= 0 && index < ColumnCount() ? Columns(index)->Field() : nullptr;
}

void DBGrid::SelectNextColumn()
{
    const int count = ColumnCount();
    if (count == 0)
        return;
    int index = SelectedIndex();
    // With column 1 of four hidden, 0 goes to 2, and 3 goes back to 0. After count steps the index
    // is where it began, so the loop ends even when no column is visible.
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        if (Columns(index)->Visible())
            break;
    }
    SetSelectedIndex(index);
}

QString DBGrid::cellText(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

int DBGrid::rowCount() const
{
    return m_model->rowCount();
}

DBGridCellDraw DBGrid::cellDraw(int row, int column) const
{
    DBGridCellDraw cell;
    cell.Grid = this;
    cell.Row = row;
    cell.Column = column >= 0 && column < ColumnCount() ? Columns(column) : nullptr;
    cell.Selected = m_table->selectionModel()->isSelected(m_model->index(row, column));
    cell.GridFocused = Focused();
    cell.FontColor = Font().Color();
    // The handler gets the cell by reference with the defaults filled in, so what it leaves
    // untouched stays as the grid set it. The cast is needed because painting is const while the
    // handler takes a grid it may change.
    if (OnDrawColumnCell)
        guarded([&] { OnDrawColumnCell(const_cast<DBGrid*>(this), cell); });
    return cell;
}

} // namespace ui
