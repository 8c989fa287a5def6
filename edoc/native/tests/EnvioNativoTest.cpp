/*
 * Sends and resolves NF-e batches through the form, with the fiscal component and the database
 * scripted, and checks the status each note ends up with. A test fills notas, opens the form,
 * scripts the component's replies in the order they will be used, and then starts the send or the
 * resolve. Results are read back from the logged statements, the component's operations and the
 * coloured progress lines. One note goes synchronously and several go by receipt, so the number of
 * notes in a test decides which path it takes.
 */
#include <QFile>

#include "edoc/native/tests/CenarioNativo.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;
using fiscal::DocumentKind;

// Base of the other fixtures here; it adds the reading of a note's status to the common scenario.
class EnvioNativo : public ::testing::Test, public CenarioNativo {
protected:
    // Status the form gave a note, deduced from the statements run: #2182 is "A", #2183 is "G",
    // #2170 is "D". No such statement gives "P", which thus means that the status was left alone,
    // whatever the note began with. The first match wins, so a test that runs a note twice must
    // clear the log in between.
    QString situacao(int id) const
    {
        // The three statements have the note's id as their last parameter, which is what allows
        // one comparison for them all.
        for (const auto& e : server.statements(QStringLiteral("PRG #218[23]|PRG #2170")))
            if (e.params.back().value.toInt() == id)
                return e.sql.contains(QStringLiteral("#2182")) ? QStringLiteral("A")
                    : e.sql.contains(QStringLiteral("#2183"))  ? QStringLiteral("G")
                                                               : QStringLiteral("D");
        return QStringLiteral("P");
    }
    // Authorised document for a key, as the component would leave it on disk or the database would
    // hold it.
    QString nfeProc(const QString& k)
    {
        return fiscal.replies().nfeProc(
            fiscal::scripted::tx2ToXml(DocumentKind::Nfe, QStringLiteral("ID_A03=NFe") + k));
    }
};

// One note once the technical note applies: the synchronous send, then its resolve by key.
TEST_F(EnvioNativo, OneNoteAfterTheTechnicalNoteGoesSynchronously)
{
    notas = { { 7001, chave(1) } };
    abreForm();
    // The reply alone does not supply the XML to store; it comes from the file the component
    // writes, named after the key.
    fiscal.expect("NFe.EnviarNFSincrono")
        .reply(fiscal.replies().sendSync(DocumentKind::Nfe, chave(1)))
        .writes(QStringLiteral("{key}-nfe.xml"), nfeProc(chave(1)));
    // The synchronous reply is not the last word: the note is then queried by key.
    fiscal.expect("NFe.ConsultarNF").reply(fiscal.replies().situation(DocumentKind::Nfe, chave(1)));
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    fiscal.verifyConsumed();
    // Operations are matched by their whole name, so the EnviarNFSincrono above does not count
    // here.
    EXPECT_TRUE(operacoes("EnviarNF").isEmpty());
    EXPECT_EQ(operacoes("ConverterLoteParaXml").first().contains(QStringLiteral("schema=pl_009o")), true);
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    // The second argument picks a parameter by position: 0 is the XML of this statement. One value
    // means it was stored once.
    const auto xml = valores(QStringLiteral("PRG #2186"), 0);
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_TRUE(xml[0].toString().startsWith(QStringLiteral("<nfeProc"))) << xml[0].toString().toStdString();
    // Position 1 of this statement is the note's id.
    EXPECT_EQ(valores(QStringLiteral("PRG #2601"), 1), std::vector<QVariant> { 7001.0 });
}

// Two notes go asynchronously: the receipt after 5000 ms, then the retries, each 3000 ms apart.
TEST_F(EnvioNativo, TwoNotesWaitForTheReceiptAndItsRetries)
{
    notas = { { 7001, chave(1) }, { 7002, chave(2) } };
    abreForm();
    // Two notes are enough to leave the synchronous path; the reply carries just a receipt number,
    // to be asked about later.
    fiscal.expect("NFe.EnviarNF").reply(fiscal.replies().sendAsync(QStringLiteral("351000000000001")));
    // The first query and two retries. The code 105 is that of the whole receipt, without
    // protocols, and it is what keeps the form asking.
    fiscal.expect("NFe.ConsultarRecibo")
        .times(3)
        .reply(fiscal.replies().receipt(QStringLiteral("351000000000001"), {}, 105));
    const QDateTime inicio = ui::Now();
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    // Equal to the millisecond, 11000 in all, which holds only if Now() moves by the form's waits
    // and not by the time the test takes.
    EXPECT_EQ(inicio.msecsTo(ui::Now()), 5000 + 2 * 3000);
    EXPECT_EQ(operacoes("ConsultarRecibo").size(), 3);
    // The notes stay "P" with their receipt; the motive in black.
    EXPECT_EQ(valores(QStringLiteral("PRG #2601"), 0),
        (std::vector<QVariant> { QStringLiteral("351000000000001"), QStringLiteral("351000000000001") }));
    EXPECT_EQ(situacao(7001), QStringLiteral("P"));
    EXPECT_TRUE(linhas(ui::clBlack).contains(fiscal::replies::motiveFor(105)));
    EXPECT_TRUE(linhas(ui::clRed).isEmpty());
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2186")).empty()) << "no file, nothing stored";
}

// Zero retries still leave the first query: the setting counts what comes after it.
TEST_F(EnvioNativo, NoRetriesMakeOneReceiptQuery)
{
    notas = { { 7001, chave(1) }, { 7002, chave(2) } };
    // The argument is the number of retries; the default gives the two seen in the previous test.
    abreForm(0);
    fiscal.expect("NFe.EnviarNF").reply(fiscal.replies().sendAsync(QStringLiteral("351000000000001")));
    fiscal.expect("NFe.ConsultarRecibo")
        .reply(fiscal.replies().receipt(QStringLiteral("351000000000001"), {}, 105));
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    EXPECT_EQ(operacoes("ConsultarRecibo").size(), 1);
}

// The receipt's protocols applied: authorised with protocol, date and file; denied; rejected back
// into typing in Normal mode; a missing file stores nothing.
TEST_F(EnvioNativo, EachProtocolIsAppliedToItsNote)
{
    // Four notes for four outcomes: 100 with a file, 302, 225, and 100 without a file.
    notas = { { 7001, chave(1) }, { 7002, chave(2) }, { 7003, chave(3) }, { 7004, chave(4) } };
    abreForm();
    fiscal.expect("NFe.EnviarNF").reply(fiscal.replies().sendAsync(QStringLiteral("351000000000009")));
    // Just the first key gets a file, which separates being authorised from having an XML to
    // store.
    fiscal.expect("NFe.ConsultarRecibo")
        .reply(fiscal.replies().receipt(QStringLiteral("351000000000009"),
            { { chave(1), 100 }, { chave(2), 302 }, { chave(3), 225 }, { chave(4), 100 } }))
        .writes(chave(1) + QStringLiteral("-nfe.xml"), nfeProc(chave(1)));
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    EXPECT_EQ(situacao(7002), QStringLiteral("G"));
    EXPECT_EQ(situacao(7003), QStringLiteral("D"));
    EXPECT_EQ(situacao(7004), QStringLiteral("A"));
    const auto autorizada = server.statements(QStringLiteral("PRG #2182"));
    // 7001 and 7004, in that order; the fourth note is authorised even though its file is missing.
    ASSERT_EQ(autorizada.size(), 2u);
    EXPECT_FALSE(autorizada[0].params[0].value.toString().isEmpty()) << "the authorisation date";
    EXPECT_EQ(autorizada[0].params[1].value.toString().size(), 15) << "the protocol";
    EXPECT_EQ(valores(QStringLiteral("PRG #2186"), 1), std::vector<QVariant> { 7001.0 })
        << "only the note with a file";
    // The rejected note: Normal mode without a motive.
    const auto modo = server.statements(QStringLiteral("PRG #2110"));
    // Guards the back() calls below, which would be undefined on an empty list.
    ASSERT_FALSE(modo.empty());
    // The parameters are the note, the emission mode and the motive; 7003 is put in mode 1 with an
    // empty motive.
    EXPECT_EQ(modo.back().params[0].value.toInt(), 7003);
    EXPECT_EQ(modo.back().params[1].value.toInt(), 1);
    EXPECT_TRUE(modo.back().params[2].value.toString().isEmpty());
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(QStringLiteral("Código 225")))
        << linhas(ui::clRed).join(u'\n').toStdString();
}

// A note registered in EPEC comes back "P" from the authoriser: sent once more, never a third time.
TEST_F(EnvioNativo, EpecNoteIsSentAgainOnlyOnce)
{
    // The 4 appears twice, in the key and as the note's emission mode, and the two have to agree.
    // The second note is there to make the batch go by receipt.
    notas = { { 7001, chave(1, 4), QStringLiteral("D"), 4 }, { 7002, chave(2) } };
    abreForm();
    fiscal.expect("NFe.EnviarNF").times(2).handle([this](const fiscal::scripted::Call&) {
        return fiscal.replies().sendAsync(QStringLiteral("351000000000003"));
    });
    // Here 105 is the code of one note inside an answered receipt, not of the receipt itself, so
    // it causes no timed retry: each of the two sends costs one query.
    fiscal.expect("NFe.ConsultarRecibo").times(2).handle([this](const fiscal::scripted::Call&) {
        return fiscal.replies().receipt(QStringLiteral("351000000000003"), { { chave(1, 4), 105 } });
    });
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    EXPECT_EQ(operacoes("EnviarNF").size(), 2);
    QString ultimo;
    // Keeps the last conversion, the one that belongs to the second send.
    for (const auto& c : fiscal.log())
        if (c.operation == u"ConverterLoteParaXml")
            ultimo = c.field(QStringLiteral("tx2"));
    // The repeated send is told to disregard the mode the note was registered in.
    EXPECT_TRUE(ultimo.endsWith(QStringLiteral("ignorarmodo=true"))) << ultimo.toStdString();
    fiscal.verifyConsumed();
}

// EPEC: one event per note, its reply read; registered stays "P" in EPEC, refused goes back.
TEST_F(EnvioNativo, EpecEventsAreReadPerNote)
{
    notas = { { 7001, chave(1) }, { 7002, chave(2) } };
    abreForm();
    f->comboModo.SetItemIndex(2);
    // Checked before going on, since with another item at index 2 the notes would take a different
    // path and the later failures would mislead.
    ASSERT_EQ(f->retornaFormaEmissaoNFe().descricao, QStringLiteral("EPEC"));
    // Each reply is tied to its key, so a mix-up between the two notes cannot pass unnoticed.
    fiscal.expect("NFe.EnviarEPEC")
        .where("key", chave(1))
        .reply(
            fiscal.replies().eventBatch(DocumentKind::Nfe, { { chave(1), QStringLiteral("110140"), 136 } }));
    fiscal.expect("NFe.EnviarEPEC")
        .where("key", chave(2))
        .reply(fiscal.replies().eventBatch(DocumentKind::Nfe,
            { { chave(2), QStringLiteral("110140"), 467, QStringLiteral("Rejeicao: Dados divergentes") } }));
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    fiscal.verifyConsumed();
    EXPECT_TRUE(operacoes("EnviarNF").isEmpty());
    const auto montar = operacoes("MontarEPEC");
    ASSERT_EQ(montar.size(), 2);
    // The event time is the scenario's fixed clock, which makes an exact text comparison possible.
    EXPECT_TRUE(montar[0].contains(QStringLiteral("eventTime=2025-06-02T10:00:00")))
        << montar[0].toStdString();
    EXPECT_TRUE(montar[0].contains(QStringLiteral("timeZone=-03:00")));
    // "P" here means that no status statement was run for 7001; the refused 7002 did get one.
    EXPECT_EQ(situacao(7001), QStringLiteral("P"));
    EXPECT_EQ(situacao(7002), QStringLiteral("D"));
    EXPECT_TRUE(linhas(ui::clGreen).join(u'\n').contains(QStringLiteral("Protocolo ")));
    EXPECT_TRUE(
        linhas(ui::clRed).join(u'\n').contains(QStringLiteral("Código 467  Rejeicao: Dados divergentes")));
}

// Adds nothing to the fixture; it gives the tests of resolving their own suite name.
class ResolveNativo : public EnvioNativo { };

// Three notes of one receipt answered "104": the question once; Yes resolves them from the receipt.
TEST_F(ResolveNativo, ABatchOfOneReceiptIsResolvedFromIt)
{
    const QString recibo = QStringLiteral("351000000000077");
    notas = { { 7001, chave(1), QStringLiteral("P"), 1, recibo },
        { 7002, chave(2), QStringLiteral("P"), 1, recibo },
        { 7003, chave(3), QStringLiteral("P"), 1, recibo } };
    abreForm();
    // Both answers run on one form. The log is cleared at the start of a pass because situacao()
    // returns the first match and would otherwise read the pass before.
    for (const bool sim : { true, false }) {
        SCOPED_TRACE(sim);
        server.clearLog();
        // The receipt is queried in both passes, before the answer matters. The third note has 110
        // here and is authorised when asked by key, so its final status tells which source was
        // used.
        fiscal.expect("NFe.ConsultarRecibo")
            .reply(fiscal.replies().receipt(
                recibo, { { chave(1), 100 }, { chave(2), 100 }, { chave(3), 110 } }));
        host.expectMessage(
            QStringLiteral(
                "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?"),
            sim ? ui::mrYes : ui::mrNo, ui::mtConfirmation);
        // After No the receipt is dropped and the three notes are queried by key; the reply is
        // built from the key received.
        if (!sim)
            fiscal.expect("NFe.ConsultarNF").times(3).handle([this](const fiscal::scripted::Call& c) {
                return fiscal.replies().situation(DocumentKind::Nfe, c.field(QStringLiteral("key")));
            });
        f->resolverNFeFacade(selecao());
        EXPECT_EQ(situacao(7001), QStringLiteral("A"));
        // With Yes the 110 of the receipt gives "G"; with No the query by key gives "A".
        EXPECT_EQ(situacao(7003), sim ? QStringLiteral("G") : QStringLiteral("A"));
        EXPECT_EQ(operacoes("ConsultarNF").size(), sim ? 0 : 3);
        fiscal.verifyConsumed();
    }
}

// The note has a receipt, but with no other note sharing it there is nothing to ask; it goes
// straight to the query by key.
TEST_F(ResolveNativo, ANoteAloneIsResolvedByKeyWithoutTheQuestion)
{
    notas = { { 7001, chave(1), QStringLiteral("P"), 1, QStringLiteral("351000000000078") } };
    abreForm();
    fiscal.expect("NFe.ConsultarNF").reply(fiscal.replies().situation(DocumentKind::Nfe, chave(1)));
    f->resolverNFeFacade(selecao());
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    EXPECT_TRUE(operacoes("ConsultarRecibo").isEmpty());
    fiscal.verifyConsumed();
}

// The form is in its initial Normal mode while the note was registered in mode 4. Resolving it
// therefore means a new send, synchronous because it is a single note, followed by the query by
// key.
TEST_F(ResolveNativo, AnEpecNoteInNormalModeIsSentAgain)
{
    notas = { { 7001, chave(1, 4), QStringLiteral("P"), 4 } };
    abreForm();
    fiscal.expect("NFe.EnviarNFSincrono").reply(fiscal.replies().sendSync(DocumentKind::Nfe, chave(1, 4)));
    fiscal.expect("NFe.ConsultarNF").reply(fiscal.replies().situation(DocumentKind::Nfe, chave(1, 4)));
    f->resolverNFeFacade(selecao());
    fiscal.verifyConsumed();
    EXPECT_EQ(f->tx2, 1) << "the note's TX2 built again";
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
}

// A load billed on behalf of a buyer: the batch goes only with the buyer's key and the remittance
// closed; a check that cannot run holds it back.
class RemessaContaOrdem : public EnvioNativo {
protected:
    // Zero lets the batch go and 1 holds it back.
    QVariant pendentes = 0; // null: the check fails

    // Opens the form as if the batch came from the load tab, with load 88 current.
    void abreRomaneio()
    {
        // Reads pendentes at each call, so a test can change the outcome after the form is open.
        server.addHandler(QStringLiteral("PRG #2874"), [this](db::scripted::Call&) {
            if (pendentes.isNull())
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            return Answer::result({ { "PENDENTES", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { pendentes } });
        });
        server.addResult(QStringLiteral("ROMANEIO DO TESTE"), { { "SEQUENCIAL_ROMANEIO", FieldType::Float } },
            { { 88.0 } });
        notas = { { 7001, chave(1) } };
        abreForm();
        // The check depends on this tab being visible; while it is hidden the batch is not
        // examined.
        f->TabSheetRomaneio.SetTabVisible(true);
        // The query is closed before its text is replaced and opened again after, so that its
        // current row is the scripted one.
        f->Q_Romaneio.Close();
        f->Q_Romaneio.SQL().Assign(
            QStringList { QStringLiteral("SELECT /*ROMANEIO DO TESTE*/ 88 FROM DUAL") });
        f->Q_Romaneio.Open();
    }
    // Needs at least one line written; on an empty log the index would be -1.
    QString ultimaLinha() const { return f->RichProgresso.Line(f->RichProgresso.LineCount() - 1); }
};

TEST_F(RemessaContaOrdem, ALoadWithoutTheBuyersKeySendsNothing)
{
    pendentes = 1;
    abreRomaneio();
    TRetornoManager r;
    f->enviarLoteNFe(selecao(), r);
    EXPECT_EQ(ultimaLinha(),
        QStringLiteral(
            "Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por Conta e Ordem é "
            "necessário informar a Chave de Acesso da Nota de Venda do Adquirente no Fechamento do "
            "Romaneio e Fechar a Remessa."));
    EXPECT_EQ(f->RichProgresso.LineColor(f->RichProgresso.LineCount() - 1), ui::clRed);
    // The refusal comes before any TX2 is built, not just before the transmission.
    EXPECT_EQ(f->tx2, 0);
    EXPECT_TRUE(
        fiscal.operations().filter(QStringLiteral("NFe.")).filter(QStringLiteral("Enviar")).isEmpty());
    // The check was made for the load in the open query, whose number is the statement's
    // parameter.
    EXPECT_EQ(valores(QStringLiteral("PRG #2874"), 0), std::vector<QVariant> { 88.0 });
}

TEST_F(RemessaContaOrdem, KeyGivenPassesAndAFailedCheckBlocks)
{
    abreRomaneio();
    EXPECT_FALSE(f->recusaRemessaContaOrdem());
    // From here the check's query fails, and failing has to count as a refusal.
    pendentes = QVariant();
    EXPECT_TRUE(f->recusaRemessaContaOrdem());
    const int n = f->RichProgresso.LineCount();
    // Two lines are expected, the database's error and then the refusal, so the error is at n - 2.
    ASSERT_GE(n, 2);
    EXPECT_TRUE(f->RichProgresso.Line(n - 2).contains(QStringLiteral("ORA-00942")));
    EXPECT_EQ(f->RichProgresso.LineColor(n - 2), ui::clRed);
    // Another tab's batch is not checked.
    f->TabSheetRomaneio.SetTabVisible(false);
    // pendentes is still null: if the query were run it would fail and refuse, so false shows that
    // it was not run.
    EXPECT_FALSE(f->recusaRemessaContaOrdem());
}

// Notes registered in EPEC completed by one batch of their stored XMLs: each protocol sets its own
// note, a note still in processing is sent once more in Normal mode, a key of no listed note is a red
// line; a batch not received is a red line with its code and nothing is asked after it.
TEST_F(EnvioNativo, EpecCompletionSendsOneBatchAndAppliesEachProtocol)
{
    const QString recibo = QStringLiteral("351000000000041");
    notas = { { 7001, chave(1, 4), QStringLiteral("P"), 4 }, { 7002, chave(2, 4), QStringLiteral("P"), 4 },
        { 7003, chave(3, 4), QStringLiteral("P"), 4 } };
    for (Nota& n : notas)
        n.xml = nfeProc(n.chave);
    // Copied before the run, to be compared with what the note holds afterwards.
    const QString denegada = notas[1].xml;
    abreForm();
    QString lote;
    // Called for the batch and again for the repeated note. Just the first XML is kept, which is
    // the batch under test.
    fiscal.expect("NFe.EnviarNF").times(2).handle([&](const fiscal::scripted::Call& c) {
        if (lote.isEmpty())
            lote = c.field(QStringLiteral("xml"));
        return fiscal.replies().sendAsync(recibo);
    });
    // Four protocols for three notes; chave(9, 4) belongs to none of them.
    fiscal.expect("NFe.ConsultarRecibo")
        .reply(fiscal.replies().receipt(recibo,
            { { chave(1, 4), 100 }, { chave(2, 4), 110 }, { chave(3, 4), 105 }, { chave(9, 4), 100 } }));
    // The note in processing goes once more, alone, in Normal mode, and is authorised.
    fiscal.expect("NFe.ConsultarRecibo").handle([&](const fiscal::scripted::Call&) {
        return fiscal.replies().receipt(recibo, { { chave(3, 4), 100 } });
    });
    f->enviar_nfeEpec_completo(selecao());
    fiscal.verifyConsumed();

    EXPECT_TRUE(lote.startsWith(QStringLiteral("<enviNFe"))) << lote.left(80).toStdString();
    // The search is case-sensitive, so the nfeProc wrappers would not be counted.
    EXPECT_EQ(lote.count(QStringLiteral("<NFe")), 3);
    // The stored documents are joined into one, where an XML declaration in the middle would be
    // malformed.
    EXPECT_FALSE(lote.contains(QStringLiteral("<?xml")));
    EXPECT_EQ(operacoes("EnviarNF").front().contains(QStringLiteral("batch=1")), true)
        << operacoes("EnviarNF").front().toStdString();
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    EXPECT_EQ(situacao(7002), QStringLiteral("G"));
    // The 105 of the first receipt changes no status; "A" comes from the second one. A return to
    // typing in between would show here as "D", being the earlier statement.
    EXPECT_EQ(situacao(7003), QStringLiteral("A"));
    EXPECT_TRUE(operacoes("EnviarNF").back().contains(QStringLiteral("key=") + chave(3, 4)))
        << operacoes("EnviarNF").back().toStdString();
    // Three notes saved with the batch's receipt and one more row for 7003 when it goes again.
    EXPECT_EQ(valores(QStringLiteral("PRG #2601"), 1).size(), 3u + 1u)
        << "each note's receipt, the re-send's";
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(chave(9, 4)));
    // The component left no "-nfe.xml": the authorised note keeps its NFe with its own protocol; the
    // denied one keeps what it had.
    const QString xml1 = notas[0].xml;
    // What was stored was already an nfeProc. One NFe and one protNFe show that the new protocol
    // neither wraps the old document a second time nor stands beside an earlier protocol.
    EXPECT_TRUE(xml1.contains(QStringLiteral("<nfeProc"))) << xml1.left(120).toStdString();
    EXPECT_EQ(xml1.count(QStringLiteral("<NFe")), 1);
    EXPECT_EQ(xml1.count(QStringLiteral("<protNFe")), 1);
    EXPECT_TRUE(xml1.contains(QStringLiteral("<chNFe>") + chave(1, 4) + QStringLiteral("</chNFe>")));
    EXPECT_EQ(notas[1].xml, denegada);

    // Second run on the same form, with the batch itself refused. The statements and the progress
    // lines are cleared so that the checks below see this run alone.
    server.clearLog();
    f->RichProgresso.Clear();
    fiscal.expect("NFe.EnviarNF").reply(fiscal.replies().sendAsync(recibo, 225));
    f->enviar_nfeEpec_completo(selecao());
    fiscal.verifyConsumed();
    // The component's log is not cleared, so 2 is the count from the first run, unchanged.
    EXPECT_EQ(operacoes("ConsultarRecibo").size(), 2) << "no receipt asked for a batch not received";
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(QStringLiteral("225 - ")))
        << linhas(ui::clRed).join(u'\n').toStdString();
    // With the database log cleared, an empty list means that the refused batch saved no receipt.
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2601")).empty());
}

} // namespace
