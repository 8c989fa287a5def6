#include "platform/fiscal/Replies.h"

#include "platform/fiscal/tests/Fixtures.h"
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

using namespace fiscal;
using namespace fiscal::replies;

namespace {

const xml::Namespaces kNs
    = { { QStringLiteral("nfe"), kNfeNamespace }, { QStringLiteral("cte"), kCteNamespace },
          { QStringLiteral("mdfe"), kMdfeNamespace }, { QStringLiteral("w"), kEventWrapperNamespace } };

TEST(AccessKey, CheckDigitFromItsParts)
{
    // 43 digits whose weighted sum is known: the digit is 11 - (sum mod 11), 0 when the rest is 0 or 1.
    EXPECT_EQ(keyCheckDigit(QStringLiteral("3524051234567800019555001000001234187654321")), 3);
    const QString key = fiscaltest::nfeKey();
    EXPECT_EQ(key, QStringLiteral("35240512345678000195550010000012341876543213"));
    EXPECT_TRUE(isValidAccessKey(key));
    QString wrong = key;
    wrong[43] = QChar(u'0' + (key.at(43).digitValue() + 1) % 10);
    EXPECT_FALSE(isValidAccessKey(wrong));
    EXPECT_FALSE(isValidAccessKey(key.left(43)));
    EXPECT_THROW(accessKey({ .cnpj = QStringLiteral("123") }), ComponentError);
    EXPECT_THROW(
        accessKey({ .cnpj = QStringLiteral("12345678000195"), .number = 1234567890 }), ComponentError);
}

struct Case {
    const char* name;
    std::function<QString(Builder&)> build;
    QString root; // local name of the document element
    QString rootNamespace;
    // XPath expressions (prefixes nfe, cte, mdfe, w) and the string value each must give.
    QList<std::pair<QString, QString>> values;
};

TEST(Replies, EachReplyHasItsRootAndChildren)
{
    const QString key = fiscaltest::nfeKey();
    const QString cte = fiscaltest::cteKey();
    const QString note = fiscaltest::readData(QStringLiteral("nfe-3-items.xml"));
    const QList<Case> cases = {
        { "NF-e status", [](Builder& b) { return b.statusService(DocumentKind::Nfe); }, "retConsStatServ",
            kNfeNamespace,
            { { "/nfe:retConsStatServ/*[1]", "2" }, { "/*/nfe:cStat", "107" },
                { "/*/nfe:xMotivo", "Servico em Operacao" },
                { "/*/nfe:dhRecbto", "2024-05-17T08:30:00-03:00" } } },
        { "CT-e status", [](Builder& b) { return b.statusService(DocumentKind::Cte, 108); },
            "retConsStatServCte", kCteNamespace, { { "/*/cte:cStat", "108" } } },
        { "MDF-e status", [](Builder& b) { return b.statusService(DocumentKind::Mdfe); },
            "retConsStatServMDFe", kMdfeNamespace, { { "/*/mdfe:cStat", "107" } } },
        { "send", [](Builder& b) { return b.sendAsync(QStringLiteral("351000012345678")); }, "retEnviNFe",
            kNfeNamespace, { { "/*/nfe:cStat", "103" }, { "/*/nfe:infRec/nfe:nRec", "351000012345678" } } },
        { "synchronous send", [&](Builder& b) { return b.sendSync(DocumentKind::Nfe, key); }, "retEnviNFe",
            kNfeNamespace,
            { { "/*/nfe:cStat", "104" }, { "/*/nfe:protNFe/nfe:infProt/nfe:chNFe", key },
                { "/*/nfe:protNFe/nfe:infProt/nfe:cStat", "100" },
                { "string-length(/*/nfe:protNFe/nfe:infProt/nfe:nProt)", "15" } } },
        { "CT-e send: the root status is the document's",
            [&](Builder& b) { return b.sendSync(DocumentKind::Cte, cte, 100); }, "retCTe", kCteNamespace,
            { { "/*/cte:cStat", "100" }, { "/*/cte:protCTe/cte:infProt/cte:chCTe", cte },
                { "/*/cte:cUF", "41" } } },
        { "MDF-e send", [&](Builder& b) { return b.sendSync(DocumentKind::Mdfe, key, 100); }, "retMDFe",
            kMdfeNamespace, { { "/*/mdfe:protMDFe/mdfe:infProt/mdfe:chMDFe", key } } },
        { "receipt",
            [&](Builder& b) {
                return b.receipt(
                    QStringLiteral("351000012345678"), { { key, 100 }, { fiscaltest::nfeKey(9), 539 } });
            },
            "retConsReciNFe", kNfeNamespace,
            { { "/*/nfe:cStat", "104" }, { "count(/*/nfe:protNFe)", "2" },
                { "/*/nfe:protNFe[2]/nfe:infProt/nfe:cStat", "539" },
                { "count(/*/nfe:protNFe[2]/nfe:infProt/nfe:nProt)", "0" } } },
        { "protocol alone", [&](Builder& b) { return b.protocol(DocumentKind::Nfe, key); }, "protNFe",
            kNfeNamespace, { { "/nfe:protNFe/nfe:infProt/nfe:cStat", "100" } } },
        { "situation of a cancelled note with its event",
            [&](Builder& b) {
                return b.situation(
                    DocumentKind::Nfe, key, 101, { { .key = key, .type = QStringLiteral("110111") } });
            },
            "retConsSitNFe", kNfeNamespace,
            { { "/*/nfe:cStat", "101" }, { "/*/nfe:protNFe/nfe:infProt/nfe:cStat", "100" },
                { "/*/nfe:procEventoNFe/nfe:retEvento/nfe:infEvento/nfe:tpEvento", "110111" },
                { "/*/nfe:procEventoNFe/nfe:retEvento/nfe:infEvento/nfe:cStat", "135" } } },
        { "situation of a denied note carries its protocol",
            [&](Builder& b) { return b.situation(DocumentKind::Nfe, key, 110); }, "retConsSitNFe",
            kNfeNamespace,
            { { "/*/nfe:cStat", "110" }, { "/*/nfe:protNFe/nfe:infProt/nfe:cStat", "110" },
                { "string-length(/*/nfe:protNFe/nfe:infProt/nfe:nProt)", "15" } } },
        { "situation of an unknown key has no protocol",
            [&](Builder& b) { return b.situation(DocumentKind::Nfe, key, 217); }, "retConsSitNFe",
            kNfeNamespace, { { "/*/nfe:cStat", "217" }, { "count(//nfe:protNFe)", "0" } } },
        { "CT-e situation", [&](Builder& b) { return b.situation(DocumentKind::Cte, cte); }, "retConsSitCTe",
            kCteNamespace, { { "/*/cte:protCTe/cte:infProt/cte:chCTe", cte } } },
        { "MDF-e situation closed",
            [&](Builder& b) {
                return b.situation(
                    DocumentKind::Mdfe, key, 132, { { .key = key, .type = QStringLiteral("110112") } });
            },
            "retConsSitMDFe", kMdfeNamespace,
            { { "/*/mdfe:procEventoMDFe/mdfe:retEventoMDFe/mdfe:infEvento/mdfe:tpEvento", "110112" } } },
        { "NF-e event batch is wrapped",
            [&](Builder& b) {
                return b.eventBatch(DocumentKind::Nfe, { { .key = key, .type = QStringLiteral("210200") } });
            },
            "nfeResultMsg", kEventWrapperNamespace,
            { { "local-name(/*/*[1])", "retEnvEvento" },
                { "/w:nfeResultMsg/nfe:retEnvEvento/nfe:cStat", "128" },
                { "/*/nfe:retEnvEvento/nfe:retEvento/nfe:infEvento/nfe:cStat", "135" },
                { "/*/nfe:retEnvEvento/nfe:retEvento/nfe:infEvento/nfe:chNFe", key },
                { "/*/nfe:retEnvEvento/nfe:retEvento/nfe:infEvento/nfe:dhRegEvento",
                    "2024-05-17T08:30:00-03:00" } } },
        { "NFC-e batch refused carries no event",
            [&](Builder& b) {
                return b.eventBatch(DocumentKind::Nfce, {}, 215, QStringLiteral("Rejeicao: schema"));
            },
            "nfeResultMsg", kEventWrapperNamespace,
            { { "/*/nfe:retEnvEvento/nfe:cStat", "215" }, { "count(//nfe:retEvento)", "0" } } },
        { "CT-e event is bare",
            [&](Builder& b) {
                return b.eventBatch(
                    DocumentKind::Cte, { { .key = cte, .type = QStringLiteral("610110"), .status = 631 } });
            },
            "retEventoCTe", kCteNamespace,
            { { "/*/cte:infEvento/cte:cStat", "631" }, { "/*/cte:infEvento/cte:chCTe", cte },
                { "count(/*/cte:infEvento/cte:nProt)", "0" } } },
        { "MDF-e event is bare",
            [&](Builder& b) {
                return b.eventBatch(DocumentKind::Mdfe, { { .key = key, .type = QStringLiteral("110111") } });
            },
            "retEventoMDFe", kMdfeNamespace, { { "/*/mdfe:infEvento/mdfe:chMDFe", key } } },
        { "disablement", [](Builder& b) { return b.disablement(); }, "retInutNFe", kNfeNamespace,
            { { "/*/nfe:infInut/nfe:cStat", "102" }, { "string-length(/*/nfe:infInut/nfe:nProt)", "15" } } },
        { "distribution with documents",
            [&](Builder& b) {
                return b.distribution(DocumentKind::Nfe,
                    { docZip(QStringLiteral("000000000000101"), QStringLiteral("resNFe_v1.01.xsd"),
                          QStringLiteral("<a/>")),
                        docZip(QStringLiteral("000000000000102"), QStringLiteral("procNFe_v4.00.xsd"),
                            QStringLiteral("<b/>")) });
            },
            "retDistDFeInt", kNfeNamespace,
            { { "/*/nfe:cStat", "138" }, { "/*/nfe:ultNSU", "000000000000102" },
                { "count(//nfe:docZip)", "2" }, { "(//nfe:docZip)[last()]/@schema", "procNFe_v4.00.xsd" },
                { "(//nfe:docZip)[1]/@NSU", "000000000000101" } } },
        { "CT-e distribution with nothing new",
            [](Builder& b) { return b.distribution(DocumentKind::Cte, {}); }, "retDistDFeInt", kCteNamespace,
            { { "/*/cte:cStat", "137" }, { "count(//cte:docZip)", "0" } } },
        { "nfeProc", [&](Builder& b) { return b.nfeProc(note); }, "nfeProc", kNfeNamespace,
            { { "/*/@versao", "4.00" }, { "local-name(/*/*[1])", "NFe" },
                { "/*/nfe:NFe/nfe:infNFe/nfe:emit/nfe:xNome", "Frigorífico Boa Esperança Ltda" },
                { "/*/nfe:protNFe/nfe:infProt/nfe:chNFe", key } } },
        { "resNFe",
            [&](Builder& b) {
                return b.resNFe({ .key = key,
                    .cnpj = QStringLiteral("12345678000195"),
                    .name = QStringLiteral("Frigorífico"),
                    .amount = QStringLiteral("1500.00"),
                    .situation = 3 });
            },
            "resNFe", kNfeNamespace, { { "/*/nfe:cSitNFe", "3" }, { "/*/nfe:vNF", "1500.00" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Builder builder;
        builder.clock = fiscaltest::fixedTime;
        const QString text = c.build(builder);
        // Compact: no declaration, no white space a reader could take for a first child.
        EXPECT_TRUE(text.startsWith(u'<') && !text.startsWith(QStringLiteral("<?xml"))) << text.toStdString();
        EXPECT_FALSE(text.contains(u'\n') || text.contains(QStringLiteral(">  ")));
        const xml::Document doc = xml::Document::parse(text);
        EXPECT_EQ(doc.rootName(), c.root);
        EXPECT_EQ(doc.root().namespaceUri(), c.rootNamespace);
        EXPECT_TRUE(doc.root().prefix().isEmpty());
        for (const auto& [path, value] : c.values)
            EXPECT_EQ(doc.evaluate(path, kNs).toStdString(), value.toStdString())
                << path.toStdString() << "\n"
                << text.toStdString();
    }
}

TEST(Replies, ProtocolNumbersAreUniqueAndTpAmbFollowsTheEnvironment)
{
    Builder builder;
    builder.clock = fiscaltest::fixedTime;
    builder.environment = Environment::Production;
    const QString a = builder.nextProtocol();
    const QString b = builder.nextProtocol();
    EXPECT_EQ(a.size(), 15);
    EXPECT_NE(a, b);
    EXPECT_EQ(xml::Document::parse(builder.statusService(DocumentKind::Nfe)).root().childText("tpAmb"), u"1");
}

TEST(Replies, DistributedDocumentsUnpackToWhatWasGiven)
{
    Builder builder;
    const QString note = fiscaltest::readData(QStringLiteral("nfe-3-items.xml"));
    const QString reply = builder.distribution(DocumentKind::Nfe,
        { docZip(QStringLiteral("000000000000007"), QStringLiteral("procNFe_v4.00.xsd"), note) });
    const auto zips = xml::Document::parse(reply).select(QStringLiteral("//nfe:docZip"), kNs);
    ASSERT_EQ(zips.size(), 1);
    EXPECT_EQ(unpackDocZip(zips.first().text()), note);
    EXPECT_EQ(exceptionText(QStringLiteral("EIdSocketError"), QStringLiteral("Socket Error # 10060")),
        QStringLiteral("EXCEPTION,EIdSocketError,Socket Error # 10060"));
}

} // namespace
