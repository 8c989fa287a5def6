#pragma once

// The payable-title detail form: the record form of the current title of the list form's title
// query. Its header names the title's companies, species, number, supplier and origin; its pages
// hold the document's dates and amounts, the favoured party and the lists of the title. The field
// rules (exit checks, derived values, the net value) are in U_Titulo_Pagar_Detalhe_Campos.cpp.

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "payables/modality/ChecagemModalidade.h"
#include "payables/titles/TravasTituloPagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_GerarParcelasContasPagar;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
public:
    // lista: the list form whose title query the form edits.
    TF_Titulo_Pagar_Detalhe(ui::Component* AOwner, TF_Titulo_Pagar& lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // The title may be edited; set by the opener before the form is shown.
    bool AtivaOuDesativa = false;
    // Set when the person leaves with unsaved changes and answers No to the save question.
    bool nao_gravou = false;
    // The title's invoice no longer takes changes: its fields stay read-only.
    bool v_nota_entrada_fechado = false;
    // Set by the instalment generator; 0 on every show.
    int gerou_parcela = 0;
    QString numero;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool aprovacao = false;
    QString tela_aprovacao_titulo_chamou;
    // While false the "Adiantamento" origin cannot be chosen.
    bool AdiantamentoFornecedorDetalhe = false;

    ui::SpeedButton b_parcela { this, QStringLiteral("b_parcela"), &ToolBar1 };

    // Header.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label13 { this, QStringLiteral("Label13"), &Panel1 };
    ui::DBText DBText13 { this, QStringLiteral("DBText13"), &Panel1 };
    ui::Label Label20 { this, QStringLiteral("Label20"), &Panel1 };
    ui::DBEdit DBEdit13 { this, QStringLiteral("DBEdit13"), &Panel1 };
    ui::SpeedButton B_Local { this, QStringLiteral("B_Local"), &Panel1 };
    ui::DBText DBText14 { this, QStringLiteral("DBText14"), &Panel1 };
    ui::Label Label21 { this, QStringLiteral("Label21"), &Panel1 };
    ui::DBEdit DBEdit20 { this, QStringLiteral("DBEdit20"), &Panel1 };
    ui::SpeedButton b_Empresa { this, QStringLiteral("b_Empresa"), &Panel1 };
    ui::DBText DBText20 { this, QStringLiteral("DBText20"), &Panel1 };
    ui::Label Label15 { this, QStringLiteral("Label15"), &Panel1 };
    ui::DBEdit DBEdit15 { this, QStringLiteral("DBEdit15"), &Panel1 };
    ui::SpeedButton B_Especie { this, QStringLiteral("B_Especie"), &Panel1 };
    ui::DBText DBText15 { this, QStringLiteral("DBText15"), &Panel1 };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::SpeedButton b_Fornecedor { this, QStringLiteral("b_Fornecedor"), &Panel1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &Panel1 };
    ui::Label lblCNPJFornecedor { this, QStringLiteral("lblCNPJFornecedor"), &Panel1 };
    ui::DBText DBText3 { this, QStringLiteral("DBText3"), &Panel1 };
    ui::Label Label18 { this, QStringLiteral("Label18"), &Panel1 };
    ui::DBEdit DBEdit18 { this, QStringLiteral("DBEdit18"), &Panel1 };
    ui::SpeedButton B_Contrato { this, QStringLiteral("B_Contrato"), &Panel1 };
    ui::Label lblDocumento { this, QStringLiteral("lblDocumento"), &Panel1 };
    ui::DBEdit dbdtDocumento { this, QStringLiteral("dbdtDocumento"), &Panel1 };
    ui::SpeedButton b_Matricula { this, QStringLiteral("b_Matricula"), &Panel1 };
    ui::DBRadioGroup RG_Origem { this, QStringLiteral("RG_Origem"), &Panel1 };
    ui::Label Label32 { this, QStringLiteral("Label32"), &Panel1 };

    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabSheet1 { this, QStringLiteral("TabSheet1"), &PageControl1 };
    ui::TabSheet TabSheet2 { this, QStringLiteral("TabSheet2"), &PageControl1 };
    ui::TabSheet tbFavorecido { this, QStringLiteral("tbFavorecido"), &PageControl1 };
    ui::TabSheet TabSheet4 { this, QStringLiteral("TabSheet4"), &PageControl1 };
    ui::TabSheet TabSheet3 { this, QStringLiteral("TabSheet3"), &PageControl1 };
    ui::TabSheet TabSheet5 { this, QStringLiteral("TabSheet5"), &PageControl1 };
    ui::TabSheet tabAnexos { this, QStringLiteral("tabAnexos"), &PageControl1 };
    ui::TabSheet TabSheet6 { this, QStringLiteral("TabSheet6"), &PageControl1 };
    ui::TabSheet TabSheet7 { this, QStringLiteral("TabSheet7"), &PageControl1 };
    ui::TabSheet tbs_Conversao { this, QStringLiteral("tbs_Conversao"), &PageControl1 };
    ui::TabSheet tabTitulosAdiantamento { this, QStringLiteral("tabTitulosAdiantamento"), &PageControl1 };
    ui::TabSheet tbHistoricoCancelamentoBaixa { this, QStringLiteral("tbHistoricoCancelamentoBaixa"),
        &PageControl1 };
    ui::TabSheet tbsHistoricoAprovacao { this, QStringLiteral("tbsHistoricoAprovacao"), &PageControl1 };

    // "Documento".
    ui::Label Label3 { this, QStringLiteral("Label3"), &TabSheet1 };
    ui::DBDateEdit DBDateEdit1 { this, QStringLiteral("DBDateEdit1"), &TabSheet1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &TabSheet1 };
    ui::DBDateEdit DBDateEdit2 { this, QStringLiteral("DBDateEdit2"), &TabSheet1 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &TabSheet1 };
    ui::DBDateEdit DBDateEdit3 { this, QStringLiteral("DBDateEdit3"), &TabSheet1 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &TabSheet1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &TabSheet1 };
    ui::SpeedButton b_indice { this, QStringLiteral("b_indice"), &TabSheet1 };
    ui::DBText DBText4 { this, QStringLiteral("DBText4"), &TabSheet1 };
    ui::Label lblCotacaoDia { this, QStringLiteral("lblCotacaoDia"), &TabSheet1 };
    ui::DBText dbtCotacaoDia { this, QStringLiteral("dbtCotacaoDia"), &TabSheet1 };
    ui::Label Label7 { this, QStringLiteral("Label7"), &TabSheet1 };
    ui::DBEdit DBEdit7 { this, QStringLiteral("DBEdit7"), &TabSheet1 };
    ui::Label Label22 { this, QStringLiteral("Label22"), &TabSheet1 };
    ui::DBText DBText22 { this, QStringLiteral("DBText22"), &TabSheet1 };
    ui::Label Label8 { this, QStringLiteral("Label8"), &TabSheet1 };
    ui::DBEdit dbMultaPerc { this, QStringLiteral("dbMultaPerc"), &TabSheet1 };
    ui::Label Label8p { this, QStringLiteral("Label8p"), &TabSheet1 };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &TabSheet1 };
    ui::Label Label9 { this, QStringLiteral("Label9"), &TabSheet1 };
    ui::DBEdit dbMoraPerc { this, QStringLiteral("dbMoraPerc"), &TabSheet1 };
    ui::Label Label9p { this, QStringLiteral("Label9p"), &TabSheet1 };
    ui::DBEdit DBEdit9 { this, QStringLiteral("DBEdit9"), &TabSheet1 };
    ui::Label Label12 { this, QStringLiteral("Label12"), &TabSheet1 };
    ui::DBEdit DBEdit12 { this, QStringLiteral("DBEdit12"), &TabSheet1 };
    ui::Label lblTaxaBoleto { this, QStringLiteral("lblTaxaBoleto"), &TabSheet1 };
    ui::DBEdit dbEdtTaxaBoleto { this, QStringLiteral("dbEdtTaxaBoleto"), &TabSheet1 };
    ui::Label Label10 { this, QStringLiteral("Label10"), &TabSheet1 };
    ui::DBEdit AdrockDBCalcEdit4 { this, QStringLiteral("AdrockDBCalcEdit4"), &TabSheet1 };
    ui::DBComboBox DBComboBox1 { this, QStringLiteral("DBComboBox1"), &TabSheet1 };
    ui::Label Label11 { this, QStringLiteral("Label11"), &TabSheet1 };
    ui::DBDateEdit DBDateEdit4 { this, QStringLiteral("DBDateEdit4"), &TabSheet1 };
    ui::Label Label16 { this, QStringLiteral("Label16"), &TabSheet1 };
    ui::DBEdit DBEdit16 { this, QStringLiteral("DBEdit16"), &TabSheet1 };
    ui::Label Label14 { this, QStringLiteral("Label14"), &TabSheet1 };
    ui::DBEdit DBEdit10 { this, QStringLiteral("DBEdit10"), &TabSheet1 };
    ui::SpeedButton b_Banco { this, QStringLiteral("b_Banco"), &TabSheet1 };
    ui::DBText DBText10 { this, QStringLiteral("DBText10"), &TabSheet1 };
    ui::Label Label17 { this, QStringLiteral("Label17"), &TabSheet1 };
    ui::DBEdit DBEdit11 { this, QStringLiteral("DBEdit11"), &TabSheet1 };
    ui::Label Label19 { this, QStringLiteral("Label19"), &TabSheet1 };
    ui::DBEdit DBEdit14 { this, QStringLiteral("DBEdit14"), &TabSheet1 };
    ui::Label Label23 { this, QStringLiteral("Label23"), &TabSheet1 };
    ui::DBText DBText23 { this, QStringLiteral("DBText23"), &TabSheet1 };
    // The sales order, shown while the title was compensated against a receivable.
    ui::Panel pnlOrdemVenda { this, QStringLiteral("pnlOrdemVenda"), &TabSheet1 };
    ui::Label lblOrdemVendaCaption { this, QStringLiteral("lblOrdemVendaCaption"), &pnlOrdemVenda };
    ui::DBEdit edtOrdemExp { this, QStringLiteral("edtOrdemExp"), &pnlOrdemVenda };
    ui::SpeedButton btnOrdemVenda { this, QStringLiteral("btnOrdemVenda"), &pnlOrdemVenda };
    ui::Label lblOrdemVenda { this, QStringLiteral("lblOrdemVenda"), &pnlOrdemVenda };
    ui::GroupBox pnlFechamentoCambio { this, QStringLiteral("pnlFechamentoCambio"), &TabSheet1 };
    ui::DBDateEdit cxDBDateEdit1 { this, QStringLiteral("cxDBDateEdit1"), &pnlFechamentoCambio };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &pnlFechamentoCambio };
    ui::GroupBox gbUsuarios { this, QStringLiteral("gbUsuarios"), &TabSheet1 };
    ui::Label lblCriacao { this, QStringLiteral("lblCriacao"), &gbUsuarios };
    ui::Label lblVisto { this, QStringLiteral("lblVisto"), &gbUsuarios };
    ui::Label lblAprovacao { this, QStringLiteral("lblAprovacao"), &gbUsuarios };
    ui::Label lblRedirecionamento { this, QStringLiteral("lblRedirecionamento"), &gbUsuarios };
    ui::PageControl pgcObservacao { this, QStringLiteral("pgcObservacao"), &TabSheet1 };
    ui::TabSheet tbsObservacao { this, QStringLiteral("tbsObservacao"), &pgcObservacao };
    ui::TabSheet tbsObservacaoPagFor { this, QStringLiteral("tbsObservacaoPagFor"), &pgcObservacao };
    ui::DBMemo edmObservacao { this, QStringLiteral("edmObservacao"), &tbsObservacao };
    ui::DBMemo edmObservacaoPagEletronico { this, QStringLiteral("edmObservacaoPagEletronico"),
        &tbsObservacaoPagFor };

    // "Favorecido".
    ui::Label Label30 { this, QStringLiteral("Label30"), &tbFavorecido };
    ui::DBEdit edtFavorecido { this, QStringLiteral("edtFavorecido"), &tbFavorecido };
    ui::SpeedButton btnFavorecido { this, QStringLiteral("btnFavorecido"), &tbFavorecido };
    ui::Label Label31 { this, QStringLiteral("Label31"), &tbFavorecido };
    ui::DBText DBText31 { this, QStringLiteral("DBText31"), &tbFavorecido };
    ui::Label lblCNPJ { this, QStringLiteral("lblCNPJ"), &tbFavorecido };
    ui::DBEdit DBEdit32 { this, QStringLiteral("DBEdit32"), &tbFavorecido };
    ui::Label Label33 { this, QStringLiteral("Label33"), &tbFavorecido };
    ui::DBText DBText33 { this, QStringLiteral("DBText33"), &tbFavorecido };
    ui::Label Label34 { this, QStringLiteral("Label34"), &tbFavorecido };
    ui::DBText DBText34 { this, QStringLiteral("DBText34"), &tbFavorecido };
    ui::Label Label35 { this, QStringLiteral("Label35"), &tbFavorecido };
    ui::DBText DBText35 { this, QStringLiteral("DBText35"), &tbFavorecido };

    // "Distribuição Financeira": the allocation-table panel.
    ui::Panel Panel12 { this, QStringLiteral("Panel12"), &TabSheet2 };
    ui::Label Label44 { this, QStringLiteral("Label44"), &Panel12 };
    ui::Edit Edit2 { this, QStringLiteral("Edit2"), &Panel12 };
    // The lines, their actions and the totals.
    ui::Panel Panel13 { this, QStringLiteral("Panel13"), &TabSheet2 };
    ui::SpeedButton b_adiciona { this, QStringLiteral("b_adiciona"), &Panel13 };
    ui::SpeedButton b_modifica { this, QStringLiteral("b_modifica"), &Panel13 };
    ui::SpeedButton b_exclui { this, QStringLiteral("b_exclui"), &Panel13 };
    ui::DBGrid DBGrid2 { this, QStringLiteral("DBGrid2"), &TabSheet2 };
    ui::Panel Panel14 { this, QStringLiteral("Panel14"), &TabSheet2 };
    ui::Label Label40 { this, QStringLiteral("Label40"), &Panel14 };
    ui::DBText DBText40 { this, QStringLiteral("DBText40"), &Panel14 };
    ui::Label Label41 { this, QStringLiteral("Label41"), &Panel14 };
    ui::DBText DBText41 { this, QStringLiteral("DBText41"), &Panel14 };
    ui::Label Label42 { this, QStringLiteral("Label42"), &Panel14 };
    ui::Label L_A_Distribuir { this, QStringLiteral("L_A_Distribuir"), &Panel14 };
    ui::PopupMenu PopupMenu3 { this, QStringLiteral("PopupMenu3") };
    ui::MenuItem Adiciona2 { this, QStringLiteral("Adiciona2"), &PopupMenu3 };
    ui::MenuItem Modifica2 { this, QStringLiteral("Modifica2"), &PopupMenu3 };
    ui::MenuItem Exclui2 { this, QStringLiteral("Exclui2"), &PopupMenu3 };

    // "Modalidade Pagamento": the title's payment modalities, each edited in the modality form.
    ui::Panel Panel15 { this, QStringLiteral("Panel15"), &TabSheet4 };
    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1"), &Panel15 };
    ui::SpeedButton SpeedButton2 { this, QStringLiteral("SpeedButton2"), &Panel15 };
    ui::SpeedButton SpeedButton3 { this, QStringLiteral("SpeedButton3"), &Panel15 };
    ui::Label Label36 { this, QStringLiteral("Label36"), &Panel15 };
    ui::Label L_Valor_Carteira { this, QStringLiteral("L_Valor_Carteira"), &Panel15 };
    ui::DBGrid DBGrid3 { this, QStringLiteral("DBGrid3"), &TabSheet4 };
    OwnedQuery Q_Titulo_Modalidade { this, QStringLiteral("Q_Titulo_Modalidade") };
    db::UpdateSQL Upd_Titulo_Modalidade;
    db::DataSource DS_Titulo_Modalidade { &Q_Titulo_Modalidade };
    // What the stored modalities add up to: without the rejected ones, and the ones already paid.
    OwnedQuery Q_Total_Modalidade { this, QStringLiteral("Q_Total_Modalidade") };

    // "Ocorrências": the title's occurrences, added and deleted through their record form.
    ui::Panel Panel16 { this, QStringLiteral("Panel16"), &TabSheet5 };
    ui::SpeedButton b_add_ocorrencia { this, QStringLiteral("b_add_ocorrencia"), &Panel16 };
    ui::SpeedButton b_del_ocorrencia { this, QStringLiteral("b_del_ocorrencia"), &Panel16 };
    ui::DBGrid DBGrid4 { this, QStringLiteral("DBGrid4"), &TabSheet5 };
    ui::PopupMenu PopupMenu4 { this, QStringLiteral("PopupMenu4") };
    ui::MenuItem Adiciona4 { this, QStringLiteral("Adiciona4"), &PopupMenu4 };
    ui::MenuItem Exclui4 { this, QStringLiteral("Exclui4"), &PopupMenu4 };
    OwnedQuery Q_HistoricoOcorrencia { this, QStringLiteral("Q_HistoricoOcorrencia") };
    db::UpdateSQL Upd_HistoricoOcorrencia;
    db::DataSource DS_HistoricoOcorrencia { &Q_HistoricoOcorrencia };

    // "Anexos": the files attached to the title; the list never reads the files themselves, which
    // are read one at a time through DB_Anexos.
    ui::Panel Panel17 { this, QStringLiteral("Panel17"), &tabAnexos };
    ui::SpeedButton B_AdicionaAnexos { this, QStringLiteral("B_AdicionaAnexos"), &Panel17 };
    ui::SpeedButton B_ModificaAnexos { this, QStringLiteral("B_ModificaAnexos"), &Panel17 };
    ui::SpeedButton B_ExcluiAnexos { this, QStringLiteral("B_ExcluiAnexos"), &Panel17 };
    ui::Grid cxGridAnexos { this, QStringLiteral("cxGridAnexos"), &tabAnexos };
    ui::GridDBTableView cxGridAnexosDBTV { this, QStringLiteral("cxGridAnexosDBTV"), &cxGridAnexos };
    ui::GridDBColumn cxGridAnexosDBTVDESCRICAO { this, QStringLiteral("cxGridAnexosDBTVDESCRICAO"),
        &cxGridAnexosDBTV };
    ui::GridDBColumn cxGridAnexosDBTVNOME_ARQUIVO { this, QStringLiteral("cxGridAnexosDBTVNOME_ARQUIVO"),
        &cxGridAnexosDBTV };
    ui::PopupMenu PopupMenu7 { this, QStringLiteral("PopupMenu7") };
    ui::MenuItem MenuItem4 { this, QStringLiteral("MenuItem4"), &PopupMenu7 };
    ui::MenuItem MenuItem5 { this, QStringLiteral("MenuItem5"), &PopupMenu7 };
    ui::MenuItem MenuItem7 { this, QStringLiteral("MenuItem7"), &PopupMenu7 };
    OwnedQuery Q_TituloPagarAnexos { this, QStringLiteral("Q_TituloPagarAnexos") };
    db::UpdateSQL UPD_TituloPagarAnexos;
    db::DataSource DS_TituloPagarAnexos { &Q_TituloPagarAnexos };
    // Connected only while one stored file is read, as the shared connection's user.
    db::Database DB_Anexos { QStringLiteral("Data_Anexos") };

    // The title's cost lines, written by the line form in its own transaction.
    OwnedQuery Q_Custo_Titulo_Pagar { this, QStringLiteral("Q_Custo_Titulo_Pagar") };
    db::UpdateSQL Upd_Custo_Titulo_Pagar;
    db::DataSource DS_Custo_Titulo_Pagar { &Q_Custo_Titulo_Pagar };
    // What the stored lines add up to and what is left of the stored title's value; no row while
    // the title has no line.
    OwnedQuery Q_Total_Custo { this, QStringLiteral("Q_Total_Custo") };
    db::DataSource DS_Total_Custo { &Q_Total_Custo };

    // The lists the pages show, reopened on every show by the title's key.
    OwnedQuery Q_HistoricoCancelamentoPagFor { this, QStringLiteral("Q_HistoricoCancelamentoPagFor") };
    db::DataSource DS_HistoricoCancelamentoPagFor { &Q_HistoricoCancelamentoPagFor };
    ui::Label lblCancelamentoPagFor { this, QStringLiteral("lblCancelamentoPagFor"), &TabSheet7 };
    ui::DBGrid DBGrid8 { this, QStringLiteral("DBGrid8"), &TabSheet7 };
    OwnedQuery Q_HistoricoCancelamento { this, QStringLiteral("Q_HistoricoCancelamento") };
    db::DataSource DS_HistoricoCancelamento { &Q_HistoricoCancelamento };
    ui::DBGrid DBGrid9 { this, QStringLiteral("DBGrid9"), &tbHistoricoCancelamentoBaixa };
    OwnedQuery Q_HistoricoAprovacao { this, QStringLiteral("Q_HistoricoAprovacao") };
    db::DataSource DS_HistoricoAprovacao { &Q_HistoricoAprovacao };
    ui::DBGrid DBGrid10 { this, QStringLiteral("DBGrid10"), &tbsHistoricoAprovacao };
    // The most financial approvals the title's company (or any company) requires.
    OwnedQuery Q_Parametros { this, QStringLiteral("Q_Parametros") };
    // An advance: its value, what was compensated and reimbursed, and the balance.
    ui::Panel p_Total { this, QStringLiteral("p_Total"), &TabSheet6 };
    ui::Label lblValorAdiantamento { this, QStringLiteral("lblValorAdiantamento"), &p_Total };
    ui::DBText dbtValorAdiantamento { this, QStringLiteral("dbtValorAdiantamento"), &p_Total };
    ui::Label lblCompensado { this, QStringLiteral("lblCompensado"), &p_Total };
    ui::DBText dbtCompensado { this, QStringLiteral("dbtCompensado"), &p_Total };
    ui::Label lblRessarcido { this, QStringLiteral("lblRessarcido"), &p_Total };
    ui::DBText dbtRessarcido { this, QStringLiteral("dbtRessarcido"), &p_Total };
    ui::Label lblSaldo { this, QStringLiteral("lblSaldo"), &p_Total };
    ui::DBText dbtSaldo { this, QStringLiteral("dbtSaldo"), &p_Total };
    OwnedQuery Q_Total { this, QStringLiteral("Q_Total") };
    db::DataSource DS_Total { &Q_Total };
    // An advance: the titles it paid.
    ui::GroupBox gbTipoBaixa { this, QStringLiteral("gbTipoBaixa"), &TabSheet6 };
    ui::DBGrid DBGrid6 { this, QStringLiteral("DBGrid6"), &gbTipoBaixa };
    ui::Label lblTotalTipoBaixa { this, QStringLiteral("lblTotalTipoBaixa"), &gbTipoBaixa };
    OwnedQuery Q_TipoBaixa { this, QStringLiteral("Q_TipoBaixa") };
    db::DataSource DS_TipoBaixa { &Q_TipoBaixa };
    // "Títulos de Adiantamento".
    ui::DBGrid DBGrid7 { this, QStringLiteral("DBGrid7"), &tabTitulosAdiantamento };
    ui::Panel Panel21 { this, QStringLiteral("Panel21"), &tabTitulosAdiantamento };
    ui::Label lblTotalPago { this, QStringLiteral("lblTotalPago"), &Panel21 };
    ui::DBText dbtTotalPago { this, QStringLiteral("dbtTotalPago"), &Panel21 };
    void Q_TotalAfterOpen(db::Dataset& DataSet);
    void Q_TipoBaixaAfterOpen(db::Dataset& DataSet);
    void Q_HistoricoCancelamentoAfterOpen(db::Dataset& DataSet);
    // Shows the sales-order panel when the title was compensated against a receivable of kind "CD".
    void VerificaTitulosCompensados();
    void btnOrdemVendaClick(ui::Component* Sender);
    void edtOrdemExpExit(ui::Component* Sender);
    void edtOrdemExpKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // "Conversão": the titles a conversion turned into this one, and the titles it made.
    OwnedQuery Q_ConversaoOrigem { this, QStringLiteral("Q_ConversaoOrigem") };
    db::DataSource DS_ConversaoOrigem { &Q_ConversaoOrigem };
    OwnedQuery Q_ConversaoDestino { this, QStringLiteral("Q_ConversaoDestino") };
    db::DataSource DS_ConversaoDestino { &Q_ConversaoDestino };
    ui::Panel pnlConversao { this, QStringLiteral("pnlConversao"), &tbs_Conversao };
    ui::Label lblConversao { this, QStringLiteral("lblConversao"), &pnlConversao };
    ui::DBText dbtConversao { this, QStringLiteral("dbtConversao"), &pnlConversao };
    ui::Label lblDataConversao { this, QStringLiteral("lblDataConversao"), &pnlConversao };
    ui::DBText dbtDataConversao { this, QStringLiteral("dbtDataConversao"), &pnlConversao };
    ui::Label lblValorConversao { this, QStringLiteral("lblValorConversao"), &pnlConversao };
    ui::DBText dbtValorConversao { this, QStringLiteral("dbtValorConversao"), &pnlConversao };
    ui::GroupBox gbOrigem { this, QStringLiteral("gbOrigem"), &tbs_Conversao };
    ui::DBGrid dbg_Origem { this, QStringLiteral("dbg_Origem"), &gbOrigem };
    ui::GroupBox gbDestino { this, QStringLiteral("gbDestino"), &tbs_Conversao };
    ui::DBGrid dbg_Destino { this, QStringLiteral("dbg_Destino"), &gbDestino };
    OwnedQuery Q_TitulosAdiantamento { this, QStringLiteral("Q_TitulosAdiantamento") };
    db::DataSource DS_TitulosAdiantamento { &Q_TitulosAdiantamento };
    OwnedQuery Q_Conversao { this, QStringLiteral("Q_Conversao") };
    // The stored title's updated value today.
    OwnedQuery Q_ValorAtualizado { this, QStringLiteral("Q_ValorAtualizado") };

    // "Histórico Pagamento": every settlement of the title, its totals per currency and the print.
    ui::Panel Panel19 { this, QStringLiteral("Panel19"), &TabSheet3 };
    ui::SpeedButton b_imprimir { this, QStringLiteral("b_imprimir"), &Panel19 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1"), &TabSheet3 };
    ui::PopupMenu PopupMenu5 { this, QStringLiteral("PopupMenu5") };
    ui::MenuItem Imprime1 { this, QStringLiteral("Imprime1"), &PopupMenu5 };
    ui::Panel Panel20 { this, QStringLiteral("Panel20"), &TabSheet3 };
    ui::GroupBox pLegenda { this, QStringLiteral("pLegenda"), &Panel20 };
    ui::Label lblLegendaLiquidacao { this, QStringLiteral("lblLegendaLiquidacao"), &pLegenda };
    ui::Label lblLegendaEstorno { this, QStringLiteral("lblLegendaEstorno"), &pLegenda };
    ui::GroupBox pMoedaNacional { this, QStringLiteral("pMoedaNacional"), &Panel20 };
    ui::Label lblOriginal { this, QStringLiteral("lblOriginal"), &pMoedaNacional };
    ui::DBText dbtOriginal { this, QStringLiteral("dbtOriginal"), &pMoedaNacional };
    ui::Label lblAtualizado { this, QStringLiteral("lblAtualizado"), &pMoedaNacional };
    ui::DBText dbtAtualizado { this, QStringLiteral("dbtAtualizado"), &pMoedaNacional };
    ui::Label lblLiquidadoN { this, QStringLiteral("lblLiquidadoN"), &pMoedaNacional };
    ui::DBText dbtLiquidadoN { this, QStringLiteral("dbtLiquidadoN"), &pMoedaNacional };
    ui::Label lblLiquidado1E { this, QStringLiteral("lblLiquidado1E"), &pMoedaNacional };
    ui::DBText dbtLiquidado1E { this, QStringLiteral("dbtLiquidado1E"), &pMoedaNacional };
    ui::Label lblLiquidado2E { this, QStringLiteral("lblLiquidado2E"), &pMoedaNacional };
    ui::DBText dbtLiquidado2E { this, QStringLiteral("dbtLiquidado2E"), &pMoedaNacional };
    ui::Label lblEmAberto { this, QStringLiteral("lblEmAberto"), &pMoedaNacional };
    ui::DBText dbtEmAberto { this, QStringLiteral("dbtEmAberto"), &pMoedaNacional };
    ui::GroupBox pCotacao { this, QStringLiteral("pCotacao"), &Panel20 };
    ui::DBText dbtValorCambio { this, QStringLiteral("dbtValorCambio"), &pCotacao };
    ui::DBText dbtCotacaoHoje { this, QStringLiteral("dbtCotacaoHoje"), &pCotacao };
    ui::DBText dbtCotacaoAberto { this, QStringLiteral("dbtCotacaoAberto"), &pCotacao };
    ui::GroupBox pMoedaEstrangeira { this, QStringLiteral("pMoedaEstrangeira"), &Panel20 };
    ui::DBText dbtValorTotalE { this, QStringLiteral("dbtValorTotalE"), &pMoedaEstrangeira };
    ui::DBText dbtAtualizadoE { this, QStringLiteral("dbtAtualizadoE"), &pMoedaEstrangeira };
    ui::DBText dbtLiquidadoNE { this, QStringLiteral("dbtLiquidadoNE"), &pMoedaEstrangeira };
    ui::DBText dbtLiquidado1EE { this, QStringLiteral("dbtLiquidado1EE"), &pMoedaEstrangeira };
    ui::DBText dbtLiquidado2EE { this, QStringLiteral("dbtLiquidado2EE"), &pMoedaEstrangeira };
    ui::DBText dbtEmAbertoE { this, QStringLiteral("dbtEmAbertoE"), &pMoedaEstrangeira };
    OwnedQuery Q_Baixa { this, QStringLiteral("Q_Baixa") };
    db::DataSource DS_Baixa { &Q_Baixa };
    // Q_Baixa's designed text, restored before every reopening.
    QString sql_baixa;
    OwnedQuery Q_ConfigNorva { this, QStringLiteral("Q_ConfigNorva") };
    OwnedQuery Q_Resumo { this, QStringLiteral("Q_Resumo") };
    db::DataSource DS_Resumo { &Q_Resumo };
    void reabreHistorico();
    // Q_Baixa reopened from its designed text, the filter in place of its marker.
    void reabreBaixa(const QString& filtro = QString());
    void Q_BaixaAfterOpen(db::Dataset& DataSet);
    void Q_ResumoAfterOpen(db::Dataset& DataSet);
    void DBGrid1DrawColumnCell(ui::DBGrid* Sender, ui::DBGridCellDraw& Cell);
    // The currency captions of the settled totals, from the installation's and the payments' symbols.
    void configuraCifras();
    // Back to the design captions, for the next title.
    void restauraCifras();
    void ExibeMoedaEstrangeira(bool mostra);
    // What was paid outside payment modalities; Q_Baixa stays filtered for the caller to reopen.
    double RetornaValorPagoSemModalidade();
    void b_imprimirClick(ui::Component* Sender);
    void RB_RelatorioBeforePrint(report::Report& Sender);
    report::Report RB_Relatorio { QStringLiteral("RB_Relatorio") };
    report::PipelineRegistry pipelinesHistorico;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    // Saves the title without closing: post, apply, mark applied and back to edit; on a failure the
    // table is put back into edit state and the error passes on. The caller holds the transaction.
    void Gravar(db::Query& tabela);
    // Saves the title, refusing a due term shorter than the company's minimum before the post.
    void Grava() override;
    // Reads the current title again from the database into its row, writing nothing.
    void RecarregaTituloPagar();
    // The text with every character a file name cannot hold replaced by "_".
    static QString AjustaNomeArquivo(const QString& texto);

    // Field rules.
    void DBEdit13Exit(ui::Component* Sender);
    void DBEdit20Exit(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit18Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit7Exit(ui::Component* Sender);
    void dbMultaPercExit(ui::Component* Sender);
    void dbMoraPercExit(ui::Component* Sender);
    void DBEdit12Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void AdrockDBCalcEdit4Exit(ui::Component* Sender);
    void DBComboBox1Exit(ui::Component* Sender);
    void DBEdit16Exit(ui::Component* Sender);
    void dbEdtTaxaBoletoExit(ui::Component* Sender);
    void DBEdit10Exit(ui::Component* Sender);
    void DBDateEdit2Exit(ui::Component* Sender);
    void DBDateEdit3Exit(ui::Component* Sender);
    void edtFavorecidoExit(ui::Component* Sender);
    void PageControl1Change(ui::Component* Sender);
    void VerificaEmpresaPermitida(const QVariant& empresa, ui::Control* Sender);
    void ConfiguraLocalCobranca();
    void ConfiguraFechamentoCambio();
    double RetornaValorIndice(const QVariant& moeda);
    // The currency's symbol (INDICE.CIFRA); empty for none.
    QString RetornaCifraMoeda(const QVariant& moeda);
    void Calcula_Valor_Liquido();
    double RetornaValorLiquido();

    // Cost lines.
    void b_adicionaClick(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    // Passes or shows why the user may not change the lines (0 add, 1 alter, 2 delete) and aborts.
    bool VerificaPermissaoDistribuicao(int operacao);
    void Q_Custo_Titulo_PagarAfterInsert(db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarBeforePost(db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarAfterPost(db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarAfterScroll(db::Dataset& DataSet);
    void Q_Total_CustoAfterOpen(db::Dataset& DataSet);
    // Rebuilds the lines of an invoice's title from the invoice's distribution, saving the title in
    // the same transaction; a failure rolls both back, is shown and aborts.
    void GeraCustoTituloPagar();
    // Refuses a title whose species requires a distribution and whose lines do not add up.
    void Verifica_Rateio();
    void b_parcelaClick(ui::Component* Sender);
    // Saves the title in its own transaction and keeps it in edit state; on a failure the title is
    // back in edit state and the error passes on.
    void gravaTitulo();
    void reabreCustos(double chave);
    void reabreTotalCusto();
    // "A Distribuir" as shown: what is left, or the title's whole value while it has no line.
    QString textoADistribuir() const;
    QVariant valorTitulo(const char* coluna) const;
    TF_Titulo_Pagar& lista() const { return m_lista; }

    // Modalities.
    void Q_Titulo_ModalidadeAfterOpen(db::Dataset& DataSet);
    void Q_Titulo_ModalidadeAfterInsert(db::Dataset& DataSet);
    void Q_Titulo_ModalidadeBeforePost(db::Dataset& DataSet);
    void SpeedButton1Click(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    // Opens the title's modalities; the tab does so when it is first shown for a title.
    void reabreModalidades();
    modalidade::TotaisModalidade totaisModalidade();
    // The part of the title's value no modality covers, as last computed; the title's save stores it.
    std::optional<text::Decimal> valorCarteira() const { return m_valorCarteira; }
    TF_Titulo_Pagar_Detalhe_Modalidade& formModalidade() const { return *F_Titulo_Pagar_Detalhe_Modalidade; }

    // Origin.
    // The position of the origin choice when it was last entered.
    int oldOrigem = -1;
    void RG_OrigemChange(ui::Component* Sender);
    void RG_OrigemClick(ui::Component* Sender);
    void RG_OrigemEnter(ui::Component* Sender);
    void RG_OrigemExit(ui::Component* Sender);
    // While the list form is on screen, a title of other expenses or a forecast can only become one
    // of other expenses.
    void desabilita_origem_avulso();
    // Opens a forecast not yet approved to be edited; see the routine.
    void habilita_origem_previsao();
    void B_ContratoClick(ui::Component* Sender);
    // The title's invoices are to be unlinked by its next save.
    bool desvinculaNotas() const { return m_desvinculaNotas; }

    // "Nota Entrada": the invoices the title pays, their titles and attachments.
    ui::Panel Panel18 { this, QStringLiteral("Panel18"), &TabSheet6 };
    ui::SpeedButton B_Vencimentos { this, QStringLiteral("B_Vencimentos"), &Panel18 };
    ui::SpeedButton B_AnexosNotaEntrada { this, QStringLiteral("B_AnexosNotaEntrada"), &Panel18 };
    ui::GroupBox gbNotaEntrada { this, QStringLiteral("gbNotaEntrada"), &TabSheet6 };
    ui::DBGrid DBGrid5 { this, QStringLiteral("DBGrid5"), &gbNotaEntrada };
    // The footer of the invoice list: what the invoices paid.
    ui::Label lblTotalPagoNota { this, QStringLiteral("lblTotalPagoNota"), &gbNotaEntrada };
    OwnedQuery Q_NotaEntrada { this, QStringLiteral("Q_NotaEntrada") };
    db::DataSource DS_NotaEntrada { &Q_NotaEntrada };

    // The rates of the title's currency on its issue date.
    OwnedQuery Q_Cotacao { this, QStringLiteral("Q_Cotacao") };
    void Q_CotacaoBeforeOpen(db::Dataset& DataSet);
    void Q_CotacaoAfterOpen(db::Dataset& DataSet);
    void reabreCotacao();

    // A conversion list's cell: white while selected in the focused grid, navy on the row of the
    // title being edited, else black.
    static ui::TColor corConversao(bool selecionada, bool gradeFocada, double chaveLinha, double chaveTitulo);

    // Occurrences.
    void b_add_ocorrenciaClick(ui::Component* Sender);
    void b_del_ocorrenciaClick(ui::Component* Sender);
    void Q_HistoricoOcorrenciaAfterInsert(db::Dataset& DataSet);
    void Q_HistoricoOcorrenciaBeforePost(db::Dataset& DataSet);
    void Q_HistoricoOcorrenciaAfterPost(db::Dataset& DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(db::Dataset& DataSet);
    // Shows the clicked occurrence's observation.
    void DBGrid4Click(ui::Component* Sender);
    void reabreOcorrencias();
    TF_Titulo_Pagar_Detalhe_Ocorrencia& formOcorrencia() const { return *F_Titulo_Pagar_Detalhe_Ocorrencia; }

    // Attachments.
    void reabreAnexos();
    void Q_TituloPagarAnexosAfterOpen(db::Dataset& DataSet);
    void Q_TituloPagarAnexosAfterInsert(db::Dataset& DataSet);
    void Q_TituloPagarAnexosBeforePost(db::Dataset& DataSet);
    void B_AdicionaAnexosClick(ui::Component* Sender);
    void B_ModificaAnexosClick(ui::Component* Sender);
    void B_ExcluiAnexosClick(ui::Component* Sender);
    // Reads the current attachment through DB_Anexos and opens it from a private folder.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component* Sender);
    void DB_AnexosAfterConnect(db::Database& sender);
    // The attachments of the invoice and of its titles, or the warning that there are none.
    void mostraAnexosNotaEntrada(double sequencialNotaEntrada);
    TF_Titulo_Pagar_Detalhe_Anexos& formAnexos() const { return *F_Titulo_Pagar_Detalhe_Anexos; }

    // The edit locks of a show, from the title row, the parameters and the form's fields.
    titulos::EntradaTravas entradaTravas();
    void aplicaTravas(const std::vector<titulos::PassoTrava>& passos);
    // Every control a lock switched enabled and writable again.
    void liberaTravas();
    TF_Titulo_Pagar_Detalhe_Custo& subformCusto() const { return *F_Titulo_Pagar_Detalhe_Custo; }
    TF_GerarParcelasContasPagar& geradorParcelas() const { return *F_GerarParcelasContasPagar; }

private:
    TF_Titulo_Pagar& m_lista;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;
    std::unique_ptr<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;
    ui::MemoEditProperties m_memoDescricaoAnexo;
    ui::HyperLinkEditProperties m_linkArquivoAnexo;
    std::optional<text::Decimal> m_valorCarteira;
    double m_chaveModalidades = -1;
    std::vector<titulos::PassoTrava> m_travasAplicadas;
    void montaModalidades();
    void montaOcorrencias();
    void montaOrigem();
    void montaCotacao();
    void montaConversao();
    void montaNotas();
    void montaHistorico();
    void montaAbas();
    void reabreAbas(double chave);
    void montaRelatorioHistorico();
    // The foreign and "Em Aberto" lines of the totals at their rows.
    void posicionaLinhasLiquidado(bool linha1, bool linha2, bool abertoSobe);
    // The invoice list has rows.
    bool temNotasEntrada();
    // Unlinks the title from its invoices when the person chose to; the caller holds the save's
    // transaction.
    void desvinculaNotasPendentes();
    bool m_desvinculaNotas = false;
    void montaAnexos();
    // The title saved and back in edit state when it is open and not settled, or being inserted.
    void gravaAntesOcorrencia(bool inclusao);
    void guardaValorCarteira();
    void montaDistribuicao();
    bool valorAlterado() const;
    // The lines come from the title's invoice and take no new line, deletion or destination change.
    bool rateioDaNota() const;
    // The current title row.
    db::Query& titulo() const;
    bool emEdicao() const;
    void montaCabecalho();
    void montaDocumento();
    void montaFavorecido();
    void ligaHandlers();
    // The look-up buttons and F3.
    void ligaPesquisas();
    void foca(ui::Control& edit);
    // The value chosen in a look-up into the column, then the edit's exit rule; nothing when the
    // look-up was cancelled (a null value).
    void escolhe(ui::DBEdit& edit, const char* coluna, const QVariant& valor,
        void (TF_Titulo_Pagar_Detalhe::*saida)(ui::Component*));
    // Show steps.
    void mostraCotacaoDia();
    void reabreListas(double chave);
    void modoInclusao();
    // The due term shorter than the minimum of the title's companies, refused with its message.
    void verificaPrazoMinimo();
    void saidaDesconto(bool doValor);
    // The discount date after the due date is cleared, with its message.
    void verificaDataDesconto();
    // The favoured party's document caption and mask for a person type.
    void configuraDocumentoFavorecido(const QString& tipoPessoa);
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
