#pragma once

// Where the stored supplier XML of an incoming invoice is written: the company's base folder, then
// a folder named after the company's tax number, then one per entry month ("2025-12"), the file
// named "NF" + access key + ".xml". The key and the tax number come from the database and end in
// a path, so both are checked to be plain names before any folder or file is made.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace exportacao_xml {

// The file of one invoice under the base folder. Throws core::ModuleError when the base folder is
// empty, the key is not 44 digits or the tax number is not one plain folder name.
QString ArquivoXmlNota(
    const QString& caminhoBase, const QString& cgc, const QDate& entrada, const QString& chave);

// Writes the XML into the file, creating its folder with the parents; an existing file is left as
// it is. True when written. Throws sys::Error when the folder cannot be made or the file written.
bool GravaXmlNota(const QString& arquivo, const QByteArray& xml);

} // namespace exportacao_xml
