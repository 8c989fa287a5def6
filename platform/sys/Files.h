#pragma once

#include <memory>

#include <QFileDevice>
#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace sys {

// True for an existing file (not a folder).
bool fileExists(const QString& path);
bool folderExists(const QString& path);
// Creates the folder with any missing parents; true when it exists afterwards.
bool makeFolders(const QString& path);
// Removes a file; true when it is gone afterwards (also when it never existed).
bool removeFile(const QString& path);
// The size in bytes of a file, from its directory entry (nothing is read); -1 when it cannot be had.
qint64 fileSize(const QString& path);
// The names (not paths) of the files of a folder that match any of the patterns ("*.xml"), without
// regard to case, sorted by name; empty when the folder does not exist.
QStringList filesInFolder(const QString& folder, const QStringList& patterns);
// The permissions a newly created file gets: read and write for all, less the process's umask. For
// files written under a temporary name (created private) and then renamed into place.
QFileDevice::Permissions newFilePermissions();

// A folder of its own under `parent`, which only its owner may enter, removed with everything in it
// when this goes: for files that must exist only for the length of one task.
class ScopedFolder {
public:
    explicit ScopedFolder(const QString& parent);
    ~ScopedFolder();
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

    // With a closing "/"; empty when the folder could not be made.
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace sys
