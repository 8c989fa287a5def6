#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaEquipamento::DetalheNotaEquipamento(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaEquipamento::monta()
{
    TabSheetEquipamento.SetCaption(QStringLiteral("Histórico do Bem"));
    view_HistoricoEquip.SetDataSource(&DS_HistoricoEquip);
    Q_HistoricoEquip.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ H.*, B.DESCRICAO DESCRICAO_BEM"),
        QStringLiteral("  FROM norva_mat.historico_nota_equipamento H, NORVA_FIS.BEM B"),
        QStringLiteral(" WHERE B.ID_BEM = H.ID_BEM"),
        QStringLiteral("   AND H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_HistoricoEquip.SetCachedUpdates(true);
}

void DetalheNotaEquipamento::posiciona()
{
    grd_HistoricoEquip.SetAlign(ui::alClient);
}

void DetalheNotaEquipamento::abre()
{
    m_form.reabreComChave(Q_HistoricoEquip);
}
