/*
 * Moves shipped boxes between two orders, an origin and a destination, each held either in the
 * local database or behind the @MASTER link. Both sides run the same code: leaving the order field
 * settles which database holds the order, leaving the product field opens its box list, and
 * Transfere gathers boxes from one list and hands them to transferencia::Transfere. PedidoExit has
 * to come before ItemExit and Transfere, since it sets the link the transfer uses. For an NF-e
 * cancellation the orders are preset, carregaPedidos does the move on show, FormClose records
 * whether the origin was emptied, and the undo runs without showing the dialog.
 */
#include "edoc/dialogs/ExportacaoProdutosExpedidos.h"

#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

constexpr QLatin1StringView kLocal { "LOCAL" };
constexpr QLatin1StringView kRemoto { "REMOTO" };

// Gives the suffix put after each table or function name in the SQL, so NORVA_VEN.PEDIDO%1 becomes
// NORVA_VEN.PEDIDO@MASTER for the remote side and stays NORVA_VEN.PEDIDO for the local one. Any
// other text, an empty link included, counts as local.
QString em(const QString& link)
{
    return link == kRemoto ? QStringLiteral("@MASTER") : QString();
}

// Must agree with em(): the transfer has to act on the same database the lists were read from, so
// both treat everything but kRemoto as local.
transferencia::Link linkDe(const QString& link)
{
    return link == kRemoto ? transferencia::Link::Remoto : transferencia::Link::Local;
}

// Shows the message and then leaves by exception, so callers need no return after it. Whatever
// must still happen, such as moving the focus or clearing a label, has to be done before the call.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    throw ui::Abort();
}

bool pergunta(const QString& texto)
{
    return ui::application().MessageBox(
               texto, QStringLiteral(".:: Confirmação ::."), ui::MB_YESNO | ui::MB_ICONQUESTION)
        == ui::IDYES;
}

// The customer's name of an order in the database of `link`; empty when the order is not there or
// is in a situation the side refuses.
QString nomeCliente(const QString& link, double pedido, bool origem, bool cancelamento)
{
    // The origin refuses only situation 'F', and with cancelamento not even that; the destination
    // refuses both 'F' and 'C'. Callers use the empty result as "not found here" and go on to the
    // next link.
    const QString s = em(link);
    auto q = NovaQuery();
    q->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ C.RAZAO_SOCIAL, P.CODIGO_EMPRESA"),
        QStringLiteral("  FROM NORVA_VEN.PEDIDO%1 P, NORVA_FIN.CLIENTE%1 C").arg(s),
        QStringLiteral(" WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        origem ? QStringLiteral("   AND (P.SITUACAO <> 'F' OR :CANCELAMENTO = 1)")
               : QStringLiteral("   AND P.SITUACAO NOT IN ('F', 'C')"),
    });
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    // The CANCELAMENTO parameter exists only in the origin's SQL text, so it is bound only there.
    if (origem)
        q->ParamByName(QStringLiteral("CANCELAMENTO"))->SetAsInteger(cancelamento ? 1 : 0);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
}

// The result of buscaItem. achado tells a missing row from a row whose product columns are null,
// which is what a destination order without items gives.
struct ItemPedido {
    bool achado = false;
    QString descricao;
    // Stays 0 when there is no item; ItemExit also uses 0 to mean the whole order.
    double sequencial = 0;
};

// An order's item by product code (0: any item); the destination also finds an order without items.
ItemPedido buscaItem(const QString& link, double pedido, double codigoProduto, bool destino)
{
    // The outer joins matter only for code 0. Take order 500 without items: code 0 yields one row
    // with null product columns and counts as found, while code 1234 compares null with 1234,
    // drops the row and finds nothing, even for the destination.
    const QString s = em(link);
    auto q = NovaQuery();
    q->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral("  FROM NORVA_VEN.PEDIDO%1 P, NORVA_VEN.ITEM_PEDIDO%1 I, NORVA_VEN.PRODUTO%1 PR")
            .arg(s),
        destino ? QStringLiteral(" WHERE I.SEQUENCIAL_PEDIDO(+) = P.SEQUENCIAL_PEDIDO")
                : QStringLiteral(" WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        destino ? QStringLiteral("   AND PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO")
                : QStringLiteral("   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND (:CODIGO_PRODUTO = 0 OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"),
    });
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(codigoProduto);
    q->Open();
    // Only the first row is used, so with code 0 the description and sequence belong to an
    // arbitrary item and serve only as proof that the order has a row.
    if (q->IsEmpty())
        return {};
    return { true, q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
        q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat() };
}

} // namespace

// Builds one side. The suffix keeps the component names of the two sides apart, the form owns
// every component, and the side's own panel is the parent of the rest, so moving or disabling the
// panel affects the whole side.
TF_ExportacaoProdutosExpedidos::Lado::Lado(TF_ExportacaoProdutosExpedidos& f, const char* sufixo)
    : painel(&f, QStringLiteral("pnl%1").arg(QString::fromLatin1(sufixo)))
    , lblPedido(&f, QStringLiteral("lblPedido%1").arg(QString::fromLatin1(sufixo)), &painel)
    , nedtPedido(&f, QStringLiteral("nedtPed%1").arg(QString::fromLatin1(sufixo)), &painel)
    , btnPesqPedido(&f, QStringLiteral("btnPesqPed%1").arg(QString::fromLatin1(sufixo)), &painel)
    , lblCliente(&f, QStringLiteral("lblCliente%1").arg(QString::fromLatin1(sufixo)), &painel)
    , lblItem(&f, QStringLiteral("lblItem%1").arg(QString::fromLatin1(sufixo)), &painel)
    , Edt_Item(&f, QStringLiteral("Edt_Item%1").arg(QString::fromLatin1(sufixo)), &painel)
    , btnPesqItem(&f, QStringLiteral("btnPesqItem%1").arg(QString::fromLatin1(sufixo)), &painel)
    , lblDescricaoItem(&f, QStringLiteral("lblDescricaoItem%1").arg(QString::fromLatin1(sufixo)), &painel)
    , grdCaixas(&f, QStringLiteral("grd%1").arg(QString::fromLatin1(sufixo)), &painel)
{
}

// Lays out the screen, wires the events of both sides through one loop and calls DoCreate last,
// when the layout and handlers are in place.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(ui::Component* AOwner)
    : TF_Single_Form(AOwner, QStringLiteral("TF_ExportacaoProdutosExpedidos"),
        QStringLiteral("F_ExportacaoProdutosExpedidos"))
{
    montaTela();
    OnShow = ui::bind(this, &TF_ExportacaoProdutosExpedidos::FormShow);
    OnClose = ui::bind(this, &TF_ExportacaoProdutosExpedidos::FormClose);
    // Each lambda copies the pointer to a side, not the loop variable's address. Origem and
    // Destino are members of the form, so the pointers stay valid as long as the handlers do.
    for (Lado* lado : { &Origem, &Destino }) {
        lado->nedtPedido.OnExit = [this, lado](ui::Component*) { PedidoExit(*lado); };
        lado->Edt_Item.OnExit = [this, lado](ui::Component*) { ItemExit(*lado); };
        lado->btnPesqPedido.OnClick = [this, lado](ui::Component*) { PesquisaPedido(*lado); };
        lado->btnPesqItem.OnClick = [this, lado](ui::Component*) { PesquisaItem(*lado); };
        lado->nedtPedido.OnKeyDown = [this, lado](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key == ui::VK_F3) {
                // Key is a reference: it is zeroed before the search opens so that F3 counts as
                // consumed and gets no further handling.
                Key = 0;
                PesquisaPedido(*lado);
            }
        };
        lado->Edt_Item.OnKeyDown = [this, lado](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key == ui::VK_F3) {
                Key = 0;
                PesquisaItem(*lado);
            }
        };
        // Open, scroll and close of either list all lead to habilitaBotoes, because the state of
        // every button depends on both lists and not just on the one that changed.
        lado->Q_Caixas.AfterOpen = [this](db::Dataset& d) {
            d.FieldByName(QStringLiteral("PESO"))->SetDisplayFormat(QStringLiteral("##,###,##0.0"));
            habilitaBotoes();
        };
        lado->Q_Caixas.AfterScroll = [this](db::Dataset&) { habilitaBotoes(); };
        lado->Q_Caixas.AfterClose = [this](db::Dataset&) { habilitaBotoes(); };
    }
    // The first argument is the direction, true for origin to destination; the second is true for
    // all boxes and false for the selected rows only.
    btnOrigemDestino.OnClick = [this](ui::Component*) { Transfere(true, false); };
    btnOrigemDestinoTodos.OnClick = [this](ui::Component*) { Transfere(true, true); };
    btnDestinoOrigem.OnClick = [this](ui::Component*) { Transfere(false, false); };
    btnDestinoOrigemTodos.OnClick = [this](ui::Component*) { Transfere(false, true); };
    DoCreate();
}

void TF_ExportacaoProdutosExpedidos::montaTela()
{
    SetCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    SetBounds(0, 0, 1180, 620);
    SetWindowState(ui::wsMaximized);
    montaLado(Origem, 0);
    Origem.painel.SetAlign(ui::alLeft);
    Origem.lblPedido.SetCaption(QStringLiteral("Pedido Origem"));
    pnlBotoes.SetAlign(ui::alLeft);
    pnlBotoes.SetWidth(70);
    // The four buttons are stacked 40 apart, at 150, 190, 230 and 270. They start disabled and are
    // freed by habilitaBotoes once both lists are open.
    int y = 150;
    for (auto [botao, texto] : { std::pair { &btnOrigemDestino, ">" }, { &btnOrigemDestinoTodos, ">>" },
             { &btnDestinoOrigem, "<" }, { &btnDestinoOrigemTodos, "<<" } }) {
        botao->SetCaption(QString::fromLatin1(texto));
        botao->SetBounds(11, y, 48, 30);
        botao->SetEnabled(false);
        y += 40;
    }
    montaLado(Destino, 0);
    Destino.painel.SetAlign(ui::alClient);
    Destino.lblPedido.SetCaption(QStringLiteral("Pedido Destino"));
}

// Coordinates are relative to the side's panel, which is why both sides can be laid out with the
// same x of 0.
void TF_ExportacaoProdutosExpedidos::montaLado(Lado& lado, int x)
{
    lado.painel.SetWidth(555);
    lado.lblPedido.SetBounds(x + 8, 8, 110, 16);
    lado.lblPedido.SetFocusControl(&lado.nedtPedido);
    lado.nedtPedido.SetBounds(x + 8, 26, 100, 24);
    lado.nedtPedido.SetDecimals(0);
    lado.nedtPedido.SetShowSeparator(false);
    lado.btnPesqPedido.SetCaption(QStringLiteral("..."));
    lado.btnPesqPedido.SetBounds(x + 110, 26, 24, 24);
    lado.lblCliente.SetBounds(x + 140, 30, 400, 16);
    lado.lblCliente.SetCaption(QStringLiteral("-"));
    lado.lblItem.SetCaption(QStringLiteral("Produto"));
    lado.lblItem.SetBounds(x + 8, 56, 110, 16);
    lado.lblItem.SetFocusControl(&lado.Edt_Item);
    lado.Edt_Item.SetBounds(x + 8, 74, 100, 24);
    lado.Edt_Item.SetDecimals(0);
    lado.Edt_Item.SetShowSeparator(false);
    lado.btnPesqItem.SetCaption(QStringLiteral("..."));
    lado.btnPesqItem.SetBounds(x + 110, 74, 24, 24);
    lado.lblDescricaoItem.SetBounds(x + 140, 78, 400, 16);
    lado.lblDescricaoItem.SetCaption(QStringLiteral("<Todos>"));
    lado.grdCaixas.SetBounds(x + 8, 106, 540, 480);
    lado.grdCaixas.SetReadOnly(true);
    // Multiple selection is what feeds the single-arrow buttons: Transfere reads the grid's
    // SelectedRows for them.
    lado.grdCaixas.SetOptions(ui::dgTitles | ui::dgRowSelect | ui::dgMultiSelect);
    lado.grdCaixas.SetDataSource(&lado.DS_Caixas);
    lado.grdCaixas.AddColumn(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"));
    lado.grdCaixas.AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 220);
    lado.grdCaixas.AddColumn(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"));
    lado.grdCaixas.AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"));
    lado.grdCaixas.AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    lado.grdCaixas.AddColumn(QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF"));
    lado.grdCaixas.AddColumn(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("Seq Item Lote"));
}

// Opens the box list of a side for the order in its field, filtered by product code, where 0 lists
// every box. The filter applies to the product ordered (PP), while the PRODUTO column shows the
// product actually in the box (PE), so a box shipped with a substitute appears under the item it
// was shipped for. The MAX subquery keeps one row per box even when the entry tables hold several
// rows for its number.
void TF_ExportacaoProdutosExpedidos::abreCaixas(Lado& lado, const QString& link, double codigoProduto)
{
    const QString s = em(link);
    db::Query& q = lado.Q_Caixas;
    // Closing first fires AfterClose, so the transfer buttons go off while this side has no list,
    // unless they are locked.
    q.Close();
    q.SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ '%1' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, "
                       "L.NUMERO_CAIXA,")
            .arg(link),
        QStringLiteral("       L.SEQUENCIAL_PRODUTO,"),
        QStringLiteral(
            "       SUBSTR(LPAD(PE.CODIGO_PRODUTO, 8, '0') || ' - ' || PE.DESCRICAO, 1, 250) PRODUTO,"),
        QStringLiteral("       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE, I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO,"),
        QStringLiteral("       L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,"),
        QStringLiteral("       (SELECT MAX(NVL(T.CODIGO_SIF, LE.CODIGO_SIF))"),
        QStringLiteral("          FROM NORVA_PCP.LOTE_ENTRADA%1 LE, NORVA_PCP.ITEM_TABELA_PCP%1 T").arg(s),
        QStringLiteral("         WHERE LE.NUMERO_CAIXA = L.NUMERO_CAIXA"),
        QStringLiteral("           AND T.NUMERO_CAIXA(+) = LE.NUMERO_CAIXA) CODIGO_SIF"),
        QStringLiteral("  FROM NORVA_VEN.ITEM_PEDIDO_LOTE%1 L, NORVA_VEN.ITEM_PEDIDO%1 I,").arg(s),
        QStringLiteral("       NORVA_VEN.PRODUTO%1 PP, NORVA_VEN.PRODUTO%1 PE").arg(s),
        QStringLiteral(" WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral("   AND PP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND PE.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND (:CODIGO_PRODUTO = 0 OR PP.CODIGO_PRODUTO = :CODIGO_PRODUTO)"),
        QStringLiteral(" ORDER BY L.NUMERO_CAIXA"),
    });
    // The order number is read from the field at opening time. Later Close and Open calls in
    // Transfere run again with the same text and parameters.
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetAsFloat(static_cast<double>(lado.nedtPedido.Value()));
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(codigoProduto);
    q.Open();
}

// A direction is enabled when both lists are open and its source has boxes; an empty target is
// fine. With 3 boxes in the origin and an open but empty destination, ">" and ">>" are on and "<"
// and "<<" are off.
void TF_ExportacaoProdutosExpedidos::habilitaBotoes()
{
    // During an automatic cancellation the buttons must stay as carregaPedidos left them; without
    // this return, the next scroll or reopening of a list would enable them again.
    if (m_botoesTravados)
        return;
    const bool origem = Origem.Q_Caixas.Active();
    const bool destino = Destino.Q_Caixas.Active();
    const bool deOrigem = origem && !Origem.Q_Caixas.IsEmpty() && destino;
    const bool deDestino = destino && !Destino.Q_Caixas.IsEmpty() && origem;
    btnOrigemDestino.SetEnabled(deOrigem);
    btnOrigemDestinoTodos.SetEnabled(deOrigem);
    btnDestinoOrigem.SetEnabled(deDestino);
    btnDestinoOrigemTodos.SetEnabled(deDestino);
}

// True when at least one item of the order has a product marked as composed, either by its own
// column or by the COMPOSICAO_VIRTUAL function of the same database. NVL makes a null count as not
// composed.
bool TF_ExportacaoProdutosExpedidos::origemComposta(const QString& link, double pedido) const
{
    const QString s = em(link);
    auto q = NovaQuery();
    q->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ COUNT(*) QTDE"),
        QStringLiteral("  FROM NORVA_VEN.ITEM_PEDIDO%1 I, NORVA_VEN.PRODUTO%1 PR").arg(s),
        QStringLiteral(" WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND (NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1"),
        QStringLiteral("        OR NVL(NORVA_MAT.COMPOSICAO_VIRTUAL%1(PR.CODIGO_MATERIAL), 0) = 1)").arg(s),
    });
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0;
}

// True when at least one item's product appears in GRUPO_PRODUTO, in either the grouped or the
// substituted role. EXISTS counts an item once however many groups it is in.
bool TF_ExportacaoProdutosExpedidos::origemSimilar(const QString& link, double pedido) const
{
    const QString s = em(link);
    auto q = NovaQuery();
    q->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ COUNT(*) QTDE"),
        QStringLiteral("  FROM NORVA_VEN.ITEM_PEDIDO%1 I").arg(s),
        QStringLiteral(" WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_VEN.GRUPO_PRODUTO%1 G").arg(s),
        QStringLiteral("                WHERE G.SEQUENCIAL_PRODUTO_AGRUPADO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                   OR G.SEQUENCIAL_PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)"),
    });
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0;
}

// Looks the order up in the local database first and then in the remote one, and keeps the first
// that accepts it in lado.link. The lookup is skipped when the number has not changed since the
// last accepted exit.
void TF_ExportacaoProdutosExpedidos::PedidoExit(Lado& lado)
{
    const bool origem = &lado == &Origem;
    const double pedido = static_cast<double>(lado.nedtPedido.Value());
    if (pedido <= 0) {
        lado.lblCliente.SetCaption(QStringLiteral("-"));
    } else if (pedido != lado.pedidoAntigo) {
        // The old list and link belong to the previous order; they go before the search so that a
        // refused number cannot leave those boxes on screen under it.
        lado.Q_Caixas.Close();
        lado.link.clear();
        for (const QString& link : { QString(kLocal), QString(kRemoto) }) {
            const QString nome = nomeCliente(link, pedido, origem, executandoCancelamentoNFe);
            if (!nome.isEmpty()) {
                lado.lblCliente.SetCaption(nome);
                lado.link = link;
                break;
            }
        }
        // The focus moves before recusa because recusa throws. The throw also skips the update of
        // pedidoAntigo, so a refused number is looked up again on the next exit.
        if (lado.link.isEmpty()) {
            lado.lblCliente.SetCaption(QString());
            if (lado.nedtPedido.CanFocus())
                lado.nedtPedido.SetFocus();
            recusa(origem ? QStringLiteral("Pedido Inexistente ou já Faturado!")
                          : QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
        }
    }
    // Stands outside the lookup branch on purpose: the destination number may be unchanged while
    // the origin has since been set to the same order. Only the numbers are compared, not the
    // links.
    if (!origem && pedido > 0 && pedido == static_cast<double>(Origem.nedtPedido.Value())) {
        if (lado.nedtPedido.CanFocus())
            lado.nedtPedido.SetFocus();
        recusa(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    }
    lado.pedidoAntigo = pedido;
}

// Finds the product in the order, refuses what cannot be moved as a whole, and opens the side's
// box list. A product code of 0 stands for the entire order.
void TF_ExportacaoProdutosExpedidos::ItemExit(Lado& lado)
{
    const bool origem = &lado == &Origem;
    const double pedido = static_cast<double>(lado.nedtPedido.Value());
    if (pedido <= 0)
        return;
    const double codigo = static_cast<double>(lado.Edt_Item.Value());
    // Ends in recusa, so it never returns: the checks below rely on that to stop at the first
    // failure.
    const auto falha = [&lado](const QString& texto) {
        lado.lblDescricaoItem.SetCaption(QString());
        if (lado.Edt_Item.CanFocus())
            lado.Edt_Item.SetFocus();
        recusa(texto);
    };
    QString link;
    ItemPedido item;
    for (const QString& l : { QString(kLocal), QString(kRemoto) }) {
        // Only a destination in the local database may be an order that has no items yet; in the
        // remote one, and for the origin, a matching item must exist.
        item = buscaItem(l, pedido, codigo, !origem && l == kLocal);
        if (item.achado) {
            link = l;
            break;
        }
    }
    if (!item.achado)
        falha(QStringLiteral("Item Pedido inexistente!"));
    // Composed or similar products have to be matched to a destination item one by one, so code 0
    // is refused for such an origin. carregaPedidos avoids this refusal by not starting the
    // automatic move when vSimilarComposicao is true.
    if (origem && codigo == 0) {
        if (origemComposta(link, pedido))
            falha(QStringLiteral(
                "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
        if (origemSimilar(link, pedido))
            falha(QStringLiteral(
                "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
    }
    lado.lblDescricaoItem.SetCaption(codigo > 0 ? item.descricao : QStringLiteral("<Todos>"));
    // A positive value ties the transfer to one item, and 0 to the whole order; Transfere compares
    // the values of both sides.
    lado.nSeqItemPedido = codigo > 0 ? item.sequencial : 0;
    abreCaixas(lado, link, codigo);
    // Showing() is false when the undo runs without a window, and then the focus is left alone.
    if (Showing() && Destino.nedtPedido.CanFocus())
        Destino.nedtPedido.SetFocus();
}

// Lets the person pick an order from the local tables; the origin's list includes invoiced orders
// only during a cancellation.
void TF_ExportacaoProdutosExpedidos::PesquisaPedido(Lado& lado)
{
    const bool origem = &lado == &Origem;
    const QString sql = origem
        ? QStringLiteral("SELECT /*PRG #6174*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.NUMERO_PEDIDO "
                         "\"Nr. Pedido\",\n"
                         "       P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\"\n"
                         "  FROM NORVA_VEN.PEDIDO P, NORVA_FIN.CLIENTE C\n"
                         " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                         "   AND (P.SITUACAO <> 'F' OR :CANCELAMENTO = 1)")
        : QStringLiteral("SELECT /*PRG #6174*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO "
                         "\"Data Emissão\",\n"
                         "       C.RAZAO_SOCIAL \"Cliente\"\n"
                         "  FROM NORVA_VEN.PEDIDO P, NORVA_FIN.CLIENTE C\n"
                         " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                         "   AND P.SITUACAO <> 'F'");
    ValoresPesquisa valores;
    if (origem)
        valores = { { QStringLiteral("CANCELAMENTO"), executandoCancelamentoNFe ? 1 : 0 } };
    const QVariant escolha = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch, valores);
    // A null result means nothing was chosen, and the field keeps its value.
    if (escolha.isNull())
        return;
    lado.nedtPedido.SetValue(escolha.toDouble());
    // PedidoExit is called directly so that the customer and link are settled at once. A later
    // exit from the field with the same number finds pedidoAntigo equal and does not search again.
    PedidoExit(lado);
}

void TF_ExportacaoProdutosExpedidos::PesquisaItem(Lado& lado)
{
    const QString sql
        = QStringLiteral("SELECT /*PRG #6174*/ PR.CODIGO_PRODUTO \"Produto\", PR.DESCRICAO \"Descrição\"\n"
                         "  FROM NORVA_VEN.ITEM_PEDIDO I, NORVA_VEN.PRODUTO PR\n"
                         " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                         "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    const QVariant escolha = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch,
        { { QStringLiteral("SEQUENCIAL_PEDIDO"), static_cast<double>(lado.nedtPedido.Value()) } });
    if (escolha.isNull())
        return;
    // The chosen value is a product code, the same key buscaItem and abreCaixas filter by, and
    // ItemExit then opens the list without waiting for the field to lose focus.
    lado.Edt_Item.SetValue(escolha.toDouble());
    ItemExit(lado);
}

// Collects the boxes from the source list, checks both orders and hands everything to
// transferencia::Transfere in one call, then reloads the lists. Each refusal throws before that
// call, so nothing has been moved by then.
void TF_ExportacaoProdutosExpedidos::Transfere(bool paraDestino, bool todos)
{
    // 0 for selected boxes, 1 for all towards the destination, 2 for all towards the origin.
    nTodos = !todos ? 0 : paraDestino ? 1 : 2;
    if (!executandoCancelamentoNFe
        && !pergunta(todos
                ? QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de "
                                 "pedido origem/destino ?")
                : QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades "
                                 "dos itens de pedido origem/destino ?")))
        return;
    Lado& fonte = paraDestino ? Origem : Destino;
    Lado& alvo = paraDestino ? Destino : Origem;
    db::Query& lista = fonte.Q_Caixas;
    if (!lista.Active() || lista.IsEmpty()) {
        // In an undo an empty list just means there is nothing to bring back, so it aborts without
        // a message and DesfazerTransferenciaPedidoOrigemDestino absorbs it.
        if (vDesfazerTransferenciaPedido)
            throw ui::Abort();
        recusa(QStringLiteral("Nenhum Registro encontrado para transferir !"));
    }
    // Boxes of one chosen item need a chosen item to land in: source 812 with target 0 is refused,
    // while 0 on both sides passes as a transfer of whole orders.
    if (fonte.nSeqItemPedido > 0 && alvo.nSeqItemPedido == 0)
        recusa(QStringLiteral("Selecione o item de destino!"));
    std::vector<transferencia::Caixa> caixas;
    // Copies the current row into a plain value, so the batch no longer depends on the cursor or
    // on the list being closed and reopened later.
    const auto caixaAtual = [&lista] {
        const auto f = [&lista](const char* n) { return lista.FieldByName(QString::fromLatin1(n)); };
        return transferencia::Caixa { f("ID_ITEM_PEDIDO_LOTE")->AsFloat(),
            f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), f("NUMERO_CAIXA")->AsFloat(),
            f("SEQUENCIAL_PRODUTO")->AsFloat(), f("PRODUTO")->AsString() };
    };
    lista.DisableControls();
    // Both loops below move the cursor; the bookmark puts the person back on the same row before
    // the controls are enabled again.
    const db::Bookmark onde = lista.GetBookmark();
    if (todos) {
        for (lista.First(); !lista.Eof(); lista.Next())
            caixas.push_back(caixaAtual());
    } else {
        const ui::DBGridBookmarks& selecao = fonte.grdCaixas.SelectedRows();
        for (int i = 0; i < selecao.Count(); ++i) {
            lista.GotoBookmark(selecao.Items(i));
            caixas.push_back(caixaAtual());
        }
    }
    lista.GotoBookmark(onde);
    lista.EnableControls();
    // Only the selection can come out empty here, since an empty list was already turned away
    // above.
    if (caixas.empty())
        recusa(QStringLiteral(
            "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    const double pedidoFonte = static_cast<double>(fonte.nedtPedido.Value());
    const double pedidoAlvo = static_cast<double>(alvo.nedtPedido.Value());
    if (pedidoFonte <= 0)
        recusa(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (pedidoAlvo <= 0)
        recusa(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    // The situation is read again because the order may have been invoiced after its field was
    // left. A cancellation skips this, as its origin may well be invoiced.
    if (!executandoCancelamentoNFe && nomeCliente(fonte.link, pedidoFonte, true, false).isEmpty())
        recusa(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));

    // Reloads only the lists that are open, so a destination not yet opened by carregaPedidos
    // stays closed.
    const auto reabre = [this] {
        for (Lado* l : { &Origem, &Destino })
            if (l->Q_Caixas.Active()) {
                l->Q_Caixas.Close();
                l->Q_Caixas.Open();
            }
    };
    transferencia::Resultado r;
    try {
        r = transferencia::Transfere(caixas, { pedidoFonte, linkDe(fonte.link) },
            { pedidoAlvo, linkDe(alvo.link) }, alvo.nSeqItemPedido, executandoCancelamentoNFe);
    } catch (...) {
        // The lists are reloaded on failure too, so the grids show what the database now holds;
        // the bare throw then passes the same exception on.
        reabre();
        throw;
    }
    reabre();
    // Refused products do not raise an error: the call returns normally and names them, and they
    // are listed one per line.
    if (!r.produtosRecusados.isEmpty())
        ui::MessageDlg(QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não "
                                      "puderam ser transferidos.\r")
                + r.produtosRecusados.join(u'\r'),
            ui::mtInformation, ui::mbOK);
}

// Entry point for an NF-e cancellation: presets both orders with product code 0 and shows the
// dialog modally, so it returns after FormClose has run. If either number is not positive it does
// nothing.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem <= 0 || ADestino <= 0)
        return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    Origem.nedtPedido.SetValue(AOrigem);
    Destino.nedtPedido.SetValue(ADestino);
    Origem.Edt_Item.SetValue(0);
    Destino.Edt_Item.SetValue(0);
    // vSimilarComposicao has to be known before the dialog shows, because carregaPedidos chooses
    // between the automatic and the item-by-item way by it. The first database holding the origin
    // decides, with invoiced orders accepted.
    for (const QString& link : { QString(kLocal), QString(kRemoto) })
        if (!nomeCliente(link, AOrigem, true, true).isEmpty()) {
            vSimilarComposicao = origemComposta(link, AOrigem) || origemSimilar(link, AOrigem);
            break;
        }
    // In an undo the flag was raised beforehand, so only the fields and flags are prepared and the
    // caller goes on without a window.
    if (!vDesfazerTransferenciaPedido)
        ShowModal();
}

void TF_ExportacaoProdutosExpedidos::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    carregaPedidos();
}

// Validates preset orders and locks their fields; in a cancellation with the dialog shown it also
// performs the whole transfer when the origin allows it. The undo calls it directly, because
// FormShow does not run for it.
void TF_ExportacaoProdutosExpedidos::carregaPedidos()
{
    for (ui::Button* b :
        { &btnOrigemDestino, &btnOrigemDestinoTodos, &btnDestinoOrigem, &btnDestinoOrigemTodos })
        b->SetEnabled(false);
    for (Lado* lado : { &Origem, &Destino })
        if (lado->nedtPedido.Value() > 0) {
            PedidoExit(*lado);
            lado->nedtPedido.SetEnabled(false);
        }
    if (executandoCancelamentoNFe && !vDesfazerTransferenciaPedido) {
        if (!vSimilarComposicao) {
            ItemExit(Origem);
            btnOrigemDestinoTodos.SetEnabled(true);
            // The check keeps an origin already emptied from raising the "nothing to transfer"
            // refusal on show.
            if (!Origem.Q_Caixas.IsEmpty())
                Transfere(true, true);
            // The destination list is opened only after the move, so it already includes the boxes
            // just transferred.
            ItemExit(Destino);
        }
        // A composed or similar origin is moved item by item by the person.
        for (ui::Control* c :
            std::initializer_list<ui::Control*> { &Origem.nedtPedido, &Destino.nedtPedido, &Origem.Edt_Item,
                &Destino.Edt_Item, &Origem.painel, &Destino.painel, &pnlBotoes, &btnDestinoOrigemTodos,
                &btnDestinoOrigem, &btnOrigemDestinoTodos, &Origem.btnPesqItem, &Destino.btnPesqItem })
            c->SetEnabled(vSimilarComposicao);
        // Set after the lists have been opened, since their events may have just enabled the
        // buttons; from here on habilitaBotoes leaves them alone.
        m_botoesTravados = !vSimilarComposicao;
        Origem.btnPesqPedido.SetEnabled(false);
        Destino.btnPesqPedido.SetEnabled(false);
    }
}

// Works out vFinalizadaTransferencia, which stays false outside a cancellation or without an
// origin. It is decided from fresh queries on the origin rather than from what the buttons did.
void TF_ExportacaoProdutosExpedidos::FormClose(ui::Component*, ui::TCloseAction&)
{
    vFinalizadaTransferencia = false;
    const double origem = static_cast<double>(Origem.nedtPedido.Value());
    if (!executandoCancelamentoNFe || origem <= 0)
        return;
    if (!vSimilarComposicao) {
        // With product code 0 the list covers the whole origin, so an empty list means every box
        // has left it.
        Origem.Edt_Item.SetValue(0);
        abreCaixas(Origem, Origem.link, 0);
        vFinalizadaTransferencia = Origem.Q_Caixas.IsEmpty();
        return;
    }
    // Item by item: finished when no item of the origin keeps a box.
    auto itens = NovaQuery();
    itens->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ DISTINCT PR.CODIGO_PRODUTO"),
        QStringLiteral("  FROM NORVA_VEN.ITEM_PEDIDO%1 I, NORVA_VEN.PRODUTO%1 PR").arg(em(Origem.link)),
        QStringLiteral(" WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
    });
    itens->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(origem);
    itens->Open();
    // An origin without items leaves the flag false.
    if (itens->IsEmpty())
        return;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        abreCaixas(Origem, Origem.link, itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsFloat());
        // One product with a box left is enough to stop. If product 101 has none and 205 still has
        // one, the loop returns at 205 and the flag stays false.
        if (!Origem.Q_Caixas.IsEmpty())
            return;
    }
    vFinalizadaTransferencia = true;
}

// Takes the boxes of a cancellation back from the destination to the origin without showing the
// dialog. Returns true when there is nothing to undo or the way is clear, and false when boxes
// must first be moved by hand.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem <= 0 || ADestino <= 0)
        return true;
    // Has to be raised before SetarPedidoOrigemDestino, which would otherwise open the dialog, and
    // before carregaPedidos, which would otherwise move the boxes forward again.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // Forces PedidoExit to look both orders up again: if this form already handled the same
    // numbers, it would otherwise skip the search and keep the earlier link.
    Origem.pedidoAntigo = Destino.pedidoAntigo = 0;
    carregaPedidos();
    // Composed or similar products are not moved back automatically; any box still in the
    // destination blocks the cancellation and the person is asked to transfer it.
    if (vSimilarComposicao) {
        auto resta = NovaQuery();
        resta->SQL().Assign({
            QStringLiteral("SELECT /*PRG #6174*/ COUNT(*) QTDE"),
            QStringLiteral("  FROM NORVA_VEN.ITEM_PEDIDO%1 I, NORVA_VEN.ITEM_PEDIDO_LOTE%1 L")
                .arg(em(Destino.link)),
            QStringLiteral(" WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"),
            QStringLiteral("   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        });
        resta->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(ADestino);
        resta->Open();
        if (resta->FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0) {
            ui::MessageDlg(
                QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da "
                               "expedição pra serem transferidos para o Pedido de Destino! Por favor, "
                               "clique novamente em \"Transferência Expedição\" de todos os Pedidos de "
                               "Destino"),
                ui::mtError, ui::mbOK);
            return false;
        }
        return true;
    }
    // Both calls run with product code 0, which opens the lists and leaves nSeqItemPedido at 0 on
    // both sides, as the whole-order transfer needs. They stand outside the try, so a refusal here
    // reaches the caller as an Abort.
    ItemExit(Origem);
    ItemExit(Destino);
    try {
        // The direction is reversed: the destination is the source and all its boxes go to the
        // origin. Only Abort is absorbed, so a failure of another kind in the transfer still
        // reaches the caller.
        Transfere(false, true);
    } catch (const ui::Abort&) {
        // An empty destination leaves nothing to undo.
    }
    return true;
}
