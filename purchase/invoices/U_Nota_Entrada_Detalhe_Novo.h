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
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Documentos.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Energia.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Estado.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Financeiro.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Frete.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Identificacao.h"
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
    DetalheNotaIdentificacao Identificacao { *this, this, &Panel1 };
    ui::Label& imgChaveValidaSefaz = Identificacao.imgChaveValidaSefaz;
    ui::DBEdit& DBEdit5 = Identificacao.DBEdit5;
    ui::SpeedButton& b_empresa = Identificacao.b_empresa;
    ui::DBDateEdit& DBDateEdit1 = Identificacao.DBDateEdit1;
    ui::DBDateEdit& dbDataEmissao = Identificacao.dbDataEmissao;
    ui::DBEdit& DBEdit28 = Identificacao.DBEdit28;
    ui::SpeedButton& b_categoria = Identificacao.b_categoria;
    ui::DBEdit& DBEdit1 = Identificacao.DBEdit1;
    ui::Label& Label1 = Identificacao.Label1;
    ui::DBEdit& DBEdtModeloDocumento = Identificacao.DBEdtModeloDocumento;
    ui::DBEdit& DBEdit_ChaveAcessoNFe = Identificacao.DBEdit_ChaveAcessoNFe;
    ui::DBEdit& DBEdit3 = Identificacao.DBEdit3;

    DetalheNotaDocumentos Documentos { *this, this, &Panel1 };
    OwnedQuery& qryOrdCompAnimais = Documentos.qryOrdCompAnimais;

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

    // Datasets: each reopened in code on the invoice's key.
    OwnedQuery Q_Parametros { this, QStringLiteral("Q_Parametros") };
    OwnedQuery Q_VerificaNotasReferenciadas { this, QStringLiteral("Q_VerificaNotasReferenciadas") };
    OwnedQuery Q_EspecieSerie { this, QStringLiteral("Q_EspecieSerie") };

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
    QString BuscaRessarcimentoAutomatico();
    bool PossuiBoletimPedidoCartao(double sequencialNotaEntrada);

    // Handlers and routines whose rules belong to other parts of the form; they are in place so
    // that the showing can call them, and do nothing yet.
    void DBEdit28Exit(ui::Component* Sender);

    // Wiring of the header's look-ups, category, saving and totals; called once by the constructor.
    void ligaCabecalhoNota();

    // Header fields and look-ups.
    void HeaderKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // Entry category application.
    void b_categoriaClick(ui::Component* Sender);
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
    void botoesSituacao();
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
