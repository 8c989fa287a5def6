// "Imprime" of the manager form: each authorised or contingency note printed by the manager, or
// its PDF fetched from the manager and printed here; notes the manager cannot render go to the
// conference DANFE. Every reply and every download is checked: a document that failed is named in
// the outcome, never counted as printed, and only the files that arrived are merged.

#include <QDateTime>
#include <QRegularExpression>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_ImpressaoComum.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/PdfMerge.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

namespace {

// Sends the selected notes to the manager one request at a time, and picks another route when the
// active tab shows CT-e, MDF-e or imported documents. In imprimeFacade each selected note takes
// one of four routes: it is refused, noted under key 5, printed by the manager, or fetched as a
// PDF. The fetched files wait in a list and are printed once, as one merged file, after the loop.
// Refusals, failures and the printed flag are gathered along the way, and avisaResultado turns
// them into one message. Every free text placed in a query string passes through codificado first,
// because a space, an accent or "&" would break the parameters.
QString codificado(const QString& texto)
{
    return QString::fromLatin1(net::urlEncoded(texto));
}

} // namespace

// The branch order matters. With `impresso` false and no failures the first branch is taken, so
// the last two branches, which say that documents were printed, are reached only with `impresso`
// true. For example, "12" refused and "13" printed gives the refusal followed by the line about
// the other documents; "12" failed with nothing refused gives the failure text alone, whether or
// not others printed.
void impressao_edoc::avisaResultado(const QStringList& naoImpressos, const QStringList& falhas, bool impresso)
{
    const QString recusa = QStringLiteral("Os Documentos ") + naoImpressos.join(QStringLiteral(", "))
        + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    const QString falha = QStringLiteral("Não foi possível imprimir os Documentos ")
        + falhas.join(QStringLiteral(", ")) + u'!';
    if (!impresso && (falhas.isEmpty() || !naoImpressos.isEmpty()))
        ui::MessageDlg(
            falhas.isEmpty() ? recusa : recusa + QStringLiteral("\r\n") + falha, ui::mtWarning, ui::mbOK);
    else if (!falhas.isEmpty())
        ui::MessageDlg(naoImpressos.isEmpty() ? falha : recusa + QStringLiteral("\r\n") + falha,
            ui::mtWarning, ui::mbOK);
    else if (!naoImpressos.isEmpty())
        ui::MessageDlg(recusa + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"),
            ui::mtWarning, ui::mbOK);
    else
        ui::MessageDlg(
            QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation, ui::mbOK);
}

// The city comes from the current row of Q_Parametros, so that query must be open before the call;
// imprimeFacade reopens it when needed. The key goes through chaveRequisicao instead of
// codificado.
QString impressao_edoc::documentoNFSe(
    TF_eDoc& f, const QString& numero, const QString& serie, const QString& chave)
{
    return QStringLiteral("NomeCidade=")
        + codificado(f.Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString())
        + QStringLiteral("&NumRPS=") + codificado(numero) + QStringLiteral("&SerieRPS=") + codificado(serie)
        + QStringLiteral("&ChaveNota=") + TF_eDoc::chaveRequisicao(chave);
}

// The number becomes a file name, so an empty one, or one holding letters or a path separator,
// throws instead of pointing outside `pasta`. The parts are simply joined, so `pasta` must end
// with its separator: "451" and ".pdf" give `pasta` followed by "451.pdf".
QString TF_eDoc::caminhoArquivoNumero(const QString& pasta, const QString& numero, const QString& sufixo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,20}$"));
    if (!digitos.match(numero).hasMatch())
        throw core::ModuleError(QStringLiteral("Número de documento inválido: \"%1\".").arg(numero));
    return pasta + numero + sufixo;
}

void TF_eDoc::btnImprimeClick(ui::Component*)
{
    imprimeFacade();
}

// Index 0 and index -1 (nothing chosen) both give an empty name, as does the unticked box; only
// entries from index 1 on are passed on as a printer.
QString TF_eDoc::buscarImpressoraManager() const
{
    if (CheckUtilizaImpressaoEdoc.Checked() && ComboBoxImpressoras.ItemIndex() > 0)
        return ComboBoxImpressoras.Text();
    return {};
}

// The manager's first reply is the address of the PDF. It is checked before the download, because
// an error reply would otherwise be used as an address.
void TF_eDoc::buscarPdfDocumento(const QString& caminho, const QString& query, const QString& arquivo)
{
    const QString endereco = manager.consulta(caminho, query);
    validaException(endereco);
    manager.baixaPdf(endereco, arquivo);
}

// The name carries the time to the second, so two merges with the same prefix within one second
// would share a file. An empty folder is refused, since the bare name would then land in the
// current directory.
QString TF_eDoc::juntarPdfs(const QStringList& arquivos, const QString& prefixo)
{
    const QString temp = GetNomeDiretorioTemp();
    if (temp.isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    const QString destino = temp + prefixo
        + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
    sys::mergePdfFiles(arquivos, destino);
    return destino;
}

void TF_eDoc::imprimeFacade()
{
    // The CT-e test also requires the MDF-e tab to be inactive, so the MDF-e wins if both checks
    // answer yes.
    if (!documentoImportado() && !verificarAbaMDFeAtiva() && verificarAbaCTeAtiva()) {
        // A failed print leaves the dispatcher for the error form.
        imprimeCTe();
        return;
    }
    if (!documentoImportado() && verificarAbaMDFeAtiva()) {
        // A failed print leaves the dispatcher for the error form.
        abaMDFe.imprimeMDFe();
        return;
    }
    if (documentoImportado()) {
        try {
            vTipo = QStringLiteral("Imprimir");
            gerenciaDocumentoImportado();
        } catch (const ui::Abort&) {
            exibirLog(QString(), ui::clRed);
        } catch (const std::exception& e) {
            exibirLog(TConexaoManager::textoErro(e), ui::clRed);
        }
        return;
    }
    // Created before the buttons are disabled, so they come back on every way out, an abort
    // included.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    try {
        // Key 5 is emptied before the loop adds to it, so that notes of an earlier run do not mix
        // with this one.
        LimpaClausulaIn(5);
        db::Query& selecao = *selecionarNFe();
        if (selecao.IsEmpty()) {
            ui::MessageDlg(
                QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
        configurarImpressaoUnidadeTributada();
        const bool nfse = TabSheetNFSe.TabVisible();
        // documentoNFSe reads the city from this query for each note.
        if (nfse && !Q_Parametros.Active())
            reabreParametros();
        const QString impressora = codificado(buscarImpressoraManager());
        const QString temp = GetNomeDiretorioTemp();
        QStringList naoImpressos;
        QStringList falhas;
        QStringList arquivos;
        bool impresso = false;
        bool porPdf = false;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString s = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
            const int forma = selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger();
            const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
            const QString serie = selecao.FieldByName(QStringLiteral("SERIE"))->AsString();
            porPdf = selecao.FieldByName(QStringLiteral("IMPRIME_DOCUMENTO_PDF"))->AsInteger() != 0;
            // Only a note that is not "A" and has emission form 1 stays away from the manager. So
            // "D" with form 1 and no PDF flag is refused, while "D" with form 2 is still sent.
            if (s != u"A" && forma == 1) {
                if (porPdf
                    || (s == u"C"
                        && selecao.FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 1)) {
                    InsereClausulaIn(5, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
                    impresso = impresso || !porPdf;
                } else
                    naoImpressos << numero;
                continue;
            }
            try {
                const QString documento = nfse ? impressao_edoc::documentoNFSe(*this, numero, serie, chave)
                                               : QStringLiteral("ChaveNota=") + chaveRequisicao(chave);
                const QString caminho = nfse ? QStringLiteral("/ManagerAPIWeb/nfse/imprime")
                                             : QStringLiteral("/ManagerAPIWeb/nfe/imprime");
                if (porPdf) {
                    const QString arquivo = nfse ? caminhoArquivoNumero(temp, numero, QStringLiteral(".pdf"))
                                                 : CaminhoArquivoChave(temp, chave, QStringLiteral(".pdf"));
                    // `url=1` makes the manager answer with an address to download from; the
                    // direct print below sends `Url=0` and a printer name instead.
                    buscarPdfDocumento(caminho,
                        documento
                            + (nfse ? QStringLiteral("&url=1") : QStringLiteral("&url=1&ModoImpressao=PDF")),
                        arquivo);
                    arquivos << arquivo;
                } else {
                    validaException(manager.consulta(caminho,
                        documento + QStringLiteral("&Impressora=") + impressora
                            + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
                    // Set only after the reply has passed validaException, so a rejected request
                    // does not count as printed.
                    impresso = true;
                }
            } catch (const ui::Abort&) {
                // An abort ends the whole run; it must not be listed as the failure of one note.
                throw;
            } catch (const std::exception& e) {
                // The loop goes on with the next note. The entry reads like "105 (reason)", which
                // avisaResultado joins with commas.
                falhas << numero + QStringLiteral(" (") + TConexaoManager::textoErro(e).trimmed() + u')';
            }
        }
        // With no file fetched there is nothing to merge, and the flag keeps what the direct
        // prints set.
        if (!arquivos.isEmpty()) {
            sys::printFile(juntarPdfs(arquivos, QStringLiteral("Danfe")));
            impresso = true;
        }

        impressao_edoc::avisaResultado(naoImpressos, falhas, impresso);

        selecao.Last();
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C"
            && selecao.FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 1)
            executarRelatorioConferencia(true, false);
    } catch (const std::exception&) {
        // The path ends here; what the person must know was shown above.
    }
}
