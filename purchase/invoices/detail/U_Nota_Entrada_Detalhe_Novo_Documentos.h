#pragma once

// The document links in the header of the incoming-invoice detail form: reception, expense contract,
// current accounts, freight letter, return bulletins, purchase orders (of cattle, of supplies) with
// their requester, fuel orders, and the invoice's situation.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/NotaEntradaCategoria.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Ordem_Compra_Novo.h"

// The right part of the header: the documents the invoice is linked to, as the category asks.
class DetalheNotaDocumentos : public ParteDetalheNotaEm<ui::Panel> {
public:
    ui::Panel Panel7 { m_dono, QStringLiteral("Panel7"), m_pai };
    ui::Panel PnRecepcao { m_dono, QStringLiteral("PnRecepcao"), &Panel7 };
    ui::Label Label13 { m_dono, QStringLiteral("Label13"), &PnRecepcao };
    ui::DBEdit DBEdit16 { m_dono, QStringLiteral("DBEdit16"), &PnRecepcao };
    ui::GroupBox grbContratoDespesas { m_dono, QStringLiteral("grbContratoDespesas"), &Panel7 };
    ui::DBEdit edtContrato { m_dono, QStringLiteral("edtContrato"), &grbContratoDespesas };
    ui::SpeedButton btnContrato { m_dono, QStringLiteral("btnContrato"), &grbContratoDespesas };
    ui::DBText txtContrato { m_dono, QStringLiteral("txtContrato"), &grbContratoDespesas };
    ui::DBEdit edtParcela { m_dono, QStringLiteral("edtParcela"), &grbContratoDespesas };
    ui::SpeedButton btnParcela { m_dono, QStringLiteral("btnParcela"), &grbContratoDespesas };
    ui::DBText txtValor { m_dono, QStringLiteral("txtValor"), &grbContratoDespesas };
    ui::DBDateEdit edtDataVencimento { m_dono, QStringLiteral("edtDataVencimento"), &grbContratoDespesas };
    ui::Panel PnlContaCorrente { m_dono, QStringLiteral("PnlContaCorrente"), &Panel7 };
    ui::Label Label14 { m_dono, QStringLiteral("Label14"), &PnlContaCorrente };
    ui::DBEdit DBContaCorrente { m_dono, QStringLiteral("DBContaCorrente"), &PnlContaCorrente };
    ui::SpeedButton SbtContaCorrente { m_dono, QStringLiteral("SbtContaCorrente"), &PnlContaCorrente };
    ui::Panel Pnl_FechamentoComissaEntidade { m_dono, QStringLiteral("Pnl_FechamentoComissaEntidade"),
        &Panel7 };
    ui::Label lblFechamentoComissaoEntidade { m_dono, QStringLiteral("lblFechamentoComissaoEntidade"),
        &Pnl_FechamentoComissaEntidade };
    ui::DBEdit DBE_ComissaoEntidade { m_dono, QStringLiteral("DBE_ComissaoEntidade"),
        &Pnl_FechamentoComissaEntidade };
    ui::SpeedButton b_comissaoentidade { m_dono, QStringLiteral("b_comissaoentidade"),
        &Pnl_FechamentoComissaEntidade };
    ui::GroupBox gbCartaFrete { m_dono, QStringLiteral("gbCartaFrete"), &Panel7 };
    ui::DBText DBTextCartaFrete { m_dono, QStringLiteral("DBTextCartaFrete"), &gbCartaFrete };
    ui::DBText DBTextCteCartaFrete { m_dono, QStringLiteral("DBTextCteCartaFrete"), &gbCartaFrete };
    ui::GroupBox GroupBox6 { m_dono, QStringLiteral("GroupBox6"), &Panel7 };
    // Each group of links keeps its buttons in a strip at its left and its grid beside them.
    ui::Panel pnlBotoesBoletim { m_dono, QStringLiteral("pnlBotoesBoletim"), &GroupBox6 };
    ui::SpeedButton SpeedButton8 { m_dono, QStringLiteral("SpeedButton8"), &pnlBotoesBoletim };
    ui::SpeedButton SpeedButton9 { m_dono, QStringLiteral("SpeedButton9"), &pnlBotoesBoletim };
    ui::Grid grd_BoletimOcorrencia { m_dono, QStringLiteral("grd_BoletimOcorrencia"), &GroupBox6 };
    ui::GridDBTableView view_BoletimOcorrencia { m_dono, QStringLiteral("view_BoletimOcorrencia"),
        &grd_BoletimOcorrencia };
    ui::GroupBox GRB_RegraFinanceira { m_dono, QStringLiteral("GRB_RegraFinanceira"), &GroupBox6 };
    ui::DBRadioGroup cxDB_RegraFinanceira { m_dono, QStringLiteral("cxDB_RegraFinanceira"),
        &GRB_RegraFinanceira };
    ui::GroupBox groupOrdemCompraAnimais { m_dono, QStringLiteral("groupOrdemCompraAnimais"), &Panel7 };
    ui::Panel pnlBotoesOrdemAnimais { m_dono, QStringLiteral("pnlBotoesOrdemAnimais"),
        &groupOrdemCompraAnimais };
    ui::SpeedButton btnAdicionaOc { m_dono, QStringLiteral("btnAdicionaOc"), &pnlBotoesOrdemAnimais };
    ui::SpeedButton btnExcluiOc { m_dono, QStringLiteral("btnExcluiOc"), &pnlBotoesOrdemAnimais };
    ui::Grid grd_OrdCompAnimais { m_dono, QStringLiteral("grd_OrdCompAnimais"), &groupOrdemCompraAnimais };
    ui::GridDBTableView view_OrdCompAnimais { m_dono, QStringLiteral("view_OrdCompAnimais"),
        &grd_OrdCompAnimais };
    ui::PopupMenu PopupOrdCompAnimais { m_dono, QStringLiteral("PopupOrdCompAnimais") };
    ui::MenuItem AdicionaOc1 { m_dono, QStringLiteral("AdicionaOc1"), &PopupOrdCompAnimais };
    ui::MenuItem ExcluiOc1 { m_dono, QStringLiteral("ExcluiOc1"), &PopupOrdCompAnimais };
    ui::GroupBox GroupBox1 { m_dono, QStringLiteral("GroupBox1"), &Panel7 };
    ui::Panel pnlBotoesOrdem { m_dono, QStringLiteral("pnlBotoesOrdem"), &GroupBox1 };
    ui::SpeedButton b_add_ordem { m_dono, QStringLiteral("b_add_ordem"), &pnlBotoesOrdem };
    ui::SpeedButton b_exclui_ordem { m_dono, QStringLiteral("b_exclui_ordem"), &pnlBotoesOrdem };
    ui::Grid grd_OrdemCompra { m_dono, QStringLiteral("grd_OrdemCompra"), &GroupBox1 };
    ui::GridDBBandedTableView view_OC { m_dono, QStringLiteral("view_OC"), &grd_OrdemCompra };
    ui::PopupMenu PopupMenu2 { m_dono, QStringLiteral("PopupMenu2") };
    ui::MenuItem Adiciona1 { m_dono, QStringLiteral("Adiciona1"), &PopupMenu2 };
    ui::MenuItem Modifica1 { m_dono, QStringLiteral("Modifica1"), &PopupMenu2 };
    ui::MenuItem Exclui1 { m_dono, QStringLiteral("Exclui1"), &PopupMenu2 };
    ui::Panel panel_Solicitante { m_dono, QStringLiteral("panel_Solicitante"), &GroupBox1 };
    ui::Label Label15 { m_dono, QStringLiteral("Label15"), &panel_Solicitante };
    ui::DBEdit DBEdit11 { m_dono, QStringLiteral("DBEdit11"), &panel_Solicitante };
    ui::SpeedButton b_solicitante { m_dono, QStringLiteral("b_solicitante"), &panel_Solicitante };
    ui::DBText DBText16 { m_dono, QStringLiteral("DBText16"), &panel_Solicitante };
    ui::GroupBox gbOrdemAbastecimento { m_dono, QStringLiteral("gbOrdemAbastecimento"), &Panel7 };
    ui::Panel pnlBotoesAbastecimento { m_dono, QStringLiteral("pnlBotoesAbastecimento"),
        &gbOrdemAbastecimento };
    ui::SpeedButton btnAdicionaOrdemAbastecimento { m_dono, QStringLiteral("btnAdicionaOrdemAbastecimento"),
        &pnlBotoesAbastecimento };
    ui::SpeedButton btnExcluiOrdemAbastecimento { m_dono, QStringLiteral("btnExcluiOrdemAbastecimento"),
        &pnlBotoesAbastecimento };
    ui::Grid grd_OrdemAbastecimento { m_dono, QStringLiteral("grd_OrdemAbastecimento"),
        &gbOrdemAbastecimento };
    ui::GridDBTableView view_OrdemAbastecimento { m_dono, QStringLiteral("view_OrdemAbastecimento"),
        &grd_OrdemAbastecimento };
    ui::PopupMenu PopupOrdemAbastecimento { m_dono, QStringLiteral("PopupOrdemAbastecimento") };
    ui::MenuItem AdicionaAbastecimento1 { m_dono, QStringLiteral("AdicionaAbastecimento1"),
        &PopupOrdemAbastecimento };
    ui::MenuItem MenuItem15 { m_dono, QStringLiteral("MenuItem15"), &PopupOrdemAbastecimento };
    ui::Panel Panel25 { m_dono, QStringLiteral("Panel25"), &Panel7 };
    ui::Label Label16 { m_dono, QStringLiteral("Label16"), &Panel25 };
    ui::DBText DBText6 { m_dono, QStringLiteral("DBText6"), &Panel25 };
    ui::Label Label17 { m_dono, QStringLiteral("Label17"), &Panel25 };
    ui::DBText DBText7 { m_dono, QStringLiteral("DBText7"), &Panel25 };
    OwnedQuery Q_Ordem_Compra_Entregue { m_dono, QStringLiteral("Q_Ordem_Compra_Entregue") };
    db::DataSource DS_Ordem_Compra_Entregue { &Q_Ordem_Compra_Entregue };
    OwnedQuery Q_BO { m_dono, QStringLiteral("Q_BO") };
    db::DataSource DS_BO { &Q_BO };
    OwnedQuery Q_OrdemAbastecimento { m_dono, QStringLiteral("Q_OrdemAbastecimento") };
    db::DataSource DS_OrdemAbastecimento { &Q_OrdemAbastecimento };
    OwnedQuery Q_CartaFrete { m_dono, QStringLiteral("Q_CartaFrete") };
    db::DataSource DS_CartaFrete { &Q_CartaFrete };
    // The invoice's cattle purchase orders, also read by the checks before a post.
    OwnedQuery qryOrdCompAnimais { m_dono, QStringLiteral("qryOrdCompAnimais") };
    db::DataSource DS_OrdCompAnimais { &qryOrdCompAnimais };
    db::UpdateSQL updOrdCompAnimais;

    DetalheNotaDocumentos(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::Panel* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The SQL of the group's queries.
    void montaConsultas();
    // The columns and buttons of the groups' grids.
    void montaGrades();
    void b_solicitanteClick(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);
    // The expense contract and the instalment the invoice pays.
    void btnContratoClick(ui::Component* Sender);
    void edtContratoExit(ui::Component* Sender);
    void edtContratoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnParcelaClick(ui::Component* Sender);
    void edtParcelaExit(ui::Component* Sender);
    void edtParcelaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtDataVencimentoExit(ui::Component* Sender);
    void b_add_ordemClick(ui::Component* Sender);
    void b_exclui_ordemClick(ui::Component* Sender);

    // Cattle purchase orders, supply orders and the order-item history; written at once, outside
    // the invoice's cached updates.
    void btnAdicionaOcClick(ui::Component* Sender);
    void btnExcluiOcClick(ui::Component* Sender);
    void qryOrdCompAnimaisAfterInsert(db::Dataset& DataSet);
    void qryOrdCompAnimaisAfterOpen(db::Dataset& DataSet);
    void btnAdicionaOrdemAbastecimentoClick(ui::Component* Sender);
    void btnExcluiOrdemAbastecimentoClick(ui::Component* Sender);
    void Q_OrdemAbastecimentoAfterOpen(db::Dataset& DataSet);
    void b_Historico_OCClick(ui::Component* Sender);

    // The commission and freight settlement the invoice pays: the look-ups of the supplier's open
    // settlements and the checks of a typed one.
    void SbtContaCorrenteClick(ui::Component* Sender);
    void DBContaCorrenteExit(ui::Component* Sender);
    void DBContaCorrenteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_comissaoentidadeClick(ui::Component* Sender);
    void DBE_ComissaoEntidadeExit(ui::Component* Sender);
    void DBE_ComissaoEntidadeKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit1Change(ui::Component* Sender);
    // The SQL, update object, events and handlers of the order links and the settlements.
    void montaVinculos();

    void habilitaRegraFinanceira();
    // The group of documents the category asks for: return bulletins, fuel orders, an expense
    // contract, or purchase orders of cattle or of supplies.
    void aplicaCategoria(const CategoriaNotaEntrada& cat);
    // The current account of the agent, or the closing of the purchase commission or freight.
    void exibeContasCorrentes(bool alinhaNoTopo);
    // The purchase orders delivered by the invoice.
    void abreOrdens();

    // The purchase orders the invoice delivers: the links' update object, the record form that adds
    // one, the checks of a link before it is posted, and the order items shown under each item of
    // the items grid.
    db::UpdateSQL Upd_Ordem_Compra_Entregue;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Ordem_Novo> F_Nota_Entrada_Detalhe_Ordem_Novo;
    OwnedQuery Q_ItensOrdemCompra { m_dono, QStringLiteral("Q_ItensOrdemCompra") };
    db::DataSource DS_ItensOrdemCompra { &Q_ItensOrdemCompra };
    ui::GridDBTableView view_ItensOrdemCompra { m_dono, QStringLiteral("view_ItensOrdemCompra"), nullptr };
    std::unique_ptr<ui::GridLevel> lvl_ItensEntrada;
    std::unique_ptr<ui::GridLevel> lvl_ItensOrdemCompra;
    // The link dataset's SQL, update object and events, the record form and the detail level.
    void montaOrdens();
    void Q_Ordem_Compra_EntregueAfterInsert(db::Dataset& DataSet);
    void Q_Ordem_Compra_EntregueBeforePost(db::Dataset& DataSet);
    // After a post or a delete: the pending change is written and the cache cleared.
    void Q_Ordem_Compra_EntregueAfterPost(db::Dataset& DataSet);
    // The detail level of the items grid, while the invoice delivers an order.
    void ligaNivelOrdens();
    // The order items of a material in the orders the invoice delivers.
    void abreItensOrdemCompra(const QVariant& codigoMaterial);
    // The return bulletins, fuel orders and cattle purchase orders of the invoice.
    void abreVinculos();
    // The freight letter the invoice pays, shown when it has one.
    void exibeCartaFrete();
};
