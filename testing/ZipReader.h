#pragma once

#include <map>

#include <QByteArray>
#include <QString>

namespace test {

struct ZipEntry {
    QByteArray data;
    int compression = -1; // libzip's ZIP_CM_* of the entry
};

// Every entry of a zip archive by name; throws std::runtime_error when it cannot be read.
std::map<QString, ZipEntry> readZip(const QString& path);

} // namespace test
