/*
 * Plays a person's input on controls by sending Qt events or calling the click paths of the
 * widgets. An action on a control first checks that it can be reached, then moves the focus, and
 * only then acts, since leaving the old control may run handlers that keep the focus or change the
 * form. Typed text and named keys both end as a press and release pair sent to the widget that
 * really edits. What a person could not do is reported as a std::runtime_error.
 */
#include "platform/ui/Person.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui::person {

namespace {

// Builds messages such as "Copy (TMenuItem) is disabled or not visible".
[[noreturn]] void cannot(const Component& c, const char* why)
{
    throw std::runtime_error(
        QStringLiteral("%1 (%2) %3").arg(c.Name(), c.ClassName(), QLatin1String(why)).toStdString());
}

void reachableOrThrow(const Control& c)
{
    if (!c.reachable())
        cannot(c, "is disabled or not visible");
    if (const Form* f = c.form(); f && !f->Enabled())
        cannot(c, "is on a disabled form");
}

// Takes the focus as a click does; false when an exit handler kept it elsewhere.
bool takeFocus(Control& c)
{
    // A control that cannot take the focus, or has no form, counts as success, so that a click on
    // it still goes ahead.
    if (!c.windowed() || !c.CanFocus())
        return true;
    Form* f = c.form();
    if (!f)
        return true;
    // Handlers run during this call can send the focus elsewhere, so success is read back from the
    // form afterwards.
    f->SetActiveControl(&c);
    return f->ActiveControl() == &c;
}

// Events are sent straight to a widget, without Qt's routing by focus, so the line edit inside an
// editable combo box or a spin box has to be picked out here.
QWidget* keyTarget(Control& c)
{
    QWidget* w = c.widget();
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(w))
        if (QLineEdit* inner = w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            return inner;
    return w;
}

void send(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and the handlers have run by the time this returns.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void sendShortCut(QWidget* target, const QString& keyText)
{
    const ShortCut s = TextToShortCut(keyText);
    const int key = qtKey(s.key);
    // Thrown before any event goes out, so a misspelt key name has no partial effect.
    if (!key)
        throw std::runtime_error(QStringLiteral("unknown key %1").arg(keyText).toStdString());
    // Editors insert the text of the event, not its key code. "A" carries "a", "Shift+A" carries
    // "A", and "Ctrl+S" carries nothing, so it can act as a command without typing a letter.
    QString text;
    if (s.key == VK_RETURN)
        text = QStringLiteral("\r");
    else if (s.key == VK_ESCAPE)
        text = QString(QChar(27));
    else if (s.key == VK_TAB)
        text = QStringLiteral("\t");
    else if (s.key == VK_BACK)
        text = QString(QChar(8));
    else if (s.key == VK_SPACE)
        text = QStringLiteral(" ");
    else if (((s.key >= 'A' && s.key <= 'Z') || (s.key >= '0' && s.key <= '9'))
        && !(s.shift & (ssCtrl | ssAlt)))
        text = (s.shift & ssShift) ? QString(QChar(s.key)) : QString(QChar(s.key)).toLower();
    send(target, key, qtModifiers(s.shift), text);
}

} // namespace

void focus(Control& control)
{
    reachableOrThrow(control);
    if (!control.CanFocus())
        cannot(control, "cannot take the focus");
    // The result is dropped: when an exit handler holds on to the focus, no error is raised, and
    // type and press look up the active control afterwards.
    takeFocus(control);
}

void click(Control& control)
{
    reachableOrThrow(control);
    // A refused focus ends the click silently, just as the old control's exit handler would stop a
    // person.
    if (!takeFocus(control))
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget())) {
        // Checked after the focus has moved, so a read-only box still takes the focus but keeps
        // its mark.
        if (auto* check = dynamic_cast<CheckBox*>(&control); check && check->ReadOnly())
            return;
        button->click();
        return;
    }
    if (dynamic_cast<Label*>(&control)) {
        // Through the mouse, as the label's widget gets a person's click.
        QWidget* w = control.widget();
        const QPointF at = QRectF(w->rect()).center();
        QMouseEvent press(
            QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The release reports no buttons held, since the left one is already up at that moment.
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
        return;
    }
    control.Click();
}

void click(MenuItem& item)
{
    // MenuItem::Click checks only the item's own enabled flag, while a person could not open a
    // disabled or hidden parent menu. The error names the item asked for, not the parent that
    // blocks it.
    for (MenuItem* i = &item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            cannot(item, "is disabled or not visible");
    item.Click();
}

void type(Control& control, const QString& text)
{
    focus(control);
    Form* f = control.form();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A character outside the basic plane is one key press carrying both of its halves.
        const qsizetype length
            = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString typed = text.mid(i, length);
        // Skips the second half of a pair: a letter, a character outside the basic plane and
        // another letter are four units but three key presses.
        i += length - 1;
        // The focus may move while typing (Enter as Tab); keys go where the focus is.
        Control* target = f && f->ActiveControl() ? f->ActiveControl() : &control;
        // Qt's codes for printable ASCII equal the upper-case character, so 'a' gives 0x41, which
        // is Qt::Key_A. Other characters, such as 'é', keep key 0 and are carried by the text
        // alone.
        int key = 0;
        const ushort u = ch.toUpper().unicode();
        if (ch == QLatin1Char('\r'))
            key = Qt::Key_Return;
        else if (ch == QLatin1Char('\t'))
            key = Qt::Key_Tab;
        else if (ch == QChar(8))
            key = Qt::Key_Backspace;
        else if (ch == QChar(27))
            key = Qt::Key_Escape;
        else if (u >= 0x20 && u < 0x7F)
            key = u;
        send(keyTarget(*target), key, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, typed);
    }
}

void fill(Control& control, const QString& text)
{
    focus(control);
    if (auto* edit = qobject_cast<QLineEdit*>(keyTarget(control))) {
        // Deleting from code works on a read-only line edit too, so the refusal has to be
        // explicit.
        if (edit->isReadOnly())
            cannot(control, "is read-only");
        // Removing the selection is an editing step that emits textEdited, which
        // QLineEdit::setText would not do.
        edit->selectAll();
        edit->del();
    } else {
        control.SetText({});
    }
    // Checks and focuses once more, so if a handler run by the clearing disabled the control, this
    // throws instead of typing.
    type(control, text);
}

void press(Control& control, const QString& key)
{
    // Overloads are picked by static type, so a form passed as a Control is sent on to the form
    // version here.
    if (auto* f = dynamic_cast<Form*>(&control)) {
        press(*f, key);
        return;
    }
    focus(control);
    Form* f = control.form();
    // Looked up after the focus change, because a handler may have made another control active.
    Control* target = f && f->ActiveControl() ? f->ActiveControl() : &control;
    sendShortCut(keyTarget(*target), key);
}

void press(Form& form, const QString& key)
{
    Control* target = form.ActiveControl();
    sendShortCut(target ? keyTarget(*target) : form.widget(), key);
}

void choose(ComboBox& combo, const QString& item)
{
    focus(combo);
    auto* q = qobject_cast<QComboBox*>(combo.widget());
    // Matches the whole text with its case; of items with equal texts the first is taken.
    const int index = q->findText(item);
    if (index < 0)
        throw std::runtime_error(QStringLiteral("%1 has no item %2").arg(combo.Name(), item).toStdString());
    combo.Pick(index);
}

void choose(RadioGroup& group, int index)
{
    reachableOrThrow(group);
    if (!takeFocus(group))
        return;
    auto* b = qobject_cast<QAbstractButton*>(group.button(index));
    // QAbstractButton::click does nothing on a disabled button, so without this check the call
    // would seem to succeed.
    if (b && !b->isEnabled())
        throw std::runtime_error(
            QStringLiteral("%1: the item %2 is disabled").arg(group.Name()).arg(index).toStdString());
    if (b)
        b->click();
    else
        throw std::runtime_error(
            QStringLiteral("%1 has no item %2").arg(group.Name()).arg(index).toStdString());
}

void choose(PageControl& pages, TabSheet& page)
{
    reachableOrThrow(pages);
    pages.selectByPerson(&page);
}

} // namespace ui::person
