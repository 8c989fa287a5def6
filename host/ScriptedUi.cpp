#include "host/ScriptedUi.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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

// A menu-bar item by its name, with the menus a person opens on the way to it; null when the form's
// menu bars have none of that name.
QAction* menuItem(QWidget& form, const QString& name, QList<QAction*>& path)
{
    const std::function<QAction*(const QList<QAction*>&)> search
        = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions) {
            if (action->objectName() == name)
                return action;
            if (QMenu* menu = action->menu()) {
                path.append(action);
                if (QAction* found = search(menu->actions()))
                    return found;
                path.removeLast();
            }
        }
        return nullptr;
    };
    for (QMenuBar* bar : form.findChildren<QMenuBar*>()) {
        if (bar->window() != form.window())
            continue;
        path.clear();
        if (QAction* found = search(bar->actions()))
            return found;
    }
    return nullptr;
}

// A menu item as a person picks it: every menu on the way and the item itself shown and enabled.
QAction& reachableMenuItem(QWidget& form, const QString& name)
{
    QList<QAction*> path;
    QAction* item = qobject_cast<QAction*>(form.findChild<QObject*>(name));
    if (!item)
        item = menuItem(form, name, path);
    if (!item) {
        if (form.findChild<QObject*>(name))
            cannot(QStringLiteral("the control %1 is not a menu item").arg(name));
        cannot(QStringLiteral("the form %1 has no menu item named %2").arg(form.objectName(), name));
    }
    for (QAction* step : path) {
        if (!step->isVisible() || !step->isEnabled())
            cannot(QStringLiteral("the menu %1 holding %2 is %3")
                       .arg(step->objectName().isEmpty() ? step->text() : step->objectName(), name,
                           step->isVisible() ? QStringLiteral("disabled") : QStringLiteral("hidden")));
    }
    if (!item->isVisible())
        cannot(QStringLiteral("the menu item %1 is hidden").arg(name));
    if (!item->isEnabled())
        cannot(QStringLiteral("the control %1 is disabled").arg(name));
    return *item;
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
        // A combo of the module's controls picks as the open list does (its close-up handler too).
        if (combo->metaObject()->indexOfMethod("pick(int)") >= 0) {
            QMetaObject::invokeMethod(combo, "pick", Q_ARG(int, index));
            return;
        }
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        Q_EMIT combo->textActivated(combo->itemText(index));
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(&c); date && a.value.typeId() == QMetaType::QString
               && QDateTime::fromString(text, date->displayFormat()).isValid()) {
        // A date typed as the edit shows it ("01/05/2024"); other texts go to its value below.
        date->setDateTime(QDateTime::fromString(text, date->displayFormat()));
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

// Types a text into one cell of a grid and leaves it, as a person does: the row becomes current and
// the text is committed as the cell's editor commits it. A cell that cannot be edited refuses it.
void typeInCell(QObject& c, const FormAction& a)
{
    selectRow(c, a);
    QAbstractItemView* view = gridOf(c, a.control);
    QAbstractItemModel* model = view->model();
    int column = -1;
    for (int i = 0; i < model->columnCount() && column < 0; ++i)
        if (model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == a.column)
            column = i;
    if (column < 0)
        cannot(QStringLiteral("the grid %1 has no column \"%2\"").arg(a.control, a.column));
    const QModelIndex index = model->index(a.row, column);
    if (!(model->flags(index) & Qt::ItemIsEditable))
        cannot(QStringLiteral("the cell \"%1\" of row %2 of the grid %3 cannot be edited")
                   .arg(a.column)
                   .arg(a.row)
                   .arg(a.control));
    view->setCurrentIndex(index);
    model->setData(index, a.value.toString(), Qt::EditRole);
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
    , m_printers(scenario.printers)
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

void ScriptedUi::mustGoOn() const
{
    if (m_failure)
        cannot(*m_failure);
}

QDateTime ScriptedUi::now() const
{
    return m_clock.value_or(QDateTime());
}

DialogReply ScriptedUi::dialog(
    const QString& kind, const QString& caption, const QString& text, const QStringList& buttons)
{
    mustGoOn();
    const bool chooser = isChooserKind(kind);
    const QString titled = caption.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, caption);
    const QString shown
        = chooser ? QStringLiteral("DIALOG ") + titled : QStringLiteral("DIALOG %1: %2").arg(titled, text);
    if (m_dialogs.empty())
        fail(QStringLiteral("UNEXPECTED ") + shown);
    const DialogAnswer expected = m_dialogs.front();
    if (chooser || isChooserKind(expected.kind))
        return choose(expected, kind, caption, shown);
    nextAnswer(kind, text, buttons, shown);
    if (expected.checked)
        fail(QStringLiteral("UNEXPECTED %1 (the scenario answers a check box the dialog does not have)")
                 .arg(shown));
    QString line = shown + QStringLiteral(" -> ") + expected.answer;
    if (expected.input)
        line += QStringLiteral(" \"%1\"").arg(*expected.input);
    if (expected.printer)
        line += QStringLiteral(" impressora \"%1\"").arg(*expected.printer);
    if (expected.copies > 0)
        line += QStringLiteral(" %1 cópia(s)").arg(expected.copies);
    m_transcript.write(line);
    return { expected.answer, expected.printer.value_or(expected.input.value_or(QString())),
        expected.copies };
}

DialogAnswer ScriptedUi::nextAnswer(
    const QString& kind, const QString& text, const QStringList& buttons, const QString& shown)
{
    if (m_dialogs.empty())
        fail(QStringLiteral("UNEXPECTED ") + shown);
    const DialogAnswer expected = m_dialogs.front();
    if (isChooserKind(expected.kind) || expected.text != text
        || (!expected.kind.isEmpty() && expected.kind != kind))
        fail(QStringLiteral("UNEXPECTED %1 (the scenario expects %2: %3)")
                 .arg(shown, expected.kind.isEmpty() ? QStringLiteral("a dialog") : expected.kind,
                     expected.text));
    if (!buttons.isEmpty() && !buttons.contains(expected.answer))
        fail(QStringLiteral("UNEXPECTED %1 (it has no button %2, only %3)")
                 .arg(shown, expected.answer, buttons.join(QStringLiteral(", "))));
    m_dialogs.pop_front();
    return expected;
}

// "DIALOG custom "Reimpressão de Carta frete": … -> Yes, [x] Modo Rascunho. -> [ ]": the box's
// state before and after the person's answer.
DialogReply ScriptedUi::checkBoxDialog(const QString& caption, const QString& text,
    const QStringList& buttons, const QString& checkCaption, bool checked)
{
    mustGoOn();
    const QString kind = QStringLiteral("custom");
    const QString titled = caption.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, caption);
    const QString shown = QStringLiteral("DIALOG %1: %2").arg(titled, text);
    const DialogAnswer expected = nextAnswer(kind, text, buttons, shown);
    if (expected.input)
        fail(
            QStringLiteral("UNEXPECTED %1 (the scenario types into a box that asks for no text)").arg(shown));
    const bool after = expected.checked.value_or(checked);
    const auto mark = [](bool on) { return on ? QStringLiteral("[x]") : QStringLiteral("[ ]"); };
    m_transcript.write(QStringLiteral("%1 -> %2, %3 %4 -> %5")
                           .arg(shown, expected.answer, mark(checked), checkCaption, mark(after)));
    DialogReply reply;
    reply.button = expected.answer;
    reply.checked = after;
    return reply;
}

void ScriptedUi::printed(const QStringList& lines)
{
    for (const QString& line : lines)
        m_transcript.write(QStringLiteral("PRINT: ") + line);
}

void ScriptedUi::previewed(const QStringList& lines)
{
    for (const QString& line : lines)
        m_transcript.write(QStringLiteral("PREVIEW: ") + line);
}

// A file handed to the desktop shows with its size and whether it is a PDF, so that the transcript
// tells what a person would have seen open or print.
void ScriptedUi::shell(const QString& verb, const QString& target)
{
    QString shown = target;
    if (const QFileInfo info(target); info.isAbsolute() && info.isFile()) {
        QFile file(target);
        const bool pdf = file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
        shown += QStringLiteral(" (%1 bytes%2)")
                     .arg(info.size())
                     .arg(pdf ? QStringLiteral(", PDF") : QString());
    } else if (info.isAbsolute() && !target.contains(QLatin1String("://"))) {
        shown += QStringLiteral(" (no such file)");
    }
    m_transcript.write(QStringLiteral("SHELL %1 %2").arg(verb, shown));
}

bool ScriptedUi::wait(int milliseconds)
{
    if (m_clock)
        m_clock = m_clock->addMSecs(milliseconds);
    m_transcript.write(QStringLiteral("WAIT %1 ms").arg(milliseconds));
    return true;
}

// A file or folder chooser is answered by its own kind only; the path must be one a person could
// pick there: an existing file to open, an existing folder, a file to save in an existing folder.
DialogReply ScriptedUi::choose(
    const DialogAnswer& expected, const QString& kind, const QString& title, const QString& shown)
{
    if (expected.kind != kind)
        fail(QStringLiteral("UNEXPECTED %1 (the scenario expects %2: %3)")
                 .arg(shown, expected.kind.isEmpty() ? QStringLiteral("a dialog") : expected.kind,
                     expected.text));
    if (!expected.text.isEmpty() && expected.text != title)
        fail(
            QStringLiteral("UNEXPECTED %1 (the scenario expects %2 \"%3\")").arg(shown, kind, expected.text));
    if (expected.answer == QLatin1String("OK")) {
        const QFileInfo path(expected.path);
        QString problem;
        if (kind == QLatin1String("open") && !path.isFile())
            problem = QStringLiteral("no file %1 to open");
        else if (kind == QLatin1String("folder") && !path.isDir())
            problem = QStringLiteral("no folder %1");
        else if (kind == QLatin1String("save") && (path.isDir() || !QFileInfo(path.absolutePath()).isDir()))
            problem = path.isDir() ? QStringLiteral("%1 is a folder, no file to save")
                                   : QStringLiteral("no folder to save %1 in");
        if (!problem.isEmpty())
            fail(QStringLiteral("FAILED on %1: %2").arg(shown, problem.arg(expected.path)));
    }
    m_dialogs.pop_front();
    QString line = shown + QStringLiteral(" -> ") + expected.answer;
    if (expected.answer == QLatin1String("OK"))
        line += QStringLiteral(" \"%1\"").arg(expected.path);
    m_transcript.write(line);
    return { expected.answer, expected.answer == QLatin1String("OK") ? expected.path : QString() };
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
    case FormAction::Kind::Click: {
        QObject& c = control(form, a.control);
        mustBeEnabled(c, a.control);
        if (auto* button = qobject_cast<QAbstractButton*>(&c))
            button->click();
        else if (auto* action = qobject_cast<QAction*>(&c))
            action->trigger();
        else
            cannot(QStringLiteral("the control %1 is not a button").arg(a.control));
        break;
    }
    case FormAction::Kind::Menu:
        reachableMenuItem(form, a.control).trigger();
        break;
    case FormAction::Kind::Key:
        pressKey(form, a);
        break;
    case FormAction::Kind::Row:
        selectRow(control(form, a.control), a);
        break;
    case FormAction::Kind::Cell:
        typeInCell(control(form, a.control), a);
        break;
    case FormAction::Kind::Scan:
        cannot(
            QStringLiteral("a scan goes through the form's serial port, which only a running script holds"));
    }
}

namespace {

// What a form shows as its message: the error form's text.
std::optional<QString> messageOf(QWidget& form, const QString& className)
{
    if (className != QLatin1String("TF_Erro"))
        return std::nullopt;
    QObject* memo = form.findChild<QObject*>(QStringLiteral("Memo1"));
    if (!memo)
        return std::nullopt;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(memo))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(memo))
        return rich->toPlainText();
    const QMetaProperty user = memo->metaObject()->userProperty();
    return user.isValid() ? user.read(memo).toString() : QString();
}

QString describe(const FormAction& a)
{
    static const char* const names[]
        = { "set", "check", "page", "click", "menu", "key", "row", "focus", "tab", "scan" };
    const QString name = QString::fromLatin1(names[static_cast<int>(a.kind)]);
    if (a.kind == FormAction::Kind::Key)
        return name + QLatin1Char(' ') + a.key;
    return a.control.isEmpty() ? name : name + QLatin1Char(' ') + a.control;
}

} // namespace

void ScriptedUi::playAll(QWidget& form, const FormScript& script, const std::function<bool()>& closed)
{
    const QString className = script.className;
    const ActiveWindow active(form);
    for (const FormAction& action : script.actions) {
        if (closed())
            fail(QStringLiteral("FAILED on %1: the form is closed, no %2 on it")
                     .arg(className, describe(action)));
        try {
            active.activate();
            if (action.kind == FormAction::Kind::Scan)
                scan(form, action);
            else
                play(form, action);
        } catch (const std::runtime_error& e) {
            mustGoOn(); // a dialog or form inside the action was not expected: already told
            fail(QStringLiteral("FAILED on %1: %2").arg(className, QString::fromStdString(e.what())));
        }
        // The module's handlers let the script's own failure end them silently; the rest of the
        // form's actions stop here.
        mustGoOn();
        // What the handlers posted runs before the person's next action, as in the event loop;
        // once the form is closed it runs after the form's showing has ended.
        if (!closed())
            QCoreApplication::sendPostedEvents();
    }
}

void ScriptedUi::serialPortOpened(QWidget* form, const QString& name, ui::ScriptSerialPort* port)
{
    serialPortClosed(port);
    m_ports.push_back({ form, name, port });
}

void ScriptedUi::serialPortClosed(ui::ScriptSerialPort* port)
{
    std::erase_if(m_ports, [port](const Port& p) { return p.port == port; });
}

void ScriptedUi::scan(QWidget& form, const FormAction& action)
{
    std::vector<const Port*> open;
    for (const Port& p : m_ports) {
        if (p.form == &form
            && (action.control.isEmpty() || p.name.compare(action.control, Qt::CaseInsensitive) == 0))
            open.push_back(&p);
    }
    if (open.empty())
        cannot(action.control.isEmpty()
                ? QStringLiteral("the form has no serial port open")
                : QStringLiteral("the form has no serial port %1 open").arg(action.control));
    if (open.size() > 1)
        cannot(QStringLiteral("the form has several serial ports open: name one with \"control\""));
    const QString text = action.value.toString();
    m_transcript.write(QStringLiteral("SCAN ") + text);
    open.front()->port->receive(text.toLatin1() + "\r\n");
}

QString ScriptedUi::showModal(QWidget* form, const QString& className)
{
    mustGoOn();
    const FormScript script = nextForm(form, className, true);
    m_forms.pop_front();
    if (const std::optional<QString> text = messageOf(*form, className))
        m_transcript.write(QStringLiteral("FORM %1 text: %2").arg(className, *text));
    auto showing = std::make_shared<Showing>(Showing { form, className, script.result });
    m_modal.push_back(showing);
    playAll(*form, script, [&showing] { return showing->closed; });
    return script.result;
}

void ScriptedUi::closedModal(QWidget* form, const QString& className, const QString& result)
{
    auto it = std::find_if(m_modal.rbegin(), m_modal.rend(),
        [form](const std::shared_ptr<Showing>& s) { return s->form == form; });
    const std::shared_ptr<Showing> showing = it == m_modal.rend() ? nullptr : *it;
    if (showing)
        m_modal.erase(std::next(it).base());
    if (result.isEmpty()) {
        if (!m_failure)
            fail(QStringLiteral("FAILED on %1: the form stayed open when closed with %2")
                     .arg(className, showing ? showing->result : QStringLiteral("its result")));
        return;
    }
    if (showing)
        showing->closed = true;
    m_transcript.write(QStringLiteral("FORM %1 closed: %2").arg(className, result));
}

void ScriptedUi::shown(QWidget* form, const QString& className)
{
    mustGoOn();
    const FormScript script = nextForm(form, className, false);
    m_forms.pop_front();
    // A modeless form is closed when its window goes away.
    const QPointer<QWidget> window = form;
    const bool visible = form->isVisible();
    playAll(*form, script, [window, visible] { return !window || (visible && !window->isVisible()); });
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
