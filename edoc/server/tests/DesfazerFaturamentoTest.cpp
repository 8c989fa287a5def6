/*
 * Runs the undo of billing from the load tab and the trip tab against a scripted database. The
 * fixture answers the selection and tax-control statements from plain members, a test changes
 * those members and ticks rows, and the button's click handler does the rest. Results are read
 * from the statement log, above all the order of undo, release, commit and rollback, and from the
 * dialogs the host was told to expect. Expected messages must be queued before the click that
 * raises them, and the log is cleared just before the click so that it holds that run alone.
 */
#include "edoc/server/tests/CenarioRomaneio.h"

namespace {

using namespace test;

const QString kConfirmaNotas = QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
const QString kReentrega = QStringLiteral(
    "Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?");
const QString kConcluido = QStringLiteral("Processamento Concluído!");

// The load tab with the selection statements answered from the load's rows and the undo's blocks
// logged: the control rows of each outgoing invoice are those of `controles` (invoice -> entry item).
class DesfazerFaturamento : public RomaneioGerenciador {
protected:
    // Invoice 7102 has no entry here, so undoing its order releases nothing unless a test adds
    // one.
    std::map<int, std::vector<int>> controles { { 7101, { 4401 } }, { 7103, { 4402, 4403 } } };
    QString erroWebhook; // the webhook's look-up fails with this text
    QString erroExclusao; // the removal of control rows fails with this text

    DesfazerFaturamento()
    {
        // The handlers read the fixture's members when a statement runs, not when they are
        // registered, so a test can still change notas, controles or the error texts after
        // construction.
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = selecao();
            // Rows follow the order of notas whatever the order of the ids, which fixes the order
            // in which the orders are undone.
            std::vector<std::vector<QVariant>> r;
            for (const NotaRomaneio& n : notas)
                if (std::find(ids.begin(), ids.end(), n.id) != ids.end())
                    r.push_back({ n.id, n.situacao, n.reentrega, 0, n.numero });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "REENTREGA", FieldType::String }, { "CTE_IMPORTADO_TERCEIRO", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer } },
                r);
        });
        // A count of zero lets the undo go on; a text in erroWebhook makes this look-up fail
        // instead.
        server.addHandler("PRG #2852\\*", [this](db::scripted::Call&) {
            if (!erroWebhook.isEmpty())
                return Answer::failure(erroWebhook);
            return Answer::result(
                { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { 0 } });
        });
        server.addAffected("PRG #2848\\*", 1);
        // Looking up an invoice without controls gives an empty list, and so an empty result
        // rather than an error.
        server.addHandler("PRG #2855\\*", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            for (const int e : controles[c.value(QStringLiteral("P_NOTA_SAIDA")).toInt()])
                r.push_back({ e });
            return Answer::result({ { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Integer } }, r);
        });
        server.addHandler("PRG #2849\\*", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            // The control id is the entry item times ten, 4401 giving 44010, so that it cannot be
            // mistaken for the id returned by the availability query below.
            for (const int e : controles[c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toInt()])
                r.push_back({ e, 880, e * 10 });
            return Answer::result({ { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Integer },
                                      { "CODIGO_MATERIAL", FieldType::Integer },
                                      { "ID_CONTROLE_ICMSST_RETIDO", FieldType::Integer } },
                r);
        });
        // The control row to update is the entry item plus one: 4401 gives 4402, with 12.5 units
        // available. A test can thus tell that the update took its id and quantity from this
        // answer.
        server.addHandler("PRG #2850\\*", [](db::scripted::Call& c) {
            return Answer::result(
                { { "ID_CONTROLE_ICMSST_RETIDO", FieldType::Integer }, { "DISPONIVEL", FieldType::BCD } },
                std::vector<std::vector<QVariant>> {
                    { c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toInt() + 1,
                        QStringLiteral("12.5") } });
        });
        server.addAffected("PRG #2851\\*", 1);
        server.addHandler("PRG #2197\\*", [this](db::scripted::Call&) {
            return erroExclusao.isEmpty() ? Answer::affected(1) : Answer::failure(erroExclusao);
        });
        // The tab is opened last, when the statements above already have their answers.
        abreRomaneio();
    }

    // Sets the tick on every row, not only on those named: count gives 1 for a listed id and 0 for
    // the others. An empty set therefore clears the whole selection.
    void marca(std::set<int> ids)
    {
        db::Query& q = f->Q_Romaneio;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(ids.count(q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger()));
            q.Post();
        }
    }

    // The undo's statements and transaction events, in order.
    QStringList desfeito() const
    {
        // Only the undo (2848), the availability update (2851) and the removal of control rows
        // (2197) are kept. Look-ups are left out, so an extra query does not disturb the expected
        // sequences.
        static const QRegularExpression prg(QStringLiteral("PRG #(2848|2851|2197)\\*"));
        QStringList r;
        for (const QString& l : server.transcript())
            if (l == u"START TRANSACTION" || l.startsWith(QLatin1String("COMMIT")) || l == u"ROLLBACK")
                r << l;
            else if (const auto m = prg.match(l); m.hasMatch())
                r << m.captured(1);
        return r;
    }
};

// Billed, imported and redelivery rows pass outside typing; any other is refused with its tab's
// text, as is an empty selection.
TEST_F(DesfazerFaturamento, TheSituationCheckLetsBilledAndRedeliveryRowsPass)
{
    // An empty recusa means that the row must pass. The second and fourth cases differ only in
    // faturado, 7777 against 0, which shows that it is the billed order that lets an authorised
    // invoice through.
    const struct {
        const char* nome;
        QString situacao;
        QString reentrega;
        int faturado;
        QString recusa;
    } casos[] = {
        { "typing", QStringLiteral("D"), QStringLiteral("Não"), 0, {} },
        { "authorised, billed order", QStringLiteral("A"), QStringLiteral("Não"), 7777, {} },
        { "authorised redelivery", QStringLiteral("A"), QStringLiteral("Sim"), 0, {} },
        { "authorised", QStringLiteral("A"), QStringLiteral("Não"), 0,
            QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        notas[0].situacao = c.situacao;
        notas[0].reentrega = c.reentrega;
        notas[0].faturado = c.faturado;
        // Only the first invoice is ticked, so the changed row alone decides the outcome.
        marca({ 6101 });
        db::Query& selecao = *f->selecionarNFe();
        if (c.recusa.isEmpty()) {
            EXPECT_NO_THROW(f->verificaSelecaoFaturamento(selecao));
        } else {
            // The refusal has two halves, a warning shown to the user and then ui::Abort to end
            // the action without a further error.
            host.expectMessage(c.recusa, ui::mrOk, ui::mtWarning);
            EXPECT_THROW(f->verificaSelecaoFaturamento(selecao), ui::Abort);
        }
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
    marca({});
    host.expectMessage(QStringLiteral("Selecione uma nota para prosseguir!"), ui::mrOk, ui::mtWarning);
    EXPECT_THROW(f->verificaSelecaoFaturamento(*f->selecionarNFe()), ui::Abort);
    // The active page decides the wording: with nothing ticked, the trip tab asks for a CT-e
    // instead of an invoice.
    f->PageControl1.SetActivePage(&f->TabSheetViagem);
    host.expectMessage(QStringLiteral("Selecione um CTe para prosseguir!"), ui::mrOk, ui::mtWarning);
    EXPECT_THROW(f->verificaSelecaoFaturamento(*f->selecionarNFe()), ui::Abort);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The redelivery question only when a redelivery order of the load is left unticked.
TEST_F(DesfazerFaturamento, TheRedeliveryQuestionOnlyForAnUntickedRedelivery)
{
    notas[1].reentrega = QStringLiteral("Sim");
    notas[2].reentrega = QStringLiteral("Sim");
    // Closing and opening the query again makes the grid's rows take up the values just changed in
    // notas.
    f->Q_Romaneio.Close();
    f->Q_Romaneio.Open();
    const struct {
        const char* nome;
        std::set<int> marcados;
        bool pergunta;
    } casos[] = {
        { "one of two redeliveries", { 6101, 6102 }, true },
        { "both redeliveries", { 6102, 6103 }, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        marca(c.marcados);
        // The general confirmation comes first in both cases. What follows it is either the
        // redelivery question, answered No here, or the closing message.
        host.expectMessage(kConfirmaNotas, ui::mrYes, ui::mtConfirmation);
        if (c.pergunta)
            host.expectMessage(kReentrega, ui::mrNo, ui::mtConfirmation);
        else
            host.expectMessage(kConcluido, ui::mrOk, ui::mtInformation);
        server.clearLog();
        if (c.pergunta)
            EXPECT_THROW(f->btnDesfazerClick(&f->btnDesfazer), ui::Abort);
        else
            f->btnDesfazerClick(&f->btnDesfazer);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        // Answering No must leave the database alone, so no undo is logged; the other case logs
        // one for each of its two ticked orders.
        EXPECT_EQ(server.statements("PRG #2848").size(), c.pergunta ? 0u : 2u);
    }
}

// Each order in a transaction of its own: the package's undo, the availability of each entry item
// its invoice used and the control rows removed, one commit; a redelivery leaves the control alone.
TEST_F(DesfazerFaturamento, EachOrderIsUndoneAndReleasesItsOwnControlRowsInOneTransaction)
{
    notas[1].reentrega = QStringLiteral("Sim");
    // The redelivery is given a control row on purpose: if its order were not spared the release,
    // an extra 2851 and 2197 would appear in the sequence.
    controles[7102] = { 4409 };
    f->Q_Romaneio.Close();
    f->Q_Romaneio.Open();
    marca({ 6101, 6102, 6103 });
    host.expectMessage(kConfirmaNotas, ui::mrYes, ui::mtConfirmation);
    host.expectMessage(kConcluido, ui::mrOk, ui::mtInformation);
    server.clearLog();
    f->btnDesfazerClick(&f->btnDesfazer);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // Invoice 7101 used one entry item, so its order shows one 2851. The redelivery has only its
    // undo. Invoice 7103 used two items, so 2851 comes twice, while the removal is still a single
    // statement per order.
    EXPECT_EQ(desfeito(),
        QStringList({ "START TRANSACTION", "2848", "2851", "2197", "COMMIT", "START TRANSACTION", "2848",
            "COMMIT", "START TRANSACTION", "2848", "2851", "2851", "2197", "COMMIT" }));
    const auto undo = server.statements("PRG #2848");
    ASSERT_EQ(undo.size(), 3u);
    // The third undo must carry the load and order of its own row, 901 and 7003, and not those of
    // the first one.
    EXPECT_NE(undo[2].line().indexOf(QLatin1String("SEQ_ROMANEIO=Float 901")), -1)
        << undo[2].line().toStdString();
    EXPECT_NE(undo[2].line().indexOf(QLatin1String("SEQUENCIAL_PEDIDO=Float 7003")), -1);
    const auto disponivel = server.statements("PRG #2851");
    ASSERT_EQ(disponivel.size(), 3u);
    // Both values come from the availability query: 12.5 units for control row 4402, which is
    // entry item 4401 plus one. An update using 44010 would have taken the id from the wrong
    // query.
    EXPECT_NE(disponivel[0].line().indexOf(QLatin1String("UNIDADES_DISPONIVEIS=Float 12.5")), -1)
        << disponivel[0].line().toStdString();
    EXPECT_NE(disponivel[0].line().indexOf(QLatin1String("ID_CONTROLE_ICMSST_RETIDO=Float 4402")), -1);
    const auto apaga = server.statements("PRG #2197");
    ASSERT_EQ(apaga.size(), 2u);
    // There are two removals for three orders, so the second belongs to the third order's invoice.
    EXPECT_NE(apaga[1].line().indexOf(QLatin1String("7103")), -1);
    EXPECT_TRUE(f->btnEnvia.Enabled());
}

// A failure in the second order's release rolls that order back alone: the first stays undone, the
// third is not tried, the buttons come back.
TEST_F(DesfazerFaturamento, AFailureRollsBackThatOrderAlone)
{
    erroExclusao = QStringLiteral("ORA-00054: recurso ocupado");
    // Only the second order has control rows. The first one never reaches the failing removal and
    // can commit.
    controles = { { 7102, { 4409 } } };
    marca({ 6101, 6102, 6103 });
    host.expectMessage(kConfirmaNotas, ui::mrYes, ui::mtConfirmation);
    server.clearLog();
    EXPECT_THROW(f->btnDesfazerClick(&f->btnDesfazer), std::exception);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // The rollback takes back the second order's undo and availability update together, while the
    // first order's COMMIT stands before it. No third START TRANSACTION may follow.
    EXPECT_EQ(desfeito(),
        QStringList({ "START TRANSACTION", "2848", "COMMIT", "START TRANSACTION", "2848", "2851", "2197",
            "ROLLBACK" }));
    EXPECT_TRUE(f->btnEnvia.Enabled());
}

// The webhook check failing stops the undo with its text before the package runs.
TEST_F(DesfazerFaturamento, AWebhookFailureStopsTheOrderBeforeItsUndo)
{
    erroWebhook = QStringLiteral("ORA-00942: a tabela ou view não existe");
    server.clearLog();
    marca({ 6101 });
    host.expectMessage(kConfirmaNotas, ui::mrYes, ui::mtConfirmation);
    try {
        f->btnDesfazerClick(&f->btnDesfazer);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // Only the start of the text is compared; the part after the carriage return is left open.
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \r")))
            << e.what();
    }
    // The look-up runs inside the order's transaction, so its failure leaves an opened and rolled
    // back transaction with no undo between them.
    EXPECT_EQ(desfeito(), QStringList({ "START TRANSACTION", "ROLLBACK" }));
}

// The trip tab's CT-e: the user's CT-e permission first; the trip's routine for a trip's own CT-e,
// the load's routine (load 0) when the tab shows a load's CT-e; each CT-e committed by its block.
TEST_F(DesfazerFaturamento, TripCTeAreUndoneByTheRoutineOfWhatTheTabShows)
{
    // The permission query reads these two at each click, so one handler serves the refused and
    // the permitted runs.
    int permitido = 1;
    bool temFuncionario = true;
    server.addHandler("from norva_rh\\.funcionario", [&](db::scripted::Call&) {
        std::vector<std::vector<QVariant>> r;
        if (temFuncionario)
            r.push_back({ permitido });
        return Answer::result({ { "cte_permitir_faturar", FieldType::Integer } }, r);
    });
    // One pattern answers both routines, 2853 for a load and 2854 for a trip. The checks below
    // tell which of them ran.
    server.addAffected("PRG #285[34]\\*", 1);
    const QString semPermissao = QStringLiteral(
        "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" "
        "sub-aba \"CTe\". Por Favor Verifique!");
    // The two CT-e belong to different trips, 40 and 41, so a routine called with one trip for
    // both would be noticed.
    ctes = { { 8201, 40, 311 }, { 8202, 41, 312 } };
    f->Q_Romaneio.Close();
    abreViagem();
    const auto marcaTodos = [this] {
        for (f->Q_Viagem.First(); !f->Q_Viagem.Eof(); f->Q_Viagem.Next()) {
            f->Q_Viagem.Edit();
            f->Q_Viagem.FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            f->Q_Viagem.Post();
        }
    };
    // A permission of 0 and a user with no employee row are refused alike. Only the warning is
    // queued, because the confirmation must not be reached.
    for (const auto& [p, tem] : { std::pair { 0, true }, std::pair { 1, false } }) {
        permitido = p;
        temFuncionario = tem;
        host.expectMessage(semPermissao, ui::mrOk, ui::mtWarning);
        EXPECT_THROW(f->btnDesfazerFaturamentoCTeClick(&f->btnDesfazerFaturamentoCTe), ui::Abort);
    }
    permitido = 1;
    temFuncionario = true;
    marcaTodos();
    host.expectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"),
        ui::mrYes, ui::mtConfirmation);
    host.expectMessage(kConcluido, ui::mrOk, ui::mtInformation);
    server.clearLog();
    f->btnDesfazerFaturamentoCTeClick(&f->btnDesfazerFaturamentoCTe);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    auto blocos = server.statements("PRG #2854");
    ASSERT_EQ(blocos.size(), 2u);
    // Each block takes the trip from its own row: 40 with 8201, then 41 with 8202.
    EXPECT_NE(blocos[0].line().indexOf(QLatin1String("P_ID_VIAGEM=Integer 40, P_ID_CTE=Integer 8201")), -1)
        << blocos[0].line().toStdString();
    EXPECT_NE(blocos[1].line().indexOf(QLatin1String("P_ID_VIAGEM=Integer 41, P_ID_CTE=Integer 8202")), -1);

    // The trip tab showing a load's CT-e.
    viagemDoRomaneio = { { 900, 40 } };
    f->verificarViagemRomaneio(900);
    marcaTodos();
    host.expectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"),
        ui::mrYes, ui::mtConfirmation);
    host.expectMessage(kConcluido, ui::mrOk, ui::mtInformation);
    server.clearLog();
    f->btnDesfazerFaturamentoCTeClick(&f->btnDesfazerFaturamentoCTe);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    blocos = server.statements("PRG #2853");
    ASSERT_EQ(blocos.size(), 1u);
    EXPECT_NE(blocos[0].line().indexOf(QLatin1String("P_ID_ROMANEIO=Integer 0, P_ID_CTE=Integer 8201")), -1)
        << blocos[0].line().toStdString();
    // The two routines exclude each other: a CT-e shown for a load must not also go through the
    // trip's routine.
    EXPECT_TRUE(server.statements("PRG #2854").empty());
}

} // namespace
