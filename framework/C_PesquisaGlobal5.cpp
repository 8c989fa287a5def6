/*
 * Runs a modal lookup over a caller's SELECT, with an optional starting order, and returns one
 * column of the confirmed row. Open builds the text, opens Query and fills the search panel; later
 * searches reopen the same Query, and its AfterOpen handler hides ROWID again each time. Open also
 * leaves the chosen style in the form's Tag, which decides where the focus goes when the dialog
 * appears. A search that yields a single row confirms it without further input.
 */
#include "framework/C_PesquisaGlobal5.h"

#include <algorithm>

#include "framework/ClausulasSQL.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace {

bool EhRowid(const QString& nome)
{
    return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* AOwner)
    : TF_PesquisaGlobal5(AOwner, QStringLiteral("TF_PesquisaGlobal5"))
{
    // Creation is finished here and not in the delegated constructor, so that a derived form can
    // complete its own setup first and then call DoCreate itself.
    DoCreate();
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* AOwner, const QString& className)
    : TPesquisaBase(AOwner, className, { .legendaPesquisar1 = QStringLiteral("&Localizar") })
{
    configuraMenu(B_Localiza);
    B_Tabela.SetCaption(QStringLiteral("&Tabela"));
    B_Tabela.SetVisible(false);
    B_Tabela.SetWidth(67);

    pesquisa::MontaPainel(*this, { "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>" });
    Word_Search.SetPopupMenu(&PopupMenu2);
    B_Localiza.SetCaption(QStringLiteral("&Localizar"));
    B_Localiza.SetHint(QStringLiteral("Localiza um registro"));
    B_Localiza.SetShowHint(true);
    B_Localiza.SetEnabled(false);
    B_Localiza.SetBounds(466, 4, 80, 25);

    pesquisa::MontaGrade(*this);

    Localizar1.SetCaption(QStringLiteral("Localizar"));
    Localizar1.SetShortCut(QStringLiteral("Enter"));
    Query.AfterOpen = ui::bind(this, &TF_PesquisaGlobal5::QueryAfterOpen);

    B_Localiza.OnClick = ui::bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    DBGrid1.OnDblClick = [this](ui::Component*) { B_OK.Click(); };
    DBGrid1.OnTitleClick = ui::bind(this, &TF_PesquisaGlobal5::DBGrid1TitleClick);
    Word_Search.OnKeyDown = ui::bind(this, &TF_PesquisaGlobal5::Word_SearchKeyDown);
    Word_Search.OnChange = ui::bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    Localizar1.OnClick = ui::bind(this, &TF_PesquisaGlobal5::Localizar1Click);
    OnShow = ui::bind(this, &TF_PesquisaGlobal5::FormShow);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, const QString& OrderField, const ValoresPesquisa& Valores)
{
    pesquisa::FechaAoSair fecha { Query };
    Query.Close();
    QStringList linhas = SQLPesquisa(SQL);
    // The ordering goes in as the last line of the text, before the values are bound; a blank
    // OrderField adds no line.
    if (!OrderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + CampoEntreAspas(OrderField.trimmed());
    Query.SQL().Assign(linhas);
    LigaValores(Query, Valores);
    Query.Open();

    const bool pesquisa = Style == pgWordSearch;
    B_Localiza.SetVisible(pesquisa);
    Panel1.SetVisible(pesquisa);
    Pesquisar1.SetEnabled(pesquisa);
    SetTag(pesquisa ? 1 : 0);
    if (pesquisa) {
        QStringList colunas;
        for (int i = 0; i < Query.FieldCount(); ++i)
            colunas << Query.Fields(i)->FieldName();
        // The default column counts ROWID; the list the person sees does not hold it.
        int escolhida = DefaultField - 1;
        // Going backwards keeps the remaining indexes valid after a removal. With ROWID, CODIGO,
        // NOME and DefaultField 3, escolhida starts at 2; removing index 0 lowers it to 1, which
        // is still NOME. A default that points at ROWID itself keeps its number and so lands on
        // the column after it, or on the last one through the limit below.
        for (int i = int(colunas.size()) - 1; i >= 0; --i)
            if (EhRowid(colunas[i])) {
                colunas.removeAt(i);
                if (i < escolhida)
                    --escolhida;
            }
        ComboBox1.SetItems(colunas);
        ComboBox1.SetItemIndex(std::min(escolhida, int(colunas.size()) - 1));
        ComboBox2.SetItemIndex(DefaultOperator - 1);
    }

    if (ShowModal() != ui::mrOk)
        return {};
    // ResultField is looked up in Query, where ROWID is hidden but still a field, so it is not
    // shifted as the search column was.
    return ValorColuna(Query, ResultField);
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::Dataset& DataSet)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (EhRowid(DataSet.Fields(i)->FieldName()))
            DataSet.Fields(i)->SetVisible(false);
    for (int i = 0; i < DBGrid1.ColumnCount(); ++i)
        if (EhRowid(DBGrid1.Columns(i)->FieldName()))
            DBGrid1.Columns(i)->SetVisible(false);
}

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component*)
{
    {
        ui::HourGlass ampulheta;
        pesquisa::AplicaPainel(*this);
        Query.Open();
    }
    // No row leaves the dialog open for another try; several rows put the cursor on the first and
    // wait for the person to choose.
    if (Query.RecordCount() == 1)
        B_OK.Click();
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    // A copy: re-opening the query rebuilds the grid's columns.
    const QString campo = Column->FieldName();
    CliqueTituloQuery(Query, campo, TRegraClausulaWhere::SemOrderBy);
}

void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*)
{
    B_Localiza.SetEnabled(!Word_Search.Text().isEmpty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_RETURN)
        B_Localiza.Click();
}

void TF_PesquisaGlobal5::Localizar1Click(ui::Component*)
{
    // Moves to the grid without starting a search; that is left to B_Localiza and to Enter in
    // Word_Search.
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
}

void TF_PesquisaGlobal5::FormShow(ui::Component*)
{
    if (Tag() == 1) {
        if (Word_Search.CanFocus()) {
            Word_Search.SetFocus();
            Word_Search.SelectAll();
        }
    } else if (DBGrid1.CanFocus()) {
        DBGrid1.SetFocus();
    }
}
