// The supplier's document shown on the DFe tab of an imported incoming invoice: its DANFE or DACTE
// previewed or printed through the manager, and the supplier's XML, as the tax authority made it
// available, saved where the person chooses.

#include "edoc/server/U_eDoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

// Serves one imported invoice in the way vTipo names. Visualizar and Imprimir ask the manager for
// the document and need ESPECIE to be NFE or CTE, while Exportar reads the stored XML from the
// database and writes it to a file. montaDocumentoImportado has to run before an export, because
// it gives Q_XMLMDeExportados its text and the type of its CHAVE parameter. The invoice is the
// current row of Q_NotasDestinadas, so that query must already stand on the wanted record.
void TF_eDoc::montaDocumentoImportado()
{
    Q_XMLMDeExportados.SetName(QStringLiteral("Q_XMLMDeExportados"));
    // A key whose row has no XML yet gives no row at all, so the export needs just one emptiness
    // test for both cases.
    Q_XMLMDeExportados.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2200*/ M.CHAVE, M.ARQUIVO_ZIP_NOME, M.ARQUIVO_XML"),
        QStringLiteral("  FROM NORVA_FIS.MDE_XMLNFE M"),
        QStringLiteral(" WHERE M.CHAVE = :CHAVE"),
        QStringLiteral("   AND M.ARQUIVO_XML IS NOT NULL"),
    });
    Q_XMLMDeExportados.ParamByName(QStringLiteral("CHAVE"))->SetDataType(db::ParamType::String);
}

void TF_eDoc::gerenciaDocumentoImportado()
{
    RichProgresso.Clear();
    const QString especie = Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString().toUpper();
    const QString numero = Q_NotasDestinadas.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
    // Trimmed because the key goes into the request, the temporary file name and the query's
    // match, where padding blanks would count.
    const QString chave
        = Q_NotasDestinadas.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed();
    const bool nfe = especie == u"NFE";
    if ((vTipo == u"Visualizar" || vTipo == u"Imprimir") && (nfe || especie == u"CTE")) {
        exibirLog(QStringLiteral("Buscando documento eletrônico..."), ui::clBlack);
        exibirLog(QStringLiteral("Realizando download da ")
                + (nfe ? QStringLiteral("NF-e ") : QStringLiteral("CT-e ")) + numero + QStringLiteral(" ..."),
            ui::clBlack);
        const QString caminho = nfe ? QStringLiteral("/ManagerAPIWeb/nfe/imprime")
                                    : QStringLiteral("/ManagerAPIWeb/cte/imprime");
        const QString documento = QStringLiteral("ChaveNota=") + chaveRequisicao(chave);
        // The manager's EXCEPTION reply is what the person reads, in red.
        const auto resposta = [this](const QString& retorno) {
            // Abort leaves the whole method, so an error text is never handed to baixaPdf as an
            // address, nor followed by the message that the document was printed.
            if (validaExceptionSemRetornarExcecao(retorno)) {
                exibirLog(retorno, ui::clRed);
                throw ui::Abort();
            }
        };
        if (vTipo == u"Visualizar") {
            const QString arquivo
                = CaminhoArquivoChave(GetNomeDiretorioTemp(), chave, QStringLiteral(".pdf"));
            // With url=1 the reply is used as the address of the PDF, which takes a second request
            // to download.
            const QString endereco = manager.consulta(caminho,
                documento + (nfe ? QStringLiteral("&url=1&ModoImpressao=PDF") : QStringLiteral("&url=1")));
            resposta(endereco);
            manager.baixaPdf(endereco, arquivo);
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clGreen);
            sys::openFile(juntarPdfs({ arquivo }, nfe ? QStringLiteral("Danfe") : QStringLiteral("Dactes")));
        } else {
            // The NF-e request names a printer, encoded because a blank or an ampersand in its
            // name would break the parameter string. The CT-e request sends Impressora empty.
            resposta(manager.consulta(caminho,
                nfe ? documento + QStringLiteral("&Impressora=")
                        + QString::fromLatin1(net::urlEncoded(buscarImpressoraManager()))
                        + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")
                    : documento
                        + QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));
            ui::MessageDlg(
                QStringLiteral("Documento impresso na impressora padrão!"), ui::mtInformation, ui::mbOK);
        }
    }
    // Preview and print end here. The export does not look at ESPECIE.
    if (vTipo != u"Exportar")
        return;
    Q_XMLMDeExportados.Close();
    Q_XMLMDeExportados.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    Q_XMLMDeExportados.Open();
    if (Q_XMLMDeExportados.IsEmpty()) {
        exibirLog(QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz..."), ui::clRed);
        return;
    }
    ui::FileDialogOptions salvar;
    salvar.filter = QStringLiteral("Xml Files (.xml)|.xml");
    salvar.fileName = Q_XMLMDeExportados.FieldByName(QStringLiteral("ARQUIVO_ZIP_NOME"))->AsString()
        + QStringLiteral(".xml");
    const QString destino = ui::SaveFileDialog(salvar);
    // An empty path means no file was chosen, so nothing is written or logged.
    if (destino.isEmpty())
        return;
    sys::writeFileBytes(
        destino, Q_XMLMDeExportados.FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString().toUtf8());
    exibirLog(QStringLiteral("Documento eletrônico salvo na pasta selecionada..."), ui::clGreen);
}
