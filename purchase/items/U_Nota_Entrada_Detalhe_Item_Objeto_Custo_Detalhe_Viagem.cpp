/*
 * Runs the dialog for one distribution row of a trip expense: trip, asset, ledger account, cost
 * object, quantity and value. The row, the totals and the company come through m_linhas, and the
 * controls edit that row directly. Leaving a field runs its exit handler, which looks the code up,
 * writes the description and related codes back to the row and moves the focus on; the look-up
 * buttons store the chosen code and then call the same handler. A refused value ends in ui::Abort,
 * so nothing after the refusal runs. FormShow must run for each row, because it loads the
 * parameters and the account that later deduction decisions compare against.
 */
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/ContasDistribuicao.h"

namespace {

// The views point at string literals, which live as long as the program; each is turned into a
// QString when the message is shown.
constexpr QStringView kViagemInvalida = u"Viagem inválida ou não cadastrada.";
constexpr QStringView kBemInvalido = u"Bem inválido ou não cadastrado.";
constexpr QStringView kContaInvalida = u"ATENÇÃO: Conta Contábil informada inválida!";
constexpr QStringView kObjetoInvalido = u"Objeto de Custo inválido ou não cadastrado.";
constexpr QStringView kPerguntaDeducao
    = u"Essa operação pode alterar também o campo \"Deduzir da Comissão do "
      u"Motorista\"! Confirma a alteração?";
constexpr QStringView kSemSaldo = u"Não há mais Saldo a ser Distribuído!";

// Reads a field as trimmed text and gives an empty string when the dataset has no such field.
// Callers can therefore use isEmpty() alone to test for "not filled in", and a code padded with
// blanks still compares equal.
QString texto(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// A missing field and a null both read as 0, which is why the callers test codes with "> 0" to
// mean "present".
double numero(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Marked noreturn because recusaCampo ends by throwing. The callers rely on it: the code after a
// refusal is written as if the value were valid.
[[noreturn]] void recusa(QStringView mensagem, ui::Control& foco)
{
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::recusaCampo(mensagem.toString(), foco);
}

} // namespace

// Delegates to the longer constructor with this form's own class name.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(
        ui::Component* AOwner, LinhasDespesaViagem& linhas)
    : TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(
        AOwner, linhas, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem"))
{
}

// Takes the class name as a parameter so that it reaches TF_DetailGrid2 unchanged. The form keeps
// a reference to linhas and does not own it, so that object must outlive the dialog.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(
        ui::Component* AOwner, LinhasDespesaViagem& linhas, const QString& className)
    : TF_DetailGrid2(AOwner, className)
    , m_linhas(linhas)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem"));
    SetCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    SetWidth(560);
    SetHeight(330);
    // The controls are placed and bound to their data before the handlers are attached and before
    // DoCreate runs.
    montaTela();
    using Self = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;
    OnShow = ui::bind(this, &Self::FormShow);
    B_Novo.OnClick = ui::bind(this, &Self::B_NovoClick);
    DBEditViagem.OnExit = ui::bind(this, &Self::DBEditViagemExit);
    DBEditBem.OnExit = ui::bind(this, &Self::DBEditBemExit);
    b_bem.OnClick = ui::bind(this, &Self::b_bemClick);
    b_viagem.OnClick = ui::bind(this, &Self::b_viagemClick);
    b_conta.OnClick = ui::bind(this, &Self::b_contaClick);
    b_objeto_custo.OnClick = ui::bind(this, &Self::b_objeto_custoClick);
    // F3 is wired to these three edits; the trip edit is not among them, so its look-up is reached
    // through the button.
    for (ui::DBEdit* e : { &DBEditBem, &DBEditConta, &DBEditObjetoCusto })
        e->OnKeyDown = ui::bind(this, &Self::EditKeyDown);
    DBEditConta.OnEnter = ui::bind(this, &Self::DBEditContaEnter);
    DBEditConta.OnExit = ui::bind(this, &Self::DBEditContaExit);
    DBEditObjetoCusto.OnExit = ui::bind(this, &Self::DBEditObjetoCustoExit);
    // Value and quantity share one handler, so leaving either of them refreshes the totals in the
    // top panel.
    DBEditValor.OnExit = ui::bind(this, &Self::ValorExit);
    DBEditQuantidade.OnExit = ui::bind(this, &Self::ValorExit);
    FirstTabField = &DBEditValor;
    DoCreate();
    ModoConsulta = false;
}

// Lays out the controls and ties them to two sources: the edits, check boxes and descriptions to
// the row, the two figures at the top to the totals. The trip description is a plain label with no
// field behind it, so the code has to fill and clear it itself.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::montaTela()
{
    PNtopo.SetAlign(ui::alTop);
    PNtopo.SetHeight(45);
    PanelDestino.SetAlign(ui::alClient);
    LabelDistribuido.SetCaption(QStringLiteral("Distribuído R$"));
    LabelADistribuir.SetCaption(QStringLiteral("A Distribuir R$"));
    LabelValor.SetCaption(QStringLiteral("Valor"));
    LabelViagem.SetCaption(QStringLiteral("Viagem"));
    LabelBem.SetCaption(QStringLiteral("Bem"));
    LabelConta.SetCaption(QStringLiteral("Conta Contábil"));
    LabelObjetoCusto.SetCaption(QStringLiteral("Objeto Custo"));
    LabelQuantidade.SetCaption(QStringLiteral("Quantidade"));
    GroupBoxDespesa.SetCaption(QStringLiteral(" Despesa de Viagem "));
    cbDescontarAdiantamento.SetCaption(QStringLiteral("Descontar Adiantamento"));
    cbDeduzirComissao.SetCaption(QStringLiteral("Deduzir da Comissão do Motorista"));
    DBTextDistribuido.Font().SetColor(ui::clNavy);
    DBTextADistribuir.Font().SetColor(ui::clRed);
    LabelDistribuido.SetBounds(8, 4, 90, 13);
    DBTextDistribuido.SetBounds(8, 20, 100, 13);
    LabelADistribuir.SetBounds(130, 4, 90, 13);
    DBTextADistribuir.SetBounds(130, 20, 100, 13);
    LabelValor.SetBounds(260, 4, 60, 13);
    DBEditValor.SetBounds(260, 18, 110, 21);
    // The running top of the next line, captured by reference by linhaEm. Each call adds 26, so
    // the five lines start at 8, 34, 60, 86 and 112, and topo ends at 138, which puts the expense
    // group at 142. Adding or removing a linhaEm call shifts what follows without further edits.
    int topo = 8;
    auto linhaEm
        = [&topo](ui::Control& rotulo, ui::Control& edit, ui::Control* botao, ui::Control* descricao) {
              rotulo.SetBounds(8, topo + 4, 80, 13);
              edit.SetBounds(92, topo, 90, 21);
              // The button and the description are optional; the quantity line passes null for
              // both.
              if (botao)
                  botao->SetBounds(184, topo, 22, 22);
              if (descricao)
                  descricao->SetBounds(210, topo + 3, 330, 13);
              topo += 26;
          };
    linhaEm(LabelViagem, DBEditViagem, &b_viagem, &LabelDescricaoViagem);
    linhaEm(LabelBem, DBEditBem, &b_bem, &DBTextBem);
    linhaEm(LabelConta, DBEditConta, &b_conta, &DBTextConta);
    linhaEm(LabelObjetoCusto, DBEditObjetoCusto, &b_objeto_custo, &DBTextObjetoCusto);
    linhaEm(LabelQuantidade, DBEditQuantidade, nullptr, nullptr);
    GroupBoxDespesa.SetBounds(8, topo + 4, 530, 50);
    cbDescontarAdiantamento.SetBounds(8, 20, 200, 17);
    cbDeduzirComissao.SetBounds(220, 20, 250, 17);

    db::DataSource* linhas = &m_linhas.FonteLinhasViagem();
    // Edits, texts and check boxes are bound through their common DataBinding base, so one loop
    // serves them all. A new bound control needs just another pair here.
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEditValor, "VALOR" },
        { &DBEditViagem, "ID_VIAGEM" }, { &DBEditBem, "CODIGO_BEM" }, { &DBTextBem, "DESCRICAO_BEM" },
        { &DBEditConta, "CODIGO_EMPENHO" }, { &DBTextConta, "DESCRICAO_EMPENHO" },
        { &DBEditObjetoCusto, "CODIGO_OBJETO_CUSTO" }, { &DBTextObjetoCusto, "DESCRICAO_OBJETO_CUSTO" },
        { &DBEditQuantidade, "QUANTIDADE_OS_MANUTENCAO" },
        { &cbDescontarAdiantamento, "VIAGEM_DESCONTAR_ADIANTAMENTO" },
        { &cbDeduzirComissao, "VIAGEM_DESCONTAR_COMISSAO" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(linhas);
        controle->SetDataField(QString::fromLatin1(campo));
    }
    // The checked value must match what DBEditContaExit writes to VIAGEM_DESCONTAR_COMISSAO, which
    // is 1, or the box would not show an automatic deduction.
    for (ui::DBCheckBox* c : { &cbDescontarAdiantamento, &cbDeduzirComissao }) {
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
    DBTextDistribuido.SetDataSource(&m_linhas.FonteTotaisViagem());
    DBTextDistribuido.SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    DBTextADistribuir.SetDataSource(&m_linhas.FonteTotaisViagem());
    DBTextADistribuir.SetDataField(QStringLiteral("A_DISTRIBUIR"));
}

// Asks the host for the dataset at each call instead of keeping a pointer, so the handlers work on
// whatever dataset it currently supplies.
db::Dataset& TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::linha() const
{
    return m_linhas.LinhasViagem();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::Atualiza_Valores()
{
    m_linhas.AtualizaTotaisViagem();
}

// Moves to the first control that can take the focus, and leaves the focus where it is when
// neither can. The second one is the fallback for when the first is disabled, such as the cost
// object under an account without a cost center.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::foca(
    ui::Control& primeiro, ui::Control& segundo)
{
    if (primeiro.CanFocus())
        primeiro.SetFocus();
    else if (segundo.CanFocus())
        segundo.SetFocus();
}

// Prepares the dialog for the current row: parameters first, then the base form's own show, then
// the totals, the account's rules and finally what may be edited. The order matters, because the
// later steps read what the earlier ones set.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::FormShow(ui::Component* Sender)
{
    auto parametros
        = NovaQuery({ "SELECT NVL(P.UTILIZA_PLANEJAMENTO_VIAGEM, 0) UTILIZA_PLANEJAMENTO_VIAGEM,",
                        "       NVL(P.ATIVAR_DEDUCAO_COMISSAO, 0) ATIVAR_DEDUCAO_COMISSAO,",
                        "       NVL(P.CTE_UTILIZA_WORKFLOW_FE_VIAGEM, 0) CTE_UTILIZA_WORKFLOW_FE_VIAGEM",
                        "  FROM NORVA_VEN.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", m_linhas.EmpresaViagem() } });
    parametros->Open();
    m_ativarDeducaoComissao = numero(*parametros, "ATIVAR_DEDUCAO_COMISSAO");
    // A new row has no trip yet, and the label would otherwise still show the text of the row seen
    // before it.
    if (linha().State() == db::DataSetState::Insert)
        LabelDescricaoViagem.SetCaption(QString());
    plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // Each row starts afresh: the account it holds is the one its deduction was decided for.
    v_codigo_conta_contabil_old = texto(linha(), "CODIGO_EMPENHO");
    FirstTabField = &DBEditValor;
    TF_DetailGrid2::FormShow(Sender);
    // Entry starts at the trip although FirstTabField is the value, because the trip decides which
    // vehicles the asset look-up offers.
    if (DBEditViagem.CanFocus())
        DBEditViagem.SetFocus();
    Atualiza_Valores();
    // Applies to an existing row under the unified chart of accounts. A new row has no stored
    // account to check yet; its rules are applied when the account field is left.
    if (linha().State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(texto(linha(), "CODIGO_EMPENHO"));

    // In consultation mode the fields, their labels and the look-ups are disabled, and the new and
    // save buttons are hidden.
    const bool livre = !ModoConsulta;
    for (ui::Control* c : std::initializer_list<ui::Control*> { &b_conta, &b_bem, &b_objeto_custo, &b_viagem,
             &DBEditObjetoCusto, &DBEditConta, &DBEditValor, &DBEditBem, &DBEditViagem, &DBEditQuantidade,
             &LabelObjetoCusto, &LabelConta, &LabelValor, &LabelBem, &LabelQuantidade, &LabelViagem })
        c->SetEnabled(livre);
    // The two trip options also need a trip on the row. For a row without one they stay disabled
    // until DBEditViagemExit accepts a trip and calls habilitaViagem(true).
    const bool comViagem = !texto(linha(), "ID_VIAGEM").isEmpty();
    cbDescontarAdiantamento.SetEnabled(livre && comViagem);
    cbDeduzirComissao.SetEnabled(livre && comViagem);
    B_Novo.SetVisible(livre);
    B_Grava.SetVisible(livre);
}

// Reads the account's setup and applies one of three cases. With possuiCentroCusto 1 and
// possuiObjetoCusto 1, the account's own cost object is written and locked; with 1 and 0, the user
// chooses freely; with possuiCentroCusto 0, the cost object is cleared and locked.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::verifica_conta_contabil(
    const QString& codigoEmpenho)
{
    const contas_distribuicao::ContaContabil conta
        = contas_distribuicao::LeContaContabil(codigoEmpenho, m_linhas.EmpresaViagem());
    db::Dataset& r = linha();
    // All three cases may be reached from a row that is merely being browsed, and two of them
    // write to it, so it is put into edit state first.
    if (!detailgrid::EmEdicao(r))
        r.Edit();
    if (conta.possuiCentroCusto == 1 && conta.possuiObjetoCusto == 1) {
        r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(conta.codigoObjetoCusto);
        r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetAsString(conta.descricao);
        b_objeto_custo.SetEnabled(false);
        DBEditObjetoCusto.SetReadOnly(true);
    } else if (conta.possuiCentroCusto != 0) {
        b_objeto_custo.SetEnabled(true);
        DBEditObjetoCusto.SetReadOnly(false);
    } else {
        r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        b_objeto_custo.SetEnabled(false);
        DBEditObjetoCusto.SetReadOnly(true);
    }
}

// Switches the controls that depend on a valid trip: asset, quantity and the two options. The
// trip, account and cost object controls are left alone, so the user can still correct the trip.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::habilitaViagem(bool sim)
{
    for (ui::Control* c : std::initializer_list<ui::Control*> { &LabelBem, &DBEditBem, &b_bem,
             &LabelQuantidade, &DBEditQuantidade, &cbDescontarAdiantamento, &cbDeduzirComissao })
        c->SetEnabled(sim);
}

// Checks the trip typed or chosen and shows its dates. An empty trip is accepted and just leaves
// the label blank; an unknown one and one whose status is not 'P' are both refused with an Abort.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::DBEditViagemExit(ui::Component*)
{
    // When the edit cannot take the focus, as in consultation mode, there is nothing to validate
    // and no place to send the user back to.
    if (!DBEditViagem.CanFocus())
        return;
    LabelDescricaoViagem.SetCaption(QString());
    const QString viagem = texto(linha(), "ID_VIAGEM");
    if (viagem.isEmpty())
        return;
    // Trips with status 'C' are filtered out here, so they get the same message as a number that
    // does not exist. Any other status reaches the check below.
    auto q = NovaQuery({ "SELECT 'Emissão: ' || TO_CHAR(V.DATA_EMISSAO, 'DD/MM/YYYY') || ' - Entrega: ' ||",
                           "       TO_CHAR(V.DATA_ENTREGA, 'DD/MM/YYYY') DESCRICAO, V.SITUACAO",
                           "  FROM NORVA_FIS.CTE_VIAGEM V", " WHERE V.ID_CTE_VIAGEM = :ID_CTE_VIAGEM",
                           "   AND V.SITUACAO <> 'C'" },
        { { "ID_CTE_VIAGEM", numero(linha(), "ID_VIAGEM") } });
    q->Open();
    if (q->IsEmpty()) {
        // Has to come before recusa, which throws.
        habilitaViagem(false);
        recusa(kViagemInvalida, DBEditViagem);
    }
    if (texto(*q, "SITUACAO") != QLatin1String("P")) {
        ui::MessageDlg(QStringLiteral("Atenção! Viagem ") + viagem
                + QStringLiteral(" está fechada,  por favor verifique!"),
            ui::mtWarning, ui::mbOK);
        // Unlike the unknown trip, whose number stays in the field to be corrected, a closed trip
        // is removed from the row.
        linha().FieldByName(QStringLiteral("ID_VIAGEM"))->Clear();
        LabelDescricaoViagem.SetCaption(QString());
        if (DBEditViagem.CanFocus())
            DBEditViagem.SetFocus();
        throw ui::Abort();
    }
    LabelDescricaoViagem.SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    habilitaViagem(true);
    if (DBEditBem.CanFocus())
        DBEditBem.SetFocus();
}

// Translates an equipment code into its asset code through the shared ID_BEM. The result is empty
// when the equipment does not exist or has no matching asset.
QString TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::CodigoBemEquipamento(
    const QVariant& codigoEquipamento)
{
    auto q
        = NovaQuery({ "SELECT B.CODIGO_BEM", "  FROM NORVA_FRO.EQUIPAMENTO EQ, NORVA_FIS.BEM B",
                        " WHERE EQ.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO", "   AND B.ID_BEM = EQ.ID_BEM" },
            { { "CODIGO_EQUIPAMENTO", codigoEquipamento.toDouble() } });
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// The look-up lists the trip's vehicles by equipment code; the row holds the equipment's asset.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::b_bemClick(ui::Component*)
{
    if (DBEditBem.CanFocus())
        DBEditBem.SetFocus();
    // PRG#9134
    const QString sql = QStringLiteral(
        "SELECT EQ.CODIGO_EQUIPAMENTO \"Código\", B.DESCRICAO \"Descricao\", EQ.NUMERO_PLACA \"Placa\""
        "  FROM NORVA_FRO.EQUIPAMENTO EQ, NORVA_FIS.BEM B, NORVA_FIS.CTE_VIAGEM V"
        " WHERE B.ID_BEM = EQ.ID_BEM"
        "   AND V.ID_CTE_VIAGEM = :pViagem"
        "   AND EQ.CODIGO_EQUIPAMENTO IN (V.CODIGO_VEICULO, V.CODIGO_VEICULO2, V.CODIGO_VEICULO3, "
        "V.CODIGO_VEICULO4)");
    // The search is limited to the up to four vehicles of the row's trip, passed as pViagem; a row
    // without a trip passes 0.
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch,
        QStringLiteral("Descricao"), { { QStringLiteral("pViagem"), numero(linha(), "ID_VIAGEM") } });
    if (!escolhido.isNull()) {
        db::Dataset& r = linha();
        if (!detailgrid::EmEdicao(r))
            r.Edit();
        const QString codigo = CodigoBemEquipamento(escolhido);
        // An equipment without an asset stores null rather than an empty text, and DBEditBemExit
        // then returns at its empty check.
        r.FieldByName(QStringLiteral("CODIGO_BEM"))
            ->SetValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
    }
    // Runs after a cancelled search too, so the asset already on the row is looked up again.
    DBEditBemExit(this);
}

// Shows the message, returns the focus to the field at fault and throws ui::Abort. The message
// comes first, so the focus is set after its box has closed.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::recusaCampo(
    const QString& mensagem, ui::Control& foco)
{
    ui::MessageDlg(mensagem, ui::mtWarning, ui::mbOK);
    if (foco.CanFocus())
        foco.SetFocus();
    throw ui::Abort();
}

// Clears the asset code before refusing, so the invalid code does not stay in the row. It leaves
// by exception.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::recusaBem()
{
    linha().FieldByName(QStringLiteral("CODIGO_BEM"))->Clear();
    recusa(kBemInvalido, DBEditBem);
}

// Supplies the key that ContaDeducaoAutomatica looks for: here the accounting code from the
// account's setup, not the typed account, which arrives as the second argument and is ignored.
double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::chaveDeducao(
    const contas_distribuicao::ContaContabil& contabil, const QString&) const
{
    return contabil.codigoContaContabil;
}

// Called by DBEditContaExit once the account has passed its checks and its description is stored,
// before the cost object is filled in. This form has nothing to add at that point.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::contaAceita(
    const contas_distribuicao::ContaContabil&)
{
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::DBEditBemExit(ui::Component*)
{
    db::Dataset& r = linha();
    const QString codigo = texto(r, "CODIGO_BEM");
    if (codigo.isEmpty())
        return;
    auto q = NovaQuery({ "SELECT B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO FROM NORVA_FIS.BEM B WHERE B.CODIGO_BEM "
                         "= :CODIGO_BEM" },
        { { "CODIGO_BEM", codigo } });
    q->Open();
    // There is no return after this call; the lines below depend on recusaBem throwing when the
    // query is empty.
    if (q->IsEmpty())
        recusaBem();
    // ID_BEM must be stored before PreencheObjetoCustoEquipamento runs, since that method finds
    // the equipment by the row's ID_BEM.
    r.FieldByName(QStringLiteral("ID_BEM"))->SetValue(q->FieldByName(QStringLiteral("ID_BEM"))->Value());
    r.FieldByName(QStringLiteral("CODIGO_BEM"))
        ->SetValue(q->FieldByName(QStringLiteral("CODIGO_BEM"))->Value());
    r.FieldByName(QStringLiteral("DESCRICAO_BEM"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    PreencheObjetoCustoEquipamento();
    foca(DBEditConta, DBEditQuantidade);
}

// Suggests the cost object of the equipment behind the row's asset. It is called after the asset
// and after the account, so it works whichever is filled in first. For example, with an asset and
// an account present and an equipment whose cost object is 7, an empty cost object becomes 7,
// while a 9 already there stays.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::PreencheObjetoCustoEquipamento()
{
    db::Dataset& r = linha();
    const QVariant objeto = BuscaValorCampo(QStringLiteral("NORVA_FRO.EQUIPAMENTO"),
        QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("ID_BEM"), QString(), numero(r, "ID_BEM"));
    // The Enabled() test keeps a cost object away from accounts without a cost center, for which
    // DBEditContaExit disables the edit.
    if (numero(r, "ID_BEM") > 0 && numero(r, "CODIGO_EMPENHO") > 0 && objeto.toDouble() > 0
        && DBEditObjetoCusto.Enabled() && texto(r, "CODIGO_OBJETO_CUSTO").isEmpty()
        && detailgrid::EmEdicao(r)) {
        r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
        // Setting the code alone would leave the description behind; the exit handler looks it up
        // and validates it.
        DBEditObjetoCustoExit(this);
    }
}

// Tells whether the current user is listed for the company. Both sides are trimmed and
// upper-cased, so " Ana" matches "ANA".
bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::UsuarioDeducaoAutomatica(double empresa)
{
    auto q = NovaQuery(
        { "SELECT COUNT(*) QUANTIDADE FROM norva_ven.usuario_deducao_automatica U",
            " WHERE UPPER(TRIM(U.USUARIO)) = :USUARIO", "   AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "USUARIO", RetornaUsuario().trimmed().toUpper() }, { "CODIGO_EMPRESA", empresa } });
    q->Open();
    return q->Fields(0)->AsFloat() > 0;
}

// Tells whether the account, given by the key from chaveDeducao, is listed for automatic deduction
// in the row's company.
bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::ContaDeducaoAutomatica(
    double codigoContaContabil)
{
    auto q = NovaQuery({ "SELECT COUNT(*) QUANTIDADE FROM norva_ven.contas_deducao_automatica_com C",
                           " WHERE C.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL",
                           "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_CONTA_CONTABIL", codigoContaContabil }, { "CODIGO_EMPRESA", m_linhas.EmpresaViagem() } });
    q->Open();
    return q->Fields(0)->AsFloat() > 0;
}

// Remembers the account and its description as they were on entering the field, so that
// confirmaDeducao can put both back.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::DBEditContaEnter(ui::Component*)
{
    m_contaAnterior = linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    m_descricaoContaAnterior = linha().FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Value();
}

// Returns true when the account change may go on. It asks when the deduction parameter is 1, the
// account differs from the last one decided, the row is an existing one in edit and the user is
// listed for automatic deduction. Otherwise it agrees silently.
bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::confirmaDeducao(const QString& conta)
{
    db::Dataset& r = linha();
    if (!detailgrid::EmEdicao(r) || m_ativarDeducaoComissao != 1 || conta == v_codigo_conta_contabil_old)
        return true;
    if (r.State() != db::DataSetState::Edit || !UsuarioDeducaoAutomatica(m_linhas.EmpresaViagem()))
        return true;
    if (ui::MessageDlg(kPerguntaDeducao.toString(), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
        return true;
    // Declining keeps the row's other changes: only the account goes back.
    r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(m_contaAnterior);
    r.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->SetValue(m_descricaoContaAnterior);
    return false;
}

// Validates the account, asks about the deduction, then applies what the account implies. An empty
// account clears its description and stops; an invalid one is cleared and refused.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::DBEditContaExit(ui::Component*)
{
    db::Dataset& r = linha();
    const QString conta = texto(r, "CODIGO_EMPENHO");
    if (conta.isEmpty()) {
        r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Clear();
        r.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Clear();
        return;
    }
    const double empresa = m_linhas.EmpresaViagem();
    if (!contas_distribuicao::ContaPlanoUnificado(conta, empresa)) {
        r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Clear();
        r.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Clear();
        recusa(kContaInvalida, DBEditConta);
    }
    // A declined question has already restored the old account, so the cost object, the deduction
    // flag and the remembered account must stay untouched.
    if (!confirmaDeducao(conta))
        return;
    const contas_distribuicao::ContaContabil contabil = contas_distribuicao::LeContaContabil(conta, empresa);
    const bool centro = contabil.possuiCentroCusto != 0;
    LabelObjetoCusto.SetEnabled(centro);
    // Must precede PreencheObjetoCustoEquipamento, which reads this enabled state to decide
    // whether a cost object may be filled in.
    DBEditObjetoCusto.SetEnabled(centro);
    DBEditObjetoCusto.SetColor(centro ? ui::clWhite : ui::clBtnFace);
    b_objeto_custo.SetEnabled(centro);
    if (!centro) {
        r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
    }
    r.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_EMPENHO"), QString(), conta));
    contaAceita(contabil);
    PreencheObjetoCustoEquipamento();
    // Decides the deduction once per account change. If the row opened with account 100 and 200 is
    // accepted, 200 is remembered, and leaving the field again with 200 neither asks nor sets
    // anything. A new row gets the flag as well, without the question.
    if (detailgrid::EmEdicao(r) && m_ativarDeducaoComissao == 1 && conta != v_codigo_conta_contabil_old) {
        // The flag is only ever raised here; an account that is not listed leaves it as the user
        // had it.
        if (ContaDeducaoAutomatica(chaveDeducao(contabil, conta)))
            r.FieldByName(QStringLiteral("VIAGEM_DESCONTAR_COMISSAO"))->SetAsFloat(1);
        v_codigo_conta_contabil_old = conta;
    }
    foca(DBEditObjetoCusto, DBEditQuantidade);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::DBEditObjetoCustoExit(ui::Component*)
{
    db::Dataset& r = linha();
    const QString objeto = texto(r, "CODIGO_OBJETO_CUSTO");
    if (!objeto.isEmpty()) {
        const QString descricao = BuscaValorCampo(QStringLiteral("NORVA_GER.OBJETO_CUSTO"),
            QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto)
                                      .toString();
        // An empty description stands for "not found", so a cost object registered without a
        // description is refused as well.
        if (descricao.isEmpty())
            recusa(kObjetoInvalido, DBEditObjetoCusto);
        r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetAsString(descricao);
    }
    if (DBEditQuantidade.CanFocus())
        DBEditQuantidade.SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::ValorExit(ui::Component*)
{
    // The totals are not recalculated when the value cannot be edited, as in consultation mode.
    if (DBEditValor.CanFocus())
        Atualiza_Valores();
}

// Blocks a new row once the balance is used up. The check comes before the base handler, and the
// Abort keeps that handler from running.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::B_NovoClick(ui::Component* Sender)
{
    if (m_linhas.SaldoViagemEsgotado()) {
        ui::MessageDlg(kSemSaldo.toString(), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::b_viagemClick(ui::Component*)
{
    if (!b_viagem.Enabled())
        return;
    if (DBEditViagem.CanFocus())
        DBEditViagem.SetFocus();
    // PRG #9143
    const QString sql = QStringLiteral(
        "SELECT V.ID_CTE_VIAGEM \"Código\", V.DATA_EMISSAO \"Data Emissão\", V.DATA_ENTREGA \"Data Entrega\","
        "       EM.RAZAO_SOCIAL \"Emitente\", EQ.NUMERO_PLACA \"Veículo\","
        "       (SELECT F.NOME FROM NORVA_FIS.CTE_VIAGEM_MOTORISTA VM, NORVA_RH.FUNCIONARIO F"
        "         WHERE VM.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND F.CODIGO_FUNCIONARIO = VM.CODIGO_FUNCIONARIO"
        "           AND VM.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA)"
        "                                                FROM NORVA_FIS.CTE_VIAGEM_MOTORISTA M2"
        "                                               WHERE M2.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)) "
        "\"Motorista\","
        "       SC.RAZAO_SOCIAL \"Subcontratado\","
        "       (SELECT COUNT(*) FROM NORVA_FIS.CTE C WHERE C.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM) \"Qtde CT-e\""
        "  FROM NORVA_FIS.CTE_VIAGEM V, NORVA_FIS.EMPRESA EM, NORVA_FRO.EQUIPAMENTO EQ, NORVA_FIS.EMPRESA SC"
        " WHERE V.SITUACAO = 'P'"
        "   AND EM.CODIGO_EMPRESA(+) = V.ID_EMITENTE"
        "   AND EQ.CODIGO_EQUIPAMENTO(+) = V.CODIGO_VEICULO"
        "   AND SC.CODIGO_EMPRESA(+) = V.ID_SUBCONTRATADO");
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QStringLiteral("1 DESC"));
    // Leaves before Edit() is called, so a cancelled search does not put a browsed row into edit
    // state.
    if (escolhido.isNull())
        return;
    db::Dataset& r = linha();
    if (!detailgrid::EmEdicao(r))
        r.Edit();
    r.FieldByName(QStringLiteral("ID_VIAGEM"))->SetValue(escolhido);
    DBEditViagemExit(this);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::b_contaClick(ui::Component*)
{
    const QString sql
        = QStringLiteral("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\""
                         "  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO GE, NORVA_FIS.CONTA_CONTABIL CC"
                         " WHERE CC.CONTA = E.CODIGO_EMPENHO"
                         "   AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')"
                         "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                         "   AND CC.CUSTO_FROTA IS NOT NULL"
                         "   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
                         "   AND (CC.CODIGO_EMPRESA = :pEmpresa"
                         "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F "
                         "WHERE F.CODIGO_FILIAL = :pEmpresa))");
    // Entering the edit before the search lets DBEditContaEnter record the account that a declined
    // deduction question restores.
    if (DBEditConta.CanFocus())
        DBEditConta.SetFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch,
        QStringLiteral("\"Código\""), { { QStringLiteral("pEmpresa"), m_linhas.EmpresaViagem() } });
    db::Dataset& r = linha();
    if (!detailgrid::EmEdicao(r))
        r.Edit();
    r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(escolhido);
    DBEditContaExit(this);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::b_objeto_custoClick(ui::Component*)
{
    const QString sql = QStringLiteral("SELECT OC.CODIGO_OBJETO_CUSTO \"Código\", OC.DESCRICAO \"Descrição\""
                                       "  FROM NORVA_GER.OBJETO_CUSTO OC WHERE OC.ATIVO = 1");
    if (DBEditObjetoCusto.CanFocus())
        DBEditObjetoCusto.SetFocus();
    const QVariant escolhido
        = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QStringLiteral("\"Descrição\""));
    db::Dataset& r = linha();
    if (!detailgrid::EmEdicao(r))
        r.Edit();
    r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(escolhido);
    // Calling the exit handler validates the chosen code and brings its description, just as for a
    // typed one.
    DBEditObjetoCustoExit(this);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::EditKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    // The cost object alone is tested for its button, because the account's setup can lock it and
    // F3 must not open a look-up that the button itself refuses.
    if (Sender == &DBEditBem)
        b_bem.Click();
    else if (Sender == &DBEditConta)
        b_conta.Click();
    else if (Sender == &DBEditObjetoCusto && b_objeto_custo.Enabled())
        b_objeto_custo.Click();
}
