#pragma once

// A one-paragraph ODT template for the template tests, its text holding "<<NAME>>" markers.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sys/Zip.h"

namespace teste {

// The paragraph is XML text: markers are written "&lt;&lt;NAME&gt;&gt;".
inline QByteArray odt(const QByteArray& paragrafo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("modelo.odt"));
    sys::ZipWriter zip(caminho);
    zip.addData(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    zip.addData(QStringLiteral("content.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text><text:p>"
            + paragrafo + "</text:p></office:text></office:body></office:document-content>");
    zip.close();
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace teste
