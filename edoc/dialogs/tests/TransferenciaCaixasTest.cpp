/*
 * Runs transferencia::Transfere against a scripted Oracle server and reads the outcome from the
 * statement log. The fixture's maps decide what the database answers: itens says which products
 * the target order has, controles holds earlier transfers, and caixaQueFalha makes one move fail.
 * Tests fill these before the call, since the handlers look them up as the queries arrive. The
 * cases cover local and remote orders, rollback, refused products and a transfer that reverses an
 * earlier one.
 */
#include "edoc/dialogs/TransferenciaCaixas.h"

#include <map>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using transferencia::Caixa;
using transferencia::Link;
using transferencia::Pedido;

// The target order has items for the products 10 (item 2001) and 11 (item 2002, reached through the
// composition); product 99 has none. The source order's category keeps consistency rows.
class Transferencia : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // Product to target item. A product absent from the map yields an empty result, which is how a
    // refusal is provoked.
    std::map<double, double> itens { { 10, 2001 }, { 11, 2002 } };
    // The box's latest control row: id, origin and destination.
    std::map<double, std::array<double, 3>> controles;
    // Compared with the lot item id, not with the box number. caixas adds 1000 to the number, so
    // 1002 makes box 2 fail, and 0 matches none.
    double caixaQueFalha = 0;

    Transferencia()
    {
        database.Attach(connection);
        server.addHandler("X.SEQUENCIAL_ITEM_PEDIDO FROM", [this](db::scripted::Call& c) {
            std::vector<db::scripted::Row> linhas;
            if (const auto it = itens.find(c.value("SEQUENCIAL_PRODUTO").toDouble()); it != itens.end())
                linhas.push_back({ it->second });
            return Answer::result({ { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float } }, linhas);
        });
        // A result of 1 says the order's category keeps consistency rows, so their removal is part
        // of the transfers tested here.
        server.addResult(
            "GERA_CONSISTENCIA_ENTRADA", { { "GERA_CONSISTENCIA_ENTRADA", FieldType::Float } }, { { 1.0 } });
        // The row comes back as id, origin and destination, in the order of the array. A box
        // without an entry has no earlier transfer.
        server.addHandler("ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM", [this](db::scripted::Call& c) {
            std::vector<db::scripted::Row> linhas;
            if (const auto it = controles.find(c.value("NUMERO_CAIXA").toDouble()); it != controles.end())
                linhas.push_back({ it->second[0], it->second[1], it->second[2] });
            return Answer::result({ { "ID_CONTROLE_ETIQUETA", FieldType::Float },
                                      { "SEQUENCIAL_PEDIDO_ORIGEM", FieldType::Float },
                                      { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Float } },
                linhas);
        });
        // One pattern serves both shapes of the move: an update followed by the consistency
        // procedure, and an insert followed by a delete across the link. The optional @MASTER
        // covers a remote source.
        server.addHandler(
            "ATUALIZA_CONSIST_ITEM_RECEPCAO|ITEM_PEDIDO_LOTE(@MASTER)? WHERE ID_ITEM_PEDIDO_LOTE",
            [this](db::scripted::Call& c) {
                if (c.value("ID_ITEM_PEDIDO_LOTE").toDouble() == caixaQueFalha)
                    return Answer::failure(QStringLiteral("ORA-02049: tempo esgotado aguardando o bloqueio"));
                return Answer::affected(1);
            });
        for (const char* padrao : { "CLAUSULA_IN", "ATUALIZA_ITEM_PEDIDO", "CONSISTENCIA_ITEM_RECEPCAO",
                 "DELETE /\\*PRG #6174\\*/ NORVA_VEN.CONTROLE_ETIQUETA", "INTO NORVA_VEN.CONTROLE_ETIQUETA" })
            server.addAffected(padrao, 1);
    }

    // Builds boxes from pairs of number and product. The pair 1 and 10 gives lot item 1001, a
    // second field of 910, box 1, product 10 and the text "00000010 - PRODUTO 10".
    static std::vector<Caixa> caixas(std::initializer_list<std::pair<double, double>> numeroEProduto)
    {
        std::vector<Caixa> r;
        for (const auto& [numero, produto] : numeroEProduto)
            r.push_back({ numero + 1000, 900 + produto, numero, produto,
                QStringLiteral("%1 - PRODUTO %2")
                    .arg(static_cast<int>(produto), 8, 10, QChar(u'0'))
                    .arg(produto) });
        return r;
    }
    // Keeps transaction events whatever the filter, plus the statements containing it. Lines are
    // cut to 60 characters, which leaves START TRANSACTION, COMMIT and ROLLBACK whole, so they can
    // be compared exactly.
    QStringList eventos(const QString& filtro) const
    {
        QStringList r;
        for (const auto& e : server.log())
            if (e.kind != db::scripted::LogEntry::Kind::Statement || e.text.contains(filtro))
                r << e.line().left(60);
        return r;
    }
};

TEST_F(Transferencia, EachPairOfLinksMovesTheBoxesInOneTransaction)
{
    // When both orders are on the same side the lot item is updated in place. When the sides
    // differ it is inserted under a new sequence number on the target side and deleted from the
    // source side, so replication is switched in two places.
    const struct {
        Link fonte, alvo;
        std::vector<const char*> contem;
        int replicacao; // enables in the move block
    } casos[] = {
        { Link::Local, Link::Local,
            { "UPDATE NORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
                "NORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(:ID_ITEM_PEDIDO_LOTE)" },
            0 },
        { Link::Local, Link::Remoto,
            { "NORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER INTO V_ID",
                "INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER (", "FROM NORVA_VEN.ITEM_PEDIDO_LOTE L WHERE",
                "DELETE NORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE" },
            2 },
        { Link::Remoto, Link::Local,
            { "NORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL INTO V_ID", "INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE (",
                "FROM NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER L WHERE",
                "DELETE NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE ID_ITEM_PEDIDO_LOTE" },
            2 },
        { Link::Remoto, Link::Remoto,
            { "UPDATE NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER SET",
                "ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(:ID_ITEM_PEDIDO_LOTE)",
                "NORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;" },
            1 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.fonte) * 2 + static_cast<int>(c.alvo));
        // The four cases share one server, so without this the counts below would add up from case
        // to case.
        server.clearLog();
        const auto r = transferencia::Transfere(
            caixas({ { 1, 10 }, { 2, 11 } }), { 100, c.fonte }, { 200, c.alvo }, 0, false);
        EXPECT_EQ(r.movidas, 2);
        EXPECT_TRUE(r.produtosRecusados.isEmpty());
        // One block per box carries this condition, whichever shape the move takes.
        const auto moves = server.statements("ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE");
        ASSERT_EQ(moves.size(), 2u);
        const QString bloco = moves[0].text;
        for (const char* parte : c.contem)
            EXPECT_TRUE(bloco.contains(QString::fromLatin1(parte))) << parte << "\n" << bloco.toStdString();
        // The replication mode is left disabled on both paths out of the block.
        EXPECT_EQ(bloco.count(u"ENABLE_REPLICATION_MODE"), c.replicacao);
        // Each enable needs a disable on the normal path and another in the exception handler: 2
        // enables give 4 disables, 1 gives 2. A local move has neither, and so no handler.
        EXPECT_EQ(bloco.count(u"DISABLE_REPLICATION_MODE"), 2 * c.replicacao);
        EXPECT_EQ(bloco.contains(u"WHEN OTHERS THEN"), c.replicacao > 0) << bloco.toStdString();
        // The blocks differ in their bound values, not in how many there are.
        EXPECT_EQ(moves[1].params.size(), moves[0].params.size());
        // The target items are read where the target order lives.
        for (const auto& e : server.statements("X.SEQUENCIAL_ITEM_PEDIDO FROM"))
            EXPECT_EQ(e.text.contains(u"@MASTER"), c.alvo == Link::Remoto);
        const QStringList ev = eventos(QStringLiteral("PRG #6174"));
        ASSERT_FALSE(ev.isEmpty());
        EXPECT_EQ(ev.front(), "START TRANSACTION");
        EXPECT_EQ(ev.back(), "COMMIT");
        // A single commit for two boxes shows that they succeed or fail together.
        EXPECT_EQ(ev.count(QStringLiteral("COMMIT")), 1);
        EXPECT_EQ(server.statements("INTO NORVA_VEN.CONTROLE_ETIQUETA").size(), 2u);
        // This local list hides the fixture's map of the same name for the rest of the loop body.
        // The recalculation is a single statement however many boxes were moved.
        const auto itens = server.statements("ATUALIZA_ITEM_PEDIDO");
        ASSERT_EQ(itens.size(), 1u);
        // The source items are recalculated only from a local order.
        EXPECT_EQ(itens[0].text.contains(u"CHAVE = 1"), c.fonte == Link::Local);
        EXPECT_EQ(itens[0].text.contains(u"ATUALIZA_ITEM_PEDIDO@MASTER(R.NUMERO)"), c.alvo == Link::Remoto);
    }
}

TEST_F(Transferencia, AFailingMoveRollsEveryMoveBack)
{
    // Lot item 1002 belongs to box 2 of the two being moved.
    caixaQueFalha = 1002;
    EXPECT_THROW(transferencia::Transfere(
                     caixas({ { 1, 10 }, { 2, 11 } }), { 100, Link::Local }, { 200, Link::Remoto }, 0, false),
        std::exception);
    const QStringList ev = eventos(QStringLiteral("PRG #6174"));
    EXPECT_EQ(ev.back(), "ROLLBACK");
    EXPECT_FALSE(ev.contains(QStringLiteral("COMMIT")));
    // No control row may appear, not even for box 1, whose own move was not the one that failed.
    EXPECT_TRUE(server.statements("INTO NORVA_VEN.CONTROLE_ETIQUETA").empty());
}

// The boxes of a product the target order lacks stay, the product named once; the others move and
// are each recorded, and only they lose their consistency rows.
TEST_F(Transferencia, RefusedBoxesStayWhileTheOthersMoveAndAreRecorded)
{
    // Boxes 2 and 3 share product 99, which the target lacks, while 1 and 4 have items. Two boxes
    // move and the refused product is listed once, not once per box.
    const auto r = transferencia::Transfere(caixas({ { 1, 10 }, { 2, 99 }, { 3, 99 }, { 4, 11 } }),
        { 100, Link::Local }, { 200, Link::Local }, 0, true);
    EXPECT_EQ(r.movidas, 2);
    EXPECT_EQ(r.produtosRecusados, QStringList { QStringLiteral("00000099 - PRODUTO 99") });
    QList<double> consistencia, controle;
    // The first bound value is the box number, so the lists below show which boxes were touched
    // and in what order. The asterisks are escaped because the search text is a pattern.
    for (const auto& e : server.statements("DELETE /\\*PRG #6174\\*/ NORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"))
        consistencia << e.params.at(0).value.toDouble();
    for (const auto& e : server.statements("INTO NORVA_VEN.CONTROLE_ETIQUETA"))
        controle << e.params.at(0).value.toDouble();
    EXPECT_EQ(consistencia, (QList<double> { 1, 4 }));
    EXPECT_EQ(controle, (QList<double> { 1, 4 }));
    // Cancellation mode: the source items are left to the cancellation.
    EXPECT_FALSE(server.statements("ATUALIZA_ITEM_PEDIDO").at(0).text.contains(u"CHAVE = 1"));
}

TEST_F(Transferencia, AMoveBackDeletesTheEarlierControlRow)
{
    // The transfer below goes from 200 to 100, the exact reverse of this row. Box 1 therefore
    // loses control row 7 and gets no new one.
    controles[1] = { 7, 100, 200 }; // moved from 100 to 200 before
    // Box 2 also sits in order 200 but came from 300, so going to 100 is a new transfer: row 8
    // stays and a new row is written.
    controles[2] = { 8, 300, 200 }; // came from another order
    transferencia::Transfere(
        caixas({ { 1, 10 }, { 2, 10 } }), { 200, Link::Local }, { 100, Link::Local }, 2001, false);
    const auto apagados = server.statements("DELETE /\\*PRG #6174\\*/ NORVA_VEN.CONTROLE_ETIQUETA");
    ASSERT_EQ(apagados.size(), 1u);
    // The delete is bound to the control row's own id, 7, and not to the box number.
    EXPECT_EQ(apagados[0].params.at(0).value.toDouble(), 7);
    const auto novos = server.statements("INTO NORVA_VEN.CONTROLE_ETIQUETA");
    ASSERT_EQ(novos.size(), 1u);
    EXPECT_EQ(novos[0].params.at(0).value.toDouble(), 2);
    // The move is timed by the server's clock.
    EXPECT_TRUE(novos[0].text.contains(u"SYSDATE, USER")) << novos[0].text.toStdString();
}

} // namespace
