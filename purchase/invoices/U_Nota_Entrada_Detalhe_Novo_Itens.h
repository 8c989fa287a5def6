#pragma once

// The items page of the incoming-invoice detail form.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The items page: the invoice's items, their search and buttons.
class DetalheNotaItens : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetItens { m_dono, QStringLiteral("TabSheetItens"), m_pai };
    ui::Panel Panel8 { m_dono, QStringLiteral("Panel8"), &TabSheetItens };
    ui::ComboBox cbCampoPesq { m_dono, QStringLiteral("cbCampoPesq"), &Panel8 };
    ui::Edit edtPesq { m_dono, QStringLiteral("edtPesq"), &Panel8 };
    ui::SpeedButton b_MarcarTodos { m_dono, QStringLiteral("b_MarcarTodos"), &Panel8 };
    ui::SpeedButton b_DesmarcarTodos { m_dono, QStringLiteral("b_DesmarcarTodos"), &Panel8 };
    ui::SpeedButton b_add_item { m_dono, QStringLiteral("b_add_item"), &Panel8 };
    ui::SpeedButton b_modifica_item { m_dono, QStringLiteral("b_modifica_item"), &Panel8 };
    ui::SpeedButton b_exclui_item { m_dono, QStringLiteral("b_exclui_item"), &Panel8 };
    ui::SpeedButton b_Historico_OC { m_dono, QStringLiteral("b_Historico_OC"), &Panel8 };
    ui::Grid grd_ItensEntrada { m_dono, QStringLiteral("grd_ItensEntrada"), &TabSheetItens };
    // The items in bands: the product fixed at the left, then the item's values and each tax.
    ui::GridDBBandedTableView view_ItensEntrada { m_dono, QStringLiteral("view_ItensEntrada"),
        &grd_ItensEntrada };
    ui::GridDBBandedColumn view_ItensEntradaNOTA_REMESSA { m_dono,
        QStringLiteral("view_ItensEntradaNOTA_REMESSA"), &view_ItensEntrada };
    ui::PopupMenu PopupMenu4 { m_dono, QStringLiteral("PopupMenu4") };
    OwnedQuery Q_Item_Entrada { m_dono, QStringLiteral("Q_Item_Entrada") };
    db::DataSource DS_Item_Entrada { &Q_Item_Entrada };

    DetalheNotaItens(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    void ExibeBotaoHistoricoOC();
    // The invoice's items read again.
    void reabre();
    // The items read while the showing selects them: the selection flag is down again also when the
    // read fails.
    void abre();
    // An invoice without items takes them from its documents when the system asks for it.
    void ativa(ui::TabSheet* pagina, const QString& sit);

private:
    void montaGrade();
};
