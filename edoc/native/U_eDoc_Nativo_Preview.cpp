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
    impressao_edoc::previewNFe(*this, [] {},
        { [this](db::Query& selecao, const QString& arquivo) {
             exportarDanfeNota(xmlNotaSelecionada(selecao), arquivo);
         },
            QStringLiteral("Falha ao obter a DANFE da NF-e "), &textoErroNativo });
}

void TF_eDoc_Nativo::previewCTe()
{
    impressao_edoc::previewCTe(*this,
        { [this](db::Query& selecao, const QString& arquivo) {
             fiscal::Extract dacte;
             dacte.xml = arquivoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
             dacte.format = 1;
             dacte.outputFile = arquivo;
             fcCTe->exportExtract(dacte);
         },
            QStringLiteral("Falha ao obter o DACTE da CT-e "), &textoErroNativo });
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
