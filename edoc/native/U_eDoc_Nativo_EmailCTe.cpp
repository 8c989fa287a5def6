// The in-process CT-e e-mail: the stored XML and its DACTE written under the key in a private
// temporary folder and mailed by the CT-e component to every invoicing address of the party the
// taker role names (by hand with its log lines; after an authorisation silently, for the authorised
// CT-e only).

#include <exception>

#include "edoc/native/EmailNativo_p.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"

void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(db::Query& query)
{
    gerenciaReenvioEmailsCte(query, false);
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(db::Query& query, bool pEnviandoAposAutorizacao)
{
    const auto campo = [&query](const char* nome) { return query.FieldByName(QString::fromLatin1(nome)); };
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && campo("SITUACAO")->AsString() != u"A")
            continue;
        const comum::TomadorCTe tomador = comum::tomadorCTe(query);
        const QString numero = campo("NUMERO_DOCUMENTO")->AsString();
        QString xml;
        try {
            xml = xmlArmazenadoCTe(campo("ID_CTE")->AsFloat());
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            falhaEmailCTe(numero, tomador.nome, textoErroNativo(e));
            continue;
        }
        enviarEmailCTe(campo("CHAVE_ACESSO")->AsString(), !pEnviandoAposAutorizacao, xml.split(u'\n'),
            campo("CODIGO_EMPRESA")->AsInteger(), tomador.nome, numero, tomador.entidade);
    }
}

QString TF_eDoc_Nativo::xmlArmazenadoCTe(double id_cte)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2765*/ C.ARQUIVO_CTE", "  FROM NORVA_FIS.CTE C", " WHERE C.ID_CTE = :ID_CTE" },
        { { "ID_CTE", id_cte } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
}

void TF_eDoc_Nativo::enviarEmailCTe(const QString& chave, bool mostraMensagens, const QStringList& xml,
    int codigo_empresa, const QString& destinatario, const QString& numero, double id_entidade)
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
        const QString chaveCTe = chave.trimmed();
        const QString arquivoXml = CaminhoArquivoChave(pasta.path(), chaveCTe, QStringLiteral(".xml"));
        const QString arquivoPdf = CaminhoArquivoChave(pasta.path(), chaveCTe, QStringLiteral(".pdf"));
        const QString texto = xml.join(u'\n');
        if (texto.trimmed().isEmpty())
            throw core::ModuleError(QStringLiteral("O CTe não tem XML armazenado."));
        sys::writeTextFile(arquivoXml, texto);
        fiscal::Extract dacte;
        dacte.xml = texto;
        dacte.outputFile = arquivoPdf;
        fcCTe->exportExtract(dacte);

        log(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        log(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        auto Q_email = email_nativo::enderecosEmail(
            "SELECT /*PRG #2766*/ EE.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,", id_entidade,
            codigo_empresa);
        if (Q_email->IsEmpty()) {
            log(QStringLiteral("Não existe email cadastrado para destinatário: ") + destinatario
                    + QStringLiteral(", cte :") + numero,
                ui::clRed);
            return;
        }
        for (; !Q_email->Eof(); Q_email->Next()) {
            endereco = Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
            log(QStringLiteral("Enviando email..."), ui::clBlack);
            fiscal::MailMessage m = email_nativo::mensagemEndereco(
                *Q_email, email_nativo::senhaEmpresa("SELECT /*PRG #2767*/ P.SENHA_EMAIL", codigo_empresa));
            m.subject = QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero;
            m.body = QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico");
            m.attachments = QStringList { arquivoXml, arquivoPdf };
            fcCTe->sendMail(m);
            log(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            log(QStringLiteral("! CTe: ") + numero + QStringLiteral(" ! Destinatário :") + destinatario,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaEmailCTe(numero, endereco.isEmpty() ? destinatario : endereco, textoErroNativo(e));
    }
}

void TF_eDoc_Nativo::falhaEmailCTe(const QString& numero, const QString& destino, const QString& erro)
{
    habilitarBotoes(true, true);
    // Shown after an authorisation too: a mail that did not leave must not pass for one that did.
    exibirLog(QStringLiteral("Falha no envio do email do CTe ") + numero + QStringLiteral(" para ") + destino
            + QStringLiteral(": ") + erro,
        ui::clRed);
}
