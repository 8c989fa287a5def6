#pragma once

// The purchase module's main form: the incoming invoices of the companies the user may see, with
// the search by company, period, situation and one field; the queue of supplier documents and the
// multi-CT-e import on two more pages. Its invoice dataset Q_Nota_Entrada holds every header that
// the detail form, the imports and the item forms create, alter and delete.
//
// The search panel and each page are objects of their own, owned by the form, with the controls,
// the datasets and the handlers that belong to them; the form ties them together and keeps the
// invoice dataset's record events, which reach the detail form.

#include <functional>

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/C_EntryGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "printing/purchase/FormularioNotaImpressao.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Acoes.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Fila.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_ImportacaoMultiCte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_ImportacaoXML.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_MultiCte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Notas.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"
#include "purchase/invoices/rules/NotaEntradaOrigem.h"

class TF_Nota_Entrada_Detalhe_Novo;
struct ParametrosListaNota;

// The refusal text for an operation on a cancelled document; empty for any other situation.
QString VerificaNotaCancelada(const QString& situacao);

class TF_Nota_Entrada_Novo : public TF_EntryGrid2, public IFormularioNotaImpressao {
public:
    // The search with its tool bar buttons, then the pages, in the order of their controls.
    PainelPesquisaNotas Pesquisa { *this, ToolBar1, PopupMenu1 };
    ui::PageControl pgPrincipal { this, QStringLiteral("pgPrincipal") };
    // The ellipsis-button cell editor of the "MDe" cells, with the hint "Histórico de Manifesto".
    ui::EditRepository cxEditRepository1 { this, QStringLiteral("cxEditRepository1") };
    ui::EditRepositoryButtonItem cxEditRepository1ButtonItem1 { this,
        QStringLiteral("cxEditRepository1ButtonItem1"), &cxEditRepository1 };
    PaginaNotasEntrada Notas { *this, pgPrincipal, cxEditRepository1ButtonItem1 };
    PaginaImportacaoXML ImportacaoXML { *this, pgPrincipal, cxEditRepository1ButtonItem1 };
    // The queue's legend, log and buttons, its marks and colours, and the filling of the queue.
    PaginaFilaDocumentos Fila { *this, ImportacaoXML };
    PaginaMultiCte MultiCte { *this, pgPrincipal };
    // The multi-CT-e page's import through the mapping form, with its error log.
    ImportacaoMultiCte ImportacaoMulti { *this };
    // The actions on the current invoice or row, with their tool bar buttons and menu items.
    AcoesNotaEntrada Acoes { *this };
    // Opens the supplier-XML import dialog for the company chosen (the session's for "<Todas>").
    ui::MenuItem ImportaXMLFornecedor1 { this, QStringLiteral("ImportaXMLFornecedor1"), &PopupMenu1 };

    // Datasets shared by the pages, the detail form and the checks before a post.
    db::Query Q_NotaEntradaParametro { QString::fromLatin1(kDataBase) };
    db::Query Q_ConfigNorva { QString::fromLatin1(kDataBase) };
    db::Query qryFluxoEntrada { QString::fromLatin1(kDataBase) };
    db::Query Q_ParametrosEDoc { QString::fromLatin1(kDataBase) };
    db::Query Q_BuscaNFOrigem { QString::fromLatin1(kDataBase) };
    db::Query Q_ConsultaNota { QString::fromLatin1(kDataBase) };
    db::Query Q_CNPJDestinatario { QString::fromLatin1(kDataBase) };

    // The pages' members that the detail form, the imports, the module and the scenarios use by
    // their names on the form.
    db::Query& Q_Nota_Entrada = Notas.Q_Nota_Entrada;
    db::UpdateSQL& Upd_Nota_Entrada = Notas.Upd_Nota_Entrada;
    db::DataSource& DS_Nota_Entrada = Notas.DS_Nota_Entrada;
    db::StoredProc& SP_DESCRICAO_SITUACAO_TELAS = Notas.SP_DESCRICAO_SITUACAO_TELAS;
    db::Query& Q_Empresa = Pesquisa.Q_Empresa;
    db::DataSource& DS_Empresa = Pesquisa.DS_Empresa;
    db::Query& Q_ImportaXML = ImportacaoXML.Q_ImportaXML;
    db::DataSource& DS_ImportaXML = ImportacaoXML.DS_ImportaXML;
    db::Query& Q_MultiCTE = MultiCte.Q_MultiCTE;
    db::DataSource& DS_MultiCTE = MultiCte.DS_MultiCTE;
    ui::SpeedButton& btnLocaliza = Pesquisa.btnLocaliza;
    ui::SpeedButton& BtneDoc = Pesquisa.BtneDoc;
    ui::DBLookupComboBox& Combo_Empresa = Pesquisa.Combo_Empresa;
    ui::ComboBox& ComboCampo = Pesquisa.ComboCampo;
    ui::ComboBox& ComboOperador = Pesquisa.ComboOperador;
    ui::Edit& Word_Search = Pesquisa.Word_Search;
    ui::SpeedButton& btnPesquisaEmitente = Pesquisa.btnPesquisaEmitente;
    ui::Label& lbEmitente = Pesquisa.lbEmitente;
    ui::TabSheet& tsNotasEntrada = Notas.tsNotasEntrada;
    ui::TabSheet& tsImportacaoXML = ImportacaoXML.tsImportacaoXML;
    ui::TabSheet& tsMultiCte = MultiCte.tsMultiCte;
    ui::MaskEdit& DataInicialEd = Notas.DataInicialEd;
    ui::MaskEdit& DataFinalEd = Notas.DataFinalEd;
    ui::CheckBox& CkbAbertas = Notas.CkbAbertas;
    ui::CheckBox& CkbAdvertencia = Notas.CkbAdvertencia;
    ui::CheckBox& CkbDivergentes = Notas.CkbDivergentes;
    ui::CheckBox& CkbCanceladas = Notas.CkbCanceladas;
    ui::CheckBox& CkbDenegadas = Notas.CkbDenegadas;
    ui::CheckBox& ChkAgAnalise = Notas.ChkAgAnalise;
    ui::CheckBox& ChkAnalisado = Notas.ChkAnalisado;
    ui::CheckBox& CkbFechadas = Notas.CkbFechadas;
    ui::Grid& grd_NotasEntrada = Notas.grd_NotasEntrada;
    ui::GridDBTableView& view_NotasEntrada = Notas.view_NotasEntrada;

    // State shared with the detail form, the imports and the item forms.
    QString vCalculoFaturamento;
    QString vFluxoEntrada;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    bool v_AprovacaoTituloPagar = false;
    QString v_numero_titulo;
    bool vLimpaMemo = true;
    // The rural property chosen in the print dialog for the customer layouts, 0 when none.
    double propriedade_impressao = 0;

    db::Query& notaImpressao() override { return Q_Nota_Entrada; }
    db::DataSource& fonteNotaImpressao() override { return DS_Nota_Entrada; }
    double& propriedadeImpressao() override { return propriedade_impressao; }
    ui::Component* componenteImpressao() override { return this; }

    // What the manifest history of an access key is opened with: the invoice page's row also
    // names its species and company and lets the history be synchronised.
    struct PedidoHistoricoManifesto {
        QString chave;
        QString especie;
        QString empresa;
        bool sincroniza = false;
    };
    // Opens the manifest history of one key (the history dialog, bound by the actions); tests put
    // their own in its place.
    std::function<void(const PedidoHistoricoManifesto&)> AbreHistoricoManifesto;

private:
    bool vAtivaCadNotaEntrada = true;
    TF_Nota_Entrada_Detalhe_Novo* m_detalhe = nullptr;

public:
    explicit TF_Nota_Entrada_Novo(ui::Component* AOwner);
    ~TF_Nota_Entrada_Novo() override;

    // The detail form (owned by this form) and its global, built when first asked, so that the list
    // shows without it; null when the screen is not active.
    TF_Nota_Entrada_Detalhe_Novo* Detalhe();
    bool Ativa() const { return vAtivaCadNotaEntrada; }

    // The company chosen in the company box; 0 for "<Todas>".
    double EmpresaEscolhida() const { return Pesquisa.EmpresaEscolhida(); }
    // The chosen company, or the session's current company when "<Todas>" is chosen.
    double EmpresaEscolhidaOuAtual() const;

    TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& NF);

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender) override;
    void B_ExcluiClick(ui::Component* Sender) override;
    void btnLocalizaClick(ui::Component* Sender);
    void ImportaXMLFornecedor1Click(ui::Component* Sender);
    void Combo_EmpresaCloseUp(ui::Component* Sender);
    void Word_SearchChange(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void pgPrincipalChange(ui::Component* Sender);
    void view_NotasEntradaDblClick(ui::Component* Sender);
    // The "MDe" cell's button: the manifest history of the row's key.
    void cxEditRepository1ButtonItem1PropertiesButtonClick(ui::Component* Sender, int AButtonIndex);
    void Q_Nota_EntradaAfterOpen(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterScroll(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterInsert(db::Dataset& DataSet);
    void Q_Nota_EntradaBeforePost(db::Dataset& DataSet);
    void Q_Nota_EntradaAfterPost(db::Dataset& DataSet);
    void Q_Nota_EntradaBeforeDelete(db::Dataset& DataSet);
    void Q_ParametrosEDocBeforeOpen(db::Dataset& DataSet);

private:
    void ligaEventos();
    void montaTela();
    void montaParametroEmpresa();
    void abreParametroEmpresa(double empresa);
    void montaConfiguracao();
    void montaFluxoEntrada();
    void leFluxoEntrada();
    void leParametrosNfe();
    void montaParametrosEDoc();
    void criaDetalhe();
    void preparaEmpresaInicial();
    void preparaDetalhe();
    void definePeriodos(const QDate& dia);
    void executaSupressao(int modo);
    bool localizaFilaOuMultiCte(const nota_entrada::CriterioPesquisa& criterio, ui::Component* Sender);
    void defineSequencialEEmpresa();
    void travaCabecalhoGravado();
    // What the checks before a post read of the list.
    ParametrosListaNota parametrosVerificacao();
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;
