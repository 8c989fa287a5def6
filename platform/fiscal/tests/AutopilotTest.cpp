#include "platform/fiscal/Autopilot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/fiscal/tests/Fixtures.h"
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

using namespace fiscal;
using namespace fiscal::scripted;

namespace {

QString status(const QString& reply)
{
    return replyStatus(reply);
}

class Sandbox : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Server server;
    Autopilot autopilot { server };
    ScopedFactory installed { server.factory() };
    QStringList transcript;
    QString key = fiscaltest::nfeKey();
    QString cnpj = QStringLiteral("12345678000195");

    Sandbox()
    {
        server.clock = fiscaltest::fixedTime;
        server.state.xmlOutputFolder = dir.path();
        server.setObserver([this](const Call& c) { transcript << transcriptLine(c); });
    }

    QString fileText(const QString& name) const
    {
        QFile file(QDir(dir.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(Sandbox, SuccessRepliesFromEachRequestWithOneTranscriptLinePerCall)
{
    const QString note = fiscaltest::readData(QStringLiteral("nfe-3-items.xml"));
    autopilot.addDocument(server.replies().nfeProc(note));
    auto nfe = factory().createNfe();
    nfe->setIssuer(
        { cnpj, QStringLiteral("SP"), QStringLiteral("/certs/a1.pfx"), Secret(QStringLiteral("pfx-pass")) });

    EXPECT_EQ(status(nfe->serviceStatus()), u"107");
    const QString dist = nfe->distribution().byKey(QStringLiteral("35"), cnpj, key);
    EXPECT_EQ(status(dist), u"138");
    const auto zips = xml::Document::parse(dist).select(
        QStringLiteral("//nfe:docZip"), { { QStringLiteral("nfe"), replies::kNfeNamespace } });
    ASSERT_EQ(zips.size(), 1);
    EXPECT_EQ(zips.first().attribute(QStringLiteral("schema")), u"procNFe_v4.00.xsd");
    EXPECT_EQ(status(nfe->distribution().byKey(QStringLiteral("35"), cnpj, fiscaltest::nfeKey(5))), u"137");

    const QString manifestation = nfe->sendManifestation({ .kind = 1,
        .key = key,
        .cnpj = cnpj,
        .eventTime = QStringLiteral("2024-05-17T08:30:00"),
        .timeZone = QStringLiteral("-03:00") });
    const xml::Document reply = xml::Document::parse(manifestation);
    EXPECT_EQ(reply.rootName(), u"nfeResultMsg");
    EXPECT_EQ(reply.root().childText(QStringLiteral("retEnvEvento/retEvento/infEvento/tpEvento")), u"210200");
    EXPECT_EQ(status(nfe->querySituation(key)), u"100");

    const QString sent = nfe->send(QStringLiteral("1"), nfe->sign(note), true);
    EXPECT_EQ(status(sent), u"100");
    EXPECT_TRUE(fileText(key + QStringLiteral("-nfe.xml")).startsWith(QStringLiteral("<nfeProc")));
    EXPECT_EQ(status(nfe->cancel({ .key = key, .protocol = QStringLiteral("135240000000001") })), u"135");
    EXPECT_EQ(status(fileText(key + QStringLiteral("-caneve.xml"))), u"135");

    EXPECT_EQ(transcript.mid(0, 4),
        QStringList({ "FISCAL NFe#1.StatusDoServico mode=moNormal → 107",
            "FISCAL NFe#1.ConsultarDistribuicaoDFeChave ufCode=35 cnpj=12345678000195 key=" + key + " → 138",
            "FISCAL NFe#1.ConsultarDistribuicaoDFeChave ufCode=35 cnpj=12345678000195 key="
                + fiscaltest::nfeKey(5) + " → 137",
            "FISCAL NFe#1.EnviarManifestacaoDestinatario kind=1 key=" + key
                + " cnpj=12345678000195 sequence=1 → 135" }));
    EXPECT_TRUE(transcript.contains("FISCAL NFe#1.AssinarNota key=" + key + " → ok"));
    EXPECT_FALSE(transcript.join(u'\n').contains(QStringLiteral("pfx-pass")));
}

TEST_F(Sandbox, OtherKindsAnswerInTheirShapes)
{
    const QString cteKey = fiscaltest::cteKey();
    autopilot.addDocument(fiscaltest::readData(QStringLiteral("cte.xml")), QStringLiteral("77"));
    auto cte = factory().createCte();
    const QString byNsu
        = cte->distribution().byNsu(QStringLiteral("41"), cnpj, QStringLiteral("000000000000077"));
    EXPECT_EQ(status(byNsu), u"138");
    EXPECT_TRUE(byNsu.contains(replies::kCteNamespace));
    const QString disagreement
        = cte->sendDisagreement({ .key = cteKey, .observation = QStringLiteral("Peso divergente") });
    EXPECT_EQ(xml::Document::parse(disagreement).rootName(), u"retEventoCTe");
    EXPECT_EQ(status(disagreement), u"135");
    EXPECT_EQ(status(cte->sendSynchronous(cte->sign(cte->tx2ToXml("id_3=" + cteKey)))), u"100");
    EXPECT_FALSE(fileText(cteKey + QStringLiteral("-cte.xml")).isEmpty());

    auto mdfe = factory().createMdfe();
    EXPECT_EQ(xml::Document::parse(mdfe->serviceStatus()).rootName(), u"retConsStatServMDFe");
    EXPECT_EQ(status(mdfe->close({ .key = key })), u"135");
    EXPECT_EQ(status(factory().createNfe()->disable({})), u"102");
    EXPECT_TRUE(transcript.contains(QStringLiteral("FISCAL MDFe#1.StatusDoServicoMDFe mode=moNormal → 107")));
}

TEST_F(Sandbox, OverridesPerKeyAndRulesComeFirst)
{
    const QString cancelled = fiscaltest::nfeKey(7);
    autopilot.overrideStatus(cancelled, QStringLiteral("ConsultarNF"), 101);
    autopilot.overrideStatus(key, QStringLiteral("EnviarManifestacaoDestinatario"), 573);
    autopilot.overrideReply(
        key, QStringLiteral("EnviarCCe"), replies::exceptionText("EIdSocketError", "timeout"));
    server.expect(QStringLiteral("NFe.ConsultarNF"))
        .where(QStringLiteral("key"), key)
        .reply(QStringLiteral("<x/>"));
    auto nfe = factory().createNfe();

    EXPECT_EQ(status(nfe->querySituation(cancelled)), u"101");
    EXPECT_EQ(status(nfe->querySituation(fiscaltest::nfeKey(8))), u"100");
    EXPECT_EQ(nfe->querySituation(key), u"<x/>");
    EXPECT_EQ(status(nfe->sendManifestation({ .kind = 2, .key = key })), u"573");
    EXPECT_EQ(nfe->sendCorrectionLetter({ .key = key, .text = QStringLiteral("Texto da correção") }),
        u"EXCEPTION,EIdSocketError,timeout");
    EXPECT_TRUE(fileText(key + QStringLiteral("-cce.xml")).isEmpty());
    EXPECT_EQ(transcript.last(), "FISCAL NFe#1.EnviarCCe key=" + key + " sequence=1 → EXCEPTION");
}

// A registered letter leaves the event sent with its registration, which the extract reads; a
// rejected one leaves no file.
TEST_F(Sandbox, RegisteredCorrectionLetterLeavesTheEventWithItsRegistration)
{
    const QString rejected = fiscaltest::nfeKey(9);
    autopilot.overrideStatus(rejected, QStringLiteral("EnviarCCe"), 490);
    auto nfe = factory().createNfe();
    const QString text = QStringLiteral("Peso líquido correto do item 2: 60,250 kg");
    const QString reply = nfe->sendCorrectionLetter({ .key = key,
        .text = text,
        .eventTime = QStringLiteral("2024-05-17T08:30:00"),
        .authority = QStringLiteral("35"),
        .sequence = 3,
        .timeZone = QStringLiteral("-03:00") });

    const xml::Namespaces ns { { QStringLiteral("n"), replies::kNfeNamespace } };
    const xml::Document letter = xml::Document::parse(fileText(key + QStringLiteral("-cce.xml")));
    const auto at
        = [&](const QString& path) { return letter.evaluate(QStringLiteral("string(") + path + u')', ns); };
    EXPECT_EQ(letter.rootName(), u"procEventoNFe");
    EXPECT_EQ(at("/n:procEventoNFe/n:evento/n:infEvento/@Id"), "ID110110" + key + "03");
    EXPECT_EQ(at("//n:evento/n:infEvento/n:chNFe"), key);
    EXPECT_EQ(at("//n:evento/n:infEvento/n:CNPJ"), key.mid(6, 14));
    EXPECT_EQ(at("//n:evento/n:infEvento/n:dhEvento"), u"2024-05-17T08:30:00-03:00");
    EXPECT_EQ(at("//n:evento/n:infEvento/n:nSeqEvento"), u"3");
    EXPECT_EQ(at("//n:evento/n:infEvento/n:detEvento/n:xCorrecao"), text);
    EXPECT_FALSE(at("//n:evento/n:infEvento/n:detEvento/n:xCondUso").isEmpty());
    EXPECT_EQ(at("/n:procEventoNFe/n:retEvento/n:infEvento/n:cStat"), u"135");
    const QString protocol = xml::Document::parse(reply).evaluate(
        QStringLiteral("string(//n:retEvento/n:infEvento/n:nProt)"), ns);
    EXPECT_FALSE(protocol.isEmpty());
    EXPECT_EQ(at("/n:procEventoNFe/n:retEvento/n:infEvento/n:nProt"), protocol);

    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("cce.pdf"));
    nfe->exportCorrectionLetter(letter.toString(), pdf);
    EXPECT_TRUE(QFile::exists(pdf));

    EXPECT_EQ(status(nfe->sendCorrectionLetter({ .key = rejected, .text = text })), u"490");
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(rejected + QStringLiteral("-cce.xml"))));
}

// The consult answers what the autopilot remembers of each key; an override still wins.
TEST_F(Sandbox, ConsultsFollowWhatWasDoneToEachKey)
{
    auto nfe = factory().createNfe();
    auto cte = factory().createCte();
    auto mdfe = factory().createMdfe();
    const auto eventProtocol = [](const QString& reply) {
        return xml::Document::parse(reply).evaluate(QStringLiteral(
            "string((//*[local-name()='infEvento'][*[local-name()='nProt']])[1]/*[local-name()='nProt'])"));
    };
    const QString sent = fiscaltest::nfeKey(11);
    const QString cancelled = fiscaltest::nfeKey(12);
    const QString denied = fiscaltest::nfeKey(13);
    const QString overridden = fiscaltest::nfeKey(14);
    const QString closed = fiscaltest::nfeKey(15);
    const QString rejected = fiscaltest::nfeKey(17);
    const QString cteKey = fiscaltest::cteKey();
    autopilot.overrideStatus(denied, QStringLiteral("EnviarNFSincrono"), 110, QStringLiteral("Uso Denegado"));
    autopilot.overrideStatus(overridden, QStringLiteral("ConsultarNF"), 100);
    autopilot.overrideStatus(rejected, QStringLiteral("EnviarNFSincrono"), 225);

    for (const QString& k : { sent, cancelled, denied, overridden, rejected })
        nfe->send(QStringLiteral("1"),
            QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" "
                           "versao=\"4.00\"/></NFe>")
                .arg(k),
            true);
    // Sent again and refused as a duplicate: the authority still holds the authorised note.
    autopilot.overrideStatus(sent, QStringLiteral("EnviarNFSincrono"), 204);
    nfe->send(QStringLiteral("1"),
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\"/></NFe>")
            .arg(sent),
        true);
    const QString cancellation = nfe->cancel({ .key = cancelled, .protocol = QStringLiteral("1") });
    nfe->cancel({ .key = overridden, .protocol = QStringLiteral("1") });
    EXPECT_EQ(status(nfe->cancel({ .key = cancelled, .protocol = QStringLiteral("1") })), u"573");
    cte->sendSynchronous(cte->sign(cte->tx2ToXml("id_3=" + cteKey)));
    const QString cteCancellation = cte->cancel({ .key = cteKey, .protocol = QStringLiteral("1") });
    const QString closing = mdfe->close({ .key = closed });

    struct Caso {
        const char* name;
        QString reply;
        const char* status;
        QString protocol; // of the event in the reply
    };
    const Caso cases[] = {
        { "sent, then refused as a duplicate", nfe->querySituation(sent), "100", {} },
        { "cancelled", nfe->querySituation(cancelled), "101", eventProtocol(cancellation) },
        { "denied", nfe->querySituation(denied), "110", {} },
        { "overridden", nfe->querySituation(overridden), "100", {} },
        { "never sent", nfe->querySituation(fiscaltest::nfeKey(16)), "100", {} },
        { "rejected", nfe->querySituation(rejected), "217", {} },
        { "CT-e cancelled", cte->querySituation(cteKey), "101", eventProtocol(cteCancellation) },
        { "MDF-e closed", mdfe->querySituation(closed), "132", eventProtocol(closing) },
    };
    for (const Caso& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(status(c.reply), QString::fromLatin1(c.status));
        EXPECT_EQ(eventProtocol(c.reply), c.protocol);
    }
    EXPECT_FALSE(eventProtocol(cancellation).isEmpty());
}

// An asynchronous batch of four notes: the receipt answers one protocol per note, one of them
// overridden by its key; a 105 keeps the batch in processing for the query it answers; a note
// authorised without its file leaves none, in a batch as when sent alone.
TEST_F(Sandbox, AsynchronousBatchAnswersEveryNoteOfItsReceipt)
{
    const QStringList keys
        = { fiscaltest::nfeKey(1), fiscaltest::nfeKey(2), fiscaltest::nfeKey(3), fiscaltest::nfeKey(4) };
    QString batch
        = QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>9</idLote>");
    for (const QString& k : keys)
        batch += QStringLiteral("<NFe><infNFe Id=\"NFe%1\"><ide/></infNFe></NFe>").arg(k);
    batch += QStringLiteral("</enviNFe>");
    autopilot.overrideStatus(keys[1], QStringLiteral("ConsultarRecibo"), 302);
    autopilot.overrideStatus(keys[2], QStringLiteral("ConsultarRecibo"), 105);
    autopilot.overrideStatus(keys[3], QStringLiteral("ConsultarRecibo"), 100, {}, false);
    auto nfe = factory().createNfe();

    const xml::Document sent = xml::Document::parse(nfe->send(QStringLiteral("9"), batch, false));
    EXPECT_EQ(sent.root().childText(QStringLiteral("cStat")), u"103");
    const QString receipt = sent.root().childText(QStringLiteral("infRec/nRec"));
    ASSERT_FALSE(receipt.isEmpty());

    const xml::Document waiting = xml::Document::parse(nfe->queryReceipt(receipt));
    EXPECT_EQ(waiting.root().childText(QStringLiteral("cStat")), u"105");
    EXPECT_TRUE(waiting.root().child(QStringLiteral("protNFe")).isNull());

    const xml::Document done = xml::Document::parse(nfe->queryReceipt(receipt));
    EXPECT_EQ(done.root().childText(QStringLiteral("cStat")), u"104");
    QStringList protocols;
    for (const xml::Node& p : done.select(QStringLiteral("//nfe:protNFe/nfe:infProt"),
             { { QStringLiteral("nfe"), replies::kNfeNamespace } }))
        protocols << p.childText(QStringLiteral("chNFe")) + u'=' + p.childText(QStringLiteral("cStat"));
    EXPECT_EQ(
        protocols, QStringList({ keys[0] + "=100", keys[1] + "=302", keys[2] + "=100", keys[3] + "=100" }));
    EXPECT_TRUE(fileText(keys[0] + QStringLiteral("-nfe.xml")).startsWith(QStringLiteral("<nfeProc")));
    EXPECT_TRUE(fileText(keys[1] + QStringLiteral("-nfe.xml")).isEmpty());
    EXPECT_TRUE(fileText(keys[3] + QStringLiteral("-nfe.xml")).isEmpty());
    EXPECT_EQ(status(nfe->queryReceipt(QStringLiteral("999"))), u"106");

    const QString alone = fiscaltest::nfeKey(5);
    autopilot.overrideStatus(alone, QStringLiteral("EnviarNFSincrono"), 100, {}, false);
    EXPECT_EQ(status(nfe->send(QStringLiteral("1"),
                  QStringLiteral("<NFe><infNFe Id=\"NFe%1\"><ide/></infNFe></NFe>").arg(alone), true)),
        u"100");
    EXPECT_TRUE(fileText(alone + QStringLiteral("-nfe.xml")).isEmpty());
}

// A failure named for a key and an operation throws with its text for that key only, and the
// transcript shows it; the calls without a key take the overrides named without one.
TEST_F(Sandbox, FailuresAndKeylessOverrides)
{
    const QString other = fiscaltest::nfeKey(9);
    autopilot.overrideFailure(key, QStringLiteral("ConsultarNF"), QStringLiteral("Tempo esgotado (30 s)"));
    autopilot.overrideFailure({}, QStringLiteral("InutilizarNF"), QStringLiteral("SEFAZ fora do ar"));
    autopilot.overrideStatus({}, QStringLiteral("StatusDoServico"), 108);
    auto nfe = factory().createNfe();

    try {
        nfe->querySituation(key);
        ADD_FAILURE() << "no failure";
    } catch (const ComponentError& e) {
        EXPECT_EQ(e.text(), u"Tempo esgotado (30 s)");
    }
    EXPECT_EQ(transcript.last(), "FISCAL NFe#1.ConsultarNF key=" + key + " → error: Tempo esgotado (30 s)");
    EXPECT_EQ(status(nfe->querySituation(other)), u"100");
    EXPECT_EQ(status(nfe->cancel({ .key = key })), u"135");
    EXPECT_THROW(nfe->disable({}), ComponentError);
    EXPECT_EQ(status(nfe->serviceStatus()), u"108");
}

TEST(TranscriptLine, FailuresShowTheErrorAndBatchesTheirDocumentStatus)
{
    Call failed;
    failed.instance = QStringLiteral("CTe#2");
    failed.operation = QStringLiteral("ConsultarCT");
    failed.fields = { { QStringLiteral("key"), QStringLiteral("41") } };
    failed.error = QStringLiteral("Tempo esgotado\ndetalhes");
    EXPECT_EQ(transcriptLine(failed), u"FISCAL CTe#2.ConsultarCT key=41 → error: Tempo esgotado");

    replies::Builder b;
    EXPECT_EQ(status(b.sendSync(DocumentKind::Nfe, fiscaltest::nfeKey(), 110)), u"110");
    EXPECT_EQ(status(b.receipt(QStringLiteral("1"), { { fiscaltest::nfeKey(), 100 } })), u"100");
    EXPECT_EQ(status(b.eventBatch(DocumentKind::Nfe, {}, 215)), u"215");
    EXPECT_EQ(status(b.disablement()), u"102");
    EXPECT_EQ(status(QStringLiteral("not xml")), u"");
}

} // namespace

namespace {

QString tpAmbOf(const QString& reply)
{
    return xml::Document::parse(reply).root().childText(QStringLiteral("tpAmb"));
}

} // namespace

// Each kind answers its own certificate and environment; the kinds left out keep the defaults.
TEST_F(Sandbox, EachKindHasItsOwnCertificateAndEnvironment)
{
    const QDateTime nfeExpiry(QDate(2024, 6, 28), QTime(23, 59, 59), Qt::UTC);
    const QDateTime fallback(QDate(2025, 1, 31), QTime(12, 0), Qt::UTC);
    server.state.certificateExpiry = fallback;
    server.state.certificates[DocumentKind::Nfe] = nfeExpiry;
    server.state.certificates[DocumentKind::Mdfe] = std::nullopt;
    server.state.environments[DocumentKind::Nfe] = Environment::Production;

    auto nfe = factory().createNfe();
    auto cte = factory().createCte();
    auto mdfe = factory().createMdfe();
    mdfe->setIssuer({ cnpj, QStringLiteral("SP"), QStringLiteral("/certs/mdfe.pfx"),
        Secret(QStringLiteral("Mdfe#Pass7")) });

    EXPECT_EQ(nfe->certificateExpiry(), nfeExpiry);
    EXPECT_EQ(cte->certificateExpiry(), fallback);
    try {
        (void)mdfe->certificateExpiry();
        ADD_FAILURE() << "an MDF-e without a certificate answered a date";
    } catch (const ComponentError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains(u"/certs/mdfe.pfx")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"Mdfe#Pass7"));
    }

    EXPECT_EQ(nfe->environment(), Environment::Production);
    EXPECT_EQ(mdfe->environment(), Environment::Homologation);
    EXPECT_EQ(tpAmbOf(nfe->serviceStatus()), u"1");
    EXPECT_EQ(tpAmbOf(cte->serviceStatus()), u"2");
    EXPECT_EQ(tpAmbOf(nfe->querySituation(key)), u"1");
}
