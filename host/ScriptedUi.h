#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "host/Scenario.h"
#include "host/Transcript.h"
#include "host/UiScript.h"

namespace host {

// The scenario's dialogs, forms and clock, handed to a module: answers the dialogs in order (by
// the text they show), plays each form's actions through the form's Qt widgets (controls found by
// object name), writes every dialog and form to the transcript, and keeps the first thing the
// scenario did not expect. Once it has met one it is stopped: every later dialog or form fails at
// once, and so does the rest of the form's actions.
class ScriptedUi : public UiScript {
private:
    // A modal form being played, or played and not closed yet.
    struct Showing {
        QWidget* form;
        QString className;
        QString result; // the scenario's
        bool closed = false;
    };

    // A serial port a form of the module holds open.
    struct Port {
        QPointer<QWidget> form;
        QString name;
        ui::ScriptSerialPort* port;
    };

    Transcript& m_transcript;
    std::optional<QDateTime> m_clock;
    QStringList m_printers;
    std::deque<DialogAnswer> m_dialogs;
    std::deque<FormScript> m_forms;
    std::vector<std::shared_ptr<Showing>> m_modal;
    std::optional<QString> m_failure;
    std::vector<Port> m_ports;
    bool m_attached = false;

public:
    ScriptedUi(const Scenario& scenario, Transcript& transcript);

    void attach() override { m_attached = true; }
    bool attached() const { return m_attached; }
    QDateTime now() const override;
    DialogReply dialog(const QString& kind, const QString& caption, const QString& text,
        const QStringList& buttons) override;
    DialogReply checkBoxDialog(const QString& caption, const QString& text, const QStringList& buttons,
        const QString& checkCaption, bool checked) override;
    QString showModal(QWidget* form, const QString& className) override;
    void closedModal(QWidget* form, const QString& className, const QString& result) override;
    void shown(QWidget* form, const QString& className) override;
    bool stopped() const override { return m_failure.has_value(); }
    void serialPortOpened(QWidget* form, const QString& name, ui::ScriptSerialPort* port) override;
    void serialPortClosed(ui::ScriptSerialPort* port) override;
    void printed(const QStringList& lines) override;
    void previewed(const QStringList& lines) override;
    void shell(const QString& verb, const QString& target) override;
    // An unattended run takes every wait: nobody waits, and the scenario's clock, when it has one,
    // moves by the wait.
    bool wait(int milliseconds) override;
    QStringList printers() const override { return m_printers; }

    // The first dialog or form the scenario did not expect, or action that could not be done.
    const std::optional<QString>& failure() const { return m_failure; }
    // What the scenario expected but was never shown, one line each.
    QStringList leftOver() const;

    // Plays one action on a form; throws std::runtime_error saying why it cannot be done.
    static void play(QWidget& form, const FormAction& action);

private:
    [[noreturn]] void fail(const QString& what);
    // Throws the failure again once the script has stopped.
    void mustGoOn() const;
    // The scenario's next answer, for a message or input dialog shown as `shown`.
    DialogAnswer nextAnswer(
        const QString& kind, const QString& text, const QStringList& buttons, const QString& shown);
    const FormScript& nextForm(QWidget* form, const QString& className, bool modal);
    DialogReply choose(
        const DialogAnswer& expected, const QString& kind, const QString& title, const QString& shown);
    // A reader's line through the form's open serial port.
    void scan(QWidget& form, const FormAction& action);
    // Plays the form's actions in order while `closed` says the form is still open.
    void playAll(QWidget& form, const FormScript& script, const std::function<bool()>& closed);
};

} // namespace host
