#pragma once

// The interface a module receives to run its dialogs, modal forms and clock from the host's
// scenario, unattended. It crosses the library boundary as the connection does: an abstract class
// of virtual functions over Qt and standard types only, so the module needs none of the host's code.
//
// The stand-in host program publishes it through a function of its own executable, so that modules keep
// exactly their entry points:
//     extern "C" void* NorvaHostUiScript();   // the ui::HostScript* of a batch run, or null
// A module that supports it looks the function up in the process (dlsym(RTLD_DEFAULT, ...)) when
// it is bound, calls attach(), and installs, in its own copy of the platform's dialog, modal-form
// and clock hosts, hosts that forward to the script. Without a script its dialogs go to a person.

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

struct DialogReply {
    QString button; // OK, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll, Close
    QString input; // the text typed, for a dialog that asks for one
};

class HostScript {
public:
    virtual ~HostScript() = default;

    // The module took the script over: its dialogs, forms and clock now follow it.
    virtual void attach() = 0;

    // The workstation's date and time; an invalid value means the real clock.
    virtual QDateTime now() const = 0;

    // A message or input dialog is shown: kind is information, warning, error, confirmation, custom
    // or input; buttons are the names above. Throws std::runtime_error naming the dialog when the
    // scenario does not expect it; the module lets that error end the operation.
    virtual DialogReply dialog(
        const QString& kind, const QString& caption, const QString& text, const QStringList& buttons)
        = 0;

    // A form (class name, the form's widget) is shown modally: the script plays the person's
    // actions on it and answers the modal result to close it with (a name as above); when an action
    // already set the form's modal result, the module keeps that one. Throws std::runtime_error when
    // the scenario expects another form or none, or an action cannot be done.
    virtual QString showModal(QWidget* form, const QString& className) = 0;

    // A form is shown modeless: the script plays its actions, if the scenario has any for it.
    virtual void shown(QWidget* form, const QString& className) = 0;
};

// Takes over the script the host program publishes, when there is one: this module's dialogs,
// modal forms and clock then follow it. Returns whether a script was taken.
bool attachHostScript();
// Gives the dialogs, forms and clock back to the person.
void detachHostScript();

} // namespace ui
