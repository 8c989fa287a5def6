#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "integrations/api/U_Reclassificacao.h"
#include "platform/core/ModuleError.h"
#include "workbench/Rotinas.h"

namespace workbench {

// As the manager forms post the reclassification of an invoiced shipping list (and as a
// production table's would be posted): only when the webhook API offers the resource, with the
// caller's operation letter ("I" unless given), the reply's status asked for; any result but "OK"
// is the caller's failure.
void Post_Reclassificacao(const Entradas& entradas, IManagerCallbacks& gerenciador, const QString& tipo)
{
    const QString id = tipo == u"FAT" ? QString::number(entradas.romaneio, 'f', 0)
                                      : entradas.documentos.value(0).trimmed();
    if (id.isEmpty() || id == u"0")
        throw core::ModuleError(tipo == u"FAT"
                ? QStringLiteral("Informe o romaneio.")
                : QStringLiteral("Informe a tabela de produção em Documentos."));
    const QString operacao
        = entradas.operacao.isEmpty() ? QStringLiteral("I") : entradas.operacao.left(1).toUpper();
    if (!ExisteIntegracaoRecurso(QString(TReclassificacao::kApi), QString(TReclassificacao::kRecurso))) {
        gerenciador.exibirLog(
            QStringLiteral("A integração não oferece o recurso Reclassificacao."), ui::clBlack);
        return;
    }
    gerenciador.exibirLog(
        QStringLiteral("Enviando a reclassificação %1 %2 (operação %3)").arg(tipo, id, operacao),
        ui::clBlack);
    TReclassificacao reclassificacao;
    const QString resultado = reclassificacao.Post_Reclassificacao(id, operacao, tipo, QStringLiteral("N"));
    if (resultado != u"OK")
        throw core::ModuleError(QStringLiteral("Erro ao comunicar com o WebHooks \r") + resultado);
    gerenciador.exibirLog(QStringLiteral("Reclassificação %1 %2 enviada.").arg(tipo, id), ui::clGreen);
}

} // namespace workbench
