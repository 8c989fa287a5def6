/*
 * Runs the edit form for one row of a purchase item's financial distribution: value, account,
 * asset, cost object, fuel data and service order. The controls are bound to the page's current
 * row, so the handlers read and write that shared row, not state of their own. FormShow first
 * reads the configuration and the note's category, which decide the fields and groups on view.
 * Each look-up button then opens a search and passes the choice through escolhe to the matching
 * exit handler, so typed and picked codes meet the same checks. A failed check shows a message and
 * throws Abort, which stops the steps after it.
 */
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/items/ContasDistribuicao.h"
#include "purchase/items/PaginaDistribuicaoItem.h"

namespace {

// The next three messages belong to the three account checks in DBEdit2Exit: direct application,
// unified chart of accounts, and accounts allowed to the user. Only one of these checks runs for a
// given row.
constexpr QStringView kContaAplicacaoDireta = u"Esta conta contábil pode não estar cadastrada, pode não "
                                              u"estar ativa ou pode não estar no grupo familia "
                                              u"deste material! Verifique o cadastro de Conta Contábil!";
constexpr QStringView kContaPlanoUnificado
    = u"Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
      u"visível "
      u"para o módulo financeiro! Verifique o cadastro de Conta Contábil!";
constexpr QStringView kEmpenhoUsuario = u"Este empenho pode não estar cadastrado ou então não permitido para "
                                        u"o usuário, pode não estar ativo ou "
                                        u"não ser um empenho financeiro! Verifique no cadastro de empenho!";
constexpr QStringView kObjetoCusto
    = u"Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!";
constexpr QStringView kBemNaoLocalizado = u"ATENÇÃO: O Bem não foi localizado !";
constexpr QStringView kBemInativo = u"ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!";
constexpr QStringView kInformeBem = u"É Necessário Infromar o Bem!";
constexpr QStringView kOrdemFrotas = u"ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.";
constexpr QStringView kSemSaldo = u"Não há mais Saldo a ser Distribuído!!!";

// Base window heights without and with the fuel group. FormShow adds the height of a service order
// group on top of whichever one arranjaGrupos has set.
constexpr int kAlturaSemFrotas = 276;
constexpr int kAlturaComFrotas = 352;

// Shows the message, moves the focus if a target is given and can take it, then throws. It never
// returns, so callers may treat the code after a recusa call as the accepted case. The focus has
// to move before the throw, as nothing here runs after it.
[[noreturn]] void recusa(QStringView mensagem, ui::MsgDlgType tipo, ui::Control* foco)
{
    ui::MessageDlg(mensagem.toString(), tipo, ui::mbOK);
    if (foco && foco->CanFocus())
        foco->SetFocus();
    throw ui::Abort();
}

// Gives the trimmed text of a field, or an empty string when the dataset has no such field.
// Callers can therefore test for emptiness without first checking that the column exists.
QString texto(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// A missing or null field reads as 0, so an unset flag counts as switched off and an unset order
// number as no order.
double numero(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The module's look-up over a prepared query searched by :WordSearch; the value of column
// `resultado` of the chosen row, null when cancelled.
QVariant abrePesquisa(const QStringList& linhas,
    std::initializer_list<std::pair<const char*, QVariant>> parametros, int resultado)
{
    // The search form is one global object, so its query is closed and its SQL replaced on each
    // use. Parameters are set after the SQL because they belong to the new text.
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().Assign(linhas);
    for (const auto& [nome, valor] : parametros)
        p.Query.ParamByName(QString::fromLatin1(nome))->SetValue(valor);
    // Columns are counted from 1: the account searches list description and code and pass 2 to get
    // the code, while the service order searches have the number first and pass 1.
    p.ResultField = resultado;
    p.WordSearch = true;
    return p.Open();
}

} // namespace

// Builds the layout and bindings, then connects the handlers, and calls DoCreate last, once the
// controls, events and FirstTabField are in place.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(
        ui::Component* AOwner, PaginaDistribuicaoItem& pagina)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"))
    , m_pagina(pagina)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    SetWidth(520);
    SetHeight(kAlturaSemFrotas);
    montaTela();
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick);
    DBEdit2.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit);
    DBEdit1.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit);
    DBEdit4.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit);
    DBEditNROS.OnExit
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit);
    DBEdit6.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit);
    b_OrdemServicoFrotas.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick);
    using Self = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    b_empenho.OnClick = ui::bind(this, &Self::b_empenhoClick);
    b_objeto_custo.OnClick = ui::bind(this, &Self::b_objeto_custoClick);
    b_equipamento.OnClick = ui::bind(this, &Self::b_equipamentoClick);
    b_pesquisaOrdemServicoFrotas.OnClick = ui::bind(this, &Self::b_pesquisaOrdemServicoFrotasClick);
    // These are the edits that have a look-up button. EditKeyDown pairs each with its button, so
    // an edit added here needs an entry in that table too.
    for (ui::DBEdit* e : { &DBEdit2, &DBEdit1, &DBEdit4, &DBEditNROS, &DBEdit6 })
        e->OnKeyDown = ui::bind(this, &Self::EditKeyDown);
    // Leaving any of these number edits refreshes the totals through ValorExit. They need no
    // look-up or check of their own in this form.
    for (ui::DBEdit* e : { &DBEdit3, &edtQuantidadeComb, &edtKMAtual, &DBEditQTOS, &DBEdit5 })
        e->OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ValorExit);
    FirstTabField = &DBEdit3;
    DoCreate();
}

// Sets captions, fixed positions and data bindings. The positions of the asset and cost object
// lines are left to arranjaBem, because they depend on the note's category.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::montaTela()
{
    PNtopo.SetAlign(ui::alTop);
    PNtopo.SetHeight(45);
    Label4.SetCaption(QStringLiteral("Distribuído R$"));
    Label5.SetCaption(QStringLiteral("A Distribuir R$"));
    Label3.SetCaption(QStringLiteral("Valor"));
    DBText3.Font().SetColor(ui::clNavy);
    DBText4.Font().SetColor(ui::clRed);
    Label4.SetBounds(8, 4, 90, 13);
    DBText3.SetBounds(8, 20, 100, 13);
    Label5.SetBounds(130, 4, 90, 13);
    DBText4.SetBounds(130, 20, 100, 13);
    Label3.SetBounds(260, 4, 60, 13);
    DBEdit3.SetBounds(260, 18, 110, 21);

    GroupBox1.SetCaption(QStringLiteral("Destino"));
    GroupBox1.SetBounds(4, 100, 508, 110);
    Label2.SetCaption(QStringLiteral("Conta Contábil"));
    Label6.SetCaption(QStringLiteral("Bem"));
    Label1.SetCaption(QStringLiteral("Objeto Custo"));
    Label2.SetBounds(8, 26, 80, 13);
    DBEdit2.SetBounds(92, 22, 90, 21);
    b_empenho.SetBounds(184, 22, 22, 22);
    DBText2.SetBounds(210, 25, 290, 13);

    gpbFrotas.SetCaption(QStringLiteral("Frotas"));
    gpbFrotas.SetBounds(4, 215, 508, 70);
    Label7.SetCaption(QStringLiteral("Quantidade"));
    Label8.SetCaption(QStringLiteral("KM Atual"));
    Label7.SetBounds(8, 18, 80, 13);
    edtQuantidadeComb.SetBounds(8, 34, 100, 21);
    Label8.SetBounds(120, 18, 80, 13);
    edtKMAtual.SetBounds(120, 34, 100, 21);

    grpManutencaoIndustrial.SetCaption(QStringLiteral("Manutenção Industrial"));
    gpOrdemServicoFrotas.SetCaption(QStringLiteral("Ordem de Serviço Frotas"));
    // Both service order groups take the same rectangle, since FormShow makes at most one of them
    // visible, depending on the category's order type.
    for (ui::GroupBox* g : { &grpManutencaoIndustrial, &gpOrdemServicoFrotas })
        g->SetBounds(4, 290, 508, 64);
    Label9.SetCaption(QStringLiteral("Quantidade"));
    Label10.SetCaption(QStringLiteral("Ordem Serviço"));
    Label11.SetCaption(QStringLiteral("Quantidade"));
    Label12.SetCaption(QStringLiteral("Ordem Serviço"));

    db::DataSource* linhas = &m_pagina.DS_Objeto_Custo_Empenho;
    // The two service order groups share fields: DBEditQTOS and DBEdit5 both edit
    // QUANTIDADE_OS_MANUTENCAO, and DBTextDescOS and DBText6 both show DESC_ORDEM_SERVICO. Only
    // the order number has a field per group, so a change to a shared field's meaning affects
    // both.
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &DBEdit3, "VALOR" }, { &DBEdit2, "CODIGO_EMPENHO" }, { &DBText2, "DESCRICAO_EMPENHO" },
              { &DBEdit4, "CODIGO_BEM" }, { &DBText5, "DESCRICAO_BEM" }, { &DBEdit1, "CODIGO_OBJETO_CUSTO" },
              { &DBText1, "DESCRICAO_OBJETO_CUSTO" }, { &edtQuantidadeComb, "QUANTIDADE_COMBUSTIVEL" },
              { &edtKMAtual, "KM_ATUAL" }, { &DBEditQTOS, "QUANTIDADE_OS_MANUTENCAO" },
              { &DBEditNROS, "NUM_OS_MANUTENCAO_INDUSTRIAL" }, { &DBTextDescOS, "DESC_ORDEM_SERVICO" },
              { &DBEdit5, "QUANTIDADE_OS_MANUTENCAO" }, { &DBEdit6, "NUM_OS_FROTAS" },
              { &DBText6, "DESC_ORDEM_SERVICO" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(linhas);
        controle->SetDataField(QString::fromLatin1(campo));
    }
    // The distributed and remaining amounts come from the page's totals source, not from the row.
    // They therefore follow an edited value only after Atualiza_Valores has run.
    DBText3.SetDataSource(&m_pagina.DS_Total_Custo);
    DBText3.SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    DBText4.SetDataSource(&m_pagina.DS_Total_Custo);
    DBText4.SetDataField(QStringLiteral("A_DISTRIBUIR"));
}

// Gives the page's own row dataset, the one the controls are bound to. A field written through it
// shows up in the form without further copying.
db::Dataset& TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::linha() const
{
    return m_pagina.rows();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores()
{
    m_pagina.AbreTotalCusto();
}

// Prepares the form each time it is shown. The order matters: visibility and base height are set
// first, then the service order group adds its height, then the trip expense lock is applied, and
// the account check comes last because it may narrow what the lock step has enabled.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(ui::Component* Sender)
{
    // Read again at each showing, so a changed setting takes effect the next time the form opens.
    // Text that is not a number converts to 0, which selects the path without the unified chart.
    plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    FirstTabField = &DBEdit3;
    TF_DetailGrid2::FormShow(Sender);
    Atualiza_Valores();
    // The options belong to the category of the entry note, not to the item. One query fetches
    // both the asset flag and the service order settings, and NVL turns an unset asset flag into
    // 0.
    auto categoria
        = NovaQuery({ "SELECT NVL(CNE.INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO,",
                        "       CNE.EXIGE_OS_MNT_APLICACAO_DIRETA, CNE.TIPO_OS_APLICACAO_DIRETA",
                        "  FROM NORVA_MAT.NOTA_ENTRADA NE, NORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE",
                        " WHERE CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA",
                        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
            { { "SEQUENCIAL_NOTA_ENTRADA", m_pagina.cabecalho("SEQUENCIAL_NOTA_ENTRADA") } });
    categoria->Open();
    const bool informarEquipamento = numero(*categoria, "INFORMAR_EQUIPAMENTO") == 1;
    arranjaBem(informarEquipamento);
    // An existing row already has an account, so the cost object has to be fixed, freed or cleared
    // to match it before the user edits anything.
    if (linha().State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(texto(linha(), "CODIGO_EMPENHO"));
    // Must come before the service order block, because it sets an absolute height and that block
    // adds to it. Without the fuel group the result is 276 + 64 = 340, with it 352 + 64 = 416.
    // Starting from an absolute value also keeps the window from growing at each showing.
    arranjaGrupos(informarEquipamento);
    bloqueia(false);

    grpManutencaoIndustrial.SetVisible(false);
    gpOrdemServicoFrotas.SetVisible(false);
    if (numero(*categoria, "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1) {
        const QString tipo = texto(*categoria, "TIPO_OS_APLICACAO_DIRETA");
        if (tipo == QLatin1String("M")) {
            grpManutencaoIndustrial.SetVisible(true);
            SetHeight(Height() + grpManutencaoIndustrial.Height());
            // Suggested orders are filled in for new rows only, so opening an existing row does
            // not replace the order saved in it.
            if (linha().State() == db::DataSetState::Insert) {
                const std::vector<double> ordens
                    = contas_distribuicao::OrdensServicoDaNota(m_pagina.cabecalho("SEQUENCIAL_NOTA_ENTRADA"));
                // When the note has several orders, the first one in the list is proposed,
                // together with the item's whole converted quantity. With no orders, both fields
                // stay as they were.
                if (!ordens.empty()) {
                    linha()
                        .FieldByName(QStringLiteral("QUANTIDADE_OS_MANUTENCAO"))
                        ->SetValue(
                            m_pagina.item().FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->Value());
                    linha()
                        .FieldByName(QStringLiteral("NUM_OS_MANUTENCAO_INDUSTRIAL"))
                        ->SetAsFloat(ordens.front());
                    // Setting the field from code does not leave the edit, so the handler is
                    // called directly to load the description. It also clears the number if the
                    // order cannot be found.
                    DBEditNROSExit(this);
                }
            }
        } else if (tipo == QLatin1String("F")) {
            gpOrdemServicoFrotas.SetVisible(true);
            SetHeight(Height() + gpOrdemServicoFrotas.Height());
        }
    }
    // Locks the row when the page's trip expense query is open and has a record. Active is tested
    // first, so IsEmpty is asked only of an open query.
    bloqueia(m_pagina.Q_Viagem_Despesa.Active() && !m_pagina.Q_Viagem_Despesa.IsEmpty());
    // Runs after bloqueia because that call enables the cost object button whenever there is no
    // trip expense. With the unified chart, this check disables it again if the account fixes the
    // cost object or takes none. It also refreshes the account description, and a refused account
    // leaves FormShow through Abort.
    DBEdit2Exit(this);
}

// Shows or hides the asset line and moves the cost object line to fit. With the asset, the lines
// start at 47 and 72 in a box 110 high; without it, the cost object moves up to 47, takes tab
// position 1, and the box shrinks to 80.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::arranjaBem(bool informarEquipamento)
{
    for (ui::Control* c : std::initializer_list<ui::Control*> { &Label6, &DBEdit4, &b_equipamento, &DBText5 })
        c->SetVisible(informarEquipamento);
    // Places one line of label, edit, button and description from a single top value. The offsets
    // centre the texts on the edit: a top of 47 puts the label at 51, the edit and button at 47
    // and the description at 50.
    auto linhaEm
        = [](ui::Control& rotulo, ui::Control& edit, ui::Control& botao, ui::Control& descricao, int topo) {
              rotulo.SetBounds(8, topo + 4, 80, 13);
              edit.SetBounds(92, topo, 90, 21);
              botao.SetBounds(184, topo, 22, 22);
              descricao.SetBounds(210, topo + 3, 290, 13);
          };
    if (informarEquipamento) {
        linhaEm(Label6, DBEdit4, b_equipamento, DBText5, 47);
        DBEdit4.SetTabOrder(1);
        linhaEm(Label1, DBEdit1, b_objeto_custo, DBText1, 72);
        DBEdit1.SetTabOrder(2);
        GroupBox1.SetHeight(110);
    } else {
        linhaEm(Label1, DBEdit1, b_objeto_custo, DBText1, 47);
        DBEdit1.SetTabOrder(1);
        GroupBox1.SetHeight(80);
    }
}

// Shows the fuel group only if the category asks for an asset and the material belongs to the fuel
// family. It reads the visibility of DBEdit4, so arranjaBem has to run before it.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::arranjaGrupos(bool informarEquipamento)
{
    if (informarEquipamento && m_pagina.MaterialFamiliaCombustivel()) {
        gpbFrotas.SetVisible(true);
        SetHeight(kAlturaComFrotas);
        gpbFrotas.SetTop(DBEdit4.Visible() ? 245 : 215);
    } else {
        gpbFrotas.SetVisible(false);
        SetHeight(kAlturaSemFrotas);
    }
}

// Couples the enabled state with its colours, so a locked edit is navy on the menu colour and an
// open one black on white. Enabling an edit directly would leave the old colours behind.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::editavel(ui::DBEdit& edit, bool sim)
{
    edit.SetEnabled(sim);
    edit.Font().SetColor(sim ? ui::clBlack : ui::clNavy);
    edit.SetColor(sim ? ui::clWhite : ui::clMenu);
}

// A row that came from a trip expense keeps the expense's account, asset, cost object and value.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::bloqueia(bool despesaViagem)
{
    // This sets only the enabled state and does not touch the ReadOnly flag that
    // verifica_conta_contabil puts on DBEdit1. Unlocking also enables b_objeto_custo whatever the
    // account says, so the account check has to follow.
    for (ui::SpeedButton* b : { &b_empenho, &b_objeto_custo, &b_equipamento })
        b->SetEnabled(!despesaViagem);
    for (ui::DBEdit* e : { &DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4 }) {
        editavel(*e, !despesaViagem);
        e->Font().SetStyle(despesaViagem ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0));
    }
    // Fuel quantity and odometer reading are locked along with the rest, but without the bold
    // style used for the four fields above.
    for (ui::DBEdit* e : { &edtQuantidadeComb, &edtKMAtual })
        editavel(*e, !despesaViagem);
}

// Adapts the cost object to the account. There are three outcomes: the account has exactly one
// cost object, which is filled in and locked; it takes cost objects but leaves the choice to the
// user; or it takes none, so the field is emptied and locked.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(
    const QString& codigoEmpenho)
{
    const contas_distribuicao::ContaContabil conta
        = contas_distribuicao::LeContaContabil(codigoEmpenho, m_pagina.cabecalho("CODIGO_EMPRESA"));
    // Fields can be written only while the row is being edited or inserted, so a row that is just
    // being browsed is put into edit first. This happens even when the branch taken below changes
    // no field.
    db::Dataset& r = linha();
    if (r.State() != db::DataSetState::Edit && r.State() != db::DataSetState::Insert)
        r.Edit();
    // possuiObjetoCusto is used as a count. With possuiCentroCusto 1 and a count of 1, the single
    // cost object is forced; with a count of 3, the next branch lets the user choose, and
    // DBEdit1Exit limits the choice to the linked ones.
    if (conta.possuiCentroCusto == 1 && conta.possuiObjetoCusto == 1) {
        r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(conta.codigoObjetoCusto);
        r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetAsString(conta.descricao);
        b_objeto_custo.SetEnabled(false);
        DBEdit1.SetReadOnly(true);
    } else if (conta.possuiCentroCusto != 0) {
        b_objeto_custo.SetEnabled(true);
        DBEdit1.SetReadOnly(false);
    } else {
        // Code and description are cleared together, so a cost object left from an earlier account
        // cannot stay on a row whose account takes none.
        r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        b_objeto_custo.SetEnabled(false);
        DBEdit1.SetReadOnly(true);
    }
}

// Checks the account by one of three rules and then loads its description. The same rules, in the
// same order, pick the query in b_empenhoClick, so a change to one needs the matching change in
// the other.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(ui::Component*)
{
    // An account edit that cannot take the focus, as when a trip expense locks the row, is not
    // checked, and neither is an empty one.
    if (!DBEdit2.CanFocus() || DBEdit2.Text().trimmed().isEmpty())
        return;
    const QString codigo = texto(linha(), "CODIGO_EMPENHO");
    const double empresa = m_pagina.cabecalho("CODIGO_EMPRESA");
    // Comes before the checks below, so the cost object may already have been filled or cleared
    // when the account is then refused.
    if (plano_contas_unificado != 0)
        verifica_conta_contabil(codigo);
    const db::Field* aplicacao = m_pagina.item().FindField(QStringLiteral("APLICACAO_DIRETA"));
    // Direct application takes priority over the chart setting: the account is then judged against
    // the item's material, and the company is not used. A missing or null flag counts as not
    // direct.
    if (aplicacao && !aplicacao->IsNull() && aplicacao->AsFloat() == 1) {
        if (!contas_distribuicao::ContaAplicacaoDireta(codigo, numero(m_pagina.item(), "CODIGO_MATERIAL")))
            recusa(kContaAplicacaoDireta, ui::mtWarning, &DBEdit2);
    } else if (plano_contas_unificado != 0) {
        if (!contas_distribuicao::ContaPlanoUnificado(codigo, empresa))
            recusa(kContaPlanoUnificado, ui::mtWarning, &DBEdit2);
    } else if (!contas_distribuicao::EmpenhoUsuario(codigo, empresa)) {
        recusa(kEmpenhoUsuario, ui::mtWarning, &DBEdit2);
    }
    // Reached only after the account was accepted, so a refused code does not get a new
    // description.
    linha()
        .FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_EMPENHO"), QString(), codigo));
}

// Checks that the cost object is active, allowed to the logged-in user and compatible with the
// account, then writes its description. DBEdit4Exit also calls it after taking a cost object from
// the asset.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(ui::Component*)
{
    if (!DBEdit1.CanFocus() || texto(linha(), "CODIGO_OBJETO_CUSTO").isEmpty())
        return;
    const double empresa = m_pagina.cabecalho("CODIGO_EMPRESA");
    const QString conta = texto(linha(), "CODIGO_EMPENHO");
    contas_distribuicao::ContaContabil contabil;
    // verifica_conta_contabil may replace the cost object with the account's only one. That is why
    // the code is read from the row again when the query parameter is set, and not kept from
    // before this call.
    if (plano_contas_unificado != 0) {
        verifica_conta_contabil(conta);
        contabil = contas_distribuicao::LeContaContabil(conta, empresa);
    }
    // USER is the Oracle session user, matched to an employee and through it to the permitted cost
    // objects. The permission therefore follows the database login, not a value passed by the
    // form.
    auto q = NovaQuery({ "SELECT OC.DESCRICAO",
        "  FROM NORVA_GER.OBJETO_CUSTO OC, NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, NORVA_RH.FUNCIONARIO F",
        " WHERE OC.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO", "   AND OC.ATIVO = 1",
        "   AND OCF.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO",
        "   AND OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO", "   AND F.USERNAME = USER" });
    // Without the unified chart, the cost object must be linked to this account in this company.
    // The condition is added before its parameters are set, since they exist only once the SQL
    // names them.
    if (plano_contas_unificado == 0) {
        q->SQL().Add(QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.EMPENHO_CONTA EC"));
        q->SQL().Add(QStringLiteral("                WHERE EC.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"));
        q->SQL().Add(QStringLiteral("                  AND EC.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
        q->SQL().Add(QStringLiteral("                  AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
        q->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsString(conta);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    } else if (contabil.possuiObjetoCusto > 1) {
        q->SQL().Add(QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"));
        q->SQL().Add(QStringLiteral("                WHERE X.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"));
        q->SQL().Add(
            QStringLiteral("                  AND X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)"));
        q->ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetAsFloat(contabil.codigoContaContabil);
    }
    q->ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsString(texto(linha(), "CODIGO_OBJETO_CUSTO"));
    q->Open();
    // A read-only DBEdit1 gives the user nothing to correct there, so the focus goes to the asset
    // edit instead.
    if (q->IsEmpty())
        recusa(
            kObjetoCusto, ui::mtWarning, DBEdit1.ReadOnly() ? static_cast<ui::Control*>(&DBEdit4) : &DBEdit1);
    linha().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetValue(q->Fields(0)->Value());
}

// Finds the asset, checks that it is active and, unless the account has fixed the cost object,
// takes the cost object from the asset.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(ui::Component*)
{
    const db::Field* campo = linha().FindField(QStringLiteral("CODIGO_BEM"));
    if (!DBEdit4.CanFocus() || !campo || campo->IsNull())
        return;
    const QString codigo = campo->AsString().trimmed();
    QVariant idBem;
    // Code 0 skips the look-up and the active check. idBem then stays null, so no cost object is
    // read from an asset further down.
    if (codigo != QLatin1String("0")) {
        const double empresa = m_pagina.cabecalho("CODIGO_EMPRESA");
        // An asset may be fleet equipment or an industrial object, hence the two halves. Each
        // accepts the current company, its branches, its parent and the parent's other branches:
        // if company 1 has branches 2 and 3, a note of branch 2 accepts assets of 1, 2 and 3.
        auto q = NovaQuery(
            { "SELECT B.ID_BEM, B.DESCRICAO, EQ.NUMERO_PLACA, EQ.ATIVO_INATIVO",
                "  FROM NORVA_FIS.BEM B, NORVA_FRO.EQUIPAMENTO EQ",
                " WHERE B.CODIGO_BEM = :CODIGO_BEM AND EQ.ID_BEM = B.ID_BEM",
                "   AND B.CODIGO_EMPRESA IN (SELECT :CODIGO_EMPRESA FROM DUAL",
                "        UNION SELECT F.CODIGO_FILIAL FROM NORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = "
                ":CODIGO_EMPRESA",
                "        UNION SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F WHERE F.CODIGO_FILIAL = "
                ":CODIGO_EMPRESA",
                "        UNION SELECT F2.CODIGO_FILIAL FROM NORVA_FIS.FILIAL F, NORVA_FIS.FILIAL F2",
                "               WHERE F.CODIGO_FILIAL = :CODIGO_EMPRESA AND F2.CODIGO_EMPRESA = "
                "F.CODIGO_EMPRESA)",
                "UNION ALL", "SELECT B.ID_BEM, B.DESCRICAO, NULL NUMERO_PLACA, 'A' ATIVO_INATIVO",
                "  FROM NORVA_FIS.BEM B, NORVA_MAN.OBJETO_INDUSTRIA OI",
                " WHERE B.CODIGO_BEM = :CODIGO_BEM AND OI.ID_BEM = B.ID_BEM",
                "   AND B.CODIGO_EMPRESA IN (SELECT :CODIGO_EMPRESA FROM DUAL",
                "        UNION SELECT F.CODIGO_FILIAL FROM NORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = "
                ":CODIGO_EMPRESA",
                "        UNION SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F WHERE F.CODIGO_FILIAL = "
                ":CODIGO_EMPRESA",
                "        UNION SELECT F2.CODIGO_FILIAL FROM NORVA_FIS.FILIAL F, NORVA_FIS.FILIAL F2",
                "               WHERE F.CODIGO_FILIAL = :CODIGO_EMPRESA AND F2.CODIGO_EMPRESA = "
                "F.CODIGO_EMPRESA)" },
            { { "CODIGO_BEM", codigo }, { "CODIGO_EMPRESA", empresa } });
        q->Open();
        if (q->IsEmpty())
            recusa(kBemNaoLocalizado, ui::mtError, &DBEdit4);
        // Only fleet equipment can fail here, because the industrial half of the query returns a
        // constant 'A' as its status.
        if (texto(*q, "ATIVO_INATIVO") != QLatin1String("A"))
            recusa(kBemInativo, ui::mtError, &DBEdit4);
        linha()
            .FieldByName(QStringLiteral("DESCRICAO_BEM"))
            ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        idBem = q->FieldByName(QStringLiteral("ID_BEM"))->Value();
    }
    // A read-only cost object was settled by the account, so the asset must not overwrite it.
    if (DBEdit1.ReadOnly())
        return;
    const QVariant objeto = idBem.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_FIS.BEM"), QStringLiteral("CODIGO_OBJETO_CUSTO"),
            QStringLiteral("ID_BEM"), QString(), idBem);
    // Replaces any cost object already on the row with the asset's own, or with 0 when there is
    // none. DBEdit1Exit is then called directly, since a value set from code triggers no exit
    // event.
    linha()
        .FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
        ->SetAsFloat(objeto.isNull() ? 0 : objeto.toDouble());
    DBEdit1Exit(this);
}

// Loads the description of an industrial maintenance order. An unknown number is removed quietly,
// with no message and no Abort, unlike the fleet order in DBEdit6Exit, so FormShow can call this
// for a proposed order without being interrupted.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit(ui::Component*)
{
    db::Dataset& r = linha();
    const QVariant descricao = BuscaValorCampo(QStringLiteral("NORVA_MAN.ORDEM_SERVICO"),
        QStringLiteral("DESCRICAO_ORDEM_SERVICO"), QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), QString(),
        numero(r, "NUM_OS_MANUTENCAO_INDUSTRIAL"));
    if (descricao.isNull()) {
        r.FieldByName(QStringLiteral("DESC_ORDEM_SERVICO"))->Clear();
        r.FieldByName(QStringLiteral("NUM_OS_MANUTENCAO_INDUSTRIAL"))->Clear();
        return;
    }
    // The description is cut to its first 255 characters before it goes into the row.
    r.FieldByName(QStringLiteral("DESC_ORDEM_SERVICO"))->SetAsString(descricao.toString().left(255));
}

// Stops the caller when the row has no asset. Fleet orders are searched by asset, so both the
// search button and the exit check of the order number start from here.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::exigeBem()
{
    if (texto(linha(), "CODIGO_BEM").isEmpty())
        recusa(kInformeBem, ui::mtWarning, nullptr);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick(ui::Component*)
{
    exigeBem();
    // Lists only open orders of the row's asset, newest first. The order number is turned into
    // text so that the search word can match it with LIKE.
    const QVariant escolhido = abrePesquisa(
        { QStringLiteral(
              "SELECT OS.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", OS.DATA_ABERTURA \"Data Abertura\""),
            QStringLiteral("  FROM NORVA_FRO.ORDEM_SERVICO OS, NORVA_FRO.EQUIPAMENTO EQ, NORVA_FIS.BEM B"),
            QStringLiteral(" WHERE OS.DATA_ENCERRAMENTO IS NULL"),
            QStringLiteral("   AND EQ.CODIGO_EQUIPAMENTO = OS.CODIGO_EQUIPAMENTO"),
            QStringLiteral("   AND B.ID_BEM = EQ.ID_BEM"),
            QStringLiteral("   AND B.CODIGO_BEM = :CODIGO_BEM"),
            QStringLiteral("   AND TO_CHAR(OS.SEQUENCIAL_ORDEM_SERVICO) LIKE :WordSearch"),
            QStringLiteral(" ORDER BY OS.DATA_ABERTURA DESC") },
        { { "CODIGO_BEM", texto(linha(), "CODIGO_BEM") } }, 1);
    escolhe(escolhido, "NUM_OS_FROTAS", DBEdit6,
        &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit);
}

// Checks a fleet order number under the same conditions as the search button: the order is still
// open and belongs to the row's asset. A typed number thus gets no more freedom than a picked one.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(ui::Component*)
{
    db::Dataset& r = linha();
    const double ordem = numero(r, "NUM_OS_FROTAS");
    // An empty number also reads as 0, so leaving the field blank asks for neither an asset nor an
    // order.
    if (ordem == 0)
        return;
    exigeBem();
    auto q = NovaQuery(
        { "SELECT TO_CHAR(OS.DATA_ABERTURA, 'DD/MM/YYYY') DATA_ABERTURA",
            "  FROM NORVA_FRO.ORDEM_SERVICO OS, NORVA_FRO.EQUIPAMENTO EQ, NORVA_FIS.BEM B",
            " WHERE OS.DATA_ENCERRAMENTO IS NULL", "   AND EQ.CODIGO_EQUIPAMENTO = OS.CODIGO_EQUIPAMENTO",
            "   AND B.ID_BEM = EQ.ID_BEM", "   AND B.CODIGO_BEM = :CODIGO_BEM",
            "   AND OS.SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO" },
        { { "CODIGO_BEM", texto(r, "CODIGO_BEM") }, { "SEQUENCIAL_ORDEM_SERVICO", ordem } });
    q->Open();
    // Does not use recusa, because the wrong number has to be cleared between the message and the
    // Abort. DBEdit6 is then empty, and leaving it again passes through the test for 0.
    if (q->IsEmpty()) {
        ui::MessageDlg(kOrdemFrotas.toString(), ui::mtWarning, ui::mbOK);
        r.FieldByName(QStringLiteral("NUM_OS_FROTAS"))->Clear();
        throw ui::Abort();
    }
    // For fleet orders the description field receives the opening date as DD/MM/YYYY text, not a
    // description of the work.
    r.FieldByName(QStringLiteral("DESC_ORDEM_SERVICO"))->SetAsString(q->Fields(0)->AsString());
}

// Serves five edits but tests only DBEdit3: if the value edit cannot take the focus, the totals
// are not refreshed, whichever of the five was left.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ValorExit(ui::Component*)
{
    if (DBEdit3.CanFocus())
        Atualiza_Valores();
}

// Refuses a new row once the page reports the balance as used up. The check comes before the base
// handler, so a refusal leaves the current row alone.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick(ui::Component* Sender)
{
    if (m_pagina.Saldo().Esgotado())
        recusa(kSemSaldo, ui::mtWarning, nullptr);
    TF_DetailGrid2::B_NovoClick(Sender);
}

// Common ending of the look-up buttons. A cancelled search gives null and changes nothing.
// Otherwise the value goes into the row first and the exit handler runs afterwards, because the
// handler reads the code from the row and not from the search.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::escolhe(const QVariant& valor, const char* campo,
    ui::DBEdit& edit, void (TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::*saida)(ui::Component*))
{
    if (valor.isNull())
        return;
    db::Dataset& r = linha();
    // The row may only be open for browsing when the button is pressed, and its fields can be
    // written only in an editing state.
    if (!detailgrid::EmEdicao(r))
        r.Edit();
    r.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    if (edit.CanFocus())
        edit.SetFocus();
    (this->*saida)(this);
}

// Builds the account search for the rule that applies to this row, with the same precedence as
// DBEdit2Exit. In all three queries the code is the second column, hence the result column 2.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick(ui::Component*)
{
    const double empresa = m_pagina.cabecalho("CODIGO_EMPRESA");
    const db::Field* aplicacao = m_pagina.item().FindField(QStringLiteral("APLICACAO_DIRETA"));
    QStringList sql { QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"") };
    QVariant escolhido;
    // The material's group decides which accounts appear. If it does not allow all accounts, its
    // own account is the only one offered; if it has none, the accounts listed for the group in
    // GRUPO_OBJETO_EMPENHO are offered. If it allows all, only the active and group type
    // conditions remain.
    if (aplicacao && !aplicacao->IsNull() && aplicacao->AsFloat() == 1) {
        sql << QStringLiteral("  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO GE, NORVA_MAT.MATERIAL M,")
            << QStringLiteral("       NORVA_MAT.GRUPO G")
            << QStringLiteral(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL")
            << QStringLiteral(
                   "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO")
            << QStringLiteral("   AND E.ATIVO = 1")
            << QStringLiteral(
                   "   AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')")
            << QStringLiteral("   AND ((NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND G.CODIGO_EMPENHO = "
                              "E.CODIGO_EMPENHO)")
            << QStringLiteral(
                   "     OR (NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND G.CODIGO_EMPENHO IS NULL")
            << QStringLiteral("         AND EXISTS (SELECT 1 FROM NORVA_MAT.GRUPO_OBJETO_EMPENHO GOE")
            << QStringLiteral("                      WHERE GOE.CODIGO_FAMILIA = G.CODIGO_FAMILIA")
            << QStringLiteral("                        AND GOE.CODIGO_GRUPO = G.CODIGO_GRUPO")
            << QStringLiteral("                        AND GOE.CODIGO_EMPENHO = E.CODIGO_EMPENHO))")
            << QStringLiteral("     OR NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1)")
            << QStringLiteral("   AND UPPER(E.DESCRICAO) LIKE :WordSearch")
            << QStringLiteral(" ORDER BY E.DESCRICAO");
        escolhido = abrePesquisa(
            sql, { { "CODIGO_MATERIAL", texto(m_pagina.item(), "CODIGO_MATERIAL").toDouble() } }, 2);
    } else if (plano_contas_unificado != 0) {
        // The account must exist in the chart of the current company or of its parent, and
        // POSSUI_FILHOS must return 0 for it, so an account with others below it is not offered.
        sql << QStringLiteral(
            "  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO GE, NORVA_FIS.CONTA_CONTABIL CC")
            << QStringLiteral(" WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1")
            << QStringLiteral(
                   "   AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')")
            << QStringLiteral(
                   "   AND CC.CONTA = E.CODIGO_EMPENHO AND CC.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO")
            << QStringLiteral("   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            << QStringLiteral(
                   "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F")
            << QStringLiteral("                                  WHERE F.CODIGO_FILIAL = :CODIGO_EMPRESA))")
            << QStringLiteral(
                   "   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0")
            << QStringLiteral("   AND UPPER(E.DESCRICAO) LIKE :WordSearch")
            << QStringLiteral(" ORDER BY E.DESCRICAO");
        escolhido = abrePesquisa(sql, { { "CODIGO_EMPRESA", empresa } }, 2);
    } else {
        // Starts the SQL over, as this query needs DISTINCT. The join goes through the cost
        // objects allowed to the user, so an account linked to three of them would otherwise be
        // listed three times.
        sql = QStringList {
            QStringLiteral("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\""),
            QStringLiteral(
                "  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO GE, NORVA_GER.EMPENHO_CONTA EC,"),
            QStringLiteral("       NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, NORVA_RH.FUNCIONARIO F"),
            QStringLiteral(" WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
            QStringLiteral(
                "   AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')"),
            QStringLiteral(
                "   AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO"),
            QStringLiteral("   AND OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO AND F.USERNAME = USER"),
            QStringLiteral("   AND UPPER(E.DESCRICAO) LIKE :WordSearch"),
            QStringLiteral(" ORDER BY E.DESCRICAO")
        };
        escolhido = abrePesquisa(sql, { { "CODIGO_EMPRESA", empresa } }, 2);
    }
    escolhe(escolhido, "CODIGO_EMPENHO", DBEdit2,
        &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit);
}

// Offers the active cost objects allowed to the user, narrowed by account in the same way as
// DBEdit1Exit checks them. The two sets of conditions have to stay in step, or the list would
// offer codes that are then refused.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick(ui::Component*)
{
    const QString conta = texto(linha(), "CODIGO_EMPENHO");
    QStringList sql { QStringLiteral("SELECT OC.DESCRICAO \"Descrição\", OC.CODIGO_OBJETO_CUSTO \"Código\""),
        QStringLiteral("  FROM NORVA_GER.OBJETO_CUSTO OC, NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, "
                       "NORVA_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE OC.ATIVO = 1 AND OCF.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO AND F.USERNAME = USER"),
        QStringLiteral("   AND UPPER(OC.DESCRICAO) LIKE :WordSearch") };
    QVariant escolhido;
    if (plano_contas_unificado != 0) {
        // Brings the row into line with its account before the search opens, so a cost object may
        // be filled or cleared even if the user then cancels.
        verifica_conta_contabil(conta);
        const contas_distribuicao::ContaContabil c
            = contas_distribuicao::LeContaContabil(conta, m_pagina.cabecalho("CODIGO_EMPRESA"));
        // With a count of 3 the list is limited to those linked objects; with 0 or 1 it shows all
        // the user's active ones. ORDER BY is added separately in each branch because it must
        // follow the last condition.
        if (c.possuiObjetoCusto > 1) {
            sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X")
                << QStringLiteral("                WHERE X.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO")
                << QStringLiteral("                  AND X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)")
                << QStringLiteral(" ORDER BY OC.DESCRICAO");
            escolhido = abrePesquisa(sql, { { "CODIGO_CONTA_CONTABIL", c.codigoContaContabil } }, 2);
        } else {
            sql << QStringLiteral(" ORDER BY OC.DESCRICAO");
            escolhido = abrePesquisa(sql, {}, 2);
        }
    } else {
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.EMPENHO_CONTA EC")
            << QStringLiteral("                WHERE EC.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO")
            << QStringLiteral("                  AND EC.CODIGO_EMPENHO = :CODIGO_EMPENHO")
            << QStringLiteral("                  AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA)")
            << QStringLiteral(" ORDER BY OC.DESCRICAO");
        escolhido = abrePesquisa(sql,
            { { "CODIGO_EMPENHO", conta }, { "CODIGO_EMPRESA", m_pagina.cabecalho("CODIGO_EMPRESA") } }, 2);
    }
    escolhe(escolhido, "CODIGO_OBJETO_CUSTO", DBEdit1,
        &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick(ui::Component*)
{
    // Joins fleet equipment and industrial objects into one list. Each half is wrapped in its own
    // SELECT because Oracle does not accept an ORDER BY directly before UNION ALL, and the NULL
    // plate keeps the column count equal. The list has no company filter; DBEdit4Exit applies that
    // to the chosen asset.
    const QVariant escolhido = abrePesquisa(
        { QStringLiteral("SELECT * FROM ("),
            QStringLiteral("SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\", "
                           "EQ.NUMERO_PLACA \"Placa\""),
            QStringLiteral("  FROM NORVA_FIS.BEM B, NORVA_FRO.EQUIPAMENTO EQ"),
            QStringLiteral(" WHERE EQ.ID_BEM = B.ID_BEM AND EQ.ATIVO_INATIVO = 'A'"),
            QStringLiteral("   AND UPPER(B.DESCRICAO) LIKE :WordSearch"),
            QStringLiteral(" ORDER BY B.DESCRICAO)"), QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT * FROM ("),
            QStringLiteral(
                "SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\", NULL \"Placa\""),
            QStringLiteral("  FROM NORVA_FIS.BEM B, NORVA_MAN.OBJETO_INDUSTRIA OI"),
            QStringLiteral(" WHERE OI.ID_BEM = B.ID_BEM"),
            QStringLiteral("   AND UPPER(B.DESCRICAO) LIKE :WordSearch"),
            QStringLiteral(" ORDER BY B.DESCRICAO)") },
        {}, 2);
    escolhe(escolhido, "CODIGO_BEM", DBEdit4,
        &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit);
}

// In spite of its name, this button searches the open orders of NORVA_MAN and fills the industrial
// maintenance number. Fleet orders are handled by b_OrdemServicoFrotasClick. No asset is needed
// here, as the list is not filtered by one.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick(ui::Component*)
{
    const QVariant escolhido
        = abrePesquisa({ QStringLiteral("SELECT OS.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", "
                                        "OS.DESCRICAO_ORDEM_SERVICO \"Descrição\","),
                           QStringLiteral("       OS.DATA_ABERTURA \"Data Abertura\""),
                           QStringLiteral("  FROM NORVA_MAN.ORDEM_SERVICO OS"),
                           QStringLiteral(" WHERE OS.DATA_ENCERRAMENTO IS NULL"),
                           QStringLiteral("   AND TO_CHAR(OS.SEQUENCIAL_ORDEM_SERVICO) LIKE :WordSearch"),
                           QStringLiteral(" ORDER BY OS.DATA_ABERTURA DESC") },
            {}, 1);
    escolhe(escolhido, "NUM_OS_MANUTENCAO_INDUSTRIAL", DBEditNROS,
        &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit);
}

// Lets F3 act as the look-up button of the edit that has the focus. Other keys pass through
// untouched.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::EditKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    // Pairs each edit with its button by address. The button is clicked only while enabled, so a
    // field locked by a trip expense or by its account cannot be changed through the keyboard
    // either.
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[]
        = { { &DBEdit2, &b_empenho }, { &DBEdit1, &b_objeto_custo }, { &DBEdit4, &b_equipamento },
              { &DBEditNROS, &b_pesquisaOrdemServicoFrotas }, { &DBEdit6, &b_OrdemServicoFrotas } };
    for (const auto& [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled())
            botao->Click();
}
