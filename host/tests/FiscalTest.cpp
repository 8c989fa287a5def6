/*
 * Tests FiscalStandIn directly, without starting the workbench. A test gives it the fiscal part of
 * a scenario and a transcript, takes a component from its factory and calls the component as the
 * program would. The scenario decides whether a call gives back a reply or throws, and the call
 * leaves a FISCAL line in the transcript. Those lines pile up in call order, so the tests compare
 * them by position, and adding a call shifts the lines after it.
 */
#include "host/Fiscal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The scenario texts below spell this key out again inside raw strings, so a change here has to be
// made there as well.
const QString key = QStringLiteral("35240512345678000190550010000047111123456787");

// Wraps the fiscal part into a whole scenario and parses it from memory; the file name is just
// passed along.
host::Scenario scenario(const QByteArray& fiscal)
{
    return host::parseScenario("{\"fiscal\": " + fiscal + "}", "cenario.json");
}

// The autopilot answers unless the scenario's replies say otherwise for the key: a status for one
// operation or for all of them, or the whole reply text. Each operation is one FISCAL line.
TEST(FiscalStandIn, ScenarioRepliesReplaceTheAutopilotsSuccessPerKey)
{
    struct Case {
        const char* fiscal;
        const char* status;
    };
    // The call made is ConsultarNF for the key ending in 7. The second case matches it and gives
    // 101; the third names another operation and the fourth a key ending in 0, so both stay at
    // 100. The last names no operation and still applies, its 217 read from the reply's cStat.
    const std::vector<Case> cases = {
        { R"({})", "100" },
        { R"({"replies": [{"key": "35240512345678000190550010000047111123456787", "operation": "ConsultarNF",
            "status": 101, "motive": "Cancelamento de NF-e homologado"}]})",
            "101" },
        { R"({"replies": [{"key": "35240512345678000190550010000047111123456787", "operation": "EnviarCCe",
            "status": 573}]})",
            "100" },
        { R"({"replies": [{"key": "35240512345678000190550010000047111123456780", "status": 217}]})", "100" },
        { R"({"replies": [{"key": "35240512345678000190550010000047111123456787",
            "reply": "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>217</cStat></retConsSitNFe>"}]})",
            "217" },
    };
    for (const Case& c : cases) {
        host::Transcript transcript(nullptr);
        host::FiscalStandIn standIn(scenario(c.fiscal).fiscal, transcript, std::nullopt);
        const auto factory = standIn.factory();
        factory->createNfe()->querySituation(key);
        EXPECT_EQ(transcript.lines(),
            QStringList { QStringLiteral("FISCAL NFe#1.ConsultarNF key=%1 → %2").arg(key, c.status) })
            << c.fiscal;
    }
}

// The scenario's certificates and environments per kind reach the components and the replies' tpAmb;
// a kind left out keeps the defaults (homologation, no certificate).
TEST(FiscalStandIn, ScenarioCertificatesAndEnvironmentsPerKind)
{
    host::Transcript transcript(nullptr);
    host::FiscalStandIn standIn(scenario(R"({"certificates": {"NFe": "2024-06-28T23:59:59", "MDFe": null},
        "environment": {"NFe": "Produção", "CTe": "Homologação"}})")
                                    .fiscal,
        transcript, std::nullopt);
    const auto factory = standIn.factory();
    const auto nfe = factory->createNfe();
    EXPECT_EQ(nfe->certificateExpiry(), QDateTime(QDate(2024, 6, 28), QTime(23, 59, 59)));
    // A certificate given as null (MDFe) and one left out (CTe) end the same way, in a
    // ComponentError.
    EXPECT_THROW((void)factory->createMdfe()->certificateExpiry(), fiscal::ComponentError);
    EXPECT_THROW((void)factory->createCte()->certificateExpiry(), fiscal::ComponentError);
    EXPECT_EQ(nfe->environment(), fiscal::Environment::Production);
    // Production shows as tpAmb 1 and homologation as 2.
    EXPECT_TRUE(nfe->serviceStatus().contains(u"<tpAmb>1</tpAmb>"));
    EXPECT_TRUE(factory->createCte()->serviceStatus().contains(u"<tpAmb>2</tpAmb>"));

    // An environment given as plain text instead of an object holds for the kinds at large, so
    // MDFe gets it without being named.
    host::FiscalStandIn everyKind(
        scenario(R"({"environment": "Produção"})").fiscal, transcript, std::nullopt);
    EXPECT_EQ(everyKind.factory()->createMdfe()->environment(), fiscal::Environment::Production);
}

// A scenario's failure throws for its key and operation only, and shows as the call's error; a 105
// of the receipt keeps the batch in processing for one query, then its notes get their protocols.
TEST(FiscalStandIn, ScenarioFailuresAndAReceiptInProcessing)
{
    const QString other = QStringLiteral("35240512345678000190550010000047121123456780");
    host::Transcript transcript(nullptr);
    host::FiscalStandIn standIn(scenario(R"({"replies": [
        {"key": "35240512345678000190550010000047111123456787", "operation": "ConsultarNF",
         "fail": "Tempo esgotado aguardando a SEFAZ"},
        {"key": "35240512345678000190550010000047111123456787", "operation": "ConsultarRecibo", "status": 105},
        {"key": "35240512345678000190550010000047121123456780", "operation": "ConsultarRecibo", "status": 302},
        {"operation": "StatusDoServico", "fail": "SEFAZ fora do ar"}]})")
                                    .fiscal,
        transcript, std::nullopt);
    const auto factory = standIn.factory();
    const auto nfe = factory->createNfe();
    // Caught by hand, because EXPECT_THROW would check the type but not the text taken from
    // "fail".
    try {
        nfe->querySituation(key);
        ADD_FAILURE() << "no failure";
    } catch (const fiscal::ComponentError& e) {
        EXPECT_EQ(e.text(), "Tempo esgotado aguardando a SEFAZ");
    }
    nfe->querySituation(other);
    // The status call has no key, so its reply in the scenario is matched by the operation alone.
    EXPECT_THROW(nfe->serviceStatus(), fiscal::ComponentError);
    const QString batch
        = QStringLiteral("<enviNFe><NFe><infNFe Id=\"NFe%1\"/></NFe><NFe><infNFe Id=\"NFe%2\"/></NFe>"
                         "</enviNFe>")
              .arg(key, other);
    // With false the batch is only received, status 103, and its result is asked for by receipt;
    // with true, as in the last test, EnviarNFSincrono gives 100 at once.
    nfe->send(QStringLiteral("1"), batch, false);
    nfe->queryReceipt(QStringLiteral("350000000000001"));
    // The same receipt again: the 105 was used up by the first query, so this one gives 100. The
    // 302 set for the second note does not appear in the line.
    nfe->queryReceipt(QStringLiteral("350000000000001"));
    const QStringList lines = transcript.lines();
    ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_EQ(
        lines[0], "FISCAL NFe#1.ConsultarNF key=" + key + " → error: Tempo esgotado aguardando a SEFAZ");
    EXPECT_EQ(lines[1], "FISCAL NFe#1.ConsultarNF key=" + other + " → 100");
    EXPECT_TRUE(lines[2].endsWith("→ error: SEFAZ fora do ar")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith("→ 103")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "FISCAL NFe#1.ConsultarRecibo nRec=350000000000001 → 105");
    EXPECT_EQ(lines[5], "FISCAL NFe#1.ConsultarRecibo nRec=350000000000001 → 100");
}

// The certificate password reaches neither the call log nor the transcript; the files a send leaves
// go to the run's own folder, closed to others and removed with the stand-in.
TEST(FiscalStandIn, SecretsAreMaskedAndFilesStayInThePrivateFolder)
{
    host::Transcript transcript(nullptr);
    QString folder;
    {
        // Empty fiscal settings leave the autopilot to answer. The inner block ends this object's
        // life before the last check.
        host::FiscalStandIn standIn({}, transcript, QDateTime(QDate(2024, 5, 10), QTime(9, 10), Qt::UTC));
        folder = standIn.folder();
        const auto factory = standIn.factory();
        const auto nfe = factory->createNfe();
        nfe->setIssuer({ QStringLiteral("12345678000190"), QStringLiteral("SP"),
            QStringLiteral("/certs/a.pfx"), fiscal::Secret(QStringLiteral("c3rt-s3nh@")) });
        nfe->send(QStringLiteral("1"),
            QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\"/></NFe>")
                .arg(key),
            true);
        const QString log = standIn.server().logLines().join(u'\n');
        // The masked assignment shows that the password was set and logged; its mere absence would
        // also pass if the log had skipped it.
        EXPECT_TRUE(log.contains(QStringLiteral("SenhaCertificado := ***"))) << log.toStdString();
        EXPECT_FALSE((log + transcript.lines().join(u'\n')).contains(QStringLiteral("c3rt-s3nh@")));
        EXPECT_EQ(transcript.lines(), QStringList { "FISCAL NFe#1.EnviarNFSincrono key=" + key + " → 100" });
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(key + "-nfe.xml")));
        // The mask keeps three permission bits, and an empty result means that none of them is
        // set.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
