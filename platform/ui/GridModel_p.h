#pragma once

// What the plain DB grid and the grid view share: a table model that reads the dataset's rows in
// place (no copy per cell), a delegate that lets the grid choose cell colours, and the table view.

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QFrame>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/db/Connection.h"

namespace db {
class Dataset;
}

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
    virtual QString gridText(int record, int column) const = 0;
    // A check-box column: whether the record's value is the checked one.
    virtual std::optional<bool> gridChecked(int record, int column) const = 0;
    virtual bool gridEditable(int column) const = 0;
    virtual Qt::Alignment gridAlignment(int column) const = 0;
    // The person changed a cell (text, or the check box's new state); false when refused.
    virtual bool gridWrite(int record, int column, const QVariant& value) = 0;
    // Cell colours and font for painting (view row and record).
    virtual void gridStyle(int row, int record, int column, QStyleOptionViewItem& option) const = 0;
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

    // The record (dataset row) shown in view row `row`, and back; -1 when out of range.
    int record(int row) const;
    int row(int record) const;
    // A view order: order[row] = record; empty for the dataset's order.
    void setOrder(std::vector<int> order);

private:
    GridSource& m_source;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<int> m_order;
    std::vector<int> m_inverse;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridModel& model, GridSource& source, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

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
    // Handles a key as the view does (a key the grid's frame passes on).
    void handleKey(QKeyEvent* event) { QTableView::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The grid view's frame: a key sent to it goes to the table view, as the grid passes keys on.
class GridFrame : public QFrame {
public:
    GridTable* table = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The footer under a table view.
class FooterBar : public QWidget {
public:
    std::function<void(QWidget&)> paint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Values of one field in the order a sort puts them: nulls first, numbers and dates by value,
// texts without regard to case (then with it); stable.
std::vector<int> sortedRecords(const db::Dataset& dataset, int field, bool descending);

} // namespace ui::detail
