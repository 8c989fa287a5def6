/*
 * Shows a modal lookup over a SELECT handed in by the caller and returns one column of the row the
 * person confirms. The constructor wires the controls once; Open then loads the text, binds the
 * values, opens Query and sets up the search panel before the dialog runs. The search button and
 * title clicks work on that same Query, so the returned value comes from whatever result is open
 * at the moment of confirming.
 */
#include "framework/C_PesquisaGlobal2.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* AOwner)
    : TPesquisaBase(
        AOwner, QStringLiteral("TF_PesquisaGlobal2"), { .legendaPesquisar1 = QStringLiteral("&Pesquisar") })
{
    configuraMenu(B_Pesquisa);
    B_Tabela.SetCaption(QStringLiteral("&Tabela"));
    B_Tabela.SetVisible(false);
    B_Tabela.SetWidth(67);

    // Open selects the operator by its position here, counted from 1, so callers depend on this
    // order: DefaultOperator 1 means "Contendo" and 4 means "=".
    pesquisa::MontaPainel(*this, { "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>" });
    Panel1.SetPopupMenu(&PopupMenu2);
    B_Pesquisa.SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa.SetBounds(466, 4, 80, 25);

    pesquisa::MontaGrade(*this);

    Localizar1.SetCaption(QStringLiteral("&Localizar"));
    Localizar1.SetShortCut(QStringLiteral("Enter"));

    B_Pesquisa.OnClick = ui::bind(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    DBGrid1.OnDblClick = [this](ui::Component*) { B_OK.Click(); };
    DBGrid1.OnTitleClick = ui::bind(this, &TF_PesquisaGlobal2::DBGrid1TitleClick);
    DBGrid1.OnKeyDown = ui::bind(this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
    Word_Search.OnKeyDown = ui::bind(this, &TF_PesquisaGlobal2::Word_SearchKeyDown);
    Localizar1.OnClick = ui::bind(this, &TF_PesquisaGlobal2::Localizar1Click);
    OnShow = ui::bind(this, &TF_PesquisaGlobal2::FormShow);
    DoCreate();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, const ValoresPesquisa& Valores)
{
    // The guard lives until Open returns, so its destructor also runs on cancel and on an
    // exception; the return value is worked out before that, while the chosen row can still be
    // read.
    pesquisa::FechaAoSair fecha { Query };
    Query.Close();
    Query.SQL().Assign(SQLPesquisa(SQL));
    LigaValores(Query, Valores);
    Query.Open();

    const bool pesquisa = Style == pgWordSearch;
    B_Pesquisa.SetVisible(pesquisa);
    Panel1.SetVisible(pesquisa);
    Pesquisar1.SetEnabled(pesquisa);
    if (pesquisa) {
        QStringList colunas;
        for (int i = 0; i < Query.FieldCount(); ++i)
            colunas << Query.Fields(i)->FieldName();
        ComboBox1.SetItems(colunas);
        ComboBox1.SetItemIndex(DefaultField - 1);
        ComboBox2.SetItemIndex(DefaultOperator - 1);
    }

    if (ShowModal() != ui::mrOk)
        return {};
    return ValorColuna(Query, ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(ui::Component*)
{
    ui::HourGlass ampulheta;
    pesquisa::AplicaPainel(*this);
    Query.Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    // A copy: re-opening the query rebuilds the grid's columns.
    const QString campo = Column->FieldName();
    CliqueTituloQuery(Query, campo, TRegraClausulaWhere::SemOrderBy);
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_RETURN)
        B_OK.Click();
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_RETURN)
        B_Pesquisa.Click();
}

void TF_PesquisaGlobal2::Localizar1Click(ui::Component*)
{
    B_Pesquisa.Click();
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
}

void TF_PesquisaGlobal2::FormShow(ui::Component*)
{
    // Word_Search sits on Panel1, which Open hides for styles other than pgWordSearch; the focus
    // is then left where it is.
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
}
