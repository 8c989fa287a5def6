#pragma once

// The richer grid: a grid control holding one table view bound to a data source, with columns
// bound to fields, check-box columns that post at once, cell colours chosen by a handler, footer
// summaries and sorting by a column.
//
//     ui::Grid cxGrid1 {this, "cxGrid1"};
//     ui::GridDBTableView view_Titulo {this, "view_Titulo", &cxGrid1};
//     ui::GridDBColumn view_TituloSel {this, "view_TituloSel", &view_Titulo};
//     ui::GridDBColumn view_TituloValor {this, "view_TituloValor", &view_Titulo};
//     ...
//     view_Titulo.SetDataSource(&DS_Titulo);
//     view_TituloSel.SetFieldName("SELECIONADO");
//     view_TituloSel.SetCheckBox("1", "0");
//     view_TituloValor.SetFieldName("VALOR");
//     view_Titulo.SetFooter(true);
//     view_Titulo.AddFooterSummary(&view_TituloValor, skSum, ",0.00");
//     view_Titulo.OnCustomDrawCell = [](ui::GridDBTableView*, ui::GridCellDraw& cell) { ... };
//
// The view reads the dataset's rows in place; a sort keeps only the order of the rows. The view's
// QTableView has the view's name as objectName, so a person's row selection finds it by name; its
// focused row is the dataset's current row, both ways.

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"

class QTableView;

namespace db {
class DataSource;
class Dataset;
} // namespace db

namespace ui {

class GridDBTableView;

namespace detail {
class GridFrame;
class GridTable;
class GridModel;
class GridViewLink;
class FooterBar;
} // namespace detail

enum TcxSortOrder { soNone, soAscending, soDescending };
enum TcxSummaryKind { skCount, skSum };

// A column of a table view: a field with a caption, a width and a display format, or a check box.
class GridDBColumn : public Component {
public:
    GridDBColumn(Component* owner, const QString& name, GridDBTableView* view);
    ~GridDBColumn() override;

    GridDBTableView* GridView() const { return m_view; }
    // Position among the view's columns.
    int Index() const;
    void SetIndex(int index);

    // The caption shown in the header: the one set, else the field's display label.
    QString Caption() const;
    void SetCaption(const QString& caption);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& fieldName);
    db::Field* Field() const;
    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // Whether the person may change the column's cells (the view's Editing too).
    bool Editing() const { return m_editing; }
    void SetEditing(bool editing);
    // The format of numbers and dates in this column (",0.00", "dd/mm/yyyy"); empty: the field's.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);

    // A check box: checked when the field holds valueChecked (without regard to case). A person's
    // click writes valueChecked or valueUnchecked and posts the row at once, then
    // OnEditValueChanged runs.
    void SetCheckBox(const QString& valueChecked, const QString& valueUnchecked);
    bool IsCheckBox() const { return m_checkBox; }
    const QString& ValueChecked() const { return m_valueChecked; }
    const QString& ValueUnchecked() const { return m_valueUnchecked; }
    NotifyEvent OnEditValueChanged;

    // Sorting the view by this column (a column sorted takes the sorting from any other).
    TcxSortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(TcxSortOrder order);

private:
    friend class GridDBTableView;
    GridDBTableView* m_view;
    QString m_caption;
    QString m_fieldName;
    QString m_displayFormat;
    int m_width = 0;
    bool m_visible = true;
    bool m_editing = true;
    bool m_checkBox = false;
    QString m_valueChecked;
    QString m_valueUnchecked;
    TcxSortOrder m_sortOrder = soNone;
};

// One cell as the custom-draw handler sees it: the row's values, whether it is the focused row,
// and the colours and font style the handler chooses (set at the start to the plain ones: window
// colours, or the highlight colours on the focused row).
struct GridCellDraw {
    const GridDBTableView* View = nullptr;
    int Row = -1; // in view order
    const GridDBColumn* Column = nullptr;
    bool Selected = false;
    bool Focused = false;
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    FontStyles FontStyle = 0;

    // The value and the displayed text of another column of the same row.
    QVariant Value(const GridDBColumn* column) const;
    QString DisplayText(const GridDBColumn* column) const;
};

// The grid control: the frame that shows its table view and the view's footer.
class Grid : public Control {
public:
    Grid(Component* owner, const QString& name, Control* parent = nullptr);
    ~Grid() override;
    GridDBTableView* ActiveView() const { return m_view; }
    void realign() override;

private:
    friend class GridDBTableView;
    void attachView(GridDBTableView* view);
    detail::GridFrame* m_frame;
    GridDBTableView* m_view = nullptr;
};

class GridDBTableView : public Component {
public:
    GridDBTableView(Component* owner, const QString& name, Grid* grid);
    ~GridDBTableView() override;

    ui::Grid* Grid() const { return m_grid; }

    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);
    // The open dataset shown; null when there is none.
    db::Dataset* dataSet() const;

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    GridDBColumn* Columns(int index) const { return m_columns.at(static_cast<size_t>(index)); }
    // A new column owned by the view's owner.
    GridDBColumn* CreateColumn(const QString& name = {});
    GridDBColumn* GetColumnByFieldName(const QString& fieldName) const;

    bool Editing() const { return m_editing; }
    void SetEditing(bool editing);
    bool Footer() const { return m_footer; }
    void SetFooter(bool footer);
    // A header click sorts by its column (ascending first, then the other way).
    bool ColumnSorting() const { return m_columnSorting; }
    void SetColumnSorting(bool sorting) { m_columnSorting = sorting; }

    // The rows in view order (sorted, with the dataset's filter).
    int RowCount() const;
    // The dataset row (0-based) shown in a view row.
    int RecordIndex(int row) const;
    QVariant Value(int row, const GridDBColumn* column) const;
    QString DisplayText(int row, const GridDBColumn* column) const;
    // The focused row is the dataset's current row; setting it moves the cursor.
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int row);
    GridDBColumn* FocusedColumn() const;
    void SetFocusedColumn(GridDBColumn* column);

    // Fits every visible column's width to its caption and the texts of the rows in view (the first
    // thousand of a longer list).
    void ApplyBestFit();
    // Footer summaries over the rows in view.
    int AddFooterSummary(GridDBColumn* column, TcxSummaryKind kind, const QString& format = {});
    int FooterSummaryCount() const { return static_cast<int>(m_summaries.size()); }
    // Count: the number of rows; sum: the sum of the column's values (null without rows).
    QVariant FooterSummaryValue(int index) const;
    // The value with the item's format (",0.00", "Total:,0"), else as the column shows it.
    QString FooterSummaryText(int index) const;

    // Chooses a cell's colours and font style from the row's values.
    std::function<void(GridDBTableView* Sender, GridCellDraw& Cell)> OnCustomDrawCell;
    // A click on a column's header (before the view sorts by it).
    std::function<void(GridDBTableView* Sender, GridDBColumn* Column)> OnColumnHeaderClick;
    NotifyEvent OnDblClick;

    // The drawing the handler chooses for a cell.
    GridCellDraw cellDraw(int row, const GridDBColumn* column) const;
    QTableView* view() const;

protected:
    void nameChanged() override;

private:
    friend class GridDBColumn;
    friend class ui::Grid;
    friend class detail::GridViewLink;
    class Source;
    struct Summary {
        GridDBColumn* column;
        TcxSummaryKind kind;
        QString format;
    };

    void addColumn(GridDBColumn* column);
    void removeColumn(GridDBColumn* column);
    void columnsChanged();
    void applyColumn(int index);
    void datasetOpened();
    void rowsChanged();
    void resort();
    bool sorted() const;
    void syncCurrent();
    void personMovedTo(int row);
    void headerClicked(int section);
    void paintFooter(QWidget& bar) const;
    QString cellText(int record, const GridDBColumn* column) const;

    ui::Grid* m_grid;
    std::unique_ptr<Source> m_source;
    std::unique_ptr<detail::GridViewLink> m_link;
    std::unique_ptr<detail::GridModel> m_model;
    std::unique_ptr<QObject> m_context;
    QPointer<detail::GridTable> m_table;
    QPointer<detail::FooterBar> m_footerBar;
    std::vector<GridDBColumn*> m_columns;
    std::vector<Summary> m_summaries;
    mutable std::vector<QVariant> m_summaryValues;
    mutable bool m_summariesValid = false;
    bool m_editing = true;
    bool m_footer = false;
    bool m_columnSorting = true;
    bool m_syncing = false;
    db::DataSetState m_lastState = db::DataSetState::Inactive;
};

} // namespace ui
