// The NF-e e-mail sent again and the XML exported into a folder: the two dispatchers of the bar, the
// selection checks (authorised or cancelled notes only), one request per recipient address and one
// file per note, named by its access key.

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

namespace {

// The e-mail request of a document of this kind: its subject and text.
QString linhasEmail(const QString& destinatario, const QString& chave, const QString& numero)
{
    // The counterpart of the CT-e's helper, with the invoice's subject and sentence. The key must
    // already have gone through chaveRequisicao.
    return comum::linhasEmail(destinatario, chave, QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero,
        QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"));
}

} // namespace

void TF_eDoc::btnReenviaClick(ui::Component*)
{
    // The load's notification follows the sending. It also runs when the user answered No, but not
    // when a selection check left the method with ui::Abort.
    reenviarEmailFacade();
    notificarEnvioRomaneio(*this);
}

void TF_eDoc::btnExportaClick(ui::Component*)
{
    exportarXmlFacade();
}

// Picks the procedure by the active tab, testing MDF-e, CT-e and NFS-e in turn, with the NF-e as
// what remains. Each of the first three returns, so the question about bank slips at the end
// belongs to the NF-e alone.
void TF_eDoc::reenviarEmailFacade()
{
    // Gives the buttons back on every way out: the early returns, a No, and the ui::Abort thrown
    // by the selection checks.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    if (verificarAbaMDFeAtiva()) {
        reenviarEmailMDFe();
        return;
    }
    if (verificarAbaCTeAtiva()) {
        // Runs before the question, so that a selection that cannot be sent is refused before the
        // user confirms anything.
        verificaSelecaoReenviarEmailCTe(*selecionarCTe());
        if (ui::MessageDlg(
                QStringLiteral("Deseja reenviar o email da CTe?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
            == ui::mrYes) {
            RichProgresso.Clear();
            habilitarBotoes(false, false);
            gerenciaReenvioEmailsCte(*selecionarCTe());
        }
        return;
    }
    if (verificarAbaNFSeAtiva()) {
        gerenciaReenvioemailsNFSe(*selecionarNFSe());
        return;
    }
    // Throws ui::Abort on a refused or empty selection, which also skips the slips below.
    verificaSelecaoReenviarEmail(*selecionarNFe());
    if (ui::MessageDlg(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"),
            ui::mtConfirmation, ui::mbYes | ui::mbNo)
        == ui::mrYes) {
        RichProgresso.Clear();
        habilitarBotoes(false, false);
        gerenciaReenvioemails(*selecionarNFe());
    }
    // Asked also after No: the slips are sent on their own.
    reabreParametros();
    // The question appears only when the parameter, read again just before, is 1. The slips then
    // go out for the whole NF-e selection, independently of the answer about the invoices.
    if (Q_Parametros.FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO"))->AsInteger() == 1
        && ui::MessageDlg(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"),
               ui::mtConfirmation, ui::mbYes | ui::mbNo)
            == ui::mrYes) {
        RichProgresso.Clear();
        habilitarBotoes(false, false);
        integracoes.gerarBoletosFaturamento(*selecionarNFe(), TOperacaoBoleto::opReenviar);
    }
}

// Order of the cases: an imported document first, then the MDF-e tab, then CT-e or NF-e, which
// share the confirmation, the folder choice and the final message.
void TF_eDoc::exportarXmlFacade()
{
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    try {
        if (documentoImportado()) {
            // Set before the call, because gerenciaDocumentoImportado receives no argument telling
            // it which operation was asked for.
            vTipo = QStringLiteral("Exportar");
            gerenciaDocumentoImportado();
            return;
        }
        if (verificarAbaMDFeAtiva()) {
            exportarXmlMDFe();
            return;
        }
        const bool cte = verificarAbaCTeAtiva();
        if (cte)
            verificaSelecaoExportaXMLCTe(*selecionarCTe());
        else
            verificaSelecaoExportaXml(*selecionarNFe());
        if (ui::MessageDlg(
                QStringLiteral("Deseja realmente Exportar o XML?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
            != ui::mrYes)
            return;
        // Disabled before the folder dialog opens; if no folder is chosen, the plain return is
        // enough, since the scope guard enables them again.
        habilitarBotoes(false, false);
        const QString pasta = ui::SelectDirectory(QStringLiteral("Selecione a pasta"));
        if (pasta.isEmpty())
            return;
        RichProgresso.Clear();
        if (cte) {
            db::Query& selecao = *selecionarCTe();
            for (selecao.First(); !selecao.Eof(); selecao.Next())
                exportarXMLCTe(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), pasta,
                    selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
        } else {
            gerenciaExportacao(*selecionarNFe(), pasta);
        }
        exibirLog(QString(), ui::clGreen);
        // Reached only when no exception came out of the loop. A failed NF-e raises
        // core::ModuleError through falhaExportacaoXML, so this message does not follow a partial
        // export.
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, ui::clGreen);
    } catch (const ui::Abort&) {
        // A cancelled check has already shown its own dialog, so only blank lines are logged and
        // the exception ends here.
        exibirLog(QString(), ui::clRed);
        exibirLog(QString(), ui::clRed);
    } catch (const std::exception& e) {
        exibirLog(QString(), ui::clRed);
        // For an NF-e the user has already seen this text in a dialog; the log keeps a copy of it.
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Shared by the e-mail and the export, with email choosing the wording. It returns normally only
// when the selection has rows and none of them was refused; otherwise it warns and throws
// ui::Abort, so callers need no result to test.
void TF_eDoc::verificaSelecao(db::Query& query, bool email)
{
    const comum::Recusadas r = comum::naoAutorizadasNemCanceladas(query);
    const QStringList& recusadas = r.numeros;
    // All refused numbers go into one warning, so notes 101 and 103 are shown together as
    // "101,103" and the user can correct the selection in one go.
    const QString lista = recusadas.join(u',');
    if (!recusadas.isEmpty()) {
        ui::MessageDlg(email ? QStringLiteral("Para a(s) nota(s) ") + lista
                    + QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido "
                                     "enviar e-mail de notas fiscais Autorizadas ou Canceladas! ")
                             : QStringLiteral("A(s) nota(s) ") + lista
                    + QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar "
                                     "XML de notas fiscais Autorizadas ou Canceladas! "),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // An empty selection has no refused numbers either, so it passes the test above and needs this
    // one of its own.
    if (r.vazia) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
}

void TF_eDoc::verificaSelecaoReenviarEmail(db::Query& query)
{
    verificaSelecao(query, true);
}

void TF_eDoc::verificaSelecaoExportaXml(db::Query& query)
{
    verificaSelecao(query, false);
}

// Sends row by row. A failure is logged inside enviarEmailNFe and the next note is still tried, in
// contrast to the export, which stops at the first error.
void TF_eDoc::gerenciaReenvioemails(db::Query& query)
{
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFe(query.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
            query.FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
            query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
            query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsFloat());
}

void TF_eDoc::enviarEmailNFe(
    const QString& chave, const QString& destinatario, const QString& numero, double id_entidade)
{
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        // One row per distinct address of type 'FA': an address registered twice for the customer
        // is sent the note once.
        auto Q_email = NovaQuery(
            { "SELECT /*PRG #2193*/ EE.ID_ENTIDADE, EE.EMAIL, EE.TIPO_MAIL,",
                "       MIN(EE.ID_CLIENTE_MAIL) ID_CLIENTE_MAIL", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE",
                " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'",
                " GROUP BY EE.ID_ENTIDADE, EE.EMAIL, EE.TIPO_MAIL" },
            { { "ID_ENTIDADE", id_entidade } });
        Q_email->Open();
        if (Q_email->IsEmpty()) {
            exibirLog(QStringLiteral("Não  existe email cadastrado para destinatário: ") + destinatario
                    + QStringLiteral(", nota :") + numero,
                ui::clRed);
            return;
        }
        // The key is the same for each recipient, so it is prepared once ahead of the loop.
        const QString chaveNota = chaveRequisicao(chave);
        for (; !Q_email->Eof(); Q_email->Next()) {
            const QString texto = linhasEmail(
                Q_email->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed(), chaveNota, numero);
            exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            // The text holds accents, spaces and line breaks and has to be URL-encoded; the
            // encoded form is plain ASCII, so Latin-1 loses nothing.
            const QString retorno = manager.posta(
                QStringLiteral("/ManagerAPIWeb/nfe/email"), { QString::fromLatin1(net::urlEncoded(texto)) });
            exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
            // Has to precede the green line, which would otherwise report a refused request as
            // sent. An error here also ends the loop over this customer's addresses, while those
            // already served stay sent.
            validaException(retorno);
            exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! Nota: ") + numero
                    + QStringLiteral(" ! Destinatário :") + destinatario,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Enables the buttons at once, without waiting for the whole selection to be worked
        // through.
        habilitarBotoes(true, true);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Writes one file per row. Since a failure is thrown onwards, the notes after it are not exported,
// but files written before it stay in the folder.
void TF_eDoc::gerenciaExportacao(db::Query& query, const QString& caminho)
{
    for (query.First(); !query.Eof(); query.Next())
        exportarXMLNFe(query.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), caminho,
            query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
}

void TF_eDoc::exportarXMLNFe(const QString& chave, const QString& pasta, double id_nota_fiscal)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        // The NFS-e tab shares this path but is exported by id, so it branches off before the
        // access key is used for a file name.
        if (verificarAbaNFSeAtiva()) {
            exportarXMLNFSe(pasta, id_nota_fiscal);
            return;
        }
        // The key names the file and goes into the request: 44 digits or nothing is written.
        const QString arquivo = CaminhoArquivoChave(pasta + u'/', chave.trimmed(), QStringLiteral(".xml"));
        const QString xml = manager.consulta(
            QStringLiteral("/ManagerAPIWeb/nfe/xml"), QStringLiteral("ChaveNota=") + chaveRequisicao(chave));
        // The reply is checked before anything is written, so an error text does not end up saved
        // as a note's .xml file.
        validaException(xml);
        sys::writeTextFile(arquivo, xml);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Turns the failure into a dialog and a new exception, so the method does not return
        // normally after an error.
        falhaExportacaoXML(TConexaoManager::textoErro(e));
    }
}

// Tells the user, enables the buttons and then always throws. The order matters: nothing placed
// after the throw would run.
void TF_eDoc::falhaExportacaoXML(const QString& erro)
{
    const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + erro;
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    habilitarBotoes(true, true);
    // Carries the text shown in the dialog, so that exportarXmlFacade can log the same wording and
    // skip its success message.
    throw core::ModuleError(texto);
}
