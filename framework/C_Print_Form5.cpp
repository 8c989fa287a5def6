/*
 * Sets up the toolbar of a report form and carries out its preview and export services.
 * exportar_relatorio only hands the query, report and pipelines to a modal dialog, while
 * exportar_excel2 and exportar_pdf write the file themselves. The two differ on failure: the
 * spreadsheet export reports an error itself and returns, whereas the PDF export lets it reach the
 * caller.
 */
#include "framework/C_Print_Form5.h"

#include <exception>

#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/report/Output.h"
#include "platform/sys/DatasetXlsx.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"

TF_Print_Form5::TF_Print_Form5(ui::Component* AOwner, const QString& className, const QString& name)
    : TPrintFormBase(AOwner, className, name,
        {
            .dicaVisualiza = QStringLiteral("Exibir o relatório em vídeo"),
            .dicaImprime = QStringLiteral("Imprimir o relatório"),
            .dicaSair = QStringLiteral("Fechar a janela"),
            .larguraBotao = 65,
            .regraEnter = TRegraEnter::Filter,
        })
{
    configuraBotoes();
    B_Exportar.SetCaption(QStringLiteral("E&xportar"));
    B_Exportar.SetHint(QStringLiteral("Exportar"));
    B_Exportar.SetVisible(false);
    B_Envia.SetCaption(QStringLiteral("&Envia"));
    B_Envia.SetHint(QStringLiteral("Enviar E-mail"));
    B_Envia.SetVisible(false);
    ToolButton1.SetStyle(ui::tbsDivider);
    // These two buttons get their width here, the same 65 that is passed to the base class as
    // larguraBotao.
    for (ui::ToolButton* b : { &B_Exportar, &B_Envia }) {
        b->SetWidth(65);
        b->SetShowHint(true);
    }
    // Each list holds the Portuguese, Spanish and English text in that order. The form's own entry
    // is keyed by Name(), the others by the button's component name.
    siLang_F_Print_Form5.SetCaption(
        Name(), { QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report") });
    siLang_F_Print_Form5.SetCaption(QStringLiteral("B_Visualiza"),
        { QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View") });
    siLang_F_Print_Form5.SetCaption(QStringLiteral("B_Envia"),
        { QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send") });
}

void TF_Print_Form5::ToolButton6Click(ui::Component*)
{
    Close();
}

void TF_Print_Form5::Preview(
    ui::Component*, report::Report& Report, const report::PipelineRegistry& pipelines)
{
    // The unique_ptr destroys the window when the call ends, so repeated previews do not pile up
    // under the form that owns them.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(Report, pipelines);
}

void TF_Print_Form5::exportar_excel2(db::Dataset& Q_Registro, const QString& caminho)
{
    // Only the export stands inside the try. After a failure the method returns, so the person is
    // not asked to open a file that was not completed.
    try {
        sys::exportDatasetToXlsx(Q_Registro, caminho, QStringLiteral("Relatório"));
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral("Erro ao Gerar Arquivo! ") + QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
        return;
    }
    if (ui::application().MessageBox(
            QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
            QStringLiteral(".:: Processo Concluído ::."), ui::MB_YESNO | ui::MB_ICONQUESTION)
        == ui::IDYES)
        AbrePlanilha(caminho);
}

QString TF_Print_Form5::CaminhoPdf(const QString& caminho)
{
    // "vendas.PDF" stays as it is, "vendas" becomes "vendas.pdf", and "vendas.xlsx" becomes
    // "vendas.xlsx.pdf" because another extension is kept.
    if (caminho.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return caminho;
    return caminho + QStringLiteral(".pdf");
}

void TF_Print_Form5::exportar_pdf(
    report::Report& ppRelatorio, const report::PipelineRegistry& pipelines, const QString& caminho)
{
    const QString arquivo = CaminhoPdf(caminho);
    // The test uses the completed name, so the question is about the very file that will be
    // written, not the path as typed.
    if (sys::fileExists(arquivo)
        && ui::MessageDlg(
               QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
               ui::mtWarning, ui::mbYesNo)
            != ui::mrYes)
        return;
    // The report runs before writePdf is entered, so a failing run leaves an existing file
    // untouched. The success message is reached only when neither call throws.
    report::writePdf(ppRelatorio.run(pipelines), arquivo);
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio,
    const report::PipelineRegistry* pipelines, int NumeroTotalColunas)
{
    // The dialog receives pointers, not copies, so the query, report and pipelines must live until
    // ShowModal returns. They are set first because the dialog works with them while it is open.
    auto dialogo = std::make_unique<TF_RelatorioExportar>(this);
    dialogo->Q_Registro = Q_Registro;
    dialogo->ppRelatorio = ppRelatorio;
    dialogo->ppPipelines = pipelines;
    dialogo->NumeroTotalColunas = NumeroTotalColunas;
    dialogo->ShowModal();
}

void AbrePlanilha(const QString& caminho)
{
    if (!sys::openFile(caminho))
        ui::application().MessageBox(
            QStringLiteral(
                "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
                "softwares estão instalado!"),
            QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
}
