// "Imprime" of the in-process manager: the NF-e, NFC-e, CT-e and MDF-e printed by the form's
// components from the XML stored with each document, on the printer chosen on the form; with PDF
// printing the notes' DANFEs exported, merged and printed by the shell. NFS-e are printed by the
// manager as on the server form, on its default printer. A note that cannot be printed is named in
// the outcome and never counted as printed.

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_ImpressaoComum.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

namespace {

QString texto(db::Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsString();
}

[[noreturn]] void nenhumDocumento()
{
    ui::MessageDlg(
        QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

// An authorised, cancelled or closed manifest, or one issued in contingency.
bool mdfeImprimivel(db::Query& q)
{
    const QString s = texto(q, "SITUACAO_MDFE");
    return s == u"E" || s == u"A" || s == u"C"
        || q.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1;
}

} // namespace

void TF_eDoc_Nativo::imprimeFacade()
{
    if (!documentoImportado() && !verificarAbaMDFeAtiva() && verificarAbaCTeAtiva()) {
        // A component's failure leaves the dispatcher for the error form.
        imprimeCTeNativo();
        return;
    }
    if (!documentoImportado() && verificarAbaMDFeAtiva()) {
        imprimeMDFeNativo();
        return;
    }
    if (documentoImportado()) {
        try {
            vTipo = QStringLiteral("Imprimir");
            gerenciaDocumentoImportado();
        } catch (const ui::Abort&) {
            exibirLog(QString(), ui::clRed);
        } catch (const std::exception& e) {
            exibirLog(textoErroNativo(e), ui::clRed);
        }
        return;
    }
    imprimeNFeNativo();
}

void TF_eDoc_Nativo::imprimeNFeNativo()
{
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    try {
        LimpaClausulaIn(5);
        db::Query& selecao = *selecionarNFe();
        if (selecao.IsEmpty())
            nenhumDocumento();
        const bool nfse = TabSheetNFSe.TabVisible();
        if (nfse && !Q_Parametros.Active())
            reabreParametros();
        const QString temp = GetNomeDiretorioTemp();
        QStringList naoImpressos;
        QStringList falhas;
        QStringList arquivos;
        bool impresso = false;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString s = texto(selecao, "SITUACAO");
            const QString numero = texto(selecao, "NUMERO_DOCUMENTO");
            const QString chave = texto(selecao, "CHAVE_ACESSO").trimmed();
            const bool porPdf
                = selecao.FieldByName(QStringLiteral("IMPRIME_DOCUMENTO_PDF"))->AsInteger() != 0;
            if (s != u"A" && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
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
                if (nfse) {
                    // The manager prints a service invoice on its default printer.
                    const QString documento
                        = impressao_edoc::documentoNFSe(*this, numero, texto(selecao, "SERIE"), chave);
                    const QString caminho = QStringLiteral("/ManagerAPIWeb/nfse/imprime");
                    if (porPdf) {
                        const QString arquivo = caminhoArquivoNumero(temp, numero, QStringLiteral(".pdf"));
                        buscarPdfDocumento(caminho, documento + QStringLiteral("&url=1"), arquivo);
                        arquivos << arquivo;
                    } else {
                        validaException(manager.consulta(caminho,
                            documento + QStringLiteral("&Impressora=")
                                + QString::fromLatin1(net::urlEncoded(buscarImpressoraManager()))
                                + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
                        impresso = true;
                    }
                    continue;
                }
                const QString xml = texto(selecao, "ARQUIVO_NFE");
                if (xml.trimmed().isEmpty())
                    throw core::ModuleError(QStringLiteral("XML da NF-e não encontrado"));
                if (porPdf) {
                    const QString arquivo = CaminhoArquivoChave(temp, chave, QStringLiteral(".pdf"));
                    try {
                        exportarDanfeNota(xml, arquivo);
                    } catch (const ui::Abort&) {
                        throw;
                    } catch (const std::exception& e) {
                        throw core::ModuleError(
                            QStringLiteral(" Falha ao obter a DANFE da NFe!\r\n") + textoErroNativo(e));
                    }
                    arquivos << arquivo;
                } else {
                    fiscal::PrintJob job;
                    job.batch = QStringLiteral("1");
                    job.xml = xml;
                    job.printer = FNomeImpressora;
                    fiscal::Component* componente = fcNFe.get();
                    if (FIs_NFCe && fcNFCe)
                        componente = fcNFCe.get();
                    componente->printExtract(job);
                    impresso = true;
                }
            } catch (const ui::Abort&) {
                throw;
            } catch (const std::exception& e) {
                falhas << numero + QStringLiteral(" (") + textoErroNativo(e).trimmed() + u')';
            }
        }
        if (!arquivos.isEmpty()) {
            sys::printFile(juntarPdfs(arquivos, QStringLiteral("Danfe")));
            impresso = true;
        }
        impressao_edoc::avisaResultado(naoImpressos, falhas, impresso);

        selecao.Last();
        if (texto(selecao, "SITUACAO") == u"C"
            && selecao.FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 1)
            executarRelatorioConferencia(true, false);
    } catch (const std::exception&) {
        // The path ends here; what the person must know was shown above.
    }
}

void TF_eDoc_Nativo::imprimeCTeNativo()
{
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    db::Query& selecao = *selecionarCTe();
    if (selecao.IsEmpty())
        nenhumDocumento();
    QStringList naoImpressos;
    bool impresso = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString s = texto(selecao, "SITUACAO");
        if (s != u"A" && s != u"C"
            && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            naoImpressos << texto(selecao, "NUMERO_DOCUMENTO");
            continue;
        }
        fiscal::PrintJob job;
        job.xml = arquivoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
        job.printer = FNomeImpressora;
        fcCTe->printExtract(job);
        impresso = true;
    }
    impressao_edoc::avisaResultado(naoImpressos, {}, impresso);
}

void TF_eDoc_Nativo::imprimeMDFeNativo()
{
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    db::Query& selecao = abaMDFeNativo.aba.selecionarMDFe();
    if (selecao.IsEmpty())
        nenhumDocumento();
    QStringList naoImpressos;
    bool impressos = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (!mdfeImprimivel(selecao)) {
            naoImpressos << texto(selecao, "NUMERO_MDFE");
            continue;
        }
        fiscal::PrintJob job;
        job.xml = texto(selecao, "ARQUIVO_MDFE");
        job.printer = FNomeImpressora;
        fcMDFe->printExtract(job);
        impressos = true;
    }
    if (!TAbaMDFe::avisaNaoImpressosMDFe(naoImpressos, impressos))
        ui::MessageDlg(
            QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation, ui::mbOK);
}

QString TF_eDoc_Nativo::arquivoCTe(double id_cte)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2679*/ C.ARQUIVO_CTE", "  FROM NORVA_FIS.CTE C", " WHERE C.ID_CTE = :ID_CTE" },
        { { "ID_CTE", id_cte } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
}
