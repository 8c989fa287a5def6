/*
 * Lets the user pick a row from a query and hands back its column values, and re-sorts a query by
 * the column whose title was clicked. Open runs the dialog, FormShow opens the query as it
 * appears, and the search button sets the WordSearch parameter again and re-opens it. On OK the
 * current row is copied to Results, where GetResults finds it after the dialog is gone. Grid,
 * search and sorting share one Query, so a new search or sort order means closing and re-opening
 * it.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/ClausulasSQL.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// Strips the whole run of trailing line breaks, so that the last clause can be compared and joined
// to further text on one line.
QString SemQuebraFinal(QString texto)
{
    while (texto.endsWith(u'\n') || texto.endsWith(u'\r'))
        texto.chop(1);
    return texto;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* AOwner)
    : TPesquisaBase(AOwner, QStringLiteral("TF_PesquisaGlobal"),
        { .teclasNoFormulario = false, .legendaPesquisar1 = QStringLiteral("&Pesquisar") })
{
    configuraMenu(B_Pesquisa);
    B_Tabela.SetCaption(QStringLiteral("&Tabela"));
    B_Tabela.SetVisible(false);
    B_Tabela.SetWidth(67);

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(56);
    Panel1.SetPopupMenu(&PopupMenu2);
    Label1.SetCaption(QStringLiteral("Modo de Pesquisa:"));
    Label1.SetBounds(8, 34, 100, 13);
    Word_Search.SetText(QStringLiteral("%"));
    Word_Search.SetBounds(8, 6, 300, 21);
    B_Pesquisa.SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa.SetBounds(316, 4, 80, 25);
    RadioButton1.SetCaption(QStringLiteral("Conteúdo"));
    RadioButton1.SetHint(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1.SetChecked(true);
    RadioButton1.SetBounds(110, 32, 80, 17);
    RadioButton2.SetCaption(QStringLiteral("Iniciado por"));
    RadioButton2.SetHint(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton2.SetBounds(196, 32, 90, 17);
    RadioButton3.SetCaption(QStringLiteral("Finalizado por"));
    RadioButton3.SetHint(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton3.SetBounds(292, 32, 100, 17);
    for (ui::RadioButton* r : { &RadioButton1, &RadioButton2, &RadioButton3 })
        r->SetShowHint(true);

    pesquisa::MontaGrade(*this);

    Pesquisar2.SetCaption(QStringLiteral("&Localizar"));
    Pesquisar2.SetShortCut(QStringLiteral("Enter"));

    B_Pesquisa.OnClick = ui::bind(this, &TF_PesquisaGlobal::B_PesquisaClick);
    DBGrid1.OnDblClick = [this](ui::Component*) { B_OK.Click(); };
    DBGrid1.OnTitleClick = ui::bind(this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    Pesquisar2.OnClick = ui::bind(this, &TF_PesquisaGlobal::Pesquisar2Click);
    OnShow = ui::bind(this, &TF_PesquisaGlobal::FormShow);
    DoCreate();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::AtribuiWordSearch()
{
    db::Param* p = Query.Params().FindParam(QStringLiteral("WordSearch"));
    if (!p)
        return;
    // Typing " silva " gives %SILVA% for content, SILVA% for the start and %SILVA for the end; an
    // empty box gives wildcards alone.
    const QString texto = Word_Search.Text().trimmed().toUpper();
    if (RadioButton2.Checked())
        p->SetAsString(texto + u'%');
    else if (RadioButton3.Checked())
        p->SetAsString(u'%' + texto);
    else
        p->SetAsString(u'%' + texto + u'%');
}

void TF_PesquisaGlobal::FormShow(ui::Component*)
{
    Pesquisar1.SetEnabled(WordSearch);
    Word_Search.Clear();
    Panel1.SetVisible(WordSearch);
    if (WordSearch) {
        // The box can take the focus only once its panel is visible, so this comes after
        // SetVisible. It was also cleared above, so the first opening does not filter by an
        // earlier text.
        if (Word_Search.CanFocus())
            Word_Search.SetFocus();
        AtribuiWordSearch();
    }
    Query.Close();
    Query.Open();
}

QVariant TF_PesquisaGlobal::Open()
{
    // Declared ahead of the dialog so that it covers the cancelled return too; the results below
    // are read before it goes out of scope.
    pesquisa::FechaAoSair fecha { Query };
    if (ShowModal() != ui::mrOk)
        return {};
    Results.assign(static_cast<std::size_t>(Query.FieldCount()), QVariant());
    for (int i = 0; i < Query.FieldCount(); ++i)
        Results[static_cast<std::size_t>(i)] = ValorColuna(Query, i + 1);
    return ValorColuna(Query, ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int Column) const
{
    // Columns count from 1 and the vector from 0, so column 3 is Results[2]. A column out of
    // range, or a call before a row was ever confirmed, gives an invalid QVariant.
    if (Column < 1 || Column > int(Results.size()))
        return {};
    return Results[static_cast<std::size_t>(Column - 1)];
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::Component*)
{
    AtribuiWordSearch();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*)
{
    B_Pesquisa.Click();
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    // A copy: re-opening the query rebuilds the grid's columns.
    const QString campo = Column->FieldName();
    AlternaOrdemGridPorColuna(Query, campo);
}

// Takes the SQL apart into the text before the clauses, the condition and the old ordering, then
// joins them with a new ordering. A click on COD turns "select COD from T where X = 1" into the
// same select and condition plus an ascending order by on COD; the next click finds that text and
// writes DESC, and the one after returns to ASC.
void AlternaOrdemGridPorColuna(db::Query& query, const QString& campo)
{
    ui::HourGlass ampulheta;
    const QString antigo = query.SQL().Text();
    db::Params parametros;
    parametros.Assign(query.Params());

    const QString minusculo = antigo.toLower();
    const int where = int(minusculo.indexOf(QLatin1String("where")));
    const int orderBy = int(minusculo.indexOf(QLatin1String("order by")));
    int corte = int(antigo.size());
    if (where >= 0)
        corte = where;
    if (orderBy >= 0 && orderBy < corte)
        corte = orderBy;
    const QString antes = antigo.left(corte);
    QString condicao;
    if (where >= 0) {
        // Without an order by, orderBy is -1 and so not greater than where, and the condition runs
        // to the end of the text.
        const int inicio = where + int(QStringLiteral("where ").size());
        condicao
            = orderBy > where ? antigo.mid(inicio, orderBy - inicio) : SemQuebraFinal(antigo.mid(inicio));
    }
    const QString ordemAntiga = orderBy >= 0
        ? SemQuebraFinal(antigo.mid(orderBy + int(QStringLiteral("order by ").size())))
        : QString();

    const QString aspas = CampoEntreAspas(campo);
    QString novo = antes;
    if (!condicao.trimmed().isEmpty())
        novo += QStringLiteral(" where ") + condicao.trimmed();
    // The direction is recognised by the exact text written here, spaces and comment included, so
    // both places must change together.
    const QString direcao
        = antigo.contains(QStringLiteral(" order by ") + aspas + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    if (ordemAntiga != aspas)
        novo += QStringLiteral(" order by ") + aspas + direcao;

    try {
        query.Close();
        query.SQL().SetText(novo);
        query.Params().AssignValues(parametros);
        query.Open();
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, ui::mbOK);
        // Puts the old text and values back and re-opens, so the list shows its former rows, then
        // aborts the caller's operation; the user has already seen the message.
        query.Close();
        query.SQL().SetText(antigo);
        query.Params().AssignValues(parametros);
        query.Open();
        throw ui::Abort();
    }
}
