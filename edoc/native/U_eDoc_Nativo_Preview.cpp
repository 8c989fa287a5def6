// "Preview" of the in-process manager: the NF-e, NFC-e and CT-e rendered by the form's components
// from the XML stored with each document into the user's private temporary folder, merged and
// opened; the documents the components cannot render go to the conference reports as on the
// server form. The imported supplier document is rendered from the XML the authority made
// available, and printing it opens its PDF as well.

#include <QApplication>

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_ImpressaoComum.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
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

} // namespace

void TF_eDoc_Nativo::exportarDanfeNota(const QString& xml, const QString& arquivoPdf)
{
    if (!FIs_NFCe || !fcNFCe) {
        exportarDanfe(xml, arquivoPdf);
        return;
    }
    fiscal::Extract danfce;
    danfce.batch = QStringLiteral("1");
    danfce.xml = xml;
    danfce.outputFile = arquivoPdf;
    danfce.format = 1;
    danfce.templatePath = fcNFCe->templatesFolder() + QStringLiteral("Danfce/retrato.rtm");
    fcNFCe->exportExtract(danfce);
}

QString TF_eDoc_Nativo::xmlNotaSelecionada(db::Query& selecao)
{
    const QString xml = texto(selecao, "ARQUIVO_NFE");
    if (!xml.trimmed().isEmpty())
        return xml;
    const QString arquivo = lerXMLComponente(texto(selecao, "CHAVE_ACESSO").trimmed());
    if (arquivo.isEmpty())
        throw core::ModuleError(QStringLiteral("XML da NF-e não encontrado"));
    gravarXMLNFe(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), arquivo);
    return arquivo;
}

void TF_eDoc_Nativo::previewNFe()
{
    LimpaClausulaIn(5);
    db::Query* selecao = nullptr;
    {
        const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
        habilitarBotoes(false, false);
        try {
            selecao = selecionarNFe();
            if (selecao->IsEmpty())
                nenhumDocumento();
            QStringList sDanfes;
            const QString temp = GetNomeDiretorioTemp();
            exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), ui::clBlack);
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                if (texto(*selecao, "SITUACAO") != u"A"
                    && selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                    InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
                    continue;
                }
                const QString numero
                    = QString::number(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger());
                exibirLog(QStringLiteral("Realizando download da NF-e ") + numero + QStringLiteral(" ..."),
                    ui::clBlack);
                // A note the component could not render is named in red and left out of the merge.
                try {
                    const QString arquivo = CaminhoArquivoChave(
                        temp, texto(*selecao, "CHAVE_ACESSO").trimmed(), QStringLiteral(".pdf"));
                    exportarDanfeNota(xmlNotaSelecionada(*selecao), arquivo);
                    sDanfes << arquivo;
                } catch (const ui::Abort&) {
                    throw;
                } catch (const std::exception& e) {
                    exibirLog(QStringLiteral("Falha ao obter a DANFE da NF-e ") + numero
                            + QStringLiteral(": ") + textoErroNativo(e).trimmed(),
                        ui::clRed);
                }
                QApplication::processEvents();
            }
            if (!sDanfes.isEmpty()) {
                exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clBlack);
                sys::openFile(juntarPdfs(sDanfes, QStringLiteral("Danfe")));
            }
        } catch (const std::exception&) {
            // Rendering ends here; the conference part still runs.
        }
    }
    impressao_edoc::conferenciaNFe(*this, selecao);
}

void TF_eDoc_Nativo::previewCTe()
{
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    bool conferencia = false;
    bool manuais = false;
    {
        const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
        habilitarBotoes(false, false);
        try {
            db::Query& selecao = *selecionarCTe();
            if (selecao.IsEmpty())
                nenhumDocumento();
            const QString temp = GetNomeDiretorioTemp();
            QStringList dactes;
            for (selecao.First(); !selecao.Eof(); selecao.Next()) {
                const QString s = texto(selecao, "SITUACAO");
                if (s != u"A" && s != u"C"
                    && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 5) {
                    const bool manual
                        = selecao.FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0;
                    InsereClausulaIn(manual ? 25 : 5, selecao.FieldByName(QStringLiteral("ID_CTE"))->Value());
                    (manual ? manuais : conferencia) = true;
                    continue;
                }
                const QString numero = texto(selecao, "NUMERO_DOCUMENTO");
                // A CT-e the component could not render is named in red and left out of the merge.
                try {
                    fiscal::Extract dacte;
                    dacte.outputFile = CaminhoArquivoChave(
                        temp, texto(selecao, "CHAVE_ACESSO").trimmed(), QStringLiteral(".pdf"));
                    dacte.xml = arquivoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
                    dacte.format = 1;
                    fcCTe->exportExtract(dacte);
                    dactes << dacte.outputFile;
                } catch (const ui::Abort&) {
                    throw;
                } catch (const std::exception& e) {
                    exibirLog(QStringLiteral("Falha ao obter o DACTE da CT-e ") + numero
                            + QStringLiteral(": ") + textoErroNativo(e).trimmed(),
                        ui::clRed);
                }
                QApplication::processEvents();
            }
            if (!dactes.isEmpty())
                sys::openFile(juntarPdfs(dactes, QStringLiteral("Dactes")));
        } catch (const std::exception&) {
            // Rendering ends here; the conference part still runs.
        }
    }
    impressao_edoc::conferenciaCTe(*this, conferencia, manuais);
}

void TF_eDoc_Nativo::gerenciaDocumentoImportado()
{
    if (vTipo == u"Exportar") {
        TF_eDoc::gerenciaDocumentoImportado();
        return;
    }
    RichProgresso.Clear();
    const QString especie = Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString().toUpper();
    const bool nfe = especie == u"NFE";
    if ((vTipo != u"Visualizar" && vTipo != u"Imprimir") || (!nfe && especie != u"CTE"))
        return;
    const QString chave = texto(Q_NotasDestinadas, "CHAVE_ACESSO_NFE").trimmed();
    Q_XMLMDeExportados.Close();
    Q_XMLMDeExportados.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    Q_XMLMDeExportados.Open();
    if (Q_XMLMDeExportados.IsEmpty())
        nenhumDocumento();
    exibirLog(nfe ? QStringLiteral("Buscando documentos eletrônicos...")
                  : QStringLiteral("Buscando documento eletrônico..."),
        ui::clBlack);
    // Only a closed invoice is rendered; printing it renders and opens it too.
    if (texto(Q_NotasDestinadas, "SITUACAO_NOTA") != u"Fechada" || TabSheetNFSe.TabVisible())
        return;
    exibirLog(QStringLiteral("Realizando download da ")
            + (nfe ? QStringLiteral("NF-e ") : QStringLiteral("CT-e "))
            + texto(Q_NotasDestinadas, "NOTA_ENTRADA") + QStringLiteral(" ..."),
        ui::clBlack);
    const QString arquivo = CaminhoArquivoChave(GetNomeDiretorioTemp(), chave, QStringLiteral(".pdf"));
    QString xml = texto(Q_XMLMDeExportados, "ARQUIVO_XML");
    if (nfe) {
        if (xml.trimmed().isEmpty()) {
            xml = lerXMLComponente(chave);
            gravarXMLNFe(Q_NotasDestinadas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), xml);
        }
        fcNFe->setIssuerLogo(QString());
        exportarDanfe(xml, arquivo);
    } else {
        if (Caminho_RTM.isEmpty())
            Caminho_RTM = fcCTe->templatesFolder() + QStringLiteral("Dacte/retrato.rtm");
        // The CT-e component keeps the documents it received as "<key>-cte.xml"; the XML is only
        // rendered here: the imported document is no CT-e of this company to store it on.
        if (xml.trimmed().isEmpty())
            xml = lerXMLCTe(chave);
        fcCTe->setIssuerLogo(QString());
        fiscal::Extract dacte;
        dacte.xml = xml;
        dacte.format = 1;
        dacte.outputFile = arquivo;
        fcCTe->exportExtract(dacte);
    }
    QApplication::processEvents();
    if (!sys::fileExists(arquivo))
        return;
    exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."),
        nfe ? ui::clBlack : ui::clGreen);
    sys::openFile(juntarPdfs({ arquivo }, nfe ? QStringLiteral("Danfe") : QStringLiteral("Dactes")));
}
