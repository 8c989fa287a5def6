/*
 * Lets the clerk complete one travel-expense row directly in the mapping form's distribution
 * dataset. The dialog is its own row provider: it passes itself to the base dialog as the adapter
 * that exposes the form's dataset, data source and company. An accepted account fills the grid's
 * account columns as the clerk works, and saving checks the row, copies the remaining values to
 * the grid's columns and closes with mrOk. Since both sides share one dataset, the row must
 * already be in insertion when the dialog opens, and posting it is left to the caller.
 */
#include "purchase/import/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"

#include <initializer_list>

#include "framework/DetailGridComum.h"
#include "platform/db/Field.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/items/ContasDistribuicao.h"

namespace mapeamento {

// The result can be modified although the method is const, because m_form is a reference and its
// constness does not extend to the form.
db::Dataset& LinhasDistribuicaoMapeamento::LinhasViagem() const
{
    return m_form.RxMDistribuicaoCusto;
}

db::DataSource& LinhasDistribuicaoMapeamento::FonteLinhasViagem()
{
    return m_form.DS_DistribuicaoCusto;
}

db::DataSource& LinhasDistribuicaoMapeamento::FonteTotaisViagem()
{
    return m_form.DS_DistribuicaoCusto;
}

double LinhasDistribuicaoMapeamento::EmpresaViagem() const
{
    return m_form.CodigoEmpresa;
}

} // namespace mapeamento

// The adapter is the first base class, so it is fully built before the dialog base receives a
// reference to it. Swapping the bases in the class declaration would hand over an object not yet
// constructed.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3(
    ui::Component* AOwner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form)
    : mapeamento::LinhasDistribuicaoMapeamento(form)
    , TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(AOwner,
          static_cast<mapeamento::LinhasDistribuicaoMapeamento&>(*this),
          QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3"))
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3"));
    // The row's expense value is what the clerk types; Valor takes it on acceptance.
    DBEditValor.SetDataField(QStringLiteral("VALOR_DESPESA"));
    LabelDistribuido.SetCaption(QStringLiteral("Distribuído R$ "));
    LabelADistribuir.SetCaption(QStringLiteral("A Distribuir R$ "));
    for (ui::DBText* t : { &DBTextDistribuido, &DBTextADistribuir }) {
        t->Font().SetStyle(ui::fsBold);
        t->SetAlignment(ui::taRightJustify);
    }
    LabelDescricaoViagem.Font().SetColor(ui::clNavy);
    LabelDescricaoViagem.Font().SetStyle(ui::fsBold);
    using Self = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    // These bindings route the two buttons to the handlers of this class.
    B_Grava.OnClick = ui::bind(this, &Self::B_GravaClick);
    B_Sair.OnClick = ui::bind(this, &Self::B_SairClick);
    // Value, trip, then account, asset, cost object, quantity and the two boxes.
    int ordem = 0;
    // The position in the list is the tab position: DBEditValor gets 0 and cbDeduzirComissao gets
    // 7.
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &DBEditValor, &DBEditViagem, &DBEditConta, &DBEditBem,
            &DBEditObjetoCusto, &DBEditQuantidade, &cbDescontarAdiantamento, &cbDeduzirComissao })
        c->SetTabOrder(ordem++);
}

// The base runs first so that the hidden button and the initial focus set here are the ones that
// remain.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::FormShow(ui::Component* Sender)
{
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::FormShow(Sender);
    B_Novo.SetVisible(false);
    if (DBEditValor.CanFocus())
        DBEditValor.SetFocus();
}

// The row is always in insertion: a new one makes no sense here.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_NovoClick(ui::Component*)
{
}

// Validates the row and marks it accepted without posting it. recusaCampo does not return, as the
// noreturn recusaBem also relies on, so a refused row leaves m_aceito false and the dialog open.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_GravaClick(ui::Component*)
{
    // Has to come before the checks, so that they read the row as this call leaves it.
    ExecutaOnExit();
    db::Dataset& r = linha();
    // The stored value and the visible text are both tested, so a blank editor is refused even if
    // the field still holds an amount.
    if (r.FieldByName(QStringLiteral("VALOR_DESPESA"))->AsDecimal().isZero()
        || DBEditValor.Text().trimmed().isEmpty())
        recusaCampo(QStringLiteral("É necessário informar o Valor!"), DBEditValor);
    if (r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat() == 0
        || DBEditConta.Text().trimmed().isEmpty())
        recusaCampo(QStringLiteral("É necessário informar a Conta Contábil!"), DBEditConta);
    // The dialog edits one set of columns and the grid shows another, so the cost object and the
    // value are copied across here. The account columns were already filled by contaAceita.
    r.FieldByName(QStringLiteral("CodigoObjetoCusto"))
        ->SetValue(r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
    r.FieldByName(QStringLiteral("ObjetoCusto"))
        ->SetValue(r.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Value());
    r.FieldByName(QStringLiteral("Valor"))
        ->SetAsDecimal(r.FieldByName(QStringLiteral("VALOR_DESPESA"))->AsDecimal());
    m_aceito = true;
    SetModalResult(ui::mrOk);
}

// Cancels the pending insertion before closing, so no half-filled row stays in the shared dataset.
// Aceito remains false.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_SairClick(ui::Component*)
{
    if (detailgrid::EmEdicao(linha()))
        linha().Cancel();
    Close();
}

// The account and cost object depend on the trip in this dialog, so they are switched together
// with the controls the base handles.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::habilitaViagem(bool sim)
{
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem::habilitaViagem(sim);
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &LabelConta, &DBEditConta, &b_conta, &LabelObjetoCusto, &DBEditObjetoCusto, &b_objeto_custo })
        c->SetEnabled(sim);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::recusaBem()
{
    recusaCampo(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"), DBEditBem);
}

// The distribution grid shows the account by its code and description; CodigoCC keeps its key.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::contaAceita(
    const contas_distribuicao::ContaContabil& conta)
{
    db::Dataset& r = linha();
    // The key and the displayed code are different numbers: with key 812 and commitment code 4501,
    // CodigoCC gets 812 and CodigoContaContabil gets 4501. The commitment fields must already be
    // on the row when this is called.
    r.FieldByName(QStringLiteral("CodigoCC"))->SetAsFloat(conta.codigoContaContabil);
    r.FieldByName(QStringLiteral("CodigoContaContabil"))
        ->SetValue(r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
    r.FieldByName(QStringLiteral("ContaContabil"))
        ->SetValue(r.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Value());
}

// Uses the code as typed and ignores the account record, so "4501" gives 4501. Text that is not a
// number gives 0.
double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::chaveDeducao(
    const contas_distribuicao::ContaContabil&, const QString& conta) const
{
    return conta.toDouble();
}
