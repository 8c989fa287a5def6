#pragma once

// The totals of the incoming-invoice detail form: the parts of the invoice's value, its weights and
// observations, with the total kept equal to the sum of its parts.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The totals, weights and observations under the pages.
class DetalheNotaTotais : public ParteDetalheNotaEm<ui::Control> {
public:
    // Totals, weights and observations.
    ui::Panel pnBottom { m_dono, QStringLiteral("pnBottom") };
    ui::DBEdit DBEdit7 { m_dono, QStringLiteral("DBEdit7"), &pnBottom };
    ui::DBEdit DBEdit6 { m_dono, QStringLiteral("DBEdit6"), &pnBottom };
    ui::DBEdit DBEdit27 { m_dono, QStringLiteral("DBEdit27"), &pnBottom };
    ui::DBEdit DBEdit29 { m_dono, QStringLiteral("DBEdit29"), &pnBottom };
    ui::DBEdit DBEdit8 { m_dono, QStringLiteral("DBEdit8"), &pnBottom };
    ui::DBEdit DBEdit9 { m_dono, QStringLiteral("DBEdit9"), &pnBottom };
    ui::DBEdit DBEdit26 { m_dono, QStringLiteral("DBEdit26"), &pnBottom };
    ui::DBEdit DBEdit10 { m_dono, QStringLiteral("DBEdit10"), &pnBottom };
    ui::DBEdit Edt_VAlorFCPST { m_dono, QStringLiteral("Edt_VAlorFCPST"), &pnBottom };
    ui::Panel PnlPeso { m_dono, QStringLiteral("PnlPeso"), &pnBottom };
    ui::DBEdit DBEdit20 { m_dono, QStringLiteral("DBEdit20"), &PnlPeso };
    ui::DBEdit DBEdit21 { m_dono, QStringLiteral("DBEdit21"), &PnlPeso };
    ui::DBMemo DBMemo1 { m_dono, QStringLiteral("DBMemo1"), &pnBottom };
    ui::GroupBox grpInformacoesfisco { m_dono, QStringLiteral("grpInformacoesfisco"), &pnBottom };
    ui::DBMemo DBMemo3 { m_dono, QStringLiteral("DBMemo3"), &grpInformacoesfisco };

    DetalheNotaTotais(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::Control* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    void Valor_Total(ui::Component* Sender);
    void DBEdit7Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void TotalParcialExit(ui::Component* Sender);
    void DBEdit10Enter(ui::Component* Sender);
    // The header's discount and accessory expenses spread over the items again, with their ICMS.
    void RecalculaImpostoItens();
    void RecalculaRateioItens();
    void DBEdit9Enter(ui::Component* Sender);
    // The header's net and gross weight from the items.
    void PesoNota();
    void configuraDescontoNota();
    // Refuses, after its message, while an item's cost-object distribution differs from its value.
    void verificaDivergenciaRateioItem();

private:
    void restauraTotais();
};
