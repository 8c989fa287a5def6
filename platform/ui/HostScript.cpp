#include "platform/ui/HostScript.h"

#include <dlfcn.h>
#include <memory>

#include <QWidget>

#include "platform/sys/Serial.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostPrinting_p.h"

namespace ui {

namespace {

QStringList buttonNames(const std::vector<int>& results)
{
    QStringList names;
    for (int result : results)
        names << modalResultName(result);
    return names;
}

// Dialogs answered by the host's script.
class ScriptDialogs : public DialogHost, public CheckBoxDialogHost {
public:
    explicit ScriptDialogs(HostScript& script)
        : m_script(script)
    {
    }

    int message(MsgDlgType type, const QString& caption, const QString& text,
        const std::vector<int>& results) override
    {
        const DialogReply reply = m_script.dialog(dialogKindName(type), caption, text, buttonNames(results));
        const int result = modalResultOf(reply.button);
        for (int offered : results) {
            if (offered == result)
                return result;
        }
        return results.empty() ? mrNone : results.front();
    }

    int messageWithCheckBox(const QString& caption, const QString& text, int height,
        const std::vector<int>& results, DialogCheckBox& checkBox) override
    {
        (void)height;
        const DialogReply reply = m_script.checkBoxDialog(
            caption, text, buttonNames(results), checkBox.caption, checkBox.checked);
        checkBox.checked = reply.checked.value_or(checkBox.checked);
        const int result = modalResultOf(reply.button);
        for (int offered : results) {
            if (offered == result)
                return result;
        }
        return results.empty() ? mrNone : results.front();
    }

    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override
    {
        const DialogReply reply
            = m_script.dialog(QStringLiteral("input"), caption, prompt, { "OK", "Cancel" });
        if (modalResultOf(reply.button) != mrOk)
            return std::nullopt;
        return reply.input.isNull() ? value : reply.input;
    }

    QStringList openFile(const FileDialogOptions& options) override
    {
        const QString chosen = choose(QStringLiteral("open"), options.title);
        return chosen.isEmpty() ? QStringList() : QStringList { chosen };
    }

    QString saveFile(const FileDialogOptions& options) override
    {
        return choose(QStringLiteral("save"), options.title);
    }

    QString selectDirectory(const QString& caption, const QString&) override
    {
        return choose(QStringLiteral("folder"), caption);
    }

    // The printer dialog, shown by the printer it offers; OK keeps the printer and copies chosen.
    bool print(PrintSetup& setup) override
    {
        const QString oferecida
            = setup.printerName.isEmpty() ? QStringLiteral("Impressora padrão") : setup.printerName;
        const DialogReply reply = m_script.dialog(
            QStringLiteral("print"), QStringLiteral("Imprimir"), oferecida, { "OK", "Cancel" });
        if (modalResultOf(reply.button) != mrOk)
            return false;
        if (!reply.input.isEmpty())
            setup.printerName = reply.input;
        if (reply.copies > 0)
            setup.copies = reply.copies;
        return true;
    }

    // The settings dialog of a serial port, shown by the port's name; OK keeps the settings.
    bool serialPort(sys::SerialSettings& settings) override
    {
        const DialogReply reply = m_script.dialog(QStringLiteral("port"),
            QStringLiteral("Configuração da porta"), settings.port, { "OK", "Cancel" });
        return modalResultOf(reply.button) == mrOk;
    }

private:
    // A file or folder chooser, told apart by its kind: the script's input is the path chosen, an
    // answer other than OK cancels.
    QString choose(const QString& kind, const QString& title)
    {
        const DialogReply reply = m_script.dialog(kind, title, title, { "OK", "Cancel" });
        return modalResultOf(reply.button) == mrOk ? reply.input : QString();
    }

    HostScript& m_script;
};

// Forms shown to the host's script, which plays a person's actions on them. The modal loop is the
// on-screen one with the script in the person's place: the form's window is shown, its handlers
// run as at the outermost level (an error goes to the error form, a refusal ends only the action
// that met it), and the form closes through its own close handlers, by an action or by the result
// the script answers at the end.
class ScriptForms : public ModalHost {
public:
    explicit ScriptForms(HostScript& script)
        : m_script(script)
    {
    }

    void runModal(Form& form) override
    {
        if (form.closedModal())
            return; // closed by its show handlers before it was ever on the screen
        QWidget* window = form.widget();
        const QString className = form.ClassName();
        OutermostScope outermost;
        struct Restore {
            Form& form;
            QWidget* window;
            ~Restore()
            {
                form.modalClosed = nullptr;
                window->hide();
            }
        } restore { form, window };
        form.modalClosed = [this, &form, window, className] {
            window->hide();
            m_script.closedModal(window, className, modalResultName(form.ModalResult()));
        };
        window->show();
        const int result = modalResultOf(m_script.showModal(window, className));
        if (form.closedModal())
            return;
        form.SetModalResult(result == mrNone ? int(mrCancel) : result);
        if (!form.closedModal())
            m_script.closedModal(window, className, QString());
    }

    void shown(Form& form) override
    {
        OutermostScope outermost;
        form.widget()->show();
        m_script.shown(form.widget(), form.ClassName());
    }

private:
    HostScript& m_script;
};

struct Link {
    HostScript* script = nullptr;
    std::unique_ptr<ScriptDialogs> dialogs;
    std::unique_ptr<ScriptForms> forms;
    DialogHost* previousDialogs = nullptr;
    ModalHost* previousForms = nullptr;
    Clock previousClock;
    Waiter previousWaiter;
    std::unique_ptr<HostPrinting> printing;
};

// Made on first use, so that loading the module registers nothing.
std::unique_ptr<Link>& currentLink()
{
    static std::unique_ptr<Link> link;
    return link;
}

// Where the module prints on the screen while a host running a scenario publishes its folder.
std::unique_ptr<HostPrinting>& folderPrinting()
{
    static std::unique_ptr<HostPrinting> printing;
    return printing;
}

void printIntoPublishedFolder()
{
    using Publisher = const char*();
    auto* publisher = reinterpret_cast<Publisher*>(dlsym(RTLD_DEFAULT, "NorvaHostPrintFolder"));
    const char* folder = publisher ? publisher() : nullptr;
    if (folder && *folder)
        folderPrinting() = printIntoFolder(QString::fromUtf8(folder));
}

} // namespace

bool attachHostScript()
{
    detachHostScript();
    using Publisher = void*();
    auto* publisher = reinterpret_cast<Publisher*>(dlsym(RTLD_DEFAULT, "NorvaHostUiScript"));
    HostScript* script = publisher ? static_cast<HostScript*>(publisher()) : nullptr;
    if (!script) {
        printIntoPublishedFolder();
        return false;
    }
    auto link = std::make_unique<Link>();
    link->script = script;
    link->dialogs = std::make_unique<ScriptDialogs>(*script);
    link->forms = std::make_unique<ScriptForms>(*script);
    link->previousDialogs = setDialogHost(link->dialogs.get());
    link->previousForms = setModalHost(link->forms.get());
    link->previousClock = setClock([script] {
        const QDateTime now = script->now();
        return now.isValid() ? now : QDateTime::currentDateTime();
    });
    link->previousWaiter = setWaiter([script](int milliseconds) { return script->wait(milliseconds); });
    link->printing = printingThroughScript(*script);
    currentLink() = std::move(link);
    script->attach();
    return true;
}

void detachHostScript()
{
    folderPrinting().reset();
    std::unique_ptr<Link>& link = currentLink();
    if (!link)
        return;
    link->printing.reset();
    setDialogHost(link->previousDialogs);
    setModalHost(link->previousForms);
    setClock(link->previousClock);
    setWaiter(link->previousWaiter);
    link.reset();
}

bool hostScriptStopped()
{
    const std::unique_ptr<Link>& link = currentLink();
    return link && link->script->stopped();
}

HostScript* attachedHostScript()
{
    const std::unique_ptr<Link>& link = currentLink();
    return link ? link->script : nullptr;
}

} // namespace ui
