/*
 * Implements the top-level window: its creation, layout, focus, key handling, and modeless and
 * modal showing and closing. Show and ShowModal share one sequence: OnCreate if it has not run
 * yet, OnShow, layout, placement, first focus, OnActivate. The form tracks the active control in
 * m_active, and SetActiveControl runs the exit and enter handlers around a change, with
 * m_focusSerial revealing that a handler moved the focus meanwhile. A modal showing ends through
 * m_modalResult: checkModalClose asks the close handlers and either accepts the result or puts
 * mrNone back. Work put off until later holds a weak reference to m_alive, so it is dropped once
 * the form is gone.
 */
#include "platform/ui/Form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

namespace ui {

namespace {
// The size of a form that its code gives none of its own.
constexpr QSize kDefaultFormSize(640, 480);
} // namespace

// The window holds a separate client widget, so that realign can keep the controls below a menu
// bar. OnCreate cannot run from here, because a derived form assigns its handlers only after this
// constructor; it is left to DoCreate.
Form::Form(Component* owner, const QString& className, const QString& name)
    : Control(owner, name.isEmpty() && className.startsWith(QLatin1Char('T')) ? className.mid(1) : name,
        nullptr, className, newWindow(), true)
    , m_client(new QWidget(widget()))
{
    m_visible = false;
    m_client->setObjectName(QStringLiteral("client"));
    widget()->setAutoFillBackground(true);
    m_client->setAutoFillBackground(true);
    watch(m_client);
    SetTabStop(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, kDefaultFormSize.width(), kDefaultFormSize.height());
}

Form::~Form()
{
    // Taken off the release list first, so that a Release still waiting does not free the form a
    // second time.
    application().forgetReleased(this);
    if (OnDestroy)
        guarded([this] { OnDestroy(this); });
    // Cleared before the components go, so it does not point at a destroyed control while the
    // others are being taken down.
    m_active = nullptr;
    DestroyComponents();
}

void Form::DoCreate()
{
    if (m_created)
        return;
    // Set before the handler runs, so a Show called from OnCreate does not run OnCreate again.
    m_created = true;
    if (OnCreate)
        guarded([this] { OnCreate(this); });
}

QString Form::text() const
{
    return widget()->windowTitle();
}
void Form::setText(const QString& text)
{
    widget()->setWindowTitle(text);
}

void Form::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsSingle:
    case bsDialog:
        flags |= Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        // Replaces the flags instead of adding to them, since Qt::Tool already includes the window
        // flag.
        flags = Qt::Tool;
        break;
    case bsSizeable:
        break;
    }
    widget()->setWindowFlags(flags);
}

void Form::SetWindowState(TWindowState state)
{
    m_windowState = state;
    widget()->setWindowState(state == wsMaximized ? Qt::WindowMaximized
            : state == wsMinimized                ? Qt::WindowMinimized
                                                  : Qt::WindowNoState);
}

void Form::SetMenu(MainMenu* menu)
{
    // The old bar is detached, so it no longer belongs to this window and is not deleted with it.
    if (m_menu && m_menu->menuBar())
        m_menu->menuBar()->setParent(nullptr);
    m_menu = menu;
    if (m_menu && m_menu->menuBar()) {
        m_menu->menuBar()->setParent(widget());
        // Qt hides a widget when its parent changes, so the bar has to be shown again.
        m_menu->menuBar()->show();
    }
    realign();
}

void Form::realign()
{
    const int width = widget()->width();
    int top = 0;
    if (m_menu && m_menu->menuBar()) {
        // The bar takes its preferred height from the top of the client area: in a window of 640
        // by 480, a bar 22 high leaves a client of 640 by 458 starting at 22. A window lower than
        // its bar gets a client of height 0.
        top = m_menu->menuBar()->sizeHint().height();
        m_menu->menuBar()->setGeometry(0, 0, width, top);
    }
    m_client->setGeometry(0, top, width, std::max(0, widget()->height() - top));
    Control::realign();
}

namespace {

bool isAncestor(const Control* ancestor, const Control* c)
{
    // A control counts as its own ancestor, and a null c gives false. SetActiveControl and forget
    // rely on both.
    for (; c; c = c->Parent())
        if (c == ancestor)
            return true;
    return false;
}

} // namespace

void Form::forget(Control* control)
{
    // Drops the pointers to a control and to whatever lies inside it, since removing a container
    // takes its children along. No exit handlers run here.
    if (m_active && isAncestor(control, m_active))
        m_active = nullptr;
    m_exiting.erase(std::remove_if(m_exiting.begin(), m_exiting.end(),
                        [control](Control* c) { return isAncestor(control, c); }),
        m_exiting.end());
}

bool Form::SetActiveControl(Control* control)
{
    // Counted before the checks, so a handler that asks for the control already active also counts
    // as having decided the focus, and the outer call gives way to it.
    ++m_focusSerial;
    if (control == m_active)
        return true;
    if (control && (control->form() != this || control == this))
        return false;
    const int serial = m_focusSerial;
    Control* old = m_active;
    // Finds the innermost container that holds both the old and the new control; it is neither
    // left nor entered. From an edit in panel P to one in panel Q, the edit and P are left, then Q
    // and the new edit entered. Within P, just the two edits take part. Without an old or a new
    // control, the walk goes up to the form.
    Control* common = control;
    while (common && !isAncestor(common, old))
        common = common->Parent();

    auto restoreQtFocus = [this, old] {
        if (m_showing && old && old->widget())
            old->widget()->setFocus();
    };
    // The exit handlers of the control left and of its containers; one that fails or moves the
    // focus elsewhere keeps it from moving here.
    for (Control* c = old; c && c != common && c != this; c = c->Parent()) {
        // This control's exit handler is already running further up the stack and moved the focus
        // itself. Running it again could recurse without end.
        if (std::find(m_exiting.begin(), m_exiting.end(), c) != m_exiting.end())
            continue;
        m_exiting.push_back(c);
        bool completed = false;
        try {
            completed = guarded([c] { c->DoExit(); });
        } catch (...) {
            // The mark has to come off here as well, or this control's exit handler would be
            // skipped from then on.
            m_exiting.erase(std::remove(m_exiting.begin(), m_exiting.end(), c), m_exiting.end());
            restoreQtFocus();
            throw;
        }
        m_exiting.erase(std::remove(m_exiting.begin(), m_exiting.end(), c), m_exiting.end());
        // The move is given up when the handler failed, asked for another focus, or lost the old
        // control, which forget shows by clearing m_active. Qt's focus goes back to the old
        // control only if that is still the active one.
        if (!completed || serial != m_focusSerial || m_active != old) {
            if (m_active == old)
                restoreQtFocus();
            return false;
        }
    }
    m_active = control;
    if (control && m_showing && control->widget() && !control->widget()->hasFocus())
        control->widget()->setFocus();
    // Collected from the inside out and run in reverse, so a container's enter handler comes
    // before that of the control inside it.
    std::vector<Control*> entered;
    for (Control* c = control; c && c != common && c != this; c = c->Parent())
        entered.push_back(c);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        Control* c = *it;
        guarded([c] { c->DoEnter(); });
        // An enter handler moved the focus, so the inner controls are no longer being entered. The
        // result is still true, because this move did take place.
        if (serial != m_focusSerial)
            break;
    }
    return true;
}

Control* Form::FindNextControl(Control* from, bool forward) const
{
    // Gathers the tab stops depth first, a container ahead of its children. A container that takes
    // no focus itself still contributes its children while it is reachable. The search wraps
    // round: with A, B, C, forward from C gives A and backward from A gives C. A start that is
    // null or not in the list gives the first or the last.
    std::vector<Control*> list;
    std::function<void(const Control*)> collect = [&](const Control* parent) {
        for (Control* c : parent->m_tabList) {
            if (c->CanFocus() && c->TabStop())
                list.push_back(c);
            if (c->reachable())
                collect(c);
        }
    };
    collect(this);
    if (list.empty())
        return nullptr;
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end())
        return forward ? list.front() : list.back();
    if (forward)
        return ++it == list.end() ? list.front() : *it;
    return it == list.begin() ? list.back() : *(--it);
}

void Form::SelectNext(bool forward)
{
    if (Control* next = FindNextControl(m_active, forward); next && next != m_active)
        SetActiveControl(next);
}

void Form::focusFirst()
{
    // A control made active before the form was shown keeps the focus; Qt just has to be told now
    // that the window is showing.
    if (m_active && m_active->CanFocus()) {
        if (m_showing && m_active->widget())
            m_active->widget()->setFocus();
        return;
    }
    if (Control* first = FindNextControl(nullptr, true))
        SetActiveControl(first);
}

bool Form::wantsKey(Word key) const
{
    return m_active && m_active->WantsKey(key);
}

bool Form::keyDown(Word key, ShiftState shift, QChar& character)
{
    Control* target = m_active;
    // Key 0 stands for a character without a key and goes straight to the OnKeyPress part. Shift,
    // Ctrl and Alt pressed alone run no shortcuts or key handlers.
    if (key && key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) {
        const ShortCut shortCut { key, shift };
        // Popup menus are searched from the active control outwards, so the shortcut of an inner
        // control wins over the same one on its container or on the form. The main menu comes
        // last.
        for (Control* c = target ? target : this; c; c = c->Parent())
            if (c->PopupMenu() && c->PopupMenu()->IsShortCut(shortCut))
                return true;
        if (m_menu && m_menu->IsShortCut(shortCut))
            return true;
        if (key == VK_TAB && !(shift & (ssCtrl | ssAlt)) && !wantsKey(key)) {
            SelectNext(!(shift & ssShift));
            return true;
        }
        if ((key == VK_RETURN || key == VK_ESCAPE) && shift == 0 && !wantsKey(key)) {
            // Looks depth first for the first reachable default button (Enter) or cancel button
            // (Esc). Without one, the key goes on to the key handlers below.
            std::function<Button*(const Control*)> find = [&](const Control* parent) -> Button* {
                for (Control* c : parent->children()) {
                    if (auto* b = dynamic_cast<Button*>(c);
                        b && b->reachable() && (key == VK_RETURN ? b->Default() : b->Cancel()))
                        return b;
                    if (c->reachable())
                        if (Button* b = find(c))
                            return b;
                }
                return nullptr;
            };
            if (Button* b = find(this)) {
                b->Click();
                return true;
            }
        }
        // Handlers get a copy of the key and use it up by setting it to 0; a handler that fails
        // uses it up too. Another value set by the form's handler is what the control's handler
        // then receives.
        Word k = key;
        if (m_keyPreview && OnKeyDown) {
            if (!guarded([&] { OnKeyDown(this, k, shift); }) || k == 0)
                return true;
        }
        if (target && target->OnKeyDown) {
            if (!guarded([&] { target->OnKeyDown(target, k, shift); }) || k == 0)
                return true;
        }
    }
    if (!character.isNull() && !(shift & (ssCtrl | ssAlt))) {
        if (m_keyPreview && OnKeyPress) {
            if (!guarded([&] { OnKeyPress(this, character); }) || character.isNull())
                return true;
        }
        // The form's handler may have moved the focus (Enter as Tab).
        target = m_active;
        if (target && target->OnKeyPress) {
            if (!guarded([&] { target->OnKeyPress(target, character); }) || character.isNull())
                return true;
        }
        // The control's own handler moved the focus, so the character is reported as used and is
        // not typed after the move.
        if (target != m_active)
            return true;
    }
    return false;
}

namespace {

// The room the form's controls take: the right and bottom edges of the controls that do not
// stretch with their parent, in the form's coordinates.
void collectExtent(const Control& parent, const QWidget* window, QSize& extent)
{
    for (const Control* c : parent.children()) {
        const QWidget* w = c->widget();
        if (!c->Visible() || !w)
            continue;
        // Mapped to the window because a control's own position is relative to its parent, which
        // may be nested several levels deep.
        const QRect box(w->mapTo(window, QPoint(0, 0)), w->size());
        const TAlign align = c->Align();
        // QRect::right() is the last pixel inside, hence the 1: a control at 10 with width 100
        // ends at 109 and needs 110. Controls aligned left or right count for the width alone,
        // since their height follows the parent.
        if (align == alNone || align == alLeft || align == alRight)
            extent.setWidth(std::max(extent.width(), box.right() + 1));
        if (align == alNone)
            extent.setHeight(std::max(extent.height(), box.bottom() + 1));
        collectExtent(*c, window, extent);
    }
}

} // namespace

void Form::placeWindow()
{
    QWidget* window = widget();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (m_windowState == wsMinimized)
        return;
    // A maximised window gets the same normal size and place, which it takes when unmaximised.
    const bool maximized = m_windowState == wsMaximized;
    if (maximized)
        window->setWindowState(Qt::WindowNoState);
    // Its destructor maximises the window again after the size and the place are set, so those
    // apply to the normal state.
    struct Remaximize {
        QWidget* window;
        bool maximized;
        ~Remaximize()
        {
            if (maximized)
                window->setWindowState(Qt::WindowMaximized);
        }
    } remaximize { window, maximized };
    // Unmaximised, a form whose code gave it no size of its own grows to show what its controls
    // hold, as far as the screen allows; a size the form set stays as it was set.
    constexpr int margin = 8;
    QSize size = window->size();
    if (size == kDefaultFormSize) {
        QSize extent;
        collectExtent(*this, window, extent);
        // The two dimensions grow separately: controls reaching 700 by 300 give 708 by 480.
        size = size.expandedTo(extent + QSize(margin, margin));
        if (area.isValid())
            size = size.boundedTo(area.size());
    }
    if (size != window->size()) {
        SetBounds(Left(), Top(), size.width(), size.height());
        // The aligned controls have to follow the new window size.
        layoutAll();
    }
    switch (m_position) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
        // The four centred positions share one rule, the middle of the screen area left free by
        // the system. With 1920 by 1080 free, a window of 640 by 480 goes to 639, 299.
        if (area.isValid())
            window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        break;
    case poDesigned:
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly:
        break;
    }
}

void Form::SetVisible(bool visible)
{
    if (visible) {
        Show();
        return;
    }
    // A modal form is not hidden directly: hiding it becomes a cancel result, so the close
    // handlers can still refuse. A result already waiting is kept.
    if (m_modal && !m_closedModal) {
        if (m_modalResult == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    if (!m_showing && !m_visible)
        return;
    m_showing = false;
    m_visible = false;
    widget()->hide();
    if (OnHide)
        guarded([this] { OnHide(this); });
}

void Form::Show()
{
    if (m_showing) {
        BringToFront();
        return;
    }
    DoCreate();
    // Set before the handlers run, so a Show called from one of them just raises the window
    // instead of starting over.
    m_showing = true;
    m_visible = true;
    if (OnShow)
        guarded([this] { OnShow(this); });
    layoutAll();
    // Size, place and focus are settled before the host shows the window.
    placeWindow();
    focusFirst();
    modalHost().shown(*this);
    if (OnActivate)
        guarded([this] { OnActivate(this); });
    // The request is cleared before Close runs, so a refused close does not come back at the next
    // showing.
    if (std::exchange(m_closePosted, false))
        Close();
}

void Form::PostClose()
{
    if (!m_showing) {
        m_closePosted = true;
        return;
    }
    // The form may be destroyed or hidden before the timer fires. The weak pointer is tested
    // first, because reading m_showing needs a living form.
    std::weak_ptr<int> alive = m_alive;
    QTimer::singleShot(0, [this, alive] {
        if (!alive.expired() && m_showing)
            Close();
    });
}

int Form::ShowModal()
{
    // Refused before anything is changed, so the running showing keeps its state and its result.
    if (m_showing || m_modal)
        throw std::runtime_error("Cannot make a visible window modal");
    DoCreate();
    m_modal = true;
    m_closedModal = false;
    m_modalResult = mrNone;
    m_showing = true;
    m_visible = true;
    // Ends the modal state on every way out, also when a handler or the host throws.
    struct Reset {
        Form* form;
        ~Reset()
        {
            form->m_modal = false;
            form->m_showing = false;
            form->m_visible = false;
            form->widget()->hide();
        }
    } reset { this };
    if (OnShow)
        guarded([this] { OnShow(this); });
    layoutAll();
    placeWindow();
    focusFirst();
    if (OnActivate)
        guarded([this] { OnActivate(this); });
    // A close asked for before the showing counts as cancel, unless a show handler has already set
    // a result.
    if (std::exchange(m_closePosted, false) && m_modalResult == mrNone)
        m_modalResult = mrCancel;
    // A result set by the show handlers is settled before the host's loop begins.
    checkModalClose();
    modalHost().runModal(*this);
    // The host came back without the form having closed, so the caller gets cancel instead of
    // mrNone.
    if (!m_closedModal && m_modalResult == mrNone)
        m_modalResult = mrCancel;
    return m_modalResult;
}

void Form::SetModalResult(int result)
{
    m_modalResult = result;
    if (!m_modal || result == mrNone)
        return;
    // The check waits until the running handlers are done, and by then the form may be gone.
    std::weak_ptr<int> alive = m_alive;
    afterHandlers([this, alive] {
        if (!alive.expired())
            checkModalClose();
    });
}

bool Form::closeQuery()
{
    bool canClose = true;
    // A handler that fails refuses the close, even if it had left canClose true.
    if (OnCloseQuery && !guarded([&] { OnCloseQuery(this, canClose); }))
        canClose = false;
    return canClose;
}

void Form::checkModalClose()
{
    // m_closing stops a result set inside the close handlers from asking them again, and
    // m_closedModal stops a second close after the first was accepted.
    if (!m_modal || m_closedModal || m_closing || m_modalResult == mrNone)
        return;
    TCloseAction action = caHide;
    {
        // Reset also when a handler's error passes on to an outer handler, so the form can close later.
        struct Closing {
            bool& flag;
            explicit Closing(bool& f)
                : flag(f)
            {
                flag = true;
            }
            ~Closing() { flag = false; }
        } closing(m_closing);
        if (!closeQuery())
            action = caNone;
        else if (OnClose && !guarded([&] { OnClose(this, action); }))
            action = caNone;
    }
    if (action == caNone) {
        // After a refusal the showing goes on, and a later result can start a new attempt.
        m_modalResult = mrNone;
        return;
    }
    // Set before modalClosed is called, so the host finds the form closed when it is told.
    m_closedModal = true;
    if (action == caFree)
        Release();
    if (modalClosed)
        modalClosed();
}

void Form::Close()
{
    if (m_modal) {
        // A modal form closes through its result, so the close handlers are asked in
        // checkModalClose and not twice.
        SetModalResult(mrCancel);
        return;
    }
    if (m_closing || !closeQuery())
        return;
    TCloseAction action = caHide;
    if (OnClose && !guarded([&] { OnClose(this, action); }))
        return;
    switch (action) {
    case caHide:
        Hide();
        break;
    case caFree:
        Release();
        break;
    case caNone:
    // Both leave the form showing as it is.
    case caMinimize:
        break;
    }
}

void Form::Release()
{
    // A modal form is left to ShowModal, which hides it when it returns.
    if (m_showing && !m_modal)
        Hide();
    application().releaseLater(this);
    // The timer fires from the event loop, after the current handler has returned. The lambda does
    // not capture the form, so it still works if the form is destroyed earlier.
    QTimer::singleShot(0, [] { application().freeReleased(); });
}

void Form::BringToFront()
{
    if (m_showing) {
        widget()->raise();
        widget()->activateWindow();
    }
}

void Form::layoutAll()
{
    std::function<void(Control*)> walk = [&](Control* c) {
        QWidget* w = c->widget();
        if (!w)
            return;
        // Applies the widget's style and font now, as Qt otherwise waits until the widget is
        // shown.
        w->ensurePolished();
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Qt holds back resize events for hidden widgets, so a tab widget would not yet have
            // given its pages their size. The event sent here makes it do so.
            QResizeEvent resize(tabs->size(), tabs->size());
            QCoreApplication::sendEvent(tabs, &resize);
            for (QLayout* l : tabs->findChildren<QLayout*>())
                l->activate();
        }
        if (w->layout())
            w->layout()->activate();
        // A parent is aligned before its children, because their places depend on its final size.
        c->realign();
        for (Control* child : c->children())
            walk(child);
    };
    walk(this);
}

} // namespace ui
