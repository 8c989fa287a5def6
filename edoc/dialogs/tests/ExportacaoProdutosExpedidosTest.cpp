/*
 * Tests the form that moves shipped boxes between an origin and a destination order, with order
 * 200 reached through the MASTER link. The fixture behaves like a small database: caixaPedido says
 * which order holds each box, the move statement changes it, and the counting and listing handlers
 * read it back, so a test can check the result with caixasEm(). The tests enter through
 * SetarPedidoOrigemDestino, which moves the boxes and shows the form, through
 * DesfazerTransferenciaPedidoOrigemDestino, which brings them back without showing it, or through
 * ShowModal with orders typed or looked up.
 */
#include "edoc/dialogs/ExportacaoProdutosExpedidos.h"

#include <map>

#include "framework/C_PesquisaGlobal2.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Row;

struct PedidoTeste {
    // Which side of the link holds the order; a statement aimed at the other side does not find
    // it.
    bool remoto;
    const char* situacao;
    double item; // its one item, of product 10 (code 1)
};

// The invoiced order 100 is local, the open order 200 lives behind MASTER, 300 is cancelled. Two
// boxes of product 10 are shipped under order 100.
class Exportacao : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::map<double, PedidoTeste> pedidos { { 100, { false, "F", 1001 } }, { 200, { true, "A", 2001 } },
        { 300, { false, "C", 3001 } } };
    // Box number to the order that holds it now. It is the state the handlers share: the move
    // writes it, the box count and box list read it.
    std::map<double, double> caixaPedido { { 51, 100 }, { 52, 100 } };
    // While true, the composition count answers 1, which makes the undo refuse when boxes are
    // left.
    bool composta = false;

    static bool remota(const db::scripted::Call& c) { return c.text().contains(u"@MASTER"); }
    // Finds the order named by the parameter, if the statement looks on its side of the link:
    // order 200 is found with @MASTER in the text, and the same number without it gives nullptr,
    // as does an unknown order. The callers turn nullptr into an empty result.
    const PedidoTeste* pedido(const db::scripted::Call& c, const char* param = "SEQUENCIAL_PEDIDO") const
    {
        const auto it = pedidos.find(c.value(QString::fromLatin1(param)).toDouble());
        return it != pedidos.end() && it->second.remoto == remota(c) ? &it->second : nullptr;
    }

    Exportacao()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        server.addHandler("C.RAZAO_SOCIAL, P.CODIGO_EMPRESA", [this](db::scripted::Call& c) {
            std::vector<Row> linhas;
            if (const PedidoTeste* p = pedido(c)) {
                const QString s = QString::fromLatin1(p->situacao);
                // With a CANCELAMENTO parameter this is the origin's check: an invoiced order
                // passes just when the value is 1, a cancelled one passes either way. Without it,
                // it is the destination's check, and both F and C are refused. So 300 can be an
                // origin but not a destination.
                const bool aceito = c.hasParam(QStringLiteral("CANCELAMENTO"))
                    ? s != u"F" || c.value(QStringLiteral("CANCELAMENTO")).toInt() == 1
                    : s != u"F" && s != u"C";
                if (aceito)
                    linhas.push_back(
                        { QStringLiteral("CLIENTE %1").arg(c.value("SEQUENCIAL_PEDIDO").toInt()), 1 });
            }
            return Answer::result({ { "RAZAO_SOCIAL" }, { "CODIGO_EMPRESA", FieldType::Float } }, linhas);
        });
        server.addHandler("PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO", [this](db::scripted::Call& c) {
            std::vector<Row> linhas;
            const double codigo = c.value("CODIGO_PRODUTO").toDouble();
            // Code 0 asks for no particular product, so it finds the item just as code 1 does;
            // another code finds none.
            if (const PedidoTeste* p = pedido(c); p && (codigo == 0 || codigo == 1))
                linhas.push_back({ QStringLiteral("COSTELA BOVINA"), p->item });
            return Answer::result(
                { { "DESCRICAO" }, { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float } }, linhas);
        });
        server.addHandler("ROMANEIO_COMPOSICAO", [this](db::scripted::Call&) {
            return Answer::result({ { "QTDE", FieldType::Float } }, { { composta ? 1.0 : 0.0 } });
        });
        server.addResult("GRUPO_PRODUTO", { { "QTDE", FieldType::Float } }, { { 0.0 } });
        server.addHandler(
            "ITEM_PEDIDO_LOTE(@MASTER)? L WHERE L.SEQUENCIAL_ITEM_PEDIDO", [this](db::scripted::Call& c) {
                // Counts boxes by order alone, without asking which side of the link the statement
                // addresses; the optional @MASTER in the pattern lets one handler serve both.
                double n = 0;
                for (const auto& [caixa, p] : caixaPedido)
                    n += p == c.value("SEQUENCIAL_PEDIDO").toDouble() ? 1 : 0;
                return Answer::result({ { "QTDE", FieldType::Float } }, { { n } });
            });
        server.addHandler("TIPO, L.ID_ITEM_PEDIDO_LOTE", [this](db::scripted::Call& c) {
            std::vector<Row> linhas;
            // The lot id is the box number plus 1000, so box 51 is lot 1051; the move handler
            // subtracts the same 1000 to find the box again.
            if (const PedidoTeste* p = pedido(c))
                for (const auto& [caixa, dono] : caixaPedido)
                    if (dono == c.value("SEQUENCIAL_PEDIDO").toDouble())
                        linhas.push_back({ remota(c) ? QStringLiteral("REMOTO") : QStringLiteral("LOCAL"),
                            caixa + 1000, p->item, caixa, 10.0, QStringLiteral("00000001 - COSTELA BOVINA"),
                            18.5, QDateTime(QDate(2024, 5, 18), QTime(6, 0)), 1.0, 10.0, 10.0, 4471.0 });
            return Answer::result(
                { { "TIPO" }, { "ID_ITEM_PEDIDO_LOTE", FieldType::Float },
                    { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float }, { "NUMERO_CAIXA", FieldType::Float },
                    { "SEQUENCIAL_PRODUTO", FieldType::Float }, { "PRODUTO" }, { "PESO", FieldType::Float },
                    { "DATA_PRODUCAO", FieldType::DateTime }, { "QUANTIDADE", FieldType::Float },
                    { "PRODUTO_PEDIDO", FieldType::Float }, { "PRODUTO_EXPEDIDO", FieldType::Float },
                    { "CODIGO_SIF", FieldType::Float } },
                linhas);
        });
        server.addHandler("X.SEQUENCIAL_ITEM_PEDIDO FROM", [this](db::scripted::Call& c) {
            std::vector<Row> linhas;
            if (const PedidoTeste* p = pedido(c))
                linhas.push_back({ p->item });
            return Answer::result({ { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float } }, linhas);
        });
        server.addResult(
            "GERA_CONSISTENCIA_ENTRADA", { { "GERA_CONSISTENCIA_ENTRADA", FieldType::Float } }, { { 0.0 } });
        server.addHandler("ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE", [this](db::scripted::Call& c) {
            // Carries out the move: the item tells the new order and the lot id the box. Item 2001
            // with lot 1051 sets box 51 to order 200. The answer is one row affected even if no
            // item matches.
            for (const auto& [numero, p] : pedidos)
                if (p.item == c.value("SEQUENCIAL_ITEM_PEDIDO").toDouble())
                    caixaPedido[c.value("ID_ITEM_PEDIDO_LOTE").toDouble() - 1000] = numero;
            return Answer::affected(1);
        });
        server.addResult("ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM",
            { { "ID_CONTROLE_ETIQUETA", FieldType::Float }, { "SEQUENCIAL_PEDIDO_ORIGEM", FieldType::Float },
                { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Float } },
            {});
        for (const char* padrao :
            { "CLAUSULA_IN", "ATUALIZA_ITEM_PEDIDO", "INTO NORVA_VEN.CONTROLE_ETIQUETA" })
            server.addAffected(padrao, 1);
    }
    ~Exportacao() override { ui::application().freeOwned(); }

    int caixasEm(double pedido) const
    {
        int n = 0;
        for (const auto& [caixa, p] : caixaPedido)
            n += p == pedido ? 1 : 0;
        return n;
    }
};

// Cancellation mode: the invoiced origin is accepted, every box moves to the order behind MASTER
// without a question, and closing finds the transfer finished.
TEST_F(Exportacao, TheCancellationModeMovesEveryBoxAndFinishes)
{
    TF_ExportacaoProdutosExpedidos f(nullptr);
    host.expectForm(QStringLiteral("TF_ExportacaoProdutosExpedidos"), [&](ui::Form&) {
        EXPECT_EQ(f.Origem.lblCliente.Caption(), "CLIENTE 100");
        EXPECT_EQ(f.Destino.lblCliente.Caption(), "CLIENTE 200");
        EXPECT_EQ(f.Origem.lblDescricaoItem.Caption(), "<Todos>");
        // The boxes have already moved when the form appears: the origin's list is empty and the
        // destination's holds both.
        EXPECT_EQ(f.Origem.Q_Caixas.RecordCount(), 0);
        EXPECT_EQ(f.Destino.Q_Caixas.RecordCount(), 2);
        // The weight is 18.5 in the row and must be shown with a decimal comma.
        EXPECT_EQ(f.Destino.grdCaixas.cellText(0, 3), "18,5");
        EXPECT_FALSE(f.Origem.nedtPedido.Enabled());
        EXPECT_FALSE(f.btnDestinoOrigemTodos.Enabled());
        f.Close();
    });
    // This call shows the form itself, so the expectation above has to be registered first.
    f.SetarPedidoOrigemDestino(100, 200);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(f.vFinalizadaTransferencia);
    EXPECT_EQ(caixasEm(200), 2);
    // The pattern is the one the move handler answers to, so there is one entry per box. Because
    // order 200 is behind MASTER, the move includes an insert there.
    const auto moves = server.statements("ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_TRUE(moves[0].text.contains(u"INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER"))
        << moves[0].text.toStdString();
    EXPECT_EQ(server.statements("INTO NORVA_VEN.CONTROLE_ETIQUETA").size(), 2u);
}

// The undo never shows the form: all boxes come back; a composed origin with boxes left refuses.
TEST_F(Exportacao, TheUndoBringsTheBoxesBackOrRefusesAComposedOrigin)
{
    // Starts from the state a finished transfer leaves, with both boxes under 200.
    caixaPedido = { { 51, 200 }, { 52, 200 } };
    composta = true;
    {
        TF_ExportacaoProdutosExpedidos f(nullptr);
        host.expectMessage(
            QStringLiteral(
                "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                "Expedição\" de todos os Pedidos de Destino"),
            ui::mrOk, ui::mtError);
        EXPECT_FALSE(f.DesfazerTransferenciaPedidoOrigemDestino(100, 200));
        EXPECT_EQ(caixasEm(200), 2);
    }
    composta = false;
    TF_ExportacaoProdutosExpedidos f(nullptr);
    // The arguments keep the order of the transfer, origin 100 and destination 200, although the
    // boxes travel from 200 to 100.
    EXPECT_TRUE(f.DesfazerTransferenciaPedidoOrigemDestino(100, 200));
    EXPECT_EQ(caixasEm(100), 2);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // Nothing left to undo: silently true.
    TF_ExportacaoProdutosExpedidos g(nullptr);
    EXPECT_TRUE(g.DesfazerTransferenciaPedidoOrigemDestino(100, 200));
    // Origin 0 names no order; that too counts as nothing to undo.
    EXPECT_TRUE(f.DesfazerTransferenciaPedidoOrigemDestino(0, 200));
}

TEST_F(Exportacao, TheOrderFieldsRefuseWhatCannotTakePart)
{
    // Order 100 is refused because it is invoiced and the form was not opened for a cancellation;
    // 300 is cancelled, so it fails as a destination. A destino of 0 means the field is not
    // filled.
    const struct {
        double origem, destino;
        QString mensagem;
    } casos[] = {
        { 100, 0, QStringLiteral("Pedido Inexistente ou já Faturado!") },
        { 200, 300, QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!") },
        { 200, 200, QStringLiteral("Pedido de Origem e Destino iguais, verifique!") },
    };
    for (const auto& c : casos) {
        TF_ExportacaoProdutosExpedidos f(nullptr);
        host.expectForm(QStringLiteral("TF_ExportacaoProdutosExpedidos"), [&](ui::Form&) {
            host.expectMessage(c.mensagem, ui::mrOk);
            ui::person::fill(f.Origem.nedtPedido, QString::number(c.origem));
            if (c.destino > 0)
                ui::person::fill(f.Destino.nedtPedido, QString::number(c.destino));
            // The check runs when a field is left, so the focus moves on to make the last filled
            // field validate.
            ui::person::focus(f.Origem.Edt_Item);
            f.SetModalResult(ui::mrCancel);
        });
        f.ShowModal();
        EXPECT_TRUE(host.pending().isEmpty()) << c.mensagem.toStdString();
    }
    // The log is not cleared between cases, so this covers all three.
    EXPECT_TRUE(server.statements("ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE").empty());
}

// The search buttons (and F3) of each side look the order and then its item up, and the choice
// runs the field's exit as typing it does; outside the cancellation mode the origin's look-up
// leaves invoiced orders out.
TEST_F(Exportacao, TheSearchButtonsFillTheOrderAndTheItem)
{
    auto pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal2>> global { F_PesquisaGlobal2, pesquisa.get() };
    server.addResult("\"Nr. Pedido\"",
        { { "Pedido", FieldType::Float }, { "Nr. Pedido", FieldType::Float }, { "Data Emissão" },
            { "Cliente" } },
        { { 300.0, 5300.0, QStringLiteral("18/05/2024"), QStringLiteral("CLIENTE 300") } });
    server.addResult("P.SITUACAO <> 'F' \\)",
        { { "Pedido", FieldType::Float }, { "Data Emissão" }, { "Cliente" } },
        { { 200.0, QStringLiteral("19/05/2024"), QStringLiteral("CLIENTE 200") } });
    server.addResult("PR.CODIGO_PRODUTO \"Produto\"", { { "Produto", FieldType::Float }, { "Descrição" } },
        { { 1.0, QStringLiteral("COSTELA BOVINA") } });
    const auto escolhe = [&](const char* coluna, double valor) {
        // coluna and valor are captured by value because this inner lambda runs later, when the
        // search opens and escolhe has already returned.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&pesquisa, coluna, valor](ui::Form&) {
            ASSERT_TRUE(pesquisa->Query.Locate(QString::fromUtf8(coluna), valor));
            ui::person::click(pesquisa->B_OK);
        });
    };
    TF_ExportacaoProdutosExpedidos f(nullptr);
    host.expectForm(QStringLiteral("TF_ExportacaoProdutosExpedidos"), [&](ui::Form&) {
        escolhe("Pedido", 300);
        ui::person::click(f.Origem.btnPesqPedido);
        EXPECT_EQ(f.Origem.nedtPedido.Value(), 300);
        EXPECT_EQ(f.Origem.lblCliente.Caption(), "CLIENTE 300");
        escolhe("Produto", 1);
        ui::person::click(f.Origem.btnPesqItem);
        EXPECT_EQ(f.Origem.Edt_Item.Value(), 1);
        EXPECT_EQ(f.Origem.lblDescricaoItem.Caption(), "COSTELA BOVINA");
        escolhe("Pedido", 200);
        ui::person::press(f.Destino.nedtPedido, QStringLiteral("F3"));
        EXPECT_EQ(f.Destino.nedtPedido.Value(), 200);
        EXPECT_EQ(f.Destino.lblCliente.Caption(), "CLIENTE 200");
        f.SetModalResult(ui::mrCancel);
    });
    f.ShowModal();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto origem = server.statements("\"Nr. Pedido\"");
    ASSERT_EQ(origem.size(), 1u);
    // The value 0 says that this is not a cancellation, which keeps invoiced orders out of the
    // origin's list.
    EXPECT_EQ(origem[0].params.at(0).value.toInt(), 0);
    const auto itens = server.statements("PR.CODIGO_PRODUTO \"Produto\"");
    ASSERT_EQ(itens.size(), 1u);
    // The item search is limited to the order chosen just before it, so its first parameter must
    // be 300.
    EXPECT_EQ(itens[0].params.at(0).value.toDouble(), 300);
}

} // namespace
