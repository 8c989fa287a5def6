/*
 * Builds and drives the entry form for one line of an invoice's tax summary. The controls are
 * bound to the data source given to the constructor, while the handlers reach the lines through
 * linha(), which borrows the dataset of the detail form. Showing the form first supplies missing
 * type codes and then lets HabilitaDesabilita decide which controls accept input, from the dataset
 * state, the line's origin and the invoice's freight flag. A click on the tax type repeats that
 * decision, and leaving the rate or the taxation type fills in a column derived from it.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include <initializer_list>

#include <QWidget>

#include "platform/db/Field.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/TributacaoNota.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(
    ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe, db::DataSource& registro)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Tributacao_Novo"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Tributacao_Novo"));
    SetCaption(QStringLiteral("Nota Entrada Tributação Detalhe "));
    PnlTributacao.SetAlign(ui::alClient);
    rtipoimposto.SetCaption(QStringLiteral("Tipo Imposto"));
    rtipoimposto.SetItems({ QStringLiteral("ICMS"), QStringLiteral("IPI") });
    // Values run parallel to the captions by position: choosing "IPI" stores 2, and a stored 1
    // selects "ICMS". Both lists must change together, here and for cx below.
    rtipoimposto.SetValues({ QStringLiteral("1"), QStringLiteral("2") });
    rtipoimposto.SetColumns(2);
    cx.SetCaption(QStringLiteral("Tipo"));
    cx.SetItems({ QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
        QStringLiteral("Diferença"), QStringLiteral("Substituição Tributária") });
    cx.SetValues({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5") });
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &rtipoimposto, "CODIGO_TIPO_IMPOSTO" }, { &cx, "CODIGO_TIPO_TRIBUTACAO" },
              { &DBEdit1, "BASE_CALCULO" }, { &DBEdit2, "ALIQUOTA" }, { &DBEdit3, "IMPOSTO_CREDITADO" },
              { &DBEdit4, "ALIQUOTA_ICMS_CORRESP" }, { &DBEdit5, "OBSERVACOES" } };
    for (const auto& [controle, campo] : campos) {
        controle->SetDataSource(&registro);
        controle->SetDataField(QString::fromLatin1(campo));
    }
    Label1.SetCaption(QStringLiteral("Base Cálculo"));
    Label2.SetCaption(QStringLiteral("Alíquota"));
    Label3.SetCaption(QStringLiteral("Valor Imposto"));
    Label4.SetCaption(QStringLiteral("Alíquota Correspondente"));
    Label5.SetCaption(QStringLiteral("Observações"));
    DBEdit1.SetEnabled(false);
    // The two choices on top, the values in rows under the tax type, the observation across.
    rtipoimposto.SetBounds(8, 4, 200, 56);
    cx.SetBounds(220, 4, 292, 134);
    // Rows are 26 apart, so the four edits start at 66, 92, 118 and 144 and the last ends at 165,
    // above the observation at 172. They end at 216 across, just left of cx at 220.
    int topo = 66;
    for (const auto& [rotulo, edit] : { std::pair { &Label1, &DBEdit1 }, std::pair { &Label2, &DBEdit2 },
             std::pair { &Label3, &DBEdit3 }, std::pair { &Label4, &DBEdit4 } }) {
        rotulo->SetBounds(8, topo + 3, 140, 17);
        edit->SetBounds(150, topo, 66, 21);
        topo += 26;
    }
    Label5.SetBounds(8, 175, 140, 17);
    DBEdit5.SetBounds(150, 172, 362, 21);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow);
    rtipoimposto.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick);
    DBEdit2.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit);
    cx.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick);
    // Runs last, when the controls are bound and placed and the handlers are connected.
    DoCreate();
}

db::Dataset& TF_Nota_Entrada_Detalhe_Tributacao_Novo::linha() const
{
    return m_detalhe.Impostos.Q_Grid_Tributacao;
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit1;
    TF_DetailGridBase::FormShow(Sender);
    const double tipo = numeroDe(linha(), "CODIGO_TIPO_IMPOSTO");
    // A line without a usable tax type starts as ICMS, taxed. On an insert HabilitaDesabilita then
    // replaces the taxation type with 2, so it has to run after these defaults.
    if (tipo != 1 && tipo != 2) {
        grava(linha(), "CODIGO_TIPO_IMPOSTO", 1.0);
        grava(linha(), "CODIGO_TIPO_TRIBUTACAO", 1.0);
    }
    HabilitaDesabilita();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita()
{
    db::Dataset& l = linha();
    const bool insercao = l.State() == db::DataSetState::Insert;
    // A null EH_FRETE does not count as zero: only an explicit 0 opens the form for input.
    const bool semFrete = m_detalhe.numeroNota("EH_FRETE") == 0 && !m_detalhe.valorNota("EH_FRETE").isNull();
    // A new line can be edited whatever its origin; an existing one needs the dataset in edit
    // state and ORIGEM "M". While merely browsing, the form stays locked.
    const bool editavel = semFrete
        && (insercao
            || (l.State() == db::DataSetState::Edit && valor(l, "ORIGEM").toString() == QLatin1String("M")));
    if (editavel) {
        DBEdit1.SetEnabled(true);
        rtipoimposto.SetEnabled(true);
        cx.SetEnabled(true);
        cx.SetReadOnly(false);
        if (insercao)
            grava(l, "CODIGO_TIPO_TRIBUTACAO", 2.0);
        // Of the taxation types only the exempt and the "other" amounts are entered by hand.
        for (int i = 0; i < cx.Items().size(); ++i)
            if (QWidget* b = cx.button(i))
                b->setEnabled(i == 1 || i == 2);
        // The rate and the tax amount stay closed even on an editable line; the grey background
        // set below marks them as such.
        DBEdit2.SetEnabled(false);
        DBEdit3.SetEnabled(false);
        DBEdit4.SetEnabled(true);
        DBEdit5.SetEnabled(true);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit1, &DBEdit4, &DBEdit5 })
            c->SetColor(ui::clWindow);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit2, &DBEdit3 })
            c->SetColor(ui::clMenu);
    } else {
        // The observation is in neither list, so locking a line leaves the state of DBEdit5 as it
        // was.
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit1, &rtipoimposto, &cx, &DBEdit2, &DBEdit3, &DBEdit4 })
            c->SetEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4 })
            c->SetColor(ui::clMenu);
    }
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick(ui::Component*)
{
    HabilitaDesabilita();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit(ui::Component*)
{
    // A rate or base that cannot be read as a decimal falls back to a default Decimal, so the tax
    // is still computed. The result is written only while the line is being edited, as the exit
    // also happens on a line that is just displayed.
    db::Dataset& l = linha();
    const auto aliquota = text::Decimal::fromVariant(valor(l, "ALIQUOTA")).value_or(text::Decimal());
    const auto base = text::Decimal::fromVariant(valor(l, "BASE_CALCULO")).value_or(text::Decimal());
    if (detailgrid::EmEdicao(l))
        l.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
            ->SetAsDecimal(tributacao::impostoDe(aliquota, base));
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit(ui::Component*)
{
    db::Dataset& l = linha();
    // Only a new line gets the proposed observation; on an existing line the stored text must
    // survive a mere pass through the field.
    if (l.State() != db::DataSetState::Insert)
        return;
    const QVariant observacao
        = m_detalhe.Impostos.Observacao_Imposto(m_detalhe.Impostos.Edit1.Text().toDouble(),
            rtipoimposto.Value().toDouble(), cx.Value().toDouble(), m_detalhe.numeroNota("CODIGO_EMPRESA"));
    l.FieldByName(QStringLiteral("OBSERVACOES"))
        ->SetValue(observacao.isNull() ? QVariant(QString()) : observacao);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(ui::Component* Sender)
{
    // The base handler goes first, so that the tax type ends up enabled whatever state the
    // previous line left it in.
    TF_DetailGridBase::B_NovoClick(Sender);
    rtipoimposto.SetEnabled(true);
}
