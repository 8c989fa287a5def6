/*
 * Shows several dataset rows at once with a single set of live controls. Those controls sit in one
 * real panel widget that is moved over the current row's slot, while the frame paints plain copies
 * of them in the other slots. Link events, a resize, a new source or a new row count lead to
 * follow(), which works out the first row in view, places the panel and asks for a repaint. A
 * click goes the other way: it sets the dataset's record number, and the link's events then bring
 * the panel along.
 */
#include "platform/ui/DbCtrlGrid.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"

namespace ui {

namespace detail {

class CtrlGridLink : public db::DataLink {
public:
    explicit CtrlGridLink(DBCtrlGrid& grid)
        : m_grid(grid)
    {
    }

protected:
    void activeChanged() override { m_grid.follow(); }
    void stateChanged() override { m_grid.follow(); }
    void dataChanged(db::Field*) override { m_grid.follow(); }

private:
    DBCtrlGrid& m_grid;
};

// The grid's frame paints the panels of the other rows and takes the clicks on them.
class CtrlGridFrame : public QWidget {
public:
    DBCtrlGrid* grid = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (grid)
            grid->paintPanels(*this);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Guards the division: a grid lower than its row count has a panel height of 0. Pixels
        // left over below the last panel give an index equal to the row count, which clickPanel
        // refuses.
        if (grid && grid->PanelHeight() > 0)
            grid->clickPanel(static_cast<int>(event->position().y()) / grid->PanelHeight());
    }
};

} // namespace detail

DBCtrlGrid::DBCtrlGrid(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TDBCtrlGrid"), make<detail::CtrlGridFrame>(), true)
    , m_link(std::make_unique<detail::CtrlGridLink>(*this))
    , m_panel(new QWidget(widget()))
{
    static_cast<detail::CtrlGridFrame*>(widget())->grid = this;
    m_panel->setAutoFillBackground(true);
    setDefaultSize(200, 216);
    SetColor(clBtnFace);
    SetTabStop(false);
    follow();
}

DBCtrlGrid::~DBCtrlGrid()
{
    // The link goes first, so it can no longer call back into a grid being torn down; follow()
    // returns at once while m_link is null.
    m_link.reset();
    if (auto* frame = static_cast<detail::CtrlGridFrame*>(widget()))
        frame->grid = nullptr;
}

QWidget* DBCtrlGrid::clientWidget() const
{
    return m_panel;
}

db::DataSource* DBCtrlGrid::DataSource() const
{
    return m_link->dataSource();
}

void DBCtrlGrid::SetDataSource(db::DataSource* source)
{
    m_link->SetDataSource(source);
    follow();
}

db::Dataset* DBCtrlGrid::dataSet() const
{
    // An inactive link counts as no dataset, so callers need only the null test.
    return m_link && m_link->active() ? m_link->dataSet() : nullptr;
}

void DBCtrlGrid::SetRowCount(int rows)
{
    m_rowCount = std::max(1, rows);
    follow();
}

int DBCtrlGrid::PanelHeight() const
{
    // Integer division: the default height of 216 with 3 rows gives 72. m_rowCount is at least 1,
    // so this never divides by zero.
    return Height() / m_rowCount;
}

int DBCtrlGrid::PanelIndex() const
{
    const db::Dataset* dataset = dataSet();
    if (!dataset || dataset->IsEmpty())
        return -1;
    return dataset->CurrentRow() - m_top;
}

void DBCtrlGrid::realign()
{
    Control::realign();
    follow();
}

void DBCtrlGrid::follow()
{
    if (!m_link)
        return;
    const db::Dataset* dataset = dataSet();
    const int current = dataset && !dataset->IsEmpty() ? dataset->CurrentRow() : -1;
    // The current row stays in view: the panels scroll as little as they must.
    if (current >= 0) {
        if (current < m_top)
            m_top = current;
        else if (current >= m_top + m_rowCount)
            m_top = current - m_rowCount + 1;
        // Matters when rows disappear: with 4 records left and 3 panels, m_top can be 1 at most,
        // so no panel stays blank needlessly.
        m_top = std::clamp(m_top, 0, std::max(0, dataset->RecordCount() - m_rowCount));
    } else {
        m_top = 0;
    }
    const int panel = current >= 0 ? current - m_top : 0;
    m_panel->setGeometry(0, panel * PanelHeight(), widget()->width(), PanelHeight());
    // Hidden only for an open but empty dataset. Without a dataset the panel stays in the first
    // slot with its controls.
    m_panel->setVisible(current >= 0 || !dataset);
    widget()->update();
}

QString DBCtrlGrid::panelText(int panel, const Control& control) const
{
    const db::Dataset* dataset = dataSet();
    const auto* binding = dynamic_cast<const DataBinding*>(&control);
    const int record = m_top + panel;
    if (!dataset || !binding || panel < 0 || panel >= m_rowCount || record >= dataset->RecordCount())
        return {};
    // The current row's text comes from the control itself; other rows are read by number, without
    // moving the dataset's cursor.
    if (record == dataset->CurrentRow())
        return control.Text();
    const db::Field* field = binding->Field();
    return field ? field->DisplayTextFor(dataset->RowValue(record, field->Index())) : QString();
}

void DBCtrlGrid::clickPanel(int panel)
{
    db::Dataset* dataset = dataSet();
    const int record = m_top + panel;
    if (!dataset || panel < 0 || panel >= m_rowCount || record >= dataset->RecordCount()
        || record == dataset->CurrentRow())
        return;
    // Rows count from 0 here but record numbers from 1, so row 4 is record 5.
    guarded([&] { dataset->SetRecNo(record + 1); });
}

void DBCtrlGrid::paintPanels(QWidget& frame) const
{
    QPainter painter(&frame);
    painter.fillRect(frame.rect(), toQColor(Color()));
    const int height = PanelHeight();
    for (int panel = 0; panel < m_rowCount; ++panel) {
        const QRect area(0, panel * height, frame.width(), height);
        painter.setPen(toQColor(clBtnShadow));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        if (panel == PanelIndex())
            continue;
        for (const Control* c : children()) {
            if (!c->Visible() || !dynamic_cast<const DataBinding*>(c))
                continue;
            // The control's geometry is relative to the live panel, so adding the slot's top gives
            // its place there: y 10 in panel 2 of height 72 becomes 154.
            const QRect box = c->widget()->geometry().translated(0, area.top());
            if (m_top + panel >= (dataSet() ? dataSet()->RecordCount() : 0))
                continue;
            painter.fillRect(box, toQColor(clWindow));
            painter.setPen(toQColor(clBtnShadow));
            // drawRect paints its outline one pixel beyond the given width and height, hence the
            // shrink by 1.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(toQColor(clWindowText));
            painter.drawText(
                box.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, panelText(panel, *c));
        }
    }
}

} // namespace ui
