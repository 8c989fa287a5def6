#pragma once

// The record form of one item of an incoming invoice. It owns no record: its data-aware controls
// are bound to the invoice's item data source and MainTable is the invoice's item dataset, which the
// detail form hands to NovoRegistro or AlteraRegistro. What it needs of the invoice comes through a
// ContextoItemNota; the rules that need no window are RegrasItemEntrada's.

#include <optional>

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
#include "purchase/items/PaginaCiapItem.h"
#include "purchase/items/PaginaLocalizacaoBens.h"
#include "purchase/items/PaginaPatrimonioItem.h"
#include "purchase/items/RegrasItemEntrada.h"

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
    ui::DBEdit DBEditValorUnitario { this, QStringLiteral("DBEditValorUnitario"), &PanelValores };
    ui::Label Label8 { this, QStringLiteral("Label8"), &PanelValores };
    ui::DBEdit DBEditValorDesconto { this, QStringLiteral("DBEditValorDesconto"), &PanelValores };
    ui::DBEdit DBEditPercentualDesconto { this, QStringLiteral("DBEditPercentualDesconto"), &PanelValores };
    ui::Label Label9 { this, QStringLiteral("Label9"), &PanelValores };
    ui::DBEdit DBEditValorTotal { this, QStringLiteral("DBEditValorTotal"), &PanelValores };
    ui::Label Label10 { this, QStringLiteral("Label10"), &PanelValores };
    ui::DBEdit DBEditValorIPI { this, QStringLiteral("DBEditValorIPI"), &PanelValores };
    ui::Label Label11 { this, QStringLiteral("Label11"), &PanelValores };
    ui::DBEdit DBEditFrete { this, QStringLiteral("DBEditFrete"), &PanelValores };
    ui::Label Label12 { this, QStringLiteral("Label12"), &PanelValores };
    ui::DBText DBTextDespesas { this, QStringLiteral("DBTextDespesas"), &PanelValores };
    ui::Label Label13 { this, QStringLiteral("Label13"), &PanelValores };
    ui::DBText DBTextDescontoNota { this, QStringLiteral("DBTextDescontoNota"), &PanelValores };

    ui::GroupBox GroupEstoque { this, QStringLiteral("GroupEstoque"), &PanelSuperior };
    ui::Label LabelCustoMedio { this, QStringLiteral("LabelCustoMedio"), &GroupEstoque };
    ui::DBEdit DBEditCustoMedio { this, QStringLiteral("DBEditCustoMedio"), &GroupEstoque };
    ui::DBCheckBox cbCreditaICMS { this, QStringLiteral("cbCreditaICMS"), &GroupEstoque };
    ui::DBCheckBox cbCreditaIPI { this, QStringLiteral("cbCreditaIPI"), &GroupEstoque };
    ui::DBCheckBox cbCreditaPIS { this, QStringLiteral("cbCreditaPIS"), &GroupEstoque };
    ui::DBCheckBox cbCreditaCOFINS { this, QStringLiteral("cbCreditaCOFINS"), &GroupEstoque };
    ui::DBCheckBox cbCreditaICMSST { this, QStringLiteral("cbCreditaICMSST"), &GroupEstoque };
    ui::DBCheckBox cbCreditaDIF { this, QStringLiteral("cbCreditaDIF"), &GroupEstoque };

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
    ui::DBCheckBox chkLiberadoBaseICMS { this, QStringLiteral("chkLiberadoBaseICMS"), &TabICMS };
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
    // Recomputes the depreciation base when it is empty or a value it depends on changed;
    // valoresAlterados: the unit cost or the average unit cost changed since they were remembered.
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
    void DBEditValorDescontoEnter(ui::Component* Sender);
    void DBEditSituacaoIPIEnter(ui::Component* Sender);
    // The focus goes to the first field of the tax page chosen.
    void PageControlImpostosChange(ui::Component* Sender);
    void verificaBoletimNotaEntrada();
    bool ValidaNotaAlmoxarifado();
    // The colour of a cell of the material look-up: white in the focused selection, red on a
    // blocked material's row, else the grid's font colour.
    static ui::TColor CorGridPesquisa(
        bool selecionada, bool gradeFocada, const QString& situacao, ui::TColor fonte);

private:
    std::unique_ptr<QObject> m_movimento;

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
    void perguntaGravacao(ui::TCloseAction& Action);
    void entregaObjetoCustoBens(bool exclusao);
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
};
