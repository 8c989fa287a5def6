/*
 * Shows the rows of a detail dataset inside an open row of its master. GridLevel objects pair the
 * views: link() hands a level's view to the view of the level above as its detail. The master view
 * keeps its open rows as record numbers in m_expandedMasters and finds their details through a
 * cached key index. applyOrder() slips a detail entry in behind each open record before the model
 * gets the order, and placeDetailTables() then lays a small table over those rows. A change of
 * keys or of the detail view goes through detailsChanged(), which drops the index before details
 * are looked up again.
 */
#include <algorithm>
#include <numeric>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "platform/db/Dataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

namespace {

// Codes a detail row as a negative entry, so that it can stand among record numbers in the model's
// order: record 0 gives -4, record 1 gives -7, record 2 gives -10. Code that reads entries back
// has to match this formula.
int detailEntry(int masterRecord)
{
    return -(4 + 3 * masterRecord);
}

constexpr int rowHeight = 18;
constexpr int maxDetailRows = 8;

// The detail rows of one master row, read in place through the detail view.
class DetailModel : public QAbstractTableModel {
public:
    // The list of records is fixed for the model's life, while the cell texts are read on demand.
    // Changed details therefore need a new model, which placeDetailTables() gets by building the
    // tables anew.
    DetailModel(
        GridDBTableView& detail, detail::GridSource& source, std::vector<int> records, QObject* parent)
        : QAbstractTableModel(parent)
        , m_detail(detail)
        , m_source(source)
        , m_records(std::move(records))
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table model has no rows below its cells, hence 0 for a valid parent.
        return parent.isValid() ? 0 : static_cast<int>(m_records.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_detail.ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_detail.dataSet())
            return {};
        const int record = m_records[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return m_source.gridText(record, index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_source.gridAlignment(index.column()) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_detail.ColumnCount())
            return m_detail.Columns(section)->Caption();
        return {};
    }
    // Gives -1 outside the rows, which covers the row -1 of an invalid current index.
    int record(int row) const
    {
        return row >= 0 && row < rowCount() ? m_records[static_cast<size_t>(row)] : -1;
    }

private:
    GridDBTableView& m_detail;
    detail::GridSource& m_source;
    std::vector<int> m_records;
};

} // namespace

// GridLevel
GridLevel::GridLevel(Component* owner, const QString& name, ui::Grid* grid)
    : Component(owner, name, QStringLiteral("TcxGridLevel"))
    , m_grid(grid)
{
    if (m_grid)
        m_view = m_grid->ActiveView();
}

GridLevel::GridLevel(Component* owner, const QString& name, GridLevel* parent)
    : Component(owner, name, QStringLiteral("TcxGridLevel"))
    , m_parent(parent)
{
    // A parent holds one child, the last one made.
    if (m_parent)
        m_parent->m_child = this;
}

// The views keep their link to each other until one of them goes (the levels may go first).
GridLevel::~GridLevel()
{
    // The parent may have taken a later child by now, and that link has to stay.
    if (m_parent && m_parent->m_child == this)
        m_parent->m_child = nullptr;
    if (m_child)
        m_child->m_parent = nullptr;
}

// A level in the middle is the detail of the one above and the master of the one below, so both
// pairs are linked again.
void GridLevel::SetGridView(GridDBTableView* view)
{
    m_view = view;
    link();
    if (m_child)
        m_child->link();
}

// Does nothing until the level above has a view; SetGridView() on that level calls it again, so
// the views may be set in either order.
void GridLevel::link()
{
    if (m_parent && m_parent->m_view)
        m_parent->m_view->setDetailView(m_view);
}

// GridDBTableView: detail rows
void GridDBTableView::setDetailView(GridDBTableView* detail)
{
    // The old detail loses its way back first, or its key changes would still reach this view.
    if (m_detail)
        m_detail->m_master = nullptr;
    m_detail = detail;
    if (m_detail)
        m_detail->m_master = this;
    if (m_table) {
        QHeaderView* rows = m_table->verticalHeader();
        rows->setVisible(m_detail != nullptr);
        rows->setFixedWidth(16);
        rows->setDefaultAlignment(Qt::AlignCenter);
    }
    // Comes last, since it looks the details up through the new m_detail.
    detailsChanged();
}

// Both lists of key fields are kept on the detail view, though these names are looked up in the
// master's dataset. The index belongs to the master, so the master is told.
void GridDBTableView::SetMasterKeyFieldNames(const QString& names)
{
    m_masterKeys = names;
    if (m_master)
        m_master->detailsChanged();
}

void GridDBTableView::SetDetailKeyFieldNames(const QString& names)
{
    m_detailKeys = names;
    if (m_master)
        m_master->detailsChanged();
}

// Joins the values as text, with a separator after each field: values 7 and A give "7", 0x1F, "A",
// 0x1F. Without it 1 and 23 would give the same key as 12 and 3. A field that isn't found adds an
// empty value but keeps its place, as master and detail fields pair by position.
QString GridDBTableView::keyOf(const db::Dataset& dataset, int record, const QString& fields) const
{
    QString key;
    for (const QString& name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const db::Field* field = dataset.FindField(name.trimmed());
        if (field)
            key += dataset.RowValue(record, field->Index()).toString();
        key += QChar(0x1F);
    }
    return key;
}

std::vector<int> GridDBTableView::DetailRecords(int masterRecord) const
{
    db::Dataset* master = dataSet();
    db::Dataset* detail = m_detail ? m_detail->dataSet() : nullptr;
    // Without master fields the key would be empty and would match the detail rows that have an
    // empty key too.
    if (!master || !detail || masterRecord < 0 || masterRecord >= master->RecordCount()
        || m_detail->m_masterKeys.isEmpty())
        return {};
    // One pass over the detail rows serves the lookups until detailsChanged(). Detail keys 5, 6,
    // 5, 7 give 5: {0, 2}, 6: {1}, 7: {3}, so a master row with key 5 gets records 0 and 2 in
    // dataset order.
    if (!m_detailIndexValid) {
        m_detailIndex.clear();
        for (int r = 0; r < detail->RecordCount(); ++r)
            m_detailIndex[keyOf(*detail, r, m_detail->m_detailKeys)].push_back(r);
        m_detailIndexValid = true;
    }
    const auto it = m_detailIndex.find(keyOf(*master, masterRecord, m_detail->m_masterKeys));
    return it == m_detailIndex.end() ? std::vector<int>() : it->second;
}

bool GridDBTableView::HasDetails(int row) const
{
    return !DetailRecords(m_model->record(row)).empty();
}

bool GridDBTableView::MasterRowExpanded(int row) const
{
    // Open rows are known by record, not by position, so they stay open when the order changes.
    return m_expandedMasters.contains(m_model->record(row));
}

void GridDBTableView::SetMasterRowExpanded(int row, bool expanded)
{
    const int record = m_model->record(row);
    // Rows without a record, rows without details and rows already in the wanted state are left
    // alone, which spares a needless resort.
    if (record < 0 || (expanded && !HasDetails(row)) || m_expandedMasters.contains(record) == expanded)
        return;
    if (expanded)
        m_expandedMasters.insert(record);
    else
        m_expandedMasters.erase(record);
    resort();
}

void GridDBTableView::SetAllMasterRowsExpanded(bool expanded)
{
    // Closing is just this clearing. Opening goes through the dataset's records instead of the
    // rows in view, so records out of view are marked open as well.
    m_expandedMasters.clear();
    if (db::Dataset* dataset = dataSet(); dataset && expanded && m_detail)
        for (int r = 0; r < dataset->RecordCount(); ++r)
            if (!DetailRecords(r).empty())
                m_expandedMasters.insert(r);
    resort();
}

QTableView* GridDBTableView::detailTable(int row) const
{
    // Called for its effect, before m_detailTables is read.
    table();
    const GridRowInfo info = RowInfo(row);
    const auto it = m_detailTables.find(info.RecordIndex);
    return it == m_detailTables.end() ? nullptr : it->second.data();
}

void GridDBTableView::detailsChanged()
{
    // Has to come before the erase below, whose DetailRecords() calls would otherwise answer from
    // the old index.
    m_detailIndexValid = false;
    // Rows that lost their details close.
    std::erase_if(m_expandedMasters, [this](int record) { return DetailRecords(record).empty(); });
    // Tables still in place need the resort even when no row stays open, as that is what takes
    // them away. Otherwise a repaint of the row heads is enough.
    if (!m_expandedMasters.empty() || !m_detailTables.empty())
        resort();
    else if (m_table)
        m_table->verticalHeader()->viewport()->update();
}

void GridDBTableView::applyOrder(std::vector<int> order, bool subset)
{
    db::Dataset* dataset = dataSet();
    if (m_detail && dataset && !m_expandedMasters.empty()) {
        // An empty order that is no subset means the dataset's own order. It has to be written out
        // before details can go in between; an empty subset really has no rows.
        if (order.empty() && !subset) {
            order.resize(static_cast<size_t>(dataset->RecordCount()));
            std::iota(order.begin(), order.end(), 0);
        }
        std::vector<int> shown;
        shown.reserve(order.size() + m_expandedMasters.size());
        for (int entry : order) {
            shown.push_back(entry);
            // With record 0 open, the order 2, 0, 1 becomes 2, 0, -4, 1. Entries below zero pass
            // through as they are.
            if (entry >= 0 && m_expandedMasters.contains(entry))
                shown.push_back(detailEntry(entry));
        }
        order = std::move(shown);
    }
    m_model->setOrder(std::move(order), subset);
    // Reads the rows back from the model, so the order must be set first.
    placeDetailTables();
}

void GridDBTableView::placeDetailTables()
{
    if (!m_table)
        return;
    // A table may be in the middle of its own signal: it goes when the event loop is back.
    for (auto& [record, table] : m_detailTables)
        if (table) {
            table->hide();
            table->deleteLater();
        }
    m_detailTables.clear();
    QHeaderView* rows = m_table->verticalHeader();
    // These are row numbers of the former order, which may have had more rows than the model has
    // now.
    for (int row : m_tallRows)
        if (row < m_model->rowCount())
            rows->resizeSection(row, rowHeight);
    m_tallRows.clear();
    m_table->clearSpans();
    if (m_expandedMasters.empty() || m_model->columnCount() == 0)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const GridRowInfo info = RowInfo(row);
        if (info.Kind != GridRowKind::Detail)
            continue;
        QTableView* table = makeDetailTable(info.RecordIndex);
        // A span of a single cell is no span to Qt, so one column goes without.
        if (m_model->columnCount() > 1)
            m_table->setSpan(row, 0, 1, m_model->columnCount());
        m_table->setIndexWidget(m_model->index(row, 0), table);
        const int shown = std::min(static_cast<int>(table->model()->rowCount()), maxDetailRows);
        // Up to eight rows show and the rest scroll. With a head of 20 pixels, 3 detail rows give
        // 20 + 3 * 18 + 4 = 78 and 12 rows give 20 + 8 * 18 + 4 = 168.
        rows->resizeSection(row, table->horizontalHeader()->sizeHint().height() + shown * rowHeight + 4);
        m_tallRows.push_back(row);
        m_detailTables[info.RecordIndex] = table;
    }
}

QTableView* GridDBTableView::makeDetailTable(int masterRecord)
{
    auto* table = new detail::GridTable;
    table->setObjectName(m_detail->Name());
    // The table is the model's parent, so both go together.
    auto* model = new DetailModel(*m_detail, m_detail->gridSource(), DetailRecords(masterRecord), table);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Comes after setModel(), because the header has no sections to hide or size before that.
    for (int c = 0; c < m_detail->ColumnCount(); ++c) {
        const GridDBColumn* column = m_detail->Columns(c);
        table->setColumnHidden(c, !m_detail->columnShown(column));
        table->setColumnWidth(c, column->Width());
    }
    // A detail row chosen is the detail dataset's current row.
    GridDBTableView* detailView = m_detail;
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentChanged, table,
        [detailView, model](const QModelIndex& current) {
            db::Dataset* dataset = detailView->dataSet();
            const int record = model->record(current.row());
            // SetRecNo() counts from 1, records here from 0. A record that is already current is
            // not set again.
            if (dataset && record >= 0 && record != dataset->CurrentRow())
                guarded([&] { dataset->SetRecNo(record + 1); });
        });
    return table;
}

} // namespace ui
