#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <dlfcn.h>

namespace sys {

namespace {

QString asFolder(const QString& path)
{
    QString folder = QDir::cleanPath(path);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

QString hostProgramFolder()
{
    return asFolder(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath());
}

QString moduleFilePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleFilePath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QString tempFolder()
{
    return asFolder(QDir::tempPath());
}

QString commonAppDataFolder()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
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
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

} // namespace sys
