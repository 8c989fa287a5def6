/*
 * Runs the incoming invoice list, with pages for stored invoices, the XML import queue and
 * multi-CT-e documents behind one search bar and company choice. The constructor writes the SQL
 * and binds the handlers, FormCreate checks the activation setting, and FormShow sets the periods
 * and prepares the first list. A search reads its criterion once and hands it to the page shown.
 * New, change and delete go through a detail form created on first need, while the invoice
 * dataset's events fill defaults, lock the stored header and refuse some deletions. FormDestroy
 * resets the package mode and frees the owned forms.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

#include <memory>
#include <utility>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/U_Dados_XML_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/rules/NotaEntradaEditavel.h"
#include "purchase/invoices/rules/NotaEntradaVerificacao.h"
#include "purchase/invoices/subforms/GradeNota.h"

// The destructor clears this pointer when it still points to the form being destroyed, so the end
// of one instance leaves a pointer to another untouched.
TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;

using namespace nota_entrada;

namespace {

constexpr QStringView kEmpresaNaoSelecionada(u"Empresa não foi selecionada.");

} // namespace

// An empty result lets the operation go on; otherwise the text is the reason for the refusal. The
// whole text is compared after upper-casing, so "Cancelada" and "CANCELADA" are both refused,
// while "ABERTA" returns the empty string.
QString VerificaNotaCancelada(const QString& situacao)
{
    if (situacao.toUpper() == QLatin1String("CANCELADA"))
        return QStringLiteral("Operação não permitida, a Nota está Cancelada.");
    return {};
}

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* AOwner)
    : TF_EntryGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Novo"))
{
    SetCaption(QStringLiteral("Notas Entrada"));
    montaParametroEmpresa();
    montaConfiguracao();
    montaFluxoEntrada();
    montaParametrosEDoc();
    MontaBuscaNFOrigem(Q_BuscaNFOrigem);
    Q_ConsultaNota.SetName(QStringLiteral("Q_ConsultaNota"));
    Q_CNPJDestinatario.SetName(QStringLiteral("Q_CNPJDestinatario"));
    montaTela();
    ligaEventos();
    Acoes.liga();
    MainTable = &Q_Nota_Entrada;
    cxGridBandTV = &view_NotasEntrada;
    // Stands last so that the creation steps it starts find the SQL, the handlers, MainTable and
    // the grid view already in place.
    DoCreate();
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo()
{
    // ligaEventos binds no handler to FormDestroy, so the teardown is called from here. It lowers
    // vAtivaCadNotaEntrada on its first run, and a repeated call therefore returns at once.
    FormDestroy(this);
    if (F_Nota_Entrada_Novo == this)
        F_Nota_Entrada_Novo = nullptr;
}

// The handlers that join the pages: the search runs on the page shown, and the invoice dataset's
// record events reach the detail form.
void TF_Nota_Entrada_Novo::ligaEventos()
{
    OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnClose = [this](ui::Component* Sender, ui::TCloseAction& Action) { FormClose(Sender, Action); };
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::B_NovoClick);
    btnLocaliza.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    // The menu item shares the search button's handler, so what it does depends on the page shown
    // when it is clicked.
    Pesquisa.ImportaXML1.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    ImportaXMLFornecedor1.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::ImportaXMLFornecedor1Click);
    // Despite the method's name the search is bound to the selection of a company, not to the
    // closing of the drop-down list.
    Combo_Empresa.OnSelect = ui::bind(this, &TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp);
    Word_Search.OnChange = ui::bind(this, &TF_Nota_Entrada_Novo::Word_SearchChange);
    Word_Search.OnKeyDown = ui::bind(this, &TF_Nota_Entrada_Novo::Word_SearchKeyDown);
    pgPrincipal.OnChange = ui::bind(this, &TF_Nota_Entrada_Novo::pgPrincipalChange);
    view_NotasEntrada.OnDblClick = ui::bind(this, &TF_Nota_Entrada_Novo::view_NotasEntradaDblClick);
    cxEditRepository1ButtonItem1.Properties().OnButtonClick
        = ui::bind(this, &TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick);
    Q_Nota_Entrada.AfterOpen = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen);
    Q_Nota_Entrada.AfterScroll = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll);
    Q_Nota_Entrada.AfterInsert = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert);
    Q_Nota_Entrada.BeforePost = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost);
    Q_Nota_Entrada.AfterPost = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost);
    Q_Nota_Entrada.BeforeDelete = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete);
    // Binding the company just before the query opens means that whoever opens it gets the
    // settings of the company chosen at that moment, without setting the parameter first.
    Q_ParametrosEDoc.BeforeOpen = ui::bind(this, &TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen);
}

// The base's tool bar around the search's buttons; each page lays out its own controls.
void TF_Nota_Entrada_Novo::montaTela()
{
    SetWindowState(ui::wsMaximized);
    ToolButton5.SetVisible(false);
    const std::pair<ui::Control*, int> tags[]
        = { { &B_Novo, 0 }, { &B_Altera, 1 }, { &B_Exclui, 2 }, { &Pesquisa.ToolButton7, 3 },
              { &btnLocaliza, 4 }, { &B_Filtro, 6 }, { &ToolButton6, 7 }, { &B_Sair, 8 }, { &BtneDoc, 10 },
              { &Pesquisa.ToolButton2, 11 }, { &ToolButton5, 12 }, { &B_Print, 13 } };
    for (const auto& [controle, tag] : tags)
        controle->SetTag(tag);
    Pesquisa.montaBotoes();
    B_Print.SetCaption(QStringLiteral("&Imprimir"));
    B_Print.SetVisible(false);
    Pesquisa.montaMenu();
    Imprime1.SetVisible(false);
    Permisses1.SetVisible(false);
    ImportaXMLFornecedor1.SetCaption(QStringLiteral("Importar XML do Fornecedor"));
    ImportaXMLFornecedor1.SetShortCut(QStringLiteral("Ctrl+I"));
    pgPrincipal.SetAlign(ui::alClient);
}

// "<Todas>" reads as 0, which no single-company step can use. A choice of 12 gives 12; a choice of
// 0 gives the session's company.
double TF_Nota_Entrada_Novo::EmpresaEscolhidaOuAtual() const
{
    const double empresa = EmpresaEscolhida();
    return empresa > 0 ? empresa : RetornaEmpresaAtual().toDouble();
}

void TF_Nota_Entrada_Novo::montaParametroEmpresa()
{
    Q_NotaEntradaParametro.SetName(QStringLiteral("Q_NotaEntradaParametro"));
    escreveSQL(Q_NotaEntradaParametro.SQL(),
        {
            "SELECT /*PRG #1753*/ MASCARA_NUMERO_DOCUMENTO, PERMITE_VARIAS_ORDENS_COMPRA, "
            "UTILIZA_CONSOLE_DIVERGENCIA",
            "  FROM NORVA_MAT.NOTA_ENTRADA_PARAMETROS",
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        });
}

// The query is closed first because a new parameter value takes effect with the next opening. It
// is left open on purpose: Q_Nota_EntradaAfterPost reads the divergence setting from this row.
void TF_Nota_Entrada_Novo::abreParametroEmpresa(double empresa)
{
    Q_NotaEntradaParametro.Close();
    Q_NotaEntradaParametro.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_NotaEntradaParametro.Open();
}

// Q_ConfigNorva is opened with the list and read by the checks and the detail form.
void TF_Nota_Entrada_Novo::montaConfiguracao()
{
    Q_ConfigNorva.SetName(QStringLiteral("Q_ConfigNorva"));
    escreveSQL(Q_ConfigNorva.SQL(),
        { "SELECT /*PRG #1753*/ CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM NORVA.CONFIG_NORVA" });
}

// vAtivaCadNotaEntrada is the switch the rest of the form obeys: while it is false FormShow lists
// nothing, Detalhe creates nothing and FormDestroy has nothing to undo. A null setting counts as
// off, like any value other than 1. Execution goes on after PostClose, so preparaEmpresaInicial
// runs in both cases.
void TF_Nota_Entrada_Novo::FormCreate(ui::Component* Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    vAtivaCadNotaEntrada = true;
    const QVariant ativa = BuscaConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA"));
    if (!ativa.isNull() && ativa.toDouble() == 1) {
        criaDetalhe();
    } else {
        vAtivaCadNotaEntrada = false;
        ui::MessageDlg(
            QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o "
                           "parâmetro \"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "),
            ui::mtError, ui::mbOK);
        PostClose();
    }
    preparaEmpresaInicial();
}

// Every search starts from the SQL the pages built; the import form lives with the list, the detail
// form from its first use on.
void TF_Nota_Entrada_Novo::criaDetalhe()
{
    // These copies must be taken before the first search changes the queries' text; a later copy
    // would carry the conditions of that search into the next ones.
    Notas.SQLOriginalNotaEntrada = Q_Nota_Entrada.SQL().Text();
    ImportacaoXML.SQLOriginalImportaXML = Q_ImportaXML.SQL().Text();
    MultiCte.SQLOriginalMultiCTE = Q_MultiCTE.SQL().Text();
    MainTable = &Q_Nota_Entrada;
    F_Dados_XML_Novo = new TF_Dados_XML_Novo(this);
}

// Returns the detail form, creating it on the first call. The result is null when the form is not
// activated or teardown has begun, so callers test it before use. The global pointer is set
// together with the member, and both are set before the scroll handler runs, because that handler
// does nothing while m_detalhe is null.
TF_Nota_Entrada_Detalhe_Novo* TF_Nota_Entrada_Novo::Detalhe()
{
    if (!m_detalhe && vAtivaCadNotaEntrada && MainTable == &Q_Nota_Entrada) {
        m_detalhe = new TF_Nota_Entrada_Detalhe_Novo(this);
        F_Nota_Entrada_Detalhe_Novo = m_detalhe;
        // The key's mark follows the row the list stands on.
        Q_Nota_EntradaAfterScroll(Q_Nota_Entrada);
    }
    return m_detalhe;
}

// The analysis boxes follow the parameters of the first company listed.
void TF_Nota_Entrada_Novo::preparaEmpresaInicial()
{
    if (!Q_Empresa.Active())
        Q_Empresa.Open();
    // An empty company list and a first row with code 0 both end at the session's company, so the
    // parameters are not looked up for company 0.
    double empresa
        = Q_Empresa.IsEmpty() ? 0 : Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    if (empresa <= 0)
        empresa = RetornaEmpresaAtual().toDouble();
    abreParametroEmpresa(empresa);
    Notas.ajustaCaixasAnalise(Q_NotaEntradaParametro);
    // Both queries were needed for this one reading. Q_Nota_EntradaAfterOpen opens the parameters
    // again for the company then in force.
    Q_Empresa.Close();
    Q_NotaEntradaParametro.Close();
}

void TF_Nota_Entrada_Novo::definePeriodos(const QDate& dia)
{
    Notas.definePeriodo(dia);
    ImportacaoXML.definePeriodo(dia);
    MultiCte.definePeriodo(dia);
}

void TF_Nota_Entrada_Novo::FormShow(ui::Component* Sender)
{
    // The queue's ignore buttons follow its check box however the showing ends.
    struct FechaProcedimento {
        // The destructor of this local object does the work, so the buttons are set on the early
        // return below, on a normal end and when an exception leaves the method.
        PaginaImportacaoXML& fila;
        ~FechaProcedimento() { fila.mostraBotoesIgnorar(); }
    } sempre { ImportacaoXML };
    if (!vAtivaCadNotaEntrada)
        return;

    vLimpaMemo = true;
    ReposicionaBotoesToolBar(&ToolBar1);
    pgPrincipal.SetActivePage(&tsNotasEntrada);
    // One reading of the server's clock serves the edits and the first list.
    const QDate dia = hoje();
    definePeriodos(dia);
    Pesquisa.reinicia();
    vCalculoFaturamento = BuscaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    Notas.rotulosSituacao();
    Pesquisa.abreEmpresas();
    // The companies are opened before this call because the first list is prepared for the chosen
    // one.
    Notas.preparaPrimeiraLista(EmpresaEscolhida(), dia);

    TF_EntryGrid2::FormShow(Sender);
    view_NotasEntrada.ApplyBestFit();
    // Puts the invoice package into supplies mode; FormDestroy sends 0 to take it out again.
    executaSupressao(1);
    // Has to follow the preparation of the list, since it takes the company from the invoice row
    // the dataset stands on.
    leFluxoEntrada();
    v_AprovacaoTituloPagar = false;
    leParametrosNfe();
}

void TF_Nota_Entrada_Novo::montaFluxoEntrada()
{
    qryFluxoEntrada.SetName(QStringLiteral("qryFluxoEntrada"));
    escreveSQL(qryFluxoEntrada.SQL(),
        {
            "SELECT /*PRG #1753*/ FLUXO_ENTRADA FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA",
        });
}

// The entry flow of the first invoice's company.
void TF_Nota_Entrada_Novo::leFluxoEntrada()
{
    // Cleared first, so an empty invoice list or a company without a parameter row leaves an empty
    // flow instead of the one read before.
    vFluxoEntrada.clear();
    if (Q_Nota_Entrada.IsEmpty())
        return;
    qryFluxoEntrada.Close();
    qryFluxoEntrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    qryFluxoEntrada.Open();
    if (!qryFluxoEntrada.IsEmpty())
        vFluxoEntrada = qryFluxoEntrada.FieldByName(QStringLiteral("FLUXO_ENTRADA"))->AsString();
    qryFluxoEntrada.Close();
}

// The session's company's NF-e settings, and whether the multi-CT-e page is offered.
void TF_Nota_Entrada_Novo::leParametrosNfe()
{
    auto parametros
        = NovaQuery({ "SELECT /*PRG #1753*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR,",
            "       NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE",
            "  FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" });
    parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(RetornaEmpresaAtual());
    parametros->Open();
    auto inteiro = [&](const char* nome) {
        // A company without a parameter row reads as 0 throughout, which also hides the multi-CT-e
        // tab, shown for the value 1 alone.
        return parametros->IsEmpty() ? 0 : parametros->FieldByName(QString::fromLatin1(nome))->AsInteger();
    };
    utiliza_nfe = inteiro("UTILIZA_NFE");
    tipo_ambiente = inteiro("IDENTIFICACAO_AMBIENTE_NFE");
    tipo_emissor = inteiro("TIPO_EMISSOR");
    tsMultiCte.SetTabVisible(inteiro("ATIVAR_INTEGRACAO_MULTI_CTE") == 1);
}

// The invoice package's supplies mode: 1 while the form lives, 0 after. The mode is a number from
// the code, never a user's value.
void TF_Nota_Entrada_Novo::executaSupressao(int modo)
{
    auto bloco = NovaQuery({ "BEGIN" });
    bloco->SQL().Add(QStringLiteral("  Norva_mat.pkg_nota_entrada.set_nota_suprimento(%1);").arg(modo));
    // The COMMIT ends the session's current transaction, not just the change of mode. Work still
    // pending on the same connection would be made permanent by this call.
    bloco->SQL().Add(QStringLiteral("  COMMIT;"));
    bloco->SQL().Add(QStringLiteral("END;"));
    bloco->ExecSQL();
}

// Closing releases the result sets but keeps the form's objects; the detail and import forms live
// on until FormDestroy.
void TF_Nota_Entrada_Novo::FormClose(ui::Component*, ui::TCloseAction&)
{
    for (db::Query* q : { &Q_BuscaNFOrigem, &Q_ConfigNorva, &Q_ConsultaNota, &Q_CNPJDestinatario, &Q_Empresa,
             &qryFluxoEntrada, &Q_ImportaXML, &Q_MultiCTE, &Q_Nota_Entrada, &Q_NotaEntradaParametro })
        q->Close();
}

void TF_Nota_Entrada_Novo::FormDestroy(ui::Component* Sender)
{
    if (!vAtivaCadNotaEntrada)
        return;
    // Lowered before anything else so that Detalhe cannot create a new detail form while the
    // teardown runs.
    vAtivaCadNotaEntrada = false;
    TF_EntryGrid2::FormDestroy(Sender);
    // The invoice package leaves the supplies mode with the form; a failure here must not keep the
    // form and its detail form alive.
    try {
        executaSupressao(0);
    } catch (const std::exception&) {
        ui::application().handleException(std::current_exception());
    }
    // The global pointer is cleared only when it refers to this list's detail form; one that
    // belongs to another list keeps its value.
    if (F_Nota_Entrada_Detalhe_Novo == m_detalhe)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    // std::exchange sets the member to null before the delete starts, so a scroll event raised
    // during the destruction finds no detail form instead of a half-destroyed one.
    delete std::exchange(m_detalhe, nullptr);
    // The ownership test keeps this list from deleting an import form that another owner created
    // and will free itself.
    if (F_Dados_XML_Novo && F_Dados_XML_Novo->Owner() == this)
        delete std::exchange(F_Dados_XML_Novo, nullptr);
}

// One handler serves the button, the menu item, the Enter key, the company choice and the change
// of page. It stops without searching when the search bar yields no criterion, and the page shown
// then decides which search runs.
void TF_Nota_Entrada_Novo::btnLocalizaClick(ui::Component* Sender)
{
    const std::optional<CriterioPesquisa> criterio = Pesquisa.leCriterio();
    if (!criterio)
        return;
    ui::TabSheet* pagina = pgPrincipal.ActivePage();
    if (pagina == &tsNotasEntrada) {
        if (!Notas.localiza(*criterio, EmpresaEscolhida()))
            return;
    } else if (pagina == &tsImportacaoXML || pagina == &tsMultiCte) {
        if (!localizaFilaOuMultiCte(*criterio, Sender))
            return;
    }
    // Reached only when the search was not turned down; a refused one returns earlier and leaves
    // the flag as it was.
    vLimpaMemo = true;
}

void TF_Nota_Entrada_Novo::ImportaXMLFornecedor1Click(ui::Component* Sender)
{
    // The import form is created by criaDetalhe, so it is missing when the form was not activated.
    if (!F_Dados_XML_Novo)
        return;
    // The import form is given this list's queue before the import starts, along with a definite
    // company: with "<Todas>" chosen it is the session's.
    F_Dados_XML_Novo->ListaNotas = &Fila;
    F_Dados_XML_Novo->ImportaXML(Sender, EmpresaEscolhidaOuAtual());
}

// The queue and the multi-CT-e documents belong to one company: "<Todas>" goes back to the
// session's company without a search.
bool TF_Nota_Entrada_Novo::localizaFilaOuMultiCte(const CriterioPesquisa& criterio, ui::Component* Sender)
{
    // The company is tested before the page is looked at, so both pages refuse alike. The false
    // result makes btnLocalizaClick return without raising vLimpaMemo.
    if (EmpresaEscolhida() == 0) {
        informa(kEmpresaNaoSelecionada.toString());
        Pesquisa.voltaEmpresaAtual();
        return false;
    }
    // The queue is searched with the company's tax number, taken from the current row of the
    // company list. The last argument is true when vLimpaMemo is set and a control started the
    // search; a call with a null Sender passes false.
    if (pgPrincipal.ActivePage() == &tsImportacaoXML)
        return ImportacaoXML.localiza(
            criterio, Q_Empresa.FieldByName(QStringLiteral("CNPJ"))->Value(), vLimpaMemo && Sender);
    return MultiCte.localiza(criterio);
}

void TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp(ui::Component* Sender)
{
    btnLocalizaClick(Sender);
}

// An access key searched needs no period and no situation.
void TF_Nota_Entrada_Novo::Word_SearchChange(ui::Component*)
{
    // The state is applied to the three pages together, not just the one shown, so a change of
    // page finds its filters already matching the search text.
    const bool porChave = Pesquisa.buscaPorChave();
    Notas.habilitaFiltros(!porChave);
    ImportacaoXML.habilitaFiltros(!porChave);
    MultiCte.habilitaFiltros(!porChave);
}

void TF_Nota_Entrada_Novo::Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    // Enter follows the button's state, so it cannot start a search while the button is disabled.
    if (Key == ui::VK_RETURN && btnLocaliza.Enabled())
        btnLocalizaClick(Sender);
}

void TF_Nota_Entrada_Novo::pgPrincipalChange(ui::Component* Sender)
{
    // The queue keeps what it listed; the other pages search again.
    ui::TabSheet* pagina = pgPrincipal.ActivePage();
    if (pagina == &tsImportacaoXML) {
        // A closed queue query and one without rows are treated alike: both cause a search. Once
        // the queue has rows, coming back to its page leaves them as they are.
        if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())
            btnLocalizaClick(Sender);
    } else {
        btnLocalizaClick(Sender);
    }
    // These commands act on the invoice dataset, so they are enabled on the invoices page alone.
    const bool notas = pgPrincipal.ActivePage() == &tsNotasEntrada;
    for (ui::Control* botao :
        std::initializer_list<ui::Control*> { &B_Novo, &B_Altera, &B_Exclui, &B_Filtro, &BtneDoc })
        botao->SetEnabled(notas);
}

void TF_Nota_Entrada_Novo::view_NotasEntradaDblClick(ui::Component*)
{
    // Going through the button keeps the double click under the same enabled state and the same
    // steps as a click on it.
    if (B_Altera.Enabled())
        B_Altera.Click();
}

void TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(ui::Component*, int)
{
    // A closed dataset or an absent column gives an empty text, so the button can be pressed
    // before anything has been listed.
    auto texto = [](const db::Dataset& dados, const char* campo) {
        const db::Field* f = dados.Active() ? dados.FindField(QString::fromLatin1(campo)) : nullptr;
        return f ? f->AsString() : QString();
    };
    PedidoHistoricoManifesto pedido;
    if (pgPrincipal.ActivePage() == &tsNotasEntrada) {
        pedido.chave = texto(Q_Nota_Entrada, "CHAVE_ACESSO_NFE");
        pedido.especie = texto(Q_Nota_Entrada, "ESPECIE");
        pedido.empresa = texto(Q_Empresa, "CODIGO_EMPRESA");
        pedido.sincroniza = true;
    } else {
        // On the other pages the key comes from the import queue. Kind and company stay unset, and
        // the synchronisation is not asked for here.
        pedido.chave = texto(Q_ImportaXML, "CHAVE");
    }
    // The opener is a hook that may be unset; the click then has no effect.
    if (AbreHistoricoManifesto)
        AbreHistoricoManifesto(pedido);
}

// DECODE replaces a bound 0 by the company of the database session: 0 looks up GET_EMPRESA's
// result, 12 looks up 12. The tax number comes out with digits only. The tables are inner joined,
// so a company without a matching state or parameter row returns nothing.
void TF_Nota_Entrada_Novo::montaParametrosEDoc()
{
    Q_ParametrosEDoc.SetName(QStringLiteral("Q_ParametrosEDoc"));
    escreveSQL(Q_ParametrosEDoc.SQL(),
        {
            "SELECT /*PRG #1753*/ P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, "
            "P.XML_SENHA,",
            "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,",
            "       REGEXP_REPLACE(E.CGC, '[^0-9]', '') CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE, UF.FUSO_HORARIO, "
            "E.UF",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO UF",
            " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "   AND UF.UF = E.UF",
            "   AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, NORVA.PKG_NORVA.GET_EMPRESA, "
            ":CODIGO_EMPRESA)",
        });
}

void TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen(db::Dataset&)
{
    // Passes the raw choice, 0 for "<Todas>" included, because the SQL itself resolves 0.
    Q_ParametrosEDoc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaEscolhida());
}

// Runs after each opening of the invoice list. It brings the company parameters in line with the
// current choice before using them, then sets masks and formats on the fields. Columns looked up
// with FindField may be absent from the result and are then skipped.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::Dataset&)
{
    if (!Q_ConfigNorva.Active())
        Q_ConfigNorva.Open();
    abreParametroEmpresa(EmpresaEscolhidaOuAtual());
    const bool paraguai = !Q_ConfigNorva.IsEmpty()
        && Q_ConfigNorva.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsFloat() == 5860;
    // The configured number mask is applied when the installation's country code is 5860 and a
    // parameter row exists; otherwise the number keeps its plain form.
    if (paraguai && !Q_NotaEntradaParametro.IsEmpty()) {
        const QString mascara
            = Q_NotaEntradaParametro.FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString();
        db::Field* numeroNota = Q_Nota_Entrada.FieldByName(QStringLiteral("NOTA_ENTRADA"));
        numeroNota->SetDisplayFormat(mascara);
        numeroNota->SetEditMask(mascara);
    }
    for (const char* campo : { "TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL",
             "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO", "VALOR_FCP_ST" })
        if (db::Field* f = Q_Nota_Entrada.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    for (const char* campo : { "SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES" })
        if (db::Field* f = Q_Nota_Entrada.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    if (db::Field* chave = Q_Nota_Entrada.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        chave->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    for (const char* campo : { "CGC_FORNECEDOR", "CGC_CLIENTE", "CGC_EMPRESA" })
        nota_entrada::mascaraCnpjCpf(Q_Nota_Entrada.FindField(QString::fromLatin1(campo)));
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(db::Dataset&)
{
    // Tests the member instead of calling Detalhe, which would create the detail form as soon as
    // the list scrolled.
    if (!m_detalhe || !Q_Nota_Entrada.Active())
        return;
    const db::Field* importada = Q_Nota_Entrada.FindField(QStringLiteral("IMPORTADA"));
    // An empty list hides the mark, as does an absent column or a value other than 1, so it does
    // not linger from the previous row.
    m_detalhe->imgChaveValidaSefaz.SetVisible(
        importada && !Q_Nota_Entrada.IsEmpty() && importada->AsFloat() == 1);
}

// The detail form starts from its built state for every invoice it shows; the key's mark follows the row.
void TF_Nota_Entrada_Novo::preparaDetalhe()
{
    // Callers must have checked Detalhe for null. They also set their own field states after this
    // call, because the reset would undo them.
    Detalhe()->reiniciaTela();
    Q_Nota_EntradaAfterScroll(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_NovoClick(ui::Component*)
{
    // A new invoice needs one definite company, so "<Todas>" is refused here and the choice goes
    // back to the session's company.
    if (EmpresaEscolhida() == 0) {
        informa(kEmpresaNaoSelecionada.toString());
        Pesquisa.voltaEmpresaAtual();
        return;
    }
    TF_Nota_Entrada_Detalhe_Novo* const detalhe = Detalhe();
    if (!detalhe)
        return;
    preparaDetalhe();
    // The company and the dates can be typed while the invoice is new; travaCabecalhoGravado locks
    // the company once the record is stored.
    detalhe->DBEdit5.SetEnabled(true);
    detalhe->DBEdit5.SetColor(ui::clWindow);
    detalhe->b_empresa.SetEnabled(true);
    detalhe->DBDateEdit1.SetEnabled(true);
    detalhe->dbDataEmissao.SetEnabled(true);
    detalhe->NovoRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(ui::Component*)
{
    TF_Nota_Entrada_Detalhe_Novo* const detalhe = Detalhe();
    if (!detalhe)
        return;
    preparaDetalhe();
    // Company and entry date are fixed for an existing invoice. This comes after preparaDetalhe
    // and before AlteraRegistro, so the reset does not undo it.
    detalhe->DBEdit5.SetEnabled(false);
    detalhe->DBEdit5.SetColor(ui::clMenu);
    detalhe->b_empresa.SetEnabled(false);
    detalhe->DBDateEdit1.SetEnabled(false);
    detalhe->PageControl1.SetActivePage(&detalhe->TabSheetItens);
    NotaGeradaPorImportacao = false;
    // The invoice's return flag decides whether the supplier or the customer fields are enabled; a
    // new invoice starts with 0.
    detalhe->HabilitaFornecedorOuCliente(
        Q_Nota_Entrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger());
    detalhe->AlteraRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(ui::Component*)
{
    TF_Nota_Entrada_Detalhe_Novo* const detalhe = Detalhe();
    if (!detalhe)
        return;
    // A locked invoice is refused before the question.
    if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty()) {
        // An empty reason means the invoice may be deleted. A refusal shows the reason and then
        // aborts, so ExcluiRegistro is not reached. Purchase orders are checked separately, in
        // Q_Nota_EntradaBeforeDelete, when the dataset deletes the row.
        const QString motivo = notaeditavel::motivoBloqueio(
            Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(),
            notaeditavel::Operacao::Excluir);
        if (!motivo.isEmpty()) {
            ui::MessageDlg(motivo, ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
    }
    detalhe->ExcluiRegistro(Q_Nota_Entrada);
}

// Fills the defaults of a new row. The order matters in one place: defineSequencialEEmpresa
// supplies the company's country, and the series is chosen from it.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::Dataset&)
{
    db::Query& q = Q_Nota_Entrada;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    for (const char* nome : { "TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL" })
        campo(nome)->SetAsFloat(0);
    defineSequencialEEmpresa();
    // Must follow defineSequencialEEmpresa, which fills CODIGO_PAIS. With 598 the series starts as
    // "A"; with another code, or no country row found, it is left alone.
    if (campo("CODIGO_PAIS")->AsFloat() == 598)
        campo("SERIE")->SetAsString(QStringLiteral("A"));
    campo("CONFERIDA")->SetAsString(QStringLiteral("N"));
    // The server's clock gives the day, so a wrong workstation date has no influence. The time is
    // cut to midnight: an insert at 14:35 stores 00:00 of that day.
    campo("DATA_ENTRADA")->SetAsDateTime(QDateTime(RetornaDataHoraServidor().date(), QTime(0, 0)));
    campo("SENHA")->SetAsFloat(ProximoSequencial(QStringLiteral("Norva_Mat.SQ_Senha_Nota")));
    for (const char* nome :
        { "SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO" })
        campo(nome)->SetAsFloat(0);
    campo("SITUACAO")->SetAsString(QStringLiteral("A"));
    // Code and description are set as a pair. Q_Nota_EntradaAfterPost tests the description, not
    // the code, to recognise a closed invoice.
    campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ABERTA"));
    campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    campo("TRANSFERENCIA")->SetAsFloat(0);
    campo("CODIGO_INDICE")->SetAsFloat(1);
    campo("IMPORTADA")->SetAsFloat(0);
    campo("TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QStringLiteral("NE"));
    for (const char* nome :
        { "RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO", "VALOR_RESSARCIMENTO", "VALOR_FCP_ST" })
        campo(nome)->SetAsFloat(0);
    if (TF_Nota_Entrada_Detalhe_Novo* const detalhe = Detalhe())
        detalhe->HabilitaFornecedorOuCliente(0);
}

// A new invoice's key from the sequence, and its company: the chosen one, else the session's.
void TF_Nota_Entrada_Novo::defineSequencialEEmpresa()
{
    db::Query& q = Q_Nota_Entrada;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    {
        // NEXTVAL uses up a number even when the insert is cancelled afterwards, so gaps in the
        // invoice keys are normal.
        auto sequencia
            = NovaQuery({ "SELECT /*PRG #1753*/ NORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL" });
        sequencia->Open();
        campo("SEQUENCIAL_NOTA_ENTRADA")
            ->SetAsFloat(sequencia->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat());
    }
    const double empresa = EmpresaEscolhidaOuAtual();
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    auto dados = NovaQuery({ "SELECT /*PRG #1753*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS",
                               "  FROM NORVA_FIS.EMPRESA E, NORVA_FIS.PAIS P", " WHERE P.ID_PAIS = E.ID_PAIS",
                               "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresa } });
    dados->Open();
    // The country is inner joined, so a company without one returns no row; name, state and
    // country then stay unset while the company code is already in place.
    if (!dados->IsEmpty()) {
        campo("RAZAO_SOCIAL_EMPRESA")->SetValue(dados->FieldValues(QStringLiteral("RAZAO_SOCIAL")));
        campo("UF_EMPRESA")->SetValue(dados->FieldValues(QStringLiteral("UF")));
        campo("CODIGO_PAIS")->SetValue(dados->FieldValues(QStringLiteral("CODIGO_PAIS")));
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::Dataset&)
{
    db::Query& q = Q_Nota_Entrada;
    // Comes first, so the header is locked even if one of the database calls below fails.
    travaCabecalhoGravado();
    const db::Field* boletim = q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"));
    // The linked occurrence report is set to 'I' when three things hold together: the invoice is
    // closed, IMPRIME_NOTA is 0 and a report is linked. An open invoice leaves the report
    // untouched.
    if (q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString() == QLatin1String("FECHADA")
        && q.FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsFloat() == 0 && !boletim->IsNull()) {
        auto atualiza = NovaQuery({ "UPDATE /*PRG #1753*/ norva_ven.boletim_ocorrencia_dev",
            "   SET situacao = 'I'", " WHERE id_boletim_ocorrencia_dev = :ID_BOLETIM_OCORRENCIA_DEV" });
        atualiza->ParamByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AssignField(*boletim);
        atualiza->ExecSQL();
    }
    // Uses the parameter row that Q_Nota_EntradaAfterOpen left open. A closed query, an empty one
    // or a missing column counts as the console being off.
    const db::Field* console = Q_NotaEntradaParametro.Active()
        ? Q_NotaEntradaParametro.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))
        : nullptr;
    // A complement needs both the number and the series of the other invoice; with just one of
    // them filled the invoice is treated as an ordinary one.
    const bool complemento = !q.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->IsNull()
        && !q.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->IsNull();
    if (console && !Q_NotaEntradaParametro.IsEmpty() && console->AsFloat() == 1 && !complemento) {
        auto bloco = NovaQuery({ "BEGIN",
            "  norva_mat.pkg_nota_entrada.desvincular_ocorrencia(:SEQUENCIAL_NOTA_ENTRADA);", "END;" });
        bloco->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
        bloco->ExecSQL();
    }
}

// Once stored, the invoice's category and company are no longer typed in the detail form.
void TF_Nota_Entrada_Novo::travaCabecalhoGravado()
{
    // Goes through Detalhe, so a post can itself create the detail form if none exists yet.
    TF_Nota_Entrada_Detalhe_Novo* const detalhe = Detalhe();
    if (!detalhe)
        return;
    db::Query& q = Q_Nota_Entrada;
    // The fields are locked one by one according to what was stored: an invoice posted without a
    // category can still receive one later.
    if (!q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->IsNull()) {
        detalhe->DBEdit28.SetEnabled(false);
        detalhe->DBEdit28.SetColor(ui::clMenu);
        detalhe->b_categoria.SetEnabled(false);
    }
    if (!q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull()) {
        detalhe->DBEdit5.SetEnabled(false);
        detalhe->DBEdit5.SetColor(ui::clMenu);
        detalhe->b_empresa.SetEnabled(false);
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::Dataset&)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM norva_mat.ordem_compra_entregue",
        " WHERE sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA" });
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    q->Open();
    // COUNT(*) returns one row even when nothing matches, so the value is read without testing for
    // an empty result. One linked purchase order is enough to refuse.
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0) {
        ui::MessageDlg(
            QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM "
                           "DE COMPRA ANTES DE EXCLUIR A NOTA"),
            ui::mtError, ui::mbOK);
        // The exception leaves the event before the deletion takes place, so the invoice row stays
        // as it was.
        throw ui::Abort();
    }
}

TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(const TRetornoNFOrigem& NF)
{
    // The leading :: selects the free function; without it the member of the same name would hide
    // it. The query passed received its SQL from MontaBuscaNFOrigem in the constructor.
    return ::BuscaNFOrigem(Q_BuscaNFOrigem, NF);
}
