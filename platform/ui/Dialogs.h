#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

namespace sys {
struct SerialSettings;
}

namespace ui {

class Form;

// Modal results (also the answers of the message dialogs).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrTryAgain = 10,
    mrContinue = 11,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};
// The button name of a modal result ("OK", "Cancel", "Yes", ...), as transcripts write it.
QString modalResultName(int result);
// The result of a button name; mrNone when unknown.
int modalResultOf(const QString& name);

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// The kind's name in transcripts: "warning", "error", "information", "confirmation", "custom".
QString dialogKindName(MsgDlgType type);

// The buttons of a message dialog, combined with |: mbYes | mbNo.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11,
};
using MsgDlgButtons = unsigned;
constexpr MsgDlgButtons operator|(MsgDlgBtn a, MsgDlgBtn b)
{
    return unsigned(a) | unsigned(b);
}
constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;
constexpr MsgDlgButtons mbAbortIgnore = mbAbort | mbIgnore;

// The modal results of a button set, in the order the dialog shows them.
std::vector<int> dialogResults(MsgDlgButtons buttons);

// Shows a message dialog and returns the modal result of the button chosen.
int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int helpContext = 0);
// An information dialog with an OK button.
void ShowMessage(const QString& text);
// Asks for a text; returns the default when the person cancels.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// Asks for a text; false (value unchanged) when the person cancels.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

struct FileDialogOptions {
    QString title;
    QString filter; // "Arquivos XML (*.xml)|*.xml|Todos (*.*)|*.*" or Qt's "XML (*.xml);;All (*)"
    QString defaultExt; // "xml": added to a chosen name that has no extension
    QString initialDir;
    QString fileName;
    bool multiSelect = false;
};
// The chosen files (one unless multiSelect); empty when cancelled.
QStringList OpenFileDialog(const FileDialogOptions& options);
// The chosen file; empty when cancelled. The default extension is added when the name has none.
QString SaveFileDialog(const FileDialogOptions& options);
// The chosen folder; empty when cancelled.
QString SelectDirectory(const QString& caption, const QString& initialDir = {});

struct PrintSetup {
    int copies = 1;
    QString printerName;
};
// The printer dialog: false when cancelled; otherwise the setup holds the choice.
bool PrintDialog(PrintSetup& setup);

// The clipboard's text.
QString clipboardText();
void setClipboardText(const QString& text);

// Where dialogs appear. Production shows Qt's dialogs; tests install a scripted host.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // A message dialog; returns one of the results given (the first when closed otherwise).
    virtual int message(
        MsgDlgType type, const QString& caption, const QString& text, const std::vector<int>& results)
        = 0;
    // A text asked for; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value)
        = 0;
    virtual QStringList openFile(const FileDialogOptions& options) = 0;
    virtual QString saveFile(const FileDialogOptions& options) = 0;
    virtual QString selectDirectory(const QString& caption, const QString& initialDir) = 0;
    virtual bool print(PrintSetup& setup) = 0;
    // A serial port's settings dialog: false when cancelled; otherwise the settings hold the choice.
    virtual bool serialPort(sys::SerialSettings& settings) = 0;
};

// Where forms are shown. Production runs the form's modal loop; tests play a person's actions.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    // Shows the form modally and returns when the form's modal result is set (Form::closedModal).
    virtual void runModal(Form& form) = 0;
    // The form was shown modeless.
    virtual void shown(Form& form) = 0;
};

DialogHost& dialogHost();
ModalHost& modalHost();
// Install a host (null gives back the production one); returns the one installed before.
DialogHost* setDialogHost(DialogHost* host);
ModalHost* setModalHost(ModalHost* host);

// Installs a dialog host, a modal host or both while alive and puts the previous ones back.
class ScopedHosts {
public:
    ScopedHosts(DialogHost* dialogs, ModalHost* modal);
    ~ScopedHosts();
    ScopedHosts(const ScopedHosts&) = delete;
    ScopedHosts& operator=(const ScopedHosts&) = delete;

private:
    bool m_dialogs;
    bool m_modal;
    DialogHost* m_previousDialogs = nullptr;
    ModalHost* m_previousModal = nullptr;
};

} // namespace ui
