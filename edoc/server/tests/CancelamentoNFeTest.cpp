/*
 * Runs the cancellation of fiscal notes from the button click down to the database and checks what
 * each side received. The database server, the manager and the person at the dialogs are all
 * scripted, so a test sets the notes first, then the consult reply and the expected dialogs, and
 * clicks last. Results are read back from the server's statement log, the requests recorded by the
 * manager and the lines of the progress box. A dialog still pending at the end means the flow
 * never reached it.
 */
#include <set>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using test::chave;
using ui::person::click;
using ui::person::fill;

const QString kPergunta = QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?");

class CancelamentoNFe : public ::testing::Test, public test::CenarioEnvio {
protected:
    ui::ScriptedHost host;
    // Note ids that the PRG #2117 handler reports as having a return occurrence. The handler looks
    // here on each call, so a test can change the set after the form is open.
    std::set<int> comOcorrencia;

    CancelamentoNFe()
    {
        // ADD_FAILURE is not fatal: a mismatch reported by the host marks the test as failed but
        // lets the flow run on.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // Answers with one row in either case, a count and not a presence test: with 7501 in the
        // set, note 7501 gives QTD 1 and note 7502 gives QTD 0.
        server.addHandler("PRG #2117", [this](db::scripted::Call& c) {
            return Answer::result({ { "QTD", FieldType::Integer } },
                std::vector<std::vector<QVariant>> {
                    { comOcorrencia.count(c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt()) ? 1 : 0 } });
        });
        // Columns without rows: for these tests the query finds no MDF-e.
        server.addResult("PRG #2121",
            { { "ID_MDFE", FieldType::Integer }, { "SITUACAO_MDFE", FieldType::String },
                { "DESCRICAO_SITUACAO", FieldType::String } },
            {});
        server.addResult("EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO",
            { { "EXIGE_RECEPCAO_CANCELAMENTO", FieldType::Float },
                { "REALIZA_RECEPCAO_AUTO", FieldType::Float } },
            { { 0.0, 0.0 } });
        // The default reply to a cancellation request, in three parts split by bars. The last part
        // is the text that the rollback test looks for in the progress box. The answers are
        // registered before the form opens.
        manager.responde("/ManagerAPIWeb/nfe/cancela", "OK|101|Cancelamento de NF-e homologado");
        abreForm();
    }
    // The body runs before the members and the base are destroyed, so the forms are freed while
    // the host and the scripted server still exist.
    ~CancelamentoNFe() override { ui::application().freeOwned(); }

    // The manager's consult by key after the cancellation.
    void consultaDiz(const char* situacao)
    {
        // Reads notas.front(), so notas must be filled before this is called, and only the first
        // note gets a consult reply. The code 101 and its text stay the same for every caller; the
        // situation alone separates the commit test from the rollback test.
        manager.responde("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio",
            linha(notas.front().chave, "101", QStringLiteral("Cancelamento homologado"), situacao)
                .toStdString());
    }

    void confirmaCom(const QString& justificativa)
    {
        // Both dialogs are queued in the order the flow opens them, which is why this has to run
        // before the click on btnCancela.
        host.expectMessage(kPergunta, ui::mrYes, ui::mtConfirmation);
        // The text is captured by value because the lambda runs during the later click, when the
        // caller's temporary string is already gone.
        host.expectForm(QStringLiteral("TF_eDocCancelamento"), [justificativa](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
            fill(d.MemoJustificativaCancelamento, justificativa);
            click(d.B_OK);
        });
    }

    int conta(db::scripted::LogEntry::Kind tipo) const
    {
        int n = 0;
        // Counts over the whole log since it was last cleared, so callers compare against an
        // earlier count or ask for a minimum.
        for (const auto& e : server.log())
            n += e.kind == tipo ? 1 : 0;
        return n;
    }

    std::vector<test::ManagerFalso::Pedido> cancelas() const
    {
        std::vector<test::ManagerFalso::Pedido> r;
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        // Consults are left out, and the requests keep the order in which they were sent.
        for (const auto& p : manager.pedidos())
            if (p.alvo.rfind("/ManagerAPIWeb/nfe/cancela", 0) == 0
                || p.alvo.rfind("/ManagerAPIWeb/nfse/cancela", 0) == 0)
                r.push_back(p);
        return r;
    }
};

// Each refusal of the selection: a warning and a silent abort; a note with a return occurrence is
// announced with its eight-digit number and skipped, so a selection of only such notes ends with
// the select-a-note text.
TEST_F(CancelamentoNFe, SelectionRefusals)
{
    const QString selecione = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
    // The expected note numbers are the ids less 5000: 7501 appears as 2501, padded to eight
    // digits here, while 7502 and 7503 appear unpadded as "2502,2503" in the text for notes that
    // are not authorised.
    const QString ocorrencia = QStringLiteral(
        "Nota fiscal [00002501] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
    const struct {
        const char* nome;
        std::vector<test::Nota> notas;
        std::set<int> ocorrencias;
        bool abate;
        bool guia;
        // Expected messages in order; the first case needs two, the announcement of the skipped
        // note and then the refusal of the selection that is left empty.
        QStringList mensagens;
    } casos[] = {
        { "return occurrence only", { { 7501, chave(1), 1, 1, QStringLiteral("A") } }, { 7501 }, false, false,
            { ocorrencia, selecione } },
        { "not authorised",
            { { 7501, chave(1), 1, 1, QStringLiteral("A") }, { 7502, chave(2), 1, 1, QStringLiteral("P") },
                { 7503, chave(3), 1, 1, QStringLiteral("C") } },
            {}, false, false,
            { QStringLiteral(
                "Não é permitido o cancelamento da(s) nota(s) 2502,2503 pois somente é permitido o "
                "cancelamento de notas fiscais Autorizadas! ") } },
        { "SCAN note in Normal mode", { { 7504, chave(4), 3, 1, QStringLiteral("A") } }, {}, false, false,
            { QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
                             "selecionada transmitida em Contigência SCAN ") } },
        { "closed slaughter tally", { { 7505, chave(5), 1, 1, QStringLiteral("A") } }, {}, true, false,
            { QStringLiteral(
                "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
                "Abate SIGSIF. Caso seja necessário reabra a apuração.!") } },
        { "ICMS guide", { { 7506, chave(6), 1, 1, QStringLiteral("A") } }, {}, false, true,
            { QStringLiteral(
                "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) "
                "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as "
                "Guia Recolhimento ICMS Antes de prosseguir com o cancelamento.") } },
    };
    // The same form serves every case, so each round assigns all four inputs again and nothing
    // carries over from the round before.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        notas = c.notas;
        comOcorrencia = c.ocorrencias;
        f->V_ValidaSigSifApuracaoFechamentoAbate = c.abate;
        f->V_ExistGuiaRecolhimento = c.guia;
        for (const QString& m : c.mensagens)
            host.expectMessage(m, ui::mrOk);
        EXPECT_THROW(f->verificaSelecaoCancelamento(selecao()), ui::Abort);
        EXPECT_TRUE(host.pending().isEmpty());
    }
    // The last case leaves the guide flag set. With both flags down and an authorised note, the
    // check has to pass, which shows that the refusals came from the inputs.
    f->V_ValidaSigSifApuracaoFechamentoAbate = false;
    f->V_ExistGuiaRecolhimento = false;
    notas = { { 7507, chave(7), 1, 1, QStringLiteral("A") } };
    EXPECT_NO_THROW(f->verificaSelecaoCancelamento(selecao()));
}

// "Cancela" on an authorised note: the justification reaches the manager as one encoded value,
// the business posting runs once inside the transaction that commits on the cancelled reply, and
// the note stores protocol, date and the XML up to "</procCancNFe>".
TEST_F(CancelamentoNFe, CancelledReplyCommitsAndStoresTheCancellation)
{
    notas = { { 7601, chave(31), 1, 1, QStringLiteral("A") } };
    consultaDiz("CANCELADA");
    confirmaCom(QStringLiteral("Cliente desistiu & CNPJ=1 da compra"));
    click(f->btnCancela);

    const auto pedidos = cancelas();
    ASSERT_EQ(pedidos.size(), 1u);
    // In the encoded text a space becomes "+", "&" becomes "%26" and "=" becomes "%3D". Without
    // that, the "CNPJ=1" typed by the person would read as a field of its own ahead of the real
    // CNPJ.
    EXPECT_EQ(pedidos[0].body,
        "ChaveNota=" + chave(31).toStdString()
            + "&Justificativa=Cliente+desistiu+%26+CNPJ%3D1+da+compra&CNPJ=11222333000181&Grupo=FRIGO+SUL");
    const auto postagem = server.statements("PRG #2194");
    ASSERT_EQ(postagem.size(), 1u) << "the business posting runs once";
    // The database receives the text as typed; the encoding belongs to the request alone.
    EXPECT_EQ(postagem[0].params[2].value.toString(), QStringLiteral("Cliente desistiu & CNPJ=1 da compra"));
    const auto cancelada = server.statements("PRG #2184");
    ASSERT_EQ(cancelada.size(), 1u);
    EXPECT_TRUE(cancelada[0].params[0].value.toString().endsWith(QStringLiteral("</procCancNFe>")));
    EXPECT_EQ(cancelada[0].params[1].value.toString(), QStringLiteral("135241112223"));
    EXPECT_GE(conta(db::scripted::LogEntry::Kind::Commit), 1);
    EXPECT_TRUE(f->btnCancela.Enabled());
    EXPECT_TRUE(host.pending().isEmpty());
}

// A reply whose consult still says "AUTORIZADA" rolls the posting back and leaves the note "P"
// with the manager's message logged; "Sair" cancels nothing; a stored justification stands in for
// an empty one.
TEST_F(CancelamentoNFe, NotCancelledRollsBackAndSairCancelsNothing)
{
    notas = { { 7701, chave(41), 1, 1, QStringLiteral("A") } };
    consultaDiz("AUTORIZADA");
    // Differs from the text typed in the dialog, so the posted parameter shows which of the two
    // was used.
    justificativaGuardada = QStringLiteral("Nota emitida com valor errado");
    host.expectMessage(kPergunta, ui::mrYes, ui::mtConfirmation);
    host.expectForm(QStringLiteral("TF_eDocCancelamento"), [this](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocCancelamento&>(form);
        fill(d.MemoJustificativaCancelamento, QStringLiteral("Justificativa longa o bastante"));
        click(d.B_OK);
        // The dialog's own text is taken back before the posting: empty stands for none given.
        f->cancelamento.justificativa.clear();
    });
    // Taken before the click so that rollbacks already in the log do not count as this one.
    const int rollbacks = conta(db::scripted::LogEntry::Kind::Rollback);
    click(f->btnCancela);
    EXPECT_EQ(server.statements("PRG #2184").size(), 0u);
    EXPECT_GT(conta(db::scripted::LogEntry::Kind::Rollback), rollbacks);
    EXPECT_EQ(ids("PRG #2181").back(), 7701.0);
    // The log keeps statements that were later rolled back, so the posting is still found here
    // although the transaction was undone.
    const auto postagem = server.statements("PRG #2194");
    ASSERT_EQ(postagem.size(), 1u);
    EXPECT_EQ(postagem[0].params[2].value.toString(), QStringLiteral("Nota emitida com valor errado"));
    bool motivo = false;
    for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
        motivo = motivo
            || (f->RichProgresso.Line(i) == QStringLiteral("Cancelamento de NF-e homologado")
                && f->RichProgresso.LineColor(i) == ui::clGreen);
    EXPECT_TRUE(motivo);

    // Clearing the server log makes the empty checks below speak for the second click only. The
    // manager's requests are recorded apart from that log, hence the count kept in antes.
    server.clearLog();
    const auto antes = cancelas().size();
    host.expectMessage(kPergunta, ui::mrYes, ui::mtConfirmation);
    host.expectForm(QStringLiteral("TF_eDocCancelamento"),
        [](ui::Form& form) { click(dynamic_cast<TF_eDocCancelamento&>(form).B_Sair); });
    click(f->btnCancela);
    EXPECT_EQ(cancelas().size(), antes);
    EXPECT_TRUE(server.statements("PRG #2181").empty());
    EXPECT_TRUE(server.statements("PRG #2194").empty());
    EXPECT_TRUE(host.pending().isEmpty());
}

// On the NFS-e tab the cancellation goes to the manager's NFS-e path and is recorded by the
// posting alone: no NF-e cancellation block.
TEST_F(CancelamentoNFe, ServiceInvoiceCancellation)
{
    notas = { { 7801, chave(51), 1, 1, QStringLiteral("A") } };
    // The NF-e consult would still answer that the note is authorised, so the success expected
    // below cannot rest on a cancelled reply from it.
    consultaDiz("AUTORIZADA");
    manager.responde("/ManagerAPIWeb/nfse/cancela", "OK|1|Cancelado");
    server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
        { { QDateTime(QDate(2024, 12, 22), QTime(15, 30)) } });
    server.addResult("FROM NFSE_TESTE",
        { { "SEL", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
            { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer } },
        { { 1, 7801, 0 } });
    f->Q_NFSe.SQL().Add(QStringLiteral("SELECT * FROM NFSE_TESTE"));
    f->Q_NFSe.Open();
    // The flow follows the active tab, so the service tab must be both visible and active before
    // the click.
    f->TabSheetNFe.SetTabVisible(false);
    f->TabSheetNFSe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetNFSe);
    confirmaCom(QStringLiteral("Serviço lançado em duplicidade"));
    click(f->btnCancela);
    const auto pedidos = cancelas();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].alvo, "/ManagerAPIWeb/nfse/cancela");
    // Neither key nor justification is sent on this path. The city name is encoded as UTF-8 bytes,
    // "á" giving "%C3%A1", and note 7801 goes out as RPS number 2801 with its id as the
    // integration id.
    EXPECT_EQ(pedidos[0].body,
        "NomeCidade=Cuiab%C3%A1&SerieRPS=1&NumRPS=2801&IDIntegracao=7801&CNPJ=11222333000181&Grupo=FRIGO+"
        "SUL");
    EXPECT_EQ(server.statements("PRG #2194").size(), 1u);
    EXPECT_TRUE(server.statements("PRG #2184").empty());
    bool sucesso = false;
    for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
        sucesso = sucesso
            || f->RichProgresso.Line(i) == QStringLiteral("Cancelamento de NFSe feito com sucesso!");
    EXPECT_TRUE(sucesso);
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
