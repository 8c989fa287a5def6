/*
 * Edits one "other tax" row of an incoming invoice through data-bound controls over the detail
 * form's Q_Outra_Tributacao. Choosing a tax type checks it against the invoice's category, fills
 * in its name and any fixed rate, and decides whether a retention code is asked for. Leaving the
 * base or the rate ends in recalcula, which computes the tax value unless the tick has released it
 * for typing. FormShow ties this together: it runs the type lookup first, then sets what may be
 * edited, then records the starting base and rate that later exits compare with.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/TributacaoNota.h"
#include "purchase/invoices/subforms/GradeNota.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

namespace {

// The light yellow of a tax value released for typing.
constexpr ui::TColor kLiberado = 0x0080FFFF;

// Reads a field as an exact decimal. Where no decimal can be made of the value the result is zero,
// so callers can compare it and test it with isZero without a separate empty case.
text::Decimal decimal(const db::Dataset& d, const char* campo)
{
    return text::Decimal::fromVariant(valor(d, campo)).value_or(text::Decimal());
}

// Edits here are disabled or sit on a hidden panel depending on the row, so the focus is moved
// only to a control that can take it.
void focaSePuder(ui::Control& c)
{
    if (c.CanFocus())
        c.SetFocus();
}

} // namespace

// The detail form is kept by reference and read by nearly every handler, so it must outlive this
// form. The controls likewise keep pointing at registro.
TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe, db::DataSource& registro)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"));
    SetCaption(QStringLiteral("Detalhes Imposto"));
    for (ui::Panel* p : { &Panel1, &PanelCodigoRetencao })
        p->SetAlign(ui::alTop);
    Panel3.SetAlign(ui::alClient);
    Label1.SetCaption(QStringLiteral("Imposto"));
    Label2.SetCaption(QStringLiteral("Código Retenção"));
    Label3.SetCaption(QStringLiteral("Base Cálculo"));
    Label4.SetCaption(QStringLiteral("Alíquota"));
    Label6.SetCaption(QStringLiteral("%"));
    Label5.SetCaption(QStringLiteral("Valor"));
    // Every control is bound to the same row that linha() returns. The handlers therefore read
    // what was typed from the dataset, not from the controls, and what they write with grava shows
    // up in the controls.
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEdit4, "CODIGO_TIPO_IMPOSTO" },
        { &DBText3, "NOME_IMPOSTO" }, { &DBEdit5, "CODIGO_RETENCAO" },
        { &DBText1, "DESCRICAO_CODIGO_RETENCAO" }, { &DBEdit1, "BASE_CALCULO" }, { &DBEdit2, "ALIQUOTA" },
        { &DBEdit3, "IMPOSTO_CREDITADO" }, { &chkLiberadoImposto, "LIBERADO_IMPOSTO_CREDITADO" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(&registro);
        controle->SetDataField(QString::fromLatin1(campo));
    }
    // The tick is stored as 1 or 0, the same two values chkLiberadoImpostoClick writes to the
    // field.
    chkLiberadoImposto.SetValueChecked(QStringLiteral("1"));
    chkLiberadoImposto.SetValueUnchecked(QStringLiteral("0"));
    chkLiberadoImposto.SetHint(QStringLiteral("Alterar o valor do imposto"));
    chkLiberadoImposto.SetTabStop(false);
    nota_entrada::botao(b_imposto, QStringLiteral("Tipo Imposto"), "pesquisa");
    nota_entrada::botao(b_CodigoRetencao, QStringLiteral("Código Retenção"), "pesquisa");
    Panel1.SetHeight(30);
    PanelCodigoRetencao.SetHeight(30);
    // Both search rows share one layout: label from 8, edit from 110 to 180, button from 182 to
    // 204, and the description from 208.
    for (const auto& [rotulo, edit, botao, texto] : { std::tuple { &Label1, &DBEdit4, &b_imposto, &DBText3 },
             std::tuple { &Label2, &DBEdit5, &b_CodigoRetencao, &DBText1 } }) {
        rotulo->SetBounds(8, 8, 100, 17);
        edit->SetBounds(110, 4, 70, 21);
        botao->SetBounds(182, 4, 22, 21);
        texto->SetBounds(208, 8, 240, 17);
    }
    // The three value rows are 26 apart: the edits stand at 4, 30 and 56, and each label 4 lower
    // than its edit.
    Label3.SetBounds(8, 8, 100, 17);
    DBEdit1.SetBounds(110, 4, 110, 21);
    Label4.SetBounds(8, 34, 100, 17);
    DBEdit2.SetBounds(110, 30, 80, 21);
    Label6.SetBounds(194, 34, 20, 17);
    Label5.SetBounds(8, 60, 100, 17);
    DBEdit3.SetBounds(110, 56, 110, 21);
    chkLiberadoImposto.SetBounds(224, 58, 20, 17);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow);
    DBEdit4.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit);
    DBEdit5.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit);
    DBEdit1.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit);
    DBEdit2.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit);
    b_imposto.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick);
    b_CodigoRetencao.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick);
    chkLiberadoImposto.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick);
    ligaF3(DBEdit4, b_imposto);
    ligaF3(DBEdit5, b_CodigoRetencao);
    DoCreate();
}

// Gives the live dataset, not a copy: it stands on the row being edited, and a write through it
// changes that row at once.
db::Dataset& TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::linha() const
{
    return m_detalhe.Impostos.Q_Outra_Tributacao;
}

// Situations F and C close the invoice to changes. Any other text, an empty one included, leaves
// the form editable.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::notaEncerrada() const
{
    const QString s = m_detalhe.textoNota("SITUACAO");
    return s == QLatin1String("F") || s == QLatin1String("C");
}

// The text is put straight into a NOT IN list, which a single parameter could not stand for. The
// search and the check on exit both use it, so they agree: type 3 can be found on a freight
// invoice (EH_FRETE = 1) but on no other.
QString TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::excluidos() const
{
    return m_detalhe.numeroNota("EH_FRETE") == 1 ? QStringLiteral("1, 2")
                                                 : QStringLiteral("1, 2, 3, 4, 8, 11");
}

// The order matters. DBEdit4Exit enables or locks the rate by itself, so it runs before the blocks
// that set the state of all controls, and those blocks have the last word.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit4;
    TF_DetailGridBase::FormShow(Sender);
    db::Dataset& l = linha();
    // A row that already has a tax type goes through the lookup again, which shows or hides the
    // retention panel to suit that type.
    if (numeroDe(l, "CODIGO_TIPO_IMPOSTO") > 0) {
        // DBEdit4Exit raises Abort after telling the user that the type is not permitted. It is
        // caught here so that the rest of the set-up still runs and the form opens in a consistent
        // state.
        try {
            DBEdit4Exit(&DBEdit4);
        } catch (const ui::Abort&) {
        }
    }
    const std::initializer_list<ui::MenuItem*> itens { &Adiciona1, &Novo1, &Grava1, &Modifica1 };
    const std::initializer_list<ui::Control*> botoes { &B_Novo, &B_Grava, &b_imposto, &b_CodigoRetencao,
        &chkLiberadoImposto };
    const std::initializer_list<ui::Control*> valores { &DBEdit1, &DBEdit2, &DBEdit3 };
    const std::initializer_list<ui::Control*> chaves { &DBEdit4, &DBEdit5, &b_imposto, &b_CodigoRetencao };
    // On a closed invoice the edits are also painted in the menu colour, so that they look as
    // locked as they are.
    if (notaEncerrada()) {
        for (ui::MenuItem* i : itens)
            i->SetEnabled(false);
        for (ui::Control* c : botoes)
            c->SetEnabled(false);
        for (ui::Control* c : { &DBEdit4, &DBEdit1, &DBEdit2, &DBEdit3, &DBEdit5 }) {
            c->SetEnabled(false);
            c->SetColor(ui::clMenu);
        }
    } else {
        for (ui::MenuItem* i : itens)
            i->SetEnabled(true);
        for (ui::Control* c : botoes)
            c->SetEnabled(true);
        for (ui::Control* c : valores) {
            c->SetEnabled(true);
            c->SetColor(ui::clWindow);
        }
        // The tax type and the retention code can be chosen only while the row is being inserted;
        // afterwards they are fixed. This loop has to follow the one over botoes, which has just
        // enabled both search buttons.
        const bool nova = l.State() == db::DataSetState::Insert;
        for (ui::Control* c : chaves) {
            c->SetEnabled(nova);
            if (c == &DBEdit4 || c == &DBEdit5)
                c->SetColor(nova ? ui::clWindow : ui::clMenu);
        }
        // The loop over valores has enabled the rate again, so an existing row whose type has a
        // fixed rate (F) is locked once more.
        if (!nova && valor(l, "TIPO_ALIQUOTA_IMP_RETENCAO").toString() == QLatin1String("F")) {
            DBEdit2.SetEnabled(false);
            DBEdit2.SetColor(ui::clMenu);
        }
    }
    // The tax type takes the focus on a new row and the base on an existing one. On a closed
    // invoice both are disabled and the focus stays where it is.
    if (DBEdit4.CanFocus())
        DBEdit4.SetFocus();
    else
        focaSePuder(DBEdit1);
    // These starting values make passing through an edit count as no change. With a stored base of
    // 100 and an old base of 100, recalcula keeps the tick; had the old base stayed at zero,
    // merely leaving the edit would clear it and replace a typed value.
    baseCalculo_Old = decimal(l, "BASE_CALCULO");
    aliquota_Old = decimal(l, "ALIQUOTA");
    baseCalculo_New = text::Decimal();
    aliquota_New = text::Decimal();
    // Called by hand to bring the value edit's read-only state and colour into line with the tick
    // of the row just shown.
    chkLiberadoImpostoClick(&chkLiberadoImposto);
}

// Looks the type up and carries its consequences into the row: name, fixed rate and whether a
// retention code applies. It also serves b_impostoClick and FormShow, so it works from the row and
// ignores the sender.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(ui::Component*)
{
    db::Dataset& l = linha();
    // POSSUI_CATEGORIA becomes 0 when nothing links the type to the invoice's category and 1
    // otherwise, so a count of 3 also gives 1. An empty PERMITIR_TODAS_CATEGORIAS counts as 1,
    // that is, all categories permitted.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ T.DESCRICAO, T.RETENCAO_FONTE, T.INCLUIR_DIRF, "
                         "T.TIPO_ALIQUOTA_IMP_RETENCAO,",
        "       T.ALIQUOTA_FIXA_IMP_RETENCAO, NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) PERMITIR_TODAS_CATEGORIAS,",
        "       DECODE((SELECT COUNT(*) FROM NORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C",
        "                WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
        "                  AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA), 0, 0, 1) "
        "POSSUI_CATEGORIA",
        "  FROM NORVA_FIS.TIPO_IMPOSTO T", " WHERE T.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO" });
    q->SQL().Add(QStringLiteral("   AND T.CODIGO_TIPO_IMPOSTO NOT IN (%1)").arg(excluidos()));
    q->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
        ->SetValue(m_detalhe.valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    q->ParamByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsFloat(numeroDe(l, "CODIGO_TIPO_IMPOSTO"));
    q->Open();
    const bool encontrado = !q->IsEmpty();
    auto campo = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    if (encontrado) {
        grava(l, "NOME_IMPOSTO", campo("DESCRICAO")->Value());
        // The type is refused only when both flags are 0. A type open to all categories passes
        // without a link, and a restricted one passes when it has a link.
        if (campo("PERMITIR_TODAS_CATEGORIAS")->AsFloat() == 0 && campo("POSSUI_CATEGORIA")->AsFloat() == 0) {
            ui::MessageDlg(
                QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de "
                               "entrada! Verifique o cadastro de Tipo Imposto!"),
                ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
        // With F the rate belongs to the tax type: it overwrites the row's rate and cannot be
        // typed. For other types the edit is opened again, since the type chosen before may have
        // locked it, though not on a closed invoice.
        if (campo("TIPO_ALIQUOTA_IMP_RETENCAO")->AsString() == QLatin1String("F")) {
            DBEdit2.SetEnabled(false);
            DBEdit2.SetColor(ui::clMenu);
            grava(l, "ALIQUOTA", campo("ALIQUOTA_FIXA_IMP_RETENCAO")->Value());
        } else if (!notaEncerrada()) {
            DBEdit2.SetEnabled(true);
            DBEdit2.SetColor(ui::clWindow);
        }
    }
    // An unknown type is handled like one that asks for no retention code; testing encontrado
    // first avoids reading a field of an empty result. A code left from an earlier type is
    // cleared, and only if there is one, so that an unchanged row is not written to.
    if (!encontrado || campo("INCLUIR_DIRF")->AsFloat() != 1) {
        PanelCodigoRetencao.SetVisible(false);
        if (!valor(l, "CODIGO_RETENCAO").isNull())
            grava(l, "CODIGO_RETENCAO", QVariant());
        // An Abort raised while the focus moves stops here and does not reach the caller.
        try {
            focaSePuder(DBEdit1);
        } catch (const ui::Abort&) {
        }
    } else {
        PanelCodigoRetencao.SetVisible(true);
        focaSePuder(DBEdit5);
    }
}

// The list applies the same category rule and exclusions as DBEdit4Exit, and narrows further to
// types marked for entry and linked to the country.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(ui::Component*)
{
    focaSePuder(DBEdit4);
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ t.codigo_tipo_imposto \"Código\", t.descricao \"Nome\""),
            QStringLiteral(
                "  FROM norva_fis.tipo_imposto t, norva_fis.pais_tipo_imposto pt, norva_fis.pais p"),
            QStringLiteral(" WHERE pt.codigo_tipo_imposto = t.codigo_tipo_imposto"),
            QStringLiteral("   AND p.id_pais = pt.id_pais"),
            QStringLiteral("   AND p.codigo_pais = :codigo_pais"), QStringLiteral("   AND t.entrada = 1"),
            QStringLiteral("   AND (NVL(t.permitir_todas_categorias, 1) = 1"),
            QStringLiteral("        OR EXISTS (SELECT 1 FROM norva_fis.tipo_imposto_categoria_entrada c"),
            QStringLiteral("                    WHERE c.codigo_tipo_imposto = t.codigo_tipo_imposto"),
            QStringLiteral(
                "                      AND c.sequencial_categoria_entrada = :sequencial_categoria_entrada))"),
            QStringLiteral("   AND t.codigo_tipo_imposto NOT IN (%1)").arg(excluidos()),
            QStringLiteral(" ORDER BY t.descricao") });
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    // The country is taken from the parameter of the tax query itself, so the search and the rows
    // of the form go by the same country.
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("codigo_pais"))
        ->SetValue(m_detalhe.Impostos.Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->Value());
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("sequencial_categoria_entrada"))
        ->SetValue(m_detalhe.valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    const QVariant escolha = F_PesquisaGlobal->Open();
    // A null answer means that nothing was chosen, and the row keeps its type.
    if (escolha.isNull())
        return;
    grava(linha(), "CODIGO_TIPO_IMPOSTO", escolha);
    // Writing the field does not amount to leaving the edit, so the lookup is run here to fill in
    // the name, the rate and the retention panel.
    DBEdit4Exit(&b_imposto);
}

// Accepts a retention code only if it is positive and linked to the row's tax type. Otherwise it
// warns and raises Abort, before the description is written or the focus moves on to the base.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(ui::Component*)
{
    db::Dataset& l = linha();
    if (numeroDe(l, "CODIGO_RETENCAO") <= 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // The join through TIPO_IMPOSTO_RET_PERMITIDO makes the check depend on the tax type: a code
    // that exists but is not linked to this type also comes back empty and is refused.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ TRI.DESCRICAO",
                           "  FROM NORVA_FIS.TIPO_RETENCAO_IRRF TRI, NORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P",
                           " WHERE P.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF",
                           "   AND P.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO",
                           "   AND TRI.CODIGO_RETENCAO = :CODIGO_RETENCAO" },
        { { "CODIGO_TIPO_IMPOSTO", numeroDe(l, "CODIGO_TIPO_IMPOSTO") },
            { "CODIGO_RETENCAO", valor(l, "CODIGO_RETENCAO").toString() } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! "
                                      "Verifique o cadastro de Tipo Imposto!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    grava(l, "DESCRICAO_CODIGO_RETENCAO", q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    focaSePuder(DBEdit1);
}

// Uses the same join as DBEdit5Exit, so the list holds the codes permitted for the row's current
// tax type. The choice then goes through that same check, which also fills in the description.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(ui::Component*)
{
    focaSePuder(DBEdit5);
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ TRI.CODIGO_RETENCAO \"Código Retenção\", TRI.DESCRICAO "
                         "\"Descrição\""),
            QStringLiteral("  FROM NORVA_FIS.TIPO_RETENCAO_IRRF TRI, NORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P"),
            QStringLiteral(" WHERE P.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF"),
            QStringLiteral("   AND P.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO"),
            QStringLiteral(" ORDER BY TRI.CODIGO_RETENCAO") });
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))
        ->SetAsFloat(numeroDe(linha(), "CODIGO_TIPO_IMPOSTO"));
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    grava(linha(), "CODIGO_RETENCAO", escolha);
    DBEdit5Exit(&b_CodigoRetencao);
}

// Brings the row's flag and the value edit into line with the tick. Ticked, the value can be typed
// and gets the focus; unticked, it is read-only and computed again.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(ui::Component*)
{
    db::Dataset& l = linha();
    if (!detailgrid::EmEdicao(l))
        return;
    const bool liberado = chkLiberadoImposto.Checked();
    const double marca = liberado ? 1 : 0;
    // The flag is written only if it differs, so the call from FormShow leaves a correct row
    // untouched. The test for null makes an empty flag become an explicit 0.
    if (numeroDe(l, "LIBERADO_IMPOSTO_CREDITADO") != marca || valor(l, "LIBERADO_IMPOSTO_CREDITADO").isNull())
        grava(l, "LIBERADO_IMPOSTO_CREDITADO", marca);
    DBEdit3.SetReadOnly(!liberado);
    DBEdit3.SetColor(liberado ? kLiberado : ui::clBtnFace);
    // Without the tick the value must follow the base and the rate again, so the rate's exit
    // handler is borrowed to recompute it. A value typed before is then replaced, unless the rate
    // is zero.
    if (liberado)
        focaSePuder(DBEdit3);
    else
        DBEdit2Exit(&DBEdit2);
}

// Shared by the exits of the base and the rate: novo and antigo are the pair kept for the edit
// being left, and campo is its field. The tax itself is always worked out from both fields of the
// row.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::recalcula(
    text::Decimal& novo, text::Decimal& antigo, const char* campo)
{
    db::Dataset& l = linha();
    novo = decimal(l, campo);
    // A typed value belonged to the old figures. When the base goes from 100 to 200 the tick is
    // cleared, and the value is computed below instead of kept.
    if (novo != antigo && chkLiberadoImposto.Checked())
        chkLiberadoImposto.SetChecked(false);
    const text::Decimal aliquota = decimal(l, "ALIQUOTA");
    // With a zero rate the value in the row is left as it stands; it is not set to zero.
    if (!aliquota.isZero() && !chkLiberadoImposto.Checked() && detailgrid::EmEdicao(l))
        l.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
            ->SetAsDecimal(tributacao::impostoDe(aliquota, decimal(l, "BASE_CALCULO")));
    // The next exit compares with this figure: after a change from 100 to 200, ticking again and
    // leaving the edit at 200 keeps the tick.
    antigo = novo;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(ui::Component*)
{
    recalcula(baseCalculo_New, baseCalculo_Old, "BASE_CALCULO");
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(ui::Component*)
{
    recalcula(aliquota_New, aliquota_Old, "ALIQUOTA");
}
