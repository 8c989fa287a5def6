#pragma once

// "Importação de XML CTe 3.00 e NFe 4.00": the product-mapping form of the current document layouts.
// It reads one supplier NF-e or CT-e, holds its header, lines, titles and related documents in
// memory tables, applies the entry category and lets the clerk (or an import driving it) map every
// line before the invoice is saved. Created for one document and freed with it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormOnFirstUse.h"
#include "platform/ui/GridView.h"
#include "platform/xml/Document.h"
#include "purchase/import/DocumentoMapeamento.h"
#include "purchase/import/DocumentoMapeamentoLegado.h"
#include "purchase/import/ImpostosMapeamento.h"
#include "purchase/import/ItemAgrupado.h"
#include "purchase/import/PorMaterialUnidade.h"
#include "purchase/import/PorTexto.h"
#include "purchase/import/RelatorioDivergenciaMapeamento.h"
#include "purchase/items/RegrasTributacaoAutomatica.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto;
struct EstadoItemCusto;
namespace net {
class Client;
}

// The form's XML document: its text as lines, read when activated.
struct DocumentoXMLMapeamento {
    bool Active = false;
    QStringList XML;

    void SetActive(bool ativo) { Active = ativo; }
    // A document held as one line is handed over as it is, without a copy.
    QString texto() const { return XML.size() == 1 ? XML.front() : XML.join(QLatin1Char('\n')); }
};

// What the mapping form needs of the incoming-invoice list form that opened it. Declared here and
// implemented by the invoice forms, which sit above this folder.
class ListaNotasMapeamento {
public:
    virtual ~ListaNotasMapeamento() = default;
    // The number of the contract instalment title the invoice will settle.
    virtual void DefineNumeroTitulo(const QString& numero) = 0;
    // The client of the electronic-document manager server, prepared with its address and login;
    // null when the list form has none.
    virtual net::Client* ClienteGerenciador() { return nullptr; }
    // The invoice the save has just committed: the list shows it (whatever its situation) and the
    // detail form takes it as the import's.
    virtual void MostraNotaImportada(double nota, double empresa)
    {
        Q_UNUSED(nota);
        Q_UNUSED(empresa);
    }
    // The detail form's close of that invoice, run unattended; raises when it cannot close it.
    virtual void FechaNotaImportada(ui::Component* Sender) { Q_UNUSED(Sender); }
    // Opens that invoice in the detail form.
    virtual void AbreNotaImportada() { }
    // The unit cost of every item of that invoice recomputed by the item form and stored.
    virtual void AtualizaCustoMedioItens(double nota) { Q_UNUSED(nota); }
    // The older generation's unit cost of every item of that invoice: the list's row of the
    // invoice heads the detail form; each item row is put in editing, handed with what the item
    // form tracks of it to `custo`, and posted, in one transaction.
    using CustoItem = std::function<void(db::Dataset& nota, db::Dataset& item, EstadoItemCusto& estado)>;
    virtual void AtualizaCustoUnitarioItens(double nota, const CustoItem& custo)
    {
        Q_UNUSED(nota);
        Q_UNUSED(custo);
    }
    // The import dialog's access key, cleared once its invoice is saved (nothing without a dialog).
    virtual void LimpaChaveAcesso() { }
};

// "NFe" or "CTe": the kind of the document last loaded, read by the line rules.
QString& tipoDocumentoXML();
// Set while the multi-CT-e import drives the form without showing it: no question is asked, and
// the rules raise their refusals as errors.
extern bool vImportacaoMultiCTe;
// Set just before the save commits an imported invoice: the detail form's close then refuses
// where it would ask.
extern bool vNotaImportadaXML;
// Set when the detail form could not close the imported invoice.
extern bool importadaComInconsistencia;

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5 {
public:
    // Set by the caller before the document is read.
    double CodigoEmpresa = 0;
    QString UfEmpresa;
    QString nChaveAcesso;
    QString nEspecie;
    double codigo_fornecedor = 0;
    // Set by ExecutaWS: the issuer's and the recipient's CNPJ (or CPF).
    QString CNPJEmitente;
    QString CNPJDestinatario;
    // Set by the header load: the company's state.
    QString UfDestinatario;
    DocumentoXMLMapeamento XMLDocument1;
    // The account and cost object a multi-CT-e import gives every line.
    double MultiCte_CONTA = 0;
    double MultiCte_OBJETO_CUSTO = 0;
    QString MultiCte_DESCR_CONTA_CONTABIL_MC;
    QString MultiCte_DESCR_OBJETO_CUSTO_MC;
    // The list form that opened the form, when there is one (not owned).
    ListaNotasMapeamento* ListaNotas = nullptr;

    // The entry category applied (SEQUENCIAL_CATEGORIA_ENTRADA); null until one is.
    QVariant SeqCategoriaEntrada;

    // Header.
    ui::Panel pnlCabecalho { this, QStringLiteral("pnlCabecalho") };
    ui::Label lblRemetente { this, QStringLiteral("lblRemetente"), &pnlCabecalho };
    ui::Label L_Remetente { this, QStringLiteral("L_Remetente"), &pnlCabecalho };
    ui::Label lblDocumento { this, QStringLiteral("lblDocumento"), &pnlCabecalho };
    ui::Label L_Documento { this, QStringLiteral("L_Documento"), &pnlCabecalho };
    ui::Label lblValor { this, QStringLiteral("lblValor"), &pnlCabecalho };
    ui::Label L_Valor { this, QStringLiteral("L_Valor"), &pnlCabecalho };
    ui::Label lblDataEmi { this, QStringLiteral("lblDataEmi"), &pnlCabecalho };
    ui::DateTimePicker edt_DataEmi { this, QStringLiteral("edt_DataEmi"), &pnlCabecalho };
    ui::Label lblData { this, QStringLiteral("lblData"), &pnlCabecalho };
    ui::DateTimePicker edt_Data { this, QStringLiteral("edt_Data"), &pnlCabecalho };
    ui::Label lblCategoriaEntrada { this, QStringLiteral("lblCategoriaEntrada"), &pnlCabecalho };
    ui::Edit edt_CategoriaEntrada { this, QStringLiteral("edt_CategoriaEntrada"), &pnlCabecalho };
    ui::SpeedButton b_Pesquisa { this, QStringLiteral("b_Pesquisa"), &pnlCabecalho };
    ui::Label lblCategoria { this, QStringLiteral("lblCategoria"), &pnlCabecalho };
    ui::Label lbPreenchimento { this, QStringLiteral("lbPreenchimento"), &pnlCabecalho };
    ui::SpeedButton btnVisualizaRegrasImpostos { this, QStringLiteral("btnVisualizaRegrasImpostos"),
        &pnlCabecalho };
    ui::SpeedButton btnPreview { this, QStringLiteral("btnPreview"), &pnlCabecalho };
    ui::SpeedButton btn_ExportaExcelNotaEntrada { this, QStringLiteral("btn_ExportaExcelNotaEntrada"),
        &pnlCabecalho };
    ui::Label lblEmitenteSemEntidade { this, QStringLiteral("lblEmitenteSemEntidade"), &pnlCabecalho };

    // Lines.
    ui::Grid cxGrid1 { this, QStringLiteral("cxGrid1") };
    ui::GridDBBandedTableView cxGrid1DBBandedTableView1 { this, QStringLiteral("cxGrid1DBBandedTableView1"),
        &cxGrid1 };
    ui::Label lblAgrupar { this, QStringLiteral("lblAgrupar") };

    // Panels by the category.
    ui::Panel pnlRodape { this, QStringLiteral("pnlRodape") };
    ui::GroupBox gbTitulos { this, QStringLiteral("gbTitulos"), &pnlRodape };
    ui::Panel pTituloPagar { this, QStringLiteral("pTituloPagar"), &gbTitulos };
    ui::SpeedButton sbInserirTitulo { this, QStringLiteral("sbInserirTitulo"), &pTituloPagar };
    ui::SpeedButton sbExcluirTitulo { this, QStringLiteral("sbExcluirTitulo"), &pTituloPagar };
    ui::Grid cxGrid2 { this, QStringLiteral("cxGrid2"), &gbTitulos };
    ui::GridDBTableView cxGrid2DBTableView1 { this, QStringLiteral("cxGrid2DBTableView1"), &cxGrid2 };
    ui::GroupBox gbOrdemCompra { this, QStringLiteral("gbOrdemCompra"), &pnlRodape };
    ui::SpeedButton b_add_ordem { this, QStringLiteral("b_add_ordem"), &gbOrdemCompra };
    ui::SpeedButton b_exclui_ordem { this, QStringLiteral("b_exclui_ordem"), &gbOrdemCompra };
    ui::Grid cxGridOC { this, QStringLiteral("cxGridOC"), &gbOrdemCompra };
    ui::GridDBTableView view_OC { this, QStringLiteral("view_OC"), &cxGridOC };
    ui::GroupBox gbBoletimOcorrencia { this, QStringLiteral("gbBoletimOcorrencia"), &pnlRodape };
    ui::SpeedButton btnAdicionaBO { this, QStringLiteral("btnAdicionaBO"), &gbBoletimOcorrencia };
    ui::SpeedButton btnExcluiBO { this, QStringLiteral("btnExcluiBO"), &gbBoletimOcorrencia };
    ui::Grid cxGridBO { this, QStringLiteral("cxGridBO"), &gbBoletimOcorrencia };
    ui::GridDBTableView view_BoletimOcorrencia { this, QStringLiteral("view_BoletimOcorrencia"), &cxGridBO };
    ui::GroupBox GRB_RegraFinanceira { this, QStringLiteral("GRB_RegraFinanceira"), &pnlRodape };
    // "Reembolso" (R) or "Compensação" (C); the save forces "Reembolso" for a bulletin paid by card.
    ui::RadioGroup cxDB_RegraFinanceira { this, QStringLiteral("cxDB_RegraFinanceira"),
        &GRB_RegraFinanceira };
    ui::GroupBox gbOrdemCompraAnimais { this, QStringLiteral("gbOrdemCompraAnimais"), &pnlRodape };
    ui::SpeedButton btnAdicionaOcAnimais { this, QStringLiteral("btnAdicionaOcAnimais"),
        &gbOrdemCompraAnimais };
    ui::SpeedButton btnExcluiOcAnimais { this, QStringLiteral("btnExcluiOcAnimais"), &gbOrdemCompraAnimais };
    ui::Grid cxGridOcAnimais { this, QStringLiteral("cxGridOcAnimais"), &gbOrdemCompraAnimais };
    ui::GridDBTableView view_OrdCompAnimais { this, QStringLiteral("view_OrdCompAnimais"), &cxGridOcAnimais };
    ui::GroupBox gbContratoDespesas { this, QStringLiteral("gbContratoDespesas"), &pnlRodape };
    ui::Label lblContrato { this, QStringLiteral("lblContrato"), &gbContratoDespesas };
    ui::Edit edtContrato { this, QStringLiteral("edtContrato"), &gbContratoDespesas };
    ui::SpeedButton btnContrato { this, QStringLiteral("btnContrato"), &gbContratoDespesas };
    ui::Label txtContrato { this, QStringLiteral("txtContrato"), &gbContratoDespesas };
    ui::Label lblParcela { this, QStringLiteral("lblParcela"), &gbContratoDespesas };
    ui::Edit edtParcela { this, QStringLiteral("edtParcela"), &gbContratoDespesas };
    ui::SpeedButton btnParcela { this, QStringLiteral("btnParcela"), &gbContratoDespesas };
    ui::Label lblValorParcela { this, QStringLiteral("lblValorParcela"), &gbContratoDespesas };
    ui::Label txtValor { this, QStringLiteral("txtValor"), &gbContratoDespesas };
    ui::Label lblVencimento { this, QStringLiteral("lblVencimento"), &gbContratoDespesas };
    ui::DateTimePicker edtDataVencimento { this, QStringLiteral("edtDataVencimento"), &gbContratoDespesas };
    ui::GroupBox gbDocRelacionados { this, QStringLiteral("gbDocRelacionados"), &pnlRodape };
    ui::Grid cxGrid3 { this, QStringLiteral("cxGrid3"), &gbDocRelacionados };
    ui::GridDBTableView cxGrid3DBTableView1 { this, QStringLiteral("cxGrid3DBTableView1"), &cxGrid3 };
    ui::Panel pnlDocRefNaoEncontrado { this, QStringLiteral("pnlDocRefNaoEncontrado"), &gbDocRelacionados };
    ui::Label lbDocRefNaoEncontrado { this, QStringLiteral("lbDocRefNaoEncontrado"),
        &pnlDocRefNaoEncontrado };
    ui::Panel pnlDocRefNaoEncontradoSaida { this, QStringLiteral("pnlDocRefNaoEncontradoSaida"),
        &gbDocRelacionados };
    ui::Label lbDocRefNaoEncontradoSaida { this, QStringLiteral("lbDocRefNaoEncontradoSaida"),
        &pnlDocRefNaoEncontradoSaida };
    ui::GroupBox gbDistribuicao { this, QStringLiteral("gbDistribuicao"), &pnlRodape };
    ui::Panel pDistribuicao { this, QStringLiteral("pDistribuicao"), &gbDistribuicao };
    ui::SpeedButton BIncluirDistribuicao { this, QStringLiteral("BIncluirDistribuicao"), &pDistribuicao };
    ui::SpeedButton BExcluirDistribuicao { this, QStringLiteral("BExcluirDistribuicao"), &pDistribuicao };
    ui::Grid cxGrid5 { this, QStringLiteral("cxGrid5"), &gbDistribuicao };
    ui::GridDBTableView cxGrid5DBTableView1 { this, QStringLiteral("cxGrid5DBTableView1"), &cxGrid5 };

    // The nine memory tables.
    db::MemoryDataset RxMemoryData;
    db::MemoryDataset RxMemoryDataAux;
    // Besides the titles' own fields, Automatico marks the rows the document or the carrier's plan
    // gave, which a new category rebuilds.
    db::MemoryDataset RxMTitulos;
    db::MemoryDataset RxMemoryDocRelacionados;
    db::MemoryDataset RxMDistribuicaoCusto;
    db::MemoryDataset RxMDistribuicaoCustoAux;
    db::MemoryDataset RxMemoryOrdemCompra;
    db::MemoryDataset RxMemoryBO;
    db::MemoryDataset RxMemoryOcAnimais;
    db::DataSource DS_MemoryData { &RxMemoryData };
    db::DataSource DS_Titulos { &RxMTitulos };
    db::DataSource DS_DocRelacionados { &RxMemoryDocRelacionados };
    db::DataSource DS_DistribuicaoCusto { &RxMDistribuicaoCusto };
    db::DataSource DS_OrdemCompra { &RxMemoryOrdemCompra };
    db::DataSource DS_BO { &RxMemoryBO };
    db::DataSource DS_OcAnimais { &RxMemoryOcAnimais };
    // The linked purchase orders, one "year/number" a line.
    QStringList Memo_OrdemCompra;

    OwnedQuery q_CategoriaEntrada { this, QStringLiteral("q_CategoriaEntrada") };
    OwnedQuery Q_Titulo_Adiantamento { this, QStringLiteral("Q_Titulo_Adiantamento") };
    OwnedQuery Q_VerificaTransportadora { this, QStringLiteral("Q_VerificaTransportadora") };
    OwnedQuery Q_BuscaNotaEntradaSaida { this, QStringLiteral("Q_BuscaNotaEntradaSaida") };

    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override;

    // Activates the document and reads it as an NF-e ("NFE") or, for any other kind, a CT-e
    // process document; a document that is no such process raises core::ModuleError.
    void ExecutaWS(const QString& sEspecie);
    // Reads the header, the partner, the titles and the related documents into the memory tables.
    virtual void CarregaDadosNotaFiscal();
    // Applies the category typed; the first valid one starts the mapping of the lines.
    virtual void edt_CategoriaEntradaExit(ui::Component* Sender);
    virtual void HabilitaDesabilitaImpostoEntradaAutomatico();
    // The save: the checks, then the invoice with its items, titles and mapping memory in one
    // transaction, then the hand-back. A refusal inside rolls everything back.
    virtual void B_GravaClick(ui::Component* Sender);
    // Stores the document's text in the invoice.
    void GravaXMLNotaEntrada(double nota);
    // The unit cost of the saved invoice's items recomputed, when one of them credits a tax. The
    // save does not call it: the detail form's close recomputes the costs of an imported invoice.
    void atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada);
    // The key of the invoice this form saved; 0 before.
    double NotaGravada() const { return m_notaGravada; }
    // An item took a taxed situation or a contribution's rates.
    bool geraCustoMedio = false;
    ui::Panel pnlGerandoNota { this, QStringLiteral("pnlGerandoNota") };

    // A look-up of one kind (0 to 10) over the global search; the chosen code, or an empty text.
    virtual QString PesquisaPorTipo(int Tipo);

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);

    // Category.
    void b_PesquisaClick(ui::Component* Sender);
    void edt_CategoriaEntradaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void ConfiguraPaineisCategoria();
    void LimpaDadosCategoria();
    void HabilitaDesabilitaColunasImpostoAuto();
    bool NovaDevolucaoFinanceiraAtiva();
    void AtualizaDicaPreenchimento();

    // Titles.
    void geraTitulosAutomaticos();
    text::Decimal ValorTotalAdiantamento();
    void sbInserirTituloClick(ui::Component* Sender);
    void sbExcluirTituloClick(ui::Component* Sender);
    void btnContratoClick(ui::Component* Sender);
    void edtContratoExit(ui::Component* Sender);
    void btnParcelaClick(ui::Component* Sender);
    void edtParcelaExit(ui::Component* Sender);
    void edtDataVencimentoExit(ui::Component* Sender);
    // A supplier typed into a title brings its name; an unknown one is refused.
    void RxMTitulosfornecedorChange(db::Field& Sender);
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick(ui::Component* Sender, int AButtonIndex);
    // Appends an advance title of Q_Titulo_Adiantamento's current row, worth at most the limit,
    // after the advance checks (settled, not yet taken) and records it under key 1; false when it
    // was refused. doParceiro: the row names the document's partner instead of the title's.
    bool AdicionaTituloAdiantamento(const text::Decimal& limite, bool doParceiro);

    // The state the header load fills.
    mapeamento::CabecalhoDocumento Cabecalho;
    double codFornec = 0;
    // The supplier found for the issuer at load; the titles are compared with it.
    double codFornecNf = 0;
    double IdEntidade = 0;
    QString UF;
    QString RazaoSocialParceiro;
    int NaturezaEstabelecimento = 0;
    QString NaturezaEstabelecimentoDescricao;
    int EnquadramentoCliente = 0;
    QString EnquadramentoClienteDescricao;
    int EnquadramentoFornecedor = 0;
    QString EnquadramentoFornecedorDescricao;
    text::Decimal nValotTotalNF;
    bool Confere = false;
    bool ExisteRegraCTE = false;
    bool ExisteRegraNFE = false;
    // The entry prefix of the line's CfopDe where the rule was last set from it (ExisteRegraNFE), else 0.
    int m_prefixoRegraNFE = 0;

    // The category's flags.
    double old_Categoria = 0;
    bool permiteAlterarAliqPISCOFINS = false;
    int vPermiteTrasporteInterestadual = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int vCategoriaServico = 0;
    int vIdModalidadeTransporte = 0;
    int V_Categoria_CreditaICMS = 0;
    int V_Categoria_CreditaIPI = 0;
    int solicita_boletim_ocorrencia = 0;
    int contrato_despesa = 0;
    int ordem_compra_animais = 0;
    bool vImpostoEntradaAutomatico = false;
    QVariant vDataImpostoEntradaAutomatico;
    // The category's value at its last real change, so that leaving the edit again with the same
    // value keeps what was linked under it.
    QString categoriaAplicada;

    // Contract instalment.
    QString NumeroTitulo;
    double SeqTituloPagar = 0;

    // The operation-nature rule of the current NF-e line (DefineRegraCFOP).
    QString SQLRegraCFOPNFE;
    // The fiscal classification of the line's material being resolved (0 without one).
    double IdClassificacaoFiscal = 0;
    // One of the linked purchase orders is a direct one.
    bool ordemCompraDireta = false;
    // The document's number as the line messages begin with it; never set on this form.
    QString nNF;

    // ---- Lines: the resolution of the document's lines (first valid category) and the rules every
    // write into a PARA cell runs.
    void buscaDeParaCategoria();
    void rxmDataProdutoChange();
    void AtualizaFatorConversao(const QString& CodigoMaterial, const QString& UnidadeDANFE);
    void BuscaDadosMaterialItens();
    // ordemCompraDireta: the first linked order is a direct one.
    void verificaOrdemCompraDireta();
    // The bound keys of the linked orders in an IN list (":ORDEM0, :ORDEM1, ..."), and their values.
    QString chavesOrdens() const;
    void ligaOrdens(db::Query& q) const;
    // ---- Orders and bulletins linked to the document before the save.
    void b_add_ordemClick(ui::Component* Sender);
    // The order look-up: the issuer's family's open orders of the company; the chosen one joins the
    // list. False when the clerk chose none or one already listed.
    bool escolheOrdemCompra();
    void b_exclui_ordemClick(ui::Component* Sender);
    void btnAdicionaOcAnimaisClick(ui::Component* Sender);
    void btnExcluiOcAnimaisClick(ui::Component* Sender);
    void btnAdicionaBOClick(ui::Component* Sender);
    void btnExcluiBOClick(ui::Component* Sender);
    // Memo_OrdemCompra rebuilt from the order rows, "year/number" a line.
    void atualizaListaOrdemCompra();
    // The order-key list reduced to its distinct keys, the orders' document numbers added.
    void consolidaOrdensCompra();
    // The document number of the order "year/number"; empty when there is none.
    QString buscaNumeroOrdem(const QString& chave);
    bool categoriaExigeOrdemCompra(double categoria);
    // The current line's distribution taken over from its orders' cost split, for the material
    // given; a material that already has rows keeps them.
    void buscaRateioOrdemCompra(double material);
    // ---- Financial distribution of the direct-application lines.
    void BIncluirDistribuicaoClick(ui::Component* Sender);
    void BExcluirDistribuicaoClick(ui::Component* Sender);
    // An account of the company (or of the one it is a branch of) brings its description; an
    // unknown one is refused.
    void RxMDistribuicaoCustoCodigoContaContabilChange(db::Field& Sender);
    void RxMDistribuicaoCustoCodigoObjetoCustoChange();
    // The travel expenses already distributed on the current line.
    text::Decimal ValorTotalDistribuicaoDespesa();
    // The save's generators, run in this order: from the linked orders, the multi-CT-e import's
    // account and cost object, and the freight's related documents.
    void geraRateioOrdemCompra();
    void geraRateioMultiCte();
    void geraRateioFrete();
    // The "Nota Remessa" column, shown when the category records remittance returns.
    void exibeColunaNotaRemessa();
    // The save's refusals of a category that demands an order, a cattle order or a bulletin the
    // clerk did not link; false after the message.
    bool VinculosObrigatoriosInformados();
    // The save's checks before it writes anything, in their order; false (after the message) when
    // one refused and the form stays open for correction.
    bool ConfereAntesDaGravacao();
    // The titles' supplier against the document's, asked once for all rows.
    bool FornecedorTitulosConfirmado();
    // For a CT-e: each related document found, closed or authorised.
    bool DocumentosRelacionadosLancados();
    // A return bulletin of the invoice belongs to a sales order charged by card.
    bool boletimPedidoCartao(double notaEntrada);
    // The client found for the partner when a bulletin is added.
    double ClienteBOCodigo = 0;
    QString ClienteBOCnpj;
    // ExisteRegraNFE and SQLRegraCFOPNFE for the current line.
    virtual void DefineRegraCFOP();
    void ValidaCFOPParaOperacao();
    bool ValidaAlmoxarifadoMaterial(double almoxarifado, double material);
    virtual void validaUnidadeMedida(const QString& unidade_medida);
    // The quantity in units an item stores (QUANTIDADE_UND): its converted quantity.
    virtual text::Decimal quantidadeUnidade(const QString& unidade, const text::Decimal& qtdeConvertida,
        const text::Decimal& produtoQtde, double codigoMaterial);
    // The search button of a lines-grid column (its field name); a tax search does nothing while
    // automatic taxes apply.
    virtual void BotaoPesquisaLinha(const QString& campo);
    void cxGrid1DBBandedTableView1EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(const QVariant& valor);
    void cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(const QString& texto);
    void btnVisualizaRegrasImpostosClick(ui::Component* Sender);

    // ---- Related documents, CT-e import parameters, preview, export and divergence report.
    // A not-found or not-closed incoming document red, a not-authorised outgoing one blue, each
    // showing its panel below the grid (a CT-e only).
    void cxGrid3DBTableView1CustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    // The relation rows of the new incoming invoice, one a related document, and the invoice's
    // kind of related documents; run by the save inside its transaction.
    void gravaDocumentosRelacionados(double notaEntrada);
    // The parameter row of the category and the current line's description, from the parameters of
    // the item insert just run, when the category has none for that description yet; run by the
    // save of a CT-e after each item, inside its transaction.
    void gravaParametrosCte(const db::Params& itemInserido);
    // The CT-e import parameter of a category and a description (compared upper-cased), opened.
    std::unique_ptr<db::Query> Q_parametros_cte(const QVariant& categoria, const QString& descricao);
    void btnPreviewClick(ui::Component* Sender);
    void btn_ExportaExcelNotaEntradaClick(ui::Component* Sender);
    // The divergence report of the company's imports of today, behind the hidden "&Imprimir
    // Divergencias" button (reached by the framework's Ins).
    void B_NovoClick(ui::Component* Sender);
    RelatorioDivergenciaMapeamento Divergencias;

protected:
    // A variant of the form under its own class name.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner, const QString& nomeClasse);
    // The parsed document (null before ExecutaWS).
    xml::Document m_documento;
    bool m_nfe = true;
    int m_contadorTitulos = 1;
    ui::FormOnFirstUse<TF_Nota_Entrada_Detalhe_Item_RegrasImposto> m_regrasImposto;
    // While the form itself fills titles, a supplier written is not a clerk's change.
    bool m_preenchendoTitulos = false;
    // The editors of the titles grid: the supplier's search button, and read-only for advance rows.
    ui::ButtonEditProperties m_editorFornecedor;
    ui::EditProperties m_somenteLeitura;
    // The search editors of the lines grid, by field.
    std::map<QString, std::unique_ptr<ui::ButtonEditProperties>> m_editoresLinhas;
    // The company's PIS/COFINS regime: non-cumulative (INCIDENCIA_TRIB_PIS_COFINS 1 or null).
    bool naoCumulativo();

protected:
    // The value rules of the titles and the distribution whose refusal each generation words and
    // captions its own way.
    enum class RegraValor { FornecedorTitulo, ContaContabil, ObjetoCusto };
    // Refuses the value the rule checked (always throws): this form tells the supplier and the cost
    // object as errors and the account in an information box.
    virtual void recusaRegraValor(RegraValor regra, const QString& texto);
    // The carrier's plan approves its first instalment by the carrier's criterion; the older
    // generations approve it whenever the plan has more than one.
    bool aprovacaoPeloCriterio = true;
    // How the header and items writers treat what differs between the generations that share them.
    struct PoliticaItens {
        // The header's service value is a CT-e's and its products' total an NF-e's (else both
        // follow the category's service flag).
        bool servicoPeloDocumento = false;
        // The credit flags follow each item's situations (else the category's credit flags); the
        // total is the value net of its discount, without the IPI.
        bool creditosPelaSituacao = false;
        // The items keep the document's tax values and their own bases (else each value is
        // recomputed as base x rate and a CT-e's items take the invoice total as base).
        bool valoresDoDocumento = false;
        // The item's entry unit is the material's (the older layouts' lines carry no stock unit).
        bool unidadeEntradaDoMaterial = false;
    };
    PoliticaItens politicaItens;
    // The older generations' save steps: a save after the commit warns and closes the form (true);
    // the entry and issue dates and the category, each refusal its text (after the prefix) in an
    // information box with the focus on its edit; the titles against the document's total in cents.
    bool NotaJaGravada();
    void ConfereDatasECategoria(const QString& prefixo);
    bool TitulosConferemComNota();
    // The save's steps inside its transaction.
    double GravaNotaEntrada();
    // The text of the first PARA cell of the line left empty (soMaterial: the material alone); empty
    // when all are given.
    static QString CampoParaNaoInformado(const db::Dataset& linha, bool soMaterial);
    // Each direct-application material with its lines' net value (and withheld ICMS-ST) and what
    // the distribution's copy gives it.
    struct SomaAplicacaoDireta {
        QString material;
        text::Decimal linhas;
        text::Decimal distribuido;
    };
    std::vector<SomaAplicacaoDireta> SomasAplicacaoDireta(bool comIcmsST);
    void ConfereLinhas();
    void copiaDistribuicao();
    void ConfereAplicacaoDireta();
    void ConfereTotalTitulos();
    bool categoriaDevolucao() const;
    void defineParceiro();
    void insereCabecalho(double nota);
    void gravaOrdensAnimais(double nota);
    void gravaBoletins(double nota);
    void GravaMemoriaFornecedor();
    // The invoice's items, also left in RxMemoryDataAux, and the lines read.
    mapeamento::Agrupamento AgrupaItens();
    void GravaMemoriaDePara(const std::vector<mapeamento::LinhaAgrupada>& linhas);
    void GravaItens(double nota, const std::vector<mapeamento::ItemAgrupado>& itens);
    // The next `quantidade` keys of NORVA_MAT.SQ_ITEM_ENTRADA, in the order they were taken.
    std::vector<double> proximosItens(int quantidade);
    void gravaDistribuicao(double nota);
    void gravaOrdensEntregues(double nota);
    // The species of the titles the save writes.
    virtual double especieTitulo();
    void GravaTitulos(double nota);
    // After the items: the cost rows, delivered orders, titles, related documents and box counts.
    void gravaAposItens(double nota);
    struct Situacao {
        bool encontrada = false;
        int tipo = 0;
        int substituicao = 0;
        int aliquotaZero = 0;
        int custoMedio = 0;
    };
    Situacao situacaoIPI(const QString& codigo);
    Situacao situacaoICMS(const QString& codigo);
    Situacao situacaoPisCofins(const QString& codigo);
    // After the commit.
    void EntregaNotaImportada(double nota, ui::Component* Sender);
    bool ConfirmaOperacaoDestinatario();
    double m_notaGravada = 0;
    double m_codigoCliente = 0;
    double m_ultimoAlmoxarifado = 0;
    // The save's look-ups by key, asked for all the keys at once and consulted item by item: the
    // stock rooms allowed by (room, material), asked for the pairs not known yet.
    void conheceEstoques(const std::vector<std::pair<double, double>>& chaves);
    std::map<std::pair<double, double>, bool> m_estoquesPermitidos;
    // Before the items are written, the (material, unit) of each; a generation whose quantity in
    // units asks the database reads it here for them all.
    virtual void preparaQuantidadesUnidade(const std::vector<std::pair<double, QString>>& chaves);

private:
    void criaTabelas();
    void defineConsultas();
    void montaGradeItens();
    void montaGradeTitulos();
    void montaGradeDocumentos();
    // The read-only grids of the linked orders, cattle orders and bulletins.
    void montaGradesVinculos();
    void posiciona();
    void RxMemoryDataAfterScroll();

protected:
    // Steps of the header load.
    void preparaCarga();
    void leParceiro();
    void mostraDatas();
    void ofereceAdiantamentos();
    void insereTitulosNFe(const text::Decimal& adiantamentos);
    // The carrier's plan or the CT-e's charge entries, less the advances; a rebuild by the category
    // names the carrier and sets the grid's editing.
    void insereTitulosCTe(const text::Decimal& adiantamentos, const QVariant& categoria, bool reconstrucao);
    void leDocumentosRelacionados();
    void insereDocumentoRelacionado(const QString& chave, const QString& especieNaoEncontrado);
    void insereTitulo(const text::Decimal& valor, const QString& numero, const QDate& vencimento,
        const QString& razaoSocial, bool aprovado);
    void insereParcelasTransportadora(const text::Decimal& total, bool reconstrucao);

private:
    void limpaContrato();
    // The "% Redução" column by the ICMS situation of the current line.
    void mostraReducaoIcms();
    // Warns and stops when the document has no supplier.
    void exigeFornecedor();

    // Lines.
    void montaEditoresLinhas();
    void montaGradeDistribuicao();
    void defineEventosLinhas();

protected:
    void editaLinha();
    void postaLinha();
    // A PARA material that does not exist or is blocked: the clerk is told (an import driving the
    // form gets the error); completando: the completion of the line, which this form then ends.
    virtual void materialBloqueado(bool completando);
    // The documents an older layout's CT-e carries, as rows of the related documents; an NF-e's
    // number, series and date come from the company's issued NF-e with its key.
    void insereDocumentosLegados(const std::vector<mapeamento::DocumentoRemetente>& documentos);
    // The PARA value of a DE/PARA table of the category for a DE value; empty when none.
    // The table and columns are literals: the table keys the look-ups kept for the run.
    QString dePara(const char* tabela, const char* colunaDe, const char* colunaPara, const QString& de);
    // The IPI DE key of a situation: the lines repeat a few situations, so each one's key is built once.
    const QString& chaveIPI(const QString& situacao);
    mapeamento::PorTexto<QString> m_chavesIPI;
    // A line cell written as text (an empty text clears it), or from a number of the document (an
    // empty text leaves it as it is).
    void escreve(const char* campo, const QString& valor);
    void escreveNumero(const char* campo, const QString& textoXML);
    void escreveNumero(const char* campo, const mapeamento::NumeroDocumento& numero);
    // A PARA situation that the statement (bound by the parameter) finds no row for is refused
    // with its text and caption; an empty value passes, and so does any value before the load ends.
    // The statement is a literal: it keys the look-ups kept for the run.
    // The text is made only for a refusal.
    void validaSituacaoPara(const char* sql, const char* parametro, const QString& valor,
        const std::function<QString()>& texto, const QString& titulo);
    // The older generations' look-ups: the materials without orders by code and name, the CFOP of
    // the line's rule or of the state kind; the other kinds as this form's.
    QString pesquisaGeracaoAnterior(int Tipo);
    // A refusal the clerk reads in an information box, then a silent stop; without a clerk (the
    // multi-CT-e import) it is the import's error.
    [[noreturn]] static void informaEInterrompe(const QString& texto, const QString& titulo);
    // The supplier's earlier mapping of an NF-e item's product code: the line's PARA material and
    // the fiscal classification the rules take; without one the material cells are emptied.
    bool materialDoFornecedor(const QString& cProd);
    // A CT-e line the category has no parameter for, without automatic taxes: the CFOP and ICMS of
    // the category's tables, IPI "053" for the IPI a CT-e does not carry, no PIS/COFINS, the
    // document's ICMS values and no freight, discount or expenses.
    // The older generations' header load: the header read, the partner (an issuer without entity is
    // told "Entidade não cadastrada" and stops the load), the issue date and the labels.
    void carregaCabecalhoLegado(const mapeamento::CabecalhoDocumento& cabecalho);
    // An NF-e's duplicates as titles, each with its number, due date and value.
    void insereDuplicatasNFe();
    // The document's ICMS and IPI rates, bases and values into the line (an empty text leaves a cell).
    void valoresICMSeIPI(const mapeamento::ICMSDocumento& icms, const mapeamento::IPIDocumento& ipi);
    void linhaCTeSemParametro(
        const QString& cfopPara, const QString& icmsPara, const mapeamento::ICMSDocumento& icms);
    // The rate columns by the line's situations; zera: a situation just written (a CT-e rate its
    // situation does not allow becomes 0).
    void travaAliquotaIcms(bool zera);
    void travaAliquotaIpi(bool zera);
    void travaAliquotaPisCofins(bool zera);
    QString textoRegraNaoEncontrada(const QString& imposto, bool comFornecedor) const;
    std::unique_ptr<RegrasTributacaoAutomatica> m_regrasAutomaticas;
    // The partner's framing the rules take: the client's for a return category, else the supplier's.
    int enquadramento() const;
    void defineAlmoxarifadoAplicacao(const QString& material, bool soDaEmpresa);
    // 'DE' when the issuer's supplier is in the company's state, else 'FE'.
    QString tipoNaturezaEntrada();

private:
    void travaAliquota(const char* aliquota, const char* situacao, const char* sql, bool zera);
    void aplicacaoDiretaMaterial(const QString& material);
    void mostraDistribuicao();
    // Where the rows of an order split come from, and how they are grouped.
    enum class OrigemRateio { Solicitacao, Custo, SolicitacaoAgrupada, CustoAgrupado };
    std::unique_ptr<db::Query> consultaRateioOrdens(double material, OrigemRateio origem);
    // The rows of the query appended for the current line; false when the order values add up to 0.
    bool insereRateioOrdens(db::Query& q, double material, bool doProduto);
    // A new distribution row of the current line, value 0.
    void NovaLinhaDistribuicao();
    void defineRegrasDistribuicao();
    // Shows the trip-expense dialog over the row being added; false when the row was cancelled.
    bool completaDespesaViagem();
    // The listed orders' purchase requests decide the split: by request when one has their process.
    bool rateioPorSolicitacao();
    // buscaRateioOrdemCompra for the current line, when it is of direct application and orders
    // are linked.
    void rateioOrdensLinha();
    void validaCfopPara(const QString& valor);
    void validaCofinsPara(const QString& valor);
    void validaNotaRemessa(const QVariant& valor);
    void linhaCTe();
    void linhaNFe(const xml::Node& det);
    void regraICMS();
    void regraIPI();
    void regraPISCOFINS();
    QString enquadramentoDescricao() const;
    std::map<QString, std::shared_ptr<db::Query>> m_consultasResolucao;
    // The same look-ups under a kind (a literal naming it) and the value asked for: the lines ask
    // for these once per line, so no key text is built for them. A kind may be narrowed by a
    // number (the category of a DE/PARA table).
    struct TipoReferencia {
        const char* tipo;
        double escopo;
        mapeamento::PorTexto<std::shared_ptr<db::Query>> consultas;
    };
    std::vector<TipoReferencia> m_referenciasPorTipo;
    mapeamento::PorTexto<std::shared_ptr<db::Query>>& referenciasDoTipo(const char* tipo, double escopo);
    // A text read of a reference look-up (a DE/PARA table's PARA text of a DE value, the first
    // column of a line's look-up) under its kind (a literal) and scope, kept as the look-up's rows
    // are: the place to keep it, empty until it is read; none while no rows are kept.
    struct TextosLidos {
        const char* tipo;
        double escopo;
        mapeamento::PorTexto<std::optional<QString>> textos;
    };
    std::vector<TextosLidos> m_textosLidos;
    std::optional<QString>* textoLido(const char* tipo, double escopo, const QString& valor);
    // The entry-nature kind of the issuer's and the company's states, kept as their rows are.
    std::optional<QString> m_tipoNaturezaEntrada;
    // The PIS and COFINS rates a PIS/COFINS situation gives under the company's regime, kept as its
    // reference row is.
    struct AliquotasPisCofins {
        std::optional<text::Decimal> pis, cofins;
    };
    mapeamento::PorTexto<std::optional<AliquotasPisCofins>> m_aliquotasPisCofins;
    // Those rates of a situation; none when the situation has no row (which validaCofinsPara refuses).
    std::optional<AliquotasPisCofins> aliquotasPisCofins(const QString& valor);
    // The category's PARA situation and default rates of a COFINS situation of the document (none
    // when the category maps it to none), kept as its reference row is.
    struct PadraoPisCofins {
        bool vazio = true;
        text::Decimal pis, cofins;
        QString para;
    };
    mapeamento::PorTexto<std::optional<PadraoPisCofins>> m_padroesPisCofins;
    // The lines grid's column of a field (a literal): the columns live as long as the form.
    ui::GridDBColumn* colunaLinha(const char* campo);
    std::vector<std::pair<const char*, ui::GridDBColumn*>> m_colunasLinha;
    // The conversion factor of a material and unit (none when it has none), kept as the reference
    // rows are.
    std::map<std::pair<double, QString>, std::optional<QVariant>> m_fatoresConversao;
    bool m_referenciasUmaVez = false;
    // A statement run line after line (a look-up by the line's keys, an insert): built and prepared
    // once per form under its key, closed and bound anew by each use.
    db::Query& consultaRepetida(const QString& chave, std::initializer_list<const char*> linhas,
        std::initializer_list<ParametroConsulta> parametros = {});
    std::map<QString, std::unique_ptr<db::Query>> m_consultasRepetidas;

protected:
    // A look-up of reference rows (the category's DE/PARA tables, tax situations, operation natures,
    // units, the partners' states) opened: while the lines are resolved or saved, once per key for
    // the whole document, its rows kept until that run ends (ReferenciasUmaVez); otherwise afresh.
    std::shared_ptr<db::Query> consultaReferencia(
        const QString& chave, const std::function<std::unique_ptr<db::Query>()>& cria);
    template<class Cria>
    std::shared_ptr<db::Query> consultaReferencia(const char* tipo, const QString& valor, Cria&& cria)
    {
        return consultaReferencia(tipo, 0, valor, std::forward<Cria>(cria));
    }
    template<class Cria>
    std::shared_ptr<db::Query> consultaReferencia(
        const char* tipo, double escopo, const QString& valor, Cria&& cria)
    {
        if (!m_referenciasUmaVez) {
            std::shared_ptr<db::Query> q = cria();
            q->Open();
            return q;
        }
        std::shared_ptr<db::Query>& q = referenciasDoTipo(tipo, escopo)[valor];
        if (!q) {
            q = cria();
            q->Open();
        }
        return q;
    }
    // Reference rows are read afresh by every run, and let go of after it. The lines grid is not
    // told of each line the run writes or visits: it shows them once the run ends.
    class ReferenciasUmaVez {
    public:
        explicit ReferenciasUmaVez(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form)
            : m_form(form)
        {
            m_form.m_consultasResolucao.clear();
            m_form.m_fatoresConversao.clear();
            m_form.m_referenciasPorTipo.clear();
            m_form.m_textosLidos.clear();
            m_form.m_tipoNaturezaEntrada.reset();
            m_form.m_aliquotasPisCofins = {};
            m_form.m_padroesPisCofins = {};
            m_form.m_referenciasUmaVez = true;
            m_form.RxMemoryData.DisableControls();
        }
        ~ReferenciasUmaVez()
        {
            m_form.RxMemoryData.EnableControls();
            m_form.m_referenciasUmaVez = false;
            m_form.m_consultasResolucao.clear();
            m_form.m_fatoresConversao.clear();
            m_form.m_referenciasPorTipo.clear();
            m_form.m_textosLidos.clear();
            m_form.m_tipoNaturezaEntrada.reset();
            m_form.m_aliquotasPisCofins = {};
            m_form.m_padroesPisCofins = {};
        }

    private:
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m_form;
    };

    // While a document line is built, the posts its rules ask for wait for the line's own at the
    // end (termina): the new line is written to the table once, with every value its rules gave it.
    // Should the build stop on an error, a post asked for is made as the build leaves.
    bool m_linhaEmMontagem = false;
    bool m_postagemAdiada = false;
    class LinhaEmMontagem {
    public:
        explicit LinhaEmMontagem(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form)
            : m_form(form)
        {
            m_form.m_linhaEmMontagem = true;
            m_form.m_postagemAdiada = false;
        }
        LinhaEmMontagem(const LinhaEmMontagem&) = delete;
        LinhaEmMontagem& operator=(const LinhaEmMontagem&) = delete;
        void termina()
        {
            m_form.m_linhaEmMontagem = false;
            m_form.postaLinha();
        }
        ~LinhaEmMontagem()
        {
            if (!m_form.m_linhaEmMontagem)
                return;
            m_form.m_linhaEmMontagem = false;
            if (m_form.m_postagemAdiada) {
                try {
                    m_form.postaLinha();
                } catch (...) { // the build's own error is the one reported
                }
            }
        }

    private:
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m_form;
    };

private:
    std::optional<bool> m_naoCumulativo;

protected:
    // ---- The line build's look-ups, answered once per distinct key
    // The form generation whose statements the build runs.
    enum class GeracaoCarga { Atual, Segunda, Primeira };
    // What the mapping memory holds for a supplier's product code.
    struct MaterialFornecedorCarga {
        QString codigo;
        double codigoNumero = 0;
        double fornecedor = 0;
        double classificacao = 0;
    };
    struct DadosMaterialCarga {
        QString nome, unidade, uso;
    };
    struct AlmoxarifadoCarga {
        QVariant almoxarifado;
        int direta = 0;
        QVariant empresa;
    };
    // The answers of one build: a key absent from a map was not looked up (its own statement runs).
    struct CargaLinhas {
        GeracaoCarga geracao = GeracaoCarga::Atual;
        // By product code: the memory's material (none where it holds none) and the place of the
        // code's units among the document's (-1 for a code the document does not carry).
        struct FornecedorCarga {
            std::optional<MaterialFornecedorCarga> achado;
            int unidades = -1;
        };
        std::unordered_map<QString, FornecedorCarga> fornecedor;
        std::map<double, int> aplicacaoDireta;
        // By material and the document's unit in capitals.
        mapeamento::PorMaterialUnidade<std::optional<DadosMaterialCarga>> dados;
        std::map<double, std::optional<std::pair<QString, QString>>> nomeUnidade;
        std::map<double, std::optional<AlmoxarifadoCarga>> almoxarifado;
        // The units (and factors) of the materials in `materiais`, whole.
        std::vector<double> materiais;
        mapeamento::PorMaterialUnidade<QVariant> fatores;
        mapeamento::PorMaterialUnidade<bool> conversoes;
        bool temMaterial(double material) const;
        // The product code and unit of each item, in the document's order, with the address of the
        // bytes each was read from (null where a text is not one node's).
        struct TextosItem {
            const char* bytesCodigo = nullptr;
            const char* bytesUnidade = nullptr;
            QString codigo, unidade;
            const FornecedorCarga* fornecedor = nullptr; // the code's entry; null for an empty code
        };
        std::vector<TextosItem> itens;
        std::size_t proximoItem = 0;
        // The item whose texts textosDoItem gave last, so that its code is not looked up again.
        const TextosItem* itemDado = nullptr;
    };
    // The texts of an item's product code and unit: those the load read from the same bytes, for
    // the item the load met next; read from the elements otherwise.
    void textosDoItem(
        xml::ElementView codigo, xml::ElementView unidade, QString& textoCodigo, QString& textoUnidade);
    // Looks the document's product codes up in the memory, then the materials found, in blocks of
    // bound keys; the answers serve the build that follows.
    void preparaCargaLinhas(const xml::Node& info, GeracaoCarga geracao);
    // A code the build did not look up runs its own statement (legado: the older generations').
    std::optional<MaterialFornecedorCarga> materialFornecedorCarga(const QString& cProd, bool legado);
    std::unique_ptr<CargaLinhas> m_carga;
    // The answers are let go of when the build ends: later edits read the server's current data.
    class CargaDaMontagem {
    public:
        CargaDaMontagem(
            TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form, const xml::Node& info, GeracaoCarga geracao)
            : m_form(form)
        {
            m_form.preparaCargaLinhas(info, geracao);
        }
        CargaDaMontagem(const CargaDaMontagem&) = delete;
        CargaDaMontagem& operator=(const CargaDaMontagem&) = delete;
        ~CargaDaMontagem() { m_form.m_carga.reset(); }

    private:
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m_form;
    };
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
