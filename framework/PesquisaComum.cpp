/*
 * Holds what the lookup dialogs share: the query text with its replaceable search condition, and
 * the set-up of panel, grid, menu and buttons. SQLPesquisa wraps a dialog's SELECT and ends it
 * with two marker lines; AplicaPainel reads the panel's controls and has AplicaCondicaoPesquisa
 * rewrite the lines between those markers. The search text travels as the parameter pPesquisa and
 * is not written into the SQL. TPesquisaBase adds the OK and Cancel buttons, which end the dialog
 * through its modal result.
 */
#include "framework/PesquisaComum.h"

#include <stdexcept>

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/ClausulasSQL.h"
#include "platform/db/Field.h"

namespace {

// Searches from the end, so the outer marker is found before a like text inside the wrapped
// SELECT; -1 when there is none.
int UltimaLinhaCom(const db::Lines& linhas, const QString& marcador)
{
    for (int i = linhas.Count() - 1; i >= 0; --i)
        if (linhas[i].contains(marcador, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace

QStringList SQLPesquisa(const QString& SQL)
{
    // Wrapping the SELECT lets the condition name its result columns, whatever clauses the inner
    // statement has. The marker lines must stay, since AplicaCondicaoPesquisa finds its place by
    // them.
    return { QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kClausulaWhere, kClausulaOrderBy };
}

void LigaValores(db::Query& query, const ValoresPesquisa& valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        query.ParamByName(it.key())->SetValue(it.value());
}

// Replaces the condition of the previous search instead of adding to it. Without the where marker
// the query stays untouched.
void AplicaCondicaoPesquisa(db::Query& query, const QString& coluna, const QString& operador,
    TCasoPesquisa caso, const QString& texto)
{
    db::Lines& sql = query.SQL();
    const int where = UltimaLinhaCom(sql, kClausulaWhere);
    const int orderBy = UltimaLinhaCom(sql, kClausulaOrderBy);
    if (where < 0)
        return;
    const int fim = orderBy > where ? orderBy : sql.Count();
    for (int i = fim - 1; i >= where; --i)
        sql.Delete(i);

    // Column and text must get the same case conversion, or an upper-cased text would miss
    // mixed-case rows. With Maiusculas and "Contendo", " Silva " is bound as "%SILVA%" and
    // compared with Upper(column).
    QString expressao = CampoEntreAspas(coluna);
    QString valor = texto.trimmed();
    switch (caso) {
    case TCasoPesquisa::Maiusculas:
        expressao = QStringLiteral("Upper(") + expressao + u')';
        valor = valor.toUpper();
        break;
    case TCasoPesquisa::Minusculas:
        expressao = QStringLiteral("Lower(") + expressao + u')';
        valor = valor.toLower();
        break;
    case TCasoPesquisa::Identico:
        break;
    }
    // The three word operators differ only in where '%' goes; a comparison sign takes the place of
    // LIKE and binds the text without wildcards.
    QString predicado = QStringLiteral("LIKE :pPesquisa");
    if (operador == QLatin1String("Contendo"))
        valor = u'%' + valor + u'%';
    else if (operador == QLatin1String("Iniciado"))
        valor += u'%';
    else if (operador == QLatin1String("Finalizado"))
        valor = u'%' + valor;
    else if (QStringList { "=", "<", "<=", ">", ">=", "<>" }.contains(operador))
        predicado = operador + QStringLiteral(" :pPesquisa");
    else
        throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador.toStdString());

    // The marker goes back in ahead of the condition so that the next search can find it.
    sql.Insert(where, kClausulaWhere);
    sql.Insert(where + 1, QStringLiteral("WHERE ") + expressao + u' ' + predicado);
    // The parameter is bound last, because the WHERE line just inserted is what names it.
    query.ParamByName(QStringLiteral("pPesquisa"))->SetAsString(valor);
}

QVariant ValorColuna(const db::Dataset& dataset, int coluna)
{
    // Columns count from 1 here and from 0 in Fields. A closed or empty dataset, or a column
    // outside 1..FieldCount, gives an invalid QVariant.
    if (!dataset.Active() || dataset.IsEmpty() || coluna < 1 || coluna > dataset.FieldCount())
        return {};
    return dataset.Fields(coluna - 1)->Value();
}

namespace pesquisa {

TCasoPesquisa CasoEscolhido(const ui::RadioButton& minusculas, const ui::RadioButton& identico)
{
    // Upper case is the fallback, also when none of the buttons is checked.
    return minusculas.Checked() ? TCasoPesquisa::Minusculas
        : identico.Checked()    ? TCasoPesquisa::Identico
                                : TCasoPesquisa::Maiusculas;
}

// Fills only the operator list; the column list in ComboBox1 is left to the dialog. The operators
// must be ones AplicaCondicaoPesquisa knows, as it throws on others.
template<class Dialogo> void MontaPainel(Dialogo& d, const QStringList& operadores)
{
    d.Panel1.SetAlign(ui::alTop);
    d.Panel1.SetHeight(56);
    d.ComboBox1.SetStyle(ui::csDropDownList);
    d.ComboBox1.SetBounds(8, 6, 150, 21);
    d.ComboBox2.SetStyle(ui::csDropDownList);
    d.ComboBox2.SetItems(operadores);
    d.ComboBox2.SetBounds(164, 6, 90, 21);
    d.Word_Search.SetBounds(260, 6, 200, 21);
    d.RadioMaiuscula.SetCaption(QStringLiteral("&Maiúsculas"));
    d.RadioMaiuscula.SetChecked(true);
    d.RadioMaiuscula.SetBounds(8, 32, 90, 17);
    d.RadioMinuscula.SetCaption(QStringLiteral("Mi&núsculas"));
    d.RadioMinuscula.SetBounds(104, 32, 90, 17);
    d.RadioIdentico.SetCaption(QStringLiteral("&Idêntico"));
    d.RadioIdentico.SetBounds(200, 32, 90, 17);
}

template<class Dialogo> void AplicaPainel(Dialogo& d)
{
    AplicaCondicaoPesquisa(d.Query, d.ComboBox1.Text(), d.ComboBox2.Text(),
        CasoEscolhido(d.RadioMinuscula, d.RadioIdentico), d.Word_Search.Text());
}

template<class Dialogo> void MontaGrade(Dialogo& d)
{
    d.DBGrid1.SetAlign(ui::alClient);
    d.DBGrid1.SetDataSource(&d.DataSource1);
    d.DBGrid1.SetReadOnly(true);
    d.DBGrid1.SetPopupMenu(&d.PopupMenu1);
}

// The template bodies are visible only in this source file, so each dialog type that uses one
// needs its instantiation here or the link fails.
template void MontaPainel(TF_PesquisaGlobal2&, const QStringList&);
template void MontaPainel(TF_PesquisaGlobal5&, const QStringList&);
template void MontaPainel(TF_PesquisaGlobal5Report&, const QStringList&);
template void AplicaPainel(TF_PesquisaGlobal2&);
template void AplicaPainel(TF_PesquisaGlobal5&);
template void AplicaPainel(TF_PesquisaGlobal5Report&);
template void MontaGrade(TF_PesquisaGlobal&);
template void MontaGrade(TF_PesquisaGlobal2&);
template void MontaGrade(TF_PesquisaGlobal5&);

} // namespace pesquisa

template<class Dialogo>
TPesquisaBase<Dialogo>::TPesquisaBase(
    ui::Component* AOwner, const QString& className, pesquisa::Geracao geracao)
    : ui::Form(AOwner, className)
    , m_geracao(std::move(geracao))
{
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(ui::poScreenCenter);
    // Reads the member, because the geracao parameter has been moved from.
    SetBounds(0, 0, m_geracao.largura, m_geracao.altura);
    if (m_geracao.teclasNoFormulario)
        SetKeyPreview(true);

    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetColor(ui::clWhite);
    B_OK.SetCaption(QStringLiteral("&OK"));
    B_Cancela.SetCaption(QStringLiteral("&Cancela"));
    for (ui::SpeedButton* b : { &B_OK, &B_Cancela })
        b->SetWidth(67);
    B_OK.OnClick = ui::bind(this, &TPesquisaBase::B_OKClick);
    B_Cancela.OnClick = ui::bind(this, &TPesquisaBase::B_CancelaClick);
}

// Works on members of the derived dialog, so it must be called once those exist, not from this
// base constructor.
template<class Dialogo> void TPesquisaBase<Dialogo>::configuraMenu(ui::SpeedButton& pesquisa)
{
    Dialogo& f = form();
    SetPopupMenu(&f.PopupMenu1);
    f.Pesquisar1.SetCaption(m_geracao.legendaPesquisar1);
    f.Pesquisar1.SetShortCut(QStringLiteral("F3"));
    f.N1.SetCaption(QStringLiteral("-"));
    f.OK1.SetCaption(QStringLiteral("OK"));
    f.OK1.SetShortCut(QStringLiteral("Enter"));
    f.Cancela1.SetCaption(QStringLiteral("Cancela"));
    f.Cancela1.SetShortCut(QStringLiteral("Esc"));
    f.Query.SetName(QStringLiteral("Query"));

    // The menu entries click the buttons, so shortcut, menu and button share one path.
    f.OK1.OnClick = [this](ui::Component*) { B_OK.Click(); };
    f.Cancela1.OnClick = [this](ui::Component*) { B_Cancela.Click(); };
    // The button is captured by reference and must live as long as the menu entry can fire.
    f.Pesquisar1.OnClick = [&pesquisa](ui::Component*) { pesquisa.Click(); };
}

template<class Dialogo> void TPesquisaBase<Dialogo>::B_OKClick(ui::Component*)
{
    SetModalResult(ui::mrOk);
}

template<class Dialogo> void TPesquisaBase<Dialogo>::B_CancelaClick(ui::Component*)
{
    SetModalResult(ui::mrCancel);
}

// The member functions are defined in this source file, so a new dialog built on the base must be
// added to this list.
template class TPesquisaBase<TF_PesquisaGlobal>;
template class TPesquisaBase<TF_PesquisaGlobal2>;
template class TPesquisaBase<TF_PesquisaGlobal5>;
template class TPesquisaBase<TF_PesquisaGlobal5Report>;
