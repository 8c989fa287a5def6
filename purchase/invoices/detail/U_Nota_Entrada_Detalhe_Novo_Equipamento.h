#pragma once

// The asset history page of the incoming-invoice detail form: observations about the fixed assets
// the invoice's items were booked to.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

// The asset history page, shown for categories that book items to equipment.
class DetalheNotaEquipamento : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetEquipamento { m_dono, QStringLiteral("TabSheetEquipamento"), m_pai };
    ui::Panel Panel22 { m_dono, QStringLiteral("Panel22"), &TabSheetEquipamento };
    ui::SpeedButton b_AdicionaHistorico { m_dono, QStringLiteral("b_AdicionaHistorico"), &Panel22 };
    ui::SpeedButton b_ModificaHist { m_dono, QStringLiteral("b_ModificaHist"), &Panel22 };
    ui::SpeedButton b_ExcluiHistorico { m_dono, QStringLiteral("b_ExcluiHistorico"), &Panel22 };
    ui::Grid grd_HistoricoEquip { m_dono, QStringLiteral("grd_HistoricoEquip"), &TabSheetEquipamento };
    ui::GridDBTableView view_HistoricoEquip { m_dono, QStringLiteral("view_HistoricoEquip"),
        &grd_HistoricoEquip };
    ui::PopupMenu PopupMenu9 { m_dono, QStringLiteral("PopupMenu9") };
    ui::MenuItem MenuItem6 { m_dono, QStringLiteral("MenuItem6"), &PopupMenu9 };
    ui::MenuItem MenuItem7 { m_dono, QStringLiteral("MenuItem7"), &PopupMenu9 };
    ui::MenuItem MenuItem8 { m_dono, QStringLiteral("MenuItem8"), &PopupMenu9 };
    OwnedQuery Q_HistoricoEquip { m_dono, QStringLiteral("Q_HistoricoEquip") };
    db::DataSource DS_HistoricoEquip { &Q_HistoricoEquip };
    db::UpdateSQL Upd_HistoricoEquip;
    // The record form of an observation, created and released with the detail form.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>
        F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;

    DetalheNotaEquipamento(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The asset history of the invoice's items.
    void abre();

    void b_AdicionaHistoricoClick(ui::Component* Sender);
    void b_ModificaHistClick(ui::Component* Sender);
    void b_ExcluiHistoricoClick(ui::Component* Sender);
    void Q_HistoricoEquipAfterInsert(db::Dataset& DataSet);
    void Q_HistoricoEquipBeforePost(db::Dataset& DataSet);
};
