#pragma once

// The detail form of one incoming invoice. It edits the list form's invoice dataset through the
// list's data source; one instance lives with the list form and is reused for every invoice. Its
// child lists (items, orders, taxes, freight, distribution, titles, equipment, export invoices,
// related documents, attachments, divergences) are queries of their own, reopened on the invoice's
// key each time the form is shown and when the lower page changes.

#include <memory>
#include <optional>

#include <QDate>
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
#include "platform/ui/VisibleState.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Anexos.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Boletim.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Conferencia.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Contabil.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Documentos.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Energia.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Estado.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Financeiro.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Frete.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Identificacao.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Impostos.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Invoices.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Itens.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Recepcao.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Regras.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Relacionados.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Sefaz.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Sincronizacao.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Totais.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Transporte.h"
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Detalhe_Novo.h"

class TF_Nota_Entrada_Novo;
class TF_Nota_Entrada_Detalhe_Item_Novo;
struct CategoriaNotaEntrada;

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
    // The carrier, modality and cities of the transport page.
    DetalheNotaTransportadora Transportadora { *this, this };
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

    // The rules guarding the links to commercial invoices, the item selection and the energy page.
    DetalheNotaRegras Regras { *this, this };
    // The item form while it is shown, where the import check sends the person to the field to fill.
    TF_Nota_Entrada_Detalhe_Item_Novo* FormItem = nullptr;
    // The current item's import declaration and customs values, for an import category; refuses the
    // first missing one with a warning and a quiet stop.
    void validaDadosImportacao();
    // The items whose selection box is ticked.
    int QuantidadeItensSelecionados();

    // Datasets: each reopened in code on the invoice's key.
    OwnedQuery Q_Parametros { this, QStringLiteral("Q_Parametros") };
    OwnedQuery Q_VerificaNotasReferenciadas { this, QStringLiteral("Q_VerificaNotasReferenciadas") };
    OwnedQuery Q_EspecieSerie { this, QStringLiteral("Q_EspecieSerie") };

    // The next own NF-e number, also read by the checks before a post.
    OwnedQuery Q_NumeroNFe { this, QStringLiteral("Q_NumeroNFe") };

    // The manager's synchronisation of the access-key panel and the webhook's reclassification notice.
    DetalheNotaSincronizacao Sincronizacao { *this, this };
    // The access key's situation at the central XML document service.
    DetalheNotaSefaz Sefaz { *this, this };
    // The return occurrence bulletins attached to a return invoice.
    DetalheNotaBoletim Boletim { *this, this };
    // The physical reception, the console's conference tabs, their drawing and the payment protocol.
    DetalheNotaRecepcao Recepcao { *this, this };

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

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    // Puts the pages, tabs, panels, buttons and captions back as the form was built, so that the
    // next invoice shown sets them from itself alone and nothing of the previous one stays.
    void reiniciaTela();
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::Component* Sender);
    void PageControl1Change(ui::Component* Sender);
    // Unlocks (true) or locks (false) the screen for editing.
    void ativaDesativaTela(bool status);
    // The F3 key of a coded header field clicks its look-up button.
    void HeaderKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // Switches the partner fields to the customer (1) or to the supplier (anything else).
    void HabilitaFornecedorOuCliente(int devolucao);
    // True when the invoice's category asks for purchase orders issued before the invoice.
    bool validar_emissao_compra();
    // Reads the commitment's ledger account for the invoice's company into Q_ContaContabil.
    void verifica_conta_contabil(const QVariant& codigoEmpenho);
    // The situation letter of the invoice's own NF-e; "D" when it has none.
    QString retornaSituacaoNfe(double sequencialNotaEntrada);

    // The commit hook of every save, where the product reclassification of an invoice just closed
    // or reopened is posted to the webhook integration.
    void EnviaReclassificacao(bool exclusao);
    // The upper page control is shown while one of its pages is.
    void exibePageControlInferior();
    // Enables (or disables, for an invoice sent for analysis) the header, the closing and the
    // pages, the items and conference pages excepted.
    void HabilitaTelaNota(bool habilita);
    QString BuscaRessarcimentoAutomatico();
    bool PossuiBoletimPedidoCartao(double sequencialNotaEntrada);

    // The entry category: its look-up, its application to the invoice being edited, the financial
    // rule of returns from the date the system applies it, the next own number.
    void b_categoriaClick(ui::Component* Sender);
    void DBEdit28Exit(ui::Component* Sender);
    bool NovaDevolucaoFinanceira();
    bool NovaDevolucaoFinanceira(const QDate& entrada);
    double ProximoNumeroProprio();

    // Saving, a new invoice and the header totals kept from the items.
    void Grava() override;
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void AtualizaValorNota();
    double ValorNotaTransferenciaICMS(double SequencialNotaEntrada);
    void AtualizaDataSetNota();
    // The divergence check of the closing and of every save: the invoice validated by the server
    // and classified "D", "V" or "F" by its open divergences (in memory; the caller saves).
    void Verifica_Divergencia();

    // Closing and reopening (the closing button's caption decides). An import closes the invoice it
    // has just created without a user: NotaGeradaPorImportacao set, the new key in
    // exibicao.SequenceNotaEntradaImportacao; a divergence met sets exibicao.encontrouDivergencia.
    void b_conferir_notaClick(ui::Component* Sender);
    // Settlement of the warnings of an invoice in "V".
    void b_baixarClick(ui::Component* Sender);
    // True, after its message, when a closed ICMS/IPI or PIS/COFINS assessment covers the entry date.
    bool VerificaApuracaoFechada(double sequencialNota);
    // Refuses, after its message, while the validated invoice has a mandatory divergence.
    void verificaAdvertenciaObrigatoria();
    // Workflow mode: the warnings' justification files a pending approval request.
    void verificaAdvertencia();
    // The divergence list the check shows; created on first use, released with the form.
    std::unique_ptr<TF_Consulta_Divergencia_Detalhe_Novo> divergenciasDetalhe;

    // Support routines of the closing and of the payable titles.
    bool VerificaInventarioFinalizado(const QString& acao);
    void IncluiAdiantamentoOrdemCompra(
        db::Dataset& adiantamentos, db::Dataset& ordens, double valorTotal, double sequencialNotaEntrada);
    QString BuscaVencimentoCondicaoPagamento(int modo, QString& vencimento);
    QString RetornaCodigoOrgaoSefaz(const QString& uf);
    QString RetornaUFOrgaoSefaz(int codigo);

    // Reading and saving the invoice; the pages and groups of the form use these too.
    db::Field* campo(const QString& nome) const;
    // A column of the invoice; null, empty or 0 when the invoice has no such column.
    QVariant valorNota(const char* nome) const;
    QString textoNota(const char* nome) const;
    double numeroNota(const char* nome) const;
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
    // The server generates the invoice's items from its documents.
    void geraItens();
    // The invoice enters on or after the date the system starts keeping the financial distribution.
    bool dataCustoValida() const;
    // The buttons and menu items of the divergences and the protocol, by the invoice's situation.
    void botoesSituacao();
    // Every path that writes to the invoice asks first: the stored invoice closed, cancelled, denied,
    // sent for analysis or awaiting approval refuses the write with a message (silent abort after it).
    void verificaNotaEditavel();
    // The stored invoice takes no write now (the same rule, without the message).
    bool notaBloqueada();

private:
    // The controls as the form was built, put back by reiniciaTela.
    ui::VisibleState m_telaInicial;
    // The steps of the closing and reopening, and of the settlement.
    struct SituacaoLembrada;
    void verificaSefazFechamento();
    std::optional<double> verificaConsoleDivergencia();
    void aplicaConsoleDivergencia(const std::optional<double>& vinculo);
    void verificaRecepcaoDevolucao(double chave);
    void reabreParametrosEmpresa();
    void verificaOrigemDocumento();
    void verificaNotaDevolucao(double chave);
    SituacaoLembrada lembraSituacao() const;
    void verificaReabertura();
    void desfazFechamento(double chave);
    void gravaFechamento(const SituacaoLembrada& anterior);
    void atualizaAposFechamento(bool fechou);
    void gravaPendente();
    void classificaDivergencias(bool mostraLista);
    void mostraDivergencias();
    void confirmaUsuarioBaixa(const QVariant& empresa);
    void baixaComJustificativa();

    // The save of the header, under the company's own number where the category gave one.
    void gravaComNumeracao();
    void auditaNumeroAlterado();
    void montaTela();
    void montaLayout();
    void montaDatasets();
    // Wiring of the header's F3 keys and of the record form's save and new buttons.
    void ligaCabecalhoNota();
    void leCategoria();

    // The steps of the showing.
    //
    // The state of this showing, and the record form's own showing.
    void iniciaExibicao(ui::Component* Sender);
    // Opens the invoice's children in the order the pages need them; returns the company's country.
    double abreFilhos();
    // The energy page and the formats and nature of operation of the tax lines.
    void exibeTributacao();
    // The other taxes, the financial distribution, the related documents and the export invoices.
    void abreTributacaoEDocumentos(double codigoPais);
    // The nature of operation's name, and the first pages shown.
    void exibeNaturezaEPaginas();
    // An invoice of origin "R" takes no titles, orders or items by hand; returns whether it is one.
    bool bloqueiaLancamentosDeOrigemR();
    // The category applied, and the category and currency open only on a new invoice.
    void exibeCategoria();
    // The buttons of the situation, and the number the audit compares with.
    void exibeSituacao();
    // The unified chart of accounts names the commitment a ledger account.
    void exibePlanoDeContas();
    // The category's purchase-flow flags and the requester.
    void exibeFluxoDaCategoria();
    // The vehicle plate and the current-account panels the category asks for.
    void exibePaineisDaCategoria();
    // The bulletins, fuel and cattle orders, and the parts of the total as shown.
    void abreDocumentosVinculados();
    // Captions of a company in the country of the IVA, and the number of an entity's invoice.
    void exibePaisDaEmpresa();
    // The referenced invoices and the freight letter.
    void exibeCartaFrete();
    // Placeholders, workflow, the fields that can still change and the lock of the screen.
    void habilitaTela();
    // The access-key check starts afresh.
    void reiniciaChaveAcesso();
    // The conference page when a check found divergences.
    void exibeDivergencias();
    // An invoice sent for analysis is locked, header and closing included. Enabling the screen
    // again leaves the closing, protocol and order controls to their own situation rules.
    void exibeAnalise(bool origemR);
    // An imported expense invoice takes the instalment the import read.
    void preencheParcelaImportada();
    // The company's rule of automatic reimbursement.
    void leRessarcimento();

    // The identification locked by items or titles; the conference page reads the divergences and places the
    // physical reception where the console is used.
    void ativaConferencia(ui::TabSheet* pagina);
    // The asset history; the financial page saves the header and distributes the freight costs.
    void ativaEquipamentoEFinanceiro(ui::TabSheet* pagina, const QString& sit);
    // A new invoice's entry date while it has no titles, the other taxes, and the lock of the screen.
    void ativaDataEOutrosImpostos(ui::TabSheet* pagina, const QString& sit);
    // The payable titles, the columns of the related documents and the buttons of the attachments.
    void ativaTitulosRelacionadosEAnexos(ui::TabSheet* pagina, const QString& sit);

    // The steps of the lock of the screen.
    // The closing button reopens a locked invoice, except one awaiting analysis.
    void mostraBotaoFechamento(bool status, const QString& sit);
    // The header, the pages' grids and button panels follow the lock; a look-up button never opens a field
    // that is itself closed (company, category and currency of an existing invoice).
    void habilitaPaineis(bool status);
    // Related documents are typed by hand only where the category allows it.
    void habilitaDocumentosRelacionados(const QString& sit);
    // A locked invoice still opens its items, distribution and titles read-only.
    void liberaConsultaBloqueada(bool status);
    // The closing buttons of the situation; the expense contract is open while the invoice is open or
    // divergent.
    void habilitaContrato(const QString& sit);
    // Other taxes generated by the system are neither changed nor deleted by hand.
    void habilitaOutrosImpostos();
    // An imported invoice being altered keeps what came from its document.
    void travaImportada(const QString& sit);
    // The order buttons act while their groups are enabled.
    void ligaOrdens();

    // The steps of applying the category.
    void reabreParametros(const QVariant& empresa);
    void aplicaNomeCategoria(const QVariant& categoria);
    // Whether the company bills by the "M" method, which asks for an auxiliary stock quantity.
    bool calculoFaturamentoMetodoM() const;
    void aplicaCategoria(const CategoriaNotaEntrada& cat, bool novo);
    void guardaRegrasCategoria(const CategoriaNotaEntrada& cat);
    void aplicaPadroesNotaNova(const CategoriaNotaEntrada& cat, bool novo);
    void aplicaCreditoAtivoPermanente();
    void aplicaPaginasCategoria(const CategoriaNotaEntrada& cat);
    void aplicaNumeracaoPropria(const CategoriaNotaEntrada& cat, bool novo, const QString& situacaoNota);
    void aplicaNumeracaoNFe(const CategoriaNotaEntrada& cat, bool novo, const QString& situacaoNota);
    void aplicaFluxoCategoria(const CategoriaNotaEntrada& cat);
    // The species and series of a rural producer's own NF-e.
    void especieSerieProdutor();
    // The default species and series of the invoice's document model.
    void reabreEspecieSerie();
    QVariant padraoModelo(const char* nome) const;
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
