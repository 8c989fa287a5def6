// The first generation's purchase orders: the order look-up completes the current line, "Limpar"
// empties the list, and every change of the list shows the items of the listed orders, which the
// selection list's key 0 holds for the query.

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace {

// Clearing, inserting and the query's :CHAVE must all use this same key, or the grid would show
// the items of another list.
constexpr int kChaveOrdens = 0;

} // namespace

// Only sets up the controls and the query text. The query stays closed here, since
// AtualizaItensCompra binds CHAVE and opens it.
void TF_Nota_Entrada_DE_PARA_Produtos::montaOrdens()
{
    b_add_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick);
    // The list is emptied as a whole, not an order at a time.
    b_exclui_ordem.SetVisible(false);
    B_LimpaOC.SetBounds(34, 18, 60, 24);
    B_LimpaOC.SetCaption(QStringLiteral("Limpar"));
    B_LimpaOC.SetHint(QStringLiteral("Limpa as ordens de compra"));
    B_LimpaOC.OnClick = ui::bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick);

    gbItensCompra.SetCaption(QStringLiteral("Itens Compra"));
    gbItensCompra.SetBounds(864, 4, 400, 200);
    cxGridItensCompra.SetAlign(ui::alClient);
    viewItensCompra.SetDataSource(&dsItensCompra);
    // The view lays its columns out once, when they are all made.
    const ui::GridUpdate montagem(viewItensCompra);
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    // Each campo must match a column or alias of the SELECT below. It also ends the grid column's
    // name, so it cannot repeat.
    for (const Coluna& c : { Coluna { "ORDEM_COMPRA", "Ordem Compra" },
             Coluna { "CODIGO_MATERIAL", "Material" }, Coluna { "DESCRICAO", "Descrição" },
             Coluna { "QUANTIDADE", "Quantidade" }, Coluna { "UNIDADE", "Unidade" },
             Coluna { "VALOR_UNITARIO", "Valor Unitário" }, Coluna { "VALOR_TOTAL", "Valor Total" } }) {
        ui::GridDBColumn* coluna
            = viewItensCompra.CreateColumn(viewItensCompra.Name() + QString::fromLatin1(c.campo));
        coluna->SetFieldName(QString::fromLatin1(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetEditing(false);
    }
    // An order matches by its whole text, year, slash and number: 2015 and 123 match only a listed
    // "2015/123", so a line with the number alone brings no items.
    qryItensCompra.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG 1765*/ I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA ORDEM_COMPRA,"),
        QStringLiteral("       I.CODIGO_MATERIAL, M.NOME DESCRICAO, I.QUANTIDADE,"),
        QStringLiteral(
            "       I.CODIGO_UNIDADE_MEDIDA UNIDADE, I.PRECO_UNITARIO VALOR_UNITARIO, I.VALOR_TOTAL"),
        QStringLiteral("  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.V_MATERIAL M, NORVA.CLAUSULA_IN C"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
        QStringLiteral("   AND C.CHAVE = :CHAVE"),
        QStringLiteral("   AND C.CARACTER = I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA"),
        QStringLiteral(" ORDER BY I.ANO_ORDEM_COMPRA, I.NUMERO_ORDEM_COMPRA, I.CODIGO_MATERIAL"),
    });
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(ui::Component*)
{
    // Without a chosen order, neither the lines nor the grid are refreshed.
    if (!escolheOrdemCompra())
        return;
    BuscaDadosMaterial();
    AtualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(ui::Component*)
{
    // The orders are held twice, as rows here and as texts in Memo_OrdemCompra. Both are emptied
    // so that they agree; the grid's refresh reads only the texts.
    RxMemoryOrdemCompra.EmptyTable();
    Memo_OrdemCompra.clear();
    AtualizaItensCompra();
}

// Rewrites the key's rows from Memo_OrdemCompra and runs the query again. The old rows go first,
// or orders no longer listed would keep their items in the grid. An empty list leaves the join
// without rows, so the grid empties.
void TF_Nota_Entrada_DE_PARA_Produtos::AtualizaItensCompra()
{
    LimpaClausulaIn(kChaveOrdens);
    // Texts are trimmed because the query compares for equality: " 2015/123" would match nothing.
    // Blank lines add no row.
    for (const QString& ordem : std::as_const(Memo_OrdemCompra))
        if (!ordem.trimmed().isEmpty())
            InsereClausulaIn(kChaveOrdens, ordem.trimmed());
    db::Query& q = qryItensCompra;
    // CHAVE has the same value every time; only the rows behind it change, so the query must be
    // closed and reopened to read them.
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(kChaveOrdens);
    q.Open();
    q.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral(",0.00"));
    for (const char* campo : { "VALOR_UNITARIO", "VALOR_TOTAL" })
        q.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}
