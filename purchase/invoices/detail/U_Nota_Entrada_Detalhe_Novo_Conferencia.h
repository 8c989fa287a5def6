#pragma once

// The conference page of the incoming-invoice detail form: the invoice's divergences, their
// resolution and the approval workflow.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The conference page.
class DetalheNotaConferencia : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetConferencia { m_dono, QStringLiteral("TabSheetConferencia"), m_pai };
    ui::Panel pnlConferencia { m_dono, QStringLiteral("pnlConferencia"), &TabSheetConferencia };
    // Push buttons: the workflow's lock tells them apart from the speed buttons of the tool bar.
    ui::Button b_baixar { m_dono, QStringLiteral("b_baixar"), &pnlConferencia };
    ui::Button b_reabrir { m_dono, QStringLiteral("b_reabrir"), &pnlConferencia };
    ui::Button b_EnviarAnalise { m_dono, QStringLiteral("b_EnviarAnalise"), &pnlConferencia };
    // The direct settlement: its date, user and justification.
    ui::Panel Panel36 { m_dono, QStringLiteral("Panel36"), &pnlConferencia };
    ui::DBText DBText8 { m_dono, QStringLiteral("DBText8"), &Panel36 };
    ui::DBText DBText9 { m_dono, QStringLiteral("DBText9"), &Panel36 };
    ui::DBMemo DBMemo2 { m_dono, QStringLiteral("DBMemo2"), &Panel36 };
    ui::Panel pnlWorkflow { m_dono, QStringLiteral("pnlWorkflow"), &TabSheetConferencia };
    ui::Grid grd_Workflow { m_dono, QStringLiteral("grd_Workflow"), &pnlWorkflow };
    ui::GridDBTableView view_Workflow { m_dono, QStringLiteral("view_Workflow"), &grd_Workflow };
    ui::PageControl pgcConferencia { m_dono, QStringLiteral("pgcConferencia"), &TabSheetConferencia };
    ui::TabSheet tbsDivergenciaNota { m_dono, QStringLiteral("tbsDivergenciaNota"), &pgcConferencia };
    ui::TabSheet tbsDivergenciaCompra { m_dono, QStringLiteral("tbsDivergenciaCompra"), &pgcConferencia };
    ui::TabSheet tbsDivergenciaResolvida { m_dono, QStringLiteral("tbsDivergenciaResolvida"),
        &pgcConferencia };
    ui::Grid grd_Divergencias { m_dono, QStringLiteral("grd_Divergencias"), &tbsDivergenciaNota };
    ui::GridDBTableView view_Conferencia { m_dono, QStringLiteral("view_Conferencia"), &grd_Divergencias };
    ui::GroupBox grpRecepcaoFisica { m_dono, QStringLiteral("grpRecepcaoFisica"), &tbsDivergenciaNota };
    ui::Splitter Splitter3 { m_dono, QStringLiteral("Splitter3"), &tbsDivergenciaNota };
    ui::Grid grd_RecepcaoFisica { m_dono, QStringLiteral("grd_RecepcaoFisica"), &grpRecepcaoFisica };
    // The reception by product: a fixed band with the product and its tolerance, then a band of
    // pieces and weight for each source the invoice is compared with.
    ui::GridDBBandedTableView view_RecepcaoFisica { m_dono, QStringLiteral("view_RecepcaoFisica"),
        &grd_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBProduto { m_dono, QStringLiteral("RecepcaoFisicaDBProduto"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBTolerancia { m_dono, QStringLiteral("RecepcaoFisicaDBTolerancia"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeNota { m_dono, QStringLiteral("RecepcaoFisicaDBQtdeNota"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoNota { m_dono, QStringLiteral("RecepcaoFisicaDBPesoNota"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeRecepcao { m_dono,
        QStringLiteral("RecepcaoFisicaDBQtdeRecepcao"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoRecepcao { m_dono,
        QStringLiteral("RecepcaoFisicaDBPesoRecepcao"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeRefat { m_dono, QStringLiteral("RecepcaoFisicaDBQtdeRefat"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoRefat { m_dono, QStringLiteral("RecepcaoFisicaDBPesoRefat"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeAjusteEntrada { m_dono,
        QStringLiteral("RecepcaoFisicaDBQtdeAjusteEntrada"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoAjusteEntrada { m_dono,
        QStringLiteral("RecepcaoFisicaDBPesoAjusteEntrada"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeAjusteSaida { m_dono,
        QStringLiteral("RecepcaoFisicaDBQtdeAjusteSaida"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoAjusteSaida { m_dono,
        QStringLiteral("RecepcaoFisicaDBPesoAjusteSaida"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeSaida { m_dono, QStringLiteral("RecepcaoFisicaDBQtdeSaida"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoSaida { m_dono, QStringLiteral("RecepcaoFisicaDBPesoSaida"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeCompl { m_dono, QStringLiteral("RecepcaoFisicaDBQtdeCompl"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoCompl { m_dono, QStringLiteral("RecepcaoFisicaDBPesoCompl"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBQtdeDev { m_dono, QStringLiteral("RecepcaoFisicaDBQtdeDev"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBPesoDev { m_dono, QStringLiteral("RecepcaoFisicaDBPesoDev"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBDifQtde { m_dono, QStringLiteral("RecepcaoFisicaDBDifQtde"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBDifPeso { m_dono, QStringLiteral("RecepcaoFisicaDBDifPeso"),
        &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBDesconsiderar { m_dono,
        QStringLiteral("RecepcaoFisicaDBDesconsiderar"), &view_RecepcaoFisica };
    ui::GridDBBandedColumn RecepcaoFisicaDBMaterial { m_dono, QStringLiteral("RecepcaoFisicaDBMaterial"),
        &view_RecepcaoFisica };
    // The products of a composite item under their parent material.
    ui::GridLevel lvl_RecepcaoFisica1 { m_dono, QStringLiteral("lvl_RecepcaoFisica1"), &grd_RecepcaoFisica };
    ui::GridLevel lvl_RecepcaoFisica2 { m_dono, QStringLiteral("lvl_RecepcaoFisica2"), &lvl_RecepcaoFisica1 };
    ui::GridDBTableView view_RecepcaoFisicaDet { m_dono, QStringLiteral("view_RecepcaoFisicaDet"), nullptr };
    ui::DBMemo mmResolucaoDivergecia { m_dono, QStringLiteral("mmResolucaoDivergecia"), &grpRecepcaoFisica };
    // The divergences sent to the console and not yet resolved there, with the occurrence below.
    ui::Grid grd_DivergenciaCompra { m_dono, QStringLiteral("grd_DivergenciaCompra"), &tbsDivergenciaCompra };
    ui::GridDBTableView cxGridDBTableView1 { m_dono, QStringLiteral("cxGridDBTableView1"),
        &grd_DivergenciaCompra };
    ui::Panel pnlOcorrencia { m_dono, QStringLiteral("pnlOcorrencia"), &tbsDivergenciaCompra };
    ui::DBText DBTextOcorrencia { m_dono, QStringLiteral("DBTextOcorrencia"), &pnlOcorrencia };
    ui::DBText DBTextSituacaoOcorrencia { m_dono, QStringLiteral("DBTextSituacaoOcorrencia"),
        &pnlOcorrencia };
    // What the console resolved, grouped by occurrence and by its situation.
    ui::Grid grd_ItensOcorrencias { m_dono, QStringLiteral("grd_ItensOcorrencias"),
        &tbsDivergenciaResolvida };
    ui::GridDBTableView view_ItensOcorrencias { m_dono, QStringLiteral("view_ItensOcorrencias"),
        &grd_ItensOcorrencias };
    OwnedQuery Q_Compra { m_dono, QStringLiteral("Q_Compra") };
    db::DataSource DS_Compra { &Q_Compra };
    OwnedQuery Q_DivergenciaRecepcaoFisica { m_dono, QStringLiteral("Q_DivergenciaRecepcaoFisica") };
    db::DataSource DS_DivergenciaRecepcaoFisica { &Q_DivergenciaRecepcaoFisica };
    OwnedQuery Q_DivergenciaRecepcaoFisicaDet { m_dono, QStringLiteral("Q_DivergenciaRecepcaoFisicaDet") };
    db::DataSource DS_DivergenciaRecepcaoFisicaDet { &Q_DivergenciaRecepcaoFisicaDet };
    OwnedQuery Q_DivergenciaCompra { m_dono, QStringLiteral("Q_DivergenciaCompra") };
    db::DataSource DS_DivergenciaCompra { &Q_DivergenciaCompra };
    OwnedQuery Q_ItensOcorencias { m_dono, QStringLiteral("Q_ItensOcorencias") };
    db::DataSource DS_ItensOcorencias { &Q_ItensOcorencias };
    OwnedQuery qryWorkflow { m_dono, QStringLiteral("qryWorkflow") };
    db::DataSource DS_Workflow { &qryWorkflow };

    DetalheNotaConferencia(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The inner page active: with the console, its divergences read again for the invoice.
    void pgcConferenciaChange(ui::Component* Sender);
    // The inner page chosen by the person: its show, then the change.
    void pgcConferenciaSelecionada(ui::Component* Sender);
    void tbsDivergenciaNotaShow(ui::Component* Sender);
    void tbsDivergenciaCompraShow(ui::Component* Sender);
    // Binds the console's choice to the invoice's divergences.
    void Q_CompraBeforeOpen(db::Dataset& DataSet);
    // The settlement's panels and buttons by the company's way of settling; in workflow mode the
    // latest approval request of an open invoice locks or unlocks the form.
    void verificaWorkflow();
    // The later steps of showing an invoice enable its screen again: a request still awaiting its
    // approvers locks it once more.
    void reaplicaTravaPedido();
    void b_reabrirClick(ui::Component* Sender);
    // Sends the invoice's divergences to the purchasing console for analysis, or undoes the sending,
    // by the button's caption.
    void b_EnviarAnaliseClick(ui::Component* Sender);
    // The server validates the invoice and rewrites its divergences, in a transaction of its own.
    void validaNota();
    bool existemItensCompostos();
    // The invoice's divergences and those of its physical reception.
    void abre();
    // The page chosen: the divergences read, the physical reception on the page of the console
    // when the company uses it.
    void ativa();
    // A category that receives material counts it by weight alone: the pieces columns go and the
    // weight columns read "Quantidade".
    void aplicaRecepcaoMaterial(bool recepcaoMaterial);
    // With return bulletins on the conference page the outgoing invoices replace the complement and
    // return bands, and the tolerance gives its width to the product.
    void aplicaLayoutRecepcao(bool boletim, int larguraProduto);

private:
    void montaRecepcaoFisica();
    void montaConsole();
    void mostraBaixaDireta();
    void mostraWorkflow();
    QString estadoWorkflow();
    void liberaNota();
    void travaNota();
    void enviaAnalise();
    void desfazEnvioAnalise();

    // The last workflow check locked the form.
    bool m_travadaPorPedido = false;
};
