/*
 * Moves attachment files between disk, database and desktop. On the way in, gravaArquivoAnexo
 * reads the chosen file through the size check of leArquivoAnexo and runs the caller's update
 * statement with the bytes. On the way out, a row of sqlAnexosNotaETitulos supplies the TIPO and
 * ID_ANEXO with which leAnexoNotaOuTitulo fetches name and bytes, and abreCopiaTemporaria cleans
 * the name, asks first when the type can run, writes a copy and hands it to the desktop. Apart
 * from a constant table of extensions, nothing is kept between calls.
 */
#include "frame/AnexosNota.h"

#include <QSet>
#include <QUuid>

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/sys/Files.h"
#include "platform/sys/Installation.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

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
    // Text that is not a whole number, zero and negatives fall back to 20, so no setting removes
    // the cap. A setting of 5 gives 5 * 1048576 = 5242880 bytes.
    return (ok && mb > 0 ? mb : kMaximoPadraoMB) * kMegabyte;
}

QString nomeSeguro(const QString& nomeArmazenado)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger index is the last
    // separator of either kind, and with neither the cut starts at 0 and keeps the whole name. In
    // "a/b\c.pdf" they stand at 1 and 3, which leaves "c.pdf".
    const qsizetype barra = std::max(nomeArmazenado.lastIndexOf(u'/'), nomeArmazenado.lastIndexOf(u'\\'));
    QString nome;
    // Runs before the dots are stripped, so that a control character in front of a dot does not
    // shield that dot.
    for (const QChar c : nomeArmazenado.mid(barra + 1))
        if (c.category() != QChar::Other_Control)
            nome += c;
    // A name made of dots alone, such as "..", is used up entirely here and becomes "anexo" below.
    while (nome.startsWith(u'.'))
        nome.remove(0, 1);
    nome = nome.trimmed();
    // With an empty name the path built in gravaCopiaTemporaria would be that of the folder
    // itself.
    return nome.isEmpty() ? QStringLiteral("anexo") : nome;
}

bool tipoExecutavel(const QString& nomeArquivo)
{
    // Entries are lower case and without the dot, the form in which the lookup below asks for
    // them.
    static const QSet<QString> tipos { QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("zsh"),
        QStringLiteral("csh"), QStringLiteral("ksh"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("appimage"), QStringLiteral("desktop"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("rb"), QStringLiteral("php"), QStringLiteral("js"), QStringLiteral("jar"),
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("ps1"), QStringLiteral("vbs"), QStringLiteral("scr"),
        QStringLiteral("deb"), QStringLiteral("rpm") };
    // Only the text after the last dot counts: "nota.pdf.EXE" is looked up as "exe" and found,
    // while a name without a dot is not taken for a program.
    const qsizetype ponto = nomeArquivo.lastIndexOf(u'.');
    return ponto >= 0 && tipos.contains(nomeArquivo.mid(ponto + 1).toLower());
}

QString gravaCopiaTemporaria(const QString& nomeArmazenado, const QByteArray& conteudo)
{
    const QString privada = sys::privateTempFolder();
    // Going on with an empty path would create the folder relative to the current working
    // directory.
    if (privada.isEmpty())
        throw core::ModuleError(QStringLiteral("A pasta temporária do usuário não pode ser usada!"));
    // No separator is put between the two parts, so the private folder's path has to end in one.
    // The random name belongs to the folder, which lets the file keep the name the person knows.
    const QString pasta
        = privada + QStringLiteral("anexo-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/';
    if (!sys::makeFolders(pasta))
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta %1!").arg(pasta));
    const QString caminho = pasta + nomeSeguro(nomeArmazenado);
    sys::writeFileBytes(caminho, conteudo);
    return caminho;
}

// Cuts and nothing more: unlike nomeSeguro it keeps leading dots, blanks and control characters,
// and a path ending in a separator gives an empty name.
QString nomeSemPasta(const QString& caminho)
{
    const qsizetype barra = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return caminho.mid(barra + 1);
}

QByteArray leArquivoAnexo(const QString& caminho)
{
    // Read once, so that both checks and the message work with the same limit.
    const qint64 maximo = tamanhoMaximo();
    // A file of exactly the maximum size passes. The division in the message is exact, because the
    // limit is a whole number of megabytes.
    const auto recusaTamanho = [maximo](qint64 tamanho) {
        if (tamanho > maximo)
            throw core::ModuleError(
                QStringLiteral("O arquivo tem %1 bytes e excede o tamanho máximo de um anexo (%2 MB)!")
                    .arg(tamanho)
                    .arg(maximo / kMegabyte));
    };
    // Checking the size first keeps an oversized file from being loaded into memory.
    recusaTamanho(sys::fileSize(caminho));
    QByteArray conteudo = sys::readFileBytes(caminho);
    recusaTamanho(conteudo.size());
    return conteudo;
}

void gravaArquivoAnexo(
    const QStringList& atualizacao, const QString& chave, double id, QString& arquivoAnexado)
{
    if (arquivoAnexado.isEmpty())
        return;
    // Comes before the query, so a file that is refused or cannot be read ends the call with the
    // database untouched.
    const QByteArray conteudo = leArquivoAnexo(arquivoAnexado);
    db::Query q { QString::fromLatin1(kDataBase) };
    q.SQL().Assign(atualizacao);
    q.ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(conteudo);
    q.ParamByName(chave)->SetAsFloat(id);
    q.ExecSQL();
    // Several rows touched count as a failure just as none does, with the same message. The format
    // prints the id as a whole number without an exponent.
    if (q.RowsAffected() != 1)
        throw core::ModuleError(QStringLiteral("Anexo %1 não encontrado!").arg(id, 0, 'f', 0));
    // Reached only on success: when a step above throws, the caller still holds the path and can
    // try again.
    arquivoAnexado.clear();
}

void abreCopiaTemporaria(const QString& nomeArmazenado, const QByteArray& conteudo)
{
    // Cleaned before the type is tested, because the trailing blank of "x.sh " would make the
    // extension "sh " and miss the table.
    const QString nome = nomeSeguro(nomeArmazenado);
    // Any answer but yes returns quietly, and since the copy is written later, a refusal leaves no
    // file behind.
    if (tipoExecutavel(nome)
        && ui::MessageDlg(QStringLiteral("O arquivo \"%1\" é um programa ou script e pode executar comandos "
                                         "neste computador. Deseja realmente abri-lo?")
                              .arg(nome),
               ui::mtConfirmation, ui::mbYesNo)
            != ui::mrYes)
        return;
    const QString caminho = gravaCopiaTemporaria(nome, conteudo);
    if (!sys::openFile(caminho))
        throw core::ModuleError(QStringLiteral("Não foi possível abrir o arquivo %1!").arg(caminho));
}

ArquivoAnexo leAnexoNotaOuTitulo(const QString& tipo, double idAnexo)
{
    // The id alone does not tell which table it belongs to. Only the exact text "N" selects the
    // invoice table. Both statements share column and parameter names, so the code after them
    // serves either.
    auto q = tipo == QLatin1String("N")
        ? NovaQuery({ "SELECT /*PRG #1753*/ NOME_ARQUIVO, ARQUIVO FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS",
            " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO" })
        : NovaQuery({ "SELECT /*PRG #1753*/ NOME_ARQUIVO, ARQUIVO FROM NORVA_FIN.TITULO_PAGAR_ANEXOS",
            " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO" });
    q->ParamByName(QStringLiteral("ID_ANEXO"))->SetAsFloat(idAnexo);
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
        q->FieldByName(QStringLiteral("ARQUIVO"))->AsBytes() };
}

// The second SELECT leaves out invoices with due dates and titles used in a settlement, which the
// third and fourth cover. UNION ALL drops no duplicates, so without those two NOT EXISTS
// conditions such titles would be listed twice. An invoice outside any settlement, with two files
// of its own and one due date whose title has one file, gives three rows: two "N" and one "T".
QStringList sqlAnexosNotaETitulos()
{
    // Column names come from the first SELECT, and the others match it by position, with NULL
    // filling the two columns that only the invoice's own rows have. A column added to one has to
    // be added to all four at the same place.
    return QStringList { QStringLiteral("SELECT /*PRG #1753*/ 'N' TIPO, 'Nota Entrada' ORIGEM, "
                                        "A.DESCRICAO, A.NOME_ARQUIVO,"),
        QStringLiteral(
            "       A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS A"),
        QStringLiteral(" WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("UNION ALL"),
        QStringLiteral(
            "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,"),
        QStringLiteral("       NULL, NULL, TA.ID_TITULO_PAGAR_ANEXOS"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_ANEXOS TA, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = TA.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral("                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF"),
        QStringLiteral("                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO,"),
        QStringLiteral("       NULL, NULL, TA.ID_TITULO_PAGAR_ANEXOS"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_ANEXOS TA, NORVA_FIN.TITULO_PAGAR T, "
                       "NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = TA.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO,"),
        QStringLiteral("       NULL, NULL, TA.ID_TITULO_PAGAR_ANEXOS"),
        QStringLiteral(
            "  FROM NORVA_FIN.TITULO_PAGAR_ANEXOS TA, NORVA_FIN.TITULO_PAGAR T, NORVA_PEC.ACERTO AC,"),
        QStringLiteral("       NORVA_PEC.ACERTO_NOTA_FISCAL AN, NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF"),
        QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = TA.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND AF.ID_ACERTO = AC.ID_ACERTO"),
        QStringLiteral("   AND AN.ID_ACERTO = AC.ID_ACERTO"),
        QStringLiteral("   AND AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") };
}

} // namespace anexosnota
