// The in-process form's load notifications: the expedition file's addresses read with the
// company's mail settings, and each carrier notification carrying, for every invoice of its group
// that is in the selection, the stored XML and its DANFE as two attachments.

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"

namespace {

struct AnexoNotificacao {
    QString nome;
    QByteArray bytes;
};

void insereAnexo(double id_notificacao, const AnexoNotificacao& anexo)
{
    auto q = NovaQuery(
        { "INSERT /*PRG #2961*/ INTO NORVA.NOTIFICACAO_ANEXO",
            "  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)",
            "VALUES (NORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)" },
        { { "ID_NOTIFICACAO", id_notificacao }, { "NOME_ARQUIVO", anexo.nome } });
    q->ParamByName(QStringLiteral("ANEXO"))->SetAsBlob(anexo.bytes);
    q->ExecSQL();
}

} // namespace

void TF_eDoc_Nativo::exportarDanfe(const QString& xml, const QString& arquivoPdf)
{
    if (Caminho_RTM.isEmpty())
        Caminho_RTM = fcNFe->templatesFolder() + QStringLiteral("Danfe/retrato.rtm");
    fiscal::Extract danfe;
    danfe.batch = QStringLiteral("1");
    danfe.xml = xml;
    danfe.templatePath = Caminho_RTM;
    danfe.format = 1;
    danfe.outputFile = arquivoPdf;
    fcNFe->exportExtract(danfe);
}

std::unique_ptr<db::Query> TF_eDoc_Nativo::emailsExpedicao(double id_entidade_dest, double codigo_empresa)
{
    auto Q_email = NovaQuery(
        { "SELECT /*PRG #2960*/ DISTINCT EE.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,",
            "       P.USUARIO_AUT_SMTP", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_NFE.PARAMETROS P",
            " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'",
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "ID_ENTIDADE", id_entidade_dest }, { "CODIGO_EMPRESA", codigo_empresa } });
    Q_email->Open();
    return Q_email;
}

void TF_eDoc_Nativo::anexarDocumentosTransportadora(
    double id_notificacao, const QStringList& chaves, db::Query& selecao)
{
    // The files live in a folder of their own in the user's private temporary folder, removed with
    // them once their bytes are read, whatever happens.
    const sys::ScopedFolder pasta(RetornaDiretorioTemp());
    if (pasta.path().isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    std::vector<AnexoNotificacao> anexos;
    for (const QString& chave : chaves) {
        if (!selecao.Locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue; // listed in the message, not selected: no documents
        // The key names the files: 44 digits or no path is built.
        const QString arquivoXml = CaminhoArquivoChave(pasta.path(), chave, QStringLiteral(".xml"));
        const QString arquivoPdf = CaminhoArquivoChave(pasta.path(), chave, QStringLiteral(".pdf"));
        const QString xml = selecao.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString();
        sys::writeTextFile(arquivoXml, xml);
        exportarDanfe(xml, arquivoPdf);
        anexos.push_back({ chave + QStringLiteral(".xml"), sys::readFileBytes(arquivoXml) });
        anexos.push_back({ chave + QStringLiteral(".pdf"), sys::readFileBytes(arquivoPdf) });
    }
    if (anexos.empty())
        return;
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    for (const AnexoNotificacao& a : anexos)
        insereAnexo(id_notificacao, a);
    transacao.commit();
}
