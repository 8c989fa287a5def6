#pragma once

// The detail form of one outgoing invoice, opened by the list's "Altera" over the list's current
// row: its controls are bound to the list's DS_MainTable, so the list's update object and its
// after-post step write the row. The header (number, counterpart, company, state, dates, freight
// value and rate) is locked at every opening; the clerk corrects the currency, the seal, the
// volumes, the observations, the category, the access key, the transport, the discounts and the
// references. The save posts the row, applies the list's and the discounts' cached changes and
// commits, in one transaction.

#include <functional>
#include <initializer_list>

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"
#include "sales/items/ContextoNotaSaida.h"

class TF_NotasFiscais;
class TF_NotasFiscaisFaturamentoItensDetalhe;
class TF_NotasFiscaisAvulsasItensDetalhe;
class TF_NotasFiscaisGadoItensDetalhe;
class TF_NotasFiscaisDevolucaoItensDetalhe;
class TF_NotasFiscaisTributacaoDetalhe;

class TF_NotasFiscaisDetalhe : public TF_DetailGrid5, public ContextoNotaSaida {
public:
    explicit TF_NotasFiscaisDetalhe(TF_NotasFiscais& lista);
    ~TF_NotasFiscaisDetalhe() override;

    // The list whose row this form edits.
    TF_NotasFiscais& Lista;

    ui::MenuItem Itens1 { this, QStringLiteral("Itens1"), &PopupMenu1 };

    // The header.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::Label Label_Cliente { this, QStringLiteral("Label_Cliente"), &Panel1 };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &Panel1 };
    ui::SpeedButton b_cliente { this, QStringLiteral("b_cliente"), &Panel1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &Panel1 };
    ui::DBEdit DBEdit6 { this, QStringLiteral("DBEdit6"), &Panel1 };
    ui::SpeedButton b_empresa { this, QStringLiteral("b_empresa"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::DBEdit DBEdit7 { this, QStringLiteral("DBEdit7"), &Panel1 };
    ui::SpeedButton b_uf { this, QStringLiteral("b_uf"), &Panel1 };
    ui::DBText DBText3 { this, QStringLiteral("DBText3"), &Panel1 };
    ui::GroupBox gbSituacao { this, QStringLiteral("gbSituacao"), &Panel1 };
    ui::DBText DBTextSituacao { this, QStringLiteral("DBTextSituacao"), &gbSituacao };
    ui::Panel panel_propriedade { this, QStringLiteral("panel_propriedade") };
    ui::DBEdit DBEdit9 { this, QStringLiteral("DBEdit9"), &panel_propriedade };
    ui::SpeedButton b_propriedade { this, QStringLiteral("b_propriedade"), &panel_propriedade };
    ui::DBText DBText8 { this, QStringLiteral("DBText8"), &panel_propriedade };
    ui::Panel Panel21 { this, QStringLiteral("Panel21") };
    ui::DBEdit DBEdit11 { this, QStringLiteral("DBEdit11"), &Panel21 };
    ui::SpeedButton b_categoria { this, QStringLiteral("b_categoria"), &Panel21 };
    ui::DBText DBText9 { this, QStringLiteral("DBText9"), &Panel21 };
    ui::Panel Panel23 { this, QStringLiteral("Panel23") };
    ui::DBEdit DBEdit_ChaveAcessoNFe { this, QStringLiteral("DBEdit_ChaveAcessoNFe"), &Panel23 };

    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };

    // "Corpo da Nota".
    ui::TabSheet TbCorpoNota { this, QStringLiteral("TbCorpoNota"), &PageControl1 };
    ui::Panel PainelNotaReferencia { this, QStringLiteral("PainelNotaReferencia"), &TbCorpoNota };
    ui::GroupBox gbNotaReferencia { this, QStringLiteral("gbNotaReferencia"), &PainelNotaReferencia };
    ui::DBEdit DBEdtEspecieRef { this, QStringLiteral("DBEdtEspecieRef"), &gbNotaReferencia };
    ui::DBEdit DBEdtSerieRef { this, QStringLiteral("DBEdtSerieRef"), &gbNotaReferencia };
    ui::DBEdit DBEdtNotaRef { this, QStringLiteral("DBEdtNotaRef"), &gbNotaReferencia };
    ui::DBText DBText6 { this, QStringLiteral("DBText6"), &gbNotaReferencia };
    ui::SpeedButton B_Nota_Referencia { this, QStringLiteral("B_Nota_Referencia"), &gbNotaReferencia };
    ui::Panel PainelCupomFiscal { this, QStringLiteral("PainelCupomFiscal"), &TbCorpoNota };
    ui::GroupBox gbCupomFiscal { this, QStringLiteral("gbCupomFiscal"), &PainelCupomFiscal };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &gbCupomFiscal };
    ui::SpeedButton b_ecf { this, QStringLiteral("b_ecf"), &gbCupomFiscal };
    ui::DBText DBText7 { this, QStringLiteral("DBText7"), &gbCupomFiscal };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &gbCupomFiscal };
    ui::DBDateEdit cxDBDateEdit3 { this, QStringLiteral("cxDBDateEdit3"), &gbCupomFiscal };
    ui::Panel PainelCorpo { this, QStringLiteral("PainelCorpo"), &TbCorpoNota };
    ui::DBEdit DBEdit27 { this, QStringLiteral("DBEdit27"), &PainelCorpo };
    ui::SpeedButton b_moeda { this, QStringLiteral("b_moeda"), &PainelCorpo };
    ui::DBText DBText14 { this, QStringLiteral("DBText14"), &PainelCorpo };
    ui::DBDateEdit DBDateEdit1 { this, QStringLiteral("DBDateEdit1"), &PainelCorpo };
    ui::DBDateEdit DBDateEdit2 { this, QStringLiteral("DBDateEdit2"), &PainelCorpo };
    ui::DBEdit DBEditSeloNumero { this, QStringLiteral("DBEditSeloNumero"), &PainelCorpo };
    ui::DBEdit DBEditSeloDigito { this, QStringLiteral("DBEditSeloDigito"), &PainelCorpo };
    ui::DBEdit DBEditSeloSerie { this, QStringLiteral("DBEditSeloSerie"), &PainelCorpo };
    ui::GroupBox gbVolumes { this, QStringLiteral("gbVolumes"), &PainelCorpo };
    ui::DBEdit DBEdit15 { this, QStringLiteral("DBEdit15"), &gbVolumes };
    ui::DBEdit DBEdit16 { this, QStringLiteral("DBEdit16"), &gbVolumes };
    ui::DBEdit DBEdit17 { this, QStringLiteral("DBEdit17"), &gbVolumes };
    ui::DBEdit DBEdit18 { this, QStringLiteral("DBEdit18"), &gbVolumes };
    ui::DBEdit DBEdit19 { this, QStringLiteral("DBEdit19"), &gbVolumes };
    ui::DBEdit DBEdit20 { this, QStringLiteral("DBEdit20"), &gbVolumes };
    ui::DBMemo DBMemoCorpo { this, QStringLiteral("DBMemoCorpo"), &PainelCorpo };
    ui::DBMemo DBMemoObservacoes { this, QStringLiteral("DBMemoObservacoes"), &PainelCorpo };
    ui::DBMemo DBMemoLivro { this, QStringLiteral("DBMemoLivro"), &PainelCorpo };

    // The item tabs: exactly one shows, by the invoice's origin.
    ui::TabSheet tbItensAvulsa { this, QStringLiteral("tbItensAvulsa"), &PageControl1 };
    ui::TabSheet tbItensFaturamento { this, QStringLiteral("tbItensFaturamento"), &PageControl1 };
    ui::TabSheet tbItensDevolucao { this, QStringLiteral("tbItensDevolucao"), &PageControl1 };
    ui::TabSheet tbItensGado { this, QStringLiteral("tbItensGado"), &PageControl1 };
    ui::DBGrid DBGrid4 { this, QStringLiteral("DBGrid4"), &tbItensAvulsa };
    ui::Button b_modifica_item { this, QStringLiteral("b_modifica_item"), &tbItensAvulsa };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1"), &tbItensFaturamento };
    ui::Button B_Modifica { this, QStringLiteral("B_Modifica"), &tbItensFaturamento };
    ui::DBGrid DBGrid6 { this, QStringLiteral("DBGrid6"), &tbItensDevolucao };
    ui::Button b_modifica_item_devolucao { this, QStringLiteral("b_modifica_item_devolucao"),
        &tbItensDevolucao };
    ui::DBGrid DBGrid5 { this, QStringLiteral("DBGrid5"), &tbItensGado };
    ui::Button b_modifica_item_gado { this, QStringLiteral("b_modifica_item_gado"), &tbItensGado };
    // The grids' menus offer only "Modifica".
    ui::PopupMenu PopupItens { this, QStringLiteral("PopupItens") };
    ui::MenuItem Modifica2 { this, QStringLiteral("Modifica2"), &PopupItens };
    ui::PopupMenu PopupItensFaturamento { this, QStringLiteral("PopupItensFaturamento") };
    ui::MenuItem Modifica1Faturamento { this, QStringLiteral("Modifica1Faturamento"),
        &PopupItensFaturamento };

    // "Trans&porte".
    ui::TabSheet tbTransporte { this, QStringLiteral("tbTransporte"), &PageControl1 };
    ui::DBEdit DBEdit12 { this, QStringLiteral("DBEdit12"), &tbTransporte };
    ui::SpeedButton b_transportadora { this, QStringLiteral("b_transportadora"), &tbTransporte };
    ui::DBText DBText4 { this, QStringLiteral("DBText4"), &tbTransporte };
    ui::Label Label16 { this, QStringLiteral("Label16"), &tbTransporte };
    ui::DBEdit DBEdit13 { this, QStringLiteral("DBEdit13"), &tbTransporte };
    ui::DBEdit DBEdit29 { this, QStringLiteral("DBEdit29"), &tbTransporte };
    ui::DBText DBText15 { this, QStringLiteral("DBText15"), &tbTransporte };
    ui::DBEdit DBEditPlaca { this, QStringLiteral("DBEditPlaca"), &tbTransporte };
    ui::DBEdit DBEditUfPlaca { this, QStringLiteral("DBEditUfPlaca"), &tbTransporte };
    ui::DBLookupComboBox DBLookupComboBox2 { this, QStringLiteral("DBLookupComboBox2"), &tbTransporte };

    // "&Valores".
    ui::TabSheet tbValores { this, QStringLiteral("tbValores"), &PageControl1 };
    ui::GroupBox gbTotais { this, QStringLiteral("gbTotais"), &tbValores };
    ui::DBEdit DBEdit41 { this, QStringLiteral("DBEdit41"), &gbTotais };
    ui::DBText DBText5 { this, QStringLiteral("DBText5"), &gbTotais };
    ui::DBEdit DBEdit40 { this, QStringLiteral("DBEdit40"), &gbTotais };
    ui::DBEdit DBEdit30 { this, QStringLiteral("DBEdit30"), &gbTotais };
    ui::GroupBox gbDescontos { this, QStringLiteral("gbDescontos"), &tbValores };
    ui::DBGrid DBGrid3 { this, QStringLiteral("DBGrid3"), &gbDescontos };
    ui::Button b_modifica_desconto { this, QStringLiteral("b_modifica_desconto"), &gbDescontos };
    ui::PopupMenu PopupDescontos { this, QStringLiteral("PopupDescontos") };
    ui::MenuItem ModificaDesconto1 { this, QStringLiteral("ModificaDesconto1"), &PopupDescontos };
    ui::GroupBox gbTributacao { this, QStringLiteral("gbTributacao"), &tbValores };
    ui::DBGrid DBGrid2 { this, QStringLiteral("DBGrid2"), &gbTributacao };
    ui::Button btnModificaTributacao { this, QStringLiteral("btnModificaTributacao"), &gbTributacao };
    ui::Button btnAdicionaTributacao { this, QStringLiteral("btnAdicionaTributacao"), &gbTributacao };
    ui::Button btnExcluiTributacao { this, QStringLiteral("btnExcluiTributacao"), &gbTributacao };
    ui::Button btnReprocessar { this, QStringLiteral("btnReprocessar"), &gbTributacao };

    // "Documentos Referenciados".
    ui::TabSheet TabDocumentosReferenciados { this, QStringLiteral("TabDocumentosReferenciados"),
        &PageControl1 };
    ui::DBGrid DBGridDocumentos { this, QStringLiteral("DBGridDocumentos"), &TabDocumentosReferenciados };

    OwnedQuery Q_Parametros { this, QStringLiteral("Q_Parametros") };
    OwnedQuery Q_Totais { this, QStringLiteral("Q_Totais") };
    db::DataSource DS_Totais { &Q_Totais };
    OwnedQuery Q_Desconto_Nota { this, QStringLiteral("Q_Desconto_Nota") };
    db::DataSource DS_Desconto_Nota { &Q_Desconto_Nota };
    db::UpdateSQL Upd_Desconto_Nota;
    OwnedQuery Q_ModalidadeFrete { this, QStringLiteral("Q_ModalidadeFrete") };
    db::DataSource DS_ModalidadeFrete { &Q_ModalidadeFrete };
    OwnedQuery Q_NotaSaidaDocumentos { this, QStringLiteral("Q_NotaSaidaDocumentos") };
    db::DataSource DsNotaSaidaDocumentos { &Q_NotaSaidaDocumentos };
    OwnedQuery Q_UF { this, QStringLiteral("Q_UF") };

    // The items, edited in place by the item forms; only their modify statements are applied.
    OwnedQuery Q_Item_Saida { this, QStringLiteral("Q_Item_Saida") };
    db::DataSource DS_Item_Saida { &Q_Item_Saida };
    db::UpdateSQL Upd_Item_Saida;
    OwnedQuery Q_Item_Servico { this, QStringLiteral("Q_Item_Servico") };
    db::DataSource DS_Item_Servico { &Q_Item_Servico };
    db::UpdateSQL Upd_Item_Servico;
    OwnedQuery Q_Item_Devolucao { this, QStringLiteral("Q_Item_Devolucao") };
    db::DataSource DS_Item_Devolucao { &Q_Item_Devolucao };
    db::UpdateSQL Upd_Item_Devolucao;
    OwnedQuery Q_Item_Gado { this, QStringLiteral("Q_Item_Gado") };
    db::DataSource DS_Item_Gado { &Q_Item_Gado };
    db::UpdateSQL Upd_Item_Gado;
    OwnedQuery QValidarUNMedida { this, QStringLiteral("QValidarUNMedida") };
    // The taxation rows.
    OwnedQuery Q_Tributacao_Saida { this, QStringLiteral("Q_Tributacao_Saida") };
    db::DataSource DS_Tributacao_Saida { &Q_Tributacao_Saida };
    db::UpdateSQL updtTributacao_Saida;
    db::StoredProc SP_CalculoIcms { QString::fromLatin1(kDataBase) };

    // The billing calculation method ("METODO_A", "METODO_B", "METODO_C" or other), read at every
    // opening.
    QString v_calculo_faturamento;
    // The last audit line written for an item; emptied at every opening.
    QString v_auditoria;
    QString numero_pedido;
    double utiliza_nfe = 0;
    // Set by the taxation form when the clerk changed taxation rows: the closing then has the
    // database validate the invoice.
    bool alterou_tributacao = false;
    int valida_cfop = 0;
    double NFE_transferencia_icms = 0;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    void Itens1Click(ui::Component* Sender);
    void habilitaCampos();
    void desabilitaCampos();

    // Services of the item and taxation forms.
    using ValoresIcms = ValoresIcmsItem;
    void CalculoIcms(double p_descontos, double p_valor_mercadoria, double p_total_produtos,
        double p_despesas_acessorias_nota, double p_valor_frete, double p_valor_ipi,
        double p_tipo_tributacao_icms, bool p_atualiza_base, bool p_atualiza_valor_imposto,
        ValoresIcms& valores) override;
    static double ArredondaValores(double Vr, quint8 Casas);
    bool Usuario_Autorizado_Alterar_Notas();
    QString obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins) override;

    // ContextoNotaSaida
    db::Dataset& NotaSaida() override;
    bool UsuarioAutorizadoAlterarNotas() override { return Usuario_Autorizado_Alterar_Notas(); }
    int ValidaCfop() const override { return valida_cfop; }
    bool NotaTransferenciaIcms() const override { return NFE_transferencia_icms == 1; }
    void MarcaTributacaoAlterada() override { alterou_tributacao = true; }

    // The item tabs.
    void B_ModificaClick(ui::Component* Sender);
    void b_modifica_itemClick(ui::Component* Sender);
    void b_modifica_item_devolucaoClick(ui::Component* Sender);
    void b_modifica_item_gadoClick(ui::Component* Sender);
    void Q_Item_SaidaBeforePost(db::Dataset& DataSet);
    void Q_Item_ServicoBeforePost(db::Dataset& DataSet);
    void Q_Item_DevolucaoBeforePost(db::Dataset& DataSet);
    void Q_Item_GadoBeforePost(db::Dataset& DataSet);
    void Q_Item_SaidaAfterPost(db::Dataset& DataSet);
    void Q_Item_ServicoAfterPost(db::Dataset& DataSet);
    void Q_Item_DevolucaoAfterPost(db::Dataset& DataSet);
    void Q_Item_GadoAfterPost(db::Dataset& DataSet);
    void Q_Item_SaidaAfterOpen(db::Dataset& DataSet);
    void Q_Item_ServicoAfterOpen(db::Dataset& DataSet);
    void Q_Item_DevolucaoAfterOpen(db::Dataset& DataSet);
    void validaUnidadeMedida(double ID_NOTA_DEVOLUCAO);
    void validaNCM(const QString& NCM);
    // The DIEF choice of the item form that edits a row, given the row's operation, its nature's
    // kind and the changed field's new value; set by the invoiced item form.
    std::function<void(const QVariant& operacao, const QVariant& tipoNatureza, const QVariant& valor)>
        configurarDief;
    // Adds an item form to the DIEF hook, after those already there.
    void ligaConfigurarDief(const std::function<void(
            const QVariant& operacao, const QVariant& tipoNatureza, const QVariant& valor)>& destino);

    // The taxation rows.
    void btnAdicionaTributacaoClick(ui::Component* Sender);
    void btnModificaTributacaoClick(ui::Component* Sender);
    void btnExcluiTributacaoClick(ui::Component* Sender);
    void Q_Tributacao_SaidaAfterInsert(db::Dataset& DataSet);
    void Q_Tributacao_SaidaBeforePost(db::Dataset& DataSet);
    void Q_Tributacao_SaidaAfterOpen(db::Dataset& DataSet);
    void GerarTributacao(double sequencialNotaSaida);
    // The text of Q_Item_Saida: with the batch split, or one select (the "METODO_C" variant used
    // for the "FRIG" and "SOAP" branches).
    static QString textoItemSaida(bool metodoC);

    // Lookups, transport, totals and discounts.
    void b_moedaClick(ui::Component* Sender);
    void DBEdit27Exit(ui::Component* Sender);
    void b_categoriaClick(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);
    void b_transportadoraClick(ui::Component* Sender);
    void DBEdit12Exit(ui::Component* Sender);
    void DBEdit13Exit(ui::Component* Sender);
    void Q_ModalidadeFreteBeforeOpen(db::Dataset& DataSet);
    void Q_TotaisAfterOpen(db::Dataset& DataSet);
    void Q_Desconto_NotaAfterOpen(db::Dataset& DataSet);
    void Q_Desconto_NotaBeforePost(db::Dataset& DataSet);
    void b_modifica_descontoClick(ui::Component* Sender);
    void DBGrid3KeyPress(ui::Component* Sender, QChar& Key);

    // Category and references.
    void validaCategoria();
    void B_Nota_ReferenciaClick(ui::Component* Sender);
    void DBEdtNotaRefExit(ui::Component* Sender);
    void b_ecfClick(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void Q_NotaSaidaDocumentosAfterOpen(db::Dataset& DataSet);

protected:
    // The save of the invoice, and afterwards the discounts written with it marked as stored and
    // the totals read again.
    void gravaDaGeracao() override;

private:
    db::Query& nota() const;
    double sequencialNota() const;
    double empresaNota() const;

    // Layout and SQL.
    void montaCabecalho();
    void montaCorpo();
    void montaTransporteValores();
    void montaReferencias();
    void montaConsultas();
    void montaItens();
    void montaConsultasItens();
    void montaTributacao();

    // The opening's steps.
    void abreParametros();
    void travaChaveAcesso();
    void leMetodoFaturamento();
    void escolheAbaItens();
    void abreModalidadesFrete();
    void abreDescontos();
    void abreTotais();
    void exibePropriedadeRural();
    bool temRelacionamento(double tipoEntidade);
    void aplicaDireitoValores();
    void aplicaUtilizaNfe();
    void abreDocumentos();
    void abreTributacao();
    TF_NotasFiscaisTributacaoDetalhe& formTributacao();
    // Before the taxation form acts: the focus on the grid and a pending invoice edit saved.
    void antesDaTributacao();
    // Before an item form opens: a pending edit of the invoice is saved and the row goes back
    // into edit.
    void gravaEdicaoPendente();
    // The DIEF hook of one item dataset: only the ICMS-ST fields named.
    void ligaDief(db::DataSource& fonte, std::initializer_list<const char*> campos);
    void verificaDiferimento(db::Dataset& item);
    void verificaIcmsSt(db::Dataset& item);
    void zeraDifalNegativo(db::Dataset& item);
    void precoPauta(db::Dataset& item, const QVariant& produto);
    void validaCfopServico(db::Dataset& item);
    // The item's write and the taxation regenerated, inside the item form's transaction.
    void aplicaItem(db::Query& item, double sequencialNotaSaida);
    // After a "METODO_B" weight recalculation: the invoice's weights shown from the stored row.
    void atualizaPesosNota();
    void alternaCabecalho(bool habilita);

    // The save and the close.
    void gravaNota();
    void aplicaDescontos();
    void validaNota();
    // A lookup over TF_PesquisaGlobal5 in word search, "Iniciado" on the first column; the code of
    // the chosen row goes to the field and the exit handler runs. A cancelled lookup changes nothing.
    void pesquisa(const QString& sql, int colunaResultado, const QString& campo, ui::DBEdit& edit,
        void (TF_NotasFiscaisDetalhe::*saida)(ui::Component*));
    // The coupon columns emptied (a category without a referenced coupon).
    void limpaCupom();
    void limpaCampos(std::initializer_list<const char*> campos);
    void poeDescricao(const char* campo, const QVariant& valor);
    void preencheReferencia(const db::Dataset& referencia, bool dataComoTexto);

    // The discounts' changes went to the server within the save under way.
    bool m_descontosGravados = false;
    TF_NotasFiscaisFaturamentoItensDetalhe* m_faturado = nullptr;
    TF_NotasFiscaisAvulsasItensDetalhe* m_avulso = nullptr;
    TF_NotasFiscaisGadoItensDetalhe* m_gado = nullptr;
    TF_NotasFiscaisDevolucaoItensDetalhe* m_devolucao = nullptr;
    TF_NotasFiscaisTributacaoDetalhe* m_tributacao = nullptr;
};

extern TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe;
