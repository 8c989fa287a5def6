/*
 * Declares the conference page as one object that holds its controls, queries and data sources by
 * value. Each member is constructed with its owner and its parent, so the declarations from top to
 * bottom spell out the control tree: the tab sheet, its panels, the inner page control and the
 * grids. monta and posiciona prepare that tree, and ativa then refreshes it for the form's current
 * invoice.
 */
#pragma once

// The conference page of the incoming-invoice detail form: the invoice's divergences, their
// resolution and the approval workflow.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The conference page.
class DetalheNotaConferencia : public ParteDetalheNotaEm<ui::PageControl> {
public:
    // Members are constructed in declaration order and destroyed in reverse. A parent therefore
    // has to be declared above its children, or a child would be handed a control that does not
    // exist yet, and children are destroyed before their parents.
    ui::TabSheet TabSheetConferencia { m_dono, QStringLiteral("TabSheetConferencia"), m_pai };
    ui::Panel pnlConferencia { m_dono, QStringLiteral("pnlConferencia"), &TabSheetConferencia };
    ui::SpeedButton b_baixar { m_dono, QStringLiteral("b_baixar"), &pnlConferencia };
    ui::SpeedButton b_reabrir { m_dono, QStringLiteral("b_reabrir"), &pnlConferencia };
    ui::SpeedButton b_EnviarAnalise { m_dono, QStringLiteral("b_EnviarAnalise"), &pnlConferencia };
    ui::DBText DBText8 { m_dono, QStringLiteral("DBText8"), &pnlConferencia };
    ui::DBText DBText9 { m_dono, QStringLiteral("DBText9"), &pnlConferencia };
    ui::DBMemo DBMemo2 { m_dono, QStringLiteral("DBMemo2"), &pnlConferencia };
    ui::Panel pnlWorkflow { m_dono, QStringLiteral("pnlWorkflow"), &TabSheetConferencia };
    ui::Grid grd_Workflow { m_dono, QStringLiteral("grd_Workflow"), &pnlWorkflow };
    ui::GridDBTableView view_Workflow { m_dono, QStringLiteral("view_Workflow"), &grd_Workflow };
    ui::PageControl pgcConferencia { m_dono, QStringLiteral("pgcConferencia"), &TabSheetConferencia };
    ui::TabSheet tbsDivergenciaNota { m_dono, QStringLiteral("tbsDivergenciaNota"), &pgcConferencia };
    ui::TabSheet tbsDivergenciaCompra { m_dono, QStringLiteral("tbsDivergenciaCompra"), &pgcConferencia };
    ui::TabSheet tbsDivergenciaResolvida { m_dono, QStringLiteral("tbsDivergenciaResolvida"),
        &pgcConferencia };
    ui::Grid grd_Divergencias { m_dono, QStringLiteral("grd_Divergencias"), &tbsDivergenciaNota };
    ui::GridDBTableView view_Divergencias { m_dono, QStringLiteral("view_Divergencias"), &grd_Divergencias };
    // The parent given here is only the initial one: ativa moves this group, with the grid and
    // memo inside it, between tbsDivergenciaNota and tbsDivergenciaCompra.
    ui::GroupBox grpRecepcaoFisica { m_dono, QStringLiteral("grpRecepcaoFisica"), &tbsDivergenciaNota };
    ui::Splitter Splitter3 { m_dono, QStringLiteral("Splitter3"), &tbsDivergenciaNota };
    ui::Grid grd_RecepcaoFisica { m_dono, QStringLiteral("grd_RecepcaoFisica"), &grpRecepcaoFisica };
    ui::GridDBTableView view_RecepcaoFisica { m_dono, QStringLiteral("view_RecepcaoFisica"),
        &grd_RecepcaoFisica };
    ui::GridDBColumn RecepcaoFisicaDBProduto { m_dono, QStringLiteral("RecepcaoFisicaDBProduto"),
        &view_RecepcaoFisica };
    ui::DBMemo mmResolucaoDivergecia { m_dono, QStringLiteral("mmResolucaoDivergecia"), &grpRecepcaoFisica };
    OwnedQuery Q_Compra { m_dono, QStringLiteral("Q_Compra") };
    OwnedQuery Q_DivergenciaRecepcaoFisica { m_dono, QStringLiteral("Q_DivergenciaRecepcaoFisica") };
    // Feeds both the reception grid and mmResolucaoDivergecia. Declared after its query so that it
    // is destroyed first and never points at a dead one.
    db::DataSource DS_DivergenciaRecepcaoFisica { &Q_DivergenciaRecepcaoFisica };
    OwnedQuery Q_DivergenciaRecepcaoFisicaDet { m_dono, QStringLiteral("Q_DivergenciaRecepcaoFisicaDet") };
    OwnedQuery qryWorkflow { m_dono, QStringLiteral("qryWorkflow") };
    db::DataSource DS_Workflow { &qryWorkflow };

    // pai is the page control that receives TabSheetConferencia as a page.
    DetalheNotaConferencia(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    void pgcConferenciaChange(ui::Component* Sender);
    void verificaWorkflow();
    // Runs a query on each call and keeps no result; ativa uses the answer to attach or detach the
    // detail view.
    bool existemItensCompostos();
    // The invoice's divergences and those of its physical reception.
    void abre();
    // The page chosen: the divergences read, the physical reception on the page of the console
    // when the company uses it.
    void ativa();
};
