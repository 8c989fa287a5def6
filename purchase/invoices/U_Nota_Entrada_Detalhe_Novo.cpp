/*
 * Runs the detail screen of an entry invoice, whose record lives in the list form's Q_Nota_Entrada
 * and is edited here through shared bindings. The constructor builds the parts of the screen and
 * the SQL texts; FormShow then loads the child queries by the invoice key and sets what is visible
 * and enabled from the configuration, the category and the situation. PageControl1Change reloads
 * the page entered and may save the header and have the server generate items, taxes or costs
 * first. ativaDesativaTela is the central lock, and FormClose asks its questions, closes the
 * queries and reopens the list.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

// Read in the last steps of FormShow: together with a contract-expense category it makes the form
// take the title number from the list form.
bool NotaGeradaPorImportacao = false;
// Does not own the form. The destructor clears it only when it points to the form being destroyed,
// so another instance that took its place is left registered.
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

using namespace detalhenota;

namespace {

const QString kFecharNota = QStringLiteral("&Fechar Nota");
const QString kReabrirNota = QStringLiteral("&Reabrir Nota");
const QString kPerguntaInvoices = QStringLiteral(
    "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?");
const QString kPerguntaDivergencias
    = QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?");

} // namespace

// The controls, the SQL texts and the event handlers are all in place before DoCreate, the last
// step, so what runs from there on finds a complete form.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista)
    : TF_DetailGrid2(lista, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"))
    , Lista(*lista)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetWindowState(ui::wsMaximized);

    montaTela();
    montaDatasets();

    OnCreate = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormCreate);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormShow);
    OnClose = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormClose);
    PageControl1.OnChange = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::PageControl1Change);
    DBEdit28.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit);
    // The menu items click the buttons instead of calling the handlers, so menu and button share
    // one path.
    FecharNota1.OnClick = [this](ui::Component*) { b_conferir_nota.Click(); };
    BaixarDivergncias1.OnClick = [this](ui::Component*) { Conferencia.b_baixar.Click(); };
    ReabrirDivergncias1.OnClick = [this](ui::Component*) { Conferencia.b_reabrir.Click(); };
    Protocolo1.OnClick = [this](ui::Component*) { btnProtocolo.Click(); };
    ligaCabecalhoNota();

    DoCreate();
}

// The base form's destroy event runs after this class's members are gone, so the form's own
// destruction runs here.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    FormDestroy(this);
    if (F_Nota_Entrada_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// Captions and alignment come first, then each part builds its own controls; montaLayout runs last
// because it places controls that the parts have just set up.
void TF_Nota_Entrada_Detalhe_Novo::montaTela()
{
    b_conferir_nota.SetCaption(kFecharNota);
    btnProtocolo.SetCaption(QStringLiteral("Protocolo"));
    FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
    BaixarDivergncias1.SetCaption(QStringLiteral("Baixar Divergências"));
    ReabrirDivergncias1.SetCaption(QStringLiteral("Reabrir Divergências"));
    Protocolo1.SetCaption(QStringLiteral("Protocolo"));

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(230);
    Identificacao.monta();
    Documentos.monta();
    pnlPageControl2.SetAlign(ui::alTop);
    pnlPageControl2.SetHeight(95);
    PageControl2.SetAlign(ui::alClient);
    Totais.monta();
    PageControl1.SetAlign(ui::alClient);

    Transporte.monta();
    Contabil.monta();
    Energia.monta();

    Impostos.monta();
    Frete.monta();
    Financeiro.monta();
    Equipamento.monta();
    Invoices.monta();
    Relacionados.monta();
    Anexos.monta();
    Conferencia.monta();

    Itens.monta();

    FirstTabField = &DBEdit1;
    montaLayout();
}

// Positions of the controls: the header in rows of label and fields, the document links stacked
// on the right, the totals in two rows under the pages.
void TF_Nota_Entrada_Detalhe_Novo::montaLayout()
{
    for (ui::SpeedButton* b : { &b_conferir_nota, &btnProtocolo }) {
        b->SetWidth(b == &b_conferir_nota ? 110 : 86);
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }

    Identificacao.posiciona();

    Documentos.posiciona();

    // Upper page control.
    Transporte.posiciona();
    Contabil.posiciona();
    Energia.posiciona();

    Totais.posiciona();

    // Page contents.
    Itens.posiciona();
    Impostos.posiciona();
    Frete.posiciona();
    Financeiro.posiciona();
    for (ui::Panel* p : { &Equipamento.Panel22, &Invoices.Panel26, &Relacionados.Panel35, &Anexos.Panel3 }) {
        p->SetAlign(ui::alTop);
        p->SetHeight(30);
    }
    Equipamento.posiciona();
    Invoices.posiciona();
    Relacionados.posiciona();
    Anexos.posiciona();
    Conferencia.posiciona();
}

// Sets only the SQL texts. Nothing is opened here, because the parameters depend on the invoice
// and are filled in when the form is shown or a page is entered.
void TF_Nota_Entrada_Detalhe_Novo::montaDatasets()
{
    // The outer join keeps a company that has no finance parameters: its row still comes back,
    // with UTILIZA_COMPENSACAO_FINANCEIRA as 0 through NVL. Likewise a missing NF-e version reads
    // as 3.10.
    Q_Parametros.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ P.SERIE_MATERIA_PRIMA, "
                                               "P.ESPECIE_MATERIA_PRIMA, P.CONTROLA_NUMERACAO_NOTA,"),
        QStringLiteral(
            "       P.ESPECIE_DEVOLUCAO_SAIDA, P.SERIE_DEVOLUCAO_SAIDA, P.FECHAMENTO_FRETE_FATURAMENTO,"),
        QStringLiteral(
            "       P.GERA_DESC_TIT_ACORDO_COMERCIAL, P.SERIE_NOTA_PRODUTOR, P.ESPECIE_NOTA_PRODUTOR,"),
        QStringLiteral("       P.SERIE_NOTA_PRODUTOR_DEVOLUCAO, P.ESPECIE_NOTA_PRODUTOR_DEVOLUCAO, "
                       "P.LIMITE_QUEBRA_PESO,"),
        QStringLiteral("       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,"),
        QStringLiteral("       NVL(F.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA"),
        QStringLiteral("  FROM NORVA_VEN.PARAMETROS P, NORVA_FIN.PARAMETROS F"),
        QStringLiteral(" WHERE F.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    Q_VerificaNotasReferenciadas.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ "
              "norva_mat.pkg_nota_entrada.verificanotareferenciada(:SEQUENCIAL_NOTA_ENTRADA) REFERENCIADA"),
            QStringLiteral("  FROM DUAL") });
    Q_EspecieSerie.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ M.ESPECIE, M.SERIE"),
        QStringLiteral("  FROM NORVA_FIS.MODELO_DOCUMENTO M"),
        QStringLiteral(" WHERE M.CODIGO_MODELO_DOCUMENTO = :CODIGO_MODELO_DOCUMENTO") });
    qryOrdCompAnimais.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ O.*"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO O"),
        QStringLiteral(" WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    // Changes to these order rows are held in memory until they are applied, instead of going to
    // the database at each Post.
    qryOrdCompAnimais.SetCachedUpdates(true);
    Q_NumeroNFe.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ NORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO_NOTA"),
            QStringLiteral("  FROM DUAL") });
}

// Binds to the list form's own data source, so the detail edits the very record the list stands on
// and there is no second copy to keep in step.
void TF_Nota_Entrada_Detalhe_Novo::ligaCampo(ui::DataBinding& controle, const QString& campo)
{
    controle.SetDataSource(&Lista.DS_Nota_Entrada);
    controle.SetDataField(campo);
}

// Gives null both when the invoice query is closed and when it has no such field, so callers have
// to test the result before using it.
db::Field* TF_Nota_Entrada_Detalhe_Novo::campo(const QString& nome) const
{
    return Lista.Q_Nota_Entrada.Active() ? Lista.Q_Nota_Entrada.FindField(nome) : nullptr;
}

// An empty text stands for no situation at hand; it equals none of the letters the rules compare
// with.
QString TF_Nota_Entrada_Detalhe_Novo::situacao() const
{
    const db::Field* f = campo(QStringLiteral("SITUACAO"));
    return f ? f->AsString() : QString();
}

// Falls back to 0 when the key cannot be read, and the child queries are then run with key 0.
double TF_Nota_Entrada_Detalhe_Novo::chaveNota() const
{
    const db::Field* f = campo(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    return f ? f->AsFloat() : 0;
}

// MainTable may be null, in which case the form counts as neither inserting nor editing.
bool TF_Nota_Entrada_Detalhe_Novo::emInsercao() const
{
    return MainTable && MainTable->State() == db::DataSetState::Insert;
}

bool TF_Nota_Entrada_Detalhe_Novo::emEdicao() const
{
    return MainTable && MainTable->State() == db::DataSetState::Edit;
}

// Closing first makes Open run the query again with the new key instead of keeping the old rows.
// Other parameters of the query have to be set by the caller beforehand, as FormShow does for the
// tax grids.
void TF_Nota_Entrada_Detalhe_Novo::reabreComChave(db::Query& query, const QString& parametro)
{
    query.Close();
    query.ParamByName(parametro)->SetAsFloat(chaveNota());
    query.Open();
}

// Runs one server procedure inside an anonymous PL/SQL block. The call passed in must end in a
// semicolon and name the parameter :sequencial_nota, which is filled here. The COMMIT closes the
// whole transaction of the session, so other pending work of that session becomes permanent too.
void TF_Nota_Entrada_Detalhe_Novo::executaBloco(const QString& chamada)
{
    auto bloco = NovaQuery();
    bloco->SQL().Add(QStringLiteral("BEGIN"));
    bloco->SQL().Add(chamada);
    bloco->SQL().Add(QStringLiteral("  COMMIT; "));
    bloco->SQL().Add(QStringLiteral("END;"));
    bloco->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(chaveNota());
    bloco->ExecSQL();
}

// Saves the header and puts the record back into editing, so the user can go on typing. A record
// in Browse is first moved to Edit; one being inserted or edited is saved as it stands.
void TF_Nota_Entrada_Detalhe_Novo::gravaCabecalho()
{
    if (!MainTable)
        return;
    if (MainTable->State() == db::DataSetState::Browse)
        MainTable->Edit();
    Grava();
    MainTable->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::geraItens()
{
    executaBloco(QStringLiteral(" norva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota);"));
}

// True only when the category of the invoice carries the value 1. An invoice without category, or
// a category without the value, answers false.
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra()
{
    const QVariant categoria
        = Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (categoria.isNull())
        return false;
    const QVariant valida = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("VALIDAR_EMISSAO_ORDEM_COMPRA"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
        QString(), categoria);
    return !valida.isNull() && valida.toDouble() == 1;
}

// The join drops an invoice that has no linked electronic invoice, so such an invoice gives no row
// and "D" is returned. The caller cannot tell this from a stored "D".
QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada)
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ NF.SITUACAO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_NFE.NOTA_FISCAL NF"));
    q->SQL().Add(QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"));
    q->SQL().Add(QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    return q->IsEmpty() ? QStringLiteral("D") : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

// The base form's creation runs first; the fields set after it start from a known value.
void TF_Nota_Entrada_Detalhe_Novo::FormCreate(ui::Component* Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    Identificacao.LblResultadoSefaz.SetCaption(QString());
    exibicao.tamanho_form = 0;
    exibicao.codigo_fornecedor_pesquisa_lupa = 0;
}

// A timer tick must not reach a form that is going away.
void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(ui::Component*)
{
    Identificacao.TimerSefaz.SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::EnviaReclassificacao(bool)
{
}

// The order of the steps matters. The flags are reset, the base form is shown, the child queries
// are opened, and only then are the rules applied that read them. The general lock comes near the
// end, since it has to win over the finer enabling done before it.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component* Sender)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    // A field that cannot be found gives an invalid value, which reads as an empty text through
    // texto and as 0 through numero. The rules below therefore run without testing each field.
    auto valor = [this](const char* nome) {
        const db::Field* f = campo(QString::fromLatin1(nome));
        return f ? f->Value() : QVariant();
    };
    auto texto = [&valor](const char* nome) { return valor(nome).toString(); };
    auto numero = [&valor](const char* nome) { return valor(nome).toDouble(); };

    // 1-2: state of this showing.
    SetWindowState(ui::wsMaximized);
    // The same form object may be shown for another invoice, so flags of the earlier one are put
    // back. leCategoria fills several of them again further down.
    regrasCategoria.v_credito_icms_ativo_permanente = 0;
    // Kept off while the record is being loaded and turned on near the end of this method.
    exibicao.V_Carrega_CPF_CNPJ = false;
    exibicao.nao_gravou_detalhe = false;
    exibicao.v_larguracoluna = 193;
    regrasCategoria.utiliza_registroc100 = 0;
    regrasCategoria.vObrigatorioTituloPagar = 0;
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = 0;
    OnCommit = [this](bool exclusao) { EnviaReclassificacao(exclusao); };
    FirstTabField = &DBEdit1;
    exibicao.vCGCFornecedorold = texto("CODIGO_FORNECEDOR");
    pnlPageControl2.SetHeight(95);
    TF_DetailGrid2::FormShow(Sender);

    exibicao.quebraPeso = 0;
    regrasCategoria.utilizaQuantidadeCaixa = 0;
    regrasCategoria.vNFE_Produtor_Rural = 0;
    regrasCategoria.vNF_Frete = 0;
    // 0 marks an invoice being inserted, 1 an existing one. PageControl1Change tests for 0 before
    // it ties the date edit to the absence of titles.
    exibicao.auxT = emInsercao() ? 0 : 1;
    // The values at opening are kept so that a later change of customer or supplier can be told
    // from them.
    exibicao.v_codigo_cliente_old = numero("CODIGO_CLIENTE");
    exibicao.v_codigo_fornecedor_old = numero("CODIGO_FORNECEDOR");
    exibicao.GERAR_ITEM_ENTRADA = BuscaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();

    // 3: the children of the invoice.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(numero("CODIGO_EMPRESA"));
    Q_Parametros.Open();
    reabreComChave(Anexos.Q_NotaEntradaAnexos);
    reabreComChave(Documentos.Q_Ordem_Compra_Entregue);
    reabreComChave(Financeiro.Q_Titulo_Pagar);
    // Raised just while the items query opens. The catch lowers it on failure too and passes the
    // exception on, so an error does not leave the flag stuck.
    exibicao.vSelecao = true;
    try {
        reabreComChave(Itens.Q_Item_Entrada);
    } catch (...) {
        exibicao.vSelecao = false;
        throw;
    }
    exibicao.vSelecao = false;
    reabreComChave(Frete.Q_Frete_Nota);
    // Both tables are named in the table argument and joined by the extra condition, so the
    // company's code leads straight to its country code. With no result the code becomes 0.
    const double codigoPais
        = BuscaValorCampo(QStringLiteral("NORVA_FIS.PAIS PAIS, NORVA_FIS.EMPRESA EMPRESA"),
            QStringLiteral("PAIS.CODIGO_PAIS"), QStringLiteral("EMPRESA.CODIGO_EMPRESA"),
            QStringLiteral("PAIS.ID_PAIS = EMPRESA.ID_PAIS"), valor("CODIGO_EMPRESA"))
              .toDouble();
    // The freight and country parameters are set while the query is closed; reabreComChave then
    // adds the invoice key and opens it.
    Impostos.Q_Grid_Tributacao.Close();
    Impostos.Q_Grid_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(numero("EH_FRETE"));
    Impostos.Q_Grid_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->SetAsFloat(codigoPais);
    reabreComChave(Impostos.Q_Grid_Tributacao);
    Energia.qryTipoLigacao.Close();
    Energia.qryTipoLigacao.Open();
    Energia.qryGrupoTensao.Close();
    Energia.qryGrupoTensao.Open();

    // 4-5
    Energia.ConfiguraAbaEnergia();
    // The formats are set after opening, and a column the query does not bring is passed over.
    // Amounts get two decimals, the rate four.
    for (const char* nome : { "base_calculo", "IMPOSTO_CREDITADO" })
        if (db::Field* f = Impostos.Q_Grid_Tributacao.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    if (db::Field* f = Impostos.Q_Grid_Tributacao.FindField(QStringLiteral("ALIQUOTA")))
        f->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    // Takes the operation nature from the row the grid stands on after opening; with no tax lines
    // the edit is left untouched here.
    if (!Impostos.Q_Grid_Tributacao.IsEmpty())
        if (const db::Field* f
            = Impostos.Q_Grid_Tributacao.FindField(QStringLiteral("codigo_natureza_operacao")))
            Impostos.Edit1.SetText(f->AsString());

    // 6-8
    Impostos.Q_Outra_Tributacao.Close();
    Impostos.Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->SetAsFloat(codigoPais);
    Impostos.Q_Outra_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(numero("EH_FRETE"));
    reabreComChave(Impostos.Q_Outra_Tributacao);
    reabreComChave(Financeiro.Q_DistribuicaoCusto);
    reabreComChave(Relacionados.q_DocumentosRelacionados);
    Relacionados.Q_TipoDocRelacionados.Close();
    Relacionados.Q_TipoDocRelacionados.Open();

    // Once documents are linked, their type and the manual sharing can no longer be switched. With
    // none linked, type "NE" is what offers the manual sharing.
    if (!Relacionados.q_DocumentosRelacionados.IsEmpty()) {
        Relacionados.dbcomboTipo.SetEnabled(false);
        Relacionados.checkRateioManual.SetEnabled(false);
    } else {
        const bool ne = texto("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("NE");
        Relacionados.checkRateioManual.SetVisible(ne);
        Relacionados.checkRateioManual.SetEnabled(ne);
    }
    Relacionados.view_DocumentosRelacionadosVALOR_RATEIO.SetVisible(numero("RATEIO_MANUAL") != 0);
    // Situations F and C close the related documents. ativaDesativaTela runs later and, for any
    // situation but F, sets the same page again by the category's permission.
    HabilitaControles(&Relacionados.tsDocumentosRelacionados,
        !(situacao() == QLatin1String("F") || situacao() == QLatin1String("C")));

    // Judged by the row the query stands on after opening: origin "A" takes away the deletion,
    // while an empty distribution or another origin keeps it.
    const db::Field* origemCusto = Financeiro.Q_DistribuicaoCusto.FindField(QStringLiteral("ORIGEM"));
    const bool custoAutomatico = !Financeiro.Q_DistribuicaoCusto.IsEmpty() && origemCusto
        && origemCusto->AsString() == QLatin1String("A");
    Financeiro.b_ExcluiCusto.SetEnabled(!custoAutomatico);
    Financeiro.MenuItem5.SetEnabled(!custoAutomatico);
    reabreComChave(Financeiro.Q_Total_Custo);
    reabreComChave(Invoices.Q_NotaEntradaInvoice);

    // 9-10
    if (!Impostos.Edit1.Text().isEmpty() && emEdicao()) {
        // The exit handler is run by hand to refresh what depends on the nature, but only when the
        // edit could really take the focus; otherwise its label is emptied.
        if (Impostos.Edit1.CanFocus())
            Impostos.Edit1Exit(&Impostos.Edit1);
        else
            Impostos.Label32.SetCaption(QString());
    } else {
        Impostos.Label32.SetCaption(QString());
    }
    // Each showing starts on the items page; the step for divergences further down may move it to
    // the conference page.
    PageControl1.SetActivePage(&TabSheetItens);
    Conferencia.pgcConferencia.SetActivePageIndex(0);

    // 11: system parameters of the layout.
    const bool complemento = BuscaConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    Identificacao.DBEdit30.SetVisible(complemento);
    Identificacao.Label29.SetVisible(complemento);
    // The two edits share the places at 240 and 316. With the document number in use, DBEdit25
    // takes 240 and DBEdit30 moves to 316; without it they change places and DBEdit25 is hidden.
    // The tab order is swapped along with them, so it follows what is seen from left to right.
    if (BuscaConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1) {
        Identificacao.DBEdit25.SetVisible(true);
        Identificacao.Label29.SetVisible(Identificacao.DBEdit30.Visible());
        Identificacao.DBEdit25.SetLeft(240);
        Identificacao.DBEdit30.SetLeft(316);
        Identificacao.DBEdit25.SetTabOrder(3);
        Identificacao.DBEdit30.SetTabOrder(4);
    } else {
        Identificacao.DBEdit25.SetVisible(false);
        Identificacao.Label29.SetVisible(false);
        Identificacao.DBEdit30.SetLeft(240);
        Identificacao.DBEdit25.SetLeft(316);
        Identificacao.DBEdit30.SetTabOrder(3);
        Identificacao.DBEdit25.SetTabOrder(4);
    }
    Contabil.tbsContabil.SetTabVisible(
        BuscaConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);

    // 12: an invoice of origin "R" takes no titles, orders or items by hand.
    const bool origemR = texto("ORIGEM") == QLatin1String("R");
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento, &Financeiro.b_modifica_vencimento,
            &Financeiro.b_exclui_vencimento, &Documentos.GroupBox1, &Itens.b_add_item, &Itens.b_exclui_item })
        c->SetEnabled(!origemR);
    for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
        m->SetEnabled(!origemR);
    // The titles of such an invoice can still be looked at in the grid, although the buttons that
    // change them are closed.
    Financeiro.grd_Titulo_Pagar.SetEnabled(true);

    // 13-14
    DBEdit28Exit(this);
    // Category and currency are chosen while the invoice is new; on an existing one they are
    // closed and take the colour of the menu to show it.
    if (emInsercao()) {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit28, &b_categoria, &Identificacao.DBEdit31, &Identificacao.b_indice })
            c->SetEnabled(true);
        DBEdit28.SetColor(ui::clWindow);
        Identificacao.DBEdit31.SetColor(ui::clWindow);
        // The first control of the list that can take the focus gets it and the search ends there.
        // If the category edit cannot, the person's CNPJ edit is tried next, and so on.
        for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit28, &Identificacao.DBEdtCNPJPessoa,
                 &Identificacao.DBEdit4, &Identificacao.DBEdit25, &Identificacao.DBEdit30,
                 &Identificacao.dbNFOrigem, &Identificacao.dbSerieOrigem })
            if (c->CanFocus()) {
                c->SetFocus();
                break;
            }
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit28, &b_categoria, &Identificacao.DBEdit31, &Identificacao.b_indice })
            c->SetEnabled(false);
        DBEdit28.SetColor(ui::clMenu);
        Identificacao.DBEdit31.SetColor(ui::clMenu);
        if (Identificacao.DBEdit4.CanFocus())
            Identificacao.DBEdit4.SetFocus();
        else if (TabSheetItens.CanFocus())
            TabSheetItens.SetFocus();
    }

    // 15-16
    botoesSituacao();
    b_conferir_nota.SetEnabled(situacao() != QLatin1String("C") && situacao() != QLatin1String("R"));
    // The number as it was before editing; an invoice being inserted has no earlier one to keep.
    if (emEdicao())
        exibicao.numero_antigo = numero("NOTA_ENTRADA");

    // 17: the financial distribution from the date the system starts keeping it.
    if (emInsercao()) {
        // A new invoice may not have an entry date yet, so the mere presence of the start date is
        // enough here. An existing invoice goes through dataCustoValida, which compares the two
        // dates.
        if (!BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")).isNull()) {
            Financeiro.GrCusto.SetVisible(true);
            Financeiro.grd_Titulo_Pagar.SetEnabled(true);
            // While the distribution is in use on a new invoice, the titles are not added, changed
            // or deleted by hand, neither by button nor by menu.
            for (ui::Control* c : std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento,
                     &Financeiro.b_modifica_vencimento, &Financeiro.b_exclui_vencimento })
                c->SetEnabled(false);
            for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
                m->SetEnabled(false);
        } else {
            Financeiro.GrCusto.SetVisible(false);
        }
    } else {
        Financeiro.GrCusto.SetVisible(dataCustoValida());
    }

    // 18
    exibicao.plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // With a unified chart of accounts the commitment is shown as the accounting account, so its
    // label changes and the separate account columns are hidden. The other branch sets everything
    // back, since the form can be shown again under another setting.
    if (exibicao.plano_contas_unificado == 1) {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(!TabSheetItens.TabVisible());
        Contabil.L_Empenho.SetCaption(QStringLiteral("Conta Contábil"));
        Financeiro.view_DistribuicaoCustoDESCRICAO_EMPENHO.SetCaption(QStringLiteral("Conta Contábil"));
        Financeiro.view_DistribuicaoCustoCONTA.SetVisible(false);
        Financeiro.view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL.SetVisible(false);
        if (emEdicao())
            verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    } else {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(false);
        Contabil.L_Empenho.SetCaption(QStringLiteral("Empenho"));
        Financeiro.view_DistribuicaoCustoDESCRICAO_EMPENHO.SetCaption(QStringLiteral("Empenho"));
        Financeiro.view_DistribuicaoCustoCONTA.SetVisible(true);
        Financeiro.view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL.SetVisible(true);
    }

    // 19-21
    leCategoria();
    // Needs the category rules that leCategoria has just read, as do the panels chosen below;
    // reading them later would leave these controls set by the zeros from the start of this
    // method.
    Documentos.SpeedButton8.SetEnabled(emEdicao() && regrasCategoria.solicita_boletim_ocorrencia == 1);
    Documentos.SpeedButton9.SetEnabled(emEdicao() && regrasCategoria.solicita_boletim_ocorrencia == 1);
    exibicao.utiliza_workflow = BuscaValorCampo(QStringLiteral("NORVA_GER.GRUPO_WORKFLOW"),
        QStringLiteral("ATIVO"), QStringLiteral("ID_TABELA_BASE"), QString(), 1)
                                    .toInt();
    // The requester is asked for only with the workflow on and a category that neither demands an
    // order nor is a contract expense. An invoice with no category row counts as demanding an
    // order, so the panel stays hidden for it.
    Documentos.panel_Solicitante.SetVisible(exibicao.utiliza_workflow == 1
        && regrasCategoria.obriga_ordem_compra == 0 && regrasCategoria.contrato_despesa == 0);

    // 22-23
    if (Transporte.tbsTransporte.TabVisible())
        Transporte.ExibeCamposPlaca(numero("UTILIZA_PLACA") == 1);
    // The three rules share one place on the screen, in order of priority: the plain commission
    // first, then the two purchase closings. Those two use the same panel, and the caption tells
    // which applies; when both are set, the commission names it.
    if (regrasCategoria.valida_comissao) {
        Documentos.PnlContaCorrente.SetVisible(true);
        Documentos.Pnl_FechamentoComissaEntidade.SetVisible(false);
    } else if (regrasCategoria.valida_comissao_compra || regrasCategoria.valida_fechamento_frete_compra) {
        Documentos.PnlContaCorrente.SetVisible(false);
        Documentos.Pnl_FechamentoComissaEntidade.SetVisible(true);
        Documentos.Pnl_FechamentoComissaEntidade.SetAlign(ui::alTop);
        Documentos.lblFechamentoComissaoEntidade.SetCaption(regrasCategoria.valida_comissao_compra
                ? QStringLiteral("Fechamento Comissão Compra")
                : QStringLiteral("Fechamento Frete Compra"));
    } else {
        Documentos.PnlContaCorrente.SetVisible(false);
        Documentos.Pnl_FechamentoComissaEntidade.SetVisible(false);
    }

    // 24-25
    reabreComChave(Documentos.Q_BO);
    reabreComChave(Documentos.Q_OrdemAbastecimento);
    reabreComChave(qryOrdCompAnimais);
    exibicao.valida_ordem_compra_animais = true;
    // Old and new start equal, so a difference between them later means the amount changed during
    // this showing. The same holds for the products and the discounts below.
    exibicao.new_despesas_acessorias = exibicao.old_despesas_acessorias = numero("DESPESAS_ACESSORIAS");
    exibicao.new_total_produtos = exibicao.old_total_produtos = numero("TOTAL_PRODUTOS");
    exibicao.new_descontos = exibicao.old_descontos = numero("DESCONTOS");
    Totais.configuraDescontoNota();

    // 26-27
    const db::Field* pais = Lista.Q_ConfigNorva.Active()
        ? Lista.Q_ConfigNorva.FindField(QStringLiteral("CODIGO_PAIS_EMPRESA"))
        : nullptr;
    if (pais && pais->AsFloat() == 5860) {
        Itens.view_ItensEntradaVALOR_TOTAL.SetCaption(QStringLiteral("IVA"));
        Impostos.GrIcmsIpi.SetCaption(QStringLiteral("IVA"));
    } else {
        Itens.view_ItensEntradaVALOR_TOTAL.SetCaption(QStringLiteral("Valor Total"));
        Impostos.GrIcmsIpi.SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    }
    // For this kind of entity the invoice number loses its display format and mask, so it is shown
    // as stored.
    if (texto("TIPO_ENTIDADE") == QLatin1String("E"))
        if (db::Field* f = nota.FindField(QStringLiteral("NOTA_ENTRADA"))) {
            f->SetDisplayFormat(QString());
            f->SetEditMask(QString());
        }

    // 28
    reabreComChave(Q_VerificaNotasReferenciadas);
    // Without a freight letter the query stays closed and its box hidden. With one, the query is
    // opened by the letter's own key and not by the invoice's.
    if (vazio(campo(QStringLiteral("SEQUENCIAL_CARTA_FRETE")))) {
        Documentos.Q_CartaFrete.Close();
        Documentos.gbCartaFrete.SetVisible(false);
    } else {
        Documentos.Q_CartaFrete.Close();
        Documentos.Q_CartaFrete.ParamByName(QStringLiteral("sequencial_carta_frete"))
            ->SetAsFloat(numero("SEQUENCIAL_CARTA_FRETE"));
        Documentos.Q_CartaFrete.Open();
        Documentos.gbCartaFrete.SetVisible(true);
    }

    // 29-31
    Identificacao.ExibeCamposTransparentes();
    Conferencia.verificaWorkflow();
    Identificacao.habilitaDesabilitaCampos();
    // The lock follows the situation and comes after the enabling done above, so a blocked invoice
    // closes whatever those steps had opened.
    ativaDesativaTela(!situacaoBloqueada(situacao()));
    exibePageControlInferior();
    Q_EspecieSerie.Close();
    Q_EspecieSerie.ParamByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))
        ->SetAsString(texto("CODIGO_MODELO_DOCUMENTO"));
    Q_EspecieSerie.Open();
    Documentos.habilitaRegraFinanceira();

    // 32-33: the access-key check starts afresh.
    exibicao.v_codigo_modelo_documento_old = texto("CODIGO_MODELO_DOCUMENTO");
    // Model and category are remembered as loaded, so that a later change can be recognised.
    exibicao.v_sequencial_categoria_entrada_old = numero("SEQUENCIAL_CATEGORIA_ENTRADA");
    exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
    exibicao.v_ChaveAcessoNfe.clear();
    exibicao.SincronizaTecnoSpeed = 0;
    Identificacao.btnSefazOk.SetVisible(false);
    Identificacao.btnSefazErro.SetVisible(false);
    Identificacao.SBSinconizaSEFAZ.SetEnabled(false);
    Identificacao.SBConsultaSEFAZ.SetEnabled(false);
    Identificacao.atualizaConsultaChaveAcesso();
    Itens.ExibeBotaoHistoricoOC();
    Identificacao.configuraPropriedadeRural();

    // 34-35
    if (exibicao.encontrouDivergencia) {
        PageControl1.SetActivePage(&Conferencia.TabSheetConferencia);
        // Called directly so that the conference queries are loaded without relying on the page
        // control to raise its change event for a page set from code.
        PageControl1Change(&PageControl1);
    }
    // The loading is over, so the loading of the person's CPF or CNPJ is allowed again.
    exibicao.V_Carrega_CPF_CNPJ = true;

    // 36: an invoice sent for analysis is locked, header and closing included. Enabling the screen
    // again leaves the closing, protocol and order controls to their own situation rules.
    if (texto("SITUACAO_NOTA") != QLatin1String("O")) {
        HabilitaTelaSituacaoNota(true);
        // HabilitaTelaSituacaoNota(true) has just opened these buttons without looking at the
        // situation, so the rules for them are applied once more. The orders box is likewise put
        // back to the rule for origin "R".
        b_conferir_nota.SetEnabled(situacao() != QLatin1String("C") && situacao() != QLatin1String("R"));
        botoesSituacao();
        Documentos.GroupBox1.SetEnabled(!origemR);
    } else {
        HabilitaTelaSituacaoNota(false);
        // Run after the call above because it also sets captions and the buttons for looking at
        // things read-only. SITUACAO_NOTA and SITUACAO are separate fields, so the closing caption
        // is written again below in case the lock had changed it to reopening.
        ativaDesativaTela(false);
        b_conferir_nota.SetCaption(kFecharNota);
        FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
        // The lock covers the conference page too; the sending must still be undoable.
        Conferencia.b_EnviarAnalise.SetEnabled(true);
    }

    // 37
    if (NotaGeradaPorImportacao && regrasCategoria.contrato_despesa == 1) {
        // A field can be written only while the record is being edited or inserted.
        if (nota.State() == db::DataSetState::Browse)
            nota.Edit();
        nota.FieldByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(Lista.v_numero_titulo);
        // The exit handler of the instalment is run as if the user had left the field, so the form
        // reacts to the title number just filled in.
        Documentos.edtParcelaExit(&Documentos.edtParcela);
    }

    // 38: titles compensated against the invoice.
    const db::Field* compensacao = Q_Parametros.FindField(QStringLiteral("UTILIZA_COMPENSACAO_FINANCEIRA"));
    // Compensation needs a parameter row with the value 1 and an invoice that is not a return.
    // With any of these missing the receivable titles stay hidden.
    const bool compensa
        = compensacao && !Q_Parametros.IsEmpty() && compensacao->AsFloat() == 1 && numero("DEVOLUCAO") == 0;
    Financeiro.tbsTituloReceber.SetTabVisible(compensa);
    Financeiro.pgcTitulos.SetVisible(compensa);
    Financeiro.GrCusto.SetHeight(Financeiro.TabSheetCusto.Height() / 2);
    // One group box serves both layouts by changing its parent. With compensation it sits in the
    // payables tab and needs no caption, as the tab stands for it; otherwise it goes back onto the
    // cost page with a caption of its own.
    if (compensa) {
        reabreComChave(Financeiro.Q_Titulo_Compensacao);
        Financeiro.GrTitulo.SetParent(&Financeiro.tbsTituloPagar);
        Financeiro.GrTitulo.SetCaption(QString());
    } else {
        Financeiro.GrTitulo.SetParent(&Financeiro.TabSheetCusto);
        Financeiro.GrTitulo.SetCaption(QStringLiteral(" Títulos a Pagar "));
    }

    // 39
    exibicao.V_Ressarcimento_Automatico = BuscaRessarcimentoAutomatico();
}

// Entering a page is more than a refresh: depending on the page it may save the header and run
// procedures that write and commit on the server. It ends with the general lock and then a few
// rules for single pages, which depend on coming after it.
void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component*)
{
    ui::TabSheet* pagina = PageControl1.ActivePage();
    const QString sit = situacao();

    // 1-2
    reabreComChave(Q_VerificaNotasReferenciadas);
    if (pagina == &Impostos.TabSheetImpostos && Impostos.GrIcmsIpi.Visible()) {
        auto conta = NovaQuery();
        conta->SQL().Add(
            QStringLiteral("SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM NORVA_MAT.TRIBUTACAO_ENTRADA"));
        conta->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        conta->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
        conta->Open();
        // Taxes are generated only when the invoice has none, so lines that already exist are not
        // generated over when the page is entered again.
        if (conta->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() == 0)
            executaBloco(
                QStringLiteral(" norva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);"));
        // Read after the generation above, so that natures created by it are already in the list.
        auto naturezas = NovaQuery();
        naturezas->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ DISTINCT CODIGO_NATUREZA_OPERACAO"));
        naturezas->SQL().Add(QStringLiteral("  FROM NORVA_MAT.TRIBUTACAO_ENTRADA"));
        naturezas->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        naturezas->SQL().Add(QStringLiteral(" ORDER BY CODIGO_NATUREZA_OPERACAO"));
        naturezas->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
        naturezas->Open();
        QStringList lista;
        for (; !naturezas->Eof(); naturezas->Next())
            lista << naturezas->Fields(0)->AsString();
        Impostos.Edit1.SetItems(lista);
        if (lista.isEmpty()) {
            Impostos.Edit1.SetText(QString());
            Impostos.Label32.SetCaption(QString());
        } else {
            // The first nature in code order is chosen, and the grid is then refreshed for it.
            Impostos.Edit1.SetItemIndex(0);
        }
        Impostos.AtualizaGradeTributacao();
    }

    // 3: an invoice without items takes them from its documents when the system asks for it.
    if (pagina == &TabSheetItens) {
        reabreComChave(Itens.Q_Item_Entrada);
        if (Itens.Q_Item_Entrada.IsEmpty() && exibicao.GERAR_ITEM_ENTRADA == 1) {
            // The procedure reads the stored invoice, so what is on the screen is saved first. An
            // invoice in situation F is not saved again.
            if (sit != QLatin1String("F"))
                gravaCabecalho();
            geraItens();
            // The items were created on the server, so the query has to run again to show them.
            reabreComChave(Itens.Q_Item_Entrada);
        }
        Itens.cbCampoPesq.SetItemIndex(0);
        Itens.edtPesq.Clear();
        if (TabSheetItens.Enabled() && Itens.edtPesq.CanFocus())
            Itens.edtPesq.SetFocus();
        Itens.view_ItensEntradaNOTA_REMESSA.SetVisible(
            regrasCategoria.vRealizaApontamentoRetornoNotaRemessa == 1);
    }

    // 4-6
    Conferencia.RecepcaoFisicaDBProduto.SetWidth(exibicao.v_larguracoluna);
    Identificacao.habilitaDesabilitaCampos();
    // The conference queries are loaded on entering their page. Two of them name the key parameter
    // differently, hence the names passed along.
    if (pagina == &Conferencia.TabSheetConferencia) {
        reabreComChave(Conferencia.Q_Compra);
        reabreComChave(Conferencia.Q_DivergenciaRecepcaoFisica, QStringLiteral("p_sequencial_nota_entrada"));
        reabreComChave(Conferencia.Q_DivergenciaRecepcaoFisicaDet, QStringLiteral("p_sequencial_nota"));
        Conferencia.existemItensCompostos();
        const db::Field* console = Lista.Q_NotaEntradaParametro.Active()
            ? Lista.Q_NotaEntradaParametro.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))
            : nullptr;
        // The physical reception group exists once and is moved, with its splitter, to whichever
        // tab is in use. A missing parameter counts as the console being off, which puts it on the
        // invoice tab.
        ui::TabSheet* destino = console && console->AsFloat() == 1 ? &Conferencia.tbsDivergenciaCompra
                                                                   : &Conferencia.tbsDivergenciaNota;
        Conferencia.grpRecepcaoFisica.SetParent(destino);
        Conferencia.Splitter3.SetParent(destino);
        Conferencia.pgcConferenciaChange(&Conferencia.pgcConferencia);
    }

    // 7-8
    if (pagina == &Equipamento.TabSheetEquipamento)
        reabreComChave(Equipamento.Q_HistoricoEquip);
    if (pagina == &Financeiro.TabSheetCusto) {
        // Saved first because the cost procedure below works on the stored invoice; situation F is
        // left as it is.
        if (sit != QLatin1String("F"))
            gravaCabecalho();
        if (dataCustoValida()) {
            Financeiro.GrCusto.SetVisible(true);
            executaBloco(
                QStringLiteral(" norva_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota);"));
        } else {
            Financeiro.GrCusto.SetVisible(false);
        }
        // Read again after the procedure, which may have changed the distribution and its total.
        reabreComChave(Financeiro.Q_DistribuicaoCusto);
        reabreComChave(Financeiro.Q_Total_Custo);
        if (Financeiro.tbsTituloReceber.TabVisible())
            reabreComChave(Financeiro.Q_Titulo_Compensacao);
    }

    // 9: tax buttons by the origin of the line.
    const bool temTributacao = Impostos.Q_Grid_Tributacao.Active() && !Impostos.Q_Grid_Tributacao.IsEmpty();
    // With the items page in use, a tax line of origin "A" cannot be deleted. Without that page
    // the taxes are the source: if there are any, the items are generated from the server each
    // time a page is changed, and if there are none, adding and deleting are opened so they can be
    // typed.
    if (TabSheetItens.TabVisible()) {
        if (temTributacao) {
            const db::Field* origem = Impostos.Q_Grid_Tributacao.FindField(QStringLiteral("origem"));
            const bool manual = !origem || origem->AsString() != QLatin1String("A");
            Impostos.b_exclui_tributacao.SetEnabled(manual);
            Impostos.MenuItem11.SetEnabled(manual);
        }
    } else if (temTributacao) {
        Impostos.MenuItem11.SetEnabled(true);
        Impostos.b_exclui_tributacao.SetEnabled(true);
        geraItens();
    } else {
        Impostos.MenuItem9.SetEnabled(true);
        Impostos.MenuItem11.SetEnabled(true);
        Impostos.b_adiciona_tributacao.SetEnabled(true);
        Impostos.b_exclui_tributacao.SetEnabled(true);
    }

    // 10-12
    if (exibicao.auxT == 0)
        DBDateEdit1.SetEnabled(Financeiro.Q_Titulo_Pagar.Active() && Financeiro.Q_Titulo_Pagar.IsEmpty());
    if (pagina == &Impostos.TabSheetImpostos)
        reabreComChave(Impostos.Q_Outra_Tributacao);
    // Comes after the button rules above, so that a blocked situation closes what they may have
    // opened.
    ativaDesativaTela(!situacaoBloqueada(sit));
    Impostos.Panel13.SetVisible(false);

    // 13-15
    if (pagina == &Financeiro.TabSheetCusto) {
        // The titles may have changed with the costs, and the general lock has just set their
        // buttons, so rows and buttons are brought up to date in that order.
        reabreComChave(Financeiro.Q_Titulo_Pagar);
        Financeiro.controlaBotoesTitulosPagar();
    }
    if (pagina == &Relacionados.tsDocumentosRelacionados) {
        // Opened only if still closed, as the column rule below reads the freight parameter from
        // it.
        if (!Q_Parametros.Active()) {
            Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetAsFloat(campo(QStringLiteral("CODIGO_EMPRESA"))
                        ? campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                        : 0);
            Q_Parametros.Open();
        }
        if (Relacionados.q_DocumentosRelacionados.Active()
            && !Relacionados.q_DocumentosRelacionados.IsEmpty()) {
            Relacionados.dbcomboTipo.SetEnabled(false);
            Relacionados.checkRateioManual.SetEnabled(false);
        }
        const db::Field* tipo = campo(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
        const QString tipoDoc = tipo ? tipo->AsString() : QString();
        const db::Field* frete = campo(QStringLiteral("EH_FRETE"));
        const db::Field* faturamento = Q_Parametros.FindField(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"));
        // The freight column needs everything together: documents of type "NS", an invoice marked
        // as freight and the company's parameter switched on. If one is missing, the column is
        // hidden.
        Relacionados.view_DocumentosRelacionadosVALOR_FRETE.SetVisible(tipoDoc == QLatin1String("NS") && frete
            && frete->AsFloat() == 1 && faturamento && !Q_Parametros.IsEmpty()
            && faturamento->AsFloat() == 1);
        Relacionados.view_DocumentosRelacionadosDATA_EMISSAO.SetVisible(tipoDoc == QLatin1String("CT"));
        // Exactly one of the two dates is shown: the issue date for type "CT", the entry date for
        // the others.
        Relacionados.view_DocumentosRelacionadosDATA_ENTRADA.SetVisible(
            !Relacionados.view_DocumentosRelacionadosDATA_EMISSAO.Visible());
    }
    if (pagina == &Anexos.tabAnexos && !situacaoBloqueada(sit)) {
        const db::Field* tipo = Anexos.Q_NotaEntradaAnexos.Active()
            ? Anexos.Q_NotaEntradaAnexos.FindField(QStringLiteral("TIPO"))
            : nullptr;
        // Judged by the row the query stands on: type "N" can be changed or deleted, while another
        // type or an empty list closes both buttons.
        const bool propria
            = tipo && !Anexos.Q_NotaEntradaAnexos.IsEmpty() && tipo->AsString() == QLatin1String("N");
        Anexos.B_ModificaAnexos.SetEnabled(propria);
        Anexos.B_ExcluiAnexos.SetEnabled(propria);
    }

    // 16
    Conferencia.verificaWorkflow();
}

// Applies the lock broadly first, to whole panels, and then narrows or reopens single controls, so
// each later step overrides an earlier one. Moving a step up would let a broad one undo it.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    const QString sit = situacao();

    // 1: the closing button reopens a locked invoice, except one awaiting analysis.
    if (status || sit == QLatin1String("O")) {
        // For example, a locked invoice in situation "F" offers to be reopened, while one in "O"
        // keeps the closing caption although it is locked.
        b_conferir_nota.SetCaption(kFecharNota);
        FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
    } else {
        b_conferir_nota.SetCaption(kReabrirNota);
        FecharNota1.SetCaption(QStringLiteral("Reabrir Nota"));
    }

    // 2
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Panel1, &Documentos.Panel7, &Documentos.GroupBox2,
            &Itens.grd_ItensEntrada, &Itens.Panel8, &Impostos.grd_Tributacao, &Impostos.Panel13,
            &Impostos.grd_OutrosImpostos, &Impostos.Panel12, &Frete.grd_FreteNota, &Frete.panelFrete,
            &Financeiro.pnDistribuicaoFinanceiraTopo, &Financeiro.Panel16, &Financeiro.grd_DistribuicaoCusto,
            &Financeiro.grd_Titulo_Pagar, &Financeiro.pgcTitulos, &Relacionados.Panel35, &Anexos.Panel3,
            &Conferencia.TabSheetConferencia, &Equipamento.TabSheetEquipamento, &Invoices.TabInvoice,
            &Invoices.Panel26, &Equipamento.Panel22 })
        HabilitaControles(c, status);
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &Itens.cbCampoPesq, &Impostos.b_del_tributacao, &Impostos.Edit1, &Identificacao.pnTopoEsquerdo })
        c->SetEnabled(status);
    // A look-up button never opens a field that is itself closed (company, category and currency
    // of an existing invoice).
    for (auto [edit, botao] : { std::pair<ui::Control*, ui::Control*> { &DBEdit5, &b_empresa },
             { &DBEdit28, &b_categoria }, { &Identificacao.DBEdit31, &Identificacao.b_indice } })
        if (!edit->Enabled())
            botao->SetEnabled(false);
    // Even on an open invoice this rule keeps the titles from being changed by hand, so it has to
    // come after the panels were enabled.
    if (status && regrasCategoria.v_credito_icms_ativo_permanente == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento,
                 &Financeiro.b_modifica_vencimento, &Financeiro.b_exclui_vencimento })
            c->SetEnabled(false);
        for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
            m->SetEnabled(false);
    }

    // 3: related documents are typed by hand only where the category allows it.
    if (sit != QLatin1String("F")) {
        const db::Field* categoria = campo(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
        // Without a category, or with any value other than "1", typing by hand is not allowed.
        bool permite = false;
        if (!vazio(categoria))
            permite = BuscaValorCampo(QStringLiteral("NORVA_MAT.Categoria_Nota_Entrada"),
                          QStringLiteral("PERMITIR_DIGITACAO_MANUAL"),
                          QStringLiteral("Sequencial_Categoria_Entrada"), QString(), categoria->Value())
                          .toString()
                == QLatin1String("1");
        HabilitaControles(&Relacionados.tsDocumentosRelacionados, permite);
    }

    // 4: a locked invoice still opens its items, distribution and titles read-only.
    if (!status) {
        // Reopened after the panels that hold these buttons were locked above.
        Itens.b_modifica_item.SetEnabled(true);
        Financeiro.b_ModificaCusto.SetEnabled(true);
        Financeiro.b_modifica_vencimento.SetEnabled(regrasCategoria.v_credito_icms_ativo_permanente != 1);
    }

    // 5
    botoesSituacao();
    // The contract fields are open in situations A and D alone, whatever the status passed in.
    const bool contratoAberto = sit == QLatin1String("A") || sit == QLatin1String("D");
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Documentos.edtContrato, &Documentos.btnContrato,
            &Documentos.edtParcela, &Documentos.btnParcela, &Documentos.edtDataVencimento })
        c->SetEnabled(contratoAberto);

    // 6
    if (Impostos.Q_Outra_Tributacao.Active() && !Impostos.Q_Outra_Tributacao.IsEmpty()) {
        const db::Field* origem = Impostos.Q_Outra_Tributacao.FindField(QStringLiteral("ORIGEM"));
        const bool manual = !origem || origem->AsString() != QLatin1String("A");
        Impostos.b_modifica_tributacao.SetEnabled(manual);
        // Combined with the state set further up, so a locked invoice does not get the deletion
        // back just because the line was made by hand. The change button depends on the origin
        // alone.
        Impostos.b_del_tributacao.SetEnabled(Impostos.b_del_tributacao.Enabled() && manual);
    }

    // 7: an imported invoice being altered keeps what came from its document.
    const db::Field* importada = campo(QStringLiteral("IMPORTADA"));
    // An invoice not marked as imported, or one still being inserted, keeps its panels as set
    // above and only has the order button tied to situations A and D.
    if (!importada || importada->AsFloat() != 1 || emInsercao()) {
        Documentos.b_add_ordem.SetEnabled(contratoAberto);
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Identificacao.panel_propriedade,
                 &Documentos.Panel25, &Transporte.PnlTransporte, &Contabil.PnlOBjCustoEmpenho,
                 &Totais.PnlPeso, &Energia.pnlNotaEnergiaEletrica, &Documentos.PnRecepcao,
                 &Documentos.PnlContaCorrente, &Transporte.PnlQuantVol })
            HabilitaControles(c, false);
        Itens.b_add_item.SetEnabled(false);
        // Compared by the first letter, so longer codes that begin with C, F, O or R are covered
        // too.
        const QString inicial = sit.left(1);
        if (!(inicial == QLatin1String("C") || inicial == QLatin1String("F") || inicial == QLatin1String("O")
                || inicial == QLatin1String("R"))) {
            // Opened again on its own, after the weights panel was closed just above.
            Totais.DBEdit27.SetEnabled(true);
            Totais.DBEdit27.SetReadOnly(false);
            Totais.DBEdit27.SetColor(ui::clWindow);
        }
        Documentos.b_add_ordem.SetEnabled(false);
        // Without handlers a click does nothing, even one raised from code. The step below ties
        // them again when their group is enabled.
        Documentos.b_add_ordem.OnClick = nullptr;
        Documentos.b_exclui_ordem.OnClick = nullptr;
        Documentos.btnAdicionaOc.OnClick = nullptr;
        Documentos.btnExcluiOc.OnClick = nullptr;
        Documentos.groupOrdemCompraAnimais.SetEnabled(true);
    }

    // 8
    Documentos.btnAdicionaOc.SetEnabled(Documentos.groupOrdemCompraAnimais.Enabled());
    Documentos.btnExcluiOc.SetEnabled(Documentos.groupOrdemCompraAnimais.Enabled());
    // Binding here also restores the handlers that an imported invoice shown earlier had taken
    // away.
    if (Documentos.GroupBox1.Enabled()) {
        Documentos.b_add_ordem.OnClick = ui::bind(&Documentos, &DetalheNotaDocumentos::b_add_ordemClick);
        Documentos.b_exclui_ordem.OnClick
            = ui::bind(&Documentos, &DetalheNotaDocumentos::b_exclui_ordemClick);
    }
    if (Documentos.groupOrdemCompraAnimais.Enabled()) {
        Documentos.btnAdicionaOc.OnClick = ui::bind(&Documentos, &DetalheNotaDocumentos::btnAdicionaOcClick);
        Documentos.btnExcluiOc.OnClick = ui::bind(&Documentos, &DetalheNotaDocumentos::btnExcluiOcClick);
    }

    // 9
    Documentos.habilitaRegraFinanceira();
}

// Setting the action to caNone keeps the form open. The form's own questions come before the base
// form's, so a user who stays is not asked to save first.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    db::Query& nota = Lista.Q_Nota_Entrada;

    // 1-2: the questions before the base form's save question.
    if (Invoices.TabInvoice.TabVisible()) {
        const db::Field* total = campo(QStringLiteral("VALOR_TOTAL"));
        // The question appears only when the sum of the invoices differs from the invoice total.
        // Any answer but yes, closing the box included, keeps the form open.
        if ((total ? total->AsFloat() : 0) != exibicao.valor_total_invoice
            && ui::MessageDlg(kPerguntaInvoices, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
            Action = ui::caNone;
            return;
        }
    }
    // Open divergences are asked about only in situation D, and not when the list was opened for
    // approving titles.
    if (!Lista.v_AprovacaoTituloPagar && situacao() == QLatin1String("D")
        && ui::MessageDlg(kPerguntaDivergencias, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        Action = ui::caNone;
        // The user stays on the form, so a record that was only being browsed is put into editing.
        if (nota.State() == db::DataSetState::Browse)
            nota.Edit();
        return;
    }

    // 3
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base form may have refused to close; the queries must then stay open, because the screen
    // is still in use.
    if (Action == ui::caNone)
        return;

    // 4-5: the list shows the invoice as it was saved.
    FechaQueries(this);
    // Closing and opening makes the list read the saved invoice from the database again.
    nota.Close();
    nota.Open();
    // Closing does not destroy the form, so the timer is stopped here as well and not only in the
    // destructor.
    Identificacao.TimerSefaz.SetEnabled(false);
}

// Sets the buttons that depend purely on the situation: V is for settling divergences and F for
// the protocol. It is called again after broader enabling, which would otherwise leave them open.
void TF_Nota_Entrada_Detalhe_Novo::botoesSituacao()
{
    const QString sit = situacao();
    // Reads the present state of the reopening button: while that one is offered, settling is not.
    Conferencia.b_baixar.SetEnabled(sit == QLatin1String("V") && !Conferencia.b_reabrir.Enabled());
    BaixarDivergncias1.SetEnabled(sit == QLatin1String("V"));
    ReabrirDivergncias1.SetEnabled(false);
    btnProtocolo.SetEnabled(sit == QLatin1String("F"));
    Protocolo1.SetEnabled(sit == QLatin1String("F"));
}

// False when either date is missing. The entry date may equal the start: with a start of
// 2024-01-01, an entry on that day counts and one on 2023-12-31 does not.
bool TF_Nota_Entrada_Detalhe_Novo::dataCustoValida() const
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field* entrada = campo(QStringLiteral("DATA_ENTRADA"));
    if (inicio.isNull() || vazio(entrada))
        return false;
    // Compares dates without their time, so an entry earlier in the day than the configured hour
    // still counts.
    return inicio.toDateTime().date() <= entrada->Value().toDateTime().date();
}

// Reads the rules of the category into regrasCategoria, which the rest of the form consults. It
// must run again whenever the category changes, or the rules of the former one stay in force.
void TF_Nota_Entrada_Detalhe_Novo::leCategoria()
{
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ C.OBRIGATORIO_ORDEM_COMPRA, C.SOLICITAR_BOLETIM_OCORRENCIA,"));
    q->SQL().Add(QStringLiteral(
        "       C.VALIDA_COMISSAO, C.VALIDA_COMISSAO_COMPRA, C.VALIDA_FECHAMENTO_FRETE_COMPRA,"));
    q->SQL().Add(QStringLiteral(
        "       C.OBRIGATORIO_TITULO_PAGAR, C.EFD_REGISTROC100, C.EXIGE_ORDEM_ABASTECIMENTO,"));
    q->SQL().Add(QStringLiteral("       NVL(C.CONTRATO_DESPESA, 0) CONTRATO_DESPESA,"));
    q->SQL().Add(
        QStringLiteral("       NVL(C.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"));
    q->SQL().Add(QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"));
    const db::Field* categoria = campo(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Without a category the parameter is null, which matches no row in SQL, and the defaults
    // below apply.
    q->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
        ->SetValue(categoria ? categoria->Value() : QVariant());
    q->Open();
    const bool temLinha = !q->IsEmpty();
    // A missing row or column gives 0, so the rule it stands for counts as off.
    auto inteiro = [&](const char* nome) {
        const db::Field* f = temLinha ? q->FindField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->AsInteger() : 0;
    };
    const db::Field* obrigaOrdem
        = temLinha ? q->FindField(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA")) : nullptr;
    // The one rule that defaults to on: with no row or a null value an order is demanded.
    regrasCategoria.obriga_ordem_compra
        = !obrigaOrdem || obrigaOrdem->IsNull() ? 1 : obrigaOrdem->AsInteger();
    regrasCategoria.contrato_despesa = inteiro("CONTRATO_DESPESA");
    regrasCategoria.solicita_boletim_ocorrencia = inteiro("SOLICITAR_BOLETIM_OCORRENCIA");
    regrasCategoria.exige_ordem_abastecimento = inteiro("EXIGE_ORDEM_ABASTECIMENTO");
    regrasCategoria.utiliza_registroc100 = inteiro("EFD_REGISTROC100");
    regrasCategoria.vObrigatorioTituloPagar = inteiro("OBRIGATORIO_TITULO_PAGAR");
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = inteiro("REALIZAR_APONTAMENTO_RET_REM");
    regrasCategoria.valida_comissao = inteiro("VALIDA_COMISSAO") == 1;
    regrasCategoria.valida_comissao_compra = inteiro("VALIDA_COMISSAO_COMPRA") == 1;
    regrasCategoria.valida_fechamento_frete_compra = inteiro("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    // The panel takes up room above the pages, so it is hidden once none of its three tabs is
    // visible.
    pnlPageControl2.SetVisible(Transporte.tbsTransporte.TabVisible() || Contabil.tbsContabil.TabVisible()
        || Energia.tbsEnergia.TabVisible());
}

// Locks or opens the form by walking through its components, pages and group boxes alike. It does
// not look at the situation, so after opening the caller has to apply the situation rules again.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaSituacaoNota(bool habilita)
{
    Identificacao.pnTopoEsquerdo.SetEnabled(habilita);
    B_Grava.SetEnabled(habilita);
    b_conferir_nota.SetEnabled(habilita);
    btnProtocolo.SetEnabled(habilita);
    for (ui::Component* c : components()) {
        if (auto* pagina = dynamic_cast<ui::TabSheet*>(c)) {
            // The items page and the two conference pages are left as they are, so they can still
            // be entered. Group boxes are treated in the other branch and get locked wherever they
            // are.
            if (pagina != &Conferencia.TabSheetConferencia && pagina != &Conferencia.tbsDivergenciaCompra
                && pagina != &TabSheetItens)
                pagina->SetEnabled(habilita);
        } else if (auto* grupo = dynamic_cast<ui::GroupBox*>(c)) {
            grupo->SetEnabled(habilita);
        }
    }
    // Stays open in both directions, since this button is also the way to take back an invoice
    // sent for analysis.
    Conferencia.b_EnviarAnalise.SetEnabled(true);
}

QString TF_Nota_Entrada_Detalhe_Novo::BuscaRessarcimentoAutomatico()
{
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ NVL(P.RESSARCIMENTO_AUTOMATICO, 'N') RESSARCIMENTO_AUTOMATICO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.PARAMETRO_MATERIAIS P"));
    q->SQL().Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    const db::Field* empresa = campo(QStringLiteral("CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa ? empresa->AsFloat() : 0);
    q->Open();
    const db::Field* f = q->FindField(QStringLiteral("RESSARCIMENTO_AUTOMATICO"));
    // An empty text means that the company has no parameter row, while a row without a value
    // already comes back as "N" from the NVL.
    return q->IsEmpty() || !f ? QString() : f->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const QVariant& codigoEmpenho)
{
    Contabil.verifica_conta_contabil(codigoEmpenho);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao)
{
    Identificacao.HabilitaFornecedorOuCliente(devolucao);
}
