/*
 * Sets up the tool bar of the consultation forms and reacts to the search button and to title
 * clicks. The constructor wires a handler for B_Localiza alone; the detail, print and chart
 * buttons get their texts, and a descendant gives them something to run.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/ClausulasSQL.h"

namespace {

void configuraBotao(ui::SpeedButton& botao, const QString& caption, const QString& hint)
{
    botao.SetCaption(caption);
    botao.SetHint(hint);
    botao.SetShowHint(true);
    botao.SetLayoutGlyphTop(true);
}

} // namespace

TF_Consult_Form5::TF_Consult_Form5(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Single_Form5(AOwner, className, name)
{
    ToolButton1.SetStyle(ui::tbsDivider);
    configuraBotao(B_Localiza, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    configuraBotao(
        b_detalhe, QStringLiteral("&Detalhes"), QStringLiteral("Exibir detalhes do item selecionado"));
    configuraBotao(b_imprime, QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    configuraBotao(
        b_grafico, QString::fromUtf8("&Gráfico"), QString::fromUtf8("Exibir o gráfico da consulta"));
    // Starts hidden, so a descendant that has a chart must make the button visible.
    b_grafico.SetVisible(false);
    // The lambda calls a virtual method, so a descendant's override runs without being wired
    // again.
    B_Localiza.OnClick = [this](ui::Component* Sender) { B_LocalizaClick(Sender); };
}

void TF_Consult_Form5::B_LocalizaClick(ui::Component*)
{
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::DBGridColumn* Column)
{
    CliqueTituloDaGrade(Column, TRegraClausulaWhere::SemOrderBy);
}
