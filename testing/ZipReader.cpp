/*
 * Loads the entries of an archive into memory through libzip, uncompressed, and keeps each one's
 * compression method beside its bytes.
 */
#include "testing/ZipReader.h"

#include <stdexcept>
#include <zip.h>

#include <QFile>

namespace test {

std::map<QString, ZipEntry> readZip(const QString& path)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr)
        throw std::runtime_error("cannot open zip " + path.toStdString());
    std::map<QString, ZipEntry> entries;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0)
            throw std::runtime_error("cannot stat entry");
        ZipEntry entry;
        entry.compression = st.comp_method;
        entry.data.resize(qsizetype(st.size));
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // A short read counts as a failure too, so a returned entry is as long as its stat size.
        if (file == nullptr || zip_fread(file, entry.data.data(), st.size) != zip_int64_t(st.size))
            throw std::runtime_error("cannot read entry");
        zip_fclose(file);
        // The name is copied here because st.name belongs to the archive, which zip_close frees;
        // of two entries with one name the first stays.
        entries.emplace(QString::fromUtf8(st.name), entry);
    }
    zip_close(archive);
    return entries;
}

} // namespace test
