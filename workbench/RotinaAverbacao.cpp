// The endorsement of a CT-e at its insurer, logged as the manager forms log it.

#include "edoc/support/AverbacaoCTe.h"
#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "workbench/Rotinas.h"

namespace workbench {

// The first entry of "Documentos" is the CT-e id. The outcome of the endorsement call only picks
// the log line: green for an endorsement, red for a refusal by the insurer's side. A refusal is
// therefore not thrown here; an unreadable id is.
void EnviaAverbacao(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    bool ok = false;
    // On an empty list value(0) gives an empty string, which does not convert, so a missing id and
    // a non-numeric one both end in the error below.
    const double idCte = entradas.documentos.value(0).toDouble(&ok);
    if (!ok)
        throw core::ModuleError(QStringLiteral("Informe o id do CT-e em \"Documentos\"."));
    // "C" in "Operação": the CT-e was cancelled, and so is its endorsement.
    const bool cancelamento = entradas.operacao.compare(QLatin1StringView("C"), Qt::CaseInsensitive) == 0;
    const TXMLAverbacao r = EnviaAverbacaoCTe(idCte, cancelamento);
    const QString prefixo = QStringLiteral("Averbação Seguro. CTe ");
    switch (r.tipoRetorno) {
    case trAverbado:
        gerenciador.exibirLog(prefixo + r.NumDoc + u' '
                + (cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado"))
                + QStringLiteral(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
            ui::clGreen);
        break;
    case trTeste:
        gerenciador.exibirLog(prefixo + r.NumDoc
                + QStringLiteral(" Averbado com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
            ui::clGreen);
        break;
    // The red line reads the document number from the CT-e table by id, where the two success
    // lines take it from the result.
    case trErroAverbacao: {
        auto q = NovaQuery(
            { "SELECT NUMERO_DOCUMENTO FROM NORVA_FIS.CTE WHERE ID_CTE = :ID_CTE" }, { { "ID_CTE", idCte } });
        q->Open();
        gerenciador.exibirLog(prefixo + q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") + r.DescCompletaErro,
            ui::clRed);
        break;
    }
    // Neither outcome leaves a log line, so the routine ends silently for them.
    case trNaoUtilizaWebService:
    case trNaoPossuiSeguradora:
        break;
    }
}

} // namespace workbench
