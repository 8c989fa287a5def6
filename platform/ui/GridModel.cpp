#include <algorithm>
#include <numeric>

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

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
    const int rec = entry(index.row());
    if (rec < -1)
        return m_source.gridSpecialData(index.row(), rec, index.column(), role);
    if (rec < 0)
        return {};
    switch (role) {
    case Qt::ToolTipRole: {
        const QString hint = m_source.gridHint(index.row(), index.column());
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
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
    case Qt::ForegroundRole:
        return m_source.gridForeground(rec, index.column());
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return m_source.gridCaption(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return m_source.gridRowHeader(section);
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
    m_records = dataset ? dataset->RecordCount() : 0;
    m_rows = m_records;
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
    return (dataset ? dataset->RecordCount() : 0) != m_records || m_source.gridColumnCount() != m_columns;
}

int GridModel::entry(int row) const
{
    if (row < 0 || row >= m_rows)
        return -1;
    return m_order.empty() ? row : m_order[static_cast<size_t>(row)];
}

int GridModel::record(int row) const
{
    return std::max(entry(row), -1);
}

int GridModel::row(int record) const
{
    if (record < 0 || record >= m_records)
        return -1;
    return m_inverse.empty() ? record : m_inverse[static_cast<size_t>(record)];
}

void GridModel::setOrder(std::vector<int> order)
{
    if (std::any_of(order.begin(), order.end(), [this](int e) { return e >= m_records; }))
        order.clear();
    if (order.empty() && m_order.empty())
        return;
    const int rows = order.empty() ? m_records : static_cast<int>(order.size());
    const bool reset = rows != m_rows;
    if (reset)
        beginResetModel();
    else
        emit layoutAboutToBeChanged();
    m_order = std::move(order);
    m_rows = rows;
    m_inverse.assign(m_order.empty() ? 0 : static_cast<size_t>(m_records), -1);
    for (size_t r = 0; r < m_order.size(); ++r)
        if (m_order[r] >= 0)
            m_inverse[static_cast<size_t>(m_order[r])] = static_cast<int>(r);
    if (reset)
        endResetModel();
    else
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
    const int rec = m_model.entry(index.row());
    if (rec != -1)
        m_source.gridStyle(index.row(), rec, index.column(), *option);
}

namespace {

constexpr int buttonWidth = 16;

} // namespace

QRect GridDelegate::buttonRect(const QRect& cell, int buttons, int button)
{
    const int left = cell.right() + 1 - (buttons - button) * buttonWidth;
    return QRect(left, cell.top(), buttonWidth, cell.height());
}

void GridDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (m_source.gridPaint(*painter, opt.rect, index.row(), index.column()))
        return;
    const int buttons = m_source.gridButtons(index.row(), index.column());
    if (buttons == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text = option;
    text.rect.setRight(option.rect.right() - buttons * buttonWidth);
    QStyledItemDelegate::paint(painter, text, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    for (int b = 0; b < buttons; ++b) {
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect, buttons, b);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.text = QStringLiteral("…");
        button.palette = option.palette;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }
}

void GridDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const int buttons = m_source.gridButtons(index.row(), index.column());
    if (buttons > 0) {
        QRect r = editor->geometry();
        r.setRight(option.rect.right() - buttons * buttonWidth);
        editor->setGeometry(r);
    }
}

bool GridDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick) {
        const int buttons = m_source.gridButtons(index.row(), index.column());
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (int b = 0; b < buttons; ++b) {
            if (!buttonRect(option.rect, buttons, b).contains(at))
                continue;
            // The press and the double click are taken too, so that no editor opens under the button.
            if (event->type() == QEvent::MouseButtonRelease)
                m_source.gridButtonClicked(index.row(), index.column(), b);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && option.rect.contains(at)
            && m_source.gridIsLink(index.row(), index.column())) {
            m_source.gridLinkClicked(index.row(), index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && editorKeyHook
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // What was typed is written first, so that the look-up sees it.
        if (auto* editor = qobject_cast<QWidget*>(object))
            emit commitData(editor);
        if (editorKeyHook(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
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

namespace {

bool isTab(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

// Tab reaches the grid's key handling before Qt moves the focus or the current cell with it.
bool GridTable::event(QEvent* event)
{
    if (!isTab(event))
        return QTableView::event(event);
    const bool used = hookTab(static_cast<QKeyEvent*>(event)) || QTableView::event(event);
    endTab();
    return used;
}

bool GridFrame::event(QEvent* event)
{
    if (!isTab(event) || !table)
        return QFrame::event(event);
    const bool used = table->hookTab(static_cast<QKeyEvent*>(event)) || QFrame::event(event);
    table->endTab();
    return used;
}

void GridTable::keyPressEvent(QKeyEvent* event)
{
    handleKey(event);
}

void GridTable::updateGeometries()
{
    QTableView::updateGeometries();
    if (geometryHook)
        geometryHook();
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

SortKeys::SortKeys(const db::Dataset& dataset, int field, bool descending, bool caseTies)
    : m_descending(descending)
    , m_caseTies(caseTies)
{
    const int rows = dataset.RecordCount();
    const db::FieldType type = dataset.Fields(field)->DataType();
    const bool number
        = isNumericField(type) || type == db::FieldType::Date || type == db::FieldType::DateTime;
    m_kind = number ? Kind::Number : Kind::Text;
    m_null.resize(static_cast<size_t>(rows));
    if (number) {
        m_numbers.resize(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            const QVariant v = dataset.RowValue(r, field);
            const auto i = static_cast<size_t>(r);
            m_null[i] = v.isNull();
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                m_numbers[i] = static_cast<double>(v.toDateTime().toMSecsSinceEpoch());
            else
                m_numbers[i] = v.toDouble();
        }
        return;
    }
    QHash<QString, int> ids;
    std::vector<QString> distinct;
    std::vector<int> id(static_cast<size_t>(rows), -1);
    for (int r = 0; r < rows; ++r) {
        const QVariant v = dataset.RowValue(r, field);
        const auto i = static_cast<size_t>(r);
        m_null[i] = v.isNull();
        if (v.isNull())
            continue;
        QString text = v.toString();
        auto it = ids.constFind(text);
        if (it == ids.constEnd()) {
            it = ids.insert(text, static_cast<int>(distinct.size()));
            distinct.push_back(std::move(text));
        }
        id[i] = *it;
    }
    std::vector<QString> folded(distinct.size());
    for (size_t d = 0; d < distinct.size(); ++d)
        folded[d] = distinct[d].toCaseFolded();
    std::vector<int> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](int x, int y) {
        const int c = folded[static_cast<size_t>(x)].compare(folded[static_cast<size_t>(y)]);
        return c != 0 ? c < 0 : distinct[static_cast<size_t>(x)] < distinct[static_cast<size_t>(y)];
    });
    std::vector<int> rank(distinct.size());
    std::vector<int> foldedRank(distinct.size());
    for (size_t k = 0; k < byText.size(); ++k) {
        const auto d = static_cast<size_t>(byText[k]);
        rank[d] = static_cast<int>(k);
        const bool sameFolded = k > 0 && folded[static_cast<size_t>(byText[k - 1])] == folded[d];
        foldedRank[d] = k == 0 ? 0 : foldedRank[static_cast<size_t>(byText[k - 1])] + (sameFolded ? 0 : 1);
    }
    m_rank.resize(static_cast<size_t>(rows));
    m_foldedRank.resize(static_cast<size_t>(rows));
    for (size_t i = 0; i < id.size(); ++i)
        if (id[i] >= 0) {
            m_rank[i] = rank[static_cast<size_t>(id[i])];
            m_foldedRank[i] = foldedRank[static_cast<size_t>(id[i])];
        }
}

int SortKeys::compare(int a, int b) const
{
    const auto x = static_cast<size_t>(a);
    const auto y = static_cast<size_t>(b);
    int c = 0;
    if (m_null[x] || m_null[y]) {
        c = m_null[x] == m_null[y] ? 0 : (m_null[x] ? -1 : 1);
    } else if (m_kind == Kind::Number) {
        c = m_numbers[x] < m_numbers[y] ? -1 : (m_numbers[y] < m_numbers[x] ? 1 : 0);
    } else {
        const std::vector<int>& rank = m_caseTies ? m_rank : m_foldedRank;
        c = rank[x] < rank[y] ? -1 : (rank[y] < rank[x] ? 1 : 0);
    }
    return m_descending ? -c : c;
}

bool SortKeys::same(int a, int b) const
{
    const auto x = static_cast<size_t>(a);
    const auto y = static_cast<size_t>(b);
    if (m_null[x] || m_null[y])
        return m_null[x] == m_null[y];
    if (m_kind == Kind::Number)
        return m_numbers[x] == m_numbers[y];
    return m_foldedRank[x] == m_foldedRank[y];
}

std::vector<int> orderedRecords(int records, const std::vector<SortKeys>& keys)
{
    std::vector<int> order(static_cast<size_t>(records));
    std::iota(order.begin(), order.end(), 0);
    if (keys.empty())
        return order;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (const SortKeys& k : keys)
            if (const int c = k.compare(x, y))
                return c < 0;
        return false;
    });
    return order;
}

} // namespace ui::detail
