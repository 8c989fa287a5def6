/*
 * Answers where the running program, this library and its temporary and data folders lie, and what
 * the host and its environment say. Folder results end in a slash, mostly through asFolder, and
 * privateTempFolder builds on tempFolder.
 */
#include "platform/sys/Paths.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace sys {

namespace {

QString asFolder(const QString& path)
{
    // cleanPath drops a closing slash except at the root, so "/tmp/" and "/tmp" both give "/tmp/",
    // and "/" does not become "//".
    QString folder = QDir::cleanPath(path);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

QString hostProgramFolder()
{
    return asFolder(
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath());
}

QString moduleFilePath()
{
    // Asks the loader which file holds this function's own address.
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&moduleFilePath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QString tempFolder()
{
    return asFolder(QDir::tempPath());
}

QString privateTempFolder()
{
    const uint user = static_cast<uint>(::getuid());
    const QString folder = tempFolder() + QStringLiteral("norva-%1").arg(user);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The result is not looked at, as the folder may exist already; the checks below decide.
    QDir().mkdir(folder, ownerOnly);

    // Whoever made the folder, it is used only when it is a real folder of this user that no one
    // else can enter.
    QFileInfo info(folder);
    // The link test is needed because isDir and ownerId follow links to their target.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != user)
        return {};
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if ((info.permissions() & others)
        && !QFile::setPermissions(folder, ownerOnly | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        return {};
    // QFileInfo caches what it read, so without this the old permissions would be tested again.
    info.refresh();
    if (info.permissions() & others)
        return {};
    return folder + u'/';
}

QString commonAppDataFolder()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // The list includes the user's own data folder, which is not shared.
        if (dir != user)
            return asFolder(dir);
    }
    return QStringLiteral("/usr/local/share/");
}

QString localComputerName()
{
    return QSysInfo::machineHostName();
}

QString environmentValue(const char* name)
{
    return qEnvironmentVariable(name);
}

bool libraryAvailable(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Lazy binding leaves functions unresolved until called, so a missing one need not make the
    // load fail.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

} // namespace sys
