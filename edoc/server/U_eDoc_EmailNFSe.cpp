// What the RPS carries besides its fields (the printer, the addresses the manager mails it to) and
// the NFS-e mailed again to the service taker: one request per invoicing address.

#include <exception>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Dialogs.h"

// Extends the text of an RPS with print and mail lines, mails issued NFS-e again and saves their
// XML to a folder. The first two methods only append name=value lines to rNFe.NFe and send nothing
// themselves. A resend passes the selection check and a confirmation, then walks the query and
// posts one request per address. Mail and export requests share one shape: name=value lines joined
// with CRLF, URL-encoded as a whole, with the reply put through validaException before it is used.
void TF_eDoc::adicionarImpressoraTX2NFSe(TNFe& rNFe)
{
    const QString impressora = impressoraEdoc();
    if (!impressora.trimmed().isEmpty())
        rNFe.NFe << QStringLiteral("IMPRESSORA=") + impressora;
}

void TF_eDoc::adicionarEmailTX2NFSe(TNFe& rNFe)
{
    QString destinatarios;
    QString numero;
    QString transportadora;
    buscarEmailsNFe(rNFe.id_nota, destinatarios, numero, transportadora);
    // Both address lists leave here separated by semicolons: "first,second" becomes
    // "first;second". The manager's line takes the whole list as one value.
    destinatarios.replace(u',', u';');
    transportadora.replace(u',', u';');
    const bool comDestinatario = !destinatarios.trimmed().isEmpty();
    const bool comTransportadora = !transportadora.trimmed().isEmpty();
    if (comDestinatario) {
        rNFe.NFe << QStringLiteral("EmailDestinatario=") + destinatarios;
        if (comTransportadora)
            rNFe.NFe << QStringLiteral("EmailCCo=") + transportadora;
    } else if (comTransportadora) {
        // A carrier without a recipient moves up to the main address, so EmailCCo is only ever
        // written together with an EmailDestinatario line.
        rNFe.NFe << QStringLiteral("EmailDestinatario=") + transportadora;
    } else {
        // With no address at all, the subject and text are left out too, and the RPS carries no
        // mail line.
        return;
    }
    rNFe.NFe << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + numero
             << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

// Returns normally only when the selection may be mailed. Otherwise it shows a warning and throws
// ui::Abort, which also ends the caller before its question is asked.
void TF_eDoc::verificaSelecaoReenviarEmailNFSe(db::Query& query)
{
    const comum::Recusadas r = comum::naoAutorizadasNemCanceladas(query);
    const QStringList& recusadas = r.numeros;
    // Never returns: the throw after the dialog means the first failed check is the only one the
    // user sees.
    const auto recusa = [](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    };
    if (!recusadas.isEmpty())
        recusa(QStringLiteral("Para a(s) NFSe(s) ") + recusadas.join(u',')
            + QStringLiteral(
                " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                "NFSes Autorizadas ou Canceladas! "));
    if (r.vazia)
        recusa(QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "));
}

void TF_eDoc::gerenciaReenvioemailsNFSe(db::Query& query)
{
    // Must come before the confirmation and before RichProgresso is cleared, so that a refused
    // selection leaves the previous log on screen.
    verificaSelecaoReenviarEmailNFSe(query);
    if (ui::MessageDlg(
            QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    RichProgresso.Clear();
    gerenciaEnvioemailsNFSe(query);
}

void TF_eDoc::gerenciaEnvioemailsNFSe(db::Query& query)
{
    habilitarBotoes(false, false);
    // Runs on every way out of the loop, including a ui::Abort let through by enviarEmailNFSe, so
    // the buttons cannot stay disabled.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(),
            query.FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
            query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
            query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
}

// Returns the query already open on its first row, owned by the caller. DISTINCT keeps an address
// registered twice for the entity from getting two requests; only addresses of type FA count.
std::unique_ptr<db::Query> TF_eDoc::consultarEmailsNFSe(double id_entidade_dest)
{
    auto q = NovaQuery({ "SELECT /*PRG #2958*/ DISTINCT EE.EMAIL", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE",
                           " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'" },
        { { "ID_ENTIDADE", id_entidade_dest } });
    q->Open();
    return q;
}

// Handles one NFS-e completely, errors included: a failure is logged in red and the caller's loop
// goes on to the next row. Only ui::Abort leaves the method and ends the whole resend.
void TF_eDoc::enviarEmailNFSe(
    int id, const QString& nome_dest, const QString& numero_documento, double id_entidade_dest)
{
    const QString assunto = QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numero_documento;
    const QString texto
        = QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ")
        + numero_documento;
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        auto Q_email = consultarEmailsNFSe(id_entidade_dest);
        // A taker without an address is reported and skipped before the handle is looked up or
        // anything is posted.
        if (Q_email->IsEmpty()) {
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome_dest
                    + QStringLiteral(", nota :") + numero_documento,
                ui::clRed);
            return;
        }
        // Handle and city are the same for all the addresses of this NFS-e, so they are read once,
        // ahead of the loop.
        const QString handle = buscarHandleNFSe(id);
        if (!Q_Parametros.Active())
            reabreParametros();
        const QString cidade = Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString();
        for (; !Q_email->Eof(); Q_email->Next()) {
            const std::pair<const char*, QString> campos[] = {
                { "EmailTomador", Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed() },
                { "Handle", handle },
                { "CNPJ", cnpjNFSe() },
                { "NomeCidade", cidade },
                { "Assunto", assunto },
                { "Texto", texto },
            };
            QStringList linhas;
            // A field without a value is dropped altogether; no bare "name=" line is sent.
            for (const auto& [nome, valor] : campos)
                if (!valor.isEmpty())
                    linhas << QString::fromLatin1(nome) + u'=' + valor;
            exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfse/email"),
                { QString::fromLatin1(net::urlEncoded(linhas.join(QStringLiteral("\r\n")))) });
            exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            // A refusal throws out of the address loop, so the remaining addresses of this NFS-e
            // are not tried. Requests already accepted for earlier addresses stand.
            validaException(retorno);
            // The reply's "OK," mark is cut from a copy, since remove changes the string in place.
            // "OK,Enviado" for document 123 is logged as "Enviado! Nota: 123 ! Destinatário :" and
            // the name.
            exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! Nota: ")
                    + numero_documento + QStringLiteral(" ! Destinatário :") + nome_dest,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// The value is trimmed, so stray blanks in the setting do not reach the NInicial and NFinal lines
// of the export request.
QString TF_eDoc::numeroExportacaoNFSe()
{
    return sys::installationSetting("NORVA_NFSE_NUMERO_EXPORTACAO", QStringLiteral("NfseNumeroExportacao"))
        .trimmed();
}

void TF_eDoc::exportarXMLNFSe(const QString& pasta, double id_nota_fiscal)
{
    // Loads the invoice into Q_cancelamento. The file name and the issue date below are read from
    // it, so this has to come first.
    abreCancelamento(id_nota_fiscal);
    // The number names the file: digits only, so that it cannot lead out of the folder.
    const QString arquivo = caminhoArquivoNumero(pasta + u'/',
        Q_cancelamento.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString().trimmed(),
        QStringLiteral(".xml"));
    // The same date goes into DtInicial and DtFinal, which narrows the period to the day of issue.
    const QString emissao = Q_cancelamento.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsString();
    const QString numero = numeroExportacaoNFSe();
    const std::pair<const char*, QString> campos[] = {
        { "DtInicial", emissao },
        { "DtFinal", emissao },
        { "NInicial", numero },
        { "NFinal", numero },
        { "Tipo", QStringLiteral("EMISSAO") },
        { "NomeCidade", cidadeEspecialNFSe() },
        { "URL", QStringLiteral("1") },
        { "CNPJ", cnpjNFSe() },
    };
    QStringList linhas;
    for (const auto& [nome, valor] : campos)
        linhas << QString::fromLatin1(nome) + u'=' + valor;
    const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfse/exportaxml"),
        { QString::fromLatin1(net::urlEncoded(linhas.join(QStringLiteral("\r\n")))) });
    // On success the reply is itself the location of the XML. A refusal has to throw here, before
    // its text could be taken for a location and handed to the download.
    validaException(retorno);
    // Only from the manager's own address; the file keeps the bytes the manager sent.
    manager.baixaArquivo(retorno.trimmed(), arquivo);
}
