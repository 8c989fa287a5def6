// The load check of the NF-e batch send: a load billed as a shipment on behalf of a buyer goes only
// with the buyer's sale-note key given and the remittance closed.

#include "edoc/native/U_eDoc_Nativo.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

bool TF_eDoc_Nativo::verificaRemessaContaOrdem(double sequencialRomaneio)
{
    try {
        auto q = NovaQuery(
            { "SELECT /*PRG #2874*/ COUNT(*) PENDENTES",
                "  FROM NORVA_VEN.PEDIDO P, NORVA_VEN.CATEGORIA_PEDIDO CP,",
                "       NORVA_VEN.NOTA_VENDA_ADQUIRENTE NVA, NORVA_VEN.ROMANEIO R",
                " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND P.SITUACAO NOT IN ('C', 'R')",
                "   AND CP.CODIGO_CATEGORIA = P.CATEGORIA", "   AND CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN = 1",
                "   AND NVA.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                "   AND (NVA.CHAVE_ACESSO_NOTA_VENDA IS NULL OR R.DATA_FECHAMENTO_REMESSA IS NULL)" },
            { { "SEQUENCIAL_ROMANEIO", sequencialRomaneio } });
        q->Open();
        return !q->IsEmpty() && q->FieldByName(QStringLiteral("PENDENTES"))->AsInteger() > 0;
    } catch (const std::exception& e) {
        // A check that could not run holds the send back.
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        exibirLog(m ? m->text() : QString::fromUtf8(e.what()), ui::clRed);
        return true;
    }
}

bool TF_eDoc_Nativo::recusaRemessaContaOrdem()
{
    if (!TabSheetRomaneio.TabVisible() || Q_Romaneio.IsEmpty())
        return false;
    const db::Field* romaneio = Q_Romaneio.FindField(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    if (!romaneio || !verificaRemessaContaOrdem(romaneio->AsFloat()))
        return false;
    exibirLog(
        QStringLiteral("Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por Conta e "
                       "Ordem é necessário informar a Chave de Acesso da Nota de Venda do Adquirente no "
                       "Fechamento do Romaneio e Fechar a Remessa."),
        ui::clRed);
    return true;
}
