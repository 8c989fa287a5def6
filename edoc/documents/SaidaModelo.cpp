/*
 * Puts a filled template on the screen or on paper, and holds the message boxes that go with it.
 * Word-processor copies arrive as paths already written, to be opened one by one or turned into
 * PDF and queued. A report goes from its stored definition over the engine's pipelines to the
 * preview window or to a print job.
 */
#include "edoc/documents/SaidaModelo.h"

#include <memory>

#include <QFileInfo>

#include "framework/U_Preview.h"
#include "platform/core/ModuleError.h"
#include "platform/report/Output.h"
#include "platform/sys/Error.h"
#include "platform/sys/Programs.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"

namespace saida_modelo {

void advertencia(const QString& texto, unsigned icone)
{
    ui::application().MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_OK | icone);
}

void concluido()
{
    ui::application().MessageBox(QStringLiteral("Processo Concluído!"), QStringLiteral(".:: Aviso ::."),
        ui::MB_OK | ui::MB_ICONINFORMATION);
}

void semSoftware()
{
    advertencia(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\r"
                               "Verifique a instalação do Microsoft Office ou OpenOffice"),
        ui::MB_ICONERROR);
}

bool iniciaOpenOffice()
{
    if (!sys::officeProgram().isEmpty())
        return true;
    advertencia(
        QStringLiteral("Não foi possível iniciar o OpenOffice.\rVerifique se este software está instalado!"),
        ui::MB_ICONWARNING);
    return false;
}

void semAcessoAoModelo()
{
    advertencia(
        QStringLiteral("Não foi possível acessar o modelo do OpenOffice.\rVerifique se existe layout do "
                       "modelo cadastrado ou se o mesmo não está sendo visualizado!"),
        ui::MB_ICONWARNING);
}

void visualizaArquivos(const QStringList& arquivos)
{
    for (const QString& arquivo : arquivos)
        sys::openFile(arquivo);
}

void imprimeArquivos(const QStringList& arquivos, const QString& impressora, int copias)
{
    for (const QString& arquivo : arquivos) {
        // The PDF is written to the folder of the filled copy itself.
        const QString pdf = sys::convertToPdf(arquivo, QFileInfo(arquivo).absolutePath() + u'/');
        const QString trabalho = sys::submitPrintJob(pdf, impressora, copias);
        sys::waitForPrintJob(trabalho);
    }
}

void relatorio(ui::Component* dono, TMotorModelo& motor, const TModeloDocumento& modelo, bool visualiza,
    const std::function<void()>& depoisDeCarregar, const QString& impressora, int copias)
{
    // Loading comes before the callback: a definition that is refused throws here, so
    // depoisDeCarregar runs only once the report has been read.
    std::unique_ptr<report::Report> CurrentReport = TMotorModelo::CarregaRelatorio(modelo);
    if (depoisDeCarregar)
        depoisDeCarregar();
    // On the preview path impressora and copias are ignored. Both paths borrow the pipelines from
    // motor by reference, so motor must live until this call returns.
    if (visualiza) {
        const auto preview = std::make_unique<TF_Preview>(dono);
        preview->Execute(*CurrentReport, motor.pipelines());
        return;
    }
    report::PrintJob job;
    job.printerName = impressora;
    job.copies = copias;
    job.title = modelo.descricao;
    report::print(CurrentReport->run(motor.pipelines()), job);
}

} // namespace saida_modelo
