/*
 * Builds the path of an invoice's stored XML and writes the file there. ArquivoXmlNota checks the
 * values and only joins text, touching no disk, while GravaXmlNota makes the folder and writes. A
 * caller therefore learns of a bad key or tax number before anything is created.
 */
#include "purchase/invoices/rules/ExportacaoXmlNotas.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/ModuleError.h"
#include "platform/sys/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"

namespace exportacao_xml {

namespace {

// Only ASCII 0 to 9 pass, where QChar::isDigit would also accept digits of other scripts. An empty
// text fails.
bool soDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return !texto.isEmpty();
}

// One folder name: no separator, no parent or current folder, nothing that a file system treats
// apart.
bool nomePlano(const QString& nome)
{
    // A punctuated tax number such as 12.345.678/0001-90 is refused, because its slash would open
    // a second folder level.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

QString ArquivoXmlNota(
    const QString& caminhoBase, const QString& cgc, const QDate& entrada, const QString& chave)
{
    if (caminhoBase.trimmed().isEmpty())
        throw core::ModuleError(QStringLiteral("Caminho base não configurado."));
    if (chave.size() != 44 || !soDigitos(chave))
        throw core::ModuleError(
            QStringLiteral("Chave de acesso inválida: \"%1\" (são 44 dígitos).").arg(chave.left(60)));
    const QString empresa = cgc.trimmed();
    if (!nomePlano(empresa))
        throw core::ModuleError(
            QStringLiteral("CNPJ da empresa inválido para nome de pasta: \"%1\".").arg(cgc));
    if (!entrada.isValid())
        throw core::ModuleError(QStringLiteral("Nota sem data de entrada: chave %1.").arg(chave));
    // Trailing slashes go so that the join below adds exactly one: on Windows "D:\notas\" becomes
    // "D:/notas".
    QString base = QDir::fromNativeSeparators(caminhoBase.trimmed());
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + empresa + u'/' + entrada.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("/NF")
        + chave + QStringLiteral(".xml");
}

bool GravaXmlNota(const QString& arquivo, const QByteArray& xml)
{
    const QString pasta = QFileInfo(arquivo).path();
    if (!sys::makeFolders(pasta))
        throw sys::Error(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    // False means the file was already there, not a failure; failures throw.
    if (sys::fileExists(arquivo))
        return false;
    sys::writeFileBytes(arquivo, xml);
    return true;
}

} // namespace exportacao_xml
