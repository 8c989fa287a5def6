/*
 * Reads the size cap from the installation settings and turns an attachment's stored name and
 * bytes into a temporary file that can be opened. gravaCopiaTemporaria makes a fresh folder,
 * passes the name through nomeSeguro and writes the bytes there. tamanhoMaximo and tipoExecutavel
 * just answer a question, so the caller has to apply both itself.
 */
#include "purchase/invoices/rules/AnexosNota.h"

#include <QSet>
#include <QUuid>

#include "platform/core/ModuleError.h"
#include "platform/sys/Files.h"
#include "platform/sys/Installation.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

namespace anexosnota {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kMaximoPadraoMB = 20;

} // namespace

qint64 tamanhoMaximo()
{
    const QString valor = sys::installationSetting("NORVA_ANEXO_MAXIMO_MB", QStringLiteral("AnexoMaximoMB"));
    bool ok = false;
    const qint64 mb = valor.trimmed().toLongLong(&ok);
    // "50" gives 52428800 bytes; "0", "-3", "abc" or a blank setting falls back to 20 MB, 20971520
    // bytes.
    return (ok && mb > 0 ? mb : kMaximoPadraoMB) * kMegabyte;
}

QString nomeSeguro(const QString& nomeArmazenado)
{
    const qsizetype barra = std::max(nomeArmazenado.lastIndexOf(u'/'), nomeArmazenado.lastIndexOf(u'\\'));
    QString nome;
    // Control characters go before the dots are stripped, so that one standing in front of a dot
    // cannot keep that dot from being seen as leading.
    for (const QChar c : nomeArmazenado.mid(barra + 1))
        if (c.category() != QChar::Other_Control)
            nome += c;
    while (nome.startsWith(u'.'))
        nome.remove(0, 1);
    nome = nome.trimmed();
    return nome.isEmpty() ? QStringLiteral("anexo") : nome;
}

bool tipoExecutavel(const QString& nomeArquivo)
{
    static const QSet<QString> tipos { QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("zsh"),
        QStringLiteral("csh"), QStringLiteral("ksh"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("appimage"), QStringLiteral("desktop"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("rb"), QStringLiteral("php"), QStringLiteral("js"), QStringLiteral("jar"),
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("ps1"), QStringLiteral("vbs"), QStringLiteral("scr"),
        QStringLiteral("deb"), QStringLiteral("rpm") };
    // Just the last extension counts, in any case: "a.pdf.SH" is looked up as "sh". A name without
    // a dot is not reported.
    const qsizetype ponto = nomeArquivo.lastIndexOf(u'.');
    return ponto >= 0 && tipos.contains(nomeArquivo.mid(ponto + 1).toLower());
}

QString gravaCopiaTemporaria(const QString& nomeArmazenado, const QByteArray& conteudo)
{
    const QString privada = sys::privateTempFolder();
    if (privada.isEmpty())
        throw core::ModuleError(QStringLiteral("A pasta temporária do usuário não pode ser usada!"));
    // The new UUID gives each call its own folder, so two attachments of the same name can be open
    // at once.
    const QString pasta
        = privada + QStringLiteral("anexo-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/';
    if (!sys::makeFolders(pasta))
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta %1!").arg(pasta));
    const QString caminho = pasta + nomeSeguro(nomeArmazenado);
    sys::writeFileBytes(caminho, conteudo);
    return caminho;
}

} // namespace anexosnota
