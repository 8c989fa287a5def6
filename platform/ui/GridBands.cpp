/*
 * Arranges a table view's columns in bands, paints the band captions, and shows the columns of
 * bands fixed at the left in a second table laid over the main one. A change to a band goes to
 * bandsChanged, which applies the columns again, has layoutBands put the header sections in band
 * order, and then realigns the grid. layoutBands makes or deletes the second table as needed, and
 * updateFixedView keeps its size and scroll position equal to those of the main table. bandRect
 * works out each caption's place from the header sections, so painting depends on that layout
 * having been done. Band settings made before the table exists are only stored.
 */
#include <algorithm>

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

// GridBand
int GridBand::Index() const
{
    if (!m_view)
        return -1;
    // The position is searched for rather than stored, so it cannot go stale when the list of
    // bands changes.
    for (int i = 0; i < m_view->BandCount(); ++i)
        if (m_view->Bands(i) == this)
            return i;
    return -1;
}

void GridBand::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (m_view && m_view->m_bandBar)
        m_view->m_bandBar->update();
}

void GridBand::SetFixedKind(TcxGridBandFixedKind kind)
{
    m_fixedKind = kind;
    if (m_view)
        m_view->bandsChanged();
}

void GridBand::SetVisible(bool visible)
{
    m_visible = visible;
    if (m_view)
        m_view->bandsChanged();
}

// Banded view and column
GridDBBandedTableView::GridDBBandedTableView(Component* owner, const QString& name, ui::Grid* grid)
    : GridDBTableView(owner, name, grid, QStringLiteral("TcxGridDBBandedTableView"))
{
}

GridDBBandedColumn::GridDBBandedColumn(Component* owner, const QString& name, GridDBBandedTableView* view)
    : GridDBColumn(owner, name, view, QStringLiteral("TcxGridDBBandedColumn"))
{
}

// GridDBTableView: bands
GridBand* GridDBTableView::AddBand(const QString& caption)
{
    // The view owns the band through a unique_ptr, so the pointer returned stays valid when later
    // bands make the vector grow.
    m_bands.push_back(std::make_unique<GridBand>(this));
    m_bands.back()->m_caption = caption;
    bandsChanged();
    return m_bands.back().get();
}

QWidget* GridDBTableView::bandBar() const
{
    if (m_bands.empty())
        return nullptr;
    // Called for its effect: the band bar comes with the table.
    table();
    return m_bandBar.data();
}

QTableView* GridDBTableView::fixedView() const
{
    table();
    return m_fixed;
}

bool GridDBTableView::columnShown(const GridDBColumn* column) const
{
    if (!column->Visible())
        return false;
    if (m_bands.empty())
        return true;
    // Once there are bands, a column must belong to an existing, visible one. With two bands, a
    // band index of -1 or 2 hides the column.
    const int band = column->BandIndex();
    return band >= 0 && band < BandCount() && Bands(band)->Visible();
}

std::vector<GridDBColumn*> GridDBTableView::visibleColumns() const
{
    std::vector<GridDBColumn*> shown;
    if (m_bands.empty()) {
        std::copy_if(m_columns.begin(), m_columns.end(), std::back_inserter(shown),
            [this](const GridDBColumn* c) { return columnShown(c); });
        return shown;
    }
    // Left-fixed bands come first, then the free ones, then the right-fixed; within a band the
    // columns keep the view's order. With band 0 free and band 1 fixed at the left, columns A(0),
    // B(1), C(0) give B, A, C.
    for (TcxGridBandFixedKind kind : { fkLeft, fkNone, fkRight })
        for (int b = 0; b < BandCount(); ++b)
            if (Bands(b)->FixedKind() == kind)
                for (GridDBColumn* c : m_columns)
                    if (c->BandIndex() == b && columnShown(c))
                        shown.push_back(c);
    return shown;
}

void GridDBTableView::bandsChanged()
{
    if (!m_table)
        return;
    // During an update the work is only noted as pending, so that several band changes do not each
    // cause a layout.
    if (m_updateCount > 0) {
        m_bandsPending = true;
        return;
    }
    // Hiding a band hides its columns, and layoutBands copies widths from the main table, so the
    // columns are applied first.
    for (int i = 0; i < ColumnCount(); ++i)
        applyColumn(i);
    layoutBands();
    // The band bar takes height from the table only when there are bands, so the first band
    // changes the grid's geometry.
    if (m_grid)
        m_grid->realign();
}

void GridDBTableView::layoutBands()
{
    if (!m_table || m_bands.empty())
        return;
    // The header shows the columns band by band; the model keeps the columns' own order.
    std::vector<GridDBColumn*> order = visibleColumns();
    // Columns not shown go to the end, so that every column has a place in the order.
    for (GridDBColumn* c : m_columns)
        if (std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
    auto arrange = [&](QHeaderView* header) {
        // Positions are filled from the left. Each move takes a section from the same place or
        // further right, so those already placed stay put: for the order 2, 0, 1, moving section 2
        // to the front finishes the job.
        for (int visual = 0; visual < static_cast<int>(order.size()); ++visual) {
            const int logical = order[static_cast<size_t>(visual)]->Index();
            if (logical < header->count())
                header->moveSection(header->visualIndex(logical), visual);
        }
    };
    arrange(m_table->horizontalHeader());
    const bool fixed = std::any_of(order.begin(), order.end(), [this](const GridDBColumn* c) {
        // columnShown must be tested first: it proves that the band index is valid for Bands.
        return columnShown(c) && Bands(c->BandIndex())->FixedKind() == fkLeft;
    });
    if (fixed && !m_fixed) {
        // A second table over the left of the main one shows the fixed band's columns; both share
        // the model and the selection, so a row chosen in either is chosen in both.
        m_fixed = new detail::GridTable;
        m_fixed->setParent(m_table);
        m_fixed->setObjectName(Name() + QStringLiteral("_fixed"));
        m_fixed->setModel(m_model.get());
        // This must follow setModel, which gives a view a selection model of its own.
        m_fixed->setSelectionModel(m_table->selectionModel());
        m_fixed->setItemDelegate(new detail::GridDelegate(*m_model, gridSource(), m_fixed.data()));
        m_fixed->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The keyboard focus stays with the main table.
        m_fixed->setFocusPolicy(Qt::NoFocus);
        m_fixed->setFrameStyle(QFrame::NoFrame);
        m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixed->setEditTriggers(m_table->editTriggers());
        m_fixed->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_fixed->keyHook = [this](QKeyEvent* event) { return keyPressed(event); };
        // The two bars drive each other without looping, because setValue signals only when the
        // value really changes.
        QObject::connect(m_fixed->verticalScrollBar(), &QScrollBar::valueChanged,
            m_table->verticalScrollBar(), &QScrollBar::setValue);
        QObject::connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged,
            m_fixed->verticalScrollBar(), &QScrollBar::setValue);
        // The section is a logical index, equal to the column's index in both tables, so one
        // handler serves both headers.
        QObject::connect(m_fixed->horizontalHeader(), &QHeaderView::sectionClicked, m_context.get(),
            [this](int section) { headerClicked(section); });
        QObject::connect(m_fixed.data(), &QAbstractItemView::doubleClicked, m_table.data(),
            &QAbstractItemView::doubleClicked);
        m_fixed->show();
    } else if (!fixed && m_fixed) {
        // Deleting the table also clears m_fixed, on which the next test relies.
        delete m_fixed.data();
    }
    if (m_fixed) {
        arrange(m_fixed->horizontalHeader());
        for (int i = 0; i < ColumnCount(); ++i) {
            const GridDBColumn* c = Columns(i);
            const bool inFixed = columnShown(c) && Bands(c->BandIndex())->FixedKind() == fkLeft;
            // Both tables hold all the model's columns; this one hides those outside the
            // left-fixed bands.
            m_fixed->setColumnHidden(i, !inFixed);
            if (inFixed)
                m_fixed->setColumnWidth(i, m_table->columnWidth(i));
        }
    }
    updateFixedView();
    m_bandBar->update();
}

void GridDBTableView::updateFixedView()
{
    if (!m_fixed || !m_table)
        return;
    int width = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        if (!m_fixed->isColumnHidden(i)) {
            m_fixed->setColumnWidth(i, m_table->columnWidth(i));
            width += m_table->columnWidth(i);
        }
    const int frame = m_table->frameWidth();
    m_fixed->horizontalHeader()->setFixedHeight(m_table->horizontalHeader()->height());
    m_fixed->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->defaultSectionSize());
    // The second table is a child of the main one, so the position is relative to it. With a frame
    // of 1, widths 60 and 40, a header of 20 and a viewport of 300, it lies at (1, 1) and measures
    // 100 by 320.
    m_fixed->setGeometry(
        frame, frame, width, m_table->viewport()->height() + m_table->horizontalHeader()->height());
    // The connected signals carry only changes, so a table just made has to be given the current
    // position.
    m_fixed->verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
}

QRect GridDBTableView::bandRect(int band) const
{
    if (!table() || band < 0 || band >= BandCount() || !Bands(band)->Visible())
        return {};
    // The main table's header scrolls sideways, so a left-fixed band is measured on the second
    // table's header.
    const bool fixed = Bands(band)->FixedKind() == fkLeft && m_fixed;
    const QHeaderView* header = fixed ? m_fixed->horizontalHeader() : m_table->horizontalHeader();
    const int origin = fixed ? m_fixed->x() : m_table->viewport()->x();
    int left = INT_MAX;
    int right = INT_MIN;
    // The band's columns stand side by side, so the outer edges suffice. Sections at 40 and 100,
    // 60 and 50 wide, with an origin of 1, span 41 to 151. A band with no shown column leaves left
    // above right and gives an empty rectangle.
    for (const GridDBColumn* c : m_columns) {
        if (c->BandIndex() != band || !columnShown(c))
            continue;
        const int x = header->sectionViewportPosition(c->Index()) + origin;
        left = std::min(left, x);
        right = std::max(right, x + header->sectionSize(c->Index()));
    }
    return left < right ? QRect(left, 0, right - left, detail::bandBarHeight) : QRect();
}

void GridDBTableView::paintBands(QWidget& bar) const
{
    if (!m_table || m_bands.empty())
        return;
    QPainter painter(&bar);
    painter.fillRect(bar.rect(), toQColor(clBtnFace));
    for (int b = 0; b < BandCount(); ++b) {
        const QRect rect = bandRect(b);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(m_table->horizontalHeader());
        option.rect = rect.adjusted(0, 0, 0, bar.height() - rect.height());
        option.text = Bands(b)->Caption();
        option.textAlignment = Qt::AlignCenter;
        option.state |= QStyle::State_Raised;
        // The scrolled bands pass under the fixed one.
        if (m_fixed && Bands(b)->FixedKind() != fkLeft)
            painter.setClipRect(QRect(m_fixed->geometry().right() + 1, 0, bar.width(), bar.height()));
        m_table->style()->drawControl(QStyle::CE_Header, &option, &painter, m_table);
        // The clip would otherwise still apply to a left-fixed band painted later.
        painter.setClipping(false);
    }
}

} // namespace ui
