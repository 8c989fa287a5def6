/*
 * Maintains the lots of one invoice item: lists them, adds, changes and deletes them, and keeps
 * their total within the item's quantity. The controls start disabled; PageControl1Change enables
 * them when the lot tab is shown for an item that uses lots, loads the lots and has the database
 * generate them if there are none. Leaving certain columns posts the row, BeforePost checks it,
 * and AfterPost writes it and refreshes the total. Inserts are refused until gravaItem has run and
 * set the query's tag. ClickAdiciona relaxes the checks for the row the add button creates, and
 * m_saindoColuna keeps a column change made by the code from posting again.
 */
#include "purchase/items/PaginaLoteValidade.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kQuantidadeZero = u"Quantidade do Lote não pode ser zero! ";
constexpr QStringView kValidadeNula = u"Data de Validade não pode ser nula! ";
constexpr QStringView kLoteNulo = u"Número do Lote não pode ser nulo! ";
constexpr QStringView kValidadeVencida = u"Data de Validade tem que ser maior que a Data Atual !";
constexpr QStringView kSequencialNulo = u"Sequencial Item Entrada não pode ser nulo !";
constexpr QStringView kExcedeNota = u"Quantidade do Lote não pode ser maior que a Quantidade da Nota !";
constexpr QStringView kPerguntaExclusao = u"Deseja excluir registro?";
constexpr QStringView kFormatoQuantidade = u"###,###,##0.000";
constexpr QStringView kMascaraData = u"!99/99/0000;1;_";

// These are zero-based positions in the column list of montaGrade: QUANTIDADE is the fifth entry
// there, so its index is 4, and REFERENCIA2 is the tenth, so its index is 9. Adding or moving a
// column there means changing these numbers, or refusals select the wrong cell and the wrong
// columns post the row.
constexpr int kColunaQuantidade = 4;
constexpr int kColunaValidade = 5;
constexpr int kColunaLoteFabrica = 6;
constexpr int kColunaGerminacao = 9;

bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// A field that does not exist, a null and a text of spaces all count as empty, so callers need no
// null check of their own.
bool vazio(const db::Field* f)
{
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

} // namespace

PaginaLoteValidade::PaginaLoteValidade(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item)
    : m_dono(dono)
    , m_nota(nota)
    , m_item(item)
{
    // montaTela places the controls on the form's TabLote, so that tab has to be constructed
    // before this page is.
    montaTela();
    montaSQL();
    montaGrade();
    b_AdicionaLote.OnClick = [this](ui::Component* s) { b_AdicionaLoteClick(s); };
    b_ModificaLote.OnClick = [this](ui::Component* s) { b_ModificaLoteClick(s); };
    b_ExcluiLote.OnClick = [this](ui::Component* s) { b_ExcluiLoteClick(s); };
    // The pop-up acts only through an enabled button.
    Adiciona2.OnClick = [this](ui::Component*) {
        if (b_AdicionaLote.Enabled())
            b_AdicionaLote.Click();
    };
    Exclui2.OnClick = [this](ui::Component*) {
        if (b_ExcluiLote.Enabled())
            b_ExcluiLote.Click();
    };
    DBGrid2.OnColExit = [this](ui::Component* s) { DBGrid2ColExit(s); };
}

// The cast is unchecked: the owner passed to the constructor has to be this form class.
TF_Nota_Entrada_Detalhe_Item_Novo& PaginaLoteValidade::form() const
{
    return static_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(m_dono);
}

db::Dataset& PaginaLoteValidade::item() const
{
    return *m_item.DataSet();
}

// Gives 0 when the key is missing or null, so the queries that take it get a number in every case.
// The lots of a new item therefore make sense only after gravaItem.
double PaginaLoteValidade::chaveItem() const
{
    const db::Field* f = item().FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void PaginaLoteValidade::montaTela()
{
    PanelBotoesLote.SetParent(&form().TabLote);
    DBGrid2.SetParent(&form().TabLote);
    PanelBotoesLote.SetAlign(ui::alTop);
    PanelBotoesLote.SetHeight(28);
    const std::pair<ui::SpeedButton*, const char*> botoes[]
        = { { &b_AdicionaLote, "Adiciona" }, { &b_ModificaLote, "Modifica" }, { &b_ExcluiLote, "Exclui" } };
    // Each button is 80 wide with a gap of 4, so they start at 4, 88 and 172 and the last one ends
    // at 252, before the total's label at 270.
    int left = 4;
    for (const auto& [botao, titulo] : botoes) {
        botao->SetCaption(QString::fromLatin1(titulo));
        botao->SetBounds(left, 2, 80, 24);
        left += 84;
    }
    LabelTotalLote.SetCaption(QStringLiteral("Total do Lote"));
    LabelTotalLote.SetBounds(270, 7, 80, 13);
    TextoTotalLote.SetBounds(352, 7, 200, 13);
    TextoTotalLote.Font().SetColor(ui::clNavy);
    TextoTotalLote.Font().SetStyle(ui::FontStyles(ui::fsBold));
    DBGrid2.SetAlign(ui::alClient);
    DBGrid2.SetPopupMenu(&PopupLote);
    Adiciona2.SetCaption(QStringLiteral("Adiciona"));
    Adiciona2.SetShortCut(QStringLiteral("Ins"));
    Exclui2.SetCaption(QStringLiteral("Exclui"));
    Exclui2.SetShortCut(QStringLiteral("Ctrl+Del"));
    Prepara();
}

// Both halves of the union must keep the same columns in the same order. The second takes the
// quantity from the transfer and falls back to the transfer's item key when the lot has none. NOT
// EXISTS keeps a lot that is also transferred to its own item from showing twice.
void PaginaLoteValidade::montaSQL()
{
    // The item's own lots not transferred to itself, then the lots transferred to it.
    Q_LoteValidade.SQL().Assign({ QStringLiteral("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO, P.DESCRICAO, "
                                                 "U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA,"),
        QStringLiteral(
            "       V.ID_LOTE_VALIDADE, V.SEQUENCIAL_ITEM_ENTRADA, V.SEQUENCIAL_PRODUTO, V.QUANTIDADE,"),
        QStringLiteral(
            "       V.DATA_VALIDADE, V.NUMERO_LOTE_FABRICA, V.DOCUMENTO, V.REFERENCIA, V.REFERENCIA2,"),
        QStringLiteral("       V.ID_ITEM_COMPRA, V.ID_DEVOLUCAO_CLIENTE_ITEM, V.ETIQUETA_IMPRESSA"),
        QStringLiteral("  FROM NORVA_MAT.LOTE_VALIDADE V, NORVA_VEN.PRODUTO P, NORVA_MAT.UNIDADE_MEDIDA U"),
        QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("   AND V.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T"),
        QStringLiteral("                    WHERE T.ID_LOTE_VALIDADE = V.ID_LOTE_VALIDADE"),
        QStringLiteral("                      AND T.SEQUENCIAL_ITEM_ENTRADA = V.SEQUENCIAL_ITEM_ENTRADA)"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA,"),
        QStringLiteral(
            "       V.ID_LOTE_VALIDADE, NVL(V.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA),"),
        QStringLiteral("       V.SEQUENCIAL_PRODUTO, T.QUANTIDADE, V.DATA_VALIDADE, V.NUMERO_LOTE_FABRICA,"),
        QStringLiteral("       V.DOCUMENTO, V.REFERENCIA, V.REFERENCIA2, V.ID_ITEM_COMPRA,"),
        QStringLiteral("       V.ID_DEVOLUCAO_CLIENTE_ITEM, V.ETIQUETA_IMPRESSA"),
        QStringLiteral("  FROM NORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T, NORVA_MAT.LOTE_VALIDADE V,"),
        QStringLiteral("       NORVA_VEN.PRODUTO P, NORVA_MAT.UNIDADE_MEDIDA U"),
        QStringLiteral(" WHERE V.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE"),
        QStringLiteral("   AND P.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("   AND T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA") });
    // The product's code, description and unit come from joined tables, so they are only shown and
    // never written. The row keeps the product through SEQUENCIAL_PRODUTO.
    Upd_LoteValidade.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.LOTE_VALIDADE"),
        QStringLiteral(
            "  (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE,"),
        QStringLiteral("   NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2)"),
        QStringLiteral(
            "VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE,"),
        QStringLiteral("   :DATA_VALIDADE, :NUMERO_LOTE_FABRICA, :DOCUMENTO, :REFERENCIA, :REFERENCIA2)") });
    // Starts with the full update statement; PageControl1Change chooses again once the invoice's
    // origin is known.
    montaAlteracao(false);
    Upd_LoteValidade.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.LOTE_VALIDADE"),
        QStringLiteral(" WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE") });
    Q_LoteValidade.SetUpdateObject(&Upd_LoteValidade);
    // A post or a delete only reaches the cache. AfterPost and AfterDelete apply it, so without
    // these handlers the change would never be stored.
    Q_LoteValidade.SetCachedUpdates(true);
    Q_LoteValidade.BeforeInsert = [this](db::Dataset& d) { Q_LoteValidadeBeforeInsert(d); };
    Q_LoteValidade.AfterOpen = [this](db::Dataset& d) { Q_LoteValidadeAfterOpen(d); };
    // A new record goes through the same handler as an opened query, so the date mask and the
    // quantity format are in place for it too.
    Q_LoteValidade.AfterInsert = [this](db::Dataset& d) { Q_LoteValidadeAfterOpen(d); };
    Q_LoteValidade.BeforePost = [this](db::Dataset& d) { Q_LoteValidadeBeforePost(d); };
    Q_LoteValidade.AfterPost = [this](db::Dataset& d) { Q_LoteValidadeAfterPost(d); };
    Q_LoteValidade.AfterDelete = [this](db::Dataset& d) { Q_LoteValidadeAfterDelete(d); };
}

// The lots of an invoice of origin "R" came with it: only their validity date is changed here.
void PaginaLoteValidade::montaAlteracao(bool somenteValidade)
{
    if (somenteValidade) {
        Upd_LoteValidade.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.LOTE_VALIDADE"),
            QStringLiteral("   SET DATA_VALIDADE = :DATA_VALIDADE"),
            QStringLiteral(" WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE") });
        return;
    }
    // The full statement changes the product, the quantity, the dates and the references, but not
    // the item the lot belongs to.
    Upd_LoteValidade.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.LOTE_VALIDADE"),
        QStringLiteral("   SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,"),
        QStringLiteral("       DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA,"),
        QStringLiteral("       DOCUMENTO = :DOCUMENTO, REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2"),
        QStringLiteral(" WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE") });
}

void PaginaLoteValidade::montaGrade()
{
    DBGrid2.SetDataSource(&DS_LoteValidade);
    const std::tuple<const char*, const char*, bool> colunas[]
        = { { "ID_LOTE_VALIDADE", "Nº Lote", true }, { "CODIGO_PRODUTO", "Código", true },
              { "DESCRICAO", "Produto", true }, { "DESCRICAO_UNIDADE_MEDIDA", "Unidade", false },
              { "QUANTIDADE", "Qtde", false }, { "DATA_VALIDADE", "Validade", false },
              { "NUMERO_LOTE_FABRICA", "N° Lote Fábrica", false }, { "DOCUMENTO", "At./Cert.", false },
              { "REFERENCIA", "Pureza", false }, { "REFERENCIA2", "Germinação", false } };
    // The titles are read as UTF-8 because several hold accented letters or signs, while the field
    // names are plain ASCII. The lot number, the product code and the description are read-only,
    // since they are filled when the lot is added.
    for (const auto& [campo, titulo, somenteLeitura] : colunas)
        DBGrid2.AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->SetReadOnly(somenteLeitura);
}

// Puts the tab into its closed state. PageControl1Change only enables controls, so a button it
// leaves out, as for origin "R", stays disabled because of this call.
void PaginaLoteValidade::Prepara()
{
    DBGrid2.SetEnabled(false);
    for (ui::SpeedButton* b : { &b_AdicionaLote, &b_ModificaLote, &b_ExcluiLote })
        b->SetEnabled(false);
}

// Lots are used only if the item is marked "S", the invoice is not a transfer and its status is
// neither "C" nor "R". A header without a transfer field counts as no transfer, and a missing
// status passes.
bool PaginaLoteValidade::usaLotes() const
{
    const db::Field* lote = item().FindField(QStringLiteral("UTILIZA_LOTE_VALIDADE"));
    const db::Dataset& nota = m_nota.Cabecalho();
    const db::Field* transferencia = nota.FindField(QStringLiteral("TRANSFERENCIA"));
    const db::Field* situacao = nota.FindField(QStringLiteral("SITUACAO"));
    const QString s = situacao ? situacao->AsString() : QString();
    return lote && lote->AsString() == QLatin1String("S") && (!transferencia || transferencia->AsFloat() == 0)
        && s != QLatin1String("C") && s != QLatin1String("R");
}

// Saves the item so that its lots have a key to refer to, then returns it to edit state, which
// b_AdicionaLoteClick requires. The tag set at the end is what lets Q_LoteValidadeBeforeInsert
// accept new rows.
void PaginaLoteValidade::gravaItem()
{
    form().Grava();
    if (item().State() == db::DataSetState::Browse)
        item().Edit();
    Q_LoteValidade.SetTag(1);
}

void PaginaLoteValidade::PageControl1Change(ui::Component*)
{
    // A new item is saved on any change of tab, before the test for the lot tab, because the lot
    // queries and the generating procedure need its key.
    if (item().State() == db::DataSetState::Insert)
        gravaItem();
    if (form().PageControl1.ActivePage() != &form().TabLote || !usaLotes())
        return;
    DBGrid2.SetEnabled(true);
    const db::Field* origem = m_nota.Cabecalho().FindField(QStringLiteral("ORIGEM"));
    const bool origemR = origem && origem->AsString() == QLatin1String("R");
    // The update statement is chosen before the rows are loaded, so the first edit already uses
    // the right one. For origin "R" the grid is enabled but the buttons are not.
    montaAlteracao(origemR);
    if (!origemR)
        for (ui::SpeedButton* b : { &b_AdicionaLote, &b_ModificaLote, &b_ExcluiLote })
            b->SetEnabled(true);
    abreLotes();
    // Stored lots are kept as they are. Generation runs only for an item that has none, so coming
    // back to the tab does not call the procedure again while lots exist.
    if (!Q_LoteValidade.IsEmpty()) {
        abreTotal();
        return;
    }
    geraLotes();
    // The procedure writes directly to the database, so the list has to be read again to show what
    // it created. It may still be empty, and then the grid does not take the focus.
    abreLotes();
    abreTotal();
    if (!Q_LoteValidade.IsEmpty() && DBGrid2.CanFocus()) {
        DBGrid2.SetFocus();
        DBGrid2.SetSelectedIndex(0);
    }
}

void PaginaLoteValidade::abreLotes()
{
    Q_LoteValidade.Close();
    Q_LoteValidade.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(chaveItem());
    Q_LoteValidade.Open();
}

// The total comes from a query the form owns. The display format is set after opening and before
// DisplayText is read, so the label shows three decimals followed by a space and the item's unit.
void PaginaLoteValidade::abreTotal()
{
    OwnedQuery& total = form().Q_TotalLote;
    total.Close();
    total.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(chaveItem());
    total.Open();
    if (db::Field* q = total.FindField(QStringLiteral("QUANTIDADE")))
        q->SetDisplayFormat(kFormatoQuantidade.toString());
    const db::Field* unidade = item().FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    TextoTotalLote.SetCaption(
        total.Fields(0)->DisplayText() + u' ' + (unidade ? unidade->AsString() : QString()));
}

void PaginaLoteValidade::FechaLotes()
{
    // A row still being edited is posted first and goes through the checks of BeforePost. If it is
    // refused, the Abort leaves here and the delete below does not run.
    if (Q_LoteValidade.Active() && emEdicao(Q_LoteValidade))
        Q_LoteValidade.Post();
    // The add button stores a new lot with quantity 0. Those that never got a quantity are removed
    // here straight from the table; the open list is not read again.
    auto q = NovaQuery(
        { "DELETE /*PRG #1757*/ FROM NORVA_MAT.LOTE_VALIDADE",
            " WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA", "   AND QUANTIDADE = 0" },
        { { "SEQUENCIAL_ITEM_ENTRADA", chaveItem() } });
    q->ExecSQL();
}

// The procedure writes the lots the item implies and the block commits them.
void PaginaLoteValidade::geraLotes()
{
    auto q = NovaQuery(
        { "BEGIN /*PRG #1757*/",
            "  NORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(sequencial_item => :sequencial_item,",
            "                                                 codigo_material => :codigo_material);",
            "  COMMIT;", "END;" },
        { { "sequencial_item", chaveItem() },
            { "codigo_material", item().FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsFloat() } });
    q->ExecSQL();
}

// The query pairs every product of the material with each product that has the material's own unit
// and a box quantity of 1. With three products, one of them such a base product, it gives 3;
// without a base product it gives 0. The caller only asks whether the result is above 1.
int PaginaLoteValidade::ContaProdutosMaterial()
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ COUNT(PR.SEQUENCIAL_PRODUTO) QUANTIDADE",
            "  FROM NORVA_MAT.MATERIAL M, NORVA_VEN.PRODUTO PR, NORVA_VEN.PRODUTO P",
            " WHERE PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL", "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
            "   AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA", "   AND P.QUANTIDADE_CAIXA = 1",
            "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", item().FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsFloat() } });
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

QVariant PaginaLoteValidade::pesquisaProduto(int produtos)
{
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    // With a count of 0 or 1 all products of the material are offered. Above that, those in the
    // material's own unit are left out: of a base product and a box, the count is 2 and only the
    // box is listed.
    if (produtos <= 1)
        pesquisa.Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO \"Código\", "
                                                     "P.DESCRICAO \"Descrição\","),
            QStringLiteral("       U.DESCRICAO \"Unidade Medida\""),
            QStringLiteral("  FROM NORVA_VEN.PRODUTO P, NORVA_MAT.UNIDADE_MEDIDA U"),
            QStringLiteral(" WHERE U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"),
            QStringLiteral("   AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
            QStringLiteral("   AND P.DESCRICAO LIKE :WordSearch"), QStringLiteral(" ORDER BY P.DESCRICAO") });
    else
        pesquisa.Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO \"Codigo\", "
                                                     "P.DESCRICAO \"Descrição\","),
            QStringLiteral("       U.DESCRICAO \"Unidade Medida\""),
            QStringLiteral("  FROM NORVA_VEN.PRODUTO P, NORVA_MAT.UNIDADE_MEDIDA U, NORVA_MAT.MATERIAL M"),
            QStringLiteral(" WHERE U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"),
            QStringLiteral("   AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
            QStringLiteral("   AND P.CODIGO_UNIDADE_MEDIDA <> M.CODIGO_UNIDADE_MEDIDA"),
            QStringLiteral("   AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
            QStringLiteral("   AND P.DESCRICAO LIKE :WordSearch"), QStringLiteral(" ORDER BY P.DESCRICAO") });
    // The parameter exists only once one of the two statements is assigned, so it is set after the
    // choice. Both statements use the same name for it.
    pesquisa.Query.ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetAsFloat(item().FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsFloat());
    return pesquisa.Open();
}

void PaginaLoteValidade::b_AdicionaLoteClick(ui::Component*)
{
    // Only the post the button makes skips the checks; the person's own edits get them again.
    core::ScopedValue clique(ClickAdiciona, true);
    // An item that is not being edited gets no new lots. The test has to come before gravaItem,
    // which puts a browsing item into edit state.
    if (!emEdicao(item()))
        return;
    gravaItem();
    const QVariant codigo = pesquisaProduto(ContaProdutosMaterial());
    // A null code means nothing was chosen, so no row is created. The focus still goes to the
    // quantity if the list has rows, since that is the first value a new lot needs.
    if (!codigo.isNull())
        insereLote(codigo);
    if (Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty() && DBGrid2.CanFocus()) {
        DBGrid2.SetFocus();
        DBGrid2.SetSelectedIndex(kColunaQuantidade);
    }
}

// Reads the product and draws the lot's key from the sequence in one query, then posts a row with
// quantity 0. It relies on the caller having set ClickAdiciona, because BeforePost would otherwise
// refuse the zero and the missing date. An unknown product code adds nothing.
void PaginaLoteValidade::insereLote(const QVariant& codigoProduto)
{
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,",
                           "       U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA,",
                           "       NORVA_MAT.SQ_LOTE_VALIDADE.NEXTVAL ID_LOTE_VALIDADE",
                           "  FROM NORVA_VEN.PRODUTO P, NORVA_MAT.UNIDADE_MEDIDA U",
                           " WHERE U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA",
                           "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO" },
        { { "CODIGO_PRODUTO", codigoProduto } });
    q->Open();
    if (q->IsEmpty())
        return;
    if (!Q_LoteValidade.Active())
        abreLotes();
    Q_LoteValidade.Last();
    Q_LoteValidade.Insert();
    Q_LoteValidade.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(chaveItem());
    for (const char* nome : { "ID_LOTE_VALIDADE", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO",
             "DESCRICAO_UNIDADE_MEDIDA" })
        Q_LoteValidade.FieldByName(QString::fromLatin1(nome))
            ->SetValue(q->FieldByName(QString::fromLatin1(nome))->Value());
    Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsDecimal(text::Decimal());
    // Posting runs the whole chain: BeforePost still compares the total with the item's quantity,
    // and AfterPost writes the row. The list is then read again from the database.
    Q_LoteValidade.Post();
    Q_LoteValidade.CommitUpdates();
    abreLotes();
    Q_LoteValidade.Locate(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    Q_LoteValidade.Last();
    if (DBGrid2.CanFocus())
        DBGrid2.SetFocus();
}

void PaginaLoteValidade::b_ModificaLoteClick(ui::Component*)
{
    // A change made by the person must pass all checks, so the flag is cleared before the row
    // enters edit state.
    ClickAdiciona = false;
    Q_LoteValidade.Edit();
}

void PaginaLoteValidade::b_ExcluiLoteClick(ui::Component*)
{
    if (ui::MessageDlg(kPerguntaExclusao.toString(), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    Q_LoteValidade.Delete();
    // AfterDelete writes the deletion but does not touch the total, so the label is refreshed
    // here.
    abreTotal();
}

// The silent Abort also stops inserts the grid starts by itself, for example by moving past the
// last row, until gravaItem has set the tag.
void PaginaLoteValidade::Q_LoteValidadeBeforeInsert(db::Dataset&)
{
    if (Q_LoteValidade.Tag() == 0)
        throw ui::Abort();
}

void PaginaLoteValidade::Q_LoteValidadeAfterOpen(db::Dataset& d)
{
    if (db::Field* validade = d.FindField(QStringLiteral("DATA_VALIDADE")))
        validade->SetEditMask(kMascaraData.toString());
    if (db::Field* quantidade = d.FindField(QStringLiteral("QUANTIDADE")))
        quantidade->SetDisplayFormat(kFormatoQuantidade.toString());
}

// Shows the message, moves to the column at fault and always leaves by throwing, so code after a
// call can rely on the checked condition. The flag is set while the column changes, so
// DBGrid2ColExit ignores that exit, and it is restored when the exception passes.
void PaginaLoteValidade::recusa(const QString& mensagem, int coluna)
{
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    core::ScopedValue selecionando(m_saindoColuna, true);
    DBGrid2.SetSelectedIndex(coluna);
    throw ui::Abort();
}

void PaginaLoteValidade::Q_LoteValidadeBeforePost(db::Dataset& d)
{
    // Rows from the add button skip these four checks, as they start without a quantity, date or
    // factory lot number. The order counts: the null check of the date comes before the date is
    // compared.
    if (!ClickAdiciona) {
        const db::Field* quantidade = d.FieldByName(QStringLiteral("QUANTIDADE"));
        const db::Field* validade = d.FieldByName(QStringLiteral("DATA_VALIDADE"));
        if (quantidade->IsNull() || quantidade->AsDecimal().isZero())
            recusa(kQuantidadeZero.toString(), kColunaQuantidade);
        if (validade->IsNull())
            recusa(kValidadeNula.toString(), kColunaValidade);
        if (vazio(d.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))))
            recusa(kLoteNulo.toString(), kColunaLoteFabrica);
        // The date has to be strictly later than the server's time; an equal one is refused as
        // well. The server's clock is used, so the workstation's does not matter.
        if (!(RetornaDataHoraServidor() < validade->AsDateTime()))
            recusa(kValidadeVencida.toString(), kColunaValidade);
    }
    if (d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->IsNull()) {
        ui::MessageDlg(kSequencialNulo.toString(), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    // The excess is refused before the row is written, so that no lot beyond the item is stored.
    const db::Field* estoque = item().FindField(QStringLiteral("QUANTIDADE_UND"));
    // A missing or null item quantity is a limit of zero, so any positive total is refused. This
    // check also applies to rows from the add button.
    const text::Decimal limite = estoque && !estoque->IsNull() ? estoque->AsDecimal() : text::Decimal();
    if (!vazio(d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))) && totalComLote(d) > limite)
        recusa(kExcedeNota.toString(), kColunaQuantidade);
}

// Builds the statement that adds up the item's own lots and those transferred to it, each
// converted by its product. NVL turns a sum over no rows into 0. The only parameter is the item's
// key.
QStringList PaginaLoteValidade::SomaLotes()
{
    return { QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(S.QUANTIDADE), 0) QUANTIDADE"),
        QStringLiteral("  FROM (SELECT "
                       "NORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("               L.QUANTIDADE) QUANTIDADE"),
        QStringLiteral("          FROM NORVA_MAT.LOTE_VALIDADE L"),
        QStringLiteral("         WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT "
                       "NORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("               T.QUANTIDADE)"),
        QStringLiteral("          FROM NORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T, NORVA_MAT.LOTE_VALIDADE L"),
        QStringLiteral("         WHERE L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE"),
        QStringLiteral("           AND T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) S") };
}

// Gives the total as it would be after the post: the stored lots except this one, plus this row's
// values from DUAL. With lots of 10 and 5 in the base unit, changing the 5 to 7 gives 10 + 7 = 17;
// without the exclusion the old 5 would count too. A null quantity counts as 0.
text::Decimal PaginaLoteValidade::totalComLote(db::Dataset& lote)
{
    const db::Field* quantidade = lote.FieldByName(QStringLiteral("QUANTIDADE"));
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ NVL(SUM(T.QUANTIDADE), 0) QUANTIDADE",
            "  FROM (SELECT NORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(X.SEQUENCIAL_PRODUTO,",
            "               X.QUANTIDADE) QUANTIDADE", "          FROM NORVA_MAT.LOTE_VALIDADE X",
            "         WHERE X.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
            "           AND X.ID_LOTE_VALIDADE <> :ID_LOTE_VALIDADE", "        UNION ALL",
            "        SELECT NORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(X.SEQUENCIAL_PRODUTO,",
            "               R.QUANTIDADE)",
            "          FROM NORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA R, NORVA_MAT.LOTE_VALIDADE X",
            "         WHERE X.ID_LOTE_VALIDADE = R.ID_LOTE_VALIDADE",
            "           AND R.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
            "           AND X.ID_LOTE_VALIDADE <> :ID_LOTE_VALIDADE", "        UNION ALL",
            "        SELECT NORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(:SEQUENCIAL_PRODUTO,",
            "               :QUANTIDADE)", "          FROM DUAL) T" },
        { { "SEQUENCIAL_ITEM_ENTRADA", chaveItem() },
            { "ID_LOTE_VALIDADE", lote.FieldByName(QStringLiteral("ID_LOTE_VALIDADE"))->Value() },
            { "SEQUENCIAL_PRODUTO", lote.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value() },
            { "QUANTIDADE",
                quantidade->IsNull() ? QVariant(0.0) : QVariant::fromValue(quantidade->AsDecimal()) } });
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? text::Decimal() : q->Fields(0)->AsDecimal();
}

void PaginaLoteValidade::Q_LoteValidadeAfterPost(db::Dataset& d)
{
    // A row without a product is removed again, and the Abort keeps the lines below from running.
    // The delete fires AfterDelete, which applies and clears the cache.
    if (vazio(d.FieldByName(QStringLiteral("CODIGO_PRODUTO")))) {
        d.Delete();
        throw ui::Abort();
    }
    // Applying comes before committing, which clears the cache. The total is read last because its
    // query sees only what has reached the database.
    Q_LoteValidade.ApplyUpdates();
    Q_LoteValidade.CommitUpdates();
    abreTotal();
}

void PaginaLoteValidade::Q_LoteValidadeAfterDelete(db::Dataset&)
{
    Q_LoteValidade.ApplyUpdates();
    Q_LoteValidade.CommitUpdates();
}

void PaginaLoteValidade::DBGrid2ColExit(ui::Component*)
{
    // A refusal selects a column itself, which leaves the column again: that exit is not a post.
    if (m_saindoColuna)
        return;
    // The flag covers the rest of the method. A post below may be refused, and recusa then changes
    // the column, which fires this handler again; the test above ends that second call.
    core::ScopedValue saindo(m_saindoColuna, true);
    if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty())
        throw ui::Abort();
    const int coluna = DBGrid2.SelectedIndex();
    // The factory lot number and the last column end the entry of a row, so leaving them posts it.
    // If values are missing, BeforePost refuses the row and moves to the first one it finds.
    if (coluna == kColunaLoteFabrica || coluna == kColunaGerminacao) {
        if (vazio(Q_LoteValidade.FieldByName(QStringLiteral("CODIGO_PRODUTO")))) {
            Q_LoteValidade.Delete();
            throw ui::Abort();
        }
        if (emEdicao(Q_LoteValidade))
            Q_LoteValidade.Post();
        return;
    }
    // Leaving the quantity or the date posts only an existing row in which the date, quantity and
    // factory lot number are all filled. A half-filled row is left alone here, so the person can
    // move on to the next cell without a refusal.
    if ((coluna == kColunaQuantidade || coluna == kColunaValidade)
        && Q_LoteValidade.State() == db::DataSetState::Edit
        && !Q_LoteValidade.FieldByName(QStringLiteral("DATA_VALIDADE"))->IsNull()
        && !Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->IsNull()
        && !vazio(Q_LoteValidade.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))))
        Q_LoteValidade.Post();
}
