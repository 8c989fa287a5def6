/*
 * Builds zip archives through libzip, from files on disk or bytes in memory. ZipWriter holds one
 * open archive: addFile and addData only register sources, and close makes libzip read, compress
 * and write them. A null m_zip marks the writer as closed, and each way out of close leaves it
 * null. createZip wraps the sequence for a plain list of files.
 */
#include "platform/sys/Zip.h"

#include <cstdlib>
#include <cstring>
#include <zip.h>

#include <QFile>
#include <QFileInfo>

#include "platform/sys/Error.h"
#include "platform/sys/TextFile.h"

namespace sys {

namespace {

QString zipMessage(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The string belongs to the error object, so it is copied before zip_error_fini.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

void checkEntryName(const QString& archive, const QString& name)
{
    bool unsafe = name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\');
    // Only a whole part equal to ".." is refused: "a/../b" fails while "a..b" passes.
    for (const QString& part : name.split(u'/'))
        unsafe = unsafe || part == QLatin1String("..");
    if (unsafe)
        throw Error(QStringLiteral("Nome de entrada inválido para o arquivo compactado %1: \"%2\"")
                        .arg(archive, name));
}

} // namespace

ZipWriter::ZipWriter(const QString& path)
    : m_path(path)
{
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive even when the file exists. On failure there is no
    // handle to ask, so the reason comes back in code.
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (m_zip == nullptr)
        throw Error(
            QStringLiteral("Não foi possível criar o arquivo compactado %1: %2").arg(path, zipMessage(code)));
}

ZipWriter::~ZipWriter()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

void ZipWriter::addFile(const QString& entryName, const QString& sourcePath)
{
    checkEntryName(m_path, entryName);
    if (m_zip == nullptr)
        throw Error(QStringLiteral("O arquivo compactado %1 já foi fechado").arg(m_path));
    // Turns a missing file or a folder away now, while the caller can still tell which entry
    // failed, and not at close().
    if (!QFileInfo(sourcePath).isFile())
        throw Error(QStringLiteral("Arquivo não encontrado para compactar: %1").arg(sourcePath));
    // Offset 0 and length -1 take the file from its start to its end.
    zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(sourcePath).constData(), 0, -1);
    if (source == nullptr)
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                        .arg(sourcePath, QString::fromUtf8(zip_strerror(m_zip))));
    const zip_int64_t index = zip_file_add(m_zip, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    // Without an overwrite flag, a name already in the archive fails here. libzip takes over the
    // source only on success, so a failed add must free it.
    if (index < 0) {
        zip_source_free(source);
        throw Error(QStringLiteral("Não foi possível incluir %1 no arquivo compactado %2: %3")
                        .arg(entryName, m_path, QString::fromUtf8(zip_strerror(m_zip))));
    }
    // Level 0 stands for the default deflate level, not for storing uncompressed.
    zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    ++m_entries;
}

void ZipWriter::addData(const QString& entryName, const QByteArray& data)
{
    checkEntryName(m_path, entryName);
    if (m_zip == nullptr)
        throw Error(QStringLiteral("O arquivo compactado %1 já foi fechado").arg(m_path));
    // libzip reads the data at close(); it gets its own copy and frees it.
    void* copy = std::malloc(std::size_t(data.size()) + 1);
    // The extra byte above keeps malloc from being asked for 0 bytes, which may return null
    // without any shortage.
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy(copy, data.constData(), std::size_t(data.size()));
    // The final 1 hands the copy to the source. From here zip_source_free releases both; only when
    // no source was made does the copy need its own free.
    zip_source_t* source = zip_source_buffer(m_zip, copy, zip_uint64_t(data.size()), 1);
    if (source == nullptr) {
        std::free(copy);
        throw Error(
            QStringLiteral("Não foi possível incluir %1 no arquivo compactado %2").arg(entryName, m_path));
    }
    const zip_int64_t index = zip_file_add(m_zip, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw Error(QStringLiteral("Não foi possível incluir %1 no arquivo compactado %2: %3")
                        .arg(entryName, m_path, QString::fromUtf8(zip_strerror(m_zip))));
    }
    zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    ++m_entries;
}

void ZipWriter::close()
{
    if (m_zip == nullptr)
        throw Error(QStringLiteral("O arquivo compactado %1 já foi fechado").arg(m_path));
    if (m_entries == 0) {
        // libzip would remove the file instead of writing an archive without entries.
        zip_discard(m_zip);
        // Cleared before the write, which can throw, so the destructor does not discard the
        // archive twice.
        m_zip = nullptr;
        // The 18 bytes not listed are zero.
        static const char emptyArchive[22] = { 'P', 'K', 5, 6 };
        writeFileBytes(m_path, QByteArray(emptyArchive, sizeof emptyArchive));
        return;
    }
    if (zip_close(m_zip) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded, and its
        // message copied first.
        const QString text = QString::fromUtf8(zip_strerror(m_zip));
        zip_discard(m_zip);
        m_zip = nullptr;
        throw Error(QStringLiteral("Não foi possível gravar o arquivo compactado %1: %2").arg(m_path, text));
    }
    m_zip = nullptr;
}

void createZip(const QString& path, const QStringList& files)
{
    ZipWriter writer(path);
    // Folders are dropped, so "a/x.txt" and "b/x.txt" collide: the second addFile throws and no
    // archive is written. An empty list gives an archive without entries.
    for (const QString& file : files)
        writer.addFile(QFileInfo(file).fileName(), file);
    writer.close();
}

} // namespace sys
