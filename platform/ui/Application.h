#pragma once

#include <exception>
#include <functional>
#include <vector>

#include <QString>

#include "platform/core/Abort.h"
#include "platform/ui/Component.h"

namespace ui {

// The module's application object. It owns the forms created with it as owner (freed when the
// module unbinds), holds the exception handler every event handler reports to, and makes sure a
// QApplication exists: inside a host it uses the host's; otherwise it creates one, offscreen when
// QT_QPA_PLATFORM says so or there is no display.
class Application : public Component {
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    Application();
    ~Application() override;

    // Receives every error a handler lets escape, except the silent abort. The default shows the
    // error's text in an error message dialog.
    ExceptionHandler OnException;

    // Runs the exception handler for the error; ui::Abort is swallowed. Never throws.
    void handleException(std::exception_ptr error);

    // Lets Qt handle pending events (and frees released forms) while long work runs.
    void ProcessMessages();

    // The system message box: flags as MB_OK | MB_ICONQUESTION ...; returns IDOK, IDYES ...
    int MessageBox(const QString& text, const QString& caption, unsigned flags = 0);

    QString Title;

    // Frees every component the application owns (the module is unbound or unloaded).
    void freeOwned() { DestroyComponents(); }

    // Frees a component once the current handler has returned (Form::Release, caFree); a
    // component destroyed before that calls forgetReleased.
    void releaseLater(Component* component);
    void forgetReleased(Component* component);
    void freeReleased();
};

// The application object of this module.
Application& application();

// Replaces the application's exception handler while alive and puts the previous one back when it
// goes, also when a failed assertion leaves the scope early.
class ScopedExceptionHandler {
public:
    explicit ScopedExceptionHandler(Application::ExceptionHandler handler);
    ~ScopedExceptionHandler();
    ScopedExceptionHandler(const ScopedExceptionHandler&) = delete;
    ScopedExceptionHandler& operator=(const ScopedExceptionHandler&) = delete;

private:
    Application::ExceptionHandler m_previous;
};

// Makes sure a QApplication exists (see Application).
void ensureQt();

// Runs a handler the way the event loop does: at the outermost level an error goes to the
// application's exception handler and ui::Abort ends it silently, so nothing escapes into Qt's
// event loop; inside another handler (a handler that clicks a button) errors propagate to the
// outer one as in the original. Returns whether the handler completed.
bool guarded(const std::function<void()>& handler);

// Runs the task once the outermost handler has returned (at once when no handler runs), as the
// original's modal loop looks at a form's modal result after the message that set it.
void afterHandlers(std::function<void()> task);

// While alive, handlers run as at the outermost level (a modal loop, ProcessMessages).
class OutermostScope {
public:
    OutermostScope();
    ~OutermostScope();
    OutermostScope(const OutermostScope&) = delete;
    OutermostScope& operator=(const OutermostScope&) = delete;

private:
    int m_saved;
    std::vector<std::function<void()>> m_tasks;
};

// The hourglass cursor while alive.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};
bool hourGlassShown();

// System message box flags and results.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

} // namespace ui
