// The in-process NF-e e-mail and XML export: the stored XML and its DANFE written under the key in
// a private temporary folder and mailed by the NF-e component to every invoicing address of the
// recipient (silently after a send, for the authorised notes); the stored XML of every selected
// note written into the chosen folder.

#include <exception>

#include "edoc/native/EmailNativo_p.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

namespace email_nativo {

std::unique_ptr<db::Query> enderecosEmail(const char* selecao, double id_entidade, double codigo_empresa)
{
    auto Q_email
        = NovaQuery({ selecao, "       P.USUARIO_AUT_SMTP, NVL(P.SMTP_SEM_TLS, 0) SMTP_SEM_TLS",
                        "  FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_NFE.PARAMETROS P",
                        " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'",
                        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA", " ORDER BY EE.ID_CLIENTE_MAIL" },
            { { "ID_ENTIDADE", id_entidade }, { "CODIGO_EMPRESA", codigo_empresa } });
    Q_email->Open();
    return Q_email;
}

fiscal::MailMessage mensagemEndereco(db::Query& Q_email, fiscal::Secret senha)
{
    const auto campo
        = [&Q_email](const char* nome) { return Q_email.FieldByName(QString::fromLatin1(nome)); };
    fiscal::MailMessage m;
    m.server = campo("SERVIDOR_SMTP")->AsString();
    m.port = campo("PORTA_SMTP")->AsInteger();
    m.sender = campo("EMAIL_REMETENTE")->AsString();
    m.user = campo("USUARIO_AUT_SMTP")->AsString();
    m.password = std::move(senha);
    m.to = QStringList { campo("EMAIL")->AsString().trimmed() };
    m.tls = campo("SMTP_SEM_TLS")->AsInteger() == 1 ? fiscal::TlsPolicy::None : fiscal::TlsPolicy::Required;
    return m;
}

fiscal::Secret senhaEmpresa(const char* selecao, double codigo_empresa)
{
    auto q
        = NovaQuery({ selecao, "  FROM NORVA_NFE.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", codigo_empresa } });
    q->Open();
    fiscal::Secret senha;
    if (!q->IsEmpty())
        senha = fiscal::Secret(q->FieldByName(QStringLiteral("SENHA_EMAIL"))->AsString());
    q->Close();
    return senha;
}

} // namespace email_nativo

void TF_eDoc_Nativo::verificaSelecaoReenviarEmail(db::Query& query, bool pEnviandoAposAutorizacao)
{
    if (!pEnviandoAposAutorizacao)
        TF_eDoc::verificaSelecaoReenviarEmail(query);
}

void TF_eDoc_Nativo::gerenciaReenvioemails(db::Query& query)
{
    gerenciaReenvioemails(query, false);
}

void TF_eDoc_Nativo::gerenciaReenvioemails(db::Query& query, bool pEnviandoAposAutorizacao)
{
    const auto campo = [&query](const char* nome) { return query.FieldByName(QString::fromLatin1(nome)); };
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && campo("SITUACAO")->AsString() != u"A")
            continue;
        enviarEmailNFe(campo("CHAVE_ACESSO")->AsString(), !pEnviandoAposAutorizacao,
            campo("ARQUIVO_NFE")->AsString().split(u'\n'), campo("CODIGO_EMPRESA")->AsFloat(),
            campo("NOME_DEST")->AsString(), campo("NUMERO_DOCUMENTO")->AsString(),
            campo("ID_ENTIDADE_DEST")->AsFloat());
    }
}

void TF_eDoc_Nativo::enviarEmailAposAutorizacao()
{
    db::Query& selecao = *selecionarNFe();
    verificaSelecaoReenviarEmail(selecao, true);
    gerenciaReenvioemails(selecao, true);
}

void TF_eDoc_Nativo::enviarEmailNFe(const QString& chave, bool mostraMensagens, const QStringList& xml,
    double codigo_empresa, const QString& destinatario, const QString& numero, double id_entidade)
{
    const auto log = [&](const QString& texto, ui::TColor cor) {
        if (mostraMensagens)
            exibirLog(texto, cor);
    };
    QString endereco;
    try {
        // The user's private folder, removed with both files once the mails are gone.
        const sys::ScopedFolder pasta(RetornaDiretorioTemp());
        if (pasta.path().isEmpty())
            throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
        const QString arquivoXml = CaminhoArquivoChave(pasta.path(), chave, QStringLiteral(".xml"));
        const QString arquivoPdf = CaminhoArquivoChave(pasta.path(), chave, QStringLiteral(".pdf"));
        const QString texto = xml.join(u'\n');
        sys::writeTextFile(arquivoXml, texto);
        exportarDanfe(texto, arquivoPdf);

        log(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        log(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        auto Q_email = email_nativo::enderecosEmail(
            "SELECT /*PRG #2611*/ EE.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,", id_entidade,
            codigo_empresa);
        if (Q_email->IsEmpty()) {
            log(QStringLiteral("Não  existe email cadastrado para destinatário: ") + destinatario
                    + QStringLiteral(", nota :") + numero,
                ui::clRed);
            return;
        }
        for (; !Q_email->Eof(); Q_email->Next()) {
            endereco = Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
            log(QStringLiteral("Enviando email..."), ui::clBlack);
            fiscal::MailMessage m = email_nativo::mensagemEndereco(*Q_email, senhaEmail(codigo_empresa));
            m.subject = QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero;
            m.body = QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
            m.attachments = QStringList { arquivoPdf, arquivoXml };
            fcNFe->sendMail(m);
            log(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            log(QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + destinatario,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        // Shown even after a send: a mail that did not leave must not pass for one that did.
        exibirLog(QStringLiteral("Falha no envio do email da nota ") + numero + QStringLiteral(" para ")
                + (endereco.isEmpty() ? destinatario : endereco) + QStringLiteral(": ") + textoErroNativo(e),
            ui::clRed);
    }
}

fiscal::Secret TF_eDoc_Nativo::senhaEmail(double codigo_empresa) const
{
    return email_nativo::senhaEmpresa("SELECT /*PRG #2612*/ P.SENHA_EMAIL", codigo_empresa);
}

void TF_eDoc_Nativo::exportarXMLNFe(const QString& chave, const QString& pasta, double id_nota_fiscal)
{
    if (verificarAbaNFSeAtiva()) {
        TF_eDoc::exportarXMLNFe(chave, pasta, id_nota_fiscal);
        return;
    }
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        // A fresh selection walks the very dataset of the export loop: every selected note once.
        db::Query& selecao = *selecionarNFe();
        const auto campo
            = [&selecao](const char* nome) { return selecao.FieldByName(QString::fromLatin1(nome)); };
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString k = campo("CHAVE_ACESSO")->AsString().trimmed();
            const QString xml = campo("ARQUIVO_NFE")->AsString();
            if (xml.trimmed().isEmpty()) {
                exibirLog(QStringLiteral("A nota ") + campo("NUMERO_DOCUMENTO")->AsString()
                        + QStringLiteral(" (") + k
                        + QStringLiteral(") não tem XML armazenado e não foi exportada."),
                    ui::clRed);
                continue;
            }
            if (xml.contains(QStringLiteral("EXCEPTION")))
                throw core::ModuleError(xml);
            // The key names the file: 44 digits or nothing is written.
            sys::writeTextFile(CaminhoArquivoChave(pasta + u'/', k, QStringLiteral(".xml")), xml);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaExportacaoXML(textoErroNativo(e));
    }
}
