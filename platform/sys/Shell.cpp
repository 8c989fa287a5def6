/*
 * Passes requests to open a file, print a file or open a web address to the host in use. The free
 * functions check the request first and ignore the host's answer; the desktop host then starts a
 * detached program, while the recording one only notes the request. The installed host is one
 * global pointer shared by setShellHost and ScopedShellHost.
 */
#include "platform/sys/Shell.h"

#include <QFileInfo>
#include <QProcess>

namespace sys {

namespace {

// Not owned; null stands for the desktop host.
ShellHost* g_installed = nullptr;

} // namespace

DesktopShellHost::DesktopShellHost(QString openProgram, QString printProgram)
    : m_openProgram(std::move(openProgram))
    , m_printProgram(std::move(printProgram))
{
}

bool DesktopShellHost::open(const QString& absolutePath)
{
    return QProcess::startDetached(m_openProgram, { absolutePath });
}

bool DesktopShellHost::print(const QString& absolutePath)
{
    // The "--" ends lp's options.
    return QProcess::startDetached(m_printProgram, { QStringLiteral("--"), absolutePath });
}

bool DesktopShellHost::openUrl(const QUrl& webAddress)
{
    // Percent-encoded, so a space travels as %20.
    return QProcess::startDetached(m_openProgram, { webAddress.toString(QUrl::FullyEncoded) });
}

bool RecordingShellHost::open(const QString& absolutePath)
{
    requests.push_back({ Verb::Open, absolutePath });
    return true;
}

bool RecordingShellHost::print(const QString& absolutePath)
{
    requests.push_back({ Verb::Print, absolutePath });
    return true;
}

bool RecordingShellHost::openUrl(const QUrl& webAddress)
{
    requests.push_back({ Verb::OpenUrl, webAddress.toString(QUrl::FullyEncoded) });
    return true;
}

ShellHost& shellHost()
{
    static DesktopShellHost desktop;
    return g_installed != nullptr ? *g_installed : desktop;
}

void setShellHost(ShellHost* host)
{
    g_installed = host;
}

// Guards must end in reverse order, since each restores the pointer it found.
ScopedShellHost::ScopedShellHost(ShellHost& host)
    : m_previous(g_installed)
{
    g_installed = &host;
}

ScopedShellHost::~ScopedShellHost()
{
    g_installed = m_previous;
}

bool openFile(const QString& path)
{
    const QFileInfo info(path);
    // isFile() is also false for a folder, so folders are refused.
    if (path.isEmpty() || !info.isFile())
        return false;
    shellHost().open(info.absoluteFilePath());
    return true;
}

bool printFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    shellHost().print(info.absoluteFilePath());
    return true;
}

bool openUrl(const QUrl& webAddress)
{
    const QString scheme = webAddress.scheme();
    if (!webAddress.isValid() || webAddress.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    shellHost().openUrl(webAddress);
    return true;
}

} // namespace sys
