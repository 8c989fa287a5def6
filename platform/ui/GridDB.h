#pragma once

// The plain DB grid: the rows of a data source's dataset in a table, one column per field.
//
//     ui::DBGrid DBGrid1 {this, "DBGrid1"};
//     DBGrid1.SetDataSource(&DataSource1);
//     DBGrid1.AddColumn("NOME", "Nome", 200);       // without columns every visible field shows
//     DBGrid1.OnTitleClick = [](ui::DBGridColumn* Column) { ... };
//     DBGrid1.OnDrawColumnCell = [](ui::DBGrid*, ui::DBGridCellDraw& Cell) { ... };
//
// The grid reads the rows where the dataset keeps them (no copy). The current row is the
// dataset's: a person selecting a row moves the dataset's cursor, and the grid follows the cursor
// when code moves it. With dgEditing and without ReadOnly a person edits a cell: the dataset takes
// the cursor to that row, enters edit state and gets the text; moving to another row posts it.
// The widget is a QTableView whose objectName is the grid's name.

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QString>

#include "platform/db/Dataset.h"
#include "platform/ui/Controls.h"

class QTableView;

namespace ui {

class DBGrid;

namespace detail {
class GridModel;
class GridTable;
class DBGridLink;
} // namespace detail

class DBGridColumn {
public:
    DBGrid* Grid() const { return m_grid; }
    // Position among the grid's columns.
    int Index() const;
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& fieldName);
    // The title's caption: the one set, else the field's display label.
    QString Title() const;
    void SetTitle(const QString& caption);
    // How the title's caption stands in its cell (left by default).
    TAlignment TitleAlignment() const { return m_titleAlignment; }
    void SetTitleAlignment(TAlignment alignment);
    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The column's field while the dataset is open; null otherwise.
    db::Field* Field() const;

private:
    friend class DBGrid;
    explicit DBGridColumn(DBGrid* grid)
        : m_grid(grid)
    {
    }
    DBGrid* m_grid;
    QString m_fieldName;
    QString m_title;
    TAlignment m_titleAlignment = taLeftJustify;
    int m_width = 0;
    bool m_visible = true;
    bool m_readOnly = false;
};

enum TDBGridOption : unsigned { dgEditing = 1, dgTitles = 2, dgRowSelect = 4, dgMultiSelect = 8 };
using TDBGridOptions = unsigned;

// The rows a person selected in a grid with dgMultiSelect, as bookmarks in the order selected.
class DBGridBookmarks {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    const db::Bookmark& Items(int index) const { return m_items.at(static_cast<size_t>(index)); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Clear();

private:
    friend class DBGrid;
    explicit DBGridBookmarks(DBGrid& grid)
        : m_grid(grid)
    {
    }
    DBGrid& m_grid;
    std::vector<db::Bookmark> m_items;
};

// A cell about to be painted; a draw-cell handler may change the colour its text is written in, or
// give a picture drawn in place of the text.
struct DBGridCellDraw {
    const DBGrid* Grid = nullptr;
    int Row = -1; // among the dataset's rows
    const DBGridColumn* Column = nullptr;
    bool Selected = false;
    // The grid has the focus.
    bool GridFocused = false;
    // The grid's font colour unless the handler chooses another.
    TColor FontColor = clWindowText;
    // Drawn instead of the text when set, its top-left this far from the cell's corner.
    QImage Image;
    QPoint ImageOffset;

    // The displayed text of a field of the same row; empty when the dataset has no such field.
    QString DisplayText(const QString& fieldName) const;
};

class DBGrid : public Control {
public:
    DBGrid(Component* owner, const QString& name, Control* parent = nullptr);
    ~DBGrid() override;

    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);
    // The dataset shown (null without a data source).
    db::Dataset* dataSet() const;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    TDBGridOptions Options() const { return m_options; }
    void SetOptions(TDBGridOptions options);

    // Columns: those added, or, while none was added, one per visible field of the dataset.
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    DBGridColumn* Columns(int index) const { return m_columns.at(static_cast<size_t>(index)).get(); }
    DBGridColumn* AddColumn(const QString& fieldName, const QString& title = {}, int width = 0);
    // Back to one column per field.
    void ClearColumns();

    // The column of the current cell, and its field.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    db::Field* SelectedField() const;
    // Selects the next visible column, from the last back to the first (the forms' Enter key).
    void SelectNextColumn();

    DBGridBookmarks& SelectedRows() { return m_selected; }
    const DBGridBookmarks& SelectedRows() const { return m_selected; }

    std::function<void(DBGridColumn* Column)> OnTitleClick;
    // The selected column is left (SelectedIndex is still the column left), then the next one
    // entered; a person's move and SetSelectedIndex both run them.
    NotifyEvent OnColExit;
    NotifyEvent OnColEnter;
    // Chooses the font colour of each cell painted; the grid then draws the cell as usual.
    std::function<void(DBGrid* Sender, DBGridCellDraw& Cell)> OnDrawColumnCell;
    // A mouse button released over the grid's cells or its titles (also after a column was resized).
    NotifyEvent OnMouseUp;

    // The text shown in a cell (row among the dataset's rows, column among the columns).
    QString cellText(int row, int column) const;
    int rowCount() const;
    QTableView* view() const;
    // How a cell is painted, after the draw-cell handler.
    DBGridCellDraw cellDraw(int row, int column) const;

private:
    friend class DBGridColumn;
    friend class DBGridBookmarks;
    friend class detail::DBGridLink;
    class Source;

    void datasetOpened();
    void rowsChanged();
    void defaultColumns();
    void columnsChanged();
    void applyColumn(int index);
    void syncCurrent();
    void selectRowInView(int row, bool selected);
    void resyncSelection();
    void personMovedTo(int row);
    void personSelected(const std::vector<int>& added, const std::vector<int>& removed);
    void applyOptions();
    void columnLeft(int column);

    std::unique_ptr<Source> m_source;
    std::unique_ptr<detail::DBGridLink> m_link;
    std::unique_ptr<detail::GridModel> m_model;
    std::unique_ptr<QObject> m_context;
    detail::GridTable* m_table;
    std::vector<std::unique_ptr<DBGridColumn>> m_columns;
    bool m_defaultColumns = true;
    bool m_readOnly = false;
    TDBGridOptions m_options = dgEditing | dgTitles;
    bool m_syncing = false;
    int m_leaving = -1;
    // The selected rows are to be found again once the dataset browses.
    bool m_resyncPending = false;
    DBGridBookmarks m_selected { *this };
};

} // namespace ui
