#pragma once

// The freight apportionment page of the incoming-invoice detail form: the invoices whose
// freight this invoice carries.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The freight apportionment page.
class DetalheNotaFrete : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetFrete { m_dono, QStringLiteral("TabSheetFrete"), m_pai };
    ui::Panel panelFrete { m_dono, QStringLiteral("panelFrete"), &TabSheetFrete };
    ui::SpeedButton b_add_frete { m_dono, QStringLiteral("b_add_frete"), &panelFrete };
    ui::SpeedButton b_exclui_frete { m_dono, QStringLiteral("b_exclui_frete"), &panelFrete };
    ui::Grid grd_FreteNota { m_dono, QStringLiteral("grd_FreteNota"), &TabSheetFrete };
    ui::GridDBTableView view_FreteNota { m_dono, QStringLiteral("view_FreteNota"), &grd_FreteNota };
    OwnedQuery Q_Frete_Nota { m_dono, QStringLiteral("Q_Frete_Nota") };
    db::DataSource DS_Frete_Nota { &Q_Frete_Nota };

    DetalheNotaFrete(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The invoices whose freight this invoice carries.
    void abre();
};
