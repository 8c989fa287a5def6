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
    return comum::linhasEmail(destinatario, chave,
        QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
        QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"));
}

// The column prefix of the party a taker role names; none for any other role.
const char* prefixoTomador(int papel)
{
    switch (papel) {
    case 0:
        return "REMETENTE";
    case 1:
        return "EXPEDIDOR";
    case 2:
        return "RECEBEDOR";
    case 3:
        return "DESTINATARIO";
    case 4:
        return "TOMADOR";
    default:
        return nullptr;
    }
}

} // namespace

void TF_eDoc::gerenciaReenvioEmailsCte(db::Query& query)
{
    for (query.First(); !query.Eof(); query.Next()) {
        double entidade = 0;
        QString nome;
        if (const char* parte
            = prefixoTomador(query.FieldByName(QStringLiteral("TOMADOR_PAPEL"))->AsInteger())) {
            const QString prefixo = QString::fromLatin1(parte);
            entidade = query.FieldByName(prefixo + QStringLiteral("_ID_ENTIDADE"))->AsFloat();
            nome = query.FieldByName(prefixo + QStringLiteral("_RAZAO_SOCIAL"))->AsString();
        }
        enviarEmailCTe(query.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), nome,
            query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), entidade);
    }
}

void TF_eDoc::enviarEmailCTe(
    const QString& chave, const QString& destinatario, const QString& numero, double id_entidade)
{
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        auto Q_email = NovaQuery(
            { "SELECT /*PRG #2621*/ EE.ID_ENTIDADE, EE.EMAIL, EE.TIPO_MAIL,",
                "       MIN(EE.ID_CLIENTE_MAIL) ID_CLIENTE_MAIL", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE",
                " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'",
                " GROUP BY EE.ID_ENTIDADE, EE.EMAIL, EE.TIPO_MAIL" },
            { { "ID_ENTIDADE", id_entidade } });
        Q_email->Open();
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
            validaException(retorno);
            exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! CTe: ") + numero
                    + QStringLiteral(" ! Destinatário :") + destinatario,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}
