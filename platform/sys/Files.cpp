/*
 * Small file and folder helpers that report failure through their return value, as false, -1 or an
 * empty result, instead of throwing. An empty path counts as nothing there. The permission helper
 * works out what a new file would get, and the scoped folder ties a temporary folder to the life
 * of an object.
 */
#include "platform/sys/Files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    // A folder at this path is not a file but does exist, so it stays and the result is false; a
    // path with nothing there gives true.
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
    // Without the Hidden flag QDir would skip files whose names start with a dot.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

qint64 fileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

QFileDevice::Permissions newFilePermissions()
{
    // Linux shows the umask in /proc; elsewhere it is read by setting it and putting it back.
    mode_t mask = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    bool found = false;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                // The value is octal, so the text 0022 becomes 022. If it does not parse, found
                // stays false and the fallback below is used.
                mask = static_cast<mode_t>(line.mid(6).trimmed().toUInt(&found, 8));
                break;
            }
        }
    }
    if (!found) {
        mask = ::umask(022);
        ::umask(mask);
    }
    // With a umask of 022 this gives 0644: read and write for the owner, read for the group and
    // others.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        { S_IRUSR, QFileDevice::ReadOwner },
        { S_IWUSR, QFileDevice::WriteOwner },
        { S_IRGRP, QFileDevice::ReadGroup },
        { S_IWGRP, QFileDevice::WriteGroup },
        { S_IROTH, QFileDevice::ReadOther },
        { S_IWOTH, QFileDevice::WriteOther },
    };
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

// The name is appended as it is, so parent must end with a slash for the folder to land inside it.
// QTemporaryDir replaces the X's with a unique suffix.
ScopedFolder::ScopedFolder(const QString& parent)
    : m_dir(std::make_unique<QTemporaryDir>(parent + QStringLiteral("tarefa-XXXXXX")))
{
}

// Defined here, where QTemporaryDir is a complete type, because unique_ptr needs that to delete
// it.
ScopedFolder::~ScopedFolder() = default;

QString ScopedFolder::path() const
{
    return m_dir->isValid() ? m_dir->path() + u'/' : QString();
}

} // namespace sys
