#include <QFrame>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

namespace ui {

// TabSheet
TabSheet::TabSheet(Component* owner, const QString& name, PageControl* pageControl)
    : Control(owner, name, pageControl, QStringLiteral("TTabSheet"), make<QWidget>(), true)
    , m_pageControl(pageControl)
{
    widget()->setFocusPolicy(Qt::NoFocus);
    widget()->setAutoFillBackground(true);
    SetTabStop(false);
    if (m_pageControl)
        m_pageControl->addPage(this);
}

TabSheet::~TabSheet()
{
    if (m_pageControl)
        m_pageControl->removePage(this);
}

void TabSheet::SetTabVisible(bool visible)
{
    m_tabVisible = visible;
    if (m_pageControl)
        m_pageControl->syncTabs();
}

int TabSheet::PageIndex() const
{
    if (!m_pageControl)
        return -1;
    for (int i = 0; i < m_pageControl->PageCount(); ++i)
        if (m_pageControl->Pages(i) == this)
            return i;
    return -1;
}

void TabSheet::SetEnabled(bool enabled)
{
    Control::SetEnabled(enabled);
    if (m_pageControl)
        m_pageControl->syncTabs();
}

QString TabSheet::text() const
{
    return m_caption;
}

void TabSheet::setText(const QString& text)
{
    m_caption = text;
    if (m_pageControl)
        m_pageControl->syncTabs();
}

// PageControl
PageControl::PageControl(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TPageControl"), make<QTabWidget>(), true)
    , m_tabs(static_cast<QTabWidget*>(widget()))
{
    setDefaultSize(289, 193);
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (m_byCode || index == m_current)
            return;
        // The person chose another page: the change may be refused, then the old page comes back.
        bool allow = true;
        if (OnChanging)
            if (!guarded([&] { OnChanging(this, allow); }))
                allow = false;
        if (!allow) {
            m_byCode = true;
            m_tabs->setCurrentIndex(m_current);
            m_byCode = false;
            return;
        }
        m_current = index;
        fire(OnChange);
    });
}

void PageControl::addPage(TabSheet* page)
{
    m_pages.push_back(page);
    m_byCode = true;
    m_tabs->addTab(page->widget(), page->Caption());
    m_current = m_tabs->currentIndex();
    m_byCode = false;
}

void PageControl::removePage(TabSheet* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    const int index = static_cast<int>(it - m_pages.begin());
    m_pages.erase(it);
    m_byCode = true;
    m_tabs->removeTab(index);
    m_current = m_tabs->currentIndex();
    m_byCode = false;
}

void PageControl::syncTabs()
{
    m_byCode = true;
    for (int i = 0; i < PageCount(); ++i) {
        TabSheet* p = m_pages[static_cast<size_t>(i)];
        m_tabs->setTabText(i, p->Caption());
        m_tabs->setTabVisible(i, p->TabVisible());
        m_tabs->setTabEnabled(i, p->Enabled());
    }
    m_current = m_tabs->currentIndex();
    m_byCode = false;
}

TabSheet* PageControl::ActivePage() const
{
    return m_current >= 0 && m_current < PageCount() ? m_pages[static_cast<size_t>(m_current)] : nullptr;
}

void PageControl::SetActivePage(TabSheet* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    SetActivePageIndex(it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin()));
}

int PageControl::ActivePageIndex() const
{
    return m_current;
}

void PageControl::SetActivePageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    m_byCode = true;
    m_tabs->setCurrentIndex(index);
    m_current = index;
    m_byCode = false;
}

void PageControl::selectByPerson(TabSheet* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    const int index = static_cast<int>(it - m_pages.begin());
    if (!page->TabVisible() || !page->Enabled() || !Enabled())
        throw std::runtime_error(
            QStringLiteral("the page %1 of %2 cannot be chosen").arg(page->Name(), Name()).toStdString());
    m_tabs->setCurrentIndex(index);
}

// Splitter
Splitter::Splitter(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TSplitter"), make<QFrame>(), false)
{
    widget()->setCursor(Qt::SplitHCursor);
    setDefaultSize(3, 100);
    SetAlign(alLeft);
}

// ProgressBar
ProgressBar::ProgressBar(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TProgressBar"), make<QProgressBar>(), false)
    , m_bar(static_cast<QProgressBar*>(widget()))
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    setDefaultSize(150, 16);
}

int ProgressBar::Min() const
{
    return m_bar->minimum();
}
void ProgressBar::SetMin(int value)
{
    m_bar->setMinimum(value);
}
int ProgressBar::Max() const
{
    return m_bar->maximum();
}
void ProgressBar::SetMax(int value)
{
    m_bar->setMaximum(value);
}
int ProgressBar::Position() const
{
    return m_bar->value();
}
void ProgressBar::SetPosition(int value)
{
    m_bar->setValue(std::clamp(value, Min(), Max()));
}
void ProgressBar::StepIt()
{
    StepBy(m_step);
}

void ProgressBar::StepBy(int delta)
{
    // As the original, stepping past the end starts again from the minimum.
    int next = Position() + delta;
    if (next > Max())
        next = Min() + (next - Max());
    SetPosition(next);
}

// Timer
Timer::Timer(Component* owner, const QString& name)
    : Component(owner, name, QStringLiteral("TTimer"))
    , m_timer((ensureQt(), std::make_unique<QTimer>()))
{
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        if (OnTimer)
            guarded([this] { OnTimer(this); });
    });
    restart();
}

Timer::~Timer() = default;

void Timer::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::SetInterval(int ms)
{
    m_interval = ms;
    restart();
}

void Timer::restart()
{
    m_timer->stop();
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
}

} // namespace ui
