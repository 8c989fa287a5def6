#include "platform/sys/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sys {

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool folderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool makeFolders(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(path) && folderExists(path);
}

bool removeFile(const QString& path)
{
    if (!fileExists(path))
        return !QFileInfo::exists(path);
    return QFile::remove(path);
}

QStringList filesInFolder(const QString& folder, const QStringList& patterns)
{
    if (!folderExists(folder))
        return {};
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

} // namespace sys
