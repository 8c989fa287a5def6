#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "platform/ui/Dialogs.h"
#include "platform/ui/HostScript.h"
#include "platform/ui/RuntimeDir.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {

int& depth()
{
    static int value = 0;
    return value;
}

int hourGlasses = 0;

std::vector<std::function<void()>>& afterTasks()
{
    static std::vector<std::function<void()>> list;
    return list;
}

void runAfterTasks()
{
    while (!afterTasks().empty()) {
        std::function<void()> task = std::move(afterTasks().front());
        afterTasks().erase(afterTasks().begin());
        guarded(task);
    }
}

std::vector<Component*>& released()
{
    static std::vector<Component*> list;
    return list;
}

} // namespace

ScopedExceptionHandler::ScopedExceptionHandler(Application::ExceptionHandler handler)
    : m_previous(std::exchange(application().OnException, std::move(handler)))
{
}

ScopedExceptionHandler::~ScopedExceptionHandler()
{
    application().OnException = std::move(m_previous);
}

void ensureQt()
{
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw std::logic_error(
                "forms need a QApplication, and the process runs another kind of Qt application");
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureRuntimeDir();
    static int argc = 1;
    static char name[] = "norva";
    static char* argv[] = { name, nullptr };
    // Kept for the life of the process: widgets of any module may outlive a module's unbinding.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

Application::Application()
    : Component(nullptr, QStringLiteral("Application"), QStringLiteral("TApplication"))
{
    ensureQt();
    loadQtTranslations();
    OnException
        = [](const std::exception& error) { MessageDlg(QString::fromUtf8(error.what()), mtError, mbOK); };
}

Application::~Application()
{
    // The application object goes with the process's statics, after Qt's own statics may be gone,
    // so widgets can no longer be destroyed safely: what the module still owns then (what the
    // unbinding leaves to the application object) ends with the process, kept reachable.
    static auto* leftAtExit = new std::vector<Component*>();
    const auto owned = ReleaseComponents();
    leftAtExit->insert(leftAtExit->end(), owned.begin(), owned.end());
}

Application& application()
{
    static Application app;
    return app;
}

void Application::handleException(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        // The host's script reported what it did not expect itself; the error that unwinds the
        // module's handler is the script's and no error of the module.
        if (!OnException || hostScriptStopped())
            return;
        // The handler runs as at the outermost level; what it lets escape is dropped, since
        // nothing may reach Qt's event loop.
        const int saved = depth();
        depth() = 1;
        try {
            OnException(e);
        } catch (...) {
        }
        depth() = saved;
    } catch (...) {
        const std::runtime_error unknown("unknown error");
        handleException(std::make_exception_ptr(unknown));
    }
}

void Application::ProcessMessages()
{
    OutermostScope outermost;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    freeReleased();
}

int Application::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    std::vector<int> results;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        results = { mrOk, mrCancel };
        break;
    case MB_ABORTRETRYIGNORE:
        results = { mrAbort, mrRetry, mrIgnore };
        break;
    case MB_YESNOCANCEL:
        results = { mrYes, mrNo, mrCancel };
        break;
    case MB_YESNO:
        results = { mrYes, mrNo };
        break;
    case MB_RETRYCANCEL:
        results = { mrRetry, mrCancel };
        break;
    default:
        results = { mrOk };
        break;
    }
    MsgDlgType type = mtCustom;
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        type = mtError;
        break;
    case MB_ICONQUESTION:
        type = mtConfirmation;
        break;
    case MB_ICONWARNING:
        type = mtWarning;
        break;
    case MB_ICONINFORMATION:
        type = mtInformation;
        break;
    default:
        break;
    }
    // A default button other than the first moves to the front, where the host puts the focus.
    const size_t defaultButton = (flags >> 8) & 0xF;
    if (defaultButton > 0 && defaultButton < results.size())
        std::rotate(results.begin(), results.begin() + static_cast<long>(defaultButton), results.end());
    // The IDs of the system box are the modal results' numbers.
    return dialogHost().message(type, caption.isEmpty() ? Title : caption, text, results);
}

void Application::releaseLater(Component* component)
{
    auto& list = released();
    if (std::find(list.begin(), list.end(), component) == list.end())
        list.push_back(component);
}

void Application::forgetReleased(Component* component)
{
    auto& list = released();
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

void Application::freeReleased()
{
    auto& list = released();
    while (!list.empty()) {
        Component* c = list.back();
        list.pop_back();
        delete c;
    }
}

bool guarded(const std::function<void()>& handler)
{
    if (!handler)
        return true;
    if (depth() > 0) {
        handler();
        return true;
    }
    depth() = 1;
    bool completed = true;
    try {
        handler();
    } catch (...) {
        depth() = 0;
        application().handleException(std::current_exception());
        completed = false;
    }
    depth() = 0;
    runAfterTasks();
    return completed;
}

void afterHandlers(std::function<void()> task)
{
    if (depth() > 0) {
        afterTasks().push_back(std::move(task));
        return;
    }
    guarded(task);
}

OutermostScope::OutermostScope()
    : m_saved(depth())
    , m_tasks(std::move(afterTasks()))
{
    afterTasks().clear();
    depth() = 0;
}

OutermostScope::~OutermostScope()
{
    depth() = m_saved;
    for (auto& task : afterTasks())
        m_tasks.push_back(std::move(task));
    afterTasks() = std::move(m_tasks);
}

HourGlass::HourGlass()
{
    ensureQt();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++hourGlasses;
}

HourGlass::~HourGlass()
{
    --hourGlasses;
    QGuiApplication::restoreOverrideCursor();
}

bool hourGlassShown()
{
    return hourGlasses > 0;
}

} // namespace ui
