#pragma once

// The interface a module receives to run its dialogs, modal forms and clock from the host's
// scenario, unattended. It crosses the library boundary as the connection does: an abstract class
// of virtual functions over Qt and standard types only, so the module needs none of the host's code.
//
// The stand-in host program publishes it through a function of its own executable, so that modules keep
// exactly their entry points:
//     extern "C" void* NorvaHostUiScript();   // the ui::HostScript* of a batch run, or null
// A module that supports it looks the function up in the process (dlsym(RTLD_DEFAULT, ...)) when
// it is bound, calls attach(), and installs, in its own copy of the platform's dialog, modal-form,
// clock, print and shell hosts, hosts that forward to the script. Without a script its dialogs go
// to a person.
//
// On the screen, a host running a scenario publishes the run's private folder instead:
//     extern "C" const char* NorvaHostPrintFolder();   // UTF-8 path, or null
// where the module then writes what it prints (each dot-matrix job previewed first) rather than
// sending it to a printer.

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

struct DialogReply {
    QString button; // OK, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll, Close
    QString input; // the text typed, for a dialog that asks for one; a print dialog's printer
    int copies = 0; // a print dialog's copies; 0 keeps those offered
    std::optional<bool> checked {}; // a box's check box when it closed; empty: as it started
};

// A serial port a form opened while the script runs: the script writes into it what the device
// would send (a bar-code reader's line).
class ScriptSerialPort {
public:
    virtual void receive(const QByteArray& bytes) = 0;

protected:
    ~ScriptSerialPort() = default;
};

class HostScript {
public:
    virtual ~HostScript() = default;

    // The module took the script over: its dialogs, forms and clock now follow it.
    virtual void attach() = 0;

    // The workstation's date and time; an invalid value means the real clock.
    virtual QDateTime now() const = 0;

    // A dialog is shown: kind is information, warning, error, confirmation, custom or input for a
    // message or input box (caption and text as shown), open, save or folder for a file or folder
    // chooser (caption and text are its title; the reply's input is the path chosen), print (a
    // print dialog: text the printer or the report's title, the reply's input the printer chosen),
    // setup (a dot-matrix printer's set-up: text its page) or preview (a dot-matrix job's preview:
    // text its page count; OK prints). buttons are the names above. Throws std::runtime_error naming the
    // dialog when the scenario does not expect it; the module lets that error end the operation.
    virtual DialogReply dialog(
        const QString& kind, const QString& caption, const QString& text, const QStringList& buttons)
        = 0;

    // A custom box with one check box (its caption and initial state) is shown; the reply's checked
    // is the box's state when it closed. A script that knows no check box answers the box as a
    // custom dialog and leaves the box as it started.
    virtual DialogReply checkBoxDialog(const QString& caption, const QString& text,
        const QStringList& buttons, const QString& checkCaption, bool checked)
    {
        (void)checkCaption, (void)checked;
        return dialog(QStringLiteral("custom"), caption, text, buttons);
    }

    // A form (class name, the form's widget) is shown modally: the script plays the person's
    // actions on it, one after the other, until they are done or the module closes the form, and
    // answers the modal result to close it with afterwards (a name as above). Throws
    // std::runtime_error when the scenario expects another form or none, or an action cannot be done.
    virtual QString showModal(QWidget* form, const QString& className) = 0;

    // The module closed a modal form with the result (a name as above), by one of its actions or
    // by the result showModal answered; an empty result: the form stayed open after that answer
    // (its close handlers refused), which the script cannot go on from.
    virtual void closedModal(QWidget* form, const QString& className, const QString& result) = 0;

    // A form is shown modeless: the script plays its actions, if the scenario has any for it.
    virtual void shown(QWidget* form, const QString& className) = 0;

    // True once the script met something it did not expect: it has reported that itself, so the
    // module shows no error of its own for it (its error form would only repeat the host's message).
    virtual bool stopped() const = 0;

    // A form's serial port (the port component's name; form is the form's widget, null when the
    // port is on none) was opened, and later closed or destroyed. Until then the script may write
    // into it. A script that plays no device ignores both.
    virtual void serialPortOpened(QWidget* form, const QString& name, ScriptSerialPort* port)
    {
        (void)form, (void)name, (void)port;
    }
    virtual void serialPortClosed(ScriptSerialPort* port) { (void)port; }

    // What the module printed, one transcript line each without its mark: a dot-matrix job or a
    // report once handed to its output. And the pages a report preview laid out. A script that
    // keeps no transcript ignores both.
    virtual void printed(const QStringList& lines) { (void)lines; }
    virtual void previewed(const QStringList& lines) { (void)lines; }

    // The module asked the desktop to open a file or a web address (verb "open") or to print a file
    // ("print"); the script notes it, and no program starts.
    virtual void shell(const QString& verb, const QString& target) { (void)verb, (void)target; }

    // The printers installed for the module's forms; none unless the script names them.
    virtual QStringList printers() const { return {}; }

    // A form waits the milliseconds (between queries to an outside service): true when the script
    // took the wait (its clock moved, nobody waits), false for a real wait.
    virtual bool wait(int milliseconds)
    {
        (void)milliseconds;
        return false;
    }
};

// Takes over the script the host program publishes, when there is one: this module's dialogs,
// modal forms and clock then follow it. Returns whether a script was taken.
bool attachHostScript();
// Gives the dialogs, forms and clock back to the person.
void detachHostScript();
// Whether the script this module follows has stopped (see HostScript::stopped).
bool hostScriptStopped();
// The script this module follows; null when none.
HostScript* attachedHostScript();

} // namespace ui
