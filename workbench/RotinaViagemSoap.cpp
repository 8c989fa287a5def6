/*
 * Sends or cancels the monitoring trip of one shipping list, or sends its traceability documents,
 * and reports the outcome in the manager's log. Each road first turns the list number into text,
 * outside its try block, so a missing number reaches the caller as an exception before a line is
 * logged. Later standard exceptions end as a red line and the road returns normally. The trip
 * roads also judge the protocol that comes back, while the traceability road relies on exceptions
 * alone.
 */
#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "integrations/monitoring/EnvioViagemMonitoramento.h"
#include "integrations/services/U_SafeTrace.h"
#include "platform/core/ModuleError.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

QString numeroRomaneio(const Entradas& entradas)
{
    // Zero is what Entradas holds when no list was given, so it is refused along with negative
    // numbers.
    if (entradas.romaneio <= 0)
        throw core::ModuleError(QStringLiteral("Informe o romaneio."));
    // Fixed notation without decimals keeps long numbers whole: 1234567 gives "1234567", where the
    // default format would give "1.23457e+06".
    return QString::number(entradas.romaneio, 'f', 0);
}

QString textoErro(const std::exception& e)
{
    // The pointer form of the cast gives null for other exception types instead of throwing, so
    // those fall through to what(), read as UTF-8.
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&e))
        return m->text();
    return QString::fromUtf8(e.what());
}

void falhaViagem(IManagerCallbacks& gerenciador, const QString& romaneio, const std::exception& e)
{
    gerenciador.exibirLog(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ")
            + romaneio + QStringLiteral(". Erro: ") + textoErro(e),
        ui::clRed);
}

} // namespace

// As the managers send a list that is pending ("P") after their NF-e processing.
void EnviaViagemMonitoramentoRoad(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString romaneio = numeroRomaneio(entradas);
    gerenciador.exibirLog(QStringLiteral(" "), ui::clBlack);
    gerenciador.exibirLog(
        QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + romaneio, ui::clBlack);
    try {
        QString xmlEnvio, xmlRetorno, mensagem;
        // Starting at -1 makes a call that returns without setting a protocol count as failed: -1
        // or 0 logs the message in red, 57 logs it in green.
        qint32 protocolo = -1;
        EnviaViagemMonitoramento(
            xmlEnvio, xmlRetorno, protocolo, entradas.empresa, entradas.romaneio, true, mensagem);
        if (protocolo <= 0) {
            gerenciador.exibirLog(QStringLiteral("Erro: ") + mensagem, ui::clRed);
        } else {
            gerenciador.exibirLog(QStringLiteral("Envio do XML Concluído!"), ui::clGreen);
            gerenciador.exibirLog(mensagem, ui::clGreen);
        }
    } catch (const std::exception& e) {
        falhaViagem(gerenciador, romaneio, e);
    }
}

// As the managers cancel a sent list's trip, with the protocol the list holds.
void CancelaViagemMonitoramentoRoad(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString romaneio = numeroRomaneio(entradas);
    gerenciador.exibirLog(QString(), ui::clBlack);
    gerenciador.exibirLog(QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), ui::clBlack);
    try {
        auto q = NovaQuery({ "SELECT PROTOCOLO_ENVIO_MONI FROM NORVA_VEN.ROMANEIO",
                               " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
            { { "SEQUENCIAL_ROMANEIO", entradas.romaneio } });
        q->Open();
        // A list that is not found gives trip id 0, and the cancellation is still called with it.
        const qint32 idViagem = q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
        QString xmlRetorno, mensagem;
        qint32 protocolo = -1;
        CancelaViagemMonitoramento(
            idViagem, romaneio, QString(), entradas.empresa, xmlRetorno, protocolo, true, mensagem);
        if (protocolo <= 0) {
            gerenciador.exibirLog(QStringLiteral("Erro: ") + mensagem, ui::clRed);
        } else {
            gerenciador.exibirLog(QStringLiteral("Integração Viagem Cancelada! ") + mensagem, ui::clGreen);
            gerenciador.exibirLog(mensagem, ui::clGreen);
        }
    } catch (const std::exception& e) {
        falhaViagem(gerenciador, romaneio, e);
    }
}

// As the managers send a load's traceability documents: the managers swallow a load's error
// without a line; the workbench shows it in red so that a person sees why the load stays pending.
void EnviaRomaneioSafeTraceRoad(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const QString romaneio = numeroRomaneio(entradas);
    gerenciador.exibirLog(QStringLiteral(" "), ui::clBlack);
    gerenciador.exibirLog(
        QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + romaneio, ui::clBlack);
    try {
        QString texto;
        // No protocol comes back here, so returning without an exception is what counts as
        // success.
        EnviaRomaneioSafeTrace(texto, true, entradas.empresa, entradas.romaneio);
        gerenciador.exibirLog(QStringLiteral("Envio do XML Concluído!"), ui::clGreen);
    } catch (const std::exception& e) {
        gerenciador.exibirLog(textoErro(e), ui::clRed);
    }
}

} // namespace workbench
