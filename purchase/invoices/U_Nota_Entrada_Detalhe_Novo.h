#pragma once

// The detail form of one incoming invoice. It edits the list form's invoice dataset through the
// list's data source; one instance lives with the list form and is reused for every invoice. Its
// child lists (items, orders, taxes, freight, distribution, titles, equipment, export invoices,
// related documents, attachments, divergences) are queries of their own, reopened on the invoice's
// key each time the form is shown and when the lower page changes.

#include <QString>
#include <QVariant>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Anexos.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Conferencia.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Contabil.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Energia.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Estado.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Financeiro.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Frete.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Impostos.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Invoices.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Itens.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Relacionados.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Totais.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Transporte.h"

class TF_Nota_Entrada_Novo;

// Set while an import creates and opens a new invoice without a user; the list form's alter
// clears it.
extern bool NotaGeradaPorImportacao;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
public:
    explicit TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista);
    ~TF_Nota_Entrada_Detalhe_Novo() override;

    // The list form whose invoice dataset this form edits.
    TF_Nota_Entrada_Novo& Lista;

    ui::SpeedButton b_conferir_nota { this, QStringLiteral("b_conferir_nota"), &ToolBar1 };
    ui::SpeedButton btnProtocolo { this, QStringLiteral("btnProtocolo"), &ToolBar1 };
    ui::MenuItem FecharNota1 { this, QStringLiteral("FecharNota1"), &PopupMenu1 };
    ui::MenuItem BaixarDivergncias1 { this, QStringLiteral("BaixarDivergncias1"), &PopupMenu1 };
    ui::MenuItem ReabrirDivergncias1 { this, QStringLiteral("ReabrirDivergncias1"), &PopupMenu1 };
    ui::MenuItem Protocolo1 { this, QStringLiteral("Protocolo1"), &PopupMenu1 };

    // Header: the invoice's identification on the left, its links to other documents on the right.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Panel pnTopoEsquerdo { this, QStringLiteral("pnTopoEsquerdo"), &Panel1 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &pnTopoEsquerdo };
    ui::SpeedButton b_empresa { this, QStringLiteral("b_empresa"), &pnTopoEsquerdo };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &pnTopoEsquerdo };
    ui::Label Label1 { this, QStringLiteral("Label1"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &pnTopoEsquerdo };
    // Placeholders shown over the empty partner code and CNPJ.
    ui::Edit edtCodigoTransparente { this, QStringLiteral("edtCodigoTransparente"), &pnTopoEsquerdo };
    ui::SpeedButton b_fornecedor { this, QStringLiteral("b_fornecedor"), &pnTopoEsquerdo };
    ui::DBEdit DBEdtCNPJPessoa { this, QStringLiteral("DBEdtCNPJPessoa"), &pnTopoEsquerdo };
    ui::Edit edtCNPJTransparente { this, QStringLiteral("edtCNPJTransparente"), &pnTopoEsquerdo };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &pnTopoEsquerdo };
    ui::Label Label2 { this, QStringLiteral("Label2"), &pnTopoEsquerdo };
    ui::DBDateEdit DBDateEdit1 { this, QStringLiteral("DBDateEdit1"), &pnTopoEsquerdo };
    ui::Label Label28 { this, QStringLiteral("Label28"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit28 { this, QStringLiteral("DBEdit28"), &pnTopoEsquerdo };
    ui::SpeedButton b_categoria { this, QStringLiteral("b_categoria"), &pnTopoEsquerdo };
    ui::DBText dbcategoria { this, QStringLiteral("dbcategoria"), &pnTopoEsquerdo };
    ui::Label Label30 { this, QStringLiteral("Label30"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit_ChaveAcessoNFe { this, QStringLiteral("DBEdit_ChaveAcessoNFe"), &pnTopoEsquerdo };
    // Shown while the invoice's key was validated at the tax authority (an imported invoice).
    ui::Label imgChaveValidaSefaz { this, QStringLiteral("imgChaveValidaSefaz"), &pnTopoEsquerdo };
    ui::Panel PnConsultaChaveAcesso { this, QStringLiteral("PnConsultaChaveAcesso"), &pnTopoEsquerdo };
    ui::SpeedButton SBConsultaSEFAZ { this, QStringLiteral("SBConsultaSEFAZ"), &PnConsultaChaveAcesso };
    ui::SpeedButton SBSinconizaSEFAZ { this, QStringLiteral("SBSinconizaSEFAZ"), &PnConsultaChaveAcesso };
    ui::SpeedButton btnSefazOk { this, QStringLiteral("btnSefazOk"), &PnConsultaChaveAcesso };
    ui::SpeedButton btnSefazErro { this, QStringLiteral("btnSefazErro"), &PnConsultaChaveAcesso };
    ui::Label LblResultadoSefaz { this, QStringLiteral("LblResultadoSefaz"), &PnConsultaChaveAcesso };
    ui::Label Label9 { this, QStringLiteral("Label9"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit31 { this, QStringLiteral("DBEdit31"), &pnTopoEsquerdo };
    ui::SpeedButton b_indice { this, QStringLiteral("b_indice"), &pnTopoEsquerdo };
    ui::DBText DBText10 { this, QStringLiteral("DBText10"), &pnTopoEsquerdo };
    ui::Label Label10 { this, QStringLiteral("Label10"), &pnTopoEsquerdo };
    ui::DBLookupComboBox DBLookupComboBox1 { this, QStringLiteral("DBLookupComboBox1"), &pnTopoEsquerdo };
    ui::Label Label6 { this, QStringLiteral("Label6"), &pnTopoEsquerdo };
    ui::DBEdit DBEdtModeloDocumento { this, QStringLiteral("DBEdtModeloDocumento"), &pnTopoEsquerdo };
    ui::Label Label3 { this, QStringLiteral("Label3"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &pnTopoEsquerdo };
    ui::Label Label4 { this, QStringLiteral("Label4"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &pnTopoEsquerdo };
    ui::Label Label7 { this, QStringLiteral("Label7"), &pnTopoEsquerdo };
    ui::DBDateEdit dbDataEmissao { this, QStringLiteral("dbDataEmissao"), &pnTopoEsquerdo };
    ui::Panel panel_propriedade { this, QStringLiteral("panel_propriedade"), &pnTopoEsquerdo };
    ui::Label Label11 { this, QStringLiteral("Label11"), &panel_propriedade };
    ui::DBEdit DBEdit32 { this, QStringLiteral("DBEdit32"), &panel_propriedade };
    ui::SpeedButton b_propriedade { this, QStringLiteral("b_propriedade"), &panel_propriedade };
    ui::DBText DBText15 { this, QStringLiteral("DBText15"), &panel_propriedade };
    ui::Label Label8 { this, QStringLiteral("Label8"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &pnTopoEsquerdo };
    ui::Label Label29 { this, QStringLiteral("Label29"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit25 { this, QStringLiteral("DBEdit25"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit30 { this, QStringLiteral("DBEdit30"), &pnTopoEsquerdo };
    ui::Label Label12 { this, QStringLiteral("Label12"), &pnTopoEsquerdo };
    ui::DBEdit dbNFOrigem { this, QStringLiteral("dbNFOrigem"), &pnTopoEsquerdo };
    ui::SpeedButton b_NF_Origem { this, QStringLiteral("b_NF_Origem"), &pnTopoEsquerdo };
    ui::DBEdit dbSerieOrigem { this, QStringLiteral("dbSerieOrigem"), &pnTopoEsquerdo };

    ui::Panel Panel7 { this, QStringLiteral("Panel7"), &Panel1 };
    ui::Panel PnRecepcao { this, QStringLiteral("PnRecepcao"), &Panel7 };
    ui::Label Label13 { this, QStringLiteral("Label13"), &PnRecepcao };
    ui::DBEdit DBEdit16 { this, QStringLiteral("DBEdit16"), &PnRecepcao };
    ui::GroupBox grbContratoDespesas { this, QStringLiteral("grbContratoDespesas"), &Panel7 };
    ui::DBEdit edtContrato { this, QStringLiteral("edtContrato"), &grbContratoDespesas };
    ui::SpeedButton btnContrato { this, QStringLiteral("btnContrato"), &grbContratoDespesas };
    ui::DBText txtContrato { this, QStringLiteral("txtContrato"), &grbContratoDespesas };
    ui::DBEdit edtParcela { this, QStringLiteral("edtParcela"), &grbContratoDespesas };
    ui::SpeedButton btnParcela { this, QStringLiteral("btnParcela"), &grbContratoDespesas };
    ui::DBText txtValor { this, QStringLiteral("txtValor"), &grbContratoDespesas };
    ui::DBDateEdit edtDataVencimento { this, QStringLiteral("edtDataVencimento"), &grbContratoDespesas };
    ui::Panel PnlContaCorrente { this, QStringLiteral("PnlContaCorrente"), &Panel7 };
    ui::Label Label14 { this, QStringLiteral("Label14"), &PnlContaCorrente };
    ui::DBEdit DBContaCorrente { this, QStringLiteral("DBContaCorrente"), &PnlContaCorrente };
    ui::Panel Pnl_FechamentoComissaEntidade { this, QStringLiteral("Pnl_FechamentoComissaEntidade"),
        &Panel7 };
    ui::Label lblFechamentoComissaoEntidade { this, QStringLiteral("lblFechamentoComissaoEntidade"),
        &Pnl_FechamentoComissaEntidade };
    ui::DBEdit DBE_ComissaoEntidade { this, QStringLiteral("DBE_ComissaoEntidade"),
        &Pnl_FechamentoComissaEntidade };
    ui::GroupBox gbCartaFrete { this, QStringLiteral("gbCartaFrete"), &Panel7 };
    ui::DBText DBTextCartaFrete { this, QStringLiteral("DBTextCartaFrete"), &gbCartaFrete };
    ui::DBText DBTextCteCartaFrete { this, QStringLiteral("DBTextCteCartaFrete"), &gbCartaFrete };
    ui::GroupBox GroupBox2 { this, QStringLiteral("GroupBox2"), &Panel7 };
    ui::SpeedButton SpeedButton8 { this, QStringLiteral("SpeedButton8"), &GroupBox2 };
    ui::SpeedButton SpeedButton9 { this, QStringLiteral("SpeedButton9"), &GroupBox2 };
    ui::Grid grd_BO { this, QStringLiteral("grd_BO"), &GroupBox2 };
    ui::GridDBTableView view_BO { this, QStringLiteral("view_BO"), &grd_BO };
    ui::GroupBox GRB_RegraFinanceira { this, QStringLiteral("GRB_RegraFinanceira"), &GroupBox2 };
    ui::DBRadioGroup cxDB_RegraFinanceira { this, QStringLiteral("cxDB_RegraFinanceira"),
        &GRB_RegraFinanceira };
    ui::GroupBox groupOrdemCompraAnimais { this, QStringLiteral("groupOrdemCompraAnimais"), &Panel7 };
    ui::SpeedButton btnAdicionaOc { this, QStringLiteral("btnAdicionaOc"), &groupOrdemCompraAnimais };
    ui::SpeedButton btnExcluiOc { this, QStringLiteral("btnExcluiOc"), &groupOrdemCompraAnimais };
    ui::Grid grd_OrdCompAnimais { this, QStringLiteral("grd_OrdCompAnimais"), &groupOrdemCompraAnimais };
    ui::GridDBTableView view_OrdCompAnimais { this, QStringLiteral("view_OrdCompAnimais"),
        &grd_OrdCompAnimais };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1"), &Panel7 };
    ui::SpeedButton b_add_ordem { this, QStringLiteral("b_add_ordem"), &GroupBox1 };
    ui::SpeedButton b_exclui_ordem { this, QStringLiteral("b_exclui_ordem"), &GroupBox1 };
    ui::Grid grd_OrdemCompra { this, QStringLiteral("grd_OrdemCompra"), &GroupBox1 };
    ui::GridDBTableView view_OrdemCompra { this, QStringLiteral("view_OrdemCompra"), &grd_OrdemCompra };
    ui::Panel panel_Solicitante { this, QStringLiteral("panel_Solicitante"), &GroupBox1 };
    ui::Label Label15 { this, QStringLiteral("Label15"), &panel_Solicitante };
    ui::DBEdit DBEdit11 { this, QStringLiteral("DBEdit11"), &panel_Solicitante };
    ui::SpeedButton b_solicitante { this, QStringLiteral("b_solicitante"), &panel_Solicitante };
    ui::DBText DBText16 { this, QStringLiteral("DBText16"), &panel_Solicitante };
    ui::GroupBox grbOrdemAbastecimento { this, QStringLiteral("grbOrdemAbastecimento"), &Panel7 };
    ui::Grid grd_OrdemAbastecimento { this, QStringLiteral("grd_OrdemAbastecimento"),
        &grbOrdemAbastecimento };
    ui::GridDBTableView view_OrdemAbastecimento { this, QStringLiteral("view_OrdemAbastecimento"),
        &grd_OrdemAbastecimento };
    ui::Panel Panel25 { this, QStringLiteral("Panel25"), &Panel7 };
    ui::Label Label16 { this, QStringLiteral("Label16"), &Panel25 };
    ui::DBText DBText6 { this, QStringLiteral("DBText6"), &Panel25 };
    ui::Label Label17 { this, QStringLiteral("Label17"), &Panel25 };
    ui::DBText DBText7 { this, QStringLiteral("DBText7"), &Panel25 };

    // Upper page control: transport, accounting and energy data of the header.
    ui::Panel pnlPageControl2 { this, QStringLiteral("pnlPageControl2") };
    ui::PageControl PageControl2 { this, QStringLiteral("PageControl2"), &pnlPageControl2 };
    DetalheNotaTransporte Transporte { *this, this, &PageControl2 };
    DetalheNotaContabil Contabil { *this, this, &PageControl2 };
    OwnedQuery& Q_ContaContabil = Contabil.Q_ContaContabil;
    DetalheNotaEnergia Energia { *this, this, &PageControl2 };

    DetalheNotaTotais Totais { *this, this, nullptr };

    // Lower page control: the invoice's children.
    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };

    DetalheNotaItens Itens { *this, this, &PageControl1 };
    ui::TabSheet& TabSheetItens = Itens.TabSheetItens;

    DetalheNotaImpostos Impostos { *this, this, &PageControl1 };

    DetalheNotaFrete Frete { *this, this, &PageControl1 };

    DetalheNotaFinanceiro Financeiro { *this, this, &PageControl1 };

    DetalheNotaEquipamento Equipamento { *this, this, &PageControl1 };

    DetalheNotaInvoices Invoices { *this, this, &PageControl1 };

    DetalheNotaRelacionados Relacionados { *this, this, &PageControl1 };

    DetalheNotaAnexos Anexos { *this, this, &PageControl1 };

    DetalheNotaConferencia Conferencia { *this, this, &PageControl1 };

    // Clears the tax authority's result line of the access-key panel while that panel is shown.
    ui::Timer TimerSefaz { this, QStringLiteral("TimerSefaz") };

    // Datasets: each reopened in code on the invoice's key.
    OwnedQuery Q_Parametros { this, QStringLiteral("Q_Parametros") };
    OwnedQuery Q_Ordem_Compra_Entregue { this, QStringLiteral("Q_Ordem_Compra_Entregue") };
    db::DataSource DS_Ordem_Compra_Entregue { &Q_Ordem_Compra_Entregue };
    OwnedQuery Q_BO { this, QStringLiteral("Q_BO") };
    db::DataSource DS_BO { &Q_BO };
    OwnedQuery Q_OrdemAbastecimento { this, QStringLiteral("Q_OrdemAbastecimento") };
    db::DataSource DS_OrdemAbastecimento { &Q_OrdemAbastecimento };
    OwnedQuery Q_VerificaNotasReferenciadas { this, QStringLiteral("Q_VerificaNotasReferenciadas") };
    OwnedQuery Q_CartaFrete { this, QStringLiteral("Q_CartaFrete") };
    db::DataSource DS_CartaFrete { &Q_CartaFrete };
    OwnedQuery Q_EspecieSerie { this, QStringLiteral("Q_EspecieSerie") };
    OwnedQuery Q_UF { this, QStringLiteral("Q_UF") };
    db::DataSource DS_UF { &Q_UF };

    // The invoice's cattle purchase orders, the commitment's ledger account and the next own NF-e
    // number, read by the checks before a post.
    OwnedQuery qryOrdCompAnimais { this, QStringLiteral("qryOrdCompAnimais") };
    db::DataSource DS_OrdCompAnimais { &qryOrdCompAnimais };
    OwnedQuery Q_NumeroNFe { this, QStringLiteral("Q_NumeroNFe") };

    // The category's rules and the state of the showing.
    EstadoCategoriaNota regrasCategoria;
    EstadoExibicaoNota exibicao;
    // The names the list form and its checks use.
    QString& ErroChaveAcessoSefaz = exibicao.ErroChaveAcessoSefaz;
    int& vNFE_Produtor_Rural = regrasCategoria.vNFE_Produtor_Rural;
    int& plano_contas_unificado = exibicao.plano_contas_unificado;
    bool& valida_ordem_compra_animais = exibicao.valida_ordem_compra_animais;
    int& contrato_despesa = regrasCategoria.contrato_despesa;
    // The partner edit that the partner checks focus again when they refuse a value.
    ui::Control* ctrl = nullptr;

    // Switches the partner fields to the customer (1) or to the supplier (anything else).
    void HabilitaFornecedorOuCliente(int devolucao);
    // True when the invoice's category asks for purchase orders issued before the invoice.
    bool validar_emissao_compra();
    // Reads the commitment's ledger account for the invoice's company into Q_ContaContabil.
    void verifica_conta_contabil(const QVariant& codigoEmpenho);
    // The situation letter of the invoice's own NF-e; "D" when it has none.
    QString retornaSituacaoNfe(double sequencialNotaEntrada);

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::Component* Sender);
    void PageControl1Change(ui::Component* Sender);
    // Unlocks (true) or locks (false) the screen for editing.
    void ativaDesativaTela(bool status);

    // The commit hook of every save: posts the invoice's product reclassification to the webhook
    // integration. That integration is not part of this module yet, so nothing is posted.
    void EnviaReclassificacao(bool exclusao);

    void exibePageControlInferior();
    void HabilitaTelaSituacaoNota(bool habilita);
    void atualizaConsultaChaveAcesso();
    void habilitaDesabilitaCampos();
    QString BuscaRessarcimentoAutomatico();
    bool PossuiBoletimPedidoCartao(double sequencialNotaEntrada);
    void ExibeCamposTransparentes();
    void TimerSefazTimer(ui::Component* Sender);

    // Handlers and routines whose rules belong to other parts of the form; they are in place so
    // that the showing can call them, and do nothing yet.
    void DBEdit28Exit(ui::Component* Sender);
    void configuraPropriedadeRural();
    void edtParcelaExit(ui::Component* Sender);
    void b_add_ordemClick(ui::Component* Sender);
    void b_exclui_ordemClick(ui::Component* Sender);
    void btnAdicionaOcClick(ui::Component* Sender);
    void btnExcluiOcClick(ui::Component* Sender);

    // Wiring of the header's look-ups, category, saving and totals; called once by the constructor.
    void ligaCabecalhoNota();

    // Header fields and look-ups.
    void HeaderKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_fornecedorClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit_ChaveAcessoNFeExit(ui::Component* Sender);
    void b_solicitanteClick(ui::Component* Sender);
    void b_NF_OrigemClick(ui::Component* Sender);
    void b_empresaClick(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void b_moedaClick(ui::Component* Sender);
    void DBEdit31Exit(ui::Component* Sender);
    void b_propriedadeClick(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);

    // Entry category application.
    void b_categoriaClick(ui::Component* Sender);
    void ExibeChaveAcesso();
    bool ExibeRegraFinanceiraDevolucao();
    // One more than the company's highest own number of the invoice's species and series.
    double ProximoNumeroProprio();

    // Saving, new invoice and header totals.
    void Grava() override;
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void AtualizaValorNota();
    double ValorNotaTransferenciaICMS(double SequencialNotaEntrada);
    void AtualizaDataSetNota();
    void Verifica_Divergencia();

    // Closing and due-date support routines.
    bool VerificaInventarioFinalizado(const QString& acao);
    void IncluiAdiantamentoOrdemCompra(
        db::Dataset& adiantamentos, db::Dataset& ordens, double valorTotal, double sequencialNotaEntrada);
    QString BuscaVencimentoCondicaoPagamento(int modo, QString& vencimento);
    QString RetornaCodigoOrgaoSefaz(const QString& uf);
    QString RetornaUFOrgaoSefaz(int codigo);

    // Reading and saving the invoice; the pages and groups of the form use these too.
    // The partner checks: an inactive entity is refused; otherwise the partner's CNPJ, name and
    // state are copied into the invoice (cleared for an unknown code).
    void ValidaFornecedorNota();
    void ValidaClienteNota();
    void validaParceiro(bool cliente);
    // Offers the partner's carrier for the transport page; the carrier rules are not part of this
    // module yet, so it changes nothing.
    void AtualizaTransportadoraParceiro();
    // Looks the access key up at the tax authority's document service; that service is not part of
    // this module yet, so nothing is queried.
    void ConsultaChaveDocumentoDestinado();
    void ligaCampo(ui::DataBinding& controle, const QString& campo);
    void montaDatasets();
    void montaTela();
    void montaLayout();
    db::Field* campo(const QString& nome) const;
    QString situacao() const;
    double chaveNota() const;
    bool emInsercao() const;
    bool emEdicao() const;
    // Opens a query again with the invoice's key bound to its parameter.
    void reabreComChave(
        db::Query& query, const QString& parametro = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // Runs an anonymous PL/SQL block of the server with the invoice's key; it commits on its own.
    void executaBloco(const QString& chamada);
    // Saves the header through the record form's save and puts it back into edit state.
    void gravaCabecalho();
    void geraItens();
    void leCategoria();
    bool dataCustoValida() const;
    void habilitaRegraFinanceira();
    void botoesSituacao();
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
