/*
 * Runs a list form: opens MainTable, filters it through a dialog, refreshes a single row and
 * prints the list. FormShow keeps the starting statement in SQL_INICIAL_Filtro, and both filtra
 * and AtualizaValueFields build on that text, so they depend on the form having been shown. The
 * last criterion, ordering and extra condition stay in the ULTIMO_ and ULTIMA_ fields, which carry
 * one filter over to the next. A title click updates the same remembered ordering through a
 * callback registered for the filter query.
 */
#include "framework/C_EntryGrid2.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include <QHash>
#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/ClausulasSQL.h"
#include "framework/DetailGridComum.h"
#include "framework/EntryGridComum.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace {

// The key column of AtualizaValueFields is written into the statement: only a plain name will do.
bool nomeSimples(const QString& nome)
{
    // ID_ITEM matches; 1D fails on its first character and A.ID on the dot. The expression is
    // static, so it is compiled once.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    return simples.match(nome).hasMatch();
}

// The captions the list's grid shows, by field name, so the filter offers fields as the clerk sees them.
QHash<QString, QString> legendasDaGrade(
    const ui::DBGrid* grade, std::initializer_list<const ui::GridDBTableView*> views)
{
    QHash<QString, QString> legendas;
    // Keys are stored in upper case, so a lookup must use upper case too. A caption that merely
    // repeats the field name is skipped, and a later insert replaces an earlier one: a title from
    // the DB grid wins over a caption from a view.
    auto poe = [&](const QString& campo, const QString& legenda) {
        if (!campo.isEmpty() && !legenda.isEmpty() && legenda.compare(campo, Qt::CaseInsensitive) != 0)
            legendas.insert(campo.toUpper(), legenda);
    };
    for (const ui::GridDBTableView* view : views)
        if (view)
            for (int i = 0; i < view->ColumnCount(); ++i)
                poe(view->Columns(i)->FieldName(), view->Columns(i)->Caption());
    if (grade)
        for (int i = 0; i < grade->ColumnCount(); ++i)
            poe(grade->Columns(i)->FieldName(), grade->Columns(i)->Title());
    return legendas;
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(ui::Component* AOwner)
    : TF_EntryGrid2(AOwner, QStringLiteral("TF_EntryGrid2"))
{
    DoCreate();
}

TF_EntryGrid2::TF_EntryGrid2(ui::Component* AOwner, const QString& className)
    : TEntryGridBase(AOwner, className, { .larguraBotao = 67 })
{
    // FormKeyPress relies on this: the form sees a key before the focused control does.
    SetKeyPreview(true);
    SetPosition(ui::poScreenCenter);
    SetPopupMenu(&PopupMenu1);

    Panel_ToolBar.SetColor(ui::clWhite);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_TopToolBar.SetHeight(5);
    Panel_TopToolBar.SetAlign(ui::alTop);
    Bevel_Panel.SetAlign(ui::alBottom);
    ToolBar1.SetAlign(ui::alTop);
    configuraBotao(B_Novo, QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    configuraBotao(B_Altera, QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    configuraBotao(B_Exclui, QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    ToolButton5.SetStyle(ui::tbsDivider);
    configuraBotao(B_Filtro, QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    configuraBotao(B_Print, QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    // Printing stays off until a descendant enables the button.
    B_Print.SetEnabled(false);
    ToolButton6.SetStyle(ui::tbsDivider);
    configuraBotao(B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    configuraMenuEHandlers();
    N3.SetCaption(QStringLiteral("-"));
    Permisses1.SetCaption(QStringLiteral("Permissões"));
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // The registered callback captures this form, so it must be gone before the form is.
    if (m_ordenacaoRegistrada)
        RemoveOrdenacaoFiltro(m_ordenacaoRegistrada);
}

void TF_EntryGrid2::SetMaintableFiltro(db::Query* query)
{
    MainTableFiltro = query;
    registraOrdenacao();
}

// A title-click ordering of the filter query becomes the remembered ordering of the filter dialog.
void TF_EntryGrid2::registraOrdenacao()
{
    // SetMaintableFiltro and FormShow both end up here; an unchanged query keeps its single
    // registration. For a new one the old registration is removed first, and a null query leaves
    // none.
    if (m_ordenacaoRegistrada == MainTableFiltro)
        return;
    if (m_ordenacaoRegistrada)
        RemoveOrdenacaoFiltro(m_ordenacaoRegistrada);
    m_ordenacaoRegistrada = MainTableFiltro;
    if (MainTableFiltro)
        RegistraOrdenacaoFiltro(
            MainTableFiltro, [this](const QString& campo) { ULTIMO_ORDER_BY_Filtro = campo; });
}

void TF_EntryGrid2::FormShow(ui::Component*)
{
    // Without a query of its own, the filter works on MainTable itself.
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    registraOrdenacao();
    // filtra starts from this text each time, so a new criterion replaces the previous one instead
    // of piling up on it.
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    ui::application().ProcessMessages();

    leDireitos();
    B_Novo.SetEnabled(!NO_Insert);
    // Lacking the update right does not disable the button, it only turns the caption into a
    // viewing one, so the record can still be opened.
    B_Altera.SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui.SetEnabled(!NO_Delete);
    // The menu items copy the state of the buttons, so these lines must follow the ones that set
    // it.
    Novo1.SetEnabled(B_Novo.Enabled());
    Altera1.SetEnabled(B_Altera.Enabled());
    Exclui1.SetEnabled(B_Exclui.Enabled());

    if (MainTable)
        MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(ui::Component*)
{
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(ui::Component*, QChar& Key)
{
    if (Key != QChar(u'\r'))
        return;
    // Clearing the key keeps Enter from also reaching the focused control; it only moves the focus
    // on.
    Key = QChar();
    SelectNext(true);
}

void TF_EntryGrid2::filtra(const QString& condicaoExtra, bool oculto)
{
    if (!MainTableFiltro)
        return;
    // Kept to find out, after the dialog, whether the statement changed at all.
    const QString anterior = MainTableFiltro->SQL().Text();

    auto filtro = std::make_unique<TF_FiltroGlobal>(nullptr);
    filtro->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro->MemoWhere.SetText(ULTIMO_CRITERIO_Filtro);
    filtro->CONDICAO_EXTRA = condicaoExtra;
    filtro->ListFieldOrderSelect.SetItems(ULTIMO_ORDER_BY_Filtro.split(u',', Qt::SkipEmptyParts));
    filtro->Legendas = legendasDaGrade(Grid, { cxGridTV, cxGridBandTV });

    const QString novo = filtro->Filtro(MainTableFiltro, oculto);
    // Each entry holds the value at 0, the parameter name at 1 and the data type at 2. Everything
    // needed later is copied out here, because the dialog is destroyed before the query runs
    // again.
    const std::vector<QVariantList> parametros = filtro->ParametersValues;
    const QString criterio = filtro->MemoWhere.Text();
    const QString ordenacao = filtro->ListFieldOrderSelect.Items().join(u',');
    const QString condicao = filtro->CONDICAO_EXTRA;
    filtro.reset();

    // The criterion's values are bound, so the same text with other values is another filter.
    const bool mesmosValores = std::all_of(parametros.begin(), parametros.end(), [&](const QVariantList& p) {
        // A name the current query lacks counts as a difference. With no parameters all_of yields
        // true, and the text alone decides.
        const db::Param* atual = MainTableFiltro->Params().FindParam(p.value(1).toString());
        return atual && atual->Value() == p.value(0);
    });
    // Nothing changed: the query stays open and the remembered filter is left as it was.
    if (novo.compare(anterior, Qt::CaseInsensitive) == 0 && mesmosValores)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordenacao;
    // Only AplicaFiltro changes the remembered condition; B_FiltroClick passes it back in, so a
    // filter chosen by the user still carries it.
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = condicao;

    ui::HourGlass ampulheta;
    // The order matters: the query is closed before its text changes, and the parameters are
    // looked up by name only once the new text has brought them in.
    MainTableFiltro->Close();
    MainTableFiltro->SQL().SetText(novo);
    for (const QVariantList& parametro : parametros) {
        db::Param* p = MainTableFiltro->ParamByName(parametro.value(1).toString());
        p->SetDataType(static_cast<db::ParamType>(parametro.value(2).toInt()));
        p->SetValue(parametro.value(0));
    }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick(ui::Component*)
{
    filtra(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao)
{
    filtra(Condicao, true);
}

bool TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    // False means that no row was refreshed: there is no open row to start from, or the key no
    // longer finds one.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return false;
    const db::Field* chave = MainTable->FieldByName(pChaveUnica);
    if (!nomeSimples(pChaveUnica))
        throw db::DatasetError(QStringLiteral("Coluna chave inválida: ") + pChaveUnica);

    auto q = NovaQuery();
    // The starting statement becomes a subquery, so the key test applies to its result whatever
    // clauses it has. For the key ID the end reads ") WHERE ID = :pChaveUnica".
    q->SQL().Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"));
    q->SQL().Add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    for (int i = 0; i < q->ParamCount(); ++i) {
        db::Param* p = q->Params().Items(i);
        if (p->Name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            p->AssignField(*chave);
        } else if (i < MainTable->ParamCount()) {
            // The starting statement comes first in the text, so its parameters keep their
            // positions. If it has two, items 0 and 1 take the values of MainTable's items 0 and
            // 1, and item 2 is the key.
            const db::Param* origem = MainTable->Params().Items(i);
            p->SetValue(origem->Value());
            p->SetDataType(origem->DataType());
        }
    }
    q->Open();
    if (q->IsEmpty())
        return false;
    return entrygrid::AtualizaLinha(*MainTable, *q);
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DBGridColumn* Column)
{
    db::Query* query = QueryDoTitulo(Column);
    if (!query)
        return;
    // Closing the query may rebuild the grid's columns: the field name is taken first.
    const QString campo = Column->FieldName();
    AlternaOrdemQueryPorCampo(*query, campo);
}

void TF_EntryGrid2::B_PrintClick(ui::Component*)
{
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    // Grid comes first, then cxGridTV, then cxGridBandTV; a form with none of them prints nothing.
    if (Grid) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(*Grid);
        listagem.QRLabel1->caption = titulo;
        entrygrid::VisualizaListagem(listagem);
        return;
    }
    if (!cxGridTV && !cxGridBandTV)
        return;
    TF_Listagem5 listagem;
    if (cxGridTV)
        listagem.CriaRelatorio(*cxGridTV);
    else
        listagem.CriaRelatorioBandas(*cxGridBandTV);
    listagem.QRLabel1->caption = titulo;
    entrygrid::VisualizaListagem(listagem);
}
