/*
 * Wraps Qt widgets as controls for number entry, tabbed pages, a draggable splitter and a progress
 * bar, and adds a timer. Code sets state through methods that pass it on to the Qt object, while
 * Qt signals and events come back and run the handlers assigned to the controls. PageControl keeps
 * its page list in the same order as the Qt tabs and raises m_byCode around its own tab changes,
 * so that they are not taken for the person's choice. TabSheet tells its PageControl when its
 * caption, visibility or enabled state changes. SplitterEvents turns mouse moves into calls of
 * Splitter::dragBy, which resizes a neighbour and realigns the parent.
 */
#include <limits>

#include <QFrame>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

namespace ui {

// SpinEdit
SpinEdit::SpinEdit(Component* owner, const QString& name, Control* parent)
    : SpinEdit(owner, name, parent, QStringLiteral("TcxSpinEdit"))
{
}

SpinEdit::SpinEdit(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QSpinBox>(owner, parent, 121, 21), true)
    , m_spin(static_cast<QSpinBox*>(widget()))
{
    SetColor(clWindow);
    // Typing changes the value when the edit is left or Enter is pressed; the arrows at once.
    m_spin->setKeyboardTracking(false);
    // Runs before the connection below, so the first range cannot fire OnChange. Later value
    // changes do fire it, also those made by SetValue or by a narrower range that moves the value.
    applyRange();
    QObject::connect(m_spin, &QSpinBox::valueChanged, m_spin, [this] { fire(OnChange); });
}

int SpinEdit::Value() const
{
    return m_spin->value();
}
void SpinEdit::SetValue(int value)
{
    m_spin->setValue(value);
}

void SpinEdit::SetMinValue(int value)
{
    m_min = value;
    applyRange();
}
void SpinEdit::SetMaxValue(int value)
{
    m_max = value;
    applyRange();
}

void SpinEdit::applyRange()
{
    // Both limits at 0 mean no limits. The upper bound is raised to m_min when it lies below it:
    // SetMinValue(5) with m_max still 0 gives the range 5..5, and SetMaxValue(10) then makes it
    // 5..10.
    const bool bounded = m_min != 0 || m_max != 0;
    m_spin->setRange(bounded ? m_min : std::numeric_limits<int>::min(),
        bounded ? std::max(m_min, m_max) : std::numeric_limits<int>::max());
}

int SpinEdit::Increment() const
{
    return m_spin->singleStep();
}
void SpinEdit::SetIncrement(int step)
{
    m_spin->setSingleStep(step);
}

bool SpinEdit::ReadOnly() const
{
    return m_spin->isReadOnly();
}
void SpinEdit::SetReadOnly(bool readOnly)
{
    m_spin->setReadOnly(readOnly);
}

QString SpinEdit::text() const
{
    return m_spin->text();
}
void SpinEdit::setText(const QString& text)
{
    // Text that is not a whole number leaves the value as it was; " 12 " is trimmed and sets 12.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok)
        SetValue(value);
}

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
    // Undoes the addPage of the constructor, so the page list does not keep a pointer to a
    // destroyed sheet.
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
    // The index is the place in the page list, so hidden pages count too. It is -1 without a page
    // control.
    for (int i = 0; i < m_pageControl->PageCount(); ++i)
        if (m_pageControl->Pages(i) == this)
            return i;
    return -1;
}

void TabSheet::SetEnabled(bool enabled)
{
    // The base call comes first because syncTabs reads Enabled() to set the state of the tab.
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
    : Control(
        owner, name, parent, QStringLiteral("TPageControl"), make<QTabWidget>(owner, parent, 289, 193), true)
    , m_tabs(static_cast<QTabWidget*>(widget()))
{
    // Qt reports the change after its tab has switched, but m_current still names the old page
    // until the change is accepted. ActivePage() called from OnChanging therefore gives the page
    // being left, and from OnChange the new one.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (m_byCode || index == m_current)
            return;
        // The person chose another page: the change may be refused, then the old page comes back.
        bool allow = true;
        // A handler that fails counts as a refusal, whatever it had put in allow.
        if (OnChanging)
            if (!guarded([&] { OnChanging(this, allow); }))
                allow = false;
        if (!allow) {
            // Without the flag, going back to the old page would be handled as one more choice by
            // the person.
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
    // Qt makes the first tab added the current one by itself, so the index is read back rather
    // than assumed. The flag is still up at that moment, which keeps OnChanging and OnChange from
    // running.
    m_current = m_tabs->currentIndex();
    m_byCode = false;
}

void PageControl::removePage(TabSheet* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    // List position and tab index are the same number, so a page must leave both the list and the
    // tabs. removeTab does not delete the page's widget.
    const int index = static_cast<int>(it - m_pages.begin());
    m_pages.erase(it);
    m_byCode = true;
    m_tabs->removeTab(index);
    // The current index can shift or move to another page: with the last of three pages current
    // (2), removing page 0 leaves 1. It becomes -1 when no tab is left.
    m_current = m_tabs->currentIndex();
    m_byCode = false;
}

void PageControl::syncTabs()
{
    // Copies the state of the pages to the tabs. Hiding or disabling the current tab can make Qt
    // select another one; the flag keeps that from firing events, and m_current is read again at
    // the end.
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
    // A null page or one of another page control is not found and gives -1, which
    // SetActivePageIndex ignores, so the current page stays.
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
    // A change made by code skips both OnChanging and OnChange. An index outside the list has
    // already been ignored above.
    m_byCode = true;
    m_tabs->setCurrentIndex(index);
    m_current = index;
    m_byCode = false;
}

void PageControl::selectByPerson(TabSheet* page)
{
    // Does what a click on the tab does. m_byCode stays down, so the currentChanged handler asks
    // OnChanging, may go back to the old page and fires OnChange. A page that a person could not
    // click raises an error; one that is not in the list is ignored.
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    const int index = static_cast<int>(it - m_pages.begin());
    if (!page->TabVisible() || !page->Enabled() || !Enabled())
        throw std::runtime_error(
            QStringLiteral("the page %1 of %2 cannot be chosen").arg(page->Name(), Name()).toStdString());
    m_tabs->setCurrentIndex(index);
}

// Splitter: the person's drag reaches the splitter through its widget's mouse events.
class SplitterEvents : public QObject {
public:
    // Being a child of the splitter's widget, the filter is deleted by Qt together with it.
    explicit SplitterEvents(Splitter& splitter)
        : QObject(splitter.widget())
        , m_splitter(splitter)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool vertical = m_splitter.Align() == alTop || m_splitter.Align() == alBottom;
        auto along = [&](QEvent* e) {
            // Global coordinates are needed because the splitter itself moves during the drag,
            // which would shift positions measured inside it.
            const QPointF at = static_cast<QMouseEvent*>(e)->globalPosition();
            return static_cast<int>(vertical ? at.y() : at.x());
        };
        switch (event->type()) {
        case QEvent::Enter:
            // Chosen when the mouse enters, because the alignment can have changed since the
            // constructor set the horizontal cursor.
            m_splitter.widget()->setCursor(vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
            return false;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            m_splitter.m_dragging = true;
            m_splitter.m_pressAt = along(event);
            return true;
        case QEvent::MouseMove:
            if (m_splitter.m_dragging) {
                const int at = along(event);
                m_splitter.dragBy(at - m_splitter.m_pressAt);
                // The next move is measured from here, so dragBy gets steps and not the whole
                // distance: a press at 100 and moves to 110 and 115 give 10 and then 5.
                m_splitter.m_pressAt = at;
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (m_splitter.m_dragging) {
                // Cleared before OnMoved runs, so mouse moves that arrive during the handler no
                // longer resize anything.
                m_splitter.m_dragging = false;
                if (m_splitter.OnMoved)
                    guarded([this] { m_splitter.OnMoved(&m_splitter); });
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    Splitter& m_splitter;
};

Splitter::Splitter(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TSplitter"), make<QFrame>(owner, parent, 3, 100), false)
{
    widget()->setCursor(Qt::SplitHCursor);
    widget()->installEventFilter(new SplitterEvents(*this));
    SetAlign(alLeft);
}

Control* Splitter::resizedControl() const
{
    Control* parent = Parent();
    if (!parent)
        return nullptr;
    // Finds the control that the splitter resizes: visible, aligned to the same side and closest
    // to it there. With an alLeft splitter at 150, a control ending at 150 has gap 0 and wins over
    // one ending at 80 with gap 70. Controls on the far side get a negative gap and are passed
    // over. Null when none fits, which makes dragBy do nothing.
    Control* best = nullptr;
    int bestGap = INT_MAX;
    for (Control* c : parent->children()) {
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        // The nearest control on the side the splitter is aligned to.
        int gap = -1;
        switch (Align()) {
        case alLeft:
            gap = Left() - (c->Left() + c->Width());
            break;
        case alRight:
            gap = c->Left() - (Left() + Width());
            break;
        case alTop:
            gap = Top() - (c->Top() + c->Height());
            break;
        case alBottom:
            gap = c->Top() - (Top() + Height());
            break;
        default:
            break;
        }
        if (gap >= 0 && gap < bestGap) {
            best = c;
            bestGap = gap;
        }
    }
    return best;
}

void Splitter::dragBy(int delta)
{
    Control* target = resizedControl();
    if (!target || delta == 0)
        return;
    const bool vertical = Align() == alTop || Align() == alBottom;
    // Moving right or down enlarges a control at the left or top and shrinks one at the right or
    // bottom: delta 30 turns a width of 200 into 230 for alLeft and 170 for alRight.
    const bool grows = Align() == alLeft || Align() == alTop;
    const int size = vertical ? target->Height() : target->Width();
    int wanted = std::max(m_minSize, size + (grows ? delta : -delta));
    // The client-aligned control keeps at least the minimum size too.
    for (Control* c : Parent()->children())
        if (c->Align() == alClient && c->Visible()) {
            // With a client control 120 wide and a minimum of 30 there is room for 90, so a target
            // of 200 can grow to 290 at most. When the client is already below the minimum the
            // room is 0, which stops growth but still allows shrinking.
            const int room = (vertical ? c->Height() : c->Width()) - m_minSize;
            wanted = std::min(wanted, size + std::max(0, room));
        }
    if (wanted == size)
        return;
    if (vertical)
        target->SetHeight(wanted);
    else
        target->SetWidth(wanted);
    // Moves the splitter and the other aligned controls to fit the new size.
    Parent()->realign();
}

// ProgressBar
ProgressBar::ProgressBar(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TProgressBar"), make<QProgressBar>(owner, parent, 150, 16),
        false)
    , m_bar(static_cast<QProgressBar*>(widget()))
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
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
    // Clamped because QProgressBar ignores a value outside its range, where this control should
    // stop at the nearer limit.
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
    // With a range of 0..100, position 95 and a step of 10 make 105, which becomes 5. Landing
    // exactly on the maximum stays there. A negative step does not wrap; SetPosition stops it at
    // the minimum.
    if (next > Max())
        next = Min() + (next - Max());
    SetPosition(next);
}

// Timer
Timer::Timer(Component* owner, const QString& name)
    : Component(owner, name, QStringLiteral("TTimer"))
    , m_timer((ensureQt(), std::make_unique<QTimer>()))
{
    // The QTimer is also the context of the connection, so the lambda goes away with the timer it
    // belongs to.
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
    // Stopping first makes a new interval count from now. An interval of 0 or less leaves the
    // timer off, whereas a QTimer started with 0 would fire whenever the event loop is idle.
    m_timer->stop();
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
}

} // namespace ui
