/*
 * Draws one page of a laid-out report in a scrollable, zoomable area. Page moves go through
 * showPage, which limits the number and raises the events; zoom, dead space and size changes go
 * through layoutView, and both end in setScroll, which limits the offsets and repaints. The inner
 * View holds no state but a pointer back to the viewer, and reads page, offsets and scale from it
 * at each paint.
 */
#include "framework/ReportViewer.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include "platform/report/Output.h"
#include "platform/ui/Application.h"

namespace framework {

namespace {
// A zoom of 100 % shows a page at its size on a 96 dpi screen.
constexpr double kNormalPixelsPerMm = 96.0 / 25.4;
} // namespace

class ReportViewer::View : public QWidget {
public:
    ReportViewer* viewer = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (!viewer || viewer->m_page < 1)
            return;
        const QSize page = viewer->pageSizePixels();
        // The page starts at the dead space and moves against the scroll: with 30 pixels of dead
        // space and a scroll of 50 its top lies at -20.
        const QPoint origin(viewer->m_deadSpace - viewer->m_scrollX, viewer->m_deadSpace - viewer->m_scrollY);
        painter.fillRect(QRect(origin, page), Qt::white);
        painter.save();
        painter.translate(origin);
        // Set after the translation, so the clip is in page coordinates and nothing is drawn over
        // the grey border.
        painter.setClipRect(QRect(QPoint(0, 0), page));
        viewer->m_document.paintPage(painter, viewer->m_page - 1, viewer->pixelsPerMm());
        painter.restore();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        if (!viewer)
            return;
        // A wheel notch is 120 units, so one notch up gives 1 and scrolls -3 steps, 60 pixels
        // towards the top. The integer division drops smaller movements.
        const int steps = event->angleDelta().y() / 120;
        ui::guarded([this, steps] { viewer->scrollVertical(-3 * steps); });
        event->accept();
    }
};

ReportViewer::ReportViewer(ui::Component* owner, const QString& name, ui::Control* parent)
    : ui::Control(owner, name, parent, QStringLiteral("TppViewer"), make<View>(), false)
    , m_view(static_cast<View*>(widget()))
{
    m_view->viewer = this;
    setDefaultSize(400, 300);
}

ReportViewer::~ReportViewer()
{
    // The widget may already be gone, and then m_view must not be touched. If it remains, clearing
    // the pointer stops later paint and wheel events from reaching a destroyed viewer.
    if (widget())
        m_view->viewer = nullptr;
}

void ReportViewer::SetDocument(report::Document document)
{
    m_document = std::move(document);
    // Forces showPage to see a change even when page 1 of the previous document was on view. An
    // empty document stays at 0 and raises no page event, hence the separate updateStatus call
    // below.
    m_page = 0;
    showPage(1);
    updateStatus();
    report::printHost().previewed(m_document);
}

void ReportViewer::showPage(int page)
{
    // With 3 pages, a request for 9 gives 3 and a request for 0 gives 1. The empty case is split
    // off because clamp needs a lower bound no greater than the upper one.
    const int target = m_document.pageCount() == 0 ? 0 : std::clamp(page, 1, m_document.pageCount());
    const bool changed = target != m_page;
    m_page = target;
    layoutView();
    if (changed) {
        // Runs before updateStatus, so a handler that reads Status here still gets the previous
        // text.
        if (OnPageChange)
            OnPageChange(this);
        updateStatus();
    }
}

void ReportViewer::FirstPage()
{
    showPage(1);
    scrollToTop();
}

void ReportViewer::PriorPage()
{
    showPage(m_page - 1);
}

void ReportViewer::NextPage()
{
    showPage(m_page + 1);
}

void ReportViewer::LastPage()
{
    showPage(m_document.pageCount());
}

void ReportViewer::GotoPage(int page)
{
    showPage(page);
}

void ReportViewer::SetZoomSetting(TppZoomSetting setting)
{
    m_zoomSetting = setting;
    layoutView();
}

void ReportViewer::SetZoomPercentage(int percentage)
{
    m_zoomPercentage = std::max(1, percentage);
    m_zoomSetting = zsPercentage;
    layoutView();
}

void ReportViewer::SetDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    layoutView();
}

QSize ReportViewer::viewportSize() const
{
    return widget() ? widget()->size() : QSize();
}

double ReportViewer::pixelsPerMm() const
{
    const QSizeF page = m_document.pageSizeMm();
    const QSize viewport = viewportSize();
    // A viewport smaller than its dead space counts as 1 pixel, which keeps the scale positive.
    // For example, 690 pixels less 2 * 30 leave 630, and a 210 mm page width then gives 3 pixels
    // per millimetre.
    const double width = std::max(1.0, double(viewport.width() - 2 * m_deadSpace));
    const double height = std::max(1.0, double(viewport.height() - 2 * m_deadSpace));
    switch (m_zoomSetting) {
    case zsPageWidth:
        return width / page.width();
    case zsWholePage:
        return std::min(width / page.width(), height / page.height());
    case zsPercentage:
        break;
    }
    return kNormalPixelsPerMm * m_zoomPercentage / 100.0;
}

QSize ReportViewer::pageSizePixels() const
{
    const QSizeF page = m_document.pageSizeMm();
    const double factor = pixelsPerMm();
    return QSize(int(std::lround(page.width() * factor)), int(std::lround(page.height() * factor)));
}

int ReportViewer::verticalRange() const
{
    // Dead space counts above and below: a page of 891 pixels in a viewport of 600 can scroll 891
    // + 60 - 600 = 351. It is 0 when everything fits.
    return std::max(0, pageSizePixels().height() + 2 * m_deadSpace - viewportSize().height());
}

int ReportViewer::horizontalRange() const
{
    return std::max(0, pageSizePixels().width() + 2 * m_deadSpace - viewportSize().width());
}

void ReportViewer::setScroll(int x, int y)
{
    m_scrollX = std::clamp(x, 0, horizontalRange());
    m_scrollY = std::clamp(y, 0, verticalRange());
    Refresh();
}

void ReportViewer::scrollVertical(int steps)
{
    setScroll(m_scrollX, m_scrollY + steps * kScrollStep);
}

void ReportViewer::scrollHorizontal(int steps)
{
    setScroll(m_scrollX + steps * kScrollStep, m_scrollY);
}

void ReportViewer::scrollToTop()
{
    setScroll(m_scrollX, 0);
}

void ReportViewer::scrollToBottom()
{
    setScroll(m_scrollX, verticalRange());
}

void ReportViewer::layoutView()
{
    // Setting the same offsets again looks idle, but it limits them to ranges that a new page,
    // zoom or size may have shrunk.
    setScroll(m_scrollX, m_scrollY);
}

void ReportViewer::realign()
{
    ui::Control::realign();
    layoutView();
}

void ReportViewer::updateStatus()
{
    const QString status = QStringLiteral("Página %1 de %2").arg(m_page).arg(m_document.pageCount());
    if (status == m_status)
        return;
    m_status = status;
    if (OnStatusChange)
        OnStatusChange(this);
}

bool ReportViewer::Print(const QString& title)
{
    report::PrintJob job;
    job.showDialog = true;
    job.title = title;
    return report::print(m_document, job);
}

} // namespace framework
