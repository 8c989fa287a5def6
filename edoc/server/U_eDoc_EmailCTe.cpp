// The CT-e's e-mail sent again: to the party the CT-e's taker role names, one request per invoicing
// address of that party.

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"

namespace {

// The e-mail request of a document of this kind: its subject and text.
QString linhasEmailCTe(const QString& destinatario, const QString& chave, const QString& numero)
{
    // Expects the key already prepared by chaveRequisicao, not the raw field value. Only the
    // subject and the sentence are particular to the CT-e; the layout of the request is left to
    // comum::linhasEmail.
    return comum::linhasEmail(destinatario, chave,
        QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
        QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"));
}

} // namespace

// Goes through the selection from its first row, wherever the cursor stood. A failed CT-e is
// logged by enviarEmailCTe and the loop goes on with the next one; only ui::Abort ends it early.
void TF_eDoc::gerenciaReenvioEmailsCte(db::Query& query)
{
    for (query.First(); !query.Eof(); query.Next()) {
        // Worked out again for each row, because the taker's role can differ from one CT-e to the
        // next.
        const comum::TomadorCTe tomador = comum::tomadorCTe(query);
        enviarEmailCTe(query.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), tomador.nome,
            query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), tomador.entidade);
    }
}

void TF_eDoc::enviarEmailCTe(
    const QString& chave, const QString& destinatario, const QString& numero, double id_entidade)
{
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        // Grouping by address means that one registered twice for the party gets a single request.
        // Only addresses of type 'FA' are used.
        auto Q_email = NovaQuery(
            { "SELECT /*PRG #2621*/ EE.ID_ENTIDADE, EE.EMAIL, EE.TIPO_MAIL,",
                "       MIN(EE.ID_CLIENTE_MAIL) ID_CLIENTE_MAIL", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE",
                " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'",
                " GROUP BY EE.ID_ENTIDADE, EE.EMAIL, EE.TIPO_MAIL" },
            { { "ID_ENTIDADE", id_entidade } });
        Q_email->Open();
        // A party without an address is reported in red and skipped, which does not stop the
        // remaining CT-e.
        if (Q_email->IsEmpty()) {
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + destinatario
                    + QStringLiteral(", cte :") + numero,
                ui::clRed);
            return;
        }
        const QString chaveNota = chaveRequisicao(chave);
        for (; !Q_email->Eof(); Q_email->Next()) {
            const QString texto = linhasEmailCTe(
                Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed(), chaveNota, numero);
            exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            const QString retorno = manager.posta(
                QStringLiteral("/ManagerAPIWeb/cte/email"), { QString::fromLatin1(net::urlEncoded(texto)) });
            exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            // Checked before the green line is written: an error raised here skips that line and
            // the party's remaining addresses.
            validaException(retorno);
            // Works on a copy because remove changes the string in place. A reply of "OK,Enviado"
            // for number 15 is logged as "Enviado! CTe: 15", followed by the party.
            exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! CTe: ") + numero
                    + QStringLiteral(" ! Destinatário :") + destinatario,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        // Passed on untouched so that a cancellation reaches the caller and is not logged as a
        // failure.
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}
