#include "platform/fiscal/Scripted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/fiscal/tests/Fixtures.h"
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

using namespace fiscal;
using namespace fiscal::scripted;

namespace {

class ScriptedServer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Server server;
    ScopedFactory installed { server.factory() };
    QString key = fiscaltest::nfeKey();

    ScriptedServer()
    {
        server.clock = fiscaltest::fixedTime;
        server.state.xmlOutputFolder = dir.path();
    }

    std::unique_ptr<NfeComponent> configuredNfe()
    {
        auto nfe = factory().createNfe();
        nfe->setAutoUpdateServerList(false);
        nfe->setIssuer({ QStringLiteral("12345678000195"), QStringLiteral("SP"),
            QStringLiteral("/certs/a1.pfx"), Secret(QStringLiteral("Cert#2024")) });
        return nfe;
    }
};

TEST_F(ScriptedServer, ScriptedDistributionByKeyAnswersAndIsLoggedWithItsFields)
{
    const QString reply = server.replies().distribution(DocumentKind::Nfe,
        { replies::docZip(QStringLiteral("000000000000042"), QStringLiteral("procNFe_v4.00.xsd"),
            server.replies().nfeProc(fiscaltest::readData(QStringLiteral("nfe-3-items.xml")))) });
    server.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
        .where(QStringLiteral("key"), key)
        .reply(reply);

    auto nfe = configuredNfe();
    const QString cnpj = nfe->cnpj();
    EXPECT_EQ(cnpj, QStringLiteral("12345678000195"));
    const QString answer = nfe->distribution().byKey(QStringLiteral("35"), cnpj, key);
    EXPECT_EQ(answer, reply);
    const auto zips = xml::Document::parse(answer).select(
        QStringLiteral("//nfe:docZip"), { { QStringLiteral("nfe"), replies::kNfeNamespace } });
    ASSERT_EQ(zips.size(), 1);
    EXPECT_TRUE(nfe->distribution().unpack(zips.first().text()).startsWith(QStringLiteral("<nfeProc")));

    EXPECT_EQ(server.logLines().mid(0, 7),
        QStringList({ "NFe#1.AtualizarArquivoServidores := false", "NFe#1.CNPJ := 12345678000195",
            "NFe#1.UF := SP", "NFe#1.CaminhoCertificado := /certs/a1.pfx", "NFe#1.SenhaCertificado := ***",
            "NFe#1.GetCNPJ → 12345678000195",
            "NFe#1.ConsultarDistribuicaoDFeChave(ufCode=35, cnpj=12345678000195, key=" + key + ")" }));
    EXPECT_EQ(server.log().at(6).time, fiscaltest::fixedTime());
    EXPECT_NO_THROW(server.verifyConsumed());
}

TEST_F(ScriptedServer, UnscriptedCallFailsNamingItsCallAndArguments)
{
    auto nfe = factory().createNfe();
    auto second = factory().createNfe();
    try {
        second->querySituation(key);
        FAIL() << "an unscripted call must throw";
    } catch (const ComponentError& e) {
        EXPECT_EQ(e.text(), "Chamada fiscal sem resposta roteirizada: NFe#2.ConsultarNF(key=" + key + ")");
    }
    ASSERT_EQ(server.log().size(), 1u);
    EXPECT_FALSE(server.log().front().error.isEmpty());
}

TEST_F(ScriptedServer, CertificateAndMailPasswordsPrintMasked)
{
    auto nfe = configuredNfe();
    MailMessage mail;
    mail.server = QStringLiteral("smtp.frigorifico.test");
    mail.user = QStringLiteral("nfe@frigorifico.test");
    mail.password = Secret(QStringLiteral("Mail$ecret9"));
    mail.to = QStringList { QStringLiteral("compras@cliente.test") };
    mail.attachments = QStringList { QStringLiteral("/tmp/nota.pdf"), QStringLiteral("/tmp/nota.xml") };
    nfe->sendMail(mail);

    const QString log = server.logLines().join(u'\n');
    EXPECT_FALSE(log.contains(QStringLiteral("Cert#2024")));
    EXPECT_FALSE(log.contains(QStringLiteral("Mail$ecret9")));
    EXPECT_TRUE(log.contains(QStringLiteral("SenhaCertificado := ***")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("EnviarNotaDestinatarioAnexos(server=smtp.frigorifico.test, port=587")));
    EXPECT_TRUE(log.contains(QStringLiteral("password=***")));
    ASSERT_EQ(server.outbox().size(), 1u);
    EXPECT_EQ(server.outbox().front().message.password.reveal(), QStringLiteral("Mail$ecret9"));
    EXPECT_EQ(server.outbox().front().message.attachments.size(), 2);

    // Through a transport that refuses, the call fails with the transport's error.
    struct Refusing : MailTransport {
        void send(const MailMessage&) override
        {
            throw ComponentError(QStringLiteral("535 Authentication failed"));
        }
    };
    server.setMailTransport(std::make_shared<Refusing>());
    EXPECT_THROW(nfe->sendMail(mail), ComponentError);
    EXPECT_EQ(server.log().back().error, QStringLiteral("535 Authentication failed"));
}

TEST_F(ScriptedServer, RulesAnswerInOrderByFieldAndCount)
{
    const QString other = fiscaltest::nfeKey(99);
    server.expect(QStringLiteral("NFe.ConsultarNF"))
        .where(QStringLiteral("key"), other)
        .reply(QStringLiteral("B"));
    server.expect(QStringLiteral("NFe.ConsultarNF")).reply(QStringLiteral("A1")).times(2);
    server.expect(QStringLiteral("NFe.ConsultarNF")).reply(QStringLiteral("A2"));
    server.expect(QStringLiteral("NFe.StatusDoServico")).always().handle([](const Call& c) {
        return c.field(QStringLiteral("mode"));
    });
    server.expect(QStringLiteral("NFe.EnviarCCe")).fail(QStringLiteral("Tempo de conexão esgotado"));
    server.expect(QStringLiteral("CTe.ConsultarCT")).reply(QStringLiteral("never asked"));

    auto nfe = factory().createNfe();
    EXPECT_EQ(nfe->querySituation(key), u"A1");
    EXPECT_EQ(nfe->querySituation(other), u"B");
    EXPECT_EQ(nfe->querySituation(other), u"A1");
    EXPECT_EQ(nfe->querySituation(key), u"A2");
    EXPECT_THROW(nfe->querySituation(key), ComponentError);
    // A status query in contingency and back, as the log shows it.
    EXPECT_EQ(nfe->serviceStatus(), u"moNormal");
    nfe->setMode(NfeMode::SvcAn);
    EXPECT_EQ(nfe->serviceStatus(), u"moSVCAN");
    nfe->setMode(NfeMode::Normal);
    EXPECT_EQ(nfe->mode(), NfeMode::Normal);
    try {
        nfe->sendCorrectionLetter({ .key = key, .text = QStringLiteral("Correção do peso líquido") });
        FAIL();
    } catch (const ComponentError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Tempo de conexão esgotado"));
    }
    EXPECT_TRUE(server.operations().contains("NFe#1.StatusDoServico(mode=moSVCAN)"));
    EXPECT_TRUE(server.logLines().contains(QStringLiteral("NFe#1.ModoOperacao → moNormal")));
    const QStringList unused = server.unusedRules();
    ASSERT_EQ(unused.size(), 1);
    EXPECT_TRUE(unused.first().startsWith(QStringLiteral("CTe.ConsultarCT"))) << unused.first().toStdString();
    EXPECT_THROW(server.verifyConsumed(), ComponentError);
}

TEST_F(ScriptedServer, WritesLeaveTheFilesTheCallersRead)
{
    const QString note = fiscaltest::readData(QStringLiteral("nfe-3-items.xml"));
    const QString proc = server.replies().nfeProc(note);
    server.expect(QStringLiteral("NFe.EnviarNFSincrono"))
        .reply(server.replies().sendSync(DocumentKind::Nfe, key))
        .writes(QStringLiteral("{key}-nfe.xml"), proc);
    auto nfe = factory().createNfe();
    const QString reply = nfe->send(QStringLiteral("1"), nfe->sign(note), true);
    EXPECT_EQ(xml::Document::parse(reply).root().childText(QStringLiteral("protNFe/infProt/cStat")), u"100");
    QFile file(QDir(dir.path()).filePath(key + QStringLiteral("-nfe.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), proc);
}

TEST_F(ScriptedServer, StateReadsAnswerWhatWasSet)
{
    auto cte = factory().createCte();
    EXPECT_EQ(cte->environment(), Environment::Homologation);
    server.state.environment = Environment::Production;
    EXPECT_EQ(cte->environment(), Environment::Production);
    EXPECT_THROW(cte->certificateExpiry(), ComponentError); // no certificate
    server.state.certificateExpiry = QDateTime(QDate(2025, 3, 31), QTime(23, 59), Qt::UTC);
    EXPECT_EQ(cte->certificateExpiry(), *server.state.certificateExpiry);
    cte->setUf(QStringLiteral("PR"));
    EXPECT_EQ(cte->uf(), u"PR");
    EXPECT_EQ(cte->xmlOutputFolder(), dir.path());
    EXPECT_TRUE(server.logLines().contains("CTe#1.DiretorioXmlTomadorServico → " + dir.path()));
}

TEST(ScriptedConverter, OneDocumentPerNoteWithTheKeyFieldAsIdAndASignatureEach)
{
    const QString a = fiscaltest::nfeKey(1);
    const QString b = fiscaltest::nfeKey(2);
    const QString tx2 = "formato=tx2\nnumlote=0\nINCLUIR\nID_A03=NFe" + a
        + "\nversao_A02=4.00\nSALVAR\nINCLUIR\nID_A03=" + b + "\nSALVAR\n";
    const QString batch = tx2ToXml(DocumentKind::Nfe, tx2);
    EXPECT_EQ(batch.count(QStringLiteral("<NFe ")), 2);
    EXPECT_TRUE(batch.contains("Id=\"NFe" + b + "\""));
    EXPECT_EQ(keyOf(batch), a);
    const QString signedBatch = sign(batch);
    EXPECT_EQ(signedBatch.count(QStringLiteral("<SignatureValue>")), 2);

    const QString cte = tx2ToXml(DocumentKind::Cte, "id_3=" + fiscaltest::cteKey());
    const xml::Document doc = xml::Document::parse(sign(cte));
    EXPECT_EQ(doc.root().namespaceUri(), replies::kCteNamespace);
    EXPECT_EQ(doc.root().child(QStringLiteral("infCte")).attribute(QStringLiteral("Id")),
        "CTe" + fiscaltest::cteKey());
    EXPECT_EQ(doc.root().children().last().name(), u"Signature");
    EXPECT_THROW(tx2ToXml(DocumentKind::Mdfe, QStringLiteral("formato=tx2\n")), ComponentError);
}

} // namespace
