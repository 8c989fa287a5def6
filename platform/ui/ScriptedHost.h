#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/Dialogs.h"

namespace ui {

// The dialog and modal host of tests and unattended runs. It answers dialogs and plays modal forms
// from a queue of expectations, in order; it records everything shown (kind, caption, text,
// buttons, answer) and a transcript line for each; and what the queue does not expect fails: the
// call throws ScriptedHost::Failure naming the dialog or form, the failure is kept, and onFailure
// is told (a test makes that a test failure). Installs itself while alive.
class ScriptedHost : public DialogHost, public ModalHost, public CheckBoxDialogHost {
public:
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Shown {
        QString
            kind; // information, warning, error, confirmation, custom, input, open, save, folder, print, form
        QString caption;
        QString text;
        QStringList buttons;
        QString answer;
    };

    using Play = std::function<void(Form&)>;

    ScriptedHost();
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // A message dialog with exactly this text, answered with the button of the result. A kind
    // given must match too.
    ScriptedHost& expectMessage(
        const QString& text, int answer, std::optional<MsgDlgType> type = std::nullopt);
    // A box with a check box (MessageDlgWithCheckBox) with exactly this text, answered with the
    // button of the result and the box in the state given (nullopt: as the box was shown). A box met
    // by a message expectation is answered as a custom message, its check box left as shown.
    ScriptedHost& expectCheckBox(const QString& text, int answer, std::optional<bool> checked = std::nullopt);
    // An input box with this prompt; nullopt cancels it.
    ScriptedHost& expectInput(const QString& prompt, std::optional<QString> answer);
    // File and folder choosers; an empty answer cancels.
    ScriptedHost& expectOpenFile(const QStringList& files);
    ScriptedHost& expectSaveFile(const QString& file);
    ScriptedHost& expectFolder(const QString& folder);
    // The printer dialog; nullopt cancels it.
    ScriptedHost& expectPrint(std::optional<int> copies);
    // A serial port's settings dialog: choose is the person's part, changes the settings shown and
    // returns whether OK was pressed.
    using ChoosePort = std::function<bool(sys::SerialSettings&)>;
    ScriptedHost& expectSerialPort(ChoosePort choose);
    // A form of this class shown modally: play does the person's actions on it and must close it
    // (a button with a modal result, ModalResult, Close).
    ScriptedHost& expectForm(const QString& className, Play play);
    // A form of this class shown modally and closed at once with the result.
    ScriptedHost& expectForm(const QString& className, int result);
    // Actions for any modeless showing of a form of this class (modeless forms need no expectation).
    void onShown(const QString& className, Play play);

    const std::vector<Shown>& shown() const { return m_shown; }
    const QStringList& transcript() const { return m_transcript; }
    const QStringList& failures() const { return m_failures; }
    // Expectations not met yet, one line each.
    QStringList pending() const;
    // Throws Failure listing the failures and the expectations never met; nothing when all is well.
    void verify() const;

    std::function<void(const QString&)> onFailure;

    int message(MsgDlgType type, const QString& caption, const QString& text,
        const std::vector<int>& results) override;
    int messageWithCheckBox(const QString& caption, const QString& text, int height,
        const std::vector<int>& results, DialogCheckBox& checkBox) override;
    std::optional<QString> input(
        const QString& caption, const QString& prompt, const QString& value) override;
    QStringList openFile(const FileDialogOptions& options) override;
    QString saveFile(const FileDialogOptions& options) override;
    QString selectDirectory(const QString& caption, const QString& initialDir) override;
    bool print(PrintSetup& setup) override;
    bool serialPort(sys::SerialSettings& settings) override;
    void runModal(Form& form) override;
    void shown(Form& form) override;

private:
    struct Expectation {
        QString kind;
        QString text;
        std::optional<MsgDlgType> type;
        int result = 0;
        std::optional<QString> answer;
        QStringList files;
        std::optional<int> copies;
        std::optional<bool> checked;
        Play play;
        ChoosePort choosePort;
        QString describe() const;
    };
    [[noreturn]] void fail(const QString& what);
    Expectation next(const QString& kind, const QString& shownLine);
    void record(Shown shown, const QString& line);

    std::deque<Expectation> m_queue;
    std::vector<std::pair<QString, Play>> m_modeless;
    std::vector<Shown> m_shown;
    QStringList m_transcript;
    QStringList m_failures;
    DialogHost* m_previousDialogs;
    ModalHost* m_previousModal;
};

} // namespace ui
