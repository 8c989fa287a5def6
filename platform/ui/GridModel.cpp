/*
 * Shows a dataset in a Qt table and orders its records. GridModel asks a GridSource for the
 * contents and maps each view row to an entry: a record number, or a code below -1 for a row that
 * is no record. GridDelegate paints and handles the cells through the same source and model, and
 * GridTable and GridFrame pass keys and other events to the grid's hooks before or after Qt's own
 * handling. naturalColumnWidth estimates a column's width from a sample of rows. SortKeys turns a
 * field's values into small ranks, which orderedPositions sorts by counting, so values are read
 * once and not compared again in the sort.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "platform/db/Dataset.h"
#include "platform/ui/GridModel_p.h"

namespace ui::detail {

// The source is held by reference and must outlive the model.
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
    // Codes below -1 are answered by the source, which knows what they stand for; -1 means no such
    // row and gives nothing.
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
        // The test is whether gridChecked holds a value, not whether that value is true: an
        // unticked box also has no text beside it.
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
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 && section < m_columns)
        if (const auto alignment = m_source.gridCaptionAlignment(section))
            return QVariant::fromValue(*alignment | Qt::AlignVCenter);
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
    // A cell with a check box is toggled, not edited, so it does not get the editable flag and no
    // text editor opens on it.
    if (rec >= 0 && m_source.gridChecked(rec, index.column()))
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_source.gridEditable(index.column()))
        return false;
    // record() gives -1 for group, footer and detail rows, so nothing can be written through them.
    const int rec = record(index.row());
    if (rec < 0)
        return false;
    if (role == Qt::CheckStateRole)
        return m_source.gridWrite(rec, index.column(), value.toInt() == Qt::Checked);
    if (role == Qt::EditRole)
        return m_source.gridWrite(rec, index.column(), value.toString());
    return false;
}

// Takes the counts afresh and drops the order, so a sorted, filtered or grouped view has to call
// setOrder again afterwards. Between reloads rowCount answers from the stored numbers, which keeps
// it in step with what the views were told, even if the dataset has changed.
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
    // An empty table has no last cell, and the indexes made here would be invalid.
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
    // The comparison is with m_records and not m_rows, because m_rows also counts group rows and
    // leaves out hidden records.
    return (dataset ? dataset->RecordCount() : 0) != m_records || m_source.gridColumnCount() != m_columns;
}

int GridModel::entry(int row) const
{
    if (row < 0 || row >= m_rows)
        return -1;
    // An empty m_order stands for the dataset's own order. An empty subset also leaves it empty,
    // but then m_rows is 0 and the check above has already returned.
    return m_order.empty() ? row : m_order[static_cast<size_t>(row)];
}

int GridModel::record(int row) const
{
    // Codes for rows that are no records are raised to -1, so callers need only one test.
    return std::max(entry(row), -1);
}

int GridModel::row(int record) const
{
    if (record < 0 || record >= m_records)
        return -1;
    // The result is -1 for a record that the present order does not show, such as one inside a
    // closed group.
    return m_inverse.empty() ? record : m_inverse[static_cast<size_t>(record)];
}

// Sets the view's rows. An empty order means the dataset's own order, unless subset is true, when
// it means no rows: with 5 records, an empty order gives 5 rows or 0.
void GridModel::setOrder(std::vector<int> order, bool subset)
{
    // A single record number beyond the known count discards the whole order, since the order then
    // does not belong to the records last loaded.
    if (std::any_of(order.begin(), order.end(), [this](int e) { return e >= m_records; })) {
        order.clear();
        subset = false;
    }
    if (order.empty() && m_order.empty() && !subset && m_rows == m_records)
        return;
    const int rows = order.empty() && !subset ? m_records : static_cast<int>(order.size());
    // Views must be told of a different number of rows, here by a full reset. With the same number
    // a layout change is enough for them to read the cells again.
    const bool reset = rows != m_rows;
    if (reset)
        beginResetModel();
    else
        emit layoutAboutToBeChanged();
    m_order = std::move(order);
    m_rows = rows;
    // The inverse starts at -1 for each record and is filled from the order: with 4 records, the
    // order -2, 3, 1 gives -1, 2, -1, 1. In the dataset's own order it stays empty and row()
    // answers with the record itself.
    m_inverse.assign(m_order.empty() && !subset ? 0 : static_cast<size_t>(m_records), -1);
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
    // Rows that are no records pass through here too, so that the source can style group and
    // footer rows.
    if (rec != -1)
        m_source.gridStyle(index.row(), rec, index.column(), *option);
}

namespace {

constexpr int buttonWidth = 16;

} // namespace

QRect GridDelegate::buttonRect(const QRect& cell, int buttons, int button)
{
    // QRect::right() is the last pixel inside, hence the + 1. In a cell from 0 to 99 with two
    // buttons, they start at 68 and 84.
    const int left = cell.right() + 1 - (buttons - button) * buttonWidth;
    return QRect(left, cell.top(), buttonWidth, cell.height());
}

// The source may paint the cell whole; otherwise a picture comes before buttons, and a plain cell
// goes to Qt. The base class's paint gets the original option because it calls initStyleOption
// itself.
void GridDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (m_source.gridPaint(*painter, opt.rect, index.row(), index.column()))
        return;
    const int record = m_model.entry(index.row());
    QPoint offset;
    if (const QImage image = record >= 0 ? m_source.gridImage(record, index.column(), offset) : QImage();
        !image.isNull()) {
        // The cell's background and selection as usual, the picture over it and no text.
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        painter->drawImage(opt.rect.topLeft() + offset, image);
        return;
    }
    const int buttons = m_source.gridButtons(index.row(), index.column());
    if (buttons == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text = option;
    // The text ends just before the first button: with right at 99 and two buttons it ends at 67,
    // and buttonRect starts at 68. updateEditorGeometry uses the same sum, so an open editor does
    // not cover the buttons.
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
        // A link answers to the release only. The press goes on to Qt, so the cell is still
        // selected as usual.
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
        // When the hook returns true the key stops here; otherwise the editor gets it as usual.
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
    // naturalColumnWidth reads this height to work out how many rows fit on screen.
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
    // Qt reports Shift+Tab as Key_Backtab, so both keys are needed for moving forwards and
    // backwards.
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

// Tab reaches the grid's key handling before Qt moves the focus or the current cell with it.
bool GridTable::event(QEvent* event)
{
    if (!isTab(event))
        return QTableView::event(event);
    // Qt's own handling runs only if the hook did not use the key, and endTab follows in either
    // case.
    const bool used = hookTab(static_cast<QKeyEvent*>(event)) || QTableView::event(event);
    endTab();
    return used;
}

bool GridFrame::event(QEvent* event)
{
    // Shown, focused or polished for a picture of it (which renders its children).
    if (!table && needTable
        && (event->type() == QEvent::Show || event->type() == QEvent::FocusIn
            || event->type() == QEvent::Polish))
        needTable();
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
    // The base class goes first, so the hook sees the header and viewport where they now are.
    QTableView::updateGeometries();
    if (geometryHook)
        geometryHook();
}

void GridTable::mousePressEvent(QMouseEvent* event)
{
    // The hook runs before Qt moves the current cell, so it still finds the old one.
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

namespace {

// The advances of texts already measured, by font: a list read again (after ticking all, after an
// operation) shows mostly the texts it showed before, and shaping a text is the dear part of
// measuring a column. Held within a bound, emptied whole when it is reached.
class TextAdvances {
public:
    int advance(const QFontMetrics& metrics, const QString& fontKey, const QString& text)
    {
        // The widths belong to one font at a time; another key empties the table, as the same text
        // is then of another width.
        if (fontKey != m_fontKey) {
            m_fontKey = fontKey;
            m_advances.clear();
        }
        if (const auto it = m_advances.constFind(text); it != m_advances.cend())
            return *it;
        if (m_advances.size() >= kMostTexts)
            m_advances.clear();
        const int width = metrics.horizontalAdvance(text);
        m_advances.insert(text, width);
        return width;
    }

private:
    static constexpr qsizetype kMostTexts = 50000;
    QString m_fontKey;
    QHash<QString, int> m_advances;
};

TextAdvances& textAdvances()
{
    static TextAdvances advances;
    return advances;
}

// The advances of the column heads: a grid measures every head again whenever its columns change
// (each column added, each caption set), for the heads' one font. Held for one font and device at a
// time, within a bound.
class CaptionAdvances {
public:
    int advance(const QFontMetrics& metrics, const QFont& font, const QString& caption)
    {
        // The resolution counts as well as the font, because one font gives different widths on
        // devices of different resolution.
        if (font != m_font || metrics.fontDpi() != m_dpi) {
            m_font = font;
            m_dpi = metrics.fontDpi();
            m_advances.clear();
        }
        if (const auto it = m_advances.constFind(caption); it != m_advances.cend())
            return *it;
        if (m_advances.size() >= kMostCaptions)
            m_advances.clear();
        const int width = metrics.horizontalAdvance(caption);
        m_advances.insert(caption, width);
        return width;
    }

private:
    static constexpr qsizetype kMostCaptions = 10000;
    QFont m_font;
    qreal m_dpi = 0;
    QHash<QString, int> m_advances;
};

CaptionAdvances& captionAdvances()
{
    // Never destroyed: the font it holds would otherwise go after the application's fonts, at exit.
    static CaptionAdvances* const advances = new CaptionAdvances;
    return *advances;
}

} // namespace

// Estimates the width in pixels that shows the caption and most likely the cells. The caption sets
// the start, the field's declared width can raise it, and the sampled texts raise it further. With
// bestFit the lower and upper character limits and the declared width are left out.
int naturalColumnWidth(const QTableView& table, const QString& caption, const db::Field* field, int rows,
    const std::function<QString(int row)>& text, bool bestFit)
{
    const QFontMetrics cells(table.font());
    const QFont headerFont = table.horizontalHeader()->font();
    const QFontMetrics header(headerFont);
    const int padding = 12;
    const int most = bestFit ? INT_MAX : maxColumnChars * cells.averageCharWidth() + padding;
    int width = captionAdvances().advance(header, headerFont, caption) + 16;
    if (!bestFit)
        width = std::max(width, minColumnChars * cells.averageCharWidth() + padding);
    if (!field)
        return std::min(width, most);
    if (!bestFit && field->DataType() == db::FieldType::String && field->Size() > 0)
        width = std::max(
            width, std::min(field->DisplayWidth(), maxColumnChars) * cells.averageCharWidth() + padding);
    // The start of a cell tells its width: a huge text would take seconds to measure whole.
    constexpr qsizetype measured = 300;
    // The font's description and its metrics on this device name the advances that can be reused;
    // written when a first cell is measured.
    QString fontKey;
    auto measure = [&](int row) {
        // Once the limit is reached no text can change the result, so the remaining rows are not
        // even read.
        if (width >= most)
            return;
        if (fontKey.isNull())
            fontKey = table.font().key() + u'|' + QString::number(cells.averageCharWidth()) + u'|'
                + QString::number(cells.height()) + u'|' + QString::number(cells.fontDpi());
        const QString value = text(row);
        if (!value.isNull())
            width = std::max(width, textAdvances().advance(cells, fontKey, value.left(measured)) + padding);
    };
    // The rows on screen, then rows spread evenly over the list stand for the rest.
    const int rowHeight = std::max(1, table.verticalHeader()->defaultSectionSize());
    // rowAt gives -1 when no row is at the top of the viewport, which counts as row 0 here.
    const int top = std::max(0, table.rowAt(0));
    // The extra row is for one that shows only in part: a height of 400 with rows of 18 gives 22 +
    // 1 = 23.
    const int page = table.viewport()->height() / rowHeight + 1;
    for (int row = top; row < std::min(rows, top + page); ++row)
        measure(row);
    constexpr int spread = 500;
    // 10000 rows are sampled at every 20th, which makes 500; below 1000 rows the step is 1 and
    // each row is measured. Rows already measured on screen are left out of the loop.
    const int step = std::max(1, rows / spread);
    for (int row = 0; row < rows; row += step)
        if (row < top || row >= top + page)
            measure(row);
    return std::min(width, most);
}

void FooterBar::paintEvent(QPaintEvent*)
{
    if (paint)
        paint(*this);
}

namespace {

// A number, a date or a time as a number that orders them (dates by their milliseconds).
double numberOf(const QVariant& v)
{
    // The common types are read in place, without a conversion, after their type id has been
    // checked. Nulls must be sorted out by the caller, since they would otherwise count as some
    // number.
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong:
        return static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return static_cast<double>(v.toDateTime().toMSecsSinceEpoch());
    default:
        return v.toDouble();
    }
}

// Dense ranks 1..n of values in the order of byValue, where equal values stand together and share
// a rank.
std::vector<int> ranksOf(const std::vector<QString>& values, const std::vector<int>& byValue)
{
    // For the values a, b, a in the order 0, 2, 1 the ranks are 1, 2, 1. The previous entry's rank
    // is already set when the next one reads it, because the loop follows byValue.
    std::vector<int> rank(values.size());
    for (size_t k = 0; k < byValue.size(); ++k) {
        const auto d = static_cast<size_t>(byValue[k]);
        const bool tie = k > 0 && values[static_cast<size_t>(byValue[k - 1])] == values[d];
        rank[d] = k == 0 ? 1 : rank[static_cast<size_t>(byValue[k - 1])] + (tie ? 0 : 1);
    }
    return rank;
}

} // namespace

// Gives each position three ranks: m_order for sorting, m_group equal for texts that differ only
// in case, and m_exact that tells those apart. Nulls get rank 0, below any value. A position is an
// index into records if that is given, otherwise the record number itself.
SortKeys::SortKeys(
    const db::Dataset& dataset, int field, bool descending, bool caseTies, const std::vector<int>* records)
{
    const int count = records ? static_cast<int>(records->size()) : dataset.RecordCount();
    const auto n = static_cast<size_t>(count);
    const db::FieldType type = dataset.Fields(field)->DataType();
    const bool number
        = isNumericField(type) || type == db::FieldType::Date || type == db::FieldType::DateTime;
    // Each position's id among the distinct values (-1 null), read once.
    std::vector<int> id(n, -1);
    std::vector<int> byValue;
    m_order.resize(n);
    m_group.resize(n);
    m_exact.resize(n);
    auto recordAt = [&](size_t i) { return records ? (*records)[i] : static_cast<int>(i); };
    if (number) {
        std::vector<double> distinct;
        QHash<double, int> ids;
        // The last values met are tried first: a grouping column holds few values, often in runs.
        constexpr size_t recentSize = 8;
        // A small ring of the last values found through the hash, so that a run of equal values
        // costs a few comparisons and no hashing.
        std::array<std::pair<double, int>, recentSize> recent {};
        size_t recentCount = 0;
        size_t recentNext = 0;
        for (size_t i = 0; i < n; ++i) {
            const QVariant v = dataset.RowValue(recordAt(i), field);
            if (v.isNull())
                continue;
            const double x = numberOf(v);
            int found = -1;
            for (size_t k = 0; k < recentCount; ++k)
                if (recent[k].first == x) {
                    found = recent[k].second;
                    break;
                }
            if (found < 0) {
                auto it = ids.constFind(x);
                if (it == ids.constEnd()) {
                    it = ids.insert(x, static_cast<int>(distinct.size()));
                    distinct.push_back(x);
                }
                found = *it;
                recent[recentNext] = { x, found };
                recentNext = (recentNext + 1) % recentSize;
                // The count grows with recentNext until the ring wraps to 0, then stays at 8:
                // after 3 entries it is 3, after 8 and after 9 it is 8.
                recentCount = std::max(recentCount, recentNext == 0 ? recentSize : recentNext);
            }
            id[i] = found;
        }
        byValue.resize(distinct.size());
        std::iota(byValue.begin(), byValue.end(), 0);
        std::sort(byValue.begin(), byValue.end(), [&](int a, int b) {
            return distinct[static_cast<size_t>(a)] < distinct[static_cast<size_t>(b)];
        });
        // The values are distinct: each has its own rank.
        std::vector<int> rank(distinct.size());
        for (size_t k = 0; k < byValue.size(); ++k)
            rank[static_cast<size_t>(byValue[k])] = static_cast<int>(k) + 1;
        // For 30, 10, null, 30 the ids are 0, 1, -1, 0 and the ranks come out as 2, 1, 0, 2.
        // m_ranks is then 3, as it counts the null's rank too.
        for (size_t i = 0; i < n; ++i) {
            const int r = id[i] < 0 ? 0 : rank[static_cast<size_t>(id[i])];
            m_order[i] = m_group[i] = m_exact[i] = r;
        }
        m_ranks = static_cast<int>(distinct.size()) + 1;
    } else {
        QHash<QString, int> ids;
        std::vector<QString> distinct;
        for (size_t i = 0; i < n; ++i) {
            const QVariant v = dataset.RowValue(recordAt(i), field);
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
        // Case is folded once for each distinct text rather than for each row.
        std::vector<QString> folded(distinct.size());
        for (size_t d = 0; d < distinct.size(); ++d)
            folded[d] = distinct[d].toCaseFolded();
        byValue.resize(distinct.size());
        std::iota(byValue.begin(), byValue.end(), 0);
        // Sorting by the folded text first puts case variants side by side, as ranksOf needs. The
        // exact text settles the rest, so the order does not depend on which variant was met
        // first.
        std::sort(byValue.begin(), byValue.end(), [&](int x, int y) {
            const int c = folded[static_cast<size_t>(x)].compare(folded[static_cast<size_t>(y)]);
            return c != 0 ? c < 0 : distinct[static_cast<size_t>(x)] < distinct[static_cast<size_t>(y)];
        });
        // Distinct texts are unequal with case: each has its own exact rank.
        std::vector<int> exact(distinct.size());
        for (size_t k = 0; k < byValue.size(); ++k)
            exact[static_cast<size_t>(byValue[k])] = static_cast<int>(k) + 1;
        const std::vector<int> group = ranksOf(folded, byValue);
        for (size_t i = 0; i < n; ++i) {
            if (id[i] < 0) {
                m_order[i] = m_group[i] = m_exact[i] = 0;
                continue;
            }
            const auto d = static_cast<size_t>(id[i]);
            m_exact[i] = exact[d];
            m_group[i] = group[d];
            // For "ann", "Ann" and "Bob" the exact ranks are 2, 1, 3 and the group ranks 1, 1, 2.
            // With caseTies the first set orders the rows; without it the two spellings tie and
            // the next key decides between them.
            m_order[i] = caseTies ? exact[d] : group[d];
        }
        const int groups = group.empty() ? 0 : *std::max_element(group.begin(), group.end());
        m_ranks = 1 + (caseTies ? static_cast<int>(distinct.size()) : groups);
    }
    // Mirrors the ranks: with m_ranks 3, the ranks 0, 1, 2 become 2, 1, 0, which puts nulls last.
    // m_group and m_exact stay as they are, since reversing the order does not change which values
    // are equal.
    if (descending)
        for (int& r : m_order)
            r = m_ranks - 1 - r;
}

// Returns the positions sorted by the keys, the first key being the most significant. Positions
// equal in every key keep their original order, and without keys the result is 0, 1, 2 and so on.
std::vector<int> orderedPositions(int positions, const std::vector<SortKeys>& keys)
{
    const auto n = static_cast<size_t>(positions);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Least significant key first: each stable counting pass keeps the order of the keys after it.
    std::vector<int> next(n);
    std::vector<int> start;
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        // With a single rank all positions are equal, and the pass would change nothing.
        if (k->ranks() <= 1)
            continue;
        // Counts are stored one place up, so that the running sum leaves in start[r] the first
        // slot of rank r. For the ranks 2, 0, 2, 1 the counts 0, 1, 1, 2 become 0, 1, 2, 4, and
        // the positions come out as 1, 3, 0, 2.
        start.assign(static_cast<size_t>(k->ranks()) + 1, 0);
        for (size_t i = 0; i < n; ++i)
            ++start[static_cast<size_t>(k->order(static_cast<int>(i))) + 1];
        for (size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        // Going through order, not through the positions from 0, is what keeps the result of the
        // earlier passes within each rank.
        for (const int p : order)
            next[static_cast<size_t>(start[static_cast<size_t>(k->order(p))]++)] = p;
        order.swap(next);
    }
    return order;
}

} // namespace ui::detail
