#include <algorithm>
#include <numeric>

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>

#include "platform/db/Dataset.h"
#include "platform/ui/GridModel_p.h"

namespace ui::detail {

GridModel::GridModel(GridSource& source)
    : m_source(source)
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_source.gridDataset())
        return {};
    const int rec = record(index.row());
    if (rec < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (m_source.gridChecked(rec, index.column()))
            return {};
        return m_source.gridText(rec, index.column());
    case Qt::CheckStateRole:
        if (const auto checked = m_source.gridChecked(rec, index.column()))
            return *checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_source.gridAlignment(index.column()) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return m_source.gridCaption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || !m_source.gridEditable(index.column()))
        return f;
    const int rec = record(index.row());
    if (rec >= 0 && m_source.gridChecked(rec, index.column()))
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_source.gridEditable(index.column()))
        return false;
    const int rec = record(index.row());
    if (rec < 0)
        return false;
    if (role == Qt::CheckStateRole)
        return m_source.gridWrite(rec, index.column(), value.toInt() == Qt::Checked);
    if (role == Qt::EditRole)
        return m_source.gridWrite(rec, index.column(), value.toString());
    return false;
}

void GridModel::reload()
{
    beginResetModel();
    const db::Dataset* dataset = m_source.gridDataset();
    m_rows = dataset ? dataset->RecordCount() : 0;
    m_columns = m_source.gridColumnCount();
    m_order.clear();
    m_inverse.clear();
    endResetModel();
}

void GridModel::repaint()
{
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

void GridModel::headersChanged()
{
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

bool GridModel::rowCountChanged() const
{
    const db::Dataset* dataset = m_source.gridDataset();
    return (dataset ? dataset->RecordCount() : 0) != m_rows || m_source.gridColumnCount() != m_columns;
}

int GridModel::record(int row) const
{
    if (row < 0 || row >= m_rows)
        return -1;
    return m_order.empty() ? row : m_order[static_cast<size_t>(row)];
}

int GridModel::row(int record) const
{
    if (record < 0 || record >= m_rows)
        return -1;
    return m_inverse.empty() ? record : m_inverse[static_cast<size_t>(record)];
}

void GridModel::setOrder(std::vector<int> order)
{
    if (!order.empty() && static_cast<int>(order.size()) != m_rows)
        order.clear();
    if (order.empty() && m_order.empty())
        return;
    emit layoutAboutToBeChanged();
    m_order = std::move(order);
    m_inverse.assign(m_order.size(), -1);
    for (size_t r = 0; r < m_order.size(); ++r)
        m_inverse[static_cast<size_t>(m_order[r])] = static_cast<int>(r);
    emit layoutChanged();
}

GridDelegate::GridDelegate(GridModel& model, GridSource& source, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_source(source)
{
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int rec = m_model.record(index.row());
    if (rec >= 0)
        m_source.gridStyle(index.row(), rec, index.column(), *option);
}

GridTable::GridTable()
{
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(4);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void GridTable::keyPressEvent(QKeyEvent* event)
{
    if (keyHook && keyHook(event))
        return;
    QTableView::keyPressEvent(event);
}

void GridTable::mousePressEvent(QMouseEvent* event)
{
    if (pressHook)
        pressHook();
    QTableView::mousePressEvent(event);
}

void GridFrame::keyPressEvent(QKeyEvent* event)
{
    if (table)
        table->handleKey(event);
    else
        QFrame::keyPressEvent(event);
}

void FooterBar::paintEvent(QPaintEvent*)
{
    if (paint)
        paint(*this);
}

std::vector<int> sortedRecords(const db::Dataset& dataset, int field, bool descending)
{
    const int rows = dataset.RecordCount();
    std::vector<QVariant> keys;
    keys.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        keys.push_back(dataset.RowValue(r, field));
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    auto compare = [](const QVariant& a, const QVariant& b) -> int {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        const int ta = a.typeId();
        if (ta == QMetaType::QString || b.typeId() == QMetaType::QString) {
            const QString sa = a.toString();
            const QString sb = b.toString();
            const int c = sa.compare(sb, Qt::CaseInsensitive);
            return c != 0 ? c : sa.compare(sb);
        }
        if (ta == QMetaType::QDateTime || ta == QMetaType::QDate) {
            const QDateTime da = a.toDateTime();
            const QDateTime db = b.toDateTime();
            return da < db ? -1 : (db < da ? 1 : 0);
        }
        const double da = a.toDouble();
        const double db = b.toDouble();
        return da < db ? -1 : (db < da ? 1 : 0);
    };
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = compare(keys[static_cast<size_t>(x)], keys[static_cast<size_t>(y)]);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

} // namespace ui::detail
