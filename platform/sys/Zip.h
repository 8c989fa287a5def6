#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct zip;

namespace sys {

// Writes a zip archive whose entries are deflated. The archive is built aside and replaces any
// file of that name only when close() succeeds; an archive destroyed without close() leaves the
// old file as it was. Entry names are relative paths with "/" between folders.
class ZipWriter {
public:
    // Throws sys::Error when the archive cannot be created there.
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // The file is read when the archive is closed, so it must stay until then. Throws sys::Error
    // for a missing file, a duplicate or unsafe entry name ("/x", "a/../b", "a\b").
    void addFile(const QString& entryName, const QString& sourcePath);
    void addData(const QString& entryName, const QByteArray& data);

    // Writes the archive. Throws sys::Error on failure (the old file, if any, stays).
    void close();

private:
    QString m_path;
    zip* m_zip = nullptr;
    int m_entries = 0;
};

// An archive holding the files of the list, each under its own file name (without folders).
void createZip(const QString& path, const QStringList& files);

} // namespace sys
