#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "platform/ui/Controls.h"

class QTableView;

namespace db {
class DataSource;
class Dataset;
class Field;
} // namespace db

namespace ui {

class DBVerticalGrid;

namespace detail {
class VerticalGridLink;
class VerticalGridModel;
} // namespace detail

// A row of a vertical grid: a field of the current record with its caption.
class DBEditorRow : public Component {
public:
    DBEditorRow(Component* owner, const QString& name, DBVerticalGrid* grid);
    ~DBEditorRow() override;
    // The caption: the one set, else the field's display label.
    QString Caption() const;
    void SetCaption(const QString& caption);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& fieldName);
    // The format of numbers and dates ("#,0.00", "dd/mm/yyyy hh:mm"); empty: the field's.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    db::Field* Field() const;

private:
    friend class DBVerticalGrid;
    DBVerticalGrid* m_grid;
    QString m_caption;
    QString m_fieldName;
    QString m_displayFormat;
    bool m_visible = true;
};

// A read-only vertical grid: one line per visible row, the caption beside the current record's
// value; it shows the record the dataset moves to and nothing while the dataset has no rows.
class DBVerticalGrid : public Control {
public:
    DBVerticalGrid(Component* owner, const QString& name, Control* parent = nullptr);
    ~DBVerticalGrid() override;

    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    DBEditorRow* Rows(int index) const { return m_rows.at(static_cast<size_t>(index)); }
    // The width of the captions' column.
    int HeaderWidth() const { return m_headerWidth; }
    void SetHeaderWidth(int width);

    // The lines shown: their captions and values.
    int lineCount() const;
    QString lineCaption(int line) const;
    QString lineText(int line) const;
    QTableView* view() const { return m_table; }

private:
    friend class DBEditorRow;
    friend class detail::VerticalGridLink;
    friend class detail::VerticalGridModel;
    db::Dataset* dataSet() const;
    std::vector<DBEditorRow*> shownRows() const;
    void refresh();

    std::unique_ptr<detail::VerticalGridLink> m_link;
    std::unique_ptr<detail::VerticalGridModel> m_model;
    QTableView* m_table;
    std::vector<DBEditorRow*> m_rows;
    int m_headerWidth = 120;
};

} // namespace ui
