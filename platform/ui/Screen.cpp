/*
 * Answers questions about the desktop (work area, error icon, cursor position, whether an X
 * display replies) and gives Qt's own texts a chosen language. The language state is shared
 * through one function-local object: setQtLanguage stores the wish, loadQtTranslations acts on it.
 * Loading does nothing before an application object exists, so it has to be called again once
 * there is one. screenAvailable works from DISPLAY and a plain socket and needs no application.
 */
#include "platform/ui/Screen.h"

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTranslator>

#include "platform/ui/Application.h"

namespace ui {

namespace {

// Connects to a local X server's socket ("/tmp/.X11-unix/X<n>", or its abstract twin).
bool localDisplayAnswers(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : { true, false }) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_un address {};
        // For display 1 the path has 17 characters. The abstract name leaves sun_path[0] zero and
        // starts at byte 1, so the length counts 18 bytes. An abstract name is compared over its
        // full length, so passing the size of the whole struct would name another socket.
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.c_str(), path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

// loaded starts at 0, which differs from the default language 1, so the first load goes through.
// The QPointer turns null if the application deletes the translator, its child, first.
struct QtLanguage {
    int language = 1;
    int loaded = 0;
    QPointer<QTranslator> translator;
};

QtLanguage& qtLanguage()
{
    static QtLanguage state;
    return state;
}

} // namespace

QRect screenArea()
{
    ensureQt();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QImage errorIcon(int size)
{
    ensureQt();
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size).toImage();
}

bool screenAvailable()
{
    const QByteArray display = qgetenv("DISPLAY");
    // Only local displays (":1", ":1.0", "unix:1") are probed; a remote one is taken as given.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray hostName = display.left(colon);
    if (!hostName.isEmpty() && hostName != "unix")
        return true;
    bool ok = false;
    // The screen number is cut off: ":1.0" gives "1.0", then "1".
    const int number = display.mid(colon + 1).split('.').front().toInt(&ok);
    return ok && localDisplayAnswers(number);
}

void setQtLanguage(int language)
{
    qtLanguage().language = language;
    loadQtTranslations();
}

void loadQtTranslations()
{
    QtLanguage& state = qtLanguage();
    if (!QCoreApplication::instance() || state.loaded == state.language)
        return;
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator);
        delete state.translator;
    }
    // Noted before the file is tried, so a missing translation is not looked for again on each
    // call.
    state.loaded = state.language;
    const char* locale = state.language == 2 ? "es" : state.language == 3 ? "en" : "pt_BR";
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(locale),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        state.translator = translator;
    } else {
        delete translator;
    }
}

QPoint cursorPos()
{
    return QCursor::pos();
}

} // namespace ui
