#include <memory>

#include "edoc/support/ManagerCallbacks.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/ModuleError.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

std::unique_ptr<TF_IntegracaoMonitoramentoViagens> criaMonitoramento(const Entradas& entradas)
{
    if (entradas.romaneio <= 0)
        throw core::ModuleError(QStringLiteral("Informe o romaneio."));
    auto form = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
    form->vCodigoEmpresa = int(entradas.empresa);
    form->vSequencialRomaneio = entradas.romaneio;
    return form;
}

} // namespace

// As the manager forms send a shipping list after their NF-e processing: the form made without
// being shown, its show handler and "Envia" run, and its log read; the send counts as done only
// when the form says the trip was invoiced.
void IntegracaoMonitoramentoViagens(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString romaneio = QString::number(entradas.romaneio, 'f', 0);
    gerenciador.exibirLog(QStringLiteral(" "), ui::clBlack);
    try {
        auto form = criaMonitoramento(entradas);
        F_IntegracaoMonitoramentoViagens = form.get();
        form->FormShow(nullptr);
        form->btn_EnviaClick(nullptr);
        const QString retorno = form->memoRetorno.Text();
        if (form->vViagemFaturada) {
            gerenciador.exibirLog(QStringLiteral("Envio da Integração Concluída!"), ui::clGreen);
            gerenciador.exibirLog(retorno, ui::clGreen);
        } else {
            gerenciador.exibirLog(QStringLiteral("Erro: ") + retorno, ui::clRed);
        }
    } catch (const core::ModuleError& e) {
        gerenciador.exibirLog(
            QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") + romaneio
                + QStringLiteral(". Erro: ") + e.text(),
            ui::clRed);
    } catch (const std::exception& e) {
        gerenciador.exibirLog(
            QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") + romaneio
                + QStringLiteral(". Erro: ") + QString::fromUtf8(e.what()),
            ui::clRed);
    }
}

// The form shown for a person, who presses its buttons; the outcome is logged when it closes.
void IntegracaoMonitoramentoViagensTela(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    auto form = criaMonitoramento(entradas);
    F_IntegracaoMonitoramentoViagens = form.get();
    form->ShowModal();
    gerenciador.exibirLog(QStringLiteral("Situação do envio: %1")
                              .arg(form->vViagemFaturada ? QStringLiteral("viagem efetivada")
                                                         : QStringLiteral("viagem não efetivada")),
        form->vViagemFaturada ? ui::clGreen : ui::clBlack);
}

} // namespace workbench
