/*
 * Keeps a Qt table in step with a dataset, in both directions. Dataset events arrive through a
 * data link and end in rowsChanged or columnsChanged, which refresh the model, work out the row
 * order again in resort and move the table's current row in syncCurrent. A person's move in the
 * table goes the other way, through personMovedTo to the dataset's cursor. The shared m_syncing
 * flag tells the two apart, so a selection set by code is not taken for a person's move. Cells are
 * read and written through the nested Source, which turns the model's requests into calls on
 * columns and fields. The table itself is made late, so much of the code must work while m_table
 * is still null.
 */
#include "platform/ui/GridView.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/db/DataSource.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridTotals_p.h"

namespace ui {

namespace detail {

// Turns the data link's events into calls on the view. The flag given to rowsChanged is true for a
// state change and false for a data change, which is how rowsChanged can recognise a plain move of
// the cursor. Opening or closing goes to datasetOpened instead, since the columns' fields may then
// differ.
class GridViewLink : public db::DataLink {
public:
    explicit GridViewLink(GridDBTableView& view)
        : m_view(view)
    {
    }

protected:
    void activeChanged() override { m_view.datasetOpened(); }
    void stateChanged() override { m_view.rowsChanged(true); }
    void dataChanged(db::Field*) override { m_view.rowsChanged(false); }

private:
    GridDBTableView& m_view;
};

} // namespace detail

namespace {

bool isDate(db::FieldType type)
{
    return type == db::FieldType::Date || type == db::FieldType::DateTime;
}

} // namespace

// The model's and the delegate's way into the view. Mind the first argument: gridText, gridChecked
// and gridWrite take a dataset record, while the hint, button, link, paint and style calls take a
// view row. The two differ once the view is sorted, when record 7 may stand in row 0.
class GridDBTableView::Source : public detail::GridSource {
public:
    explicit Source(GridDBTableView& view)
        : m_view(view)
    {
    }
    db::Dataset* gridDataset() const override { return m_view.dataSet(); }
    int gridColumnCount() const override { return m_view.ColumnCount(); }
    QString gridCaption(int column) const override { return m_view.Columns(column)->Caption(); }
    QString gridText(int record, int column) const override
    {
        return m_view.cellText(record, m_view.Columns(column));
    }
    // An empty optional means the column is no check box, which is different from false, an
    // unchecked box. A check box column with neither OnGetValue nor a field reads as unchecked.
    std::optional<bool> gridChecked(int record, int column) const override
    {
        const GridDBColumn* c = m_view.Columns(column);
        if (!c->IsCheckBox())
            return std::nullopt;
        if (c->OnGetValue)
            return c->OnGetValue(c, record).toString().compare(c->ValueChecked(), Qt::CaseInsensitive) == 0;
        db::Field* field = c->Field();
        if (!field)
            return false;
        return field->TextFor(field->DataSet()->RowValue(record, field->Index()))
                   .compare(c->ValueChecked(), Qt::CaseInsensitive)
            == 0;
    }
    // Every condition must hold at once: the view's switch, the column's switch, a field that is
    // neither read-only nor calculated, and a dataset that can be modified. A column without a
    // field is therefore not editable here, even when it has OnGetValue.
    bool gridEditable(int column) const override
    {
        const GridDBColumn* c = m_view.Columns(column);
        db::Field* field = c->Field();
        return m_view.m_editing && c->Editing() && field && !field->ReadOnly() && !field->Calculated()
            && field->DataSet()->CanModify();
    }
    Qt::Alignment gridAlignment(int column) const override
    {
        const GridDBColumn* c = m_view.Columns(column);
        db::Field* field = c->Field();
        if (c->IsCheckBox())
            return Qt::AlignHCenter;
        return field && detail::isNumericField(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft;
    }
    // Writes a cell along one of two paths and returns false when nothing could be written. A
    // column with OnGetValue hands the value to OnSetValue, for check boxes alone, and leaves the
    // dataset untouched. Other columns write to their field. In both, the outcome that guarded
    // reports is the result.
    bool gridWrite(int record, int column, const QVariant& value) override
    {
        GridDBColumn* c = m_view.Columns(column);
        if (c->OnGetValue) {
            if (!c->OnSetValue || !c->IsCheckBox())
                return false;
            return guarded([&] {
                c->OnSetValue(c, record, value.toBool() ? c->ValueChecked() : c->ValueUnchecked());
                // The model gets no dataset event for a value kept by the form, so the cells are
                // repainted here, before the handler runs.
                m_view.RefreshValues();
                if (c->OnEditValueChanged)
                    c->OnEditValueChanged(c);
            });
        }
        db::Field* field = c->Field();
        if (!field)
            return false;
        db::Dataset* dataset = field->DataSet();
        return guarded([&] {
            // Records count from 0 and SetRecNo from 1, so record 4 is reached with SetRecNo(5).
            // The cursor is left alone when it already stands there, so that an edit under way on
            // that row is not interrupted by a move.
            if (dataset->CurrentRow() != record)
                dataset->SetRecNo(record + 1);
            // A row already in Edit or Insert goes on with the edit it has; Edit is called just
            // from Browse.
            if (dataset->State() == db::DataSetState::Browse)
                dataset->Edit();
            // A check box posts at once, and before OnEditValueChanged, so the handler finds the
            // row posted. The text branch does not post: the row stays in edit until something
            // else posts it.
            if (c->IsCheckBox()) {
                field->SetAsString(value.toBool() ? c->ValueChecked() : c->ValueUnchecked());
                dataset->Post();
                if (c->OnEditValueChanged)
                    c->OnEditValueChanged(c);
            } else {
                field->SetAsString(value.toString());
            }
        });
    }
    QVariant gridSpecialData(int row, int entry, int column, int role) const override
    {
        return m_view.groupSpecialData(row, entry, column, role);
    }
    QString gridRowHeader(int row) const override
    {
        if (!m_view.m_detail || !m_view.HasDetails(row))
            return {};
        return m_view.MasterRowExpanded(row) ? QStringLiteral("−") : QStringLiteral("+");
    }
    QString gridHint(int row, int column) const override
    {
        return m_view.cellHint(row, m_view.Columns(column));
    }
    int gridButtons(int row, int column) const override
    {
        auto* buttons
            = dynamic_cast<ButtonEditProperties*>(m_view.cellProperties(row, m_view.Columns(column)));
        return buttons ? buttons->visibleButtonCount() : 0;
    }
    // The delegate counts the buttons it can see, while handlers expect the place among all
    // buttons. With the first of three buttons hidden, a click on visible button 0 is passed on as
    // index 1.
    void gridButtonClicked(int row, int column, int button) override
    {
        auto* buttons
            = dynamic_cast<ButtonEditProperties*>(m_view.cellProperties(row, m_view.Columns(column)));
        if (buttons)
            m_view.clickCellButton(row, m_view.Columns(column), buttons->buttonIndex(button));
    }
    bool gridIsLink(int row, int column) const override
    {
        return dynamic_cast<HyperLinkEditProperties*>(m_view.cellProperties(row, m_view.Columns(column)));
    }
    void gridLinkClicked(int row, int column) override { m_view.clickCellLink(row, m_view.Columns(column)); }
    bool gridPaint(QPainter& painter, const QRect& rect, int row, int column) const override
    {
        return m_view.paintCell(painter, rect, row, column);
    }
    void gridStyle(int row, int entry, int column, QStyleOptionViewItem& option) const override
    {
        // Entries below -1 do not go through cellDraw, so OnCustomDrawCell has no say in them.
        // They are bold on the button-face colour, or in the selection colours when their row is
        // the table's current one.
        if (entry < -1) {
            const bool focused = m_view.m_table && m_view.m_table->currentIndex().row() == row;
            option.backgroundBrush = toQColor(focused ? m_view.m_selectionColor : clBtnFace);
            const QColor fore = toQColor(focused ? m_view.m_selectionTextColor : clWindowText);
            option.palette.setColor(QPalette::Text, fore);
            option.palette.setColor(QPalette::HighlightedText, fore);
            option.palette.setColor(
                QPalette::Highlight, toQColor(focused ? m_view.m_selectionColor : clBtnFace));
            option.font.setBold(true);
            option.fontMetrics = QFontMetrics(option.font);
            return;
        }
        const GridCellDraw cell = m_view.cellDraw(row, m_view.Columns(column));
        const QColor back = toQColor(cell.Color);
        const QColor fore = toQColor(cell.FontColor);
        option.backgroundBrush = back;
        option.palette.setColor(QPalette::Text, fore);
        option.palette.setColor(QPalette::HighlightedText, fore);
        // Highlight and HighlightedText get the same colours as the plain cell. Qt paints a
        // selected cell with those two palette roles, so without this the system highlight would
        // cover the colours chosen in cellDraw.
        option.palette.setColor(QPalette::Highlight, back);
        option.font.setBold(cell.FontStyle & fsBold);
        option.font.setItalic(cell.FontStyle & fsItalic);
        option.font.setUnderline(cell.FontStyle & fsUnderline);
        option.font.setStrikeOut(cell.FontStyle & fsStrikeOut);
        if (auto* link
            = dynamic_cast<HyperLinkEditProperties*>(m_view.cellProperties(row, m_view.Columns(column)))) {
            option.font.setUnderline(true);
            // On a selected row the link keeps the selection's text colour, which is chosen to be
            // read on the selection's background; the underline stays.
            if (!cell.Selected) {
                option.palette.setColor(QPalette::Text, toQColor(link->LinkColor));
                option.palette.setColor(QPalette::HighlightedText, toQColor(link->LinkColor));
            }
        }
        // The style option carries its font metrics apart from its font, so they are built again
        // after the last change to the font. Otherwise text would be measured with the old one.
        option.fontMetrics = QFontMetrics(option.font);
    }

private:
    GridDBTableView& m_view;
};

// GridDBTableView
GridDBTableView::GridDBTableView(Component* owner, const QString& name, ui::Grid* grid)
    : GridDBTableView(owner, name, grid, QStringLiteral("TcxGridDBTableView"))
{
}

// The model is built on *m_source, so m_source must stay declared before m_model in the class. No
// table is made here. A detail view passes a null grid and so is attached to none.
GridDBTableView::GridDBTableView(
    Component* owner, const QString& name, ui::Grid* grid, const QString& className)
    : Component(owner, name, className)
    , m_grid(grid)
    , m_source(std::make_unique<Source>(*this))
    , m_link(std::make_unique<detail::GridViewLink>(*this))
    , m_model(std::make_unique<detail::GridModel>(*m_source))
    , m_context(std::make_unique<QObject>())
    , m_totals(std::make_unique<Totals>())
{
    ensureQt();
    if (m_grid)
        m_grid->attachView(this);
}

// The order matters here: first everything that could call back into the view is cut off, then the
// objects that point to it are told, and the widgets go last. The model is a member and so
// outlives the table deleted in this body.
GridDBTableView::~GridDBTableView()
{
    // The connections made in makeTable and the queued width update have m_context as their
    // receiver. Destroying it first drops them, so no lambda holding this view runs during the
    // rest of the teardown.
    m_context.reset();
    if (m_table) {
        m_table->keyHook = nullptr;
        m_table->geometryHook = nullptr;
    }
    if (m_fixed)
        m_fixed->keyHook = nullptr;
    if (m_detail)
        m_detail->m_master = nullptr;
    if (m_master)
        m_master->setDetailView(nullptr);
    // The view does not own its columns and they may outlive it, so each one's pointer back is
    // cleared.
    for (GridDBColumn* column : m_columns)
        column->m_view = nullptr;
    m_columns.clear();
    m_columnsByFieldValid = false;
    m_link.reset();
    if (m_grid) {
        m_grid->m_view = nullptr;
        m_grid->m_frame->table = nullptr;
        m_grid->m_frame->setFocusProxy(nullptr);
    }
    // These are QPointers: one whose widget was already deleted by its Qt parent reads as null,
    // and deleting null does nothing.
    delete m_footerBar.data();
    delete m_bandBar.data();
    delete m_table.data();
}

// Most views of a form stand on pages or in dialogs that may never open: the table, its header and
// its connections are made when the view is first shown or asked for, then brought up to the
// view's columns, rows and state at once.
detail::GridTable* GridDBTableView::table() const
{
    // m_tableMade stays true after the table is destroyed, so a table that is gone is not made a
    // second time. The result is then null, and callers have to test it.
    if (!m_tableMade)
        const_cast<GridDBTableView*>(this)->makeTable();
    return m_table;
}

void GridDBTableView::makeTable()
{
    // Set before anything else, because calls further down may ask for table() again and would
    // otherwise start a second one.
    m_tableMade = true;
    m_table = new detail::GridTable;
    m_table->setObjectName(Name());
    m_table->setModel(m_model.get());
    auto* delegate = new detail::GridDelegate(*m_model, *m_source, m_table);
    // Of the keys typed in an open cell editor, F3 alone is offered to the view; the others stay
    // with the editor.
    delegate->editorKeyHook
        = [this](QKeyEvent* event) { return event->key() == Qt::Key_F3 && keyPressed(event); };
    m_table->setItemDelegate(delegate);
    m_table->keyHook = [this](QKeyEvent* event) { return keyPressed(event); };
    m_table->geometryHook = [this] {
        updateFixedView();
        if (m_bandBar)
            m_bandBar->update();
    };
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSortIndicatorShown(false);
    m_footerBar = new detail::FooterBar;
    m_footerBar->paint = [this](QWidget& bar) { paintFooter(bar); };
    m_bandBar = new detail::BandBar;
    m_bandBar->paint = [this](QWidget& bar) { paintBands(bar); };
    m_bandBar->hide();
    // m_syncing is set while code moves the selection, so what passes here is a person's move. The
    // dataset's cursor follows a change of row, while focusedCellChanged also hears of a move
    // between columns of one row.
    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, m_context.get(),
        [this](const QModelIndex& current, const QModelIndex& previous) {
            if (!m_syncing && current.isValid() && current.row() != previous.row())
                personMovedTo(current.row());
            if (!m_syncing)
                focusedCellChanged(current, previous);
        });
    // The cached records of the selected rows are kept in view order. They go stale when the
    // selection changes and also when the model is reset or its rows are put in another order,
    // hence the three connections.
    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, m_context.get(),
        [this] { m_selectedValid = false; });
    QObject::connect(
        m_model.get(), &QAbstractItemModel::modelReset, m_context.get(), [this] { m_selectedValid = false; });
    QObject::connect(m_model.get(), &QAbstractItemModel::layoutChanged, m_context.get(),
        [this] { m_selectedValid = false; });
    QObject::connect(
        m_table->verticalHeader(), &QHeaderView::sectionClicked, m_context.get(), [this](int row) {
            if (m_detail)
                SetMasterRowExpanded(row, !MasterRowExpanded(row));
        });
    // The footer's summaries and the bands scroll with their columns.
    QObject::connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_context.get(), [this] {
        m_bandBar->update();
        m_footerBar->update();
    });
    QObject::connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, m_context.get(),
        [this](int section) { headerClicked(section); });
    QObject::connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_context.get(), [this] {
        m_footerBar->update();
        m_bandBar->update();
        updateFixedView();
        placeFilterButtons();
    });
    QObject::connect(
        m_table.data(), &QAbstractItemView::doubleClicked, m_context.get(), [this](const QModelIndex& index) {
            // A double click on a group row opens or closes the group and does not reach
            // OnDblClick.
            if (RowInfo(index.row()).Kind == GridRowKind::Group) {
                SetRowExpanded(index.row(), !RowInfo(index.row()).Expanded);
                return;
            }
            if (OnDblClick)
                guarded([this] { OnDblClick(this); });
        });
    QObject::connect(
        m_table.data(), &QAbstractItemView::clicked, m_context.get(), [this](const QModelIndex& index) {
            // Qt emits clicked when the button is released, after the press has made the cell
            // current, so personMovedTo has already run by now. Group, footer and detail rows are
            // left out.
            if (!OnCellClick || RowInfo(index.row()).Kind != GridRowKind::Data || index.column() < 0
                || index.column() >= ColumnCount())
                return;
            GridDBColumn* column = Columns(index.column());
            guarded([this, column] { OnCellClick(this, column); });
        });
    // From here on, settings made while there was no table are carried over to it: multiple
    // selection, the expand marks of a master view and a hold by BeginUpdate.
    if (m_multiSelect)
        m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (m_detail) {
        QHeaderView* rows = m_table->verticalHeader();
        rows->setVisible(true);
        rows->setFixedWidth(16);
        rows->setDefaultAlignment(Qt::AlignCenter);
    }
    // BeginUpdate may have been called before the table existed. The new table starts with
    // painting held, and the last EndUpdate releases it.
    if (m_updateCount > 0)
        m_table->setUpdatesEnabled(false);
    if (m_grid)
        m_grid->adoptTable();
    // Comes last, as it needs the model, header and bars in place. While updates are held it just
    // leaves a mark, and EndUpdate does the work.
    columnsChanged();
}

detail::GridSource& GridDBTableView::gridSource() const
{
    return *m_source;
}

void GridDBTableView::nameChanged()
{
    if (m_table)
        m_table->setObjectName(Name());
}

void GridDBTableView::ApplyBestFit()
{
    if (!table())
        return;
    for (GridDBColumn* column : m_columns) {
        if (!column->Visible())
            continue;
        // A width once found is used again until m_fitWidths is cleared by a change of rows or
        // columns, so repeated calls do not measure the texts again.
        auto known = m_fitWidths.find(column);
        if (known == m_fitWidths.end())
            known = m_fitWidths.emplace(column, bestFitWidth(column, true)).first;
        column->SetWidth(known->second);
    }
}

// Needs m_table to exist, so callers check it first. The field is looked up once here rather than
// for each row measured. Rows with no record, such as group rows, count as empty text.
int GridDBTableView::bestFitWidth(const GridDBColumn* column, bool bestFit) const
{
    const db::Field* field = column->Field();
    return detail::naturalColumnWidth(
        *m_table, column->Caption(), field, RowCount(),
        [&](int row) {
            const int record = m_model->record(row);
            return record >= 0 ? cellText(record, column, field) : QString();
        },
        bestFit);
}

// Widths still waiting for the event loop are applied first, so a caller who reads them from the
// table gets the settled ones.
QTableView* GridDBTableView::view() const
{
    QTableView* shown = table();
    const_cast<GridDBTableView*>(this)->applyDeferredWidths();
    return shown;
}

// Measuring every row's text is the dearest part of showing new rows: a run that changes many rows
// one after another measures once, when the event loop is next reached (before the grid paints),
// or when the widths are read.
void GridDBTableView::deferWidths()
{
    // Without a table there is nothing to measure, since makeTable sets every width itself. With
    // an update already queued, this call joins it: a hundred changed rows lead to one
    // measurement.
    if (!m_table || m_widthsDeferred)
        return;
    m_widthsDeferred = true;
    QMetaObject::invokeMethod(
        m_context.get(), [this] { applyDeferredWidths(); }, Qt::QueuedConnection);
}

// Runs from the queue or from view(), whichever comes first; the flag turns the later call into a
// no-op. The earlier value of m_syncing is put back rather than cleared, because the caller may
// itself be in the middle of syncing.
void GridDBTableView::applyDeferredWidths()
{
    if (!m_widthsDeferred)
        return;
    m_widthsDeferred = false;
    const bool syncing = m_syncing;
    m_syncing = true;
    for (int i = 0; i < ColumnCount(); ++i)
        applyColumn(i);
    m_syncing = syncing;
}

db::DataSource* GridDBTableView::DataSource() const
{
    return m_link->dataSource();
}

void GridDBTableView::SetDataSource(db::DataSource* source)
{
    m_link->SetDataSource(source);
}

// Null while the dataset is not active. The test of m_link covers calls that arrive during
// destruction, after the link has been reset.
db::Dataset* GridDBTableView::dataSet() const
{
    return m_link && m_link->active() ? m_link->dataSet() : nullptr;
}

void GridDBTableView::addColumn(GridDBColumn* column)
{
    m_columns.push_back(column);
    m_columnsByFieldValid = false;
    columnsChanged();
}

// The width caches are keyed by the column's address, so its entries must go before a new column
// can be given the same address. columnsChanged clears these caches too, but not while updates are
// held.
void GridDBTableView::removeColumn(GridDBColumn* column)
{
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), column), m_columns.end());
    m_columnsByFieldValid = false;
    std::erase_if(m_summaries, [&](const Summary& s) { return s.column == column; });
    m_fitWidths.erase(column);
    m_naturalWidths.erase(column);
    columnsChanged();
}

GridDBColumn* GridDBTableView::CreateColumn(const QString& name)
{
    return new GridDBColumn(Owner(), name, this);
}

GridDBColumn* GridDBTableView::GetColumnByFieldName(const QString& fieldName) const
{
    // Forms look columns up by field name row after row, often spelt otherwise than the column
    // spells it: the first column of each name, whatever its case, found again once a column
    // is added, removed, moved or renamed; each spelling asked for keeps its answer until then.
    if (!m_columnsByFieldValid) {
        m_columnsByField.clear();
        m_columnsBySpelling.clear();
        for (GridDBColumn* column : m_columns)
            if (m_columnsByField.try_emplace(column->FieldName(), column).second)
                m_columnsBySpelling.emplace(column->FieldName(), column);
        m_columnsByFieldValid = true;
    }
    // With a column named VALOR, the first request for "valor" misses here, is found in the map
    // that ignores case, and is then stored under "valor", so the next one ends at this line.
    if (const auto spelt = m_columnsBySpelling.find(fieldName); spelt != m_columnsBySpelling.end())
        return spelt->second;
    const auto found = m_columnsByField.find(fieldName);
    GridDBColumn* column = found == m_columnsByField.end() ? nullptr : found->second;
    // A null answer is stored as well, so asking again for a name that no column has costs one
    // look-up.
    m_columnsBySpelling.emplace(fieldName, column);
    return column;
}

void GridDBTableView::SetEditing(bool editing)
{
    m_editing = editing;
}

void GridDBTableView::SetContentColors(TColor odd, TColor even)
{
    m_oddColor = odd;
    m_evenColor = even;
    m_model->repaint();
}

void GridDBTableView::SetSelectionColors(TColor color, TColor textColor)
{
    m_selectionColor = color;
    m_selectionTextColor = textColor;
    m_model->repaint();
}

void GridDBTableView::BeginUpdate()
{
    if (m_updateCount++ == 0 && m_table)
        m_table->setUpdatesEnabled(false);
}

// Calls nest: after two BeginUpdate calls the first EndUpdate takes the count from 2 to 1 and
// returns, and the second does the work. An EndUpdate without a matching BeginUpdate is ignored.
void GridDBTableView::EndUpdate()
{
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    if (m_table)
        m_table->setUpdatesEnabled(true);
    // The mark may come from columnsChanged or from resort. One call serves both, since
    // columnsChanged ends by sorting again. The count is already 0 here, so the call is not put
    // off a second time.
    if (m_updatePending) {
        m_updatePending = false;
        columnsChanged();
    }
    if (m_bandsPending) {
        m_bandsPending = false;
        bandsChanged();
    }
}

void GridDBTableView::SetFooter(bool footer)
{
    m_footer = footer;
    if (m_grid)
        m_grid->realign();
}

// Brings everything that depends on the columns up to date: model, widths, bands, totals, row
// order, current row and filter buttons. The model is reloaded first, because applyColumn checks
// its index against the model's column count.
void GridDBTableView::columnsChanged()
{
    if (m_updateCount > 0) {
        m_updatePending = true;
        return;
    }
    // The model follows the columns also without a table, so that the rows read the same; the
    // table takes them in when it is made.
    m_syncing = true;
    m_model->reload();
    m_naturalWidths.clear();
    // The widths are set just below, so an update still in the queue will find nothing to do.
    m_widthsDeferred = false;
    if (m_table) {
        for (int i = 0; i < ColumnCount(); ++i)
            applyColumn(i);
        layoutBands();
    }
    m_syncing = false;
    m_totals->invalidate();
    m_fitWidths.clear();
    resort();
    syncCurrent();
    placeFilterButtons();
}

// The index is checked against the model rather than m_columns, as the two can differ until the
// model is reloaded. The width is set for shown columns alone, and again in the fixed table where
// that has the column.
void GridDBTableView::applyColumn(int index)
{
    if (!m_table || index < 0 || index >= m_model->columnCount())
        return;
    const GridDBColumn* column = Columns(index);
    const bool shown = columnShown(column);
    m_table->setColumnHidden(index, !shown);
    if (shown)
        m_table->setColumnWidth(index, column->Width());
    if (m_fixed && index < m_fixed->model()->columnCount() && shown)
        m_fixed->setColumnWidth(index, column->Width());
}

// The expanded masters and the detail index hold record numbers of the rows read before, which
// mean nothing for the newly opened ones, so both are dropped before the rebuild. A master view is
// told last, when this view is up to date.
void GridDBTableView::datasetOpened()
{
    m_expandedMasters.clear();
    m_detailIndexValid = false;
    columnsChanged();
    if (m_master)
        m_master->detailsChanged();
}

// Works out what happened by comparing the dataset's state with the one seen at the previous
// event, then does the least that covers it: a reload when the row count changed, a new sort when
// a row left editing in an ordered view, and otherwise a repaint.
void GridDBTableView::rowsChanged(bool stateEvent)
{
    db::Dataset* dataset = dataSet();
    const db::DataSetState state = dataset ? dataset->State() : db::DataSetState::Inactive;
    // Going from Edit or Insert back to Browse counts as posted, and a cancel looks the same. This
    // and the two flags below compare with m_lastState, so they must be worked out before it is
    // overwritten.
    const bool posted = (m_lastState == db::DataSetState::Edit || m_lastState == db::DataSetState::Insert)
        && state == db::DataSetState::Browse;
    // True just on entering Insert. Later events of the same insert do not pull the focus back to
    // the first cell while the person is typing further on.
    const bool inserting = m_lastState != db::DataSetState::Insert && state == db::DataSetState::Insert;
    // A data event from Browse to Browse with an unchanged row count is taken as a move of the
    // cursor, and the measured widths survive it. An event during an edit is not, because a value
    // may have changed.
    const bool moved = !stateEvent && !posted && state == db::DataSetState::Browse
        && m_lastState == db::DataSetState::Browse && !m_model->rowCountChanged();
    m_lastState = state;
    m_totals->observe(dataset, stateEvent);
    // Only a move of the cursor keeps the widths found.
    if (!moved) {
        m_fitWidths.clear();
        m_naturalWidths.clear();
    }
    // Rows added, removed or posted change the master's details; a move of the cursor does not.
    if (m_master && (posted || m_model->rowCountChanged()))
        m_master->detailsChanged();
    if (m_footerBar)
        m_footerBar->update();
    // Remembered before the model is reloaded, because the choice about the widths further down
    // still needs the answer.
    const bool reload = m_model->rowCountChanged();
    if (reload) {
        m_syncing = true;
        m_model->reload();
        deferWidths();
        m_syncing = false;
        resort();
    } else if (posted && (sorted() || !m_groupColumns.empty())) {
        // A posted or cancelled row may belong elsewhere in the order.
        m_model->repaint();
        resort();
    } else {
        m_model->repaint();
    }
    // A posted value may be wider than the rest of its column.
    if (posted && !reload)
        deferWidths();
    syncCurrent();
    if (inserting && m_firstCellOnNew)
        for (GridDBColumn* column : visibleColumns())
            if (column->Focusing()) {
                SetFocusedColumn(column);
                break;
            }
}

bool GridDBTableView::sorted() const
{
    return std::any_of(
        m_columns.begin(), m_columns.end(), [](const GridDBColumn* c) { return c->SortOrder() != soNone; });
}

// Rebuilds the row order from scratch. Grouping comes first and takes over the whole order when
// there are group columns; otherwise the rows are sorted, then filtered, and with neither they
// stand as the dataset has them.
void GridDBTableView::resort()
{
    if (m_updateCount > 0) {
        m_updatePending = true;
        return;
    }
    db::Dataset* dataset = dataSet();
    // In grid mode the rows stand as the dataset reads them.
    std::vector<GridDBColumn*> sortColumns;
    if (!m_gridMode)
        for (GridDBColumn* column : SortColumns())
            if (column->Field())
                sortColumns.push_back(column);
    m_syncing = true;
    m_groupColumns = groupColumns();
    if (dataset && !m_groupColumns.empty()) {
        regroup();
    } else {
        m_groups.clear();
        m_grouped.clear();
        if (dataset && !sortColumns.empty()) {
            std::vector<detail::SortKeys> keys;
            for (const GridDBColumn* column : sortColumns)
                keys.emplace_back(*dataset, column->Field()->Index(), column->SortOrder() == soDescending);
            // The keys are in the order the columns decide: sorted by city and then name, the name
            // counts just between rows of equal city. Filtering comes after sorting, so the rows
            // that remain keep this order.
            std::vector<int> order = detail::orderedRecords(dataset->RecordCount(), keys);
            if (filtersApply())
                applyOrder(filteredRecords(std::move(order)), true);
            else
                applyOrder(std::move(order));
        } else if (dataset && filtersApply()) {
            // The true flag marks the list as a part of the rows. It tells a filter that leaves no
            // row apart from the empty list below, which stands for the dataset's own order.
            applyOrder(filteredRecords({}), true);
        } else {
            applyOrder({});
        }
    }
    m_syncing = false;
    if (!m_table)
        return;
    // The header shows the column that decides first.
    QHeaderView* header = m_table->horizontalHeader();
    if (dataset && !sortColumns.empty()) {
        const GridDBColumn* first = sortColumns.front();
        header->setSortIndicatorShown(true);
        header->setSortIndicator(
            first->Index(), first->SortOrder() == soDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        header->setSortIndicatorShown(false);
    }
    // syncCurrent returns early when the current row number already matches, and after a new order
    // that number may belong to another record. Clearing the index makes it select and scroll
    // again; the invalid index does not count as a person's move.
    m_table->selectionModel()->clearCurrentIndex();
    syncCurrent();
}

// Moves the table to the dataset's current record, keeping the column where it can. Nothing
// changes when the row is already current, so the person's column stays, or when the record has no
// row in the view.
void GridDBTableView::syncCurrent()
{
    db::Dataset* dataset = dataSet();
    if (!m_table || !dataset || dataset->IsEmpty() || ColumnCount() == 0)
        return;
    const int row = m_model->row(dataset->CurrentRow());
    const QModelIndex current = m_table->currentIndex();
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    int column = current.isValid() ? current.column() : 0;
    // A hidden column cannot show the focus, so the search goes right to the first visible one:
    // with columns 0 and 1 hidden it stops at 2. It ends at the last column even if that is hidden
    // too.
    while (column < ColumnCount() - 1 && !Columns(column)->Visible())
        ++column;
    const QModelIndex index = m_model->index(row, column);
    m_syncing = true;
    m_table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
    m_syncing = false;
}

// Moves the dataset's cursor to the record of a view row. A row without a record, such as a group
// row, leaves the cursor where it is.
void GridDBTableView::personMovedTo(int row)
{
    db::Dataset* dataset = dataSet();
    const int record = m_model->record(row);
    if (!dataset || record < 0 || record == dataset->CurrentRow())
        return;
    bool allow = true;
    if (OnCanFocusRecord) {
        const GridRecord rec { this, row, record };
        // A handler that fails counts as a refusal, whatever it had put in allow.
        if (!guarded([&] { OnCanFocusRecord(this, rec, allow); }))
            allow = false;
    }
    if (allow)
        guarded([&] { dataset->SetRecNo(record + 1); });
    // After a refusal or a failed move the table already stands on the new row, so it is brought
    // back to the dataset's. dataSet() is asked again because handlers run by the move may have
    // closed the dataset.
    if (dataSet() && dataset->CurrentRow() != record)
        syncCurrent();
}

void GridDBTableView::headerClicked(int section)
{
    if (section < 0 || section >= ColumnCount())
        return;
    GridDBColumn* column = Columns(section);
    // The handler and the sorting share one guarded call, so an exception from the handler also
    // skips the sort. An unsorted or descending column becomes ascending and an ascending one
    // descending; clicks do not lead back to unsorted.
    guarded([&] {
        if (OnColumnHeaderClick)
            OnColumnHeaderClick(this, column);
        if (m_columnSorting && column->Index() >= 0)
            column->SetSortOrder(column->SortOrder() == soAscending ? soDescending : soAscending);
    });
}

int GridDBTableView::RowCount() const
{
    return dataSet() ? m_model->rowCount() : 0;
}

int GridDBTableView::RecordIndex(int row) const
{
    return m_model->record(row);
}

// OnGetValue goes before the field, as it does in cellText. An invalid QVariant comes back for a
// row without a record and for a column without a field.
QVariant GridDBTableView::Value(int row, const GridDBColumn* column) const
{
    const int record = m_model->record(row);
    if (record >= 0 && column && column->OnGetValue)
        return column->OnGetValue(column, record);
    db::Field* field = column ? column->Field() : nullptr;
    if (record < 0 || !field)
        return {};
    return field->DataSet()->RowValue(record, field->Index());
}

QString GridDBTableView::DisplayText(int row, const GridDBColumn* column) const
{
    const int record = m_model->record(row);
    if (record < 0 || !column)
        return {};
    return cellText(record, column);
}

// A text from OnGetValue is shown as given; the column's DisplayFormat is not applied to it.
QString GridDBTableView::cellText(int record, const GridDBColumn* column) const
{
    if (column->OnGetValue)
        return column->OnGetValue(column, record).toString();
    return cellText(record, column, column->Field());
}

QString GridDBTableView::cellText(int record, const GridDBColumn* column, const db::Field* field) const
{
    if (!field)
        return {};
    const QVariant value = field->DataSet()->RowValue(record, field->Index());
    // Nulls are left to the field's own display. Put through the column's format, a null number
    // would convert to 0 and show as a zero instead of as missing.
    if (column->DisplayFormat().isEmpty() || value.isNull())
        return field->DisplayTextFor(value);
    if (isDate(field->DataType()))
        return text::formatDateTime(column->DisplayFormat(), value.toDateTime());
    if (detail::isNumericField(field->DataType()))
        return text::formatFloat(column->DisplayFormat(), value.toDouble());
    // Fields that are neither dates nor numbers ignore the column's DisplayFormat.
    return field->DisplayTextFor(value);
}

int GridDBTableView::FocusedRowIndex() const
{
    db::Dataset* dataset = dataSet();
    return dataset && !dataset->IsEmpty() ? m_model->row(dataset->CurrentRow()) : -1;
}

// Takes the same path as a person's move, so OnCanFocusRecord can refuse it and the focused row
// may be unchanged afterwards.
void GridDBTableView::SetFocusedRowIndex(int row)
{
    personMovedTo(row);
}

// Asking for the focused column makes the table if there is none yet, even though the method is
// const.
GridDBColumn* GridDBTableView::FocusedColumn() const
{
    const detail::GridTable* shown = table();
    const QModelIndex current = shown ? shown->currentIndex() : QModelIndex();
    return current.isValid() && current.column() < ColumnCount() ? Columns(current.column()) : nullptr;
}

// Does nothing when the dataset has no current row in view. m_syncing silences the table's own
// signal, and focusedCellChanged is then called by hand with the cell left and the cell entered,
// so the change is reported once.
void GridDBTableView::SetFocusedColumn(GridDBColumn* column)
{
    const int index = column ? column->Index() : -1;
    const int row = FocusedRowIndex();
    if (!table() || index < 0 || index >= ColumnCount() || row < 0)
        return;
    const QModelIndex previous = m_table->currentIndex();
    m_syncing = true;
    m_table->selectionModel()->setCurrentIndex(
        m_model->index(row, index), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
    focusedCellChanged(m_table->currentIndex(), previous);
}

// Colours are laid on in layers, each over the one before: the plain ones, the row's content
// colour, the selection colours, and last the handler, which can thus override all of them and
// sees Selected and Focused already set.
GridCellDraw GridDBTableView::cellDraw(int row, const GridDBColumn* column) const
{
    GridCellDraw cell;
    cell.View = this;
    cell.Row = row;
    cell.Column = column;
    cell.Focused = row >= 0 && row == FocusedRowIndex();
    // The focused row counts as selected also without multiple selection. The table is asked, and
    // made if need be, just for the other rows of a view with multiple selection.
    cell.Selected = cell.Focused
        || (m_multiSelect && table() && m_table->selectionModel()->isRowSelected(row, QModelIndex()));
    cell.ViewFocused = m_grid && m_grid->Focused();
    // Rows count from 0 here but odd and even are meant from 1, so row 0, the first, takes
    // m_oddColor and row 1 takes m_evenColor. clNone keeps the window colour the cell starts with.
    const TColor content = row % 2 == 0 ? m_oddColor : m_evenColor;
    if (content != clNone)
        cell.Color = content;
    if (cell.Selected) {
        cell.Color = m_selectionColor;
        cell.FontColor = m_selectionTextColor;
    }
    if (OnCustomDrawCell)
        guarded([&] { OnCustomDrawCell(const_cast<GridDBTableView*>(this), cell); });
    return cell;
}

} // namespace ui
