/*
 * Drives the cancellation of notes and the disablement of number ranges on the native form, using
 * the server, host, component and form that CenarioNativo supplies. A cancellation test opens the
 * form on one authorised note, scripts the component's answers to the event and to the consult,
 * scripts the dialogs, and clicks. The outcome is read from which SQL blocks ran: PRG #2181 marks
 * the note "P", #2194 is the posting, #2184 records the cancellation and #2196 writes the coupon.
 * Commits, rollbacks and the colour of the progress lines complete the picture. Scripting has to
 * come before the click, since the whole cancellation runs inside it.
 */
#include <tuple>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/tests/CenarioNativo.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;
using fiscal::DocumentKind;
using ui::person::click;
using ui::person::fill;

// Used by confirmaCom and by the manifest test, which scripts its dialogs itself.
const QString kPergunta = QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?");
// The stored protocol of the authorisation: PRG #2195 returns it and the event call has to carry
// it. The protocol recorded with the cancellation is a different one, taken from the event.
const QString kProtocoloAutorizacao = QStringLiteral("135250000000777");

// CenarioNativo is a base and not a member, so its server and notas already exist when this
// constructor adds its handlers.
class CancelamentoNativo : public ::testing::Test, public CenarioNativo {
protected:
    // The manifests that list the note, newest first: id, situation and its description.
    std::vector<std::tuple<int, QString, QString>> manifestosDaNota;

    CancelamentoNativo()
    {
        server.addResult("PRG #2117", { { "QTD", FieldType::Integer } }, { { 0 } });
        // Reads manifestosDaNota on each call, so a test can change the list between two clicks on
        // the same open form. With the vector empty, the note is in no manifest.
        server.addHandler("PRG #2121", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            for (const auto& [id, situacao, descricao] : manifestosDaNota)
                linhas.push_back({ id, situacao, descricao });
            return Answer::result({ { "ID_MDFE", FieldType::Integer }, { "SITUACAO_MDFE", FieldType::String },
                                      { "DESCRICAO_SITUACAO", FieldType::String } },
                linhas);
        });
        server.addResult("EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO",
            { { "EXIGE_RECEPCAO_CANCELAMENTO", FieldType::Float },
                { "REALIZA_RECEPCAO_AUTO", FieldType::Float } },
            { { 0.0, 0.0 } });
        // Supplies the data of the note being cancelled. An id that is not in notas gives an empty
        // result.
        server.addHandler("PRG #2195", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> linhas;
            for (const Nota& n : notas)
                if (n.id == c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt())
                    linhas.push_back({ kProtocoloAutorizacao, QStringLiteral("NFE"), QStringLiteral("-03:00"),
                        9001.0, n.chave, n.id, n.id - 5000, 1, n.situacao, QString(),
                        QDateTime(QDate(2025, 6, 1), QTime(9, 0)),
                        QDateTime(QDate(2025, 6, 2), QTime(10, 0)) });
            return Answer::result(
                { { "NUMERO_PROTOCOLO", FieldType::String }, { "ESPECIE", FieldType::String },
                    { "FUSO_HORARIO", FieldType::String }, { "ID_CUPOM", FieldType::Float },
                    { "CHAVE_ACESSO", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "JUSTIFICATIVA_CANCELAMENTO", FieldType::String },
                    { "DATA_EMISSAO", FieldType::DateTime },
                    { "DATA_CANCELAMENTO_NFE", FieldType::DateTime } },
                linhas);
        });
        for (const char* bloco : { "PRG #2194", "PRG #2184", "PRG #2196" })
            server.addAffected(QString::fromLatin1(bloco), 1);
    }

    // Replaces the notes before the form opens, so that it lists just this one. The id is 7101
    // whatever the number, which is why the checks look for 7101; numero only changes the access
    // key.
    void abre(int numero)
    {
        notas = { { 7101, chave(numero), QStringLiteral("A") } };
        abreForm();
    }

    // The clerk confirms the question and the dialog with a justification ("Sair" when empty).
    void confirmaCom(const QString& justificativa)
    {
        host.expectMessage(kPergunta, ui::mrYes, ui::mtConfirmation);
        // The justification is captured by value because the lambda runs later, during the click,
        // when the reference passed to confirmaCom may already be dead.
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [justificativa](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(form);
            // The empty string selects the way out through "Sair", so an empty justification
            // confirmed with B_OK cannot be tested through this helper.
            if (justificativa.isEmpty()) {
                click(d.B_Sair);
                return;
            }
            fill(d.MemoJustificativaCancelamento, justificativa);
            click(d.B_OK);
        });
    }

    // Builds the component's answer to a cancellation event, type 110111. It is returned as text
    // so that a test can also read the protocol and the time out of the same reply it scripted.
    QString evento(const QString& k, int status, const QString& motivo = {})
    {
        return fiscal.replies().eventBatch(
            DocumentKind::Nfe, { { k, QStringLiteral("110111"), status, motivo } });
    }

    // Covers the log since the start or since the last clearLog, including what opening the form
    // caused.
    int conta(db::scripted::LogEntry::Kind tipo) const
    {
        int n = 0;
        for (const auto& e : server.log())
            n += e.kind == tipo ? 1 : 0;
        return n;
    }
};

// An authorised NF-e: the posting once inside the transaction, the event with the stored protocol,
// the server's clock at the state's offset, sequence 1 and batch 1; the consult's cancellation
// recorded with the component's "-caneve.xml" as its XML, committed, the motive in green.
TEST_F(CancelamentoNativo, RegisteredEventRecordsTheNoteCancelled)
{
    abre(31);
    const QString k = chave(31);
    // Deliberately unlike the component's reply, so the check on the recorded XML shows that it
    // came from the file and not from the answer.
    const QString xml = QStringLiteral("<procEventoNFe versao=\"1.00\"><evento/></procEventoNFe>");
    fiscal.expect("NFe.CancelarNFeEvento")
        .reply(evento(k, 135))
        .writes(QStringLiteral("{key}-caneve.xml"), xml);
    // The consult answers 101, cancelled, and lists the event 135, so it confirms what the event's
    // own reply said.
    fiscal.expect("NFe.ConsultarNF")
        .reply(
            fiscal.replies().situation(DocumentKind::Nfe, k, 101, { { k, QStringLiteral("110111"), 135 } }));
    confirmaCom(QStringLiteral("Cliente desistiu da compra"));
    click(f->btnCancela);
    // Both scripted component calls must have been made; a cancellation that skipped the consult
    // would fail here.
    fiscal.verifyConsumed();
    EXPECT_TRUE(host.pending().isEmpty());

    const QStringList chamada = operacoes(QStringLiteral("CancelarNFeEvento"));
    ASSERT_EQ(chamada.size(), 1);
    // Each fragment is looked for separately in the logged call, so the order of the arguments is
    // not fixed by this test.
    for (const QString& parte :
        { QStringLiteral("key=") + k, QStringLiteral("protocol=") + kProtocoloAutorizacao,
            QStringLiteral("justification=Cliente desistiu da compra"),
            QStringLiteral("eventTime=2025-06-02T10:00:00"), QStringLiteral("sequence=1"),
            QStringLiteral("timeZone=-03:00"), QStringLiteral("batch=1") })
        EXPECT_TRUE(chamada[0].contains(parte)) << parte.toStdString() << " in " << chamada[0].toStdString();
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2194")).size(), 1u) << "the posting runs once";
    // The id is the last parameter of this block.
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2181")).at(0).params.back().value.toInt(), 7101)
        << "first \"P\"";
    const auto cancelada = server.statements(QStringLiteral("PRG #2184"));
    ASSERT_EQ(cancelada.size(), 1u);
    // The first three parameters are the XML, the event's protocol, checked here by its length,
    // and the time of the event.
    EXPECT_EQ(cancelada[0].params[0].value.toString(), xml);
    EXPECT_EQ(cancelada[0].params[1].value.toString().size(), 15);
    EXPECT_FALSE(cancelada[0].params[2].value.toString().isEmpty());
    EXPECT_GE(conta(db::scripted::LogEntry::Kind::Commit), 1);
    EXPECT_TRUE(linhas(ui::clGreen).join(u'\n').contains(QStringLiteral("Cancelamento")))
        << linhas(ui::clGreen).join(u'\n').toStdString();
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2196")).empty()) << "no coupon for an NF-e";
}

// A refused event while the consult still says authorised: rolled back, the note left "P", the
// event's motive in red, nothing recorded. "Sair" on the dialog cancels nothing.
TEST_F(CancelamentoNativo, RefusalRollsBackAndSairCancelsNothing)
{
    abre(41);
    const QString k = chave(41);
    const QString motivo
        = QStringLiteral("Rejeicao: Prazo de Cancelamento superior ao previsto na Legislacao");
    // The event is refused with 501 and the consult below still says 100, authorised, so neither
    // source supports recording a cancellation.
    fiscal.expect("NFe.CancelarNFeEvento").reply(evento(k, 501, motivo));
    fiscal.expect("NFe.ConsultarNF").reply(fiscal.replies().situation(DocumentKind::Nfe, k, 100));
    confirmaCom(QStringLiteral("Nota emitida com valor errado"));
    // Counted right before the click, so that rollbacks made while opening the form cannot satisfy
    // the check.
    const int rollbacks = conta(db::scripted::LogEntry::Kind::Rollback);
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_GT(conta(db::scripted::LogEntry::Kind::Rollback), rollbacks);
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2184")).empty());
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2181")).at(0).params.back().value.toInt(), 7101);
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(motivo))
        << linhas(ui::clRed).join(u'\n').toStdString();

    // Empties the SQL log, so the checks below speak of the second click only. The component's log
    // is not cleared.
    server.clearLog();
    confirmaCom(QString());
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty());
    // The one event is that of the first click; leaving through "Sair" added none.
    EXPECT_EQ(operacoes(QStringLiteral("CancelarNFeEvento")).size(), 1);
    // The note was not even marked "P", and nothing was posted: leaving the dialog ends the work
    // before the first block.
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2181")).empty());
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2194")).empty());
}

// The consult out of reach: an event registered in its infEvento records the note with the
// event's protocol and time; a refused event whose key merely holds the digits 135 records
// nothing and ends in the error dialog, rolled back.
TEST_F(CancelamentoNativo, FailedConsultTrustsOnlyTheEventsStatus)
{
    abre(51);
    const QString k = chave(51);
    // Kept so that the expected protocol and time can be read from the very reply the form
    // received, instead of repeating the values the reply builder chose.
    const QString registrado = evento(k, 135);
    fiscal.expect("NFe.CancelarNFeEvento").reply(registrado);
    fiscal.expect("NFe.ConsultarNF").fail(QStringLiteral("Tempo esgotado"));
    confirmaCom(QStringLiteral("Cliente desistiu da compra"));
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty());
    const auto cancelada = server.statements(QStringLiteral("PRG #2184"));
    ASSERT_EQ(cancelada.size(), 1u);
    EXPECT_EQ(cancelada[0].params[1].value.toString(),
        RetornaTextoEntreTags(registrado, QStringLiteral("<nProt"), QStringLiteral("</nProt")));
    // The event's time is compared after conversion by ConverteDataHoraXML, since the block
    // receives the converted form and not the text of the XML.
    EXPECT_EQ(cancelada[0].params[2].value.toString(),
        ConverteDataHoraXML(RetornaTextoEntreTags(
            registrado, QStringLiteral("<dhRegEvento"), QStringLiteral("</dhRegEvento"))));

    // Starts the second half afresh: the first form is freed, and the cleared log makes the empty
    // PRG #2184 check below refer to this half alone.
    ui::application().freeOwned();
    server.clearLog();
    abre(135);
    // Guards the premise of this half. Without the digits 135 in the key, a search for "135"
    // across the whole reply would find nothing there either, and the test would prove nothing.
    ASSERT_TRUE(chave(135).contains(QStringLiteral("135")));
    // The status 491 is not a registration, so the only 135 the test deliberately places in this
    // reply is the one inside the key.
    fiscal.expect("NFe.CancelarNFeEvento").reply(evento(chave(135), 491));
    fiscal.expect("NFe.ConsultarNF").fail(QStringLiteral("Tempo esgotado"));
    confirmaCom(QStringLiteral("Cliente desistiu da compra"));
    // A third dialog, after the question and the justification. The first half does not script it,
    // because there the event alone was enough to record the note.
    host.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso\" !"),
        ui::mrOk, ui::mtError);
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2184")).empty());
    EXPECT_GE(conta(db::scripted::LogEntry::Kind::Rollback), 1);
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(QStringLiteral("Tempo esgotado")));
}

// A consumer invoice: through the NFC-e component, never "P", no posting before the event; the
// coupon written once the event is registered, the posting once with the cancelled situation.
TEST_F(CancelamentoNativo, ConsumerInvoiceGoesThroughTheNfceComponent)
{
    abre(61);
    const QString k = chave(61);
    // The flag and the component are set by hand once the form is open, and both have to be in
    // place before the click. The component comes from fiscal::factory(), so its calls can meet
    // the NFCe expectations below.
    f->FIs_NFCe = true;
    f->fcNFCe = fiscal::factory().createNfce();
    fiscal.expect("NFCe.CancelarNF")
        .reply(fiscal.replies().eventBatch(DocumentKind::Nfce, { { k, QStringLiteral("110111"), 135 } }));
    fiscal.expect("NFCe.ConsultarNF")
        .reply(
            fiscal.replies().situation(DocumentKind::Nfce, k, 101, { { k, QStringLiteral("110111"), 135 } }));
    confirmaCom(QStringLiteral("Consumidor desistiu da compra"));
    click(f->btnCancela);
    fiscal.verifyConsumed();
    EXPECT_TRUE(host.pending().isEmpty());
    // The NF-e component's operation must not appear: the two kinds of note use different
    // operations, CancelarNFeEvento and CancelarNF.
    EXPECT_TRUE(operacoes(QStringLiteral("CancelarNFeEvento")).isEmpty());
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2181")).empty()) << "an NFC-e never goes \"P\"";
    const auto cupom = server.statements(QStringLiteral("PRG #2196"));
    ASSERT_EQ(cupom.size(), 1u);
    // The coupon block takes the typed justification as its second parameter and the coupon id
    // 9001, from PRG #2195, as its fourth.
    EXPECT_EQ(cupom[0].params[1].value.toString(), QStringLiteral("Consumidor desistiu da compra"));
    EXPECT_EQ(cupom[0].params[3].value.toDouble(), 9001.0);
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2194")).size(), 1u);
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2184")).size(), 1u);
}

// Numbers 10 to 12 of series 1 reach the component as first and last; its reply is read; a
// component failure reaches the caller.
TEST_F(CancelamentoNativo, DisablementGoesThroughTheNfeComponent)
{
    abre(71);
    fiscal.expect("NFe.InutilizarNF").reply(fiscal.replies().disablement(102));
    TRetornoManager r;
    // The last number is passed before the first: "12", then "10". Swapping them would still
    // compile, as both are strings, and only the first= and last= checks below would show it.
    f->InutilizarNFe(QStringLiteral("25"), QStringLiteral("11222333000181"), r,
        QStringLiteral("Numeração pulada pelo sistema"), QStringLiteral("12"), QStringLiteral("10"),
        QStringLiteral("1"), QStringLiteral("55"));
    const QStringList chamada = operacoes(QStringLiteral("InutilizarNF"));
    ASSERT_EQ(chamada.size(), 1);
    // The comma right after "noteId=" checks that the value is empty: a range of unused numbers
    // belongs to no note.
    for (const QString& parte : { QStringLiteral("noteId=,"), QStringLiteral("year=25"),
             QStringLiteral("last=12"), QStringLiteral("first=10"), QStringLiteral("series=1"),
             QStringLiteral("model=55"), QStringLiteral("cnpj=11222333000181") })
        EXPECT_TRUE(chamada[0].contains(parte)) << parte.toStdString() << " in " << chamada[0].toStdString();
    // The result arrives through the reference r, with the code as text and the description that
    // goes with it.
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.descricaoRetorno, fiscal::replies::motiveFor(102));

    fiscal.expect("NFe.InutilizarNF").fail(QStringLiteral("Certificado não encontrado"));
    // The failure has to leave InutilizarNFe as a ComponentError; if it were caught and turned
    // into a return code, the caller would get no exception.
    EXPECT_THROW(
        f->InutilizarNFe(QStringLiteral("25"), QStringLiteral("11222333000181"), r, QStringLiteral("x"),
            QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("55")),
        fiscal::ComponentError);
}

// A note listed by a cancelled manifest and by an authorised one is refused naming the authorised
// one, whichever comes first; listed only by cancelled or typing ones, its cancellation goes on.
TEST_F(CancelamentoNativo, NoteInALiveManifestIsNotCancelled)
{
    abre(33);
    const QString k = chave(33);
    // The cancelled manifest comes first on purpose: a check that looked at the first row alone
    // would see "C" and let the cancellation through.
    manifestosDaNota = { { 902, QStringLiteral("C"), QStringLiteral("Cancelado") },
        { 901, QStringLiteral("A"), QStringLiteral("Autorizado") } };
    host.expectMessage(kPergunta, ui::mrYes, ui::mtConfirmation);
    host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(form);
        fill(d.MemoJustificativaCancelamento, QStringLiteral("Cliente desistiu da compra"));
        click(d.B_OK);
    });
    // The message names "Autorizado", the description of the second row. The question and the
    // justification are scripted as well, and since nothing may stay pending, the refusal skips
    // neither of them.
    host.expectMessage(
        QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe "
                       "que está com a situação \"Autorizado\"!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(operacoes(QStringLiteral("CancelarNFeEvento")).isEmpty());

    // Takes effect on the next click without reopening the form, because the PRG #2121 handler
    // reads the list each time. Neither "C" nor "D" holds the note back.
    manifestosDaNota = { { 902, QStringLiteral("C"), QStringLiteral("Cancelado") },
        { 903, QStringLiteral("D"), QStringLiteral("Em Digitação") } };
    fiscal.expect("NFe.CancelarNFeEvento").reply(evento(k, 135));
    fiscal.expect("NFe.ConsultarNF")
        .reply(
            fiscal.replies().situation(DocumentKind::Nfe, k, 101, { { k, QStringLiteral("110111"), 135 } }));
    confirmaCom(QStringLiteral("Cliente desistiu da compra"));
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    fiscal.verifyConsumed();
    // One event over both clicks, since the refused attempt sent none.
    EXPECT_EQ(operacoes(QStringLiteral("CancelarNFeEvento")).size(), 1);
}

// For a company whose trips are monitored, the cancellation goes on to the trip integration's
// cancellation: the selection's loads are read for it once the note is cancelled.
TEST_F(CancelamentoNativo, TheTripMonitoringCancellationFollowsWhenTripsAreMonitored)
{
    abre(31);
    // Switched on after opening, on the form itself; the other tests here leave it untouched.
    f->utilizaSistemaMonitoramento = true;
    const QString k = chave(31);
    fiscal.expect("NFe.CancelarNFeEvento").reply(evento(k, 135));
    fiscal.expect("NFe.ConsultarNF")
        .reply(
            fiscal.replies().situation(DocumentKind::Nfe, k, 101, { { k, QStringLiteral("110111"), 135 } }));
    // Holds, for each read of the loads, how many cancellations had been recorded by then. A read
    // before the cancellation would give { 0 } and two reads after it { 1, 1 }; only { 1 } is
    // accepted.
    std::vector<size_t> ordem;
    // The handler holds a reference to the local ordem, so it must not be called once the test
    // body has returned.
    server.addHandler("PRG #3081", [this, &ordem](db::scripted::Call&) {
        ordem.push_back(server.statements(QStringLiteral("PRG #2184")).size());
        // No loads come back, so the test covers the moment of the read and not what would be done
        // with a load.
        return Answer::result({ { "SEQUENCIAL_ROMANEIO", FieldType::Float } }, {});
    });
    confirmaCom(QStringLiteral("Cliente desistiu da compra"));
    click(f->btnCancela);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(ordem, std::vector<size_t> { 1u }) << "read once, after the note was cancelled";
}

} // namespace
