#include <random>

#include <QFile>

#include "platform/xml/Document.h"

#include <gtest/gtest.h>

namespace {

QByteArray dataFile(const char* name)
{
    QFile file(QStringLiteral(NORVA_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing test file " << name;
    return file.readAll();
}

// Markup that steers the parser into its less travelled paths.
const QByteArray fragments[] = {
    "<",
    ">",
    "&",
    "&#0;",
    "&#x10FFFF;",
    "]]>",
    "<![CDATA[",
    "<!--",
    "<?pi x?>",
    "<!DOCTYPE a [",
    "<!ENTITY e \"&e;\">",
    "xmlns=\"\"",
    " xmlns:p=\"urn:p\"",
    "<p:x>",
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
    "\xC3",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
    "\"",
    "='",
};

class Mutator {
    std::mt19937 m_random;

public:
    explicit Mutator(unsigned seed)
        : m_random(seed)
    {
    }

    qsizetype below(qsizetype bound)
    {
        return std::uniform_int_distribution<qsizetype>(0, bound - 1)(m_random);
    }

    QByteArray mutate(QByteArray bytes)
    {
        for (qsizetype steps = 1 + below(3); steps > 0 && !bytes.isEmpty(); --steps) {
            const qsizetype at = below(bytes.size());
            switch (below(5)) {
            case 0: // byte flips
                for (qsizetype flips = 1 + below(8); flips > 0; --flips)
                    bytes[below(bytes.size())] ^= char(1 << below(8));
                break;
            case 1: // truncation
                bytes.truncate(at);
                break;
            case 2: { // a slice duplicated somewhere else
                const QByteArray slice = bytes.mid(below(bytes.size()), 1 + below(200));
                bytes.insert(below(bytes.size() + 1), slice);
                break;
            }
            case 3: // a slice removed
                bytes.remove(at, 1 + below(50));
                break;
            default:
                bytes.insert(at, fragments[below(std::size(fragments))]);
                break;
            }
        }
        return bytes;
    }
};

// Everything a caller may do with a document that was read; it must not crash, and what it writes
// must read back to the same text.
void exercise(const xml::Document& doc)
{
    const xml::Namespaces ns = { { "nfe", "http://www.portalfiscal.inf.br/nfe" },
        { "cte", "http://www.portalfiscal.inf.br/cte" } };
    const xml::Node root = doc.root();
    (void)doc.rootName();
    (void)root.attribute("versao");
    for (const char* path : { "protNFe/infProt/chNFe", "NFe/infNFe/ide/dhEmi", "NFe/infNFe/total/ICMSTot/vNF",
             "CTe/infCte/ide/toma3/toma", "CTe/infCte/vPrest/vTPrest" })
        (void)root.childText(QLatin1String(path));
    for (const xml::Node& node : doc.select("//nfe:* | //cte:* | //@* | //text()", ns)) {
        (void)node.name();
        (void)node.namespaceUri();
        (void)node.text();
        (void)node.parent().children();
    }
    (void)doc.evaluate("count(//nfe:det) + string-length(string(//cte:toma))", ns);

    const QByteArray written = doc.toUtf8();
    try {
        ASSERT_EQ(xml::Document::parse(written).toUtf8(), written);
    } catch (const xml::Error& error) {
        FAIL() << "the written document does not read back: " << error.what() << "\n"
               << written.toStdString();
    }
}

TEST(XmlFuzz, MutatedFiscalDocumentsNeverCrash)
{
    const QByteArray samples[] = { dataFile("nfe.xml"), dataFile("cte.xml") };
    Mutator mutator(20261219);
    int parsed = 0;
    int refused = 0;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray bytes = mutator.mutate(samples[i % 2]);
        SCOPED_TRACE(bytes.toStdString());
        try {
            // Every third case goes in as text, the way replies arrive from the fiscal components.
            const xml::Document doc
                = i % 3 == 0 ? xml::Document::parse(QString::fromUtf8(bytes)) : xml::Document::parse(bytes);
            exercise(doc);
            ++parsed;
        } catch (const xml::Error& error) {
            EXPECT_FALSE(error.reason().isEmpty());
            ++refused;
        }
        if (HasFatalFailure())
            return;
    }
    // Both outcomes occur, or the mutations would test only one side.
    EXPECT_GT(parsed, 200);
    EXPECT_GT(refused, 200);
}

// Documents built to cost the parser time or memory are refused quickly by the limits, with the
// reason: many attributes on one element, a document over the size, and both fed as text too.
TEST(XmlFuzz, AttributeHeavyAndOversizedDocumentsAreRefusedByTheLimits)
{
    auto atributos = [](int n, const char* aspas) {
        QByteArray tag = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe";
        for (int i = 0; i < n; ++i)
            tag += " a" + QByteArray::number(i) + "=" + aspas + "1" + aspas;
        return tag + "/></NFe>";
    };
    const xml::Limits limites { .maxBytes = 2 * 1024 * 1024, .maxDepth = 256, .maxAttributes = 256 };
    const struct {
        const char* caso;
        QByteArray bytes;
        const char* motivo;
    } casos[] = {
        { "100000 atributos", atributos(100000, "\""), "atributos" },
        { "257 atributos entre apóstrofos", atributos(257, "'"), "atributos" },
        { "atributos num comentário não contam", "<a><!--" + atributos(300, "\"") + "--></a>", nullptr },
        { "'=' dentro de aspas não conta", "<a b=\"" + QByteArray(5000, '=') + "\"/>", nullptr },
        { "256 atributos", atributos(256, "\""), nullptr },
        { "3 MB", "<a>" + QByteArray(3 * 1024 * 1024, 'x') + "</a>", "acima do limite" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const bool comoTexto : { false, true }) {
            try {
                const xml::Document doc = comoTexto
                    ? xml::Document::parse(QString::fromUtf8(c.bytes), limites)
                    : xml::Document::parse(c.bytes, limites);
                EXPECT_EQ(c.motivo, nullptr) << "accepted";
                exercise(doc);
            } catch (const xml::Error& error) {
                ASSERT_NE(c.motivo, nullptr) << error.what();
                EXPECT_TRUE(error.reason().contains(QString::fromUtf8(c.motivo))) << error.what();
            }
        }
    }
    // Mutations of a document at the attribute limit never crash and never pass it.
    Mutator mutator(20261227);
    const QByteArray limite = atributos(256, "\"");
    for (int i = 0; i < 300; ++i) {
        const QByteArray bytes = mutator.mutate(limite);
        try {
            const xml::Document doc = xml::Document::parse(bytes, limites);
            for (const xml::Node& e : doc.select("//*"))
                EXPECT_LE(e.select("@*").size(), 256);
        } catch (const xml::Error& error) {
            EXPECT_FALSE(error.reason().isEmpty());
        }
    }
}

} // namespace
