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
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"

class QPainter;
class QRect;
class QTableView;

namespace db {
class DataSource;
class Dataset;
} // namespace db

namespace ui {

class Grid;
class GridDBTableView;
class GridDBColumn;

namespace detail {
class GridFrame;
class GridTable;
class GridModel;
class GridViewLink;
class FooterBar;
class BandBar;
class GridSource;

// A plain hash of a name's characters as spelt: cheaper than QString's own for the short names the
// grid looks up row after row.
struct SpellingHash {
    size_t operator()(const QString& name) const noexcept
    {
        size_t hash = 14695981039346656037ull;
        for (const QChar c : name)
            hash = (hash ^ c.unicode()) * 1099511628211ull;
        return hash;
    }
};

// The same hash of a name's characters case-folded, and names equal but for case: a look-up by any
// spelling without making a folded copy of the name.
struct FoldedHash {
    size_t operator()(const QString& name) const noexcept
    {
        size_t hash = 14695981039346656037ull;
        const qsizetype size = name.size();
        for (qsizetype i = 0; i < size; ++i) {
            char32_t code = name[i].unicode();
            if (QChar::isHighSurrogate(code) && i + 1 < size && name[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(char16_t(code), name[++i].unicode());
            hash = (hash ^ QChar::toCaseFolded(code)) * 1099511628211ull;
        }
        return hash;
    }
};
struct FoldedEqual {
    bool operator()(const QString& a, const QString& b) const noexcept
    {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};
} // namespace detail

enum TcxSortOrder { soNone, soAscending, soDescending };
enum TcxSummaryKind { skCount, skSum };
enum TcxEditButtonKind { bkEllipsis, bkDown, bkGlyph, bkText };

// One button of a button editor.
struct EditButton {
    TcxEditButtonKind Kind = bkEllipsis;
    QString Caption;
    QString Hint;
    bool Visible = true;
};

// What a cell's editor is: plain text by default; a button editor adds buttons at the cell's right.
class EditProperties {
public:
    explicit EditProperties(const QString& className = QStringLiteral("TcxTextEditProperties"))
        : m_className(className)
    {
    }
    virtual ~EditProperties() = default;
    EditProperties(const EditProperties&) = delete;
    EditProperties& operator=(const EditProperties&) = delete;

    const QString& ClassName() const { return m_className; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    QString m_className;
    bool m_readOnly = false;
};

class ButtonEditProperties : public EditProperties {
public:
    // A button editor with one ellipsis button, as the original creates it.
    ButtonEditProperties();

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    EditButton& Buttons(int index) { return m_buttons.at(static_cast<size_t>(index)); }
    const EditButton& Buttons(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    EditButton& AddButton();
    void ClearButtons() { m_buttons.clear(); }
    int visibleButtonCount() const;
    // The index among all buttons of the visible button `visible`.
    int buttonIndex(int visible) const;

    // A click on a button (or F3 for the first); Sender is the column whose cell holds the editor;
    // the clicked row is the view's focused row.
    std::function<void(Component* Sender, int AButtonIndex)> OnButtonClick;

protected:
    explicit ButtonEditProperties(const QString& className);

private:
    std::vector<EditButton> m_buttons;
};

// A long text in a cell: the cell shows its button, whose click opens the whole text in a pop-up
// editor under the cell (read-only where the cell cannot be edited); OK writes the text into the
// row, which stays in edit until it is posted.
class MemoEditProperties : public ButtonEditProperties {
public:
    MemoEditProperties();
};

// A cell shown as a link (blue, underlined): a click on it makes its row the focused one, then
// OnStartClick runs with the column as Sender.
class HyperLinkEditProperties : public EditProperties {
public:
    HyperLinkEditProperties()
        : EditProperties(QStringLiteral("TcxHyperLinkEditProperties"))
    {
    }
    TColor LinkColor = clBlue;
    NotifyEvent OnStartClick;
};

// The repository of editors the forms choose from per row.
class EditRepository : public Component {
public:
    EditRepository(Component* owner, const QString& name);
};

class EditRepositoryButtonItem : public Component {
public:
    EditRepositoryButtonItem(Component* owner, const QString& name, EditRepository* repository = nullptr);
    ButtonEditProperties& Properties() { return m_properties; }
    EditRepository* Repository() const { return m_repository; }

private:
    ButtonEditProperties m_properties;
    EditRepository* m_repository;
};

// A row of a view as its handlers see it.
struct GridRecord {
    const GridDBTableView* View = nullptr;
    int Row = -1; // in view order
    int RecordIndex = -1; // the dataset row; -1 for a group row
    bool IsData() const { return RecordIndex >= 0; }
    QVariant Values(const GridDBColumn* column) const;
    QString DisplayTexts(const GridDBColumn* column) const;
};

enum class GridRowKind { Data, Group, GroupFooter, Detail };

// A row of the view in display order: a data row, a group row or a group's footer.
struct GridRowInfo {
    GridRowKind Kind = GridRowKind::Data;
    int Level = 0; // the grouping level (data rows: the number of group columns)
    int RecordIndex = -1; // data rows; the master's record for a detail row
    const GridDBColumn* GroupColumn = nullptr; // group rows and footers
    QVariant GroupValue;
    int RecordCount = 0; // the data rows in the group
    bool Expanded = false;
};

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
    // Whether Tab and Enter stop in the column's cells.
    bool Focusing() const { return m_focusing; }
    void SetFocusing(bool focusing) { m_focusing = focusing; }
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
    // The column's place among the view's sort columns (0 decides first); -1 when not sorted.
    int SortIndex() const { return m_sortOrder == soNone ? -1 : m_sortIndex; }

    // Grouping by this column: its place among the group columns (0 first); -1 not grouped.
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);

    // The band the column stands in (banded views); -1 hides the column.
    int BandIndex() const { return m_bandIndex; }
    void SetBandIndex(int index);

    // The column's editor; null: plain text. Not owned.
    EditProperties* Properties() const { return m_properties; }
    void SetProperties(EditProperties* properties);
    void SetRepositoryItem(EditRepositoryButtonItem* item);
    // Chooses the editor of one row's cell (starting from the column's).
    std::function<void(GridDBColumn* Sender, const GridRecord& ARecord, EditProperties*& AProperties)>
        OnGetProperties;
    // The hint shown over one row's cell (starting from its editor button's hint).
    std::function<void(GridDBColumn* Sender, const GridRecord& ARecord, QString& AHintText)> OnGetCellHint;

    // A column whose cells show what OnGetValue gives for a record instead of the field's stored
    // value (the field still names the column), for values a form keeps out of the dataset. A
    // person's click on such a check box calls OnSetValue and writes nothing to the dataset.
    std::function<QVariant(const GridDBColumn* Sender, int Record)> OnGetValue;
    std::function<void(GridDBColumn* Sender, int Record, const QVariant& Value)> OnSetValue;

    // The column's filter: a row is in view only when its cell shows one of these texts; empty:
    // no filter. Applies while the view filters by columns.
    const QStringList& FilterValues() const { return m_filterValues; }
    void SetFilterValues(const QStringList& texts);

protected:
    GridDBColumn(Component* owner, const QString& name, GridDBTableView* view, const QString& className);

private:
    friend class GridDBTableView;
    GridDBTableView* m_view;
    QString m_caption;
    QString m_fieldName;
    QString m_displayFormat;
    int m_width = 0;
    bool m_visible = true;
    bool m_editing = true;
    bool m_focusing = true;
    bool m_checkBox = false;
    QString m_valueChecked;
    QString m_valueUnchecked;
    TcxSortOrder m_sortOrder = soNone;
    int m_sortIndex = 0;
    int m_groupIndex = -1;
    QStringList m_filterValues;
    int m_bandIndex = 0;
    EditProperties* m_properties = nullptr;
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
    // The view has the focus (the selection colours show only then).
    bool ViewFocused = false;
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    FontStyles FontStyle = 0;

    // The value and the displayed text of another column of the same row.
    QVariant Value(const GridDBColumn* column) const;
    QString DisplayText(const GridDBColumn* column) const;
};

enum TcxGridBandFixedKind { fkNone, fkLeft, fkRight };

// A band of a view: a caption over the columns placed in it. A band fixed at the left stays in
// place when the view scrolls sideways.
class GridBand {
public:
    explicit GridBand(GridDBTableView* view)
        : m_view(view)
    {
    }
    int Index() const;
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    TcxGridBandFixedKind FixedKind() const { return m_fixedKind; }
    void SetFixedKind(TcxGridBandFixedKind kind);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

private:
    friend class GridDBTableView;
    GridDBTableView* m_view;
    QString m_caption;
    TcxGridBandFixedKind m_fixedKind = fkNone;
    bool m_visible = true;
};

// A level of a grid: the grid's top level shows the grid's view; a level under it holds the view of
// the detail rows shown under each master row (a detail view is created with no grid). Setting a
// level's view links it to its parent level's view; the link lasts as long as both views.
class GridLevel : public Component {
public:
    GridLevel(Component* owner, const QString& name, ui::Grid* grid);
    GridLevel(Component* owner, const QString& name, GridLevel* parent);
    ~GridLevel() override;
    GridLevel* Parent() const { return m_parent; }
    GridDBTableView* GridView() const { return m_view; }
    void SetGridView(GridDBTableView* view);

private:
    void link();
    ui::Grid* m_grid = nullptr;
    GridLevel* m_parent = nullptr;
    GridLevel* m_child = nullptr;
    GridDBTableView* m_view = nullptr;
};

// The grid control: the frame that shows its table view and the view's footer.
class Grid : public Control {
public:
    Grid(Component* owner, const QString& name, Control* parent = nullptr);
    ~Grid() override;
    GridDBTableView* ActiveView() const { return m_view; }
    void realign() override;
    bool WantsKey(Word key) const override;

private:
    friend class GridDBTableView;
    void attachView(GridDBTableView* view);
    // Takes the view's table in once it is made.
    void adoptTable();
    detail::GridFrame* m_frame;
    GridDBTableView* m_view = nullptr;
};

class GridDBTableView : public Component {
public:
    GridDBTableView(Component* owner, const QString& name, Grid* grid);
    ~GridDBTableView() override;

    // Chooses a cell's colours and font style from the row's values.
    std::function<void(GridDBTableView* Sender, GridCellDraw& Cell)> OnCustomDrawCell;
    // Draws a cell itself after the colours are chosen; ADone false leaves the drawing to the view.
    std::function<void(
        GridDBTableView* Sender, QPainter& Canvas, const GridCellDraw& Cell, const QRect& Rect, bool& ADone)>
        OnDrawCell;
    // A click on a column's header (before the view sorts by it).
    std::function<void(GridDBTableView* Sender, GridDBColumn* Column)> OnColumnHeaderClick;
    // The focused cell moved to another column or row.
    std::function<void(GridDBTableView* Sender, GridDBColumn* PrevColumn, GridDBColumn* FocusedColumn)>
        OnFocusedItemChanged;
    NotifyEvent OnDblClick;
    // A click on a cell of a data row, once the row is the focused record.
    std::function<void(GridDBTableView* Sender, GridDBColumn* Column)> OnCellClick;
    KeyEvent OnKeyDown;
    // Whether the person may move to a row; a refused row leaves the focus where it was.
    std::function<void(GridDBTableView* Sender, const GridRecord& ARecord, bool& AAllow)> OnCanFocusRecord;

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
    // Sorts the view by several columns, the first deciding first, the next among its equals;
    // every other column is left unsorted. An empty list unsorts the view.
    void SortBy(std::initializer_list<std::pair<GridDBColumn*, TcxSortOrder>> columns);
    // The sorted columns, in the order they decide.
    std::vector<GridDBColumn*> SortColumns() const;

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

    // Fits every visible column's width to its caption and the texts of a sample of the rows in
    // view: those on screen and a bounded number spread over the list (every row of a short one).
    // A column's width found is kept until its rows or its field change.
    void ApplyBestFit();
    // Footer summaries over the rows in view.
    int AddFooterSummary(GridDBColumn* column, TcxSummaryKind kind, const QString& format = {});
    int FooterSummaryCount() const { return static_cast<int>(m_summaries.size()); }
    // Count: the number of rows; sum: the sum of the column's values (null without rows).
    QVariant FooterSummaryValue(int index) const;
    // The value with the item's format (",0.00", "Total:,0"), else as the column shows it.
    QString FooterSummaryText(int index) const;

    // Bands (a banded view): shown over the columns once there is one.
    GridBand* AddBand(const QString& caption = {});
    int BandCount() const { return static_cast<int>(m_bands.size()); }
    GridBand* Bands(int index) const { return m_bands.at(static_cast<size_t>(index)).get(); }
    // The visible columns in the order shown (bands fixed at the left first, then band by band).
    std::vector<GridDBColumn*> visibleColumns() const;

    // Grouping (columns with a group index): group rows open or closed, all at once or one by one.
    int GroupedColumnCount() const;
    void FullExpand();
    void FullCollapse();
    void SetRowExpanded(int row, bool expanded);
    GridRowInfo RowInfo(int row) const;
    // A group row's text: "Caption: value (count)".
    QString GroupRowText(int row) const;
    // Every group and data row as they show with all groups expanded, in display order, without
    // changing which groups are open; a group row comes with its text.
    void walkExpanded(
        const std::function<void(const GridRowInfo& Row, const QString& GroupText)>& visit) const;
    // Summaries under each group (shown in the group's footer row).
    int AddGroupFooterSummary(GridDBColumn* column, TcxSummaryKind kind, const QString& format = {});
    // The value of a summary over the group of a group or footer row; null elsewhere.
    QVariant GroupSummaryValue(int row, int index) const;
    QString GroupSummaryText(int row, int index) const;

    // Detail rows (a view of a detail level): the detail dataset's rows whose detail key fields hold
    // the master row's master key fields, shown under an expanded master row.
    const QString& MasterKeyFieldNames() const { return m_masterKeys; }
    void SetMasterKeyFieldNames(const QString& names);
    const QString& DetailKeyFieldNames() const { return m_detailKeys; }
    void SetDetailKeyFieldNames(const QString& names);
    GridDBTableView* DetailView() const { return m_detail; }
    // The detail dataset's rows of a master record, in their order.
    std::vector<int> DetailRecords(int masterRecord) const;
    // Whether a master row has detail rows (a row without them cannot be expanded).
    bool HasDetails(int row) const;
    bool MasterRowExpanded(int row) const;
    void SetMasterRowExpanded(int row, bool expanded);
    void SetAllMasterRowsExpanded(bool expanded);
    // The table of detail rows of an expanded master row (the master's row or the detail row);
    // null when it is not expanded.
    QTableView* detailTable(int row) const;

    // The cell's editor for a row (the column's, as OnGetProperties chooses it).
    EditProperties* cellProperties(int row, const GridDBColumn* column) const;
    QString cellHint(int row, const GridDBColumn* column) const;
    // A click on the button of a row's cell: the row becomes the focused one, then the editor's
    // button handler runs.
    void clickCellButton(int row, const GridDBColumn* column, int button = 0);
    // The pop-up editor of a memo cell while it is open; null otherwise.
    QWidget* memoPopup() const;
    // A click on a link cell: the row becomes the focused one, then the link's handler runs.
    void clickCellLink(int row, const GridDBColumn* column);

    // Colours of the rows: odd and even rows (clNone: the window colour) and the focused row.
    void SetContentColors(TColor odd, TColor even);
    void SetSelectionColors(TColor color, TColor textColor);

    // Several rows chosen with Ctrl and Shift; the focused row is always among them.
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect);
    int SelectedRowCount() const;
    // The dataset row of a selected row, in view order.
    int SelectedRecordIndex(int index) const;
    void SelectAll();
    void ClearSelection();

    // Enter and Tab move to the next visible cell, from the last cell to the first of the next row.
    bool GoToNextCellOnEnter() const { return m_nextCellOnEnter; }
    void SetGoToNextCellOnEnter(bool value) { m_nextCellOnEnter = value; }
    bool FocusCellOnTab() const { return m_cellOnTab; }
    void SetFocusCellOnTab(bool value) { m_cellOnTab = value; }
    // A new row (the dataset inserting) starts in its first cell.
    bool FocusFirstCellOnNewRecord() const { return m_firstCellOnNew; }
    void SetFocusFirstCellOnNewRecord(bool value) { m_firstCellOnNew = value; }
    // A row being edited is posted when the focus leaves its cell.
    bool PostOnCellChange() const { return m_postOnCellChange; }
    void SetPostOnCellChange(bool value) { m_postOnCellChange = value; }
    // Moves the focus to the next (or previous) visible cell of a focusing column; false at the end
    // of the rows.
    bool FocusNextCell(bool forward = true);

    // Column filtering: a drop-down on each column head lists the column's shown values and keeps in
    // view the rows holding the ones chosen. Grid mode: no column filters, and the view shows the
    // rows as the dataset reads them, with no sorting of its own. Both may change at any time.
    bool ColumnFiltering() const { return m_columnFiltering; }
    void SetColumnFiltering(bool filtering);
    bool GridMode() const { return m_gridMode; }
    void SetGridMode(bool gridMode);
    // The distinct texts a column shows over every row read, in order (the drop-down's list).
    QStringList ColumnFilterValues(const GridDBColumn* column) const;
    // The drop-down button on a column's head; null when the column shows none.
    QWidget* filterButton(const GridDBColumn* column) const;
    // Paints the cells again, for values shown through OnGetValue that changed.
    void RefreshValues();

    // Painting and column updates are held until the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // The drawing the handler chooses for a cell.
    GridCellDraw cellDraw(int row, const GridDBColumn* column) const;
    QTableView* view() const;
    // How the view's model reads and writes cells.
    detail::GridSource& gridSource() const;
    // The band captions over the columns; null without bands.
    QWidget* bandBar() const;
    // Where a band's caption is drawn in the band bar: over its columns; empty when none shows.
    QRect bandRect(int band) const;
    // The table that holds the band fixed at the left in place; null without one.
    QTableView* fixedView() const;

protected:
    GridDBTableView(Component* owner, const QString& name, ui::Grid* grid, const QString& className);
    void nameChanged() override;

private:
    friend class GridDBColumn;
    friend class ui::Grid;
    friend class detail::GridViewLink;
    friend class GridBand;
    friend class GridLevel;
    class Source;
    struct Summary {
        GridDBColumn* column;
        TcxSummaryKind kind;
        QString format;
    };
    // A group: its records are m_grouped[first, last). Groups are made as they are first shown
    // open: a group is built once its records stand in their final order and its subgroups (the
    // whole subtree) exist; until then only its count and first record are known.
    struct Group {
        int level;
        int first;
        int last;
        bool expanded = false;
        bool built = false;
        std::vector<int> children;
        // The group footers' values, once asked for.
        std::vector<QVariant> sums;
    };
    class Totals;

    // The Qt table, made on first use (shown, focused, measured or asked for); null once it is gone.
    detail::GridTable* table() const;
    void makeTable();
    void addColumn(GridDBColumn* column);
    void removeColumn(GridDBColumn* column);
    void columnsChanged();
    void applyColumn(int index);
    // The widths of the columns set again after their rows changed, once for many changes.
    void deferWidths();
    void applyDeferredWidths();
    void datasetOpened();
    void rowsChanged(bool stateEvent);
    void resort();
    bool sorted() const;
    void syncCurrent();
    void personMovedTo(int row);
    void headerClicked(int section);
    void paintFooter(QWidget& bar) const;
    void paintBands(QWidget& bar) const;
    QString cellText(int record, const GridDBColumn* column) const;
    QString cellText(int record, const GridDBColumn* column, const db::Field* field) const;
    // The width of the head and the values; without bestFit also the field's size, up to a maximum.
    int bestFitWidth(const GridDBColumn* column, bool bestFit) const;
    bool columnShown(const GridDBColumn* column) const;
    void bandsChanged();
    void layoutBands();
    void updateFixedView();
    std::vector<GridDBColumn*> groupColumns() const;
    void regroup();
    void showGroups();
    void buildGroup(int group) const;
    void buildAllGroups() const;
    QString groupPath(const Group& group) const;
    const Group* groupOf(int row) const;
    const std::vector<int>& selectedRecords() const;
    bool keyPressed(QKeyEvent* event);
    bool paintCell(QPainter& painter, const QRect& rect, int row, int column) const;
    void focusedCellChanged(const QModelIndex& current, const QModelIndex& previous);
    QVariant groupSpecialData(int row, int entry, int column, int role) const;
    void setDetailView(GridDBTableView* detail);
    void detailsChanged();
    void applyOrder(std::vector<int> order, bool subset = false);
    bool filtersApply() const;
    std::vector<int> filteredRecords(std::vector<int> order) const;
    void placeFilterButtons();
    void chooseFilter(GridDBColumn* column);
    void placeDetailTables();
    void openMemo(int row, const GridDBColumn* column);
    QTableView* makeDetailTable(int masterRecord);
    QString keyOf(const db::Dataset& dataset, int record, const QString& fields) const;

    ui::Grid* m_grid;
    std::unique_ptr<Source> m_source;
    std::unique_ptr<detail::GridViewLink> m_link;
    std::unique_ptr<detail::GridModel> m_model;
    std::unique_ptr<QObject> m_context;
    QPointer<detail::GridTable> m_table;
    bool m_tableMade = false;
    QPointer<detail::FooterBar> m_footerBar;
    std::vector<GridDBColumn*> m_columns;
    std::vector<Summary> m_summaries;
    std::vector<Summary> m_groupSummaries;
    std::vector<std::unique_ptr<GridBand>> m_bands;
    QPointer<detail::BandBar> m_bandBar;
    QPointer<detail::GridTable> m_fixed;
    // Built on demand, also by reading walks (walkExpanded).
    mutable std::vector<Group> m_groups;
    mutable std::vector<int> m_grouped;
    std::vector<int> m_topGroups;
    // The groups that were open before the rows were grouped again, by their values' texts; a
    // group made later opens when it is among them.
    mutable std::unordered_set<QString> m_openPaths;
    std::vector<GridDBColumn*> m_groupColumns;
    GridDBTableView* m_detail = nullptr;
    GridDBTableView* m_master = nullptr;
    QString m_masterKeys;
    QString m_detailKeys;
    mutable std::unordered_map<QString, std::vector<int>> m_detailIndex;
    mutable bool m_detailIndexValid = false;
    std::set<int> m_expandedMasters;
    std::map<int, QPointer<QTableView>> m_detailTables;
    std::vector<int> m_tallRows;
    QPointer<QWidget> m_memoPopup;
    std::unique_ptr<Totals> m_totals;
    // The records of the selected rows in view order, while the selection stays as it is.
    mutable std::vector<int> m_selected;
    mutable bool m_selectedValid = false;
    // The first column of each field name, whatever its case, and the answer for each spelling asked for.
    mutable std::unordered_map<QString, GridDBColumn*, detail::FoldedHash, detail::FoldedEqual>
        m_columnsByField;
    mutable std::unordered_map<QString, GridDBColumn*, detail::SpellingHash> m_columnsBySpelling;
    mutable bool m_columnsByFieldValid = false;
    // The widths best fit found, by column.
    std::unordered_map<const GridDBColumn*, int> m_fitWidths;
    // The widths of the columns whose form gives none, found again when the rows change.
    mutable std::unordered_map<const GridDBColumn*, int> m_naturalWidths;
    bool m_editing = true;
    bool m_footer = false;
    bool m_columnSorting = true;
    bool m_syncing = false;
    bool m_multiSelect = false;
    bool m_columnFiltering = false;
    bool m_gridMode = false;
    // The drop-down buttons on the column heads, by column index, while column filtering shows them.
    std::vector<QPointer<QWidget>> m_filterButtons;
    bool m_nextCellOnEnter = false;
    bool m_cellOnTab = false;
    bool m_postOnCellChange = false;
    bool m_firstCellOnNew = false;
    int m_updateCount = 0;
    bool m_updatePending = false;
    bool m_widthsDeferred = false;
    bool m_bandsPending = false;
    TColor m_oddColor = clNone;
    TColor m_evenColor = clNone;
    TColor m_selectionColor = clHighlight;
    TColor m_selectionTextColor = clHighlightText;
    db::DataSetState m_lastState = db::DataSetState::Inactive;
};

// Holds a view's painting and column updates while it lives (BeginUpdate to EndUpdate), also when
// the code in between throws.
class GridUpdate {
public:
    explicit GridUpdate(GridDBTableView& view)
        : m_view(view)
    {
        m_view.BeginUpdate();
    }
    ~GridUpdate() { m_view.EndUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    GridDBTableView& m_view;
};

// A banded view: bands with captions over their columns.
class GridDBBandedTableView : public GridDBTableView {
public:
    GridDBBandedTableView(Component* owner, const QString& name, ui::Grid* grid);
};

class GridDBBandedColumn : public GridDBColumn {
public:
    GridDBBandedColumn(Component* owner, const QString& name, GridDBBandedTableView* view);
};

} // namespace ui
