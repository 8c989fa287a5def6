#pragma once

// What the plain DB grid and the grid view share: a table model that reads the dataset's rows in
// place (no copy per cell), a delegate that lets the grid choose cell colours, and the table view.

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QFrame>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/db/Connection.h"

namespace db {
class Dataset;
class Field;
} // namespace db

namespace ui::detail {

// Numbers are right-aligned in both grids.
inline bool isNumericField(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
    case db::FieldType::LargeInt:
        return true;
    default:
        return false;
    }
}

// The grid behind a model: its dataset, its columns and how a cell reads and writes.
class GridSource {
public:
    virtual ~GridSource() = default;
    // The open dataset; null when there is none.
    virtual db::Dataset* gridDataset() const = 0;
    virtual int gridColumnCount() const = 0;
    virtual QString gridCaption(int column) const = 0;
    // The caption's place in its header cell; none: the header's default.
    virtual std::optional<Qt::Alignment> gridCaptionAlignment(int /*column*/) const { return std::nullopt; }
    virtual QString gridText(int record, int column) const = 0;
    // A check-box column: whether the record's value is the checked one.
    virtual std::optional<bool> gridChecked(int record, int column) const = 0;
    virtual bool gridEditable(int column) const = 0;
    virtual Qt::Alignment gridAlignment(int column) const = 0;
    // The person changed a cell (text, or the check box's new state); false when refused.
    virtual bool gridWrite(int record, int column, const QVariant& value) = 0;
    // Cell colours and font for painting (view row and its entry: the record, or a row of its own).
    virtual void gridStyle(int row, int record, int column, QStyleOptionViewItem& option) const = 0;
    // The text colour of a record's cell (a brush); null for the view's own.
    virtual QVariant gridForeground(int /*record*/, int /*column*/) const { return {}; }
    // A row that shows no record (a group row, a group footer) has an entry below -1.
    virtual QVariant gridSpecialData(int /*row*/, int /*entry*/, int /*column*/, int /*role*/) const
    {
        return {};
    }
    // The text beside a row (the expand mark of a master row).
    virtual QString gridRowHeader(int) const { return {}; }
    // The hint over a cell.
    virtual QString gridHint(int, int) const { return {}; }
    // The buttons shown at the right of a cell, and a click on one.
    virtual int gridButtons(int, int) const { return 0; }
    virtual void gridButtonClicked(int, int, int) { }
    // A cell shown as a link, and a click on it.
    virtual bool gridIsLink(int, int) const { return false; }
    virtual void gridLinkClicked(int, int) { }
    // Paints a cell itself; true when it did.
    virtual bool gridPaint(QPainter&, const QRect&, int, int) const { return false; }
    // A picture drawn in a record's cell in place of its text, its top-left `offset` from the
    // cell's corner; null for none.
    virtual QImage gridImage(int /*record*/, int /*column*/, QPoint& /*offset*/) const { return {}; }
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridSource& source);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Takes the row count and the columns again and drops the view order.
    void reload();
    // The values changed, not the rows: the view paints again.
    void repaint();
    // The column captions changed.
    void headersChanged();
    bool rowCountChanged() const;

    // The record (dataset row) shown in view row `row`, and back; -1 when out of range or when
    // the row shows no record.
    int record(int row) const;
    int row(int record) const;
    // What a view row shows: a record, an entry below -1 of the source's own, -1 out of range.
    int entry(int row) const;
    // A view order: order[row] = an entry; empty for the dataset's order, unless subset (the
    // rows some records left out of view), where an empty order shows no row.
    void setOrder(std::vector<int> order, bool subset = false);

private:
    GridSource& m_source;
    int m_records = 0;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<int> m_order;
    std::vector<int> m_inverse;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridModel& model, GridSource& source, QObject* parent);
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The rectangle of a cell's button `button` (0 the leftmost shown).
    static QRect buttonRect(const QRect& cell, int buttons, int button);
    // F3 in an open editor: what was typed is written, then the hook may click the cell's button.
    std::function<bool(QKeyEvent*)> editorKeyHook;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    GridModel& m_model;
    GridSource& m_source;
};

// The table view of both grids.
class GridTable : public QTableView {
public:
    GridTable();
    // Runs before the view handles a key; true when the key was used.
    std::function<bool(QKeyEvent*)> keyHook;
    // Runs before a mouse press (the grid takes the focus).
    std::function<void()> pressHook;
    // Runs after the view laid out its header, viewport and scroll bars.
    std::function<void()> geometryHook;
    // Handles a key as the view does (a key the grid's frame passes on).
    void handleKey(QKeyEvent* event)
    {
        if (event == m_hooked || !keyHook || !keyHook(event))
            QTableView::keyPressEvent(event);
    }
    // Runs the hook for a Tab before Qt's own handling of it (which ends with endTab); true when
    // the hook used it.
    bool hookTab(QKeyEvent* event)
    {
        m_hooked = event;
        return keyHook && keyHook(event);
    }
    void endTab() { m_hooked = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    // The Tab whose hook already ran (Qt may hand it on as a key press too).
    const QKeyEvent* m_hooked = nullptr;
};

// The width of a column whose form gives none: its head's, its widest value's (the rows on screen
// and rows spread over the rest) and, for a text field of known size, that size's; at most
// `maxColumnChars` average characters and at least `minColumnChars`. A view row's text is null for a row that
// shows no record. A best fit takes the head and the values only, however wide.
constexpr int minColumnChars = 6;
constexpr int maxColumnChars = 48;
int naturalColumnWidth(const QTableView& table, const QString& caption, const db::Field* field, int rows,
    const std::function<QString(int row)>& text, bool bestFit = false);

// The grid view's frame: a key sent to it goes to the table view, as the grid passes keys on. The
// view's table is made when the frame is first shown, focused or polished.
class GridFrame : public QFrame {
public:
    GridTable* table = nullptr;
    std::function<void()> needTable;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The footer under a table view.
class FooterBar : public QWidget {
public:
    std::function<void(QWidget&)> paint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The band captions over a banded view's header.
class BandBar : public FooterBar { };
constexpr int bandBarHeight = 20;
// The height of a table view's footer row.
constexpr int footerHeight = 20;

// The keys of one field read once and turned into dense ranks, so that ordering records costs no
// conversion and no comparison of values: a counting sort by rank. A text is ranked by its place
// among the field's distinct texts, sorted once.
class SortKeys {
public:
    // Reads the field for `records` (every record when null); the keys are then indexed by position
    // among them. caseTies: texts equal without regard to case are ordered by their case (not for
    // groups, whose rows must stay together).
    SortKeys(const db::Dataset& dataset, int field, bool descending, bool caseTies = true,
        const std::vector<int>* records = nullptr);
    // Negative, zero or positive as position a goes before, with or after position b: nulls first,
    // numbers and dates by value, texts without regard to case (then with it); descending reverses.
    int compare(int a, int b) const
    {
        const int x = m_order[static_cast<size_t>(a)];
        const int y = m_order[static_cast<size_t>(b)];
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Whether two positions fall in the same group (texts without regard to case).
    bool same(int a, int b) const
    {
        return m_group[static_cast<size_t>(a)] == m_group[static_cast<size_t>(b)];
    }
    // Whether two positions of one group hold texts that differ in case.
    bool sameCase(int a, int b) const
    {
        return m_exact[static_cast<size_t>(a)] == m_exact[static_cast<size_t>(b)];
    }
    int order(int position) const { return m_order[static_cast<size_t>(position)]; }
    // One more than the highest order rank.
    int ranks() const { return m_ranks; }
    int size() const { return static_cast<int>(m_order.size()); }

private:
    // Per position: the rank the order follows, the rank of its group (case-folded) and the rank
    // of its exact value; 0 is null.
    std::vector<int> m_order;
    std::vector<int> m_group;
    std::vector<int> m_exact;
    int m_ranks = 1;
};

// The positions 0..n-1 in the order of several keys over them (the first decides, the next break
// ties); stable, linear in n and the keys' ranks.
std::vector<int> orderedPositions(int positions, const std::vector<SortKeys>& keys);
// The records in the order of several keys read over every record.
inline std::vector<int> orderedRecords(int records, const std::vector<SortKeys>& keys)
{
    return orderedPositions(records, keys);
}

} // namespace ui::detail
