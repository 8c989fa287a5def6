/*
 * Moves boxes between two orders, each local or behind the MASTER link, by building SQL text whose
 * object names carry the link suffix. Transfere drives the work: for each box it finds a target
 * item, runs the statement from InstrucaoMovimento and notes the affected items in two lists of
 * NORVA.CLAUSULA_IN, 1 for source items and 2 for target items. After the last box atualizaItens
 * recalculates the items from those lists, and registraMovimento then updates the control rows.
 * The lists are shared state, so they must be cleared before the first box and filled before the
 * recalculation.
 */
#include "edoc/dialogs/TransferenciaCaixas.h"

#include <QSet>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

namespace transferencia {

namespace {

// The suffix that makes a table or package name reach the order's database.
QString em(Link link)
{
    // Goes right after the object name: NORVA_VEN.PEDIDO stays as it is for a local order and
    // becomes NORVA_VEN.PEDIDO@MASTER for a remote one.
    return link == Link::Remoto ? QStringLiteral("@MASTER") : QString();
}

// The box re-linked in place and its consistency recalculated, in the database of `s`.
QStringList atualizaNoLugar(const QString& s)
{
    // The box keeps its id, so the recalculation can use the same parameter as the update. It has
    // to come second, once the new link to the item is in place.
    return {
        QStringLiteral("  UPDATE NORVA_VEN.ITEM_PEDIDO_LOTE%1").arg(s),
        QStringLiteral("     SET SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral("   WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;"),
        QStringLiteral(
            "  NORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO%1(:ID_ITEM_PEDIDO_LOTE);")
            .arg(s),
    };
}

// The box copied into the target database under the target item with a new id there, and removed
// from the source database.
QStringList copiaEApaga(const QString& f, const QString& a)
{
    // The id comes from the target database's own sequence, as the source's id belongs to another
    // numbering. The insert must precede the delete because it reads the source row. Links to the
    // current account, reception and outgoing items and the return date are not carried over,
    // LIBERADO becomes 1 and the creating user is the session's. The box number is kept, so later
    // steps can still find the box by it.
    return {
        QStringLiteral("  SELECT NORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL%1 INTO V_ID FROM DUAL;").arg(a),
        QStringLiteral("  INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE%1").arg(a),
        QStringLiteral(
            "    (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO,"),
        QStringLiteral("     SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE, DATA_MOVIMENTACAO,"),
        QStringLiteral("     PESO_EMBALAGEM, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, DISTRIBUIDO,"),
        QStringLiteral("     ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, ID_LOTE_VALIDADE,"),
        QStringLiteral("     USUARIO_CRIACAO, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO)"),
        QStringLiteral(
            "  SELECT V_ID, :SEQUENCIAL_ITEM_PEDIDO, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO,"),
        QStringLiteral("         L.SEQUENCIAL_PRODUTO, NULL, L.QUANTIDADE, L.DATA_MOVIMENTACAO,"),
        QStringLiteral("         L.PESO_EMBALAGEM, NULL, NULL, L.DISTRIBUIDO,"),
        QStringLiteral("         NULL, NULL, 1, L.ID_LOTE_VALIDADE,"),
        QStringLiteral("         USER, L.ID_ITEM_PRATELEIRA, L.CODIGO_ALMOXARIFADO"),
        QStringLiteral("    FROM NORVA_VEN.ITEM_PEDIDO_LOTE%1 L").arg(f),
        QStringLiteral("   WHERE L.ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;"),
        QStringLiteral(
            "  DELETE NORVA_VEN.ITEM_PEDIDO_LOTE%1 WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;")
            .arg(f),
    };
}

// The target order's item for a product: the item of that product, or of its parent or its
// parent's parent in the composition; `item` (when above 0) is the only one that qualifies.
double itemDestino(const Pedido& alvo, double item, double produto)
{
    // Three searches are joined: the product itself, its parents and its grandparents. If product
    // 30 is part of 20 and 20 is part of 10, an item for 30, 20 or 10 qualifies. All tables are
    // read in the target order's database.
    const QString s = em(alvo.link);
    auto q = NovaQuery();
    // Repeated in each branch so that the order and the chosen item restrict all three; with ITEM
    // at 0 the second condition is true for each row.
    const QString filtro = QStringLiteral("     AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                                          " AND (:ITEM = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :ITEM)");
    q->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ X.SEQUENCIAL_ITEM_PEDIDO FROM ("),
        QStringLiteral("  SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NORVA_VEN.ITEM_PEDIDO%1 I").arg(s),
        QStringLiteral("   WHERE I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
        filtro,
        QStringLiteral("  UNION"),
        QStringLiteral(
            "  SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NORVA_VEN.ITEM_PEDIDO%1 I, NORVA_VEN.COMPOSICAO%1 C")
            .arg(s),
        QStringLiteral("   WHERE C.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO"),
        QStringLiteral("     AND I.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI"),
        filtro,
        QStringLiteral("  UNION"),
        QStringLiteral("  SELECT I.SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral(
            "    FROM NORVA_VEN.ITEM_PEDIDO%1 I, NORVA_VEN.COMPOSICAO%1 C1, NORVA_VEN.COMPOSICAO%1 C2")
            .arg(s),
        QStringLiteral("   WHERE C1.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO"),
        QStringLiteral("     AND C2.SEQUENCIAL_PRODUTO_FILHO = C1.SEQUENCIAL_PRODUTO_PAI"),
        QStringLiteral("     AND I.SEQUENCIAL_PRODUTO = C2.SEQUENCIAL_PRODUTO_PAI"),
        filtro,
        QStringLiteral(") X"),
    });
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(alvo.sequencial);
    q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
    q->Open();
    // Zero means that no item qualifies, and Transfere then leaves the box where it is. When
    // several qualify, the first row returned is used.
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat();
}

// Whether the source order's category keeps reception-consistency rows.
bool geraConsistencia(const Pedido& fonte)
{
    const QString s = em(fonte.link);
    auto q = NovaQuery();
    q->SQL().Assign({
        QStringLiteral("SELECT /*PRG #6174*/ NVL(C.GERA_CONSISTENCIA_ENTRADA, 0) GERA_CONSISTENCIA_ENTRADA"),
        QStringLiteral("  FROM NORVA_VEN.PEDIDO%1 P, NORVA_VEN.CATEGORIA_PEDIDO%1 C").arg(s),
        QStringLiteral(" WHERE C.CODIGO_CATEGORIA = P.CODIGO_CATEGORIA"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
    });
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(fonte.sequencial);
    q->Open();
    // A null flag counts as 0, and an order or category that is not found also gives false.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("GERA_CONSISTENCIA_ENTRADA"))->AsFloat() == 1;
}

// Deletes in the source order's database, matching both box and order, so rows of the same box
// under other orders remain.
void apagaConsistencia(const Pedido& fonte, double numeroCaixa)
{
    auto q = NovaQuery();
    q->SQL().Assign({
        QStringLiteral("DELETE /*PRG #6174*/ NORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO%1").arg(em(fonte.link)),
        QStringLiteral(" WHERE NUMERO_CAIXA = :NUMERO_CAIXA"),
        QStringLiteral("   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
    });
    q->ParamByName(QStringLiteral("NUMERO_CAIXA"))->SetAsFloat(numeroCaixa);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(fonte.sequencial);
    q->ExecSQL();
}

// The items that lost boxes (list 1) and those that received them (list 2), recalculated.
void atualizaItens(const Pedido& fonte, const Pedido& alvo, bool cancelamento)
{
    // Only the target side carries a link here. The source items are recalculated by the local
    // package, which is why list 1 is used only for a local source outside a cancellation.
    const QString a = em(alvo.link);
    QStringList bloco { QStringLiteral("BEGIN /*PRG #6174*/") };
    if (fonte.link == Link::Local && !cancelamento)
        bloco << QStringLiteral("  FOR R IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 1) LOOP")
              << QStringLiteral("    NORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(R.NUMERO);")
              << QStringLiteral("  END LOOP;");
    // The lists are read from the local database even when the target is remote. Each receiving
    // item is marked as shipped before the package recalculates it.
    bloco << QStringLiteral("  FOR R IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 2) LOOP")
          << QStringLiteral("    UPDATE NORVA_VEN.ITEM_PEDIDO%1 SET EXPEDIDO = 1").arg(a)
          << QStringLiteral("     WHERE SEQUENCIAL_ITEM_PEDIDO = R.NUMERO;")
          << QStringLiteral("    NORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO%1(R.NUMERO);").arg(a)
          << QStringLiteral("  END LOOP;") << QStringLiteral("END;");
    auto q = NovaQuery();
    q->SQL().Assign(bloco);
    q->ExecSQL();
}

// A move back between the same two orders removes the box's latest control row; any other move
// adds one, timed by the server's clock.
void registraMovimento(double numeroCaixa, double origem, double destino)
{
    // Only the first row is used, so the order matters: newest transfer first, with the higher id
    // deciding between equal times.
    auto ultimo = NovaQuery(
        {
            "SELECT /*PRG #6174*/ ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO",
            "  FROM NORVA_VEN.CONTROLE_ETIQUETA",
            " WHERE NUMERO_CAIXA = :NUMERO_CAIXA",
            " ORDER BY DATA_TRANSFERENCIA DESC, ID_CONTROLE_ETIQUETA DESC",
        },
        { { "NUMERO_CAIXA", numeroCaixa } });
    ultimo->Open();
    if (!ultimo->IsEmpty()) {
        const double o = ultimo->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))->AsFloat();
        const double d = ultimo->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsFloat();
        // The pair matches in either direction. If the latest row says 100 to 200 and the box now
        // goes from 200 to 100, that row is deleted and nothing is inserted, so the round trip
        // leaves no trace of itself.
        if ((o == origem && d == destino) || (o == destino && d == origem)) {
            NovaQuery({ "DELETE /*PRG #6174*/ NORVA_VEN.CONTROLE_ETIQUETA",
                          " WHERE ID_CONTROLE_ETIQUETA = :ID_CONTROLE_ETIQUETA" },
                { { "ID_CONTROLE_ETIQUETA",
                    ultimo->FieldByName(QStringLiteral("ID_CONTROLE_ETIQUETA"))->AsFloat() } })
                ->ExecSQL();
            return;
        }
    }
    // The control table and its sequence carry no link, so moves between remote orders are
    // recorded locally as well.
    NovaQuery(
        {
            "INSERT /*PRG #6174*/ INTO NORVA_VEN.CONTROLE_ETIQUETA",
            "  (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO,",
            "   DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)",
            "VALUES",
            "  (NORVA_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :NUMERO_CAIXA, :SEQUENCIAL_PEDIDO_ORIGEM,",
            "   :SEQUENCIAL_PEDIDO_DESTINO, SYSDATE, USER)",
        },
        { { "NUMERO_CAIXA", numeroCaixa }, { "SEQUENCIAL_PEDIDO_ORIGEM", origem },
            { "SEQUENCIAL_PEDIDO_DESTINO", destino } })
        ->ExecSQL();
}

} // namespace

// There are three shapes: a plain block when both orders are local, an update in place at MASTER
// when both are remote, and a copy followed by a delete when the move crosses. The choice depends
// on the links alone, so the text can be reused for each box.
QStringList InstrucaoMovimento(Link fonte, Link alvo)
{
    const QString f = em(fonte);
    const QString a = em(alvo);
    if (fonte == Link::Local && alvo == Link::Local) {
        QStringList bloco { QStringLiteral("BEGIN /*PRG #6174*/") };
        bloco << atualizaNoLugar(QString()) << QStringLiteral("END;");
        return bloco;
    }
    // The replication mode where the move writes: both databases when it crosses, MASTER alone
    // when both orders are there.
    QStringList liga, desliga;
    // Equal links can only mean MASTER at this point, since the local pair has already returned; f
    // is then @MASTER.
    for (const QString& onde :
        fonte == alvo ? QStringList { f } : QStringList { QString(), QStringLiteral("@MASTER") }) {
        liga << QStringLiteral("  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE%1;").arg(onde);
        desliga << QStringLiteral("  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE%1;").arg(onde);
    }
    QStringList bloco { QStringLiteral("DECLARE"), QStringLiteral("  V_ID NUMBER;"),
        QStringLiteral("BEGIN /*PRG #6174*/") };
    // The disabling lines are placed twice, after the move and in the exception handler, so the
    // mode is switched off on both ways out.
    bloco << liga << (fonte == alvo ? atualizaNoLugar(f) : copiaEApaga(f, a)) << desliga
          << QStringLiteral("EXCEPTION") << QStringLiteral("  WHEN OTHERS THEN");
    for (const QString& linha : desliga)
        bloco << QStringLiteral("  ") + linha;
    // Passes the error on after the clean-up. Without it the block would end normally and the
    // caller would count the box as moved.
    bloco << QStringLiteral("    RAISE;") << QStringLiteral("END;");
    return bloco;
}

// Refused products are reported in the result, while database errors leave as exceptions and give
// no result.
Resultado Transfere(const std::vector<Caixa>& caixas, const Pedido& fonte, const Pedido& alvo,
    double itemAlvo, bool cancelamento)
{
    Resultado r;
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    // Entries left from earlier use would otherwise be recalculated along with the items of this
    // move.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    // One query serves the whole loop; only its two parameters change from box to box.
    auto move = NovaQuery();
    move->SQL().Assign(InstrucaoMovimento(fonte.link, alvo.link));
    const bool consistencia = geraConsistencia(fonte);
    // The set only detects repeats, while the string list keeps the order: refused boxes of
    // products A, B, A are reported as A, B.
    QSet<QString> recusados;
    std::vector<double> movidas;
    for (const Caixa& caixa : caixas) {
        // With a target item chosen, a box is also refused when the order has an item for its
        // product but not that one.
        const double item = itemDestino(alvo, itemAlvo, caixa.sequencialProduto);
        if (item == 0) {
            if (!recusados.contains(caixa.produto)) {
                recusados.insert(caixa.produto);
                r.produtosRecusados << caixa.produto;
            }
            continue;
        }
        move->ParamByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE"))->SetAsFloat(caixa.idItemPedidoLote);
        move->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(item);
        move->ExecSQL();
        // The box's former item comes from the caller's list, as the row itself has already been
        // re-linked or deleted.
        InsereClausulaIn(1, caixa.sequencialItemPedido);
        InsereClausulaIn(2, item);
        // Only a box that left the source order takes its consistency rows with it.
        if (consistencia)
            apagaConsistencia(fonte, caixa.numeroCaixa);
        movidas.push_back(caixa.numeroCaixa);
    }
    // When all boxes were refused there is nothing to recalculate, and the transaction commits
    // without a move.
    if (!movidas.empty())
        atualizaItens(fonte, alvo, cancelamento);
    for (const double numeroCaixa : movidas)
        registraMovimento(numeroCaixa, fonte.sequencial, alvo.sequencial);
    transacao.commit();
    // Counts moved boxes, not items; boxes that were refused are left out.
    r.movidas = static_cast<int>(movidas.size());
    return r;
}

} // namespace transferencia
