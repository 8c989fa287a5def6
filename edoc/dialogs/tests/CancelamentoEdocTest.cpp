/*
 * Drives the cancellation dialogs through a scripted host and database and checks which panels
 * they show, what they refuse, what they undo and what they report. The fixture answers statements
 * by pattern, and seleciona() reloads the invoice selection that the dialogs work on. A test first
 * registers with the host what is to happen while a form is open, then calls ShowModal, which runs
 * it. The scripted answers read exige, automatica and documentos when a statement arrives, so
 * these are set before the code that queries them.
 */
#include "edoc/dialogs/CancelamentoEdoc.h"

#include "edoc/support/GerenciadorSubstituto.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Row;
using ui::person::click;
using ui::person::fill;

const QString kJustificativa = QStringLiteral("Cliente desistiu da compra");

// The selected invoices (order 100 and, when asked, 110, both with reader items) and the company's
// sales parameters. Order 200 is an approved order with a shipping list and no boxes.
class Cancelamento : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    db::Query selecao { QString::fromLatin1(kDataBase) };
    db::Query parametros { QString::fromLatin1(kDataBase) };
    // The search form is created before pesquisaGlobal, which puts its pointer in
    // F_PesquisaGlobal5; being declared later, pesquisaGlobal is also destroyed first, while the
    // form still exists.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisaGlobal { F_PesquisaGlobal5, pesquisa.get() };
    // Answers for EXIGE_RECEPCAO_CANCELAMENTO and REALIZA_RECEPCAO_AUTO. The handler reads them at
    // the time of the query, so a test can change them after the constructor has run.
    double exige = 1, automatica = 0;
    // Rows answered to SELECAO_TESTE, with their values in the column order of its handler; a
    // change shows in selecao once the query is closed and opened again.
    std::vector<Row> documentos;

    Cancelamento()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        server.addHandler("FROM SELECAO_TESTE", [this](db::scripted::Call&) {
            return Answer::result(
                { { "SEQUENCIAL_NOTA", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "NUMERO_DOCUMENTO", FieldType::Float }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
                    { "QTD_ITENS_LEITOR", FieldType::Float }, { "ID_RECEPCAO_PRODUTO", FieldType::Float },
                    { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Float },
                    { "FINALIZADA_TRANFERENCIA_PEDIDO", FieldType::Float } },
                documentos);
        });
        server.addResult(
            "FROM PARAMETROS_VENDAS_TESTE", { { "UTILIZA_NFE", FieldType::Float } }, { { 1.0 } });
        server.addHandler("EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO", [this](db::scripted::Call&) {
            return Answer::result({ { "EXIGE_RECEPCAO_CANCELAMENTO", FieldType::Float },
                                      { "REALIZA_RECEPCAO_AUTO", FieldType::Float } },
                { { exige, automatica } });
        });
        server.addResult("MAX\\(R.EXPEDIDO\\)",
            { { "QTDE", FieldType::Float }, { "EXPEDIDO", FieldType::Float },
                { "CAIXAS_ROMANEIO", FieldType::Float }, { "CAIXAS_PEDIDO", FieldType::Float } },
            { { 1.0, 0.0, 0.0, 0.0 } });
        server.addResult("SIMILARES",
            { { "COMPOSTOS", FieldType::Float }, { "SIMILARES", FieldType::Float } }, { { 0.0, 0.0 } });
        server.addResult(
            "^SELECT COUNT\\(\\*\\) QTDE FROM NORVA_VEN.ITEM_PEDIDO_LOTE L, NORVA_VEN.ITEM_PEDIDO I WHERE",
            { { "QTDE", FieldType::Float } }, { { 0.0 } });
        // What the undo of the transfer form reads: order 100 local, no box at the destination.
        server.addResult("C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM NORVA_VEN.PEDIDO P,",
            { { "RAZAO_SOCIAL" }, { "CODIGO_EMPRESA", FieldType::Float } },
            { { QStringLiteral("CLIENTE"), 1.0 } });
        server.addResult("ROMANEIO_COMPOSICAO", { { "QTDE", FieldType::Float } }, { { 0.0 } });
        server.addResult("GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO_AGRUPADO = I.SEQUENCIAL_PRODUTO OR",
            { { "QTDE", FieldType::Float } }, { { 0.0 } });
        server.addResult("PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO",
            { { "DESCRICAO" }, { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float } },
            { { QStringLiteral("COSTELA"), 1.0 } });
        // The list of boxes comes back empty, so the undo has none to move. The tests recognise
        // the undo by this statement having been sent and by its first parameter, the order
        // number.
        server.addResult("TIPO, L.ID_ITEM_PEDIDO_LOTE",
            { { "TIPO" }, { "ID_ITEM_PEDIDO_LOTE", FieldType::Float },
                { "SEQUENCIAL_ITEM_PEDIDO", FieldType::Float }, { "NUMERO_CAIXA", FieldType::Float },
                { "SEQUENCIAL_PRODUTO", FieldType::Float }, { "PRODUTO" }, { "PESO", FieldType::Float } },
            {});
        // Reception 78 is closed and belongs to the invoices; 77 is not closed.
        server.addHandler("R.TIPO_RECEPCAO = 'N'", [](db::scripted::Call& c) {
            // Two statements share the pattern. The look-up list asks for DATA_RECEPCAO and is
            // offered reception 78; the check counts, and gets 1 for 78 and 0 for another number
            // such as 77, which makes the dialog refuse it.
            if (c.sql().contains(QStringLiteral("DATA_RECEPCAO")))
                return Answer::result({ { "Nº Recepção Física", FieldType::Float }, { "Data Recepção" } },
                    { { 78.0, QStringLiteral("02/05/2024") } });
            return Answer::result({ { "QTDE", FieldType::Float } },
                { { c.value("ID_RECEPCAO_PRODUTO").toDouble() == 78 ? 1.0 : 0.0 } });
        });
        server.addResult("E.NOME_FANTASIA",
            { { "Nº Pedido Destino", FieldType::Float }, { "Cliente", FieldType::Float }, { "Nome Fantasia" },
                { "Data Emissao" } },
            { { 200.0, 41.0, QStringLiteral("AÇOUGUE CENTRAL"), QStringLiteral("10/05/2024") },
                { 220.0, 42.0, QStringLiteral("CASA DE CARNES"), QStringLiteral("11/05/2024") } });
        parametros.SQL().Add(QStringLiteral("SELECT UTILIZA_NFE FROM PARAMETROS_VENDAS_TESTE"));
        parametros.Open();
    }
    // The body runs before the members are destroyed, so what the application owns is freed while
    // the queries, host and server are still there.
    ~Cancelamento() override { ui::application().freeOwned(); }

    // Loads comLeitor documents with reader items plus one without. For 2 these are invoices 9000
    // and 9001 (numbers 1500 and 1501, orders 100 and 110, two reader items) and then 9100 (number
    // 1600, order 150, none). Call it before building the dialog that is given selecao.
    void seleciona(int comLeitor)
    {
        documentos.clear();
        for (int i = 0; i < comLeitor; ++i)
            documentos.push_back({ 9000.0 + i, 1.0, 1500.0 + i, 100.0 + 10 * i, 2.0, {}, {}, 0.0 });
        // This extra document has QTD_ITENS_LEITOR 0. It gives the dialog's filter something to
        // leave out: with comLeitor 1 the query holds two rows and the filtered grid must count
        // one.
        documentos.push_back({ 9100.0, 1.0, 1600.0, 150.0, 0.0, {}, {}, 0.0 });
        selecao.Close();
        selecao.SQL().Assign({ QStringLiteral("SELECT * FROM SELECAO_TESTE") });
        selecao.SetCachedUpdates(true);
        selecao.Open();
    }

    struct Relato {
        TDadosCancelamento dados;
        bool varios = false;
    };
};

// In the table, the motive panel needs the shipping tab and at least one document with reader
// items. One such document uses the single fields: the destination, and the reception when it is
// required. Two use the grid, and then just when something has to be asked: a required reception,
// automatic reception or new billing.
TEST_F(Cancelamento, ThePanelsFollowTheDocumentsTheMotiveAndTheParameters)
{
    const struct {
        bool aba;
        int comLeitor;
        double exige, automatica;
        bool novo;
        bool motivo, recepcao, destino, documentos;
    } casos[] = {
        { false, 1, 1, 0, false, false, false, false, false },
        { true, 1, 1, 0, false, true, true, true, false },
        { true, 1, 0, 0, false, true, false, true, false },
        { true, 2, 1, 0, false, true, false, false, true },
        { true, 2, 0, 0, false, true, false, false, false },
        { true, 2, 0, 0, true, true, false, false, true },
        { true, 2, 0, 1, false, true, false, false, true },
        { true, 0, 1, 0, false, false, false, false, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.aba << c.comLeitor << c.exige << c.automatica << c.novo);
        exige = c.exige;
        automatica = c.automatica;
        seleciona(c.comLeitor);
        TF_eDocNFeCancelamento d(nullptr, selecao, parametros, c.aba, {});
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [&](ui::Form&) {
            if (c.novo)
                click(d.rdbNovoFaturamento);
            EXPECT_EQ(d.pnlMotivoCancelamento.Visible(), c.motivo);
            EXPECT_EQ(d.pnlRecepcaoFisica.Visible(), c.recepcao);
            EXPECT_EQ(d.pnlPedidoDestino.Visible(), c.destino);
            EXPECT_EQ(d.pnlDocumentosItensLeitor.Visible(), c.documentos);
            // This flag follows the grid rather than the number of documents: the fifth case has
            // two with reader items but nothing to ask, and expects false.
            EXPECT_EQ(d.vVariosDocumentosComLeitor, c.documentos);
            // The grid lists only the documents with reader items while the dialog is open.
            if (selecao.Filtered()) {
                EXPECT_EQ(selecao.RecordCount(), c.comLeitor);
            }
            d.SetModalResult(ui::mrCancel);
        });
        d.ShowModal();
        // selecao belongs to the caller and is used again by the next case, so the dialog has to
        // take its filter off before ShowModal returns.
        EXPECT_FALSE(selecao.Filtered());
    }
}

// The in-process twin hands its data over on confirmation and again when it is destroyed.
TEST_F(Cancelamento, TheInProcessDialogReportsOnConfirmationAndOnDestruction)
{
    seleciona(1);
    // Declared outside the block so that it outlives the dialog, whose destructor still calls the
    // lambda that writes to it.
    std::vector<TDadosCancelamento> relatos;
    {
        // The callback gets a plain component and reaches the data through a cast to
        // IDialogoCancelamento. On destruction the cast still needs the object's own type, so the
        // report has to be sent before the part that implements the interface is destroyed.
        TF_eDocNFeCancelamento d(nullptr, selecao, parametros, false, [&relatos](ui::Component* sender) {
            relatos.push_back(dynamic_cast<IDialogoCancelamento*>(sender)->informacoesCancelamento());
        });
        d.imprime = 1;
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [&](ui::Form&) {
            // The limit is checked at its edge: "Quatorze letra" has 14 characters and is refused
            // with this message, "Quinze letras!!" has 15 and passes. A refusal leaves the form
            // open and calls no callback.
            host.expectMessage(
                QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), ui::mrOk, ui::mtError);
            fill(d.MemoJustificativaCancelamento, QStringLiteral("Quatorze letra"));
            click(d.B_OK);
            EXPECT_TRUE(relatos.empty());
            fill(d.MemoJustificativaCancelamento, QStringLiteral("Quinze letras!!"));
            click(d.B_OK);
        });
        d.ShowModal();
        ASSERT_EQ(relatos.size(), 1u);
        EXPECT_TRUE(relatos[0].cancelamento_nota);
        EXPECT_EQ(relatos[0].justificativa, u"Quinze letras!!");
        EXPECT_EQ(relatos[0].reimprime, 0); // the company uses NF-e
        // The motive panel is hidden with aba false; "D" is what the dialog reports when no motive
        // has been clicked.
        EXPECT_EQ(relatos[0].motivo, u"D");
    }
    // The second report comes from the destructor at the end of the block and carries
    // cancelamento_nota false, even after a confirmation. A receiver that kept just the last
    // report would lose the confirmation.
    ASSERT_EQ(relatos.size(), 2u);
    EXPECT_FALSE(relatos[1].cancelamento_nota);
    EXPECT_EQ(relatos[1].reimprime, 0);
}

// "Novo Faturamento" is refused before the boxes moved; closing unconfirmed undoes the transfer to
// the destination typed.
TEST_F(Cancelamento, NewBillingWaitsForTheTransferAndAnUnconfirmedCloseUndoesIt)
{
    seleciona(1);
    TF_eDocNFeCancelamento d(nullptr, selecao, parametros, true, {});
    host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [&](ui::Form&) {
        fill(d.MemoJustificativaCancelamento, kJustificativa);
        click(d.rdbNovoFaturamento);
        EXPECT_TRUE(d.edtPedidoDestino.Enabled());
        EXPECT_TRUE(d.btnTranferenciaExpedicao.Visible());
        fill(d.edtPedidoDestino, QStringLiteral("200"));
        host.expectMessage(
            QStringLiteral(
                "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                "\"Transferência Expedição."),
            ui::mrOk, ui::mtWarning);
        click(d.B_OK);
        // Emptied so that the search after ShowModal sees statements sent from the close onwards,
        // not those of typing the destination or of the refused confirmation.
        server.clearLog();
        d.Close();
    });
    d.ShowModal();
    // An expectation that was not used stays in pending(), so an empty list shows that both the
    // form and the warning appeared.
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_FALSE(d.vCancelar);
    bool desfeito = false;
    for (const auto& e : server.statements("TIPO, L.ID_ITEM_PEDIDO_LOTE"))
        desfeito = desfeito || e.params.at(0).value.toDouble() == 200;
    EXPECT_TRUE(desfeito) << server.transcript().join(u'\n').toStdString();
}

// The boxes of each document are moved by the row's button; Enter moves down the destination
// column; a destination changed after its transfer undoes that transfer first.
TEST_F(Cancelamento, TheGridMovesEachDocumentsBoxesToItsOwnDestination)
{
    seleciona(2);
    exige = 0;
    bool confirmado = false;
    TF_eDocNFeCancelamento d(nullptr, selecao, parametros, true, [&confirmado](ui::Component* sender) {
        // Once true it stays true, because a report sent later can carry cancelamento_nota false.
        confirmado = confirmado
            || dynamic_cast<IDialogoCancelamento*>(sender)->informacoesCancelamento().cancelamento_nota;
    });
    // Grid rows count from 0 and records from 1, hence the + 1. The call also moves the query's
    // current record, so code that edits afterwards has to set the row again.
    const auto finalizada = [this](int linha) {
        selecao.SetRecNo(linha + 1);
        return selecao.FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsFloat();
    };
    // Registers the form and the closing message first, then presses the row's button, since both
    // appear during that click. The transfer form is simply closed; the success message shows that
    // the row counts as transferred.
    const auto transfere = [&](int linha) {
        host.expectForm(QStringLiteral("TF_ExportacaoProdutosExpedidos"), [](ui::Form& f) { f.Close(); });
        host.expectMessage(QStringLiteral("Transferência Concluída"), ui::mrOk, ui::mtInformation);
        d.viewDocumentos.clickCellButton(linha, &d.colBotaoTransferencia);
    };
    host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [&](ui::Form&) {
        fill(d.MemoJustificativaCancelamento, kJustificativa);
        click(d.rdbNovoFaturamento);
        ASSERT_TRUE(d.pnlDocumentosItensLeitor.Visible());
        EXPECT_FALSE(d.colRecepcao.Visible());
        EXPECT_TRUE(d.colPedidoDestino.Visible());
        EXPECT_TRUE(d.colTransferencia.IsCheckBox());
        EXPECT_TRUE(d.colBotaoTransferencia.Visible());
        EXPECT_FALSE(d.btnTranferenciaExpedicao.Visible());

        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this](ui::Form&) {
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Nº Pedido Destino"), 200.0));
            click(pesquisa->B_OK);
        });
        d.viewDocumentos.clickCellButton(0, &d.colPedidoDestino);
        EXPECT_EQ(selecao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsFloat(), 200);
        ui::person::press(d.grdDocumentos, QStringLiteral("Enter"));
        EXPECT_EQ(d.viewDocumentos.FocusedRowIndex(), 1);
        EXPECT_EQ(d.viewDocumentos.FocusedColumn(), &d.colPedidoDestino);
        // Enter has moved to the second row, so this gives order 110 its own destination, 210,
        // without a search.
        selecao.Edit();
        selecao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->SetAsFloat(210);
        selecao.Post();

        host.expectMessage(
            QStringLiteral(
                "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                "\"Transferência Expedição."),
            ui::mrOk, ui::mtWarning);
        click(d.B_OK);
        transfere(0);
        transfere(1);
        EXPECT_EQ(finalizada(0), 1);
        EXPECT_EQ(finalizada(1), 1);

        // Order 220 replaces 200 on the first row: the boxes come back from 200 first.
        server.clearLog();
        // finalizada(1) left the query on the second record, so row and column are set back before
        // editing.
        d.viewDocumentos.SetFocusedRowIndex(0);
        d.viewDocumentos.SetFocusedColumn(&d.colPedidoDestino);
        selecao.Edit();
        selecao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->SetAsFloat(220);
        // The new value is not posted by the test: leaving the cell with Enter is what makes the
        // dialog notice 220 and undo the transfer to 200.
        ui::person::press(d.grdDocumentos, QStringLiteral("Enter"));
        bool desfeito = false;
        for (const auto& e : server.statements("TIPO, L.ID_ITEM_PEDIDO_LOTE"))
            desfeito = desfeito || e.params.at(0).value.toDouble() == 200;
        EXPECT_TRUE(desfeito) << server.transcript().join(u'\n').toStdString();
        // The undo also clears the row's mark, so the first document has to be transferred again,
        // now to 220, before B_OK is accepted.
        EXPECT_EQ(finalizada(0), 0);
        transfere(0);
        click(d.B_OK);
    });
    d.ShowModal();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(confirmado);
}

// The reception is looked up with F3 in the single field and with the grid's button, and a
// reception typed into the grid is checked with the document's number in the refusal.
TEST_F(Cancelamento, TheReceptionIsLookedUpAndCheckedInTheFieldAndInTheGrid)
{
    // This registers an answer and opens nothing; the key press or button click that opens the
    // search must come right after it.
    const auto escolhe78 = [this] {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this](ui::Form&) {
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Nº Recepção Física"), 78.0));
            click(pesquisa->B_OK);
        });
    };
    seleciona(1);
    {
        TF_eDocNFeCancelamento d(nullptr, selecao, parametros, true, {});
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [&](ui::Form&) {
            escolhe78();
            ui::person::press(d.edtRecepcaoFisica, QStringLiteral("F3"));
            EXPECT_EQ(d.edtRecepcaoFisica.Text(), "78");
            d.SetModalResult(ui::mrCancel);
        });
        d.ShowModal();
    }
    seleciona(2);
    TF_eDocNFeCancelamento d(nullptr, selecao, parametros, true, {});
    host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [&](ui::Form&) {
        ASSERT_TRUE(d.colRecepcao.Visible());
        escolhe78();
        d.viewDocumentos.clickCellButton(0, &d.colRecepcao);
        EXPECT_EQ(selecao.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsFloat(), 78);
        // Row 1 is document 1500 + 1 = 1501, and the refusal must name it. The check runs as the
        // value is posted, so the message is registered before the edit.
        host.expectMessage(
            QStringLiteral("Documento Nº 1501, não será possível cancelar a Nota porque a "
                           "Recepção Física informada não foi Encerrado! Por favor, verifique!"),
            ui::mrOk, ui::mtWarning);
        d.viewDocumentos.SetFocusedRowIndex(1);
        selecao.Edit();
        selecao.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsFloat(77);
        selecao.Post();
        d.SetModalResult(ui::mrCancel);
    });
    d.ShowModal();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// A manager whose tab shows the shipping list and that records what the dialog reports.
class GerenciadorTeste : public TGerenciadorSubstituto {
public:
    GerenciadorTeste(db::Query& s, db::Query& p)
        : TGerenciadorSubstituto(Variante::Servidor)
        , m_s(s)
        , m_p(p)
    {
    }
    db::Query& Q_NFeSelecionada() override { return m_s; }
    db::Query& Q_ParametrosVendas() override { return m_p; }
    bool TabSheetRomaneioVisivel() const override { return true; }
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime, int recepcao,
        int destino, bool cancelamento) override
    {
        // The braces fill TDadosCancelamento by position. The arguments reimprime, recepcao and
        // destino are all int, so a swapped pair would compile and mix up the report.
        relatos.push_back({ justificativa, motivo, reimprime, recepcao, destino, cancelamento });
    }
    std::vector<TDadosCancelamento> relatos;

private:
    db::Query& m_s;
    db::Query& m_p;
};

// One dialog object is shown twice: leaving through B_Sair reports the typed text with
// cancelamento_nota false, and the second showing confirms without typing again. The count is
// taken after the dialog is destroyed, so unlike the in-process dialog this one adds no report
// from its destructor.
TEST_F(Cancelamento, TheServerDialogReportsOnExitAndThenOnConfirmation)
{
    seleciona(1);
    exige = 0;
    auto& gerenciador = *new GerenciadorTeste(selecao, parametros);
    {
        TF_eDocCancelamento d(gerenciador);
        host.expectForm(QStringLiteral("TF_eDocCancelamento"), [&](ui::Form&) {
            fill(d.MemoJustificativaCancelamento, kJustificativa);
            click(d.B_Sair);
        });
        d.ShowModal();
        host.expectForm(QStringLiteral("TF_eDocCancelamento"), [&](ui::Form&) { click(d.B_OK); });
        d.ShowModal();
    }
    ASSERT_EQ(gerenciador.relatos.size(), 2u);
    EXPECT_FALSE(gerenciador.relatos[0].cancelamento_nota);
    EXPECT_EQ(gerenciador.relatos[0].justificativa, kJustificativa);
    EXPECT_TRUE(gerenciador.relatos[1].cancelamento_nota);
    EXPECT_EQ(gerenciador.relatos[1].motivo, u"D");
}

} // namespace
