/*
 * Keeps an editable grid of cost-object rows for one purchase item and stores each change as it is
 * made. Abre loads the rows by the item's key, and adding or deleting first saves an item that is
 * being edited, so that a row refers to a stored item. The dataset's events do the rest: novaLinha
 * fills the keys of a new record, and gravaLinhas follows a post or a delete, writes the cached
 * change and then sums the rows. A code, whether typed or picked in the search, gets its
 * description from the change handler of the code field.
 */
#include "purchase/items/PaginaLocalizacaoBens.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kSomaUltrapassa
    = u"A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ";
constexpr QStringView kPerguntaExclusao = u"Deseja excluir registro?";

// Insert counts as editing too, so a new row that is not yet posted is treated like an existing
// one being changed.
bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

PaginaLocalizacaoBens::PaginaLocalizacaoBens(ui::Form& dono, db::DataSource& item)
    : m_dono(dono)
    , m_item(item)
{
    PanelObjetoCusto.SetAlign(ui::alClient);
    PanelBotoesObjetoCusto.SetAlign(ui::alTop);
    PanelBotoesObjetoCusto.SetHeight(28);
    B_AdicionaObjetoCusto.SetBounds(4, 2, 80, 24);
    B_AdicionaObjetoCusto.SetCaption(QStringLiteral("Adiciona"));
    B_ExcluiObjetoCusto.SetBounds(88, 2, 80, 24);
    B_ExcluiObjetoCusto.SetCaption(QStringLiteral("Exclui"));
    GridObjetoCusto.SetAlign(ui::alClient);
    GridObjetoCusto.SetPopupMenu(&PopupObjetoCusto);
    AdicionaObjetoCusto1.SetCaption(QStringLiteral("Adiciona"));
    AdicionaObjetoCusto1.SetShortCut(QStringLiteral("Ins"));
    ExcluiObjetoCusto1.SetCaption(QStringLiteral("Exclui"));
    ExcluiObjetoCusto1.SetShortCut(QStringLiteral("Ctrl+Del"));
    montaSQL();
    montaGrade();

    B_AdicionaObjetoCusto.OnClick = [this](ui::Component* s) { B_AdicionaObjetoCustoClick(s); };
    // The menu item takes over the handler the button holds at this moment, so the button's
    // OnClick has to be assigned first. The same holds for the delete pair below.
    AdicionaObjetoCusto1.OnClick = B_AdicionaObjetoCusto.OnClick;
    B_ExcluiObjetoCusto.OnClick = [this](ui::Component* s) { B_ExcluiObjetoCustoClick(s); };
    ExcluiObjetoCusto1.OnClick = B_ExcluiObjetoCusto.OnClick;
    PesquisaObjetoCusto.OnButtonClick
        = [this](ui::Component* s, int botao) { PesquisaObjetoCustoButtonClick(s, botao); };
}

// The cast is unchecked: the owner given to the constructor has to be a
// TF_Nota_Entrada_Detalhe_Item_Novo.
TF_Nota_Entrada_Detalhe_Item_Novo& PaginaLocalizacaoBens::form() const
{
    return static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(m_dono);
}

db::Dataset& PaginaLocalizacaoBens::item() const
{
    return *m_item.DataSet();
}

void PaginaLocalizacaoBens::montaSQL()
{
    // Only rows whose cost object still exists show.
    Q_Localizacao_Bem.SQL().Assign({ QStringLiteral("SELECT /*PRG #1757*/ L.ID_LOCALIZACAO_BEM, "
                                                    "L.SEQUENCIAL_ITEM_ENTRADA, L.CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("       L.QUANTIDADE, O.DESCRICAO"),
        QStringLiteral("  FROM NORVA_FIS.LOCALIZACAO_BEM L, NORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
        QStringLiteral(" ORDER BY L.ID_LOCALIZACAO_BEM") });
    // DESCRICAO comes from the joined cost object and is left out of the update and the insert.
    // Only the code and the quantity of an existing row can change; its item key stays as
    // inserted.
    Upd_Localizacao_Bem.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_FIS.LOCALIZACAO_BEM"),
        QStringLiteral("   SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, QUANTIDADE = :QUANTIDADE"),
        QStringLiteral(" WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM") });
    Upd_Localizacao_Bem.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_FIS.LOCALIZACAO_BEM"),
        QStringLiteral("  (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, QUANTIDADE)"),
        QStringLiteral(
            "VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, :CODIGO_OBJETO_CUSTO, :QUANTIDADE)") });
    Upd_Localizacao_Bem.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_FIS.LOCALIZACAO_BEM"),
        QStringLiteral(" WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM") });
    Q_Localizacao_Bem.SetUpdateObject(&Upd_Localizacao_Bem);
    // With cached updates a post or a delete stays in memory until gravaLinhas applies it, so the
    // AfterPost and AfterDelete handlers are what bring the change to the database.
    Q_Localizacao_Bem.SetCachedUpdates(true);
    Q_Localizacao_Bem.OnNewRecord = [this](db::Dataset&) { novaLinha(); };
    Q_Localizacao_Bem.AfterPost = [this](db::Dataset&) { gravaLinhas(); };
    Q_Localizacao_Bem.AfterDelete = [this](db::Dataset&) { gravaLinhas(); };
    Q_Localizacao_Bem.AfterOpen = [this](db::Dataset& d) {
        // A code typed into the cell brings its description.
        d.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->OnChange = [this](db::Field& codigo) {
            // The description is set only while the row is being edited or inserted. An unknown or
            // inactive code gives an empty text, which also clears the description of the code
            // before it.
            if (emEdicao(Q_Localizacao_Bem))
                Q_Localizacao_Bem.FieldByName(QStringLiteral("DESCRICAO"))
                    ->SetAsString(DescricaoObjetoCusto(codigo.Value()));
        };
    };
}

void PaginaLocalizacaoBens::montaGrade()
{
    view_ObjetoCusto.SetDataSource(&DS_Localizacao_Bem);
    const std::tuple<ui::GridDBColumn*, const char*, const char*, int> colunas[]
        = { { &view_ObjetoCustoCODIGO_OBJETO_CUSTO, "CODIGO_OBJETO_CUSTO", "Objeto Custo", 90 },
              { &view_ObjetoCustoDESCRICAO, "DESCRICAO", "Descrição", 300 },
              { &view_ObjetoCustoQUANTIDADE, "QUANTIDADE", "Quantidade", 80 } };
    for (const auto& [coluna, campo, titulo, largura] : colunas) {
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetWidth(largura);
    }
    view_ObjetoCustoCODIGO_OBJETO_CUSTO.SetProperties(&PesquisaObjetoCusto);
    // The description follows from the code, so its cell can be neither edited nor focused, and
    // Enter or Tab goes from the code to the quantity.
    view_ObjetoCustoDESCRICAO.SetEditing(false);
    view_ObjetoCustoDESCRICAO.SetFocusing(false);
    view_ObjetoCusto.SetFooter(true);
    view_ObjetoCusto.AddFooterSummary(&view_ObjetoCustoQUANTIDADE, ui::skSum);
    view_ObjetoCusto.SetGoToNextCellOnEnter(true);
    view_ObjetoCusto.SetFocusCellOnTab(true);
    view_ObjetoCusto.SetFocusFirstCellOnNewRecord(true);
    view_ObjetoCusto.SetColumnSorting(false);
}

// The query is closed before its parameter changes and opened again after it. An item without a
// key yet is looked up with 0.
void PaginaLocalizacaoBens::Abre()
{
    Q_Localizacao_Bem.Close();
    const db::Field* chave = item().FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    Q_Localizacao_Bem.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetAsFloat(chave && !chave->IsNull() ? chave->AsFloat() : 0);
    Q_Localizacao_Bem.Open();
}

// A null or blank code returns at once without a query. Other codes are trimmed before the lookup,
// so spaces around a typed code do not matter.
QString PaginaLocalizacaoBens::DescricaoObjetoCusto(const QVariant& codigo)
{
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return {};
    auto q = NovaQuery({ "SELECT O.DESCRICAO FROM NORVA_GER.OBJETO_CUSTO O",
                           " WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO AND O.ATIVO = 1" },
        { { "CODIGO_OBJETO_CUSTO", codigo.toString().trimmed() } });
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Saves the item only if it is being edited or inserted. When the save leaves it in browse state
// it is put back into edit, so the person can go on changing the item after working on the rows.
void PaginaLocalizacaoBens::gravaItem()
{
    if (!emEdicao(item()))
        return;
    form().Grava();
    if (item().State() == db::DataSetState::Browse)
        item().Edit();
}

// Runs for each new record, before the person types. The row's own key comes from the database
// sequence and the other key from the item, which is why gravaItem comes before Insert.
void PaginaLocalizacaoBens::novaLinha()
{
    Q_Localizacao_Bem.FieldByName(QStringLiteral("ID_LOCALIZACAO_BEM"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIS.SQ_LOCALIZACAO_BEM")));
    Q_Localizacao_Bem.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetValue(item().FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
}

void PaginaLocalizacaoBens::B_AdicionaObjetoCustoClick(ui::Component*)
{
    // The order matters: the item is saved first, then the rows are opened if they are not yet,
    // and only then does Insert fire novaLinha, which reads the item's key.
    gravaItem();
    if (!Q_Localizacao_Bem.Active())
        Abre();
    if (GridObjetoCusto.CanFocus())
        GridObjetoCusto.SetFocus();
    Q_Localizacao_Bem.Insert();
}

void PaginaLocalizacaoBens::B_ExcluiObjetoCustoClick(ui::Component*)
{
    gravaItem();
    if (!Q_Localizacao_Bem.Active() || Q_Localizacao_Bem.IsEmpty())
        return;
    // Deleting fires AfterDelete, so gravaLinhas removes the row from the database and checks the
    // sum again without a further call here.
    if (ui::MessageDlg(kPerguntaExclusao.toString(), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
        Q_Localizacao_Bem.Delete();
}

void PaginaLocalizacaoBens::PesquisaObjetoCustoButtonClick(ui::Component*, int)
{
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                       "  FROM NORVA_GER.OBJETO_CUSTO O\n WHERE O.ATIVO = 1"),
        2, 1, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    // The row has to be in edit state before the code is set, because the change handler fills the
    // description only in that state. A cancelled search has already returned and leaves the row
    // as it was.
    if (!emEdicao(Q_Localizacao_Bem))
        Q_Localizacao_Bem.Edit();
    Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(codigo);
}

// Applying sends the cached changes to the database and committing then clears them from the
// cache, so the next post does not send them again. The sum comes last and covers the rows as
// stored.
void PaginaLocalizacaoBens::gravaLinhas()
{
    Q_Localizacao_Bem.ApplyUpdates();
    Q_Localizacao_Bem.CommitUpdates();
    SomaQuantidades();
}

// Runs after the rows are written, so the message informs and takes nothing back. With a purchase
// quantity of 10, rows of 4 and 6 pass silently, while 4 and 7 give 11 and show the error. Rows
// without a quantity are skipped.
void PaginaLocalizacaoBens::SomaQuantidades()
{
    // The footer's sum, read from the rows themselves.
    qtde_objeto = text::Decimal();
    const int coluna = Q_Localizacao_Bem.FieldByName(QStringLiteral("QUANTIDADE"))->Index();
    for (int r = 0; r < Q_Localizacao_Bem.RecordCount(); ++r)
        if (const auto q = text::Decimal::fromVariant(Q_Localizacao_Bem.RowValue(r, coluna)))
            qtde_objeto += *q;
    const db::Field* compra = item().FindField(QStringLiteral("QUANTIDADE_CONVERSAO"));
    // A missing or null purchase quantity counts as zero, so any positive sum then shows the
    // message. A sum of zero or less never does.
    const text::Decimal quantidade = compra && !compra->IsNull() ? compra->AsDecimal() : text::Decimal();
    if (qtde_objeto.sign() <= 0 || qtde_objeto <= quantidade)
        return;
    ui::MessageDlg(kSomaUltrapassa.toString(), ui::mtError, ui::mbOK);
    if (GridObjetoCusto.CanFocus())
        GridObjetoCusto.SetFocus();
}
