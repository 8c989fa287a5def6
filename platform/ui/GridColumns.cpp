// The grid control and the columns of its table views.

#include <algorithm>
#include <iterator>

#include <QFontMetrics>
#include <QHeaderView>

#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

// GridDBColumn
GridDBColumn::GridDBColumn(Component* owner, const QString& name, GridDBTableView* view)
    : GridDBColumn(owner, name, view, QStringLiteral("TcxGridDBColumn"))
{
}

// The column enters itself in its view and the destructor takes it out, so the view's list holds
// no destroyed column.
GridDBColumn::GridDBColumn(
    Component* owner, const QString& name, GridDBTableView* view, const QString& className)
    : Component(owner, name, className)
    , m_view(view)
{
    if (m_view)
        m_view->addColumn(this);
}

GridDBColumn::~GridDBColumn()
{
    if (m_view)
        m_view->removeColumn(this);
}

int GridDBColumn::Index() const
{
    if (!m_view)
        return -1;
    const auto& c = m_view->m_columns;
    // A column missing from the list would give the list's size, not -1.
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void GridDBColumn::SetIndex(int index)
{
    if (!m_view)
        return;
    auto& c = m_view->m_columns;
    // The column is taken out before the index is clamped, so the index refers to the list without
    // it: moving A to 2 in A, B, C, D gives B, C, A, D. A negative index puts it first, one too
    // large puts it last.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    m_view->m_columnsByFieldValid = false;
    m_view->columnsChanged();
}

QString GridDBColumn::Caption() const
{
    // A caption set here wins over the field's label; the bare field name serves while no field is
    // found.
    if (!m_caption.isEmpty())
        return m_caption;
    if (db::Field* field = Field())
        return field->DisplayLabel();
    return m_fieldName;
}

void GridDBColumn::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (m_view) {
        // Both remembered widths may rest on the old caption, so they go before applyColumn asks
        // for a width again.
        m_view->m_fitWidths.erase(this);
        m_view->m_naturalWidths.erase(this);
        m_view->m_model->headersChanged();
        m_view->applyColumn(Index());
    }
}

void GridDBColumn::SetFieldName(const QString& fieldName)
{
    m_fieldName = fieldName;
    if (m_view) {
        m_view->m_columnsByFieldValid = false;
        m_view->columnsChanged();
    }
}

db::Field* GridDBColumn::Field() const
{
    // The field is looked up on every call, so no pointer is kept that a change of dataset could
    // leave stale.
    db::Dataset* dataset = m_view ? m_view->dataSet() : nullptr;
    return dataset && !m_fieldName.isEmpty() ? dataset->FindField(m_fieldName) : nullptr;
}

int GridDBColumn::Width() const
{
    // Zero or less means that the width is worked out from the caption and contents.
    if (m_width > 0)
        return m_width;
    // The width found depends on the table's fonts.
    const detail::GridTable* table = m_view ? m_view->table() : nullptr;
    if (!table)
        return 64;
    // A check box column is measured without its data: with an average character of 6 and a
    // caption of 40, the larger of 18 and 40 plus 16 gives 56.
    if (m_checkBox)
        return std::max(3 * QFontMetrics(table->font()).averageCharWidth(),
                   QFontMetrics(table->horizontalHeader()->font()).horizontalAdvance(Caption()))
            + 16;
    // The measured width is remembered until the caption or display format changes.
    auto known = m_view->m_naturalWidths.find(this);
    if (known == m_view->m_naturalWidths.end())
        known = m_view->m_naturalWidths.emplace(this, m_view->bestFitWidth(this, false)).first;
    return known->second;
}

void GridDBColumn::SetWidth(int width)
{
    m_width = width;
    if (m_view)
        m_view->applyColumn(Index());
}

void GridDBColumn::SetVisible(bool visible)
{
    m_visible = visible;
    if (m_view)
        m_view->applyColumn(Index());
}

void GridDBColumn::SetEditing(bool editing)
{
    m_editing = editing;
}

void GridDBColumn::SetDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    // The format alters the texts of cells and footer, and with them the widths, so the remembered
    // widths are dropped before the column is applied.
    if (m_view) {
        m_view->m_model->repaint();
        m_view->m_fitWidths.erase(this);
        m_view->m_naturalWidths.erase(this);
        m_view->applyColumn(Index());
        if (m_view->m_footerBar)
            m_view->m_footerBar->update();
    }
}

void GridDBColumn::SetCheckBox(const QString& valueChecked, const QString& valueUnchecked)
{
    m_checkBox = true;
    m_valueChecked = valueChecked;
    m_valueUnchecked = valueUnchecked;
    if (m_view)
        m_view->columnsChanged();
}

void GridDBColumn::SetSortOrder(TcxSortOrder order)
{
    m_sortOrder = order;
    m_sortIndex = 0;
    if (!m_view)
        return;
    // Choosing an order makes this the only sorted column. Setting soNone clears this column alone
    // and leaves the others as they are; SortBy sorts by several.
    if (order != soNone)
        for (GridDBColumn* other : m_view->m_columns)
            if (other != this)
                other->m_sortOrder = soNone;
    m_view->resort();
}

void GridDBColumn::SetGroupIndex(int index)
{
    // All negative indexes are stored as -1.
    m_groupIndex = std::max(index, -1);
    if (m_view)
        m_view->resort();
}

void GridDBColumn::SetBandIndex(int index)
{
    // An index beyond the last band is kept as it is: columnShown hides the column until that band
    // exists.
    m_bandIndex = std::max(index, -1);
    if (m_view)
        m_view->bandsChanged();
}

void GridDBColumn::SetProperties(EditProperties* properties)
{
    m_properties = properties;
    if (m_view)
        m_view->m_model->repaint();
}

void GridDBColumn::SetRepositoryItem(EditRepositoryButtonItem* item)
{
    // The column points at the item's own properties, so several columns can share one item; a
    // null item clears them.
    SetProperties(item ? &item->Properties() : nullptr);
}

// GridCellDraw
QVariant GridCellDraw::Value(const GridDBColumn* column) const
{
    return View ? View->Value(Row, column) : QVariant();
}

QString GridCellDraw::DisplayText(const GridDBColumn* column) const
{
    return View ? View->DisplayText(Row, column) : QString();
}

// Grid
Grid::Grid(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TcxGrid"), make<detail::GridFrame>(), true)
    , m_frame(static_cast<detail::GridFrame*>(widget()))
{
    m_frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    setDefaultSize(250, 200);
    SetColor(clWindow);
}

Grid::~Grid()
{
    // The hook captures this grid, and the frame is still there while the base class is destroyed,
    // so it must no longer call back.
    m_frame->needTable = nullptr;
    if (m_view) {
        m_view->m_grid = nullptr;
        // A table not made yet goes with the grid, as a made one does with its frame.
        m_view->m_tableMade = true;
    }
}

void Grid::attachView(GridDBTableView* view)
{
    m_view = view;
    // Making the table is put off until the frame needs it. The hook reads m_view when it runs, so
    // it follows a later change of view.
    m_frame->needTable = [this] {
        if (m_view)
            m_view->table();
    };
    // A grid already on screen shows its view at once.
    if (view->m_table || m_frame->isVisible())
        view->table();
}

void Grid::adoptTable()
{
    // The view must already be attached, with its table, footer bar and band bar made, since none
    // of them is tested here.
    detail::GridTable* table = m_view->m_table;
    table->setParent(m_frame);
    // Made late, the table would join its window's tab order at the end: it takes the frame's place.
    QWidget::setTabOrder(m_frame, table);
    m_frame->table = table;
    m_frame->setFocusProxy(table);
    // Qt delivers keys to the table but mouse events to its viewport, so both are watched.
    watch(table);
    watch(table->viewport());
    m_view->m_footerBar->setParent(m_frame);
    m_view->m_bandBar->setParent(m_frame);
    table->show();
    // The frame took the focus (or will, once its window shows) while it had no table to hand it to.
    if (m_frame->hasFocus() || m_frame->window()->focusWidget() == m_frame)
        table->setFocus();
    realign();
}

bool Grid::WantsKey(Word key) const
{
    if (!m_view)
        return false;
    // Return and Tab are claimed only while the view uses them to move between cells; otherwise
    // they keep their usual meaning in the form.
    return (key == VK_RETURN && m_view->GoToNextCellOnEnter()) || (key == VK_TAB && m_view->FocusCellOnTab());
}

void Grid::realign()
{
    Control::realign();
    if (!m_view || !m_view->m_table)
        return;
    // The height is shared out from the top as band bar, table and footer. With contents 198 high
    // from y 1 and both bars 20 high, the table starts at 21 and is 158 high, and the footer
    // starts at 179.
    const QRect r = m_frame->contentsRect();
    const int footer = m_view->m_footer ? detail::footerHeight : 0;
    const int bands = m_view->m_bands.empty() ? 0 : detail::bandBarHeight;
    m_view->m_table->setGeometry(r.x(), r.y() + bands, r.width(), std::max(0, r.height() - footer - bands));
    // QRect::bottom is the last row inside the rectangle, hence the added 1.
    m_view->m_footerBar->setGeometry(r.x(), r.bottom() + 1 - footer, r.width(), footer);
    m_view->m_footerBar->setVisible(footer > 0);
    m_view->m_bandBar->setGeometry(r.x(), r.y(), r.width(), bands);
    m_view->m_bandBar->setVisible(bands > 0);
    // This comes last because the second table takes its height from the main one, which has just
    // been resized.
    m_view->updateFixedView();
}

void GridDBTableView::SortBy(std::initializer_list<std::pair<GridDBColumn*, TcxSortOrder>> columns)
{
    // All orders are cleared first, so an empty list leaves the view unsorted.
    for (GridDBColumn* column : m_columns)
        column->m_sortOrder = soNone;
    int index = 0;
    for (const auto& [column, order] : columns) {
        // Skipped entries use up no sort index: A, null, B gives A index 0 and B index 1. For a
        // column listed twice, the later entry wins.
        if (!column || column->m_view != this || order == soNone)
            continue;
        column->m_sortOrder = order;
        column->m_sortIndex = index++;
    }
    resort();
}

std::vector<GridDBColumn*> GridDBTableView::SortColumns() const
{
    std::vector<GridDBColumn*> sorted;
    std::copy_if(m_columns.begin(), m_columns.end(), std::back_inserter(sorted),
        [](const GridDBColumn* c) { return c->SortOrder() != soNone; });
    // The sort index decides which column counts first; columns with equal indexes keep their
    // order in the view.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const GridDBColumn* a, const GridDBColumn* b) { return a->SortIndex() < b->SortIndex(); });
    return sorted;
}

} // namespace ui
