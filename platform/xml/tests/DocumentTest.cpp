/*
 * Parses sample documents and checks what can be read from them: element paths, attributes, XPath
 * results, text encodings, and the errors for input that is refused. sample turns a short label
 * into a parsed document, and the table-driven tests store that label in their rows so that one
 * loop covers several documents. Reading something absent gives null nodes and empty strings,
 * while a wrong XPath or an unreadable document throws xml::Error with a reason and a line.
 * Several expected lines and counts depend on the layout of the data files, so editing those files
 * means adjusting the tables.
 */
#include "platform/xml/Document.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString nfeNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString cteNs = QStringLiteral("http://www.portalfiscal.inf.br/cte");
const QString dsNs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const QString nfeKey = QStringLiteral("35261211222333000181550010000012341000056789");

// ADD_FAILURE records the failure and carries on, since the fatal assertions need a function
// returning void. The caller then gets an empty array, which parse refuses as an empty document.
QByteArray dataFile(const char* name)
{
    QFile file(QStringLiteral(NORVA_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing test file " << name;
    return file.readAll();
}

// A distribution reply as the authority sends it: compact, default namespace, two documents.
const QByteArray distribution
    = "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
      "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
      "<loteDistDFeInt>"
      "<docZip NSU=\"000000000000101\" schema=\"resNFe_v1.01.xsd\">H4sIAAAAAAAAA1</docZip>"
      "<docZip NSU=\"000000000000102\" schema=\"procNFe_v4.00.xsd\">H4sIAAAAAAAAA2</docZip>"
      "</loteDistDFeInt></retDistDFeInt>";

// Any label not tested for here gives the distribution reply; the tables call it "dist". A
// mistyped label therefore ends up there too, without an error.
xml::Document sample(const QString& name)
{
    if (name == u"nfe")
        return xml::Document::parse(dataFile("nfe.xml"));
    if (name == u"cte")
        return xml::Document::parse(dataFile("cte.xml"));
    // Only the exact default declaration of nfeNs is cut out, with its leading space. The
    // signature's namespace is a different one and stays.
    if (name == u"nfe-plain") // the same NF-e with no namespace at all
        return xml::Document::parse(
            QString::fromUtf8(dataFile("nfe.xml")).remove(QStringLiteral(" xmlns=\"") + nfeNs + u'"'));
    return xml::Document::parse(distribution);
}

// Keeps the order and any duplicates of the selection, so a result can be compared with a plain
// list.
QStringList texts(const QList<xml::Node>& nodes)
{
    QStringList result;
    for (const xml::Node& node : nodes)
        result.append(node.text());
    return result;
}

TEST(XmlDocument, RootNameAndVersion)
{
    const xml::Document nfe = sample("nfe");
    EXPECT_EQ(nfe.rootName(), "nfeProc");
    EXPECT_EQ(nfe.root().attribute("versao"), "4.00");
    const xml::Document cte = sample("cte");
    EXPECT_EQ(cte.rootName(), "cteProc");
    EXPECT_EQ(cte.root().attribute("versao"), "4.00");
    EXPECT_EQ(cte.root().namespaceUri(), cteNs);
    EXPECT_EQ(sample("nfe-plain").root().namespaceUri(), "");
}

TEST(XmlDocument, ElementPathsMatchLocalNamesInAnyNamespace)
{
    // Each row walks twice: from the root to the context element, then along the path under test.
    // An empty "from" stays at the root.
    struct Row {
        const char* document;
        const char* from; // path of the context element below the root
        const char* path;
        QString expected;
        bool found;
    };
    const Row rows[] = {
        { "nfe", "", "protNFe/infProt/chNFe", nfeKey, true },
        { "nfe", "NFe/infNFe", "ide/dhEmi", "2026-12-01T08:30:00-03:00", true },
        { "nfe", "NFe/infNFe", "total/ICMSTot/vNF", "2240.50", true },
        { "nfe", "", "NFe/infNFe/emit/xNome", QString::fromUtf8("Frigorífico Exemplo & Filhos Ltda"), true },
        { "nfe", "NFe/infNFe", "dest/xNome", QString::fromUtf8("Comércio de Carnes Ação"), true },
        { "nfe", "NFe/infNFe", "det/prod/xProd", "Costela bovina", true }, // the first of two
        { "nfe", "NFe", "Signature/SignedInfo/Reference/DigestValue", "c2lnbmVk", true }, // other namespace
        { "nfe", "NFe/infNFe", "dest/CPF", "", false }, { "nfe", "NFe/infNFe", "ide/dhEmi/extra", "", false },
        { "nfe", "", "ide/dhEmi", "", false }, // steps start at the context element's children
        { "nfe-plain", "", "protNFe/infProt/chNFe", nfeKey, true },
        { "nfe-plain", "NFe/infNFe", "total/ICMSTot/vNF", "2240.50", true },
        { "cte", "", "CTe/infCte/ide/toma3/toma", "3", true },
        { "cte", "CTe/infCte", "vPrest/vTPrest", "350.75", true },
        { "cte", "", "protCTe/infProt/chCTe", "35261299888777000166570010000004321000098765", true },
        { "cte", "CTe/infCte", "exped/CNPJ", "", false },
        { "cte", "CTe/missing", "ide/dhEmi", "", false }, // a missing context reads as empty too
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.document) + " " + row.from + " " + row.path);
        const xml::Document doc = sample(QLatin1String(row.document));
        // For "CTe/missing" this is a null node; its child is null again and its text empty, so
        // the row passes through the same checks as a path that fails at its last step.
        const xml::Node from = doc.root().child(QLatin1String(row.from));
        const xml::Node node = from.child(QLatin1String(row.path));
        EXPECT_EQ(!node.isNull(), row.found);
        EXPECT_EQ(node.text(), row.expected);
        // childText must agree with child followed by text, for paths that are found and for those
        // that are not.
        EXPECT_EQ(from.childText(QLatin1String(row.path)), row.expected);
    }
}

TEST(XmlDocument, ElementPathsSkipEmptyStepsAndMatchNamesBeyondAscii)
{
    const xml::Document doc = xml::Document::parse(
        QString::fromUtf8("<raiz><ação><preço>12,50</preço></ação><a><b>1</b></a></raiz>"));
    const xml::Node raiz = doc.root();
    EXPECT_EQ(raiz.childText(QString::fromUtf8("ação/preço")), "12,50");
    // Names are compared by exact characters: c does not stand in for ç.
    EXPECT_TRUE(raiz.child(QString::fromUtf8("ação/preco")).isNull());
    // Split at the slashes this is "", "a", "", "b", ""; with the empty steps dropped, a and then
    // b remain.
    EXPECT_EQ(raiz.childText("/a//b/"), "1");
    EXPECT_EQ(raiz.child("//").name(), "raiz"); // no step names the element itself
}

TEST(XmlDocument, NodesGiveNamesAttributesChildrenAndLines)
{
    const xml::Document doc = sample("nfe");
    const xml::Node info = doc.root().child("NFe/infNFe");
    EXPECT_EQ(info.attribute("Id"), QStringLiteral("NFe") + nfeKey);
    EXPECT_TRUE(info.hasAttribute("versao"));
    EXPECT_FALSE(info.hasAttribute("schema"));
    // An absent attribute reads like an empty one, so only hasAttribute tells the two apart.
    EXPECT_EQ(info.attribute("schema"), "");
    EXPECT_EQ(info.namespaceUri(), nfeNs);
    EXPECT_EQ(info.kind(), xml::Node::Kind::Element);

    const QList<xml::Node> items = info.children("det");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].attribute("nItem"), "2");
    EXPECT_EQ(items[1].childText("prod/xProd"), "Picanha <maturada>"); // CDATA reads as text
    EXPECT_EQ(info.child("ide").children().size(), 6);

    const xml::Node dhEmi = info.child("ide/dhEmi");
    // Lines count from 1 in the parsed bytes. Adding a line near the top of nfe.xml changes this
    // number and also the lines expected for the same file in the table of unreadable documents.
    EXPECT_EQ(dhEmi.line(), 11);
    EXPECT_EQ(dhEmi.parent().name(), "ide");
    // The walk upwards ends at the root element; the document itself is not given out as a node.
    EXPECT_TRUE(doc.root().parent().isNull());
    EXPECT_EQ(doc.root().child("NFe/Signature").namespaceUri(), dsNs);
    EXPECT_EQ(doc.root().child("NFe/Signature").qualifiedName(), "Signature");

    const xml::Node missing = info.child("cobr/fat");
    EXPECT_EQ(missing.kind(), xml::Node::Kind::Null);
    EXPECT_EQ(missing.child("nFat").attribute("x"), "");
    EXPECT_TRUE(missing.children().isEmpty());
    EXPECT_TRUE(missing.select("//*").isEmpty());
    EXPECT_TRUE(missing.parent().isNull());
}

TEST(XmlDocument, XPathWithRegisteredPrefixes)
{
    const xml::Namespaces nfe = { { "nfe", nfeNs } };
    struct Row {
        const char* document;
        const char* xpath;
        xml::Namespaces namespaces;
        QStringList expected;
    };
    // Expected texts are in document order. The prefix in an expression is looked up in the row's
    // map and need not occur in the document: "c" finds the CT-e elements because it is bound to
    // cteNs, and finds none when bound to nfeNs. In "(//nfe:docZip)[last()]" the parentheses make
    // last() count over the whole result and not within each parent.
    const Row rows[] = {
        { "dist", "//nfe:docZip", nfe, { "H4sIAAAAAAAAA1", "H4sIAAAAAAAAA2" } },
        { "dist", "//nfe:docZip/@schema", nfe, { "resNFe_v1.01.xsd", "procNFe_v4.00.xsd" } },
        { "dist", "(//nfe:docZip)[last()]/@NSU", nfe, { "000000000000102" } },
        { "dist", "/nfe:retDistDFeInt/nfe:cStat", nfe, { "138" } },
        // An unprefixed name in XPath 1.0 means no namespace: it never matches the authority's elements.
        { "dist", "//docZip", nfe, {} }, { "nfe-plain", "//docZip", nfe, {} },
        { "nfe-plain", "/nfeProc/protNFe/infProt/cStat", {}, { "100" } },
        { "nfe", "//nfe:det/@nItem", nfe, { "1", "2" } },
        { "nfe", "//nfe:det[@nItem='2']/nfe:prod/nfe:vProd/text()", nfe, { "740.50" } },
        { "nfe", "//ds:DigestValue", { { "ds", dsNs } }, { "c2lnbmVk" } },
        { "nfe", "//*[local-name()='chNFe']", {}, { nfeKey } },
        { "cte", "//c:toma3/c:toma", { { "c", cteNs } }, { "3" } },
        { "cte", "//c:toma3/c:toma", { { "c", nfeNs } }, {} }, // bound to another namespace
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.document) + " " + row.xpath);
        EXPECT_EQ(texts(sample(QLatin1String(row.document)).select(QLatin1String(row.xpath), row.namespaces)),
            row.expected);
    }

    const xml::Document doc = sample("dist");
    const QList<xml::Node> schemas = doc.select("//nfe:docZip/@schema", nfe);
    ASSERT_EQ(schemas.size(), 2);
    EXPECT_EQ(schemas[0].kind(), xml::Node::Kind::Attribute);
    EXPECT_EQ(schemas[0].name(), "schema");
    // The parent of an attribute is the element that carries it, so its sibling attributes can be
    // reached from there.
    EXPECT_EQ(schemas[0].parent().attribute("NSU"), "000000000000101");
    // evaluate gives its result as text, and a whole number comes without a decimal part.
    EXPECT_EQ(doc.evaluate("count(//nfe:docZip)", nfe), "2");
    // No map is needed: a default namespace does not apply to attributes, so an unprefixed @versao
    // matches, and * matches an element in any namespace.
    EXPECT_EQ(doc.evaluate("string(/*/@versao)"), "1.01");

    // Relative to a node.
    const xml::Node info = sample("nfe").root().child("NFe/infNFe");
    // A path without a leading slash starts at the node. The sample document was a temporary that
    // is already gone; the handle alone keeps the tree.
    EXPECT_EQ(texts(info.select("nfe:ide/nfe:nNF", nfe)), QStringList { "1234" });
    EXPECT_EQ(info.evaluate("string(@versao)"), "4.00");
}

TEST(XmlDocument, WrongXPathIsAnError)
{
    const xml::Document doc = sample("dist");
    struct Row {
        const char* xpath;
        xml::Namespaces namespaces;
        bool select;
    };
    // The row with an empty prefix is refused because XPath 1.0 has no way to set a default
    // namespace: an unprefixed name would still mean no namespace.
    const Row rows[] = {
        { "//nfe:docZip", {}, true }, // prefix not bound
        { "//nfe:docZip[", { { "nfe", nfeNs } }, true }, { "count(//*)", {}, true }, // a number, not nodes
        { "//*", { { "", nfeNs } }, true }, { "1 +", {}, false }, { "foo(1)", {}, false }, // no such function
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xpath);
        try {
            if (row.select)
                doc.select(QLatin1String(row.xpath), row.namespaces);
            else
                doc.evaluate(QLatin1String(row.xpath), row.namespaces);
            // Reached only if nothing was thrown. The catch below handles xml::Error alone, so
            // this failure is not swallowed.
            ADD_FAILURE() << "no error";
        } catch (const xml::Error& error) {
            EXPECT_FALSE(error.reason().isEmpty());
            // The fault lies in the expression and not in a document, so there is no line to give
            // and 0 stands for that.
            EXPECT_EQ(error.line(), 0);
        }
    }
}

// Empty limits mean the defaults. The line is 0 where the input is refused for its size, which
// concerns no particular line.
struct BadDocument {
    const char* label;
    QByteArray bytes;
    xml::Limits limits;
    int line;
    const char* reason; // part of the reason
};

// Gives depth elements inside one another: nested(2) is <a><a></a></a>. The markup is well formed,
// so a refusal can only come from the depth limit.
QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

QByteArray firstLines(const QByteArray& text, int count)
{
    return text.split('\n').mid(0, count).join('\n');
}

TEST(XmlDocument, UnreadableDocumentsEndInAnErrorWithLineAndReason)
{
    const QByteArray nfe = dataFile("nfe.xml");
    // The English reasons are fragments of libxml2's messages, the Portuguese ones are texts from
    // outside it. Declaring an entity is enough for a refusal: the unparsed entity is never
    // referenced, and the row still expects an error. The 300 nested elements go beyond the
    // default of 256 levels, while nfe.xml passes by default and fails only under the smaller
    // limits given in its rows. The last row is a document of 65 MiB of spaces; its reason must be
    // the limit and not a missing start tag.
    const BadDocument rows[] = {
        { "mismatched tags", "<a>\n<b>\n</a>", {}, 3, "mismatch" },
        { "truncated NF-e", firstLines(nfe, 30), {}, 30, "Premature end" },
        { "empty", "", {}, 1, "vazio" },
        { "blank", "  \n ", {}, 2, "Start tag expected" },
        { "not XML", "isto não é XML", {}, 1, "Start tag expected" },
        { "two roots", "<a/>\n<b/>", {}, 2, "Extra content" },
        { "undeclared entity", "<a>&nbsp;</a>", {}, 1, "not defined" },
        { "unbound prefix", "<nfe:a/>", {}, 1, "namespace" },
        { "bad UTF-8", "<a>\xff</a>", {}, 1, "UTF-8" },
        { "unknown encoding", "<?xml version=\"1.0\" encoding=\"x-nenhum\"?><a/>", {}, 1, "encoding" },
        { "billion laughs", dataFile("billion-laughs.xml"), {}, 3, "entidade" },
        { "external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>&x;</a>", {}, 1,
            "entidade" },
        { "parameter entity", "<!DOCTYPE a [\n<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p.dtd\"> %p;]><a/>",
            {}, 2, "entidade" },
        { "unparsed entity", "<!DOCTYPE a [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]><a/>",
            {}, 1, "entidade" },
        { "too deep", nested(300), {}, 1, "256" },
        { "deeper than asked", nfe, { .maxDepth = 5 }, 23, "5 níveis" },
        { "larger than asked", nfe, { .maxBytes = 1000 }, 0, "limite de 1000 bytes" },
        { "huge", QByteArray(65 * 1024 * 1024, ' '), {}, 0, "limite" },
    };
    for (const BadDocument& row : rows) {
        SCOPED_TRACE(row.label);
        try {
            xml::Document::parse(row.bytes, row.limits);
            ADD_FAILURE() << "parsed";
        } catch (const xml::Error& error) {
            EXPECT_EQ(error.line(), row.line) << error.text().toStdString();
            // Only part of the reason is compared, ignoring case, so the rest of the wording may
            // vary.
            EXPECT_TRUE(error.reason().contains(QString::fromUtf8(row.reason), Qt::CaseInsensitive))
                << error.text().toStdString();
            // fromStdString decodes UTF-8, so what() must hold the full text in that encoding,
            // accents included.
            EXPECT_EQ(QString::fromStdString(error.what()), error.text());
        }
    }
}

TEST(XmlDocument, ErrorTextNamesTheLine)
{
    try {
        xml::Document::parse(QByteArray("<a>\n<b></a>"));
        FAIL() << "parsed";
    } catch (const xml::Error& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Erro de XML na linha 2: "))) << error.what();
    }
}

TEST(XmlDocument, ExternalDtdIsNeverLoaded)
{
    // Neither the address nor the file exists: reading must not try them.
    const xml::Document remote
        = xml::Document::parse(QByteArray("<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\"><a v=\"1\"/>"));
    // A DOCTYPE that only names an external DTD is accepted, unlike the entity declarations
    // refused above; the document is read as if the DTD were not there.
    EXPECT_EQ(remote.rootName(), "a");
    const xml::Document local
        = xml::Document::parse(QByteArray("<!DOCTYPE a SYSTEM \"/no/such/a.dtd\"><a>x</a>"));
    EXPECT_EQ(local.root().text(), "x");
}

TEST(XmlDocument, EncodingsOfBytesAndText)
{
    // The two letters are added as single bytes, 0xE7 for ç and 0xE3 for ã in ISO-8859-1. Typed
    // into the literal they would be two bytes each, as this source is UTF-8.
    const QByteArray latin1 = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>a") + char(0xE7)
        + char(0xE3) + "o</a>";
    const xml::Document fromLatin1 = xml::Document::parse(latin1);
    EXPECT_EQ(fromLatin1.root().text(), QString::fromUtf8("ação"));
    // Written back as UTF-8, and said so.
    EXPECT_EQ(fromLatin1.toUtf8(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>ação</a>");
    // The three leading bytes are the UTF-8 byte order mark; they must be skipped and not taken
    // for content before the root.
    EXPECT_EQ(
        xml::Document::parse(QByteArray("\xEF\xBB\xBF<a>ção</a>")).root().text(), QString::fromUtf8("ção"));
    // Text is already characters: a declaration that claims otherwise is ignored.
    const QString text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ação 𝄞</a>");
    // The last character does not exist in ISO-8859-1, so it survives only if the declared
    // encoding is really left aside.
    EXPECT_EQ(xml::Document::parse(text).root().text(), QString::fromUtf8("ação 𝄞"));
}

TEST(XmlDocument, HandlesOutliveTheDocumentObject)
{
    xml::Node key;
    QList<xml::Node> schemas;
    {
        xml::Document doc = sample("nfe");
        key = doc.root().child("protNFe/infProt/chNFe");
        xml::Document moved = std::move(doc);
        // A moved-from document is a null one, and asking it for its root gives a null node
        // instead of failing.
        EXPECT_TRUE(doc.isNull());
        EXPECT_TRUE(doc.root().isNull());
        // The move hands over the same tree, so the same path leads to a node equal to the handle
        // taken before it.
        EXPECT_EQ(moved.root().child("protNFe/infProt/chNFe"), key);
        // The document here is a temporary and ends with this statement; the attribute handles in
        // the list hold its tree from then on.
        schemas = sample("dist").select("//@schema");
    }
    EXPECT_EQ(key.text(), nfeKey);
    // By now every Document object is gone. A handle keeps the whole tree and not just its own
    // node, so going up to the parent and down to a sibling still works.
    EXPECT_EQ(key.parent().childText("cStat"), "100");
    ASSERT_EQ(schemas.size(), 2);
    EXPECT_EQ(schemas[1].text(), "procNFe_v4.00.xsd");
}

} // namespace
