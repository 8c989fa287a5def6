#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"

#include <initializer_list>
#include <utility>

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
    montaColunas(view_HistoricoEquip,
        { { "CODIGO_BEM", "Bem" }, { "DESCRICAO", "Descrição" }, { "OBSERVACAO", "Observação" } });
    grd_HistoricoEquip.SetPopupMenu(&PopupMenu9);
    botao(b_AdicionaHistorico, QStringLiteral("Adiciona registro "), "novo");
    botao(b_ModificaHist, QStringLiteral("Modifica registro "), "altera");
    botao(b_ExcluiHistorico, QStringLiteral("Exclui registro "), "exclui");
    const std::pair<ui::MenuItem*, ui::SpeedButton*> menu[] = { { &MenuItem6, &b_AdicionaHistorico },
        { &MenuItem7, &b_ModificaHist }, { &MenuItem8, &b_ExcluiHistorico } };
    for (const auto& [item, b] : menu) {
        item->SetCaption(b == &b_AdicionaHistorico ? QStringLiteral("Adiciona")
                : b == &b_ModificaHist             ? QStringLiteral("Modifica")
                                                   : QStringLiteral("Exclui"));
        item->OnClick = [b](ui::Component*) { b->Click(); };
    }
    Q_HistoricoEquip.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ H.*, B.DESCRICAO, B.CODIGO_BEM, "
                                                   "RPAD(H.OBSERVACOES, 50) OBSERVACAO"),
        QStringLiteral("  FROM norva_mat.historico_nota_equipamento H, NORVA_FIS.BEM B"),
        QStringLiteral(" WHERE B.ID_BEM = H.ID_BEM"),
        QStringLiteral("   AND H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_HistoricoEquip.SetCachedUpdates(true);
}

void DetalheNotaEquipamento::posiciona()
{
    em(b_AdicionaHistorico, 4, 4, 22);
    em(b_ModificaHist, 28, 4, 22);
    em(b_ExcluiHistorico, 52, 4, 22);
    grd_HistoricoEquip.SetAlign(ui::alClient);
}

void DetalheNotaEquipamento::abre()
{
    m_form.reabreComChave(Q_HistoricoEquip);
}
