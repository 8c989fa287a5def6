/*
 * Serves the program's message, input, file, printer and clipboard calls, and runs forms modally.
 * Functions such as MessageDlg and SaveFileDialog prepare their arguments, ask dialogHost() for
 * the host in force and tidy its answer, so the rules they add hold for a scripted host as well as
 * for Qt's. The two current-host pointers are shared state: null stands for the Qt hosts, which
 * are created on first use after ensureQt(). ScopedHosts swaps the pointers for a while and puts
 * the old values back. The clipboard functions go to Qt directly, without a host.
 */
#include "platform/ui/Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/ui/Application.h"
#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SerialDialog_p.h"

namespace ui {

namespace {

struct ResultName {
    int result;
    const char* name;
};
// Read in both directions, by modalResultName and modalResultOf. mrNone is left out on purpose of
// the lookups: the first function names it separately and the second returns it for an unknown
// name.
constexpr ResultName resultNames[] = {
    { mrOk, "OK" },
    { mrCancel, "Cancel" },
    { mrAbort, "Abort" },
    { mrRetry, "Retry" },
    { mrIgnore, "Ignore" },
    { mrYes, "Yes" },
    { mrNo, "No" },
    { mrClose, "Close" },
    { mrHelp, "Help" },
    { mrTryAgain, "TryAgain" },
    { mrContinue, "Continue" },
    { mrAll, "All" },
    { mrNoToAll, "NoToAll" },
    { mrYesToAll, "YesToAll" },
};

// Turns the original's filter "Name|*.a;*.b|Other|*.*" into Qt's "Name (*.a *.b);;Other (*)".
QString qtFilter(const QString& filter)
{
    // Without a bar the filter is taken to be in Qt's form already and passes through unchanged.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs of label and patterns; a last label with no patterns after it is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name without a dot does not match "*.*", so the catch-all becomes "*".
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        QString label = parts[i];
        // Qt reads the patterns from the parentheses, so a label that has its own gets them
        // replaced: "XML (*.xml)|*.xml;*.xsd" becomes "XML (*.xml *.xsd)" rather than carrying two
        // groups.
        if (!label.contains(QLatin1Char('(')))
            label += QStringLiteral(" (%1)").arg(patterns);
        else
            label = label.left(label.indexOf(QLatin1Char('('))).trimmed()
                + QStringLiteral(" (%1)").arg(patterns);
        out << label;
    }
    return out.join(QStringLiteral(";;"));
}

QString withDefaultExt(const QString& file, const QString& ext)
{
    // An empty name means the dialog was cancelled and must stay empty. Whatever follows the last
    // dot counts as an extension: with "xml", "nota" becomes "nota.xml" but "nota.v2" is kept.
    if (file.isEmpty() || ext.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    QString e = ext;
    // Lets callers give the extension as "xml" or ".xml".
    if (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return file + QLatin1Char('.') + e;
}

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case mrOk:
        return QMessageBox::Ok;
    case mrCancel:
        return QMessageBox::Cancel;
    case mrAbort:
        return QMessageBox::Abort;
    case mrRetry:
        return QMessageBox::Retry;
    case mrIgnore:
        return QMessageBox::Ignore;
    case mrYes:
        return QMessageBox::Yes;
    case mrNo:
        return QMessageBox::No;
    case mrClose:
        return QMessageBox::Close;
    case mrHelp:
        return QMessageBox::Help;
    // Qt has no plain "All" button, so this one borrows YesToAll; message and tallMessage then set
    // its text to "All".
    case mrAll:
        return QMessageBox::YesToAll;
    case mrNoToAll:
        return QMessageBox::NoToAll;
    case mrYesToAll:
        return QMessageBox::YesToAll;
    // Reached by mrNone, mrTryAgain, mrContinue and custom numbers, none of which dialogResults
    // produces.
    default:
        return QMessageBox::Ok;
    }
}

// The original's texts break lines with "\r", "\n\r" or "\r\n"; Qt's labels break them at "\n" only.
QString withLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    // Single returns must come last: done first, this would turn "\r\n" into two line breaks.
    text.replace(u'\r', u'\n');
    return text;
}

// A text that would make the message box taller than a third of the screen.
bool tallText(const QString& text, const QRect& area)
{
    const QFontMetrics metrics(QApplication::font());
    // Measures the text wrapped at 480 pixels in a rectangle so high that it does not limit the
    // result. On an area 1080 high, text needing more than 360 pixels counts as tall.
    const QRect needed = metrics.boundingRect(QRect(0, 0, 480, 1 << 20), Qt::TextWordWrap, text);
    return needed.height() > area.height() / 3;
}

QStyle::StandardPixmap pixmapOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    // A custom dialog has no icon; tallMessage tests for NoIcon before it asks for a pixmap.
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The result of a box closed without a button: Cancel when it offers one, else its first button.
int closedResult(const std::vector<int>& results)
{
    if (results.empty())
        return mrNone;
    // For Yes, No and Cancel this gives mrCancel; for a lone OK it gives mrOk.
    return std::find(results.begin(), results.end(), mrCancel) != results.end() ? int(mrCancel)
                                                                                : results.front();
}

// A message too long for a message box: the text scrolls in a box that keeps the dialog and its
// buttons on the screen.
int tallMessage(QMessageBox::Icon icon, const QString& caption, const QString& text,
    const std::vector<int>& results, const QRect& area)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("TallMessage"));
    dialog.setWindowTitle(caption);
    auto* picture = new QLabel;
    if (icon != QMessageBox::NoIcon)
        picture->setPixmap(QApplication::style()->standardIcon(pixmapOf(icon)).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    auto* view = new QPlainTextEdit(text);
    view->setReadOnly(true);
    view->setObjectName(QStringLiteral("Text"));
    // An area of 1366 by 768 gives a view of 640 by 384. The 120 taken from the width leaves room
    // for the icon and margins on a narrow screen.
    view->setFixedSize(std::min(640, area.width() - 120), std::max(120, area.height() / 2));
    auto* buttons = new QDialogButtonBox;
    // Preset so that closing the dialog without a button already has its answer; a click
    // overwrites it.
    int chosen = closedResult(results);
    for (int r : results) {
        QPushButton* b = buttons->addButton(QDialogButtonBox::StandardButton(int(standardButton(r))));
        if (r == mrAll)
            b->setText(QStringLiteral("All"));
        // r is captured by value because it changes with each turn of the loop. The two references
        // stay valid, since the dialog runs and ends inside this function.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &chosen, r] {
            chosen = r;
            dialog.accept();
        });
        if (r == results.front())
            b->setDefault(true);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(view, 1);
    // Giving the layout the dialog as parent hands it the widgets added here, so they are deleted
    // with the dialog.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Ties the dialog to its content's size, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OutermostScope outermost;
    dialog.exec();
    return chosen;
}

// Implements both interfaces on one object, so that the cast in MessageDlgWithCheckBox finds the
// check box variant.
class QtDialogHost : public DialogHost, public CheckBoxDialogHost {
public:
    int message(MsgDlgType type, const QString& caption, const QString& text,
        const std::vector<int>& results) override
    {
        const QString title = caption.isEmpty() ? application().Title : caption;
        const QString shown = withLineBreaks(text);
        const QRect area = screenArea();
        if (tallText(shown, area))
            return tallMessage(iconOf(type), title, shown, results, area);
        QMessageBox box;
        box.setWindowTitle(title);
        box.setText(shown);
        box.setIcon(iconOf(type));
        // Keeps each button beside its modal result, because the way back from Qt's button would
        // be ambiguous: mrAll and mrYesToAll share one.
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        for (int r : results) {
            QAbstractButton* b = box.addButton(standardButton(r));
            if (r == mrAll)
                b->setText(QStringLiteral("All"));
            buttons.emplace_back(b, r);
        }
        // The first result is the default button, so the order of the results decides what Enter
        // does.
        if (!buttons.empty())
            box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front().first));
        OutermostScope outermost;
        box.exec();
        for (const auto& [b, r] : buttons)
            if (box.clickedButton() == b)
                return r;
        return closedResult(results);
    }

    // Qt's message box with its check box under the text; the height and the box's width are
    // minimums, so that neither the text nor the box's caption is ever cut.
    int messageWithCheckBox(const QString& caption, const QString& text, int height,
        const std::vector<int>& results, DialogCheckBox& checkBox) override
    {
        QMessageBox box;
        box.setWindowTitle(caption.isEmpty() ? application().Title : caption);
        box.setText(withLineBreaks(text));
        auto* check = new QCheckBox(checkBox.caption, &box);
        check->setChecked(checkBox.checked);
        // The caller's width applies only when the caption fits in it; otherwise the check box's
        // own size hint wins.
        check->setMinimumWidth(std::max(checkBox.width, check->sizeHint().width()));
        check->setContentsMargins(checkBox.left, 0, 0, 0);
        box.setCheckBox(check);
        box.setMinimumHeight(height);
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        for (int r : results)
            buttons.emplace_back(box.addButton(standardButton(r)), r);
        if (!buttons.empty())
            box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front().first));
        OutermostScope outermost;
        box.exec();
        // Read however the box was closed, so a changed tick is reported even without a button
        // click. The box owns the check box, so this must happen while the box lives.
        checkBox.checked = check->isChecked();
        for (const auto& [b, r] : buttons)
            if (box.clickedButton() == b)
                return r;
        return closedResult(results);
    }

    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override
    {
        OutermostScope outermost;
        bool ok = false;
        const QString text = QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, value, &ok);
        // The flag is what tells a cancelled dialog from an empty text that was accepted.
        if (!ok)
            return std::nullopt;
        return text;
    }

    QStringList openFile(const FileDialogOptions& o) override
    {
        OutermostScope outermost;
        // Joining folder and name makes the dialog open in that folder with the name filled in.
        // QDir::filePath returns an absolute file name as it is, so that one overrides the initial
        // folder.
        const QString dir = o.fileName.isEmpty() ? o.initialDir : QDir(o.initialDir).filePath(o.fileName);
        if (o.multiSelect)
            return QFileDialog::getOpenFileNames(nullptr, o.title, dir, qtFilter(o.filter));
        const QString file = QFileDialog::getOpenFileName(nullptr, o.title, dir, qtFilter(o.filter));
        // A cancelled dialog gives an empty string, which must become an empty list and not a list
        // holding one empty name.
        return file.isEmpty() ? QStringList() : QStringList { file };
    }

    QString saveFile(const FileDialogOptions& o) override
    {
        OutermostScope outermost;
        const QString dir = o.fileName.isEmpty() ? o.initialDir : QDir(o.initialDir).filePath(o.fileName);
        // The default extension is not added here but in SaveFileDialog, which does it for
        // whichever host is in force.
        return QFileDialog::getSaveFileName(nullptr, o.title, dir, qtFilter(o.filter));
    }

    QString selectDirectory(const QString& caption, const QString& initialDir) override
    {
        OutermostScope outermost;
        return QFileDialog::getExistingDirectory(nullptr, caption, initialDir);
    }

    bool print(PrintSetup& setup) override
    {
        OutermostScope outermost;
        QPrinter printer;
        // Without a name the printer object keeps the system's default printer.
        if (!setup.printerName.isEmpty())
            printer.setPrinterName(setup.printerName);
        printer.setCopyCount(setup.copies);
        QPrintDialog dialog(&printer);
        // On cancel the setup is left untouched. After acceptance only the copy count and printer
        // name go back to the caller.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        setup.copies = printer.copyCount();
        setup.printerName = printer.printerName();
        return true;
    }

    bool serialPort(sys::SerialSettings& settings) override { return detail::runSerialPortDialog(settings); }
};

// Runs the form's own modal loop.
class QtModalHost : public ModalHost {
public:
    void runModal(Form& form) override
    {
        // A form closed before its loop starts has nothing left to quit that loop, so waiting here
        // could go on for ever.
        if (form.closedModal())
            return;
        QWidget* window = form.widget();
        // A guarded pointer, because the window underneath may be deleted while the form is open;
        // it then reads as null.
        const QPointer<QWidget> below = QApplication::activeWindow();
        QEventLoop loop;
        form.modalClosed = [&loop] { loop.quit(); };
        // Qt takes a window off its modal list only when it hides while still modal: hide first,
        // then drop the modality, or every other window stays blocked for good.
        struct Restore {
            Form& form;
            QWidget* window;
            const QPointer<QWidget>& below;
            ~Restore()
            {
                // The callback holds a reference to the local loop, so it is cleared before the
                // loop is destroyed. The loop is declared ahead of the Restore object and
                // therefore outlives it. Being a destructor, this also runs when an exception
                // leaves exec.
                form.modalClosed = nullptr;
                window->hide();
                window->setWindowModality(Qt::NonModal);
                if (window->windowHandle())
                    window->windowHandle()->setTransientParent(nullptr);
                // Focus goes back only to a window that still exists and is still visible.
                if (below && below->isVisible() && below != window)
                    below->activateWindow();
            }
        } restore { form, window, below };
        // Over the window it came from, so that the window manager keeps it on top of that one.
        if (below && below != window) {
            // Asking for the id makes Qt create the native window; before that, windowHandle()
            // would be null on a form never shown.
            window->winId();
            window->windowHandle()->setTransientParent(below->windowHandle());
        }
        // Must precede show(): Qt does not apply a change of modality to a window that is already
        // visible.
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        window->raise();
        window->activateWindow();
        OutermostScope outermost;
        loop.exec();
    }

    void shown(Form& form) override { form.widget()->show(); }
};

QtDialogHost& qtDialogs()
{
    static QtDialogHost host;
    return host;
}

QtModalHost& qtModal()
{
    static QtModalHost host;
    return host;
}

// Not owned: whoever installs a host must keep it alive until it is replaced. Null selects the Qt
// host.
DialogHost* currentDialogs = nullptr;
ModalHost* currentModal = nullptr;

} // namespace

// mrYes gives "Yes", and a number outside the table is written as digits, so 42 gives "42".
QString modalResultName(int result)
{
    for (const auto& r : resultNames)
        if (r.result == result)
            return QString::fromLatin1(r.name);
    return result == mrNone ? QStringLiteral("None") : QString::number(result);
}

int modalResultOf(const QString& name)
{
    // Case does not matter: "yestoall" gives mrYesToAll. Digits are not parsed, so "42" gives
    // mrNone.
    for (const auto& r : resultNames)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return r.result;
    return mrNone;
}

QString dialogKindName(MsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("warning");
    case mtError:
        return QStringLiteral("error");
    case mtInformation:
        return QStringLiteral("information");
    case mtConfirmation:
        return QStringLiteral("confirmation");
    case mtCustom:
        break;
    }
    return QStringLiteral("custom");
}

std::vector<int> dialogResults(MsgDlgButtons buttons)
{
    // The order of the original's dialog: Yes, No, OK, Cancel, Abort, Retry, Ignore, All, ...
    constexpr std::pair<MsgDlgBtn, int> order[] = {
        { mbYes, mrYes },
        { mbNo, mrNo },
        { mbOK, mrOk },
        { mbCancel, mrCancel },
        { mbAbort, mrAbort },
        { mbRetry, mrRetry },
        { mbIgnore, mrIgnore },
        { mbAll, mrAll },
        { mbNoToAll, mrNoToAll },
        { mbYesToAll, mrYesToAll },
        { mbHelp, mrHelp },
        { mbClose, mrClose },
    };
    std::vector<int> results;
    // The table sets the order, not the way the caller combined the flags: mbCancel | mbYes gives
    // mrYes, mrCancel. An empty set gives an empty list.
    for (const auto& [b, r] : order)
        if (buttons & b)
            results.push_back(r);
    return results;
}

DialogHost& dialogHost()
{
    // An installed host is returned before Qt is touched, so a scripted run does not start Qt from
    // here.
    if (currentDialogs)
        return *currentDialogs;
    ensureQt();
    loadQtTranslations();
    return qtDialogs();
}

ModalHost& modalHost()
{
    if (currentModal)
        return *currentModal;
    ensureQt();
    return qtModal();
}

DialogHost* setDialogHost(DialogHost* host)
{
    // The returned value may be null, meaning the Qt host was in force; passing that null back
    // restores it.
    DialogHost* previous = currentDialogs;
    currentDialogs = host;
    return previous;
}

ModalHost* setModalHost(ModalHost* host)
{
    ModalHost* previous = currentModal;
    currentModal = host;
    return previous;
}

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int)
{
    std::vector<int> results = dialogResults(buttons);
    // A dialog needs at least one button, so an empty set becomes a lone OK. The help context, the
    // last parameter, is ignored.
    if (results.empty())
        results.push_back(mrOk);
    QString caption;
    switch (type) {
    case mtWarning:
        caption = QStringLiteral("Aviso");
        break;
    case mtError:
        caption = QStringLiteral("Erro");
        break;
    case mtInformation:
        caption = QStringLiteral("Informação");
        break;
    case mtConfirmation:
        caption = QStringLiteral("Confirmação");
        break;
    case mtCustom:
        caption = application().Title;
        break;
    }
    return dialogHost().message(type, caption, text, results);
}

CheckedAnswer MessageDlgWithCheckBox(
    const QString& caption, const QString& text, int height, const DialogCheckBox& checkBox)
{
    // A working copy that the host may write to; the caller's check box stays as it was and the
    // new state travels in the answer.
    DialogCheckBox box = checkBox;
    const std::vector<int> results = { mrYes, mrNo };
    DialogHost& host = dialogHost();
    // The braces evaluate from left to right, so box.checked is read after the host has updated
    // it. With a host lacking this interface the question appears without the check box, and the
    // initial state comes back.
    if (auto* withCheckBox = dynamic_cast<CheckBoxDialogHost*>(&host))
        return { withCheckBox->messageWithCheckBox(caption, text, height, results, box), box.checked };
    return { host.message(mtCustom, caption, text, results), box.checked };
}

void ShowMessage(const QString& text)
{
    dialogHost().message(mtCustom, application().Title, text, { mrOk });
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    // A cancelled dialog looks the same as accepting the default; InputQuery is the one that tells
    // them apart.
    return dialogHost().input(caption, prompt, defaultValue).value_or(defaultValue);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    const std::optional<QString> answer = dialogHost().input(caption, prompt, value);
    if (!answer)
        return false;
    value = *answer;
    return true;
}

QStringList OpenFileDialog(const FileDialogOptions& options)
{
    QStringList files = dialogHost().openFile(options);
    // Holds hosts to the single-file promise: should one return several names, only the first is
    // kept.
    if (!options.multiSelect && files.size() > 1)
        files = QStringList { files.front() };
    return files;
}

QString SaveFileDialog(const FileDialogOptions& options)
{
    return withDefaultExt(dialogHost().saveFile(options), options.defaultExt);
}

QString SelectDirectory(const QString& caption, const QString& initialDir)
{
    return dialogHost().selectDirectory(caption, initialDir);
}

bool PrintDialog(PrintSetup& setup)
{
    // The host works on a copy, so changes it made before a cancel never reach the caller.
    PrintSetup chosen = setup;
    if (!dialogHost().print(chosen))
        return false;
    // Callers can count on at least one copy, even when a host answers 0 or less.
    if (chosen.copies < 1)
        chosen.copies = 1;
    setup = chosen;
    return true;
}

QString clipboardText()
{
    // The clipboard belongs to the Qt application object, which has to exist before it is asked
    // for.
    ensureQt();
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString& text)
{
    ensureQt();
    QGuiApplication::clipboard()->setText(text);
}

// A null argument leaves that kind of host alone; it does not select the Qt one. The flags record
// what was replaced, since a null previous pointer is a valid value to restore and cannot serve as
// the mark.
ScopedHosts::ScopedHosts(DialogHost* dialogs, ModalHost* modal)
    : m_dialogs(dialogs != nullptr)
    , m_modal(modal != nullptr)
{
    if (m_dialogs)
        m_previousDialogs = setDialogHost(dialogs);
    if (m_modal)
        m_previousModal = setModalHost(modal);
}

// Nested scopes must end in reverse order of creation. If an outer one ended first, the inner one
// would later put back the outer's host, which may be gone by then.
ScopedHosts::~ScopedHosts()
{
    if (m_modal)
        setModalHost(m_previousModal);
    if (m_dialogs)
        setDialogHost(m_previousDialogs);
}

} // namespace ui
