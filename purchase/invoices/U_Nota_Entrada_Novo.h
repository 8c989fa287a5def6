/*
 * Declares a search form that keeps its datasets, data sources and controls as plain members and
 * shares many of them publicly with other forms. One company and field search sits above three
 * pages, and each page has its own pair of date boxes, its own grid and its own list query.
 * Private helpers build the SQL and read the dates, while event handlers react to the search
 * controls, the grid and the life cycle of the invoice dataset. Since that dataset and the state
 * fields are public, a change made by another form is seen here at once. Members depend on the
 * ones declared before them, so their order matters.
 */
#pragma once

// The purchase module's main form: the incoming invoices of the companies the user may see, with
// the search by company, period, situation and one field; the queue of supplier documents and the
// multi-CT-e import on two more pages. Its invoice dataset Q_Nota_Entrada holds every header that
// the detail form, the imports and the item forms create, alter and delete.

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariant>

#include "framework/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/NotaEntradaOrigem.h"

// Declared by name only, which is enough for the pointer held here. Code that calls into the
// detail form or deletes it needs the full definition.
class TF_Nota_Entrada_Detalhe_Novo;
// An incomplete type may be named as a return type in a declaration, but the source that defines
// or calls parametrosVerificacao() must include the full struct.
struct ParametrosListaNota;

// The refusal text for an operation on a cancelled document; empty for any other situation.
QString VerificaNotaCancelada(const QString& situacao);

// Members are constructed in the order written and destroyed in reverse. A parent such as a panel,
// page or grid must therefore stand above the controls that take its address, and a query above
// its DataSource. The base's ToolBar1 and PopupMenu1 exist before any of these members and outlive
// them.
class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
public:
    explicit TF_Nota_Entrada_Novo(ui::Component* AOwner);
    // Defined outside the header because TF_Nota_Entrada_Detalhe_Novo is incomplete here, and
    // deleting through a pointer to an incomplete class is not valid in general.
    ~TF_Nota_Entrada_Novo() override;

    // Tool bar, after the base's buttons.
    ui::ToolButton ToolButton7 { this, QStringLiteral("ToolButton7"), &ToolBar1 };
    ui::SpeedButton btnLocaliza { this, QStringLiteral("btnLocaliza"), &ToolBar1 };
    ui::SpeedButton BtneDoc { this, QStringLiteral("BtneDoc"), &ToolBar1 };
    ui::ToolButton ToolButton2 { this, QStringLiteral("ToolButton2"), &ToolBar1 };
    ui::MenuItem ExecutaConsulta1 { this, QStringLiteral("ExecutaConsulta1"), &PopupMenu1 };
    ui::MenuItem eDoc1 { this, QStringLiteral("eDoc1"), &PopupMenu1 };
    ui::MenuItem ImportaXML1 { this, QStringLiteral("ImportaXML1"), &PopupMenu1 };

    // Datasets. Q_Nota_Entrada is the list's main query and the invoice dataset of the subsystem.
    db::Query Q_Nota_Entrada { QStringLiteral("Data_Base") };
    // The initializer names no query, so declaring this object beside Q_Nota_Entrada does not by
    // itself tie the two together.
    db::UpdateSQL Upd_Nota_Entrada;
    // Takes the address of the query above, so the query must stay declared first. Controls
    // declared further down are destroyed before both of them.
    db::DataSource DS_Nota_Entrada { &Q_Nota_Entrada };
    db::Query Q_Empresa { QStringLiteral("Data_Base") };
    db::DataSource DS_Empresa { &Q_Empresa };
    // Has no DataSource among these members, unlike the company, invoice, queue and multi-CT-e
    // queries, so its fields are read by code and not through a bound control.
    db::Query Q_NotaEntradaParametro { QStringLiteral("Data_Base") };
    db::Query Q_ConfigNorva { QStringLiteral("Data_Base") };
    db::Query qryFluxoEntrada { QStringLiteral("Data_Base") };
    db::StoredProc SP_DESCRICAO_SITUACAO_TELAS { QStringLiteral("Data_Base") };
    db::Query Q_ParametrosEDoc { QStringLiteral("Data_Base") };
    db::Query Q_BuscaNFOrigem { QStringLiteral("Data_Base") };
    db::Query Q_ConsultaNota { QStringLiteral("Data_Base") };
    db::Query Q_CNPJDestinatario { QStringLiteral("Data_Base") };
    db::Query Q_ImportaXML { QStringLiteral("Data_Base") };
    db::DataSource DS_ImportaXML { &Q_ImportaXML };
    db::Query Q_MultiCTE { QStringLiteral("Data_Base") };
    db::DataSource DS_MultiCTE { &Q_MultiCTE };

    // Search panel.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    // The "<Todas>" choice counts as company 0 in EmpresaEscolhida(), so code that needs one real
    // company must call EmpresaEscolhidaOuAtual() instead.
    ui::DBLookupComboBox Combo_Empresa { this, QStringLiteral("Combo_Empresa"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::ComboBox ComboCampo { this, QStringLiteral("ComboCampo"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::ComboBox ComboOperador { this, QStringLiteral("ComboOperador"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::Edit Word_Search { this, QStringLiteral("Word_Search"), &Panel1 };
    ui::SpeedButton btnPesquisaEmitente { this, QStringLiteral("btnPesquisaEmitente"), &Panel1 };
    ui::Label lbEmitente { this, QStringLiteral("lbEmitente"), &Panel1 };

    // Panel1 is not a child of this control, so the company and field search stays in place
    // whichever of the three pages is shown. Only the dates and the other filters belong to a
    // page.
    ui::PageControl pgPrincipal { this, QStringLiteral("pgPrincipal") };

    // Invoice page.
    ui::TabSheet tsNotasEntrada { this, QStringLiteral("tsNotasEntrada"), &pgPrincipal };
    ui::Panel Panel4 { this, QStringLiteral("Panel4"), &tsNotasEntrada };
    ui::Label lblPeriodoEntrada { this, QStringLiteral("lblPeriodoEntrada"), &Panel4 };
    // A mask edit holds text, so it can be blank or half filled. leDatas() turns such a pair into
    // QDate values and reports whether it could.
    ui::MaskEdit DataInicialEd { this, QStringLiteral("DataInicialEd"), &Panel4 };
    ui::MaskEdit DataFinalEd { this, QStringLiteral("DataFinalEd"), &Panel4 };
    ui::Label lblSituacao { this, QStringLiteral("lblSituacao"), &Panel4 };
    // The eight situation boxes are independent of each other: several can be ticked at once, and
    // so can none. Code that builds the filter has to cope with both cases.
    ui::CheckBox CkbAbertas { this, QStringLiteral("CkbAbertas"), &Panel4 };
    ui::CheckBox CkbAdvertencia { this, QStringLiteral("CkbAdvertencia"), &Panel4 };
    ui::CheckBox CkbDivergentes { this, QStringLiteral("CkbDivergentes"), &Panel4 };
    ui::CheckBox CkbCanceladas { this, QStringLiteral("CkbCanceladas"), &Panel4 };
    ui::CheckBox CkbDenegadas { this, QStringLiteral("CkbDenegadas"), &Panel4 };
    ui::CheckBox ChkAgAnalise { this, QStringLiteral("ChkAgAnalise"), &Panel4 };
    ui::CheckBox ChkAnalisado { this, QStringLiteral("ChkAnalisado"), &Panel4 };
    ui::CheckBox CkbFechadas { this, QStringLiteral("CkbFechadas"), &Panel4 };
    ui::Grid grd_NotasEntrada { this, QStringLiteral("grd_NotasEntrada"), &tsNotasEntrada };
    ui::GridDBTableView view_NotasEntrada { this, QStringLiteral("view_NotasEntrada"), &grd_NotasEntrada };
    // The initializer gives a column only its owner, name and parent view. The field name inside
    // the member name is a convention and binds nothing, so renaming the member does not change
    // the data shown.
    ui::GridDBColumn view_NotasEntradaCODIGO_EMPRESA { this,
        QStringLiteral("view_NotasEntradaCODIGO_EMPRESA"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCODIGO_MODELO_DOCUMENTO { this,
        QStringLiteral("view_NotasEntradaCODIGO_MODELO_DOCUMENTO"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaESPECIE { this, QStringLiteral("view_NotasEntradaESPECIE"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSERIE { this, QStringLiteral("view_NotasEntradaSERIE"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaNOTA_ENTRADA { this, QStringLiteral("view_NotasEntradaNOTA_ENTRADA"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDESC_SITUACAO { this, QStringLiteral("view_NotasEntradaDESC_SITUACAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDESC_FORMA_EMISSAO { this,
        QStringLiteral("view_NotasEntradaDESC_FORMA_EMISSAO"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSEQUENCIAL_CATEGORIA_ENTRADA { this,
        QStringLiteral("view_NotasEntradaSEQUENCIAL_CATEGORIA_ENTRADA"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCODIGO_CLIENTE_FORNECEDOR { this,
        QStringLiteral("view_NotasEntradaCODIGO_CLIENTE_FORNECEDOR"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaNOME_CLIENTE_FORNECEDOR { this,
        QStringLiteral("view_NotasEntradaNOME_CLIENTE_FORNECEDOR"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDATA_EMISSAO { this, QStringLiteral("view_NotasEntradaDATA_EMISSAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDATA_ENTRADA { this, QStringLiteral("view_NotasEntradaDATA_ENTRADA"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaVALOR_TOTAL { this, QStringLiteral("view_NotasEntradaVALOR_TOTAL"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCHAVE_ACESSO_NFE { this,
        QStringLiteral("view_NotasEntradaCHAVE_ACESSO_NFE"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaIMPORTADA_D { this, QStringLiteral("view_NotasEntradaIMPORTADA_D"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCRIACAO { this, QStringLiteral("view_NotasEntradaCRIACAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSITUACAO { this, QStringLiteral("view_NotasEntradaSITUACAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA { this,
        QStringLiteral("view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA"), &view_NotasEntrada };
    // Its cell editor is picked row by row in view_NotasEntradaULTIMO_EVENTOGetProperties().
    // view_NotasEntradaMDE below is a separate column.
    ui::GridDBColumn view_NotasEntradaULTIMO_EVENTO { this, QStringLiteral("view_NotasEntradaULTIMO_EVENTO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaMDE { this, QStringLiteral("view_NotasEntradaMDE"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaMultiCte { this, QStringLiteral("view_NotasEntradaMultiCte"),
        &view_NotasEntrada };
    ui::SpeedButton btn_ExportaExcelNotaEntrada { this, QStringLiteral("btn_ExportaExcelNotaEntrada"),
        &tsNotasEntrada };

    // Queue page: only what the search loads and filters here.
    ui::TabSheet tsImportacaoXML { this, QStringLiteral("tsImportacaoXML"), &pgPrincipal };
    ui::Panel pnlImportacaoXML { this, QStringLiteral("pnlImportacaoXML"), &tsImportacaoXML };
    ui::Label lblPeriodoEmissao { this, QStringLiteral("lblPeriodoEmissao"), &pnlImportacaoXML };
    ui::MaskEdit cxDataInicial { this, QStringLiteral("cxDataInicial"), &pnlImportacaoXML };
    ui::MaskEdit cxDataFinal { this, QStringLiteral("cxDataFinal"), &pnlImportacaoXML };
    ui::CheckBox cbExibiDocumentosImportacaoXmllgnorada { this,
        QStringLiteral("cbExibiDocumentosImportacaoXmllgnorada"), &pnlImportacaoXML };
    ui::Button btnIgnorarImportacao { this, QStringLiteral("btnIgnorarImportacao"), &pnlImportacaoXML };
    ui::Button btnDesfazerIgnorarImportacao { this, QStringLiteral("btnDesfazerIgnorarImportacao"),
        &pnlImportacaoXML };
    ui::Grid grd_ImportacaoXml { this, QStringLiteral("grd_ImportacaoXml"), &tsImportacaoXML };
    ui::GridDBTableView view_ImportacaoXml { this, QStringLiteral("view_ImportacaoXml"), &grd_ImportacaoXml };
    ui::RichEdit redtResultado { this, QStringLiteral("redtResultado"), &tsImportacaoXML };

    // Multi-CT-e page: only what the search loads and filters here.
    ui::TabSheet tsMultiCte { this, QStringLiteral("tsMultiCte"), &pgPrincipal };
    ui::Panel pnlMultiCte { this, QStringLiteral("pnlMultiCte"), &tsMultiCte };
    ui::Label lblPeriodoEmissaoMultiCte { this, QStringLiteral("lblPeriodoEmissaoMultiCte"), &pnlMultiCte };
    ui::MaskEdit cxDataInicialMultiCte { this, QStringLiteral("cxDataInicialMultiCte"), &pnlMultiCte };
    ui::MaskEdit cxDataFinalMultiCte { this, QStringLiteral("cxDataFinalMultiCte"), &pnlMultiCte };
    ui::Grid grd_MultiCTE { this, QStringLiteral("grd_MultiCTE"), &tsMultiCte };
    ui::GridDBTableView view_MultiCTE { this, QStringLiteral("view_MultiCTE"), &grd_MultiCTE };

    // The ellipsis-button cell editor of the "MDe" column, with the hint "Histórico de Manifesto".
    ui::Component cxEditRepository1ButtonItem1 { this, QStringLiteral("cxEditRepository1ButtonItem1") };

    // State shared with the detail form, the imports and the item forms.
    QString vCalculoFaturamento;
    QString vFluxoEntrada;
    // These numbers start at 0 and the strings above start empty, so a reader cannot tell a value
    // not loaded yet from a real 0 or an empty text.
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    bool v_AprovacaoTituloPagar = false;
    QString v_numero_titulo;
    // Starts true, unlike v_AprovacaoTituloPagar. Code that sets it to false changes it for every
    // later user of this form object until it is set back.
    bool vLimpaMemo = true;
    // One text for each of the three list queries. A QString copy is independent once it is
    // changed, so conditions appended to a local copy leave the member as it was.
    QString SQLOriginalNotaEntrada;
    QString SQLOriginalImportaXML;
    QString SQLOriginalMultiCTE;

    // The detail form (owned by this form) and its global.
    TF_Nota_Entrada_Detalhe_Novo* Detalhe() const { return m_detalhe; }
    // Read-only view of a private flag that starts true, so other forms can test it but only this
    // class can change it.
    bool Ativa() const { return vAtivaCadNotaEntrada; }

    // The company chosen in the company box; 0 for "<Todas>".
    double EmpresaEscolhida() const;
    // The chosen company, or the session's current company when "<Todas>" is chosen.
    double EmpresaEscolhidaOuAtual() const;

    // The argument is const and the answer is a new value of the same type, so the caller's record
    // stays untouched unless the result is assigned back to it.
    TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& NF);

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    // Not marked override, unlike the three form handlers around it, so the compiler does not
    // check its signature against the base. Action comes by reference, which lets the handler
    // change what closing does.
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender) override;
    void B_ExcluiClick(ui::Component* Sender) override;
    void btnLocalizaClick(ui::Component* Sender);
    void Combo_EmpresaCloseUp(ui::Component* Sender);
    void ComboCampoCloseUp(ui::Component* Sender);
    void ComboOperadorCloseUp(ui::Component* Sender);
    void Word_SearchChange(ui::Component* Sender);
    void Word_SearchExit(ui::Component* Sender);
    // Key is a reference, so a value written to it here is seen by the caller after the handler
    // returns.
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnPesquisaEmitenteClick(ui::Component* Sender);
    void pgPrincipalChange(ui::Component* Sender);
    void view_NotasEntradaCustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    void view_NotasEntradaDblClick(ui::Component* Sender);
    // The cell editor of the "MDe" column in a row of the view: the ellipsis button, or none
    // (plain text) for an imported invoice whose receipt is confirmed.
    ui::Component* view_NotasEntradaULTIMO_EVENTOGetProperties(int row) const;
    // These handlers serve the shared invoice dataset, so they concern records that the detail
    // form, the imports and the item forms write as well as those started from this form's
    // buttons. In the usual dataset order, a new invoice passes AfterInsert, then BeforePost, then
    // AfterPost.
    void Q_Nota_EntradaBeforeOpen(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterOpen(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterScroll(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterInsert(db::Dataset& DataSet);
    void Q_Nota_EntradaBeforePost(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterPost(db::Dataset& DataSet);
    void Q_Nota_EntradaBeforeDelete(db::Dataset& DataSet);
    // Before-open is the last point at which query parameters can still affect the rows that this
    // opening fetches.
    void Q_ParametrosEDocBeforeOpen(db::Dataset& DataSet);

private:
    // What the checks before a post read of the list.
    ParametrosListaNota parametrosVerificacao();
    void montaSQL();
    void montaTela();
    void defineDatas(const QDate& dia);
    void rotulosSituacao();
    void voltaEmpresaAtual();
    // Receives the company as an argument and does not depend on the box for it, so the caller
    // decides what "<Todas>" means before the call.
    void abreParametroEmpresa(double empresa);
    void ajustaCaixasAnalise();
    // The mode is a plain int, so the compiler accepts any number. Check the values handled in the
    // definition before adding a call.
    void executaSupressao(int modo);
    // The dates come back through de and ate, and the return value tells whether they may be used,
    // so test it before building a filter. The boxes are passed in, which lets one routine serve
    // the date pair of any page.
    bool leDatas(ui::MaskEdit& inicial, ui::MaskEdit& final, QDate& de, QDate& ate);

    bool vAtivaCadNotaEntrada = true;
    // Null until the detail form is assigned, and Detalhe() returns it unchecked. A raw pointer
    // frees nothing by itself, so the owning form has to end the object's life explicitly or
    // through component ownership.
    TF_Nota_Entrada_Detalhe_Novo* m_detalhe = nullptr;
};

// Only a declaration: exactly one source file must define the pointer. It says nothing about
// lifetime, so code using it must know that the form currently exists.
extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;
