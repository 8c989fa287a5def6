#include "host/ScriptedUi.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace host {

namespace {

[[noreturn]] void cannot(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

QObject& control(QWidget& form, const QString& name)
{
    if (QObject* found = form.findChild<QObject*>(name))
        return *found;
    cannot(QStringLiteral("the form %1 has no control named %2").arg(form.objectName(), name));
}

void mustBeEnabled(QObject& c, const QString& name)
{
    const auto* widget = qobject_cast<QWidget*>(&c);
    const auto* action = qobject_cast<QAction*>(&c);
    if ((widget && !widget->isEnabled()) || (action && !action->isEnabled()))
        cannot(QStringLiteral("the control %1 is disabled").arg(name));
}

// Gives the control the focus as a click does: the form's enter handlers (and the exit handlers
// of the control left) run on the focus events.
void enter(QWidget& widget, const QString& name)
{
    if (!widget.isEnabled() || widget.focusPolicy() == Qt::NoFocus)
        cannot(QStringLiteral("the control %1 cannot take the focus").arg(name));
    widget.setFocus(Qt::MouseFocusReason);
}

// Presses Tab on the control that has the focus: the form moves the focus to the next control in
// its tab order, and the exit handler of the control left runs.
void leaveWithTab(QWidget& form)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != form.window())
        cannot(QStringLiteral("no control of the form %1 has the focus").arg(form.objectName()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(focused, &press);
    QApplication::sendEvent(focused, &release);
}

void setText(QObject& c, const FormAction& a)
{
    const QString text = a.value.toString();
    if (auto* edit = qobject_cast<QLineEdit*>(&c)) {
        // As typed over the selected text: textEdited follows, and editingFinished when it is left.
        edit->selectAll();
        edit->insert(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&c)) {
        memo->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&c)) {
        rich->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(&c); combo && !combo->isEditable()) {
        // Picked from the list as a person does: the item becomes current and the combo reports it
        // activated, which is where a module's lookup writes the chosen key.
        const int index = combo->findText(text);
        if (index < 0)
            cannot(QStringLiteral("the control %1 has no item \"%2\"").arg(a.control, text));
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        Q_EMIT combo->textActivated(combo->itemText(index));
    } else {
        const QMetaProperty user = c.metaObject()->userProperty();
        if (!user.isValid() || !user.write(&c, a.value))
            cannot(QStringLiteral("the control %1 takes no text or value").arg(a.control));
    }
}

void choosePage(QObject& c, const FormAction& a)
{
    auto choose = [&](int count, const std::function<QWidget*(int)>& page,
                      const std::function<QString(int)>& label, const std::function<void(int)>& set) {
        int index = -1;
        if (a.value.typeId() == QMetaType::Int)
            index = a.value.toInt();
        else
            for (int i = 0; i < count && index < 0; ++i)
                if (page(i)->objectName() == a.value.toString() || label(i) == a.value.toString())
                    index = i;
        if (index < 0 || index >= count)
            cannot(QStringLiteral("the page control %1 has no page %2").arg(a.control, a.value.toString()));
        set(index);
    };
    if (auto* tabs = qobject_cast<QTabWidget*>(&c)) {
        choose(
            tabs->count(), [&](int i) { return tabs->widget(i); }, [&](int i) { return tabs->tabText(i); },
            [&](int i) {
                if (!tabs->isTabEnabled(i))
                    cannot(
                        QStringLiteral("the page %1 of %2 is disabled").arg(a.value.toString(), a.control));
                tabs->setCurrentIndex(i);
            });
    } else if (auto* stack = qobject_cast<QStackedWidget*>(&c)) {
        choose(
            stack->count(), [&](int i) { return stack->widget(i); }, [](int) { return QString(); },
            [&](int i) { stack->setCurrentIndex(i); });
    } else {
        cannot(QStringLiteral("the control %1 is not a page control").arg(a.control));
    }
}

void pressKey(QWidget& form, const FormAction& a)
{
    QWidget* target = nullptr;
    if (!a.control.isEmpty()) {
        target = qobject_cast<QWidget*>(&control(form, a.control));
        if (!target)
            cannot(QStringLiteral("the control %1 takes no keys").arg(a.control));
        target->setFocus();
    } else {
        target = form.focusWidget() ? form.focusWidget() : &form;
    }
    const QKeyCombination key = QKeySequence::fromString(a.key, QKeySequence::PortableText)[0];
    const QString text
        = key.keyboardModifiers() & ~Qt::ShiftModifier ? QString() : QKeySequence(key.key()).toString();
    const QString typed = text.size() == 1
        ? (key.keyboardModifiers() & Qt::ShiftModifier ? text : text.toLower())
        : QString();
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), typed);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), typed);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The grid a row action works on: the control itself, or the one item view a container control
// (a grid holding its table view) has inside it; the drop-down lists of combos, which are windows
// of their own, and the views inside a view do not count.
QAbstractItemView* gridOf(QObject& c, const QString& name)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(&c))
        return view;
    auto* container = qobject_cast<QWidget*>(&c);
    if (!container)
        return nullptr;
    QList<QAbstractItemView*> views = container->findChildren<QAbstractItemView*>();
    views.removeIf([container](const QAbstractItemView* v) {
        if (v->window() != container->window())
            return true;
        // A table's headers (item views, too) and the views of its cell editors are parts of it.
        for (const QWidget* up = v->parentWidget(); up && up != container; up = up->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(up))
                return true;
        return false;
    });
    if (views.isEmpty())
        cannot(QStringLiteral("the control %1 holds no grid").arg(name));
    if (views.size() > 1)
        cannot(QStringLiteral("the control %1 holds %2 grids, not one").arg(name).arg(views.size()));
    return views.front();
}

void selectRow(QObject& c, const FormAction& a)
{
    QAbstractItemView* view = gridOf(c, a.control);
    if (!view || !view->model())
        cannot(QStringLiteral("the control %1 is not a grid").arg(a.control));
    if (a.row >= view->model()->rowCount())
        cannot(QStringLiteral("the grid %1 has %2 rows, no row %3")
                   .arg(a.control)
                   .arg(view->model()->rowCount())
                   .arg(a.row));
    const QModelIndex index = view->model()->index(a.row, 0);
    view->setCurrentIndex(index);
    if (view->selectionModel())
        view->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Makes a form the active window while its actions are played, as the window a person works in,
// so that focus changes send focus events (offscreen, too, where no window is ever activated by
// the platform); the window active before is active again afterwards.
class ActiveWindow {
private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_before;

public:
    explicit ActiveWindow(QWidget& form)
        : m_window(form.window())
        , m_before(QApplication::activeWindow())
    {
    }
    ActiveWindow(const ActiveWindow&) = delete;
    ActiveWindow& operator=(const ActiveWindow&) = delete;
    ~ActiveWindow()
    {
        if (QApplication::activeWindow() == m_window)
            QApplication::setActiveWindow(m_before);
    }

    // Again before each action: a form shown by an earlier action may have taken the activation.
    void activate() const
    {
        if (m_window && QApplication::activeWindow() != m_window)
            QApplication::setActiveWindow(m_window);
    }
};

} // namespace

ScriptedUi::ScriptedUi(const Scenario& scenario, Transcript& transcript)
    : m_transcript(transcript)
    , m_clock(scenario.clock)
    , m_dialogs(scenario.dialogs.begin(), scenario.dialogs.end())
    , m_forms(scenario.forms.begin(), scenario.forms.end())
{
}

void ScriptedUi::fail(const QString& what)
{
    m_transcript.write(what);
    if (!m_failure)
        m_failure = what;
    cannot(what);
}

QDateTime ScriptedUi::now() const
{
    return m_clock.value_or(QDateTime());
}

DialogReply ScriptedUi::dialog(
    const QString& kind, const QString& caption, const QString& text, const QStringList& buttons)
{
    (void)caption;
    const QString shown = QStringLiteral("DIALOG %1: %2").arg(kind, text);
    if (m_dialogs.empty())
        fail(QStringLiteral("UNEXPECTED ") + shown);
    const DialogAnswer expected = m_dialogs.front();
    if (expected.text != text || (!expected.kind.isEmpty() && expected.kind != kind))
        fail(QStringLiteral("UNEXPECTED %1 (the scenario expects %2: %3)")
                 .arg(shown, expected.kind.isEmpty() ? QStringLiteral("a dialog") : expected.kind,
                     expected.text));
    if (!buttons.isEmpty() && !buttons.contains(expected.answer))
        fail(QStringLiteral("UNEXPECTED %1 (it has no button %2, only %3)")
                 .arg(shown, expected.answer, buttons.join(QStringLiteral(", "))));
    m_dialogs.pop_front();
    QString line = shown + QStringLiteral(" -> ") + expected.answer;
    if (expected.input)
        line += QStringLiteral(" \"%1\"").arg(*expected.input);
    m_transcript.write(line);
    return { expected.answer, expected.input.value_or(QString()) };
}

const FormScript& ScriptedUi::nextForm(QWidget* form, const QString& className, bool modal)
{
    const QString shown = QStringLiteral("FORM %1%2: %3")
                              .arg(className, modal ? QStringLiteral(" (modal)") : QString(),
                                  form ? form->windowTitle() : QString());
    if (m_forms.empty())
        fail(QStringLiteral("UNEXPECTED ") + shown);
    if (m_forms.front().className != className)
        fail(QStringLiteral("UNEXPECTED %1 (the scenario expects %2)").arg(shown, m_forms.front().className));
    m_transcript.write(shown);
    return m_forms.front();
}

void ScriptedUi::play(QWidget& form, const FormAction& a)
{
    switch (a.kind) {
    case FormAction::Kind::Set: {
        // A person cannot type into a disabled or read-only control.
        QObject& c = control(form, a.control);
        mustBeEnabled(c, a.control);
        if (c.property("readOnly").toBool())
            cannot(QStringLiteral("the control %1 is read-only").arg(a.control));
        auto* widget = qobject_cast<QWidget*>(&c);
        const bool focusable = widget && widget->focusPolicy() != Qt::NoFocus;
        if (focusable)
            enter(*widget, a.control);
        setText(c, a);
        if (focusable && widget->hasFocus())
            leaveWithTab(form);
        break;
    }
    case FormAction::Kind::Focus: {
        auto* widget = qobject_cast<QWidget*>(&control(form, a.control));
        if (!widget)
            cannot(QStringLiteral("the control %1 cannot take the focus").arg(a.control));
        enter(*widget, a.control);
        break;
    }
    case FormAction::Kind::Tab:
        leaveWithTab(form);
        break;
    case FormAction::Kind::Check: {
        auto* box = qobject_cast<QAbstractButton*>(&control(form, a.control));
        if (!box || !box->isCheckable())
            cannot(QStringLiteral("the control %1 is not a check box").arg(a.control));
        mustBeEnabled(*box, a.control);
        if (box->isChecked() != a.value.toBool())
            box->click();
        break;
    }
    case FormAction::Kind::Page:
        choosePage(control(form, a.control), a);
        break;
    case FormAction::Kind::Click:
    case FormAction::Kind::Menu: {
        QObject& c = control(form, a.control);
        mustBeEnabled(c, a.control);
        if (auto* button = qobject_cast<QAbstractButton*>(&c); button && a.kind == FormAction::Kind::Click)
            button->click();
        else if (auto* action = qobject_cast<QAction*>(&c))
            action->trigger();
        else
            cannot(QStringLiteral("the control %1 is not a %2")
                       .arg(a.control,
                           a.kind == FormAction::Kind::Click ? QStringLiteral("button")
                                                             : QStringLiteral("menu item")));
        break;
    }
    case FormAction::Kind::Key:
        pressKey(form, a);
        break;
    case FormAction::Kind::Row:
        selectRow(control(form, a.control), a);
        break;
    }
}

QString ScriptedUi::showModal(QWidget* form, const QString& className)
{
    const FormScript script = nextForm(form, className, true);
    m_forms.pop_front();
    const ActiveWindow active(*form);
    for (const FormAction& action : script.actions) {
        try {
            active.activate();
            play(*form, action);
        } catch (const std::runtime_error& e) {
            if (m_failure)
                throw; // a dialog or form inside the action was not expected: already told
            fail(QStringLiteral("FAILED on %1: %2").arg(className, QString::fromStdString(e.what())));
        }
    }
    m_transcript.write(QStringLiteral("FORM %1 closed: %2").arg(className, script.result));
    return script.result;
}

void ScriptedUi::shown(QWidget* form, const QString& className)
{
    const FormScript script = nextForm(form, className, false);
    m_forms.pop_front();
    const ActiveWindow active(*form);
    for (const FormAction& action : script.actions) {
        try {
            active.activate();
            play(*form, action);
        } catch (const std::runtime_error& e) {
            if (m_failure)
                throw; // a dialog or form inside the action was not expected: already told
            fail(QStringLiteral("FAILED on %1: %2").arg(className, QString::fromStdString(e.what())));
        }
    }
}

QStringList ScriptedUi::leftOver() const
{
    QStringList out;
    for (const DialogAnswer& d : m_dialogs)
        out.append(QStringLiteral("NOT SHOWN: dialog %1").arg(d.text));
    for (const FormScript& f : m_forms)
        out.append(QStringLiteral("NOT SHOWN: form %1").arg(f.className));
    return out;
}

} // namespace host
