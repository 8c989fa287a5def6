#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui {

// Routes a widget's events through its control.
class ControlEvents : public QObject {
public:
    explicit ControlEvents(Control* control)
        : m_control(control)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Control* c = m_control;
        switch (event->type()) {
        case QEvent::FocusIn: {
            Form* f = c->form();
            if (f && f != c && f->ActiveControl() != c && c->m_windowed)
                f->SetActiveControl(c);
            break;
        }
        case QEvent::KeyPress: {
            if (m_bypass)
                break;
            Form* f = c->form();
            // Only the active control (or the form when none is) dispatches, so that a key a widget
            // passes on to its parents is not handled twice.
            if (!f || (f->ActiveControl() != c && !(c == f && !f->ActiveControl())))
                break;
            auto* key = static_cast<QKeyEvent*>(event);
            const Word vk = virtualKey(key->key());
            QChar ch;
            if (vk == VK_RETURN)
                ch = QChar(13);
            else if (vk == VK_ESCAPE)
                ch = QChar(27);
            else if (vk == VK_BACK)
                ch = QChar(8);
            else if (vk == VK_TAB)
                ch = QChar(9);
            else if (key->text().size() == 1 && key->text()[0].isPrint())
                ch = key->text()[0];
            ShiftState shift = shiftState(key->modifiers());
            if (key->key() == Qt::Key_Backtab)
                shift |= ssShift;
            const QChar typed = ch;
            if (f->keyDown(vk, shift, ch))
                return true;
            if (ch != typed && !typed.isNull() && typed.isPrint()) {
                // A key handler replaced the character: the widget types the new one instead.
                QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(ch));
                m_bypass = true;
                QCoreApplication::sendEvent(watched, &replaced);
                m_bypass = false;
                return true;
            }
            break;
        }
        case QEvent::Resize:
            if (watched == c->clientWidget() || watched == c->widget())
                c->realign();
            break;
        case QEvent::ContextMenu:
            if (c->PopupMenu()) {
                const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
                c->PopupMenu()->Popup(at.x(), at.y());
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            m_pressed = false;
            c->fire(c->OnDblClick);
            break;
        case QEvent::MouseButtonPress:
            // A label's widget has no click of its own: it takes the left press (so that the
            // release comes back to it) and a release over it is a click.
            if (watched == c->widget() && dynamic_cast<Label*>(c)
                && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_pressed = true;
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_pressed && watched == c->widget()
                && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_pressed = false;
                if (c->widget()->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    c->Click();
                return true;
            }
            break;
        case QEvent::Close:
            if (auto* f = dynamic_cast<Form*>(c); f && watched == c->widget()) {
                event->ignore();
                guarded([f] { f->Close(); });
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    Control* m_control;
    bool m_bypass = false;
    bool m_pressed = false;
};

namespace {
const char windowProperty[] = "norvaWindow";

// The control of each widget made by this layer, for as long as the widget lives (a dynamic
// property costs a walk of the widget's meta-object and an event on every control built).
QHash<const QObject*, Control*>& controlsByWidget()
{
    // Never destroyed: a widget may outlive the statics.
    static auto* controls = new QHash<const QObject*, Control*>;
    return *controls;
}

// A widget that inherits its control's font from its parent gets it as its own before the parent's
// font changes or it leaves the parent.
void keepOwnFont(Control& c)
{
    if (QWidget* w = c.widget(); w && !w->testAttribute(Qt::WA_SetFont))
        w->setFont(c.Font().qfont());
}
} // namespace

QWidget* Control::newWindow()
{
    auto* w = make<QWidget>();
    w->setProperty(windowProperty, true);
    return w;
}

Control::Control(Component* owner, const QString& name, Control* parent, const QString& className,
    QWidget* widget, bool windowed)
    : Component(owner, name, className)
    , m_windowed(windowed)
    , m_widget(widget)
    , m_events(std::make_unique<ControlEvents>(this))
{
    widget->setObjectName(name);
    controlsByWidget().insert(widget, this);
    QObject::connect(widget, &QObject::destroyed, [widget] { controlsByWidget().remove(widget); });
    widget->setFocusPolicy(windowed ? Qt::StrongFocus : Qt::NoFocus);
    // A widget made on its parent's widget inherits the parent's font; when that is the control's
    // own, it is not set again (each set resolves the font and announces it). Such a widget keeps
    // its font when the parent's changes or it leaves the parent (keepOwnFont).
    if (!widget->parentWidget() || widget->font() != m_font.qfont())
        widget->setFont(m_font.qfont());
    m_font.changed = [this] {
        if (m_widget) {
            for (Control* child : m_children)
                keepOwnFont(*child);
            // A change of colour alone leaves an inherited font that is already the control's.
            const QFont font = m_font.qfont();
            if (m_widget->testAttribute(Qt::WA_SetFont) || m_widget->font() != font)
                m_widget->setFont(font);
            applyColors();
        }
    };
    watch(widget);
    if (!parent && !widget->property(windowProperty).toBool())
        parent = dynamic_cast<Form*>(owner);
    if (parent)
        attach(parent);
}

QWidget* Control::clientFor(Component* owner, Control* parent)
{
    if (!parent)
        parent = dynamic_cast<Form*>(owner);
    return parent ? parent->clientWidget() : nullptr;
}

Control::~Control()
{
    const std::vector<Control*> children = m_children;
    for (Control* child : children)
        child->detach();
    if (m_parent)
        detach();
    m_events.reset();
    delete m_widget.data();
}

Control* Control::of(const QWidget* widget)
{
    const auto& controls = controlsByWidget();
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto it = controls.constFind(w); it != controls.cend())
            return *it;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void Control::watch(QWidget* widget)
{
    widget->installEventFilter(m_events.get());
}

void Control::attach(Control* parent)
{
    m_parent = parent;
    parent->m_children.push_back(this);
    if (m_windowed)
        parent->m_tabList.push_back(this);
    if (m_widget) {
        QWidget* client = parent->clientWidget();
        if (m_widget->parentWidget() != client) {
            keepOwnFont(*this);
            m_widget->setParent(client);
        }
        // A sized widget placed on a parent not yet shown is shown with it, as it is: showing it now
        // would only polish it early. A widget without a size of its own takes its size hint here.
        if (!m_visible || client->isVisible() || m_widget->isHidden()
            || !m_widget->testAttribute(Qt::WA_Resized))
            m_widget->setVisible(m_visible);
    }
    parentChanged();
}

void Control::detach()
{
    Control* parent = m_parent;
    if (!parent)
        return;
    if (Form* f = form())
        f->forget(this);
    auto& c = parent->m_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    auto& t = parent->m_tabList;
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
    m_parent = nullptr;
    if (m_widget) {
        m_widget->hide();
        keepOwnFont(*this);
        m_widget->setParent(nullptr);
    }
}

void Control::SetParent(Control* parent)
{
    if (parent == m_parent)
        return;
    Control* old = m_parent;
    detach();
    if (parent)
        attach(parent);
    if (old)
        old->realign();
}

void Control::parentChanged()
{
    // A tool bar closes the gap a hidden button leaves.
    if (m_parent && (m_align != alNone || dynamic_cast<ToolBar*>(m_parent)))
        m_parent->realign();
}

Form* Control::form() const
{
    for (const Control* c = this; c; c = c->m_parent)
        if (auto* f = dynamic_cast<const Form*>(c))
            return const_cast<Form*>(f);
    return nullptr;
}

void Control::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void Control::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible);
    if (!visible)
        if (Form* f = form(); f && f->ActiveControl()) {
            for (Control* c = f->ActiveControl(); c; c = c->m_parent)
                if (c == this) {
                    f->forget(f->ActiveControl());
                    break;
                }
        }
    // A tool bar closes the gap a hidden button leaves.
    if (m_parent && (m_align != alNone || dynamic_cast<ToolBar*>(m_parent)))
        m_parent->realign();
}

bool Control::reachable() const
{
    for (const Control* c = this; c && !dynamic_cast<const Form*>(c); c = c->m_parent) {
        if (!c->m_enabled || !c->m_visible)
            return false;
        if (auto* sheet = dynamic_cast<const TabSheet*>(c))
            if (!sheet->pageControl() || sheet->pageControl()->ActivePage() != sheet)
                return false;
    }
    return true;
}

void Control::SetHint(const QString& hint)
{
    m_hint = hint;
    if (m_widget)
        m_widget->setToolTip(hint);
}

void Control::SetShowHint(bool show)
{
    m_showHint = show;
}

void Control::SetColor(TColor color)
{
    m_color = color;
    applyColors();
}

namespace {

// The palette a starting palette becomes for a key (the colours that went into it), made by build.
// Controls on one parent start from one palette and mostly take the same colours: the palettes last
// made are handed out again (shared). Each kind of palette (each build) keeps its own.
template<class Build> QPalette madeOnce(const QPalette& base, const std::array<int, 3>& key, Build build)
{
    struct Made {
        QPalette base;
        std::array<int, 3> key;
        QPalette palette;
    };
    static auto* made = new std::vector<Made>; // never destroyed: palettes outlive the statics
    for (const Made& m : *made)
        if (m.key == key && m.base.resolveMask() == base.resolveMask() && m.base == base)
            return m.palette;
    QPalette p = base;
    build(p);
    if (made->size() >= 16)
        made->erase(made->begin());
    made->push_back({ base, key, p });
    return p;
}

// Puts a control's colour and its font's into a palette.
void setControlColors(QPalette& p, TColor color, TColor fontColor)
{
    const QColor back = toQColor(color);
    const QColor fore = toQColor(fontColor);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::ButtonText, fore);
    p.setColor(QPalette::Text, fore);
}

// An editor's background and disabled text (see applyEditColors).
void setEditColors(QPalette& p, TColor color, bool readOnlyLook)
{
    const QColor own = toQColor(color);
    const QColor face = color == clWindow ? toQColor(clBtnFace) : own;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        p.setColor(group, QPalette::Base, readOnlyLook ? face : own);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::Text, toQColor(clGrayText));
}

} // namespace

void Control::applyColors()
{
    if (!m_widget)
        return;
    const TColor fontColor = m_font.Color();
    m_widget->setPalette(madeOnce(m_widget->palette(), { m_color, fontColor, 0 },
        [&](QPalette& p) { setControlColors(p, m_color, fontColor); }));
}

void Control::refreshReadOnlyLook()
{
    if (looksReadOnly() != m_readOnlyLook)
        applyColors();
}

void Control::applyEditColors(QWidget& editor)
{
    m_readOnlyLook = looksReadOnly();
    // Each palette set is propagated and announced: the control's own widget is set once.
    if (&editor != m_widget)
        Control::applyColors();
    const bool own = &editor == m_widget;
    const TColor fontColor = m_font.Color();
    editor.setPalette(madeOnce(editor.palette(),
        { m_color, own ? fontColor : 0, (m_readOnlyLook ? 1 : 0) | (own ? 2 : 0) }, [&](QPalette& p) {
            if (own)
                setControlColors(p, m_color, fontColor);
            setEditColors(p, m_color, m_readOnlyLook);
        }));
}

void Control::nameChanged()
{
    if (m_widget)
        m_widget->setObjectName(Name());
}

int Control::Left() const
{
    return m_widget ? m_widget->x() : 0;
}
int Control::Top() const
{
    return m_widget ? m_widget->y() : 0;
}
int Control::Width() const
{
    return m_widget ? m_widget->width() : 0;
}
int Control::Height() const
{
    return m_widget ? m_widget->height() : 0;
}
void Control::SetLeft(int left)
{
    SetBounds(left, Top(), Width(), Height());
}
void Control::SetTop(int top)
{
    SetBounds(Left(), top, Width(), Height());
}
void Control::SetWidth(int width)
{
    SetBounds(Left(), Top(), width, Height());
}
void Control::SetHeight(int height)
{
    SetBounds(Left(), Top(), Width(), height);
}

void Control::SetBounds(int left, int top, int width, int height)
{
    if (!m_widget)
        return;
    m_widget->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (m_parent)
        m_parent->realign();
    realign();
}

void Control::setDefaultSize(int width, int height)
{
    if (m_widget)
        m_widget->resize(width, height);
}

void Control::SetAlign(TAlign align)
{
    m_align = align;
    if (m_parent)
        m_parent->realign();
}

void Control::realign()
{
    QWidget* client = clientWidget();
    if (!client)
        return;
    QRect r = client->rect();
    auto place = [](Control* c, const QRect& g) {
        if (c->m_widget && c->m_widget->geometry() != g) {
            c->m_widget->setGeometry(g);
            c->realign();
        }
    };
    for (Control* c : m_children)
        if (c->m_visible && c->m_align == alTop) {
            place(c, QRect(r.left(), r.top(), r.width(), c->Height()));
            r.setTop(r.top() + c->Height());
        }
    for (Control* c : m_children)
        if (c->m_visible && c->m_align == alBottom) {
            place(c, QRect(r.left(), r.bottom() - c->Height() + 1, r.width(), c->Height()));
            r.setBottom(r.bottom() - c->Height());
        }
    for (Control* c : m_children)
        if (c->m_visible && c->m_align == alLeft) {
            place(c, QRect(r.left(), r.top(), c->Width(), r.height()));
            r.setLeft(r.left() + c->Width());
        }
    for (Control* c : m_children)
        if (c->m_visible && c->m_align == alRight) {
            place(c, QRect(r.right() - c->Width() + 1, r.top(), c->Width(), r.height()));
            r.setRight(r.right() - c->Width());
        }
    for (Control* c : m_children)
        if (c->m_visible && c->m_align == alClient)
            place(c, QRect(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height())));
}

int Control::TabOrder() const
{
    if (!m_parent || !m_windowed)
        return -1;
    const auto& t = m_parent->m_tabList;
    return static_cast<int>(std::find(t.begin(), t.end(), this) - t.begin());
}

void Control::SetTabOrder(int order)
{
    if (!m_parent || !m_windowed)
        return;
    auto& t = m_parent->m_tabList;
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
    order = std::clamp(order, 0, static_cast<int>(t.size()));
    t.insert(t.begin() + order, this);
}

bool Control::CanFocus() const
{
    return m_windowed && form() && reachable();
}

void Control::SetFocus()
{
    Form* f = form();
    if (!f)
        return;
    if (!CanFocus())
        throw std::runtime_error("Cannot focus a disabled or invisible window");
    f->SetActiveControl(this);
}

bool Control::Focused() const
{
    Form* f = form();
    return f && f->ActiveControl() == this;
}

void Control::SetPopupMenu(ui::PopupMenu* menu)
{
    m_popupMenu = menu;
    if (m_widget)
        m_widget->setContextMenuPolicy(menu ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void Control::Refresh()
{
    if (m_widget)
        m_widget->update();
}

void Control::Click()
{
    fire(OnClick);
}

void Control::fire(const NotifyEvent& handler)
{
    if (handler)
        guarded([&] { handler(this); });
}

} // namespace ui
