#pragma once

// The record form of one item of an incoming invoice. It owns no record: its data-aware controls
// are bound to the invoice's item data source and MainTable is the invoice's item dataset, which the
// detail form hands to NovoRegistro or AlteraRegistro. What it needs of the invoice comes through a
// ContextoItemNota; the rules that need no window are RegrasItemEntrada's.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QSize>
#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "purchase/items/BensItemEntrada.h"
#include "purchase/items/ContextoItemNota.h"
#include "purchase/items/LegendasItemEntrada.h"
#include "purchase/items/MotorICMSEntrada.h"
#include "purchase/items/PaginaCiapItem.h"
#include "purchase/items/PaginaDistribuicaoItem.h"
#include "purchase/items/PaginaImportacaoItem.h"
#include "purchase/items/PaginaLocalizacaoBens.h"
#include "purchase/items/PaginaLoteValidade.h"
#include "purchase/items/PaginaPatrimonioItem.h"
#include "purchase/items/RegrasItemEntrada.h"
#include "purchase/items/RegrasTributacaoAutomatica.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

class QObject;

// The screen the form is kept inside; the primary screen's when not set.
std::optional<QSize>& TelaItemNotaEntrada();

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
private:
    ContextoItemNota& m_nota;
    db::DataSource& m_item;

public:
    // The upper panel: the material, value and stock groups on the left, "Tributação" on the right.
    ui::Panel PanelSuperior { this, QStringLiteral("PanelSuperior") };
    ui::Panel PanelMaterial { this, QStringLiteral("PanelMaterial"), &PanelSuperior };
    ui::Label Label1 { this, QStringLiteral("Label1"), &PanelMaterial };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &PanelMaterial };
    ui::SpeedButton b_fornecedor { this, QStringLiteral("b_fornecedor"), &PanelMaterial };
    ui::Panel PanelNotaRemessa { this, QStringLiteral("PanelNotaRemessa"), &PanelMaterial };
    ui::Label LabelNotaRemessa { this, QStringLiteral("LabelNotaRemessa"), &PanelNotaRemessa };
    ui::DBEdit DBEditNotaRemessa { this, QStringLiteral("DBEditNotaRemessa"), &PanelNotaRemessa };
    ui::Panel PanelFabricante { this, QStringLiteral("PanelFabricante"), &PanelMaterial };
    ui::Label LabelFabricante { this, QStringLiteral("LabelFabricante"), &PanelFabricante };
    ui::Edit Edit1 { this, QStringLiteral("Edit1"), &PanelFabricante };
    ui::Panel PanelAplicacaoDireta { this, QStringLiteral("PanelAplicacaoDireta"), &PanelMaterial };
    ui::DBCheckBox cbTipoAplicacao { this, QStringLiteral("cbTipoAplicacao"), &PanelAplicacaoDireta };
    ui::Label Label2 { this, QStringLiteral("Label2"), &PanelMaterial };
    ui::DBEdit DBEditNomeMaterial { this, QStringLiteral("DBEditNomeMaterial"), &PanelMaterial };
    ui::Label Label3 { this, QStringLiteral("Label3"), &PanelMaterial };
    ui::DBMemo DBMemoDetalhes { this, QStringLiteral("DBMemoDetalhes"), &PanelMaterial };

    ui::Panel PanelValores { this, QStringLiteral("PanelValores"), &PanelSuperior };
    ui::Label Label4 { this, QStringLiteral("Label4"), &PanelValores };
    ui::DBEdit DBEdit11 { this, QStringLiteral("DBEdit11"), &PanelValores };
    ui::SpeedButton b_almoxarifado { this, QStringLiteral("b_almoxarifado"), &PanelValores };
    ui::DBText DBText3 { this, QStringLiteral("DBText3"), &PanelValores };
    ui::Label LabelQuantidadeCaixa { this, QStringLiteral("LabelQuantidadeCaixa"), &PanelValores };
    ui::DBEdit DBEditQuantidadeCaixa { this, QStringLiteral("DBEditQuantidadeCaixa"), &PanelValores };
    ui::Label Label5 { this, QStringLiteral("Label5"), &PanelValores };
    ui::DBEdit DBEdit13 { this, QStringLiteral("DBEdit13"), &PanelValores };
    ui::DBLookupComboBox DBLookupComboBox1 { this, QStringLiteral("DBLookupComboBox1"), &PanelValores };
    ui::DBText DBTextUnidadeEntrada { this, QStringLiteral("DBTextUnidadeEntrada"), &PanelValores };
    ui::Label Label6 { this, QStringLiteral("Label6"), &PanelValores };
    ui::DBEdit DBTxtQdtEstoque { this, QStringLiteral("DBTxtQdtEstoque"), &PanelValores };
    ui::Label Label7 { this, QStringLiteral("Label7"), &PanelValores };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &PanelValores };
    ui::Label Label8 { this, QStringLiteral("Label8"), &PanelValores };
    ui::DBEdit DBEdit17 { this, QStringLiteral("DBEdit17"), &PanelValores };
    ui::DBEdit DBEdit12 { this, QStringLiteral("DBEdit12"), &PanelValores };
    ui::Label Label9 { this, QStringLiteral("Label9"), &PanelValores };
    ui::DBEdit DBEdit14 { this, QStringLiteral("DBEdit14"), &PanelValores };
    ui::Label Label10 { this, QStringLiteral("Label10"), &PanelValores };
    ui::DBEdit DBEdit15 { this, QStringLiteral("DBEdit15"), &PanelValores };
    ui::Label Label11 { this, QStringLiteral("Label11"), &PanelValores };
    ui::DBEdit DBEditFrete { this, QStringLiteral("DBEditFrete"), &PanelValores };
    ui::Label Label12 { this, QStringLiteral("Label12"), &PanelValores };
    ui::DBText DBTextDespesas { this, QStringLiteral("DBTextDespesas"), &PanelValores };
    ui::Label Label13 { this, QStringLiteral("Label13"), &PanelValores };
    ui::DBText DBTextDescontoNota { this, QStringLiteral("DBTextDescontoNota"), &PanelValores };

    ui::GroupBox GroupEstoque { this, QStringLiteral("GroupEstoque"), &PanelSuperior };
    ui::Label LabelCustoMedio { this, QStringLiteral("LabelCustoMedio"), &GroupEstoque };
    ui::DBEdit DBEditCustoMedio { this, QStringLiteral("DBEditCustoMedio"), &GroupEstoque };
    ui::DBCheckBox cbIcms { this, QStringLiteral("cbIcms"), &GroupEstoque };
    ui::DBCheckBox cbIpi { this, QStringLiteral("cbIpi"), &GroupEstoque };
    ui::DBCheckBox cbPis { this, QStringLiteral("cbPis"), &GroupEstoque };
    ui::DBCheckBox cbCofins { this, QStringLiteral("cbCofins"), &GroupEstoque };
    ui::DBCheckBox CBICMSST { this, QStringLiteral("CBICMSST"), &GroupEstoque };
    ui::DBCheckBox cbxDifAliquota { this, QStringLiteral("cbxDifAliquota"), &GroupEstoque };

    ui::GroupBox GroupTributacao { this, QStringLiteral("GroupTributacao"), &PanelSuperior };
    ui::PageControl PageControlImpostos { this, QStringLiteral("PageControlImpostos"), &GroupTributacao };
    ui::TabSheet TabICMS { this, QStringLiteral("TabICMS"), &PageControlImpostos };
    ui::TabSheet TabMonofasica { this, QStringLiteral("TabMonofasica"), &PageControlImpostos };
    ui::TabSheet TabICMSST { this, QStringLiteral("TabICMSST"), &PageControlImpostos };
    ui::TabSheet TabIPI { this, QStringLiteral("TabIPI"), &PageControlImpostos };
    ui::TabSheet TabPISCOFINS { this, QStringLiteral("TabPISCOFINS"), &PageControlImpostos };
    ui::TabSheet TabISS { this, QStringLiteral("TabISS"), &PageControlImpostos };
    ui::TabSheet TabIVA { this, QStringLiteral("TabIVA"), &PageControlImpostos };
    ui::TabSheet TabDIFAL { this, QStringLiteral("TabDIFAL"), &PageControlImpostos };
    ui::TabSheet TabPrevidencia { this, QStringLiteral("TabPrevidencia"), &PageControlImpostos };
    ui::TabSheet TabFCP { this, QStringLiteral("TabFCP"), &PageControlImpostos };
    // The release boxes whose values a quantity change recomputes.
    ui::DBCheckBox chkLiberadaBaseICMS { this, QStringLiteral("chkLiberadaBaseICMS"), &TabICMS };
    ui::DBCheckBox chkLiberadoICMS { this, QStringLiteral("chkLiberadoICMS"), &TabICMS };
    ui::DBCheckBox chkLiberadoIPI { this, QStringLiteral("chkLiberadoIPI"), &TabIPI };
    ui::DBCheckBox chkLiberadoPIS { this, QStringLiteral("chkLiberadoPIS"), &TabPISCOFINS };
    ui::DBCheckBox chkLiberadoCOFINS { this, QStringLiteral("chkLiberadoCOFINS"), &TabPISCOFINS };
    ui::DBCheckBox chkLiberadoISS { this, QStringLiteral("chkLiberadoISS"), &TabISS };
    // The first field of each tax page.
    ui::DBEdit DBEditSituacaoICMS { this, QStringLiteral("DBEditSituacaoICMS"), &TabICMS };
    ui::DBEdit DBEditAliquotaInterno { this, QStringLiteral("DBEditAliquotaInterno"), &TabICMS };
    ui::DBEdit DBEditAliquotaST { this, QStringLiteral("DBEditAliquotaST"), &TabICMSST };
    ui::DBEdit DBEditSituacaoIPI { this, QStringLiteral("DBEditSituacaoIPI"), &TabIPI };
    ui::DBEdit DBEditSituacaoPIS { this, QStringLiteral("DBEditSituacaoPIS"), &TabPISCOFINS };
    ui::DBEdit DBEditBaseISS { this, QStringLiteral("DBEditBaseISS"), &TabISS };

    // The lower pages.
    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabDistribuicao { this, QStringLiteral("TabDistribuicao"), &PageControl1 };
    ui::TabSheet TabLote { this, QStringLiteral("TabLote"), &PageControl1 };
    ui::TabSheet TabPatrimonio { this, QStringLiteral("TabPatrimonio"), &PageControl1 };
    ui::TabSheet TabImportacao { this, QStringLiteral("TabImportacao"), &PageControl1 };
    ui::PageControl PageControlBem { this, QStringLiteral("PageControlBem"), &TabPatrimonio };
    ui::TabSheet TabSeriePlaca { this, QStringLiteral("TabSeriePlaca"), &PageControlBem };
    ui::TabSheet TabDepreciacao { this, QStringLiteral("TabDepreciacao"), &PageControlBem };
    ui::TabSheet TabLocalizacao { this, QStringLiteral("TabLocalizacao"), &PageControlBem };
    ui::TabSheet TabCIAP { this, QStringLiteral("TabCIAP"), &PageControlBem };
    ui::TabSheet TabComplemento { this, QStringLiteral("TabComplemento"), &PageControlBem };
    ui::TabSheet TabAgregado { this, QStringLiteral("TabAgregado"), &PageControlBem };
    ui::PageControl PageControlLocalizacao { this, QStringLiteral("PageControlLocalizacao"),
        &TabLocalizacao };
    ui::TabSheet TabObjetoCusto { this, QStringLiteral("TabObjetoCusto"), &PageControlLocalizacao };
    ui::TabSheet TabGeral { this, QStringLiteral("TabGeral"), &PageControlLocalizacao };

    OwnedQuery Q_Unidade { this, QStringLiteral("Q_Unidade") };
    db::DataSource DS_Unidade { &Q_Unidade };
    OwnedQuery Q_Categoria { this, QStringLiteral("Q_Categoria") };
    OwnedQuery Q_Objeto_Custo_Empenho { this, QStringLiteral("Q_Objeto_Custo_Empenho") };
    OwnedQuery Q_TotalLote { this, QStringLiteral("Q_TotalLote") };

    // Form state, set again by every show.
    bool Novo = false;
    bool vCalculaQtdeEstoque = true;
    bool executaVerificaSituacao = false;
    double quantidade_Old = 0;
    double quantidade_new = 0;
    double qtd_compra_new = 0;
    double qtd_estoque_new = 0;
    double Qtde_Old = 0;
    QString UNIDADE_MEDIDA_OLD;
    double new_total_item = 0;
    double old_total_item = 0;
    int plano_contas_unificado = 0;
    int controle_patrimonial = 0;
    // Values remembered when a field is entered, compared when it is left.
    double aliq_icms_interno_old = 0;
    double aliq_icms_interno_new = 0;
    double valorDescontoOld = 0;
    QString sitTribIPIOld;
    // "A", "T" or "R"; "0" without asset control.
    QString vOperacaoControlePatrimonial = QStringLiteral("0");

    // ---- The tab "Patrimônio": the item's assets, their split over cost objects, their CIAP.
    PaginaPatrimonioItem PatrimonioItem { *this, m_nota, m_item };
    PaginaLocalizacaoBens LocalizacaoBens { *this, m_item };
    PaginaCiapItem CiapItem { *this, m_nota, m_item };
    // The asset rules on the item row, with the entry category's asset control.
    BensItemEntrada Bens();
    // The assets of a new item, from the invoice's item save; true in every case that returns.
    bool GerarBem();
    // The item's asset data into its assets, from the invoice's item save of a changed item.
    void atualizaDadosBemPatrimonio();
    // Refuses a CIAP value not below the unit price, else saves the item with every check of a save
    // and puts the row back into edit. The argument has no effect.
    void GravaItemPatrimonio(bool gravar);
    // Recomputes the depreciation base when it is empty or a value it depends on changed (the unit
    // price, the quantity, the CIAP base or the unit cost against its remembered value);
    // valoresAlterados: the caller knows one changed.
    void Base_Depreciacao_Bem(bool valoresAlterados = false);
    // The instalments against the item; false after telling the person why.
    bool validaSomaParcelaCIAPBem();
    void excluirCiapItem(double sequencialItemEntrada);

private:
    // The tab arranges itself when the form comes up, after its show has read the category, and
    // the close is refused while the instalments disagree with the item.
    bool ligaPatrimonio();
    void arranjaPatrimonio();
    const bool m_patrimonioLigado = ligaPatrimonio();

public:
    // ---- The tab "Distribuição Financeira": the item's distribution rows and their dialogs.
    PaginaDistribuicaoItem Distribuicao { *this, m_nota, m_item };

private:
    // The rows, totals and expense links are read when the form comes up.
    bool ligaDistribuicao();
    const bool m_distribuicaoLigada = ligaDistribuicao();

public:
    // ---- The tab "Importação": the import declaration, values and intermediary of the item.
    PaginaImportacaoItem Importacao { *this, m_item };
    // Refuses the item when its import data fail a check: the warning, the item form on the field
    // to fill while it is showing, a quiet stop. The category's import flag decides the full check.
    void ValidaImportacao(bool categoriaImportacao);

    // ---- The IVA tab and the observation print of the ICMS tab.
    ui::DBEdit DBEditRubro { this, QStringLiteral("DBEditRubro"), &TabIVA };
    ui::SpeedButton B_Rubro { this, QStringLiteral("B_Rubro"), &TabIVA };
    ui::DBText DBText20 { this, QStringLiteral("DBText20"), &TabIVA };
    ui::DBEdit DBEditAliquotaIVA { this, QStringLiteral("DBEditAliquotaIVA"), &TabIVA };
    ui::DBEdit DBEditBaseIVA { this, QStringLiteral("DBEditBaseIVA"), &TabIVA };
    ui::DBEdit DBEditImpostoIVA { this, QStringLiteral("DBEditImpostoIVA"), &TabIVA };
    ui::DBEdit DBEditInciso { this, QStringLiteral("DBEditInciso"), &TabIVA };
    ui::DBEdit DBEditCasilla { this, QStringLiteral("DBEditCasilla"), &TabIVA };
    ui::GroupBox GPObsIcms { this, QStringLiteral("GPObsIcms"), &TabICMS };
    ui::DBCheckBox dbCheckImprimeObsLivros { this, QStringLiteral("dbCheckImprimeObsLivros"), &GPObsIcms };
    ui::Label LabelObsCST { this, QStringLiteral("LabelObsCST"), &GPObsIcms };
    ui::Label LabelObsAliq { this, QStringLiteral("LabelObsAliq"), &GPObsIcms };
    ui::Label LabelObsAliqRed { this, QStringLiteral("LabelObsAliqRed"), &GPObsIcms };
    ui::Label LabelObsBase { this, QStringLiteral("LabelObsBase"), &GPObsIcms };
    ui::Label LabelObsValor { this, QStringLiteral("LabelObsValor"), &GPObsIcms };
    ui::DBEdit DBEditCSTOBS { this, QStringLiteral("DBEditCSTOBS"), &GPObsIcms };
    ui::SpeedButton b_cst_obsicms { this, QStringLiteral("b_cst_obsicms"), &GPObsIcms };
    ui::DBText DBText20ObsCst { this, QStringLiteral("DBText20ObsCst"), &GPObsIcms };
    ui::DBEdit DBEditObsAliq { this, QStringLiteral("DBEditObsAliq"), &GPObsIcms };
    ui::DBEdit DBEditObsAliqRed { this, QStringLiteral("DBEditObsAliqRed"), &GPObsIcms };
    ui::DBEdit DBEditObsBase { this, QStringLiteral("DBEditObsBase"), &GPObsIcms };
    ui::DBEdit DBEditObsValor { this, QStringLiteral("DBEditObsValor"), &GPObsIcms };
    double base_Old = 0;
    double base_New = 0;
    double valor_icms_old = 0;
    double valor_icms_new = 0;
    void HabilitaObservacaoLivros(bool habilita);
    void dbCheckImprimeObsLivrosClick(ui::Component* Sender);
    void B_RubroClick(ui::Component* Sender);
    void DBEditRubroEnter(ui::Component* Sender);
    void DBEditRubroExit(ui::Component* Sender);
    void DBEditRubroKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEditAliquotaIVAEnter(ui::Component* Sender);
    void DBEditAliquotaIVAExit(ui::Component* Sender);
    void DBEditBaseIVAEnter(ui::Component* Sender);
    void DBEditBaseIVAExit(ui::Component* Sender);
    void DBEditImpostoIVAEnter(ui::Component* Sender);
    void DBEditImpostoIVAExit(ui::Component* Sender);
    void b_cst_obsicmsClick(ui::Component* Sender);
    void DBEditCSTOBSExit(ui::Component* Sender);

    // ---- The storage shipment note the returned goods left under.
    ui::SpeedButton btnNotaRemessa { this, QStringLiteral("btnNotaRemessa"), &PanelNotaRemessa };
    void btnNotaRemessaClick(ui::Component* Sender);
    void edtNotaRemessaExit(ui::Component* Sender);
    void edtNotaRemessaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    bool ligaImportacaoEFlags();
    const bool m_importacaoEFlagsLigados = ligaImportacaoEFlags();
    void montaFlags();
    // The tax situations' look-up into the edit; false when cancelled.
    bool pesquisaSituacao(ui::DBEdit& edit);

public:
    // ---- The tab "Lote Validade": the item's lots, loaded when the person turns to the tab.
    PaginaLoteValidade LoteValidade { *this, m_nota, m_item };
    void PageControl1Change(ui::Component* Sender);

private:
    bool ligaLotes();
    const bool m_lotesLigados = ligaLotes();

public:
    // ---- IPI, PIS/COFINS and ISS: the codes with their look-ups, the bases and rates.
    ui::DBEdit& DBEdit38 = DBEditSituacaoIPI;
    ui::DBEdit& DBEdit51 = DBEditSituacaoPIS;
    ui::SpeedButton SpeedButton11 { this, QStringLiteral("SpeedButton11"), &TabIPI };
    ui::DBText DBText13 { this, QStringLiteral("DBText13"), &TabIPI };
    ui::DBEdit DBEdit49 { this, QStringLiteral("DBEdit49"), &TabPISCOFINS };
    ui::SpeedButton b_base_credito { this, QStringLiteral("b_base_credito"), &TabPISCOFINS };
    ui::DBText DBText14 { this, QStringLiteral("DBText14"), &TabPISCOFINS };
    ui::DBEdit DBEdit50 { this, QStringLiteral("DBEdit50"), &TabPISCOFINS };
    ui::SpeedButton b_tipo_credito { this, QStringLiteral("b_tipo_credito"), &TabPISCOFINS };
    ui::DBText DBText15 { this, QStringLiteral("DBText15"), &TabPISCOFINS };
    ui::SpeedButton b_sit_pis_cofins { this, QStringLiteral("b_sit_pis_cofins"), &TabPISCOFINS };
    ui::DBText DBText16 { this, QStringLiteral("DBText16"), &TabPISCOFINS };
    ui::DBEdit DBEdit52 { this, QStringLiteral("DBEdit52"), &TabPISCOFINS };
    ui::DBEdit DBEdit55 { this, QStringLiteral("DBEdit55"), &TabPISCOFINS };
    double base_pis_cofins_old = 0;
    double base_pis_cofins_new = 0;
    double aliq_pis_old = 0;
    double aliq_pis_new = 0;
    double aliq_cofins_old = 0;
    double aliq_cofins_new = 0;
    double base_iss_old = 0;
    double base_iss_new = 0;
    double aliq_iss_old = 0;
    double aliq_iss_new = 0;
    void SpeedButton11Click(ui::Component* Sender);
    void b_base_creditoClick(ui::Component* Sender);
    void b_tipo_creditoClick(ui::Component* Sender);
    void b_sit_pis_cofinsClick(ui::Component* Sender);
    void DBEdit38Exit(ui::Component* Sender);
    void DBEdit49Exit(ui::Component* Sender);
    void DBEdit50Exit(ui::Component* Sender);
    void DBEdit51Enter(ui::Component* Sender);
    void DBEdit51Exit(ui::Component* Sender);
    void DBEdit52Enter(ui::Component* Sender);
    void DBEdit52Exit(ui::Component* Sender);
    void DBEdit53Enter(ui::Component* Sender);
    void DBEdit53Exit(ui::Component* Sender);
    void DBEdit54Enter(ui::Component* Sender);
    void DBEdit54Exit(ui::Component* Sender);
    void DBEdit58Enter(ui::Component* Sender);
    void DBEdit58Exit(ui::Component* Sender);
    void DBEdit59Enter(ui::Component* Sender);
    void DBEdit59Exit(ui::Component* Sender);
    // The presumed credit rate of an item as a fraction; Imposto 3 PIS, 4 COFINS.
    static double BuscaAliquotaPisCofins(db::Dataset& QueryItem, int Imposto);

    // ---- ICMS ST and FCP.
    OwnedQuery Q_FormatoICMSSTRetido { this, QStringLiteral("Q_FormatoICMSSTRetido") };
    db::DataSource DS_FormatoICMSSTRetido { &Q_FormatoICMSSTRetido };
    ui::GroupBox GBFCPST { this, QStringLiteral("GBFCPST"), &TabFCP };
    ui::GroupBox GBFCPSTRet { this, QStringLiteral("GBFCPSTRet"), &TabFCP };
    ui::Label LabelBaseFCPST { this, QStringLiteral("LabelBaseFCPST"), &GBFCPST };
    ui::Label LabelAliquotaFCPST { this, QStringLiteral("LabelAliquotaFCPST"), &GBFCPST };
    ui::Label LabelValorFCPST { this, QStringLiteral("LabelValorFCPST"), &GBFCPST };
    ui::Label LabelBaseFCPSTRet { this, QStringLiteral("LabelBaseFCPSTRet"), &GBFCPSTRet };
    ui::Label LabelAliquotaFCPSTRet { this, QStringLiteral("LabelAliquotaFCPSTRet"), &GBFCPSTRet };
    ui::Label LabelValorFCPSTRet { this, QStringLiteral("LabelValorFCPSTRet"), &GBFCPSTRet };
    ui::DBEdit Edt_BaseFCPST { this, QStringLiteral("Edt_BaseFCPST"), &GBFCPST };
    ui::DBEdit Edt_AliquotaFCPST { this, QStringLiteral("Edt_AliquotaFCPST"), &GBFCPST };
    ui::DBEdit Edt_ValorFCPST { this, QStringLiteral("Edt_ValorFCPST"), &GBFCPST };
    ui::DBEdit Edt_BaseFCPSTRet { this, QStringLiteral("Edt_BaseFCPSTRet"), &GBFCPSTRet };
    ui::DBEdit Edt_AliquotaFCPSTRet { this, QStringLiteral("Edt_AliquotaFCPSTRet"), &GBFCPSTRet };
    ui::DBEdit Edt_ValorFCPSTRet { this, QStringLiteral("Edt_ValorFCPSTRet"), &GBFCPSTRet };
    void DbEdtValorSAproveitamentoICMSSTExit(ui::Component* Sender);
    void DBLCBFormatoICMSSTCloseUp(ui::Component* Sender);
    void Edt_BaseFCPSTExit(ui::Component* Sender);
    void Edt_AliquotaFCPSTExit(ui::Component* Sender);
    void Edt_BaseFCPSTRetExit(ui::Component* Sender);
    void Edt_AliquotaFCPSTRetExit(ui::Component* Sender);
    void CKLIBERABASEDIFClick(ui::Component* Sender);
    // field := round(base × rate / 100, 2); the edit is not used.
    void CalculaValorPercentual(ui::DBEdit* edit, const char* campo, const char* aliquota, const char* base);

    // ---- Single-phase fuel: the tab, its labels, its values and release boxes.
    ui::Label LabelAliquotaICMS { this, QStringLiteral("LabelAliquotaICMS"), &TabICMS };
    ui::Label LabelPercentualICMS { this, QStringLiteral("LabelPercentualICMS"), &TabICMS };
    ui::Label LabelBaseICMS { this, QStringLiteral("LabelBaseICMS"), &TabICMS };
    ui::Label LabelValorICMS { this, QStringLiteral("LabelValorICMS"), &TabICMS };
    ui::Label LabelSituacaoICMS { this, QStringLiteral("LabelSituacaoICMS"), &TabICMS };
    ui::Label LabelAliquotaInterno { this, QStringLiteral("LabelAliquotaInterno"), &TabICMS };
    ui::Label LabelReducaoICMS { this, QStringLiteral("LabelReducaoICMS"), &TabICMS };
    ui::Label LabelIcmsDiferido { this, QStringLiteral("LabelIcmsDiferido"), &TabICMS };
    ui::Label LabelIcmsDestacadoNfe { this, QStringLiteral("LabelIcmsDestacadoNfe"), &TabICMS };
    ui::DBEdit BEdt_qBCMonoReten { this, QStringLiteral("BEdt_qBCMonoReten"), &TabMonofasica };
    ui::DBEdit BEdt_adRemICMSReten { this, QStringLiteral("BEdt_adRemICMSReten"), &TabMonofasica };
    ui::DBEdit Edt_vICMSMonoReten { this, QStringLiteral("Edt_vICMSMonoReten"), &TabMonofasica };
    ui::DBEdit Edt_PercentualDestino { this, QStringLiteral("Edt_PercentualDestino"), &TabMonofasica };
    ui::DBRadioGroup RdG_MotivoReducaoAdRem { this, QStringLiteral("RdG_MotivoReducaoAdRem"),
        &TabMonofasica };
    ui::DBEdit Edt_qBCMonoRet { this, QStringLiteral("Edt_qBCMonoRet"), &TabMonofasica };
    ui::DBEdit Edt_adRemICMSRet { this, QStringLiteral("Edt_adRemICMSRet"), &TabMonofasica };
    ui::DBEdit Edt_vICMSMonoRet { this, QStringLiteral("Edt_vICMSMonoRet"), &TabMonofasica };
    ui::DBEdit Edt_CodigoProdutoANP { this, QStringLiteral("Edt_CodigoProdutoANP"), &TabMonofasica };
    ui::DBEdit Edt_IndiceMistura { this, QStringLiteral("Edt_IndiceMistura"), &TabMonofasica };
    ui::DBCheckBox CkB_Libera_qBCMonoReten { this, QStringLiteral("CkB_Libera_qBCMonoReten"),
        &TabMonofasica };
    ui::DBCheckBox CkB_LiberavICMSMonoReten { this, QStringLiteral("CkB_LiberavICMSMonoReten"),
        &TabMonofasica };
    ui::DBCheckBox CkB_LiberaqBCMonoRet { this, QStringLiteral("CkB_LiberaqBCMonoRet"), &TabMonofasica };
    ui::DBCheckBox CkB_LiberavICMSMonoRet { this, QStringLiteral("CkB_LiberavICMSMonoRet"), &TabMonofasica };
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    double v_aliquota_adrem_icms = 0;
    double v_indice_mistura = 0;
    double qBCMonoReten_Old = 0;
    double qBCMonoReten_New = 0;
    double adRemICMSReten_Old = 0;
    double adRemICMSReten_New = 0;
    double vICMSMonoReten_Old = 0;
    double vICMSMonoReten_New = 0;
    double qBCMonoRet_Old = 0;
    double qBCMonoRet_New = 0;
    double vICMSMonoRet_Old = 0;
    double vICMSMonoRet_New = 0;
    double adRemICMSRet_Old = 0;
    double adRemICMSRet_New = 0;
    double PercentualDestino_Old = 0;
    double PercentualDestino_New = 0;
    void ConfiguraTributacaoMonofasica(bool exibe);
    void ConfiguraRotulosMonofasico(bool monofasica);
    void ConfiguraCamposMonofasico(const QString& d);
    void AtualizaValoresAdRem();
    // Refuses a change of an existing item's ICMS situation between single-phase and ordinary: the
    // message, the focus on the situation and a silent stop.
    void ValidaAlteracaoSituacaoMonofasica();
    virtual void CalculaIcmsMonofasico();
    void CkB_Libera_qBCMonoRetenClick(ui::Component* Sender);
    void MonofasicoEnter(ui::Component* Sender);
    void MonofasicoExit(ui::Component* Sender);
    void Edt_adRemICMSRetEnter(ui::Component* Sender);
    void Edt_adRemICMSRetExit(ui::Component* Sender);
    void Edt_PercentualDestinoEnter(ui::Component* Sender);
    void Edt_PercentualDestinoExit(ui::Component* Sender);

    // ---- DIFAL: the rate differential of the ICMS tab and the split of the DIFAL tab.
    ui::DBEdit edtDifaBaseCalcUFTermino { this, QStringLiteral("edtDifaBaseCalcUFTermino"), &TabDIFAL };
    ui::DBEdit edtDifaAliquotaUFDestino { this, QStringLiteral("edtDifaAliquotaUFDestino"), &TabDIFAL };
    ui::DBEdit edtDifaPercentualPartilha { this, QStringLiteral("edtDifaPercentualPartilha"), &TabDIFAL };
    ui::DBEdit edtAliquotaReducaoUfDest { this, QStringLiteral("edtAliquotaReducaoUfDest"), &TabDIFAL };
    ui::DBEdit edtDifaAliquotaInterEstadual { this, QStringLiteral("edtDifaAliquotaInterEstadual"),
        &TabDIFAL };
    ui::DBEdit edtDifaValorICMSInicio { this, QStringLiteral("edtDifaValorICMSInicio"), &TabDIFAL };
    ui::DBEdit edtDifaValorICMSDestino { this, QStringLiteral("edtDifaValorICMSDestino"), &TabDIFAL };
    ui::DBEdit edtDifaPercentualPobreza { this, QStringLiteral("edtDifaPercentualPobreza"), &TabDIFAL };
    ui::DBEdit edtDifaValorCombatePobreza { this, QStringLiteral("edtDifaValorCombatePobreza"), &TabDIFAL };
    ui::Button btnCalculoDifal { this, QStringLiteral("btnCalculoDifal"), &TabDIFAL };
    ui::DBEdit Edt_ValorDiferencialAliquota { this, QStringLiteral("Edt_ValorDiferencialAliquota"),
        &TabDIFAL };
    double aliq_estado_origem_old = 0;
    double aliq_estado_origem_new = 0;
    bool VerificaDifalCTe();
    void RecalculaDiferencialAliquota();
    void MarcaDifalAutomatico();
    bool BuscaMarcarAutoDifal(double codigo_empresa);
    // The split of the DIFAL tab; its warning when the destination rate is missing.
    void CalculaDifalPartilha();
    void tbDifalShow(ui::Component* Sender);
    void btnCalculoDifalClick(ui::Component* Sender);
    void edtDifaValorCombatePobrezaExit(ui::Component* Sender);
    void cbxDifAliquotaClick(ui::Component* Sender);
    void DBEditBASEDIFERENCIALExit(ui::Component* Sender);
    void Edt_AliquotaEstadoOrigemEnter(ui::Component* Sender);
    void Edt_AliquotaEstadoOrigemExit(ui::Component* Sender);
    void DBEdit45Exit(ui::Component* Sender);

    // ---- Social-security retentions (the tab "Previdência").
    ui::DBCheckBox chkPossuiContribuicao { this, QStringLiteral("chkPossuiContribuicao"), &TabPrevidencia };
    ui::DBEdit edtTipoImposto { this, QStringLiteral("edtTipoImposto"), &TabPrevidencia };
    ui::SpeedButton btnTipoImposto { this, QStringLiteral("btnTipoImposto"), &TabPrevidencia };
    ui::DBText DBTextTipoImposto { this, QStringLiteral("DBTextTipoImposto"), &TabPrevidencia };
    ui::DBEdit edtTipoServico { this, QStringLiteral("edtTipoServico"), &TabPrevidencia };
    ui::SpeedButton btnTipoServico { this, QStringLiteral("btnTipoServico"), &TabPrevidencia };
    ui::DBText DBTextTipoServico { this, QStringLiteral("DBTextTipoServico"), &TabPrevidencia };
    ui::DBEdit edtPrevBaseCalculo { this, QStringLiteral("edtPrevBaseCalculo"), &TabPrevidencia };
    ui::DBEdit edtPrincipalAliq { this, QStringLiteral("edtPrincipalAliq"), &TabPrevidencia };
    ui::DBEdit edtPrincipalRetApurada { this, QStringLiteral("edtPrincipalRetApurada"), &TabPrevidencia };
    ui::DBCheckBox chkLiberaRetencaoPrincipal { this, QStringLiteral("chkLiberaRetencaoPrincipal"),
        &TabPrevidencia };
    ui::DBEdit edtPrevRetSubcontratado { this, QStringLiteral("edtPrevRetSubcontratado"), &TabPrevidencia };
    ui::DBEdit edtPrevProcessoPrincipal { this, QStringLiteral("edtPrevProcessoPrincipal"), &TabPrevidencia };
    ui::DBEdit edtPrevTotalPrincipal { this, QStringLiteral("edtPrevTotalPrincipal"), &TabPrevidencia };
    ui::DBEdit edtPrevBase15 { this, QStringLiteral("edtPrevBase15"), &TabPrevidencia };
    ui::DBEdit edtPrevBase20 { this, QStringLiteral("edtPrevBase20"), &TabPrevidencia };
    ui::DBEdit edtPrevBase25 { this, QStringLiteral("edtPrevBase25"), &TabPrevidencia };
    ui::DBEdit edtAliquota15 { this, QStringLiteral("edtAliquota15"), &TabPrevidencia };
    ui::DBEdit edtAliquota20 { this, QStringLiteral("edtAliquota20"), &TabPrevidencia };
    ui::DBEdit edtAliquota25 { this, QStringLiteral("edtAliquota25"), &TabPrevidencia };
    ui::DBEdit edtAdicionalApurada { this, QStringLiteral("edtAdicionalApurada"), &TabPrevidencia };
    ui::DBCheckBox chkLiberaRetencaoAdicional { this, QStringLiteral("chkLiberaRetencaoAdicional"),
        &TabPrevidencia };
    ui::DBEdit edtPrevProcessoAdicional { this, QStringLiteral("edtPrevProcessoAdicional"), &TabPrevidencia };
    ui::DBEdit edtPrevTotalAdicional { this, QStringLiteral("edtPrevTotalAdicional"), &TabPrevidencia };
    ui::DBEdit edtPrevTotalGeral { this, QStringLiteral("edtPrevTotalGeral"), &TabPrevidencia };
    ui::Label lblPrevProcessoPrincipal { this, QStringLiteral("lblPrevProcessoPrincipal"), &TabPrevidencia };
    ui::Label lblPrevProcessoAdicional { this, QStringLiteral("lblPrevProcessoAdicional"), &TabPrevidencia };
    // "P" for the principal retention (0), "A" for the additional one (1).
    static QString TipoProcessoRetencao(int tipoRetencao);
    // Stores the item with every check of a save, then the processes dialog of the kind; the field
    // named takes its total. The item is back in edit whatever happens.
    void AbreProcessosRetencao(
        int tipoRetencao, const QString& campoTotal, double codigoEmpresa, double sequencialItemEntrada);
    void lblPrevProcessoPrincipalClick(ui::Component* Sender);
    void lblPrevProcessoAdicionalClick(ui::Component* Sender);
    void CalculaPrevidencia();
    void AtualizaTotaisPrevidencia();
    void HabilitaCamposPrevidencia(bool habilita);
    void btnTipoImpostoClick(ui::Component* Sender);
    void edtTipoImpostoExit(ui::Component* Sender);
    void btnTipoServicoClick(ui::Component* Sender);
    void edtTipoServicoExit(ui::Component* Sender);
    void chkPossuiContribuicaoClick(ui::Component* Sender);
    void chkLiberaRetencaoPrincipalClick(ui::Component* Sender);
    void chkLiberaRetencaoAdicionalClick(ui::Component* Sender);
    void edtPrevBaseCalculoExit(ui::Component* Sender);
    void edtPrincipalAliqExit(ui::Component* Sender);
    void edtPrincipalRetApuradaExit(ui::Component* Sender);
    void edtAdicionalApuradaExit(ui::Component* Sender);

    // ---- ICMS relief.
    double aliq_Desoneracao_Old = 0;
    double aliq_Desoneracao_New = 0;
    void CalculaDesoneracaoICMS();
    void Edt_AliquotaDesoneracaoEnter(ui::Component* Sender);
    void Edt_AliquotaDesoneracaoExit(ui::Component* Sender);
    void edtIcmsDiferidoExit(ui::Component* Sender);
    // "ICMS Destacado Nota" by the tax type of the item's ICMS situation (-1 for none).
    void HabilitaValorIcmsDestacado(int tipoTributacao);

private:
    void montaOutrosImpostos();
    void montaMonofasico();
    void montaDifal();
    void montaPrevidencia();
    // The show's step for the retentions tab.
    void configuraPrevidencia();
    void aliquotasPrevidencia(bool editaveis);
    void liberaRetencao(ui::DBCheckBox& caixa, ui::DBEdit& edit);
    // The PIS/COFINS bases again for a supplier whose court order takes the poverty fund out.
    void atualizaBasesPisCofinsLiminar();
    // The show's steps for these tabs: the ST formats, the single-phase tab, the ICMS shown on the
    // NF-e and the relief fields.
    void configuraOutrosImpostos();
    // The invoice's supplier holds the court order excluding the ICMS from the PIS/COFINS base.
    bool liminarFornecedor();
    // The single-phase set-up of the show.
    void configuraMonofasicoExibicao();
    bool produtoMonofasico();
    // The edit of a release box of the single-phase tab and its remembered pair.
    struct MonofasicoCampo {
        ui::DBEdit* edit;
        const char* campo;
        double* velho;
        double* novo;
        bool recalcula;
    };
    std::vector<MonofasicoCampo> camposMonofasicos();

public:
    TF_Nota_Entrada_Detalhe_Item_Novo(
        ui::Component* AOwner, ContextoItemNota& nota, db::DataSource& DS_Item_Entrada);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    // The rules on the current item row.
    RegrasItemEntrada Regras();

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    // Keeps the form on the screen after it moved.
    void WMMove();
    // The height from the lower pages, then the form kept on the screen.
    void AjustaForm();
    void PosicionaPaineisCodigo();

    // The material, stock room and unit of the item.
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_fornecedorClick(ui::Component* Sender);
    void Edit1Exit(ui::Component* Sender);
    void b_almoxarifadoClick(ui::Component* Sender);
    void DBEdit11KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit11Exit(ui::Component* Sender);
    void DBEdit13Enter(ui::Component* Sender);
    void DBEdit13Exit(ui::Component* Sender);
    void cbTipoAplicacaoClick(ui::Component* Sender);
    void VerificaAplicacaoDireta();
    void DBEditAliquotaInternoEnter(ui::Component* Sender);
    void DBEditAliquotaInternoExit(ui::Component* Sender);
    void DBEdit17Enter(ui::Component* Sender);
    void DBEditSituacaoIPIEnter(ui::Component* Sender);
    // The focus goes to the first field of the tax page chosen.
    void PageControlImpostosChange(ui::Component* Sender);
    void verificaBoletimNotaEntrada();
    bool ValidaNotaAlmoxarifado();
    // The colour of a cell of the material look-up: white in the focused selection, red on a
    // blocked material's row, else the grid's font colour.
    static ui::TColor CorGridPesquisa(
        bool selecionada, bool gradeFocada, const QString& situacao, ui::TColor fonte);

    // ---- The item's values: totals, discounts, the unit cost and the cost credits.
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &TabICMS };
    ui::DBEdit DBEdit43 { this, QStringLiteral("DBEdit43"), &TabICMS };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &TabIPI };
    ui::GroupBox GBDesoneracao { this, QStringLiteral("GBDesoneracao"), &TabICMS };
    ui::Label LabelAliquotaDesoneracao { this, QStringLiteral("LabelAliquotaDesoneracao"), &GBDesoneracao };
    ui::Label LabelValorDesoneracao { this, QStringLiteral("LabelValorDesoneracao"), &GBDesoneracao };
    ui::DBCheckBox chkLiberadaValorDesoneracao { this, QStringLiteral("chkLiberadaValorDesoneracao"),
        &GBDesoneracao };
    ui::DBEdit Edt_AliquotaDesoneracao { this, QStringLiteral("Edt_AliquotaDesoneracao"), &GBDesoneracao };
    ui::DBEdit Edt_ValorDesoneracao { this, QStringLiteral("Edt_ValorDesoneracao"), &GBDesoneracao };
    ui::DBCheckBox cbNaoConsideraDesconto { this, QStringLiteral("cbNaoConsideraDesconto"), &PanelValores };
    // Values when an edit was entered and when it was left.
    double valor_unitario_Old = 0;
    double valor_unitario_new = 0;
    double valor_total_Old = 0;
    double valor_total_New = 0;
    double desconto_Old = 0;
    double desconto_New = 0;
    double valorDescontoNew = 0;
    double valor_ipi_Old = 0;
    double valor_ipi_New = 0;
    double aliq_Old = 0;
    double aliq_New = 0;
    double aliq_IPI_Old = 0;
    double aliq_IPI_New = 0;
    // The unit cost before and after its last computation.
    double Custo_medio_unit_old = 0;
    double Custo_medio_unit_new = 0;
    int V_Categoria_CreditaICMS = 0;
    int V_Categoria_CreditaIPI = 0;
    bool vImpostoEntradaAutomatico = false;
    QString sit_trib_Old;
    QString sit_trib_New;

    // VALOR_UNITARIO, the cost per stock unit over the purchase's invoices; only while the item is
    // being edited.
    void Valor_Unitario(ui::Component* Sender);
    // While set, the unit cost is this routine's on the edited row instead of the form's own: the
    // older supplier-document import costs its saved items by its own rules.
    std::function<void(db::Dataset& item)> CustoUnitarioImportacao;
    void Valor_Unitario_Item(ui::Component* Sender);
    void Valor_Total_Item(ui::Component* Sender);
    void Valor_Total(ui::Component* Sender);
    // The invoice's discount edit is open only while no stored item (but this one) nor this item
    // has a discount; "S" writes their sum into the invoice's discount.
    bool configurarCampoDesconto(
        double sequencial_item_entrada, double desconto_item, const QString& gravar_valor);
    void BuscaCreditoCategoria(int& creditaICMS, int& creditaIPI);
    void MarcaCreditosCusto(
        int tipoICMS, int substituicao, int tipoIPI, int tipoPisCofins, int incideCustoMedio);
    void DBEdit3Enter(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit14Enter(ui::Component* Sender);
    void DBEdit14Exit(ui::Component* Sender);
    void DBEdit12Enter(ui::Component* Sender);
    void DBEdit12Exit(ui::Component* Sender);
    void DBEdit17Exit(ui::Component* Sender);
    void DBEdit15Enter(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);
    void DBEdit4Enter(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit5Enter(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void cbIcmsClick(ui::Component* Sender);
    void cbIpiClick(ui::Component* Sender);
    void cbPisClick(ui::Component* Sender);
    void cbCofinsClick(ui::Component* Sender);
    void CBICMSSTClick(ui::Component* Sender);
    void cbNaoConsideraDescontoClick(ui::Component* Sender);

    // The tax engine, the DIFAL recalculation and the relief fields.
    virtual void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
        const QString& situacao_pis_cofins, bool pergunta, bool atualiza_base, bool atualiza_valor_imposto,
        bool atualiza_base_ipi, bool atualiza_valor_ipi, bool atualiza_base_pis_cofins,
        bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
        bool atualiza_valor_desoneracao);
    virtual void chkLiberadoICMSClick(ui::Component* Sender);
    virtual void CalculaDifalItem();
    void ConfiguraCamposDesoneracao(
        ui::DBEdit* aliquota, ui::DBEdit* valor, ui::DBCheckBox* liberado, double regimeEspecial);

    // ---- ICMS: the tax engine, its release boxes, the CFOP and CST entry, the automatic rules.
    ui::DBEdit& DBEdit20 = DBEditSituacaoICMS;
    ui::DBEdit& DBEdit37 = DBEditAliquotaInterno;
    ui::DBEdit& DBEdit58 = DBEditBaseISS;
    ui::DBEdit& DBEdit46 = DBEditFrete;
    ui::DBEdit& DbEdtAliquotaAproveitamentoICMSST = DBEditAliquotaST;
    ui::PageControl& PageControl4 = PageControlImpostos;
    ui::TabSheet& tbDifal = TabDIFAL;
    ui::DBEdit DBEdit18 { this, QStringLiteral("DBEdit18"), &GroupTributacao };
    ui::SpeedButton b_cfop { this, QStringLiteral("b_cfop"), &GroupTributacao };
    ui::DBText DBTextNaturezaOperacao { this, QStringLiteral("DBTextNaturezaOperacao"), &GroupTributacao };
    ui::SpeedButton btnVisualizaRegrasImpostos { this, QStringLiteral("btnVisualizaRegrasImpostos"),
        &GroupTributacao };
    ui::SpeedButton b_STributaria { this, QStringLiteral("b_STributaria"), &TabICMS };
    ui::DBText DBTextSituacaoTributaria { this, QStringLiteral("DBTextSituacaoTributaria"), &TabICMS };
    ui::DBEdit DBEdit16 { this, QStringLiteral("DBEdit16"), &TabICMS };
    ui::DBEdit DBEdit44 { this, QStringLiteral("DBEdit44"), &TabICMS };
    ui::DBEdit edtIcmsDiferido { this, QStringLiteral("edtIcmsDiferido"), &TabICMS };
    ui::DBEdit Edt_ValorIcmsDestacadoNfe { this, QStringLiteral("Edt_ValorIcmsDestacadoNfe"), &TabICMS };
    ui::GroupBox GBAproveitamentoCreditoICMSST { this, QStringLiteral("GBAproveitamentoCreditoICMSST"),
        &TabICMSST };
    ui::DBEdit DbEdtBaseCalculoAproveitamentoICMSST { this,
        QStringLiteral("DbEdtBaseCalculoAproveitamentoICMSST"), &GBAproveitamentoCreditoICMSST };
    ui::DBEdit DbEdtAliquotaRedAproveitamentoICMSST { this,
        QStringLiteral("DbEdtAliquotaRedAproveitamentoICMSST"), &GBAproveitamentoCreditoICMSST };
    ui::DBEdit DbEdtValorAproveitamentoICMSST { this, QStringLiteral("DbEdtValorAproveitamentoICMSST"),
        &GBAproveitamentoCreditoICMSST };
    ui::GroupBox GBSemAproveitamentoCreditoICMSST { this, QStringLiteral("GBSemAproveitamentoCreditoICMSST"),
        &TabICMSST };
    ui::DBLookupComboBox DBLCBFormatoICMSST { this, QStringLiteral("DBLCBFormatoICMSST"),
        &GBSemAproveitamentoCreditoICMSST };
    ui::DBEdit DbEdtBaseCalculoSAproveitamentoICMSST { this,
        QStringLiteral("DbEdtBaseCalculoSAproveitamentoICMSST"), &GBSemAproveitamentoCreditoICMSST };
    ui::DBEdit DbEdtAliquotaSAproveitamentoICMSST { this,
        QStringLiteral("DbEdtAliquotaSAproveitamentoICMSST"), &GBSemAproveitamentoCreditoICMSST };
    ui::DBEdit DbEdtAliquotaRedSAproveitamentoICMSST { this,
        QStringLiteral("DbEdtAliquotaRedSAproveitamentoICMSST"), &GBSemAproveitamentoCreditoICMSST };
    ui::DBEdit DbEdtValorSAproveitamentoICMSST { this, QStringLiteral("DbEdtValorSAproveitamentoICMSST"),
        &GBSemAproveitamentoCreditoICMSST };
    ui::DBEdit DBEdit47 { this, QStringLiteral("DBEdit47"), &TabIPI };
    ui::DBEdit DBEdit48 { this, QStringLiteral("DBEdit48"), &TabIPI };
    ui::DBEdit DBEdit53 { this, QStringLiteral("DBEdit53"), &TabPISCOFINS };
    ui::DBEdit DBEdit54 { this, QStringLiteral("DBEdit54"), &TabPISCOFINS };
    ui::DBEdit DBEdit56 { this, QStringLiteral("DBEdit56"), &TabPISCOFINS };
    ui::DBEdit DBEdit57 { this, QStringLiteral("DBEdit57"), &TabPISCOFINS };
    ui::DBEdit Edt_BaseCalculoCofins { this, QStringLiteral("Edt_BaseCalculoCofins"), &TabPISCOFINS };
    ui::DBEdit DBEdit59 { this, QStringLiteral("DBEdit59"), &TabISS };
    ui::DBEdit DBEdit60 { this, QStringLiteral("DBEdit60"), &TabISS };
    ui::DBEdit DBEdit45 { this, QStringLiteral("DBEdit45"), &TabDIFAL };
    ui::DBEdit DBEditBASEDIFERENCIAL { this, QStringLiteral("DBEditBASEDIFERENCIAL"), &TabDIFAL };
    ui::DBEdit Edt_AliquotaEstadoOrigem { this, QStringLiteral("Edt_AliquotaEstadoOrigem"), &TabDIFAL };
    ui::DBCheckBox CKLIBERABASEDIF { this, QStringLiteral("CKLIBERABASEDIF"), &TabDIFAL };

    // The tax situations, the DIFAL, the relief and the CFOP of the engine's last run and of the
    // CST entry.
    int V_Codigo_TipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    bool V_TributacaoMonofasica = false;
    int V_CodigoTipoTributacao = 0;
    int V_CteDifal = 0;
    bool vHabilitaCheck = false;
    QVariant vDataImpostoEntradaAutomatico;
    QString sit_trib_pis_cofins_old;
    QString sit_trib_pis_cofins_new;
    QString sitTribIPINew;
    double V_Valor_ICMS = 0;
    double V_Valor_Desonerado = 0;
    double Cfop_Old = 0;
    double CFOP_new = 0;
    double aliq_red_Old = 0;
    double aliq_red_New = 0;
    double Valor_Icms_Destacado_Nfe_Old = 0;
    double Valor_Icms_Destacado_Nfe_New = 0;
    double base_ipi_old = 0;
    double base_ipi_New = 0;
    double Base_Calculo_Cofins_old = 0;
    double Base_Calculo_Cofins_new = 0;
    double valor_frete_Old = 0;
    double valor_frete_New = 0;

    // False for an import or complement category: a base already typed stays.
    bool BuscaBaseICMS();
    void ConfiguraImpostoEntradaAutomatico();
    // The rule step of the material exit; false when a rule is missing or failed (the exit ends).
    bool AplicaRegrasImpostoEntrada();
    void btnVisualizaRegrasImpostosClick(ui::Component* Sender);
    void LimpaCamposTributacao();
    void BloqueiaCamposTributacao();
    double BuscaAliquotaObservacaoImposto(double empresa, double cfop, double tipoImposto);
    void DBEdit18Enter(ui::Component* Sender);
    void DBEdit18Exit(ui::Component* Sender);
    void DBEdit18KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_cfopClick(ui::Component* Sender);
    void DBEdit20Enter(ui::Component* Sender);
    void DBEdit20Exit(ui::Component* Sender);
    void DBEdit20KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit20KeyPress(ui::Component* Sender, QChar& Key);
    void b_STributariaClick(ui::Component* Sender);
    void DBEdit16Enter(ui::Component* Sender);
    void DBEdit16Exit(ui::Component* Sender);
    void DBEdit43Enter(ui::Component* Sender);
    void DBEdit43Exit(ui::Component* Sender);
    void DBEdit44Enter(ui::Component* Sender);
    void DBEdit44Exit(ui::Component* Sender);
    void Edt_ValorIcmsDestacadoNfeEnter(ui::Component* Sender);
    void Edt_ValorIcmsDestacadoNfeExit(ui::Component* Sender);
    void DBEdit47Enter(ui::Component* Sender);
    void DBEdit47Exit(ui::Component* Sender);
    void DBEdit46Enter(ui::Component* Sender);
    void DBEdit46Exit(ui::Component* Sender);
    void Edt_BaseCalculoCofinsEnter(ui::Component* Sender);
    void Edt_BaseCalculoCofinsExit(ui::Component* Sender);

    // The rule viewer, for the form's life.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_RegrasImposto> F_Nota_Entrada_Detalhe_Item_RegrasImposto;

private:
    std::unique_ptr<MotorICMSEntrada> m_motor;
    RegrasTributacaoAutomatica m_regrasAutomaticas;

    void montaICMS();
    // Places the ICMS page's edits in rows, each under its caption.
    void rotulaICMS();
    // Captions every edit of the other tax pages and lays each page out in captioned lines.
    void rotulaPaginas();
    MotorICMSEntrada& motor();
    // The reference rows and rules are read again: a show starts from the database.
    void preparaTributacao();
    void ConfiguraAbaDifal();
    void AtualizaValorIcmsDestacado();
    void RecalculaDifalItem();
    void estadosICMS(const MotorICMSEntrada::Resultado& r);
    void estadosSubstituicao(int substituicao);
    bool liberadoPeloUsuario(ui::Component* Sender) const;
    void liberaBase(ui::DBCheckBox& caixa, bool usuario);
    void liberaValorICMS(ui::DBCheckBox& caixa, bool usuario);
    void liberaValorIPI(ui::DBCheckBox& caixa, bool usuario);
    void liberaValoresPisCofins(ui::DBCheckBox& caixa, bool usuario);
    void liberaValorISS(ui::DBCheckBox& caixa, bool usuario);
    void liberaDesoneracao(ui::DBCheckBox& caixa, bool usuario);
    bool recusaCFOP(const QString& mensagem);
    bool validaCreditoCFOP(double cfop);
    bool validaEstadosCFOP(double cfop);
    bool aplicaRegraICMS(int entidade);
    bool aplicaRegraIPI(int entidade);
    bool aplicaRegraPISCOFINS(int entidade);
    int entidadeNota();
    // "Through the field": the edit's enter routine, the value, then its exit routine.
    void digita(ui::DBEdit& edit, const QVariant& valor,
        void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(ui::Component*),
        void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(ui::Component*));

private:
    std::unique_ptr<QObject> m_movimento;
    // A child list of the item changed since the form was shown.
    bool m_filhosAlterados = false;
    void acompanhaFilhos();
    // The item's values as the show left them, by field.
    QHash<QString, QString> m_retrato;
    bool m_retratoPendente = false;
    void retrataItem();
    bool itemAlterado() const;

    void montaTela();
    void posiciona();
    void ligaCampos();
    void montaDatasets();

    db::Dataset& item() const;
    db::Dataset& cabecalho() const;
    db::Field* campo(const QString& nome) const;
    double numero(const QString& nome) const;
    QString texto(const QString& nome) const;
    QString situacao() const;
    bool novoItem() const;

    // Steps of the show.
    void preparaEstado();
    void aplicaBloqueiosSituacao();
    void aplicaModoPais();
    void abreCategoria();
    void configuraQuantidades();
    void configuraCodigoMaterial();
    void configuraPaginasInferiores();
    void configuraPatrimonio();
    void configuraBotoesSituacao();
    void configuraQuantidadeEstoque();
    double categoria(const char* coluna) const;

    // Steps of the close.
    bool confirmaLocalizacaoBens();
    bool confirmaLoteValidade();
    bool dadosAlterados() const;
    bool perguntaGravacao(ui::TCloseAction& Action);
    bool distribuiBens() const;

    // Steps of the material exit.
    bool leDadosMaterial();
    void preencheIVA();
    void unidadeCompra();
    bool almoxarifadoPadrao();
    void descontoAutomatico();
    void loteETipoMaterial();
    void desmarcaLiberados();
    void posiciona(ui::Control& controle, int left, int top, int width, int height = 21);
    void mantemNaTela(int margem);

    // The item's values.
    struct ChavesSituacao {
        bool pergunta = false;
        bool atualiza_base = false;
        bool atualiza_valor_imposto = false;
        bool atualiza_base_ipi = false;
        bool atualiza_valor_ipi = false;
        bool atualiza_base_pis_cofins = false;
        bool atualiza_base_iss = false;
        bool atualiza_valor_pis = false;
        bool atualiza_valor_cofins = false;
        bool atualiza_valor_iss = false;
        bool atualiza_valor_desoneracao = false;
    };
    void montaValores();
    bool valorEditavel(const ui::DBEdit& edit) const;
    // A changed value gives the released tax values back to the computation.
    void reiniciaLiberados(const std::vector<ui::DBCheckBox*>& caixas);
    std::vector<ui::DBCheckBox*> seisLiberados();
    ChavesSituacao chavesCompletas(bool mudou) const;
    void verificaSituacaoItem(const ChavesSituacao& chaves);
    void creditoCusto(ui::DBCheckBox& caixa, ui::Component* Sender);
    void desbloqueiaSituacao090();
    // A base or rate edit of the PIS/COFINS and ISS tabs left: a changed value gives its boxes back
    // to the computation, and the engine recomputes the values the boxes leave to it.
    void sairBaseOuAliquota(const char* campo, double& velho, double& novo,
        const std::vector<ui::DBCheckBox*>& caixas, bool valorUnitario);

    // The captions rotulaPaginas creates; destroyed before the pages that show them.
    item_entrada::Legendas m_legendas { *this };
};
