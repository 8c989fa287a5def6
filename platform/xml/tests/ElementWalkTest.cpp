#include <array>
#include <span>

#include <QStringList>

#include "platform/xml/Document.h"

#include <gtest/gtest.h>

namespace {

// Children of every shape a supplier's document can hold: plain and escaped texts, CDATA, comments
// and instructions inside and between elements, mixed content, empty elements, namespaces.
const QByteArray shapes = "<prod xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:x=\"urn:x\">\n"
                          "  <cProd>A-1</cProd>\n"
                          "  <!-- between -->\n"
                          "  <xProd>Coxão &amp; patinho &#233; &lt;1kg&gt;</xProd>\n"
                          "  <?pi between?>\n"
                          "  <infAd><![CDATA[<b>frágil</b> & seco]]></infAd>\n"
                          "  <obs>antes <![CDATA[meio]]> depois</obs>\n"
                          "  <qCom>1<!-- no meio -->0.5</qCom>\n"
                          "  <med><nLote>L7</nLote> e <dVal>2027-01-31</dVal><?pi dentro?></med>\n"
                          "  <vDesc/>\n"
                          "  <vFrete></vFrete>\n"
                          "  <x:cProd>outro</x:cProd>\n"
                          "  <vOutro xmlns=\"\">  3.00 </vOutro>\n"
                          "</prod>";

TEST(XmlElementWalk, NamesAndTextsAreThoseOfTheChildNodes)
{
    const xml::Document doc = xml::Document::parse(shapes);
    struct Row {
        const char* name;
        QString text;
    };
    const Row expected[] = {
        { "cProd", "A-1" },
        { "xProd", QString::fromUtf8("Coxão & patinho é <1kg>") },
        { "infAd", QString::fromUtf8("<b>frágil</b> & seco") },
        { "obs", "antes meio depois" },
        { "qCom", "10.5" },
        { "med", "L7 e 2027-01-31" },
        { "vDesc", "" },
        { "vFrete", "" },
        { "cProd", "outro" }, // local name, whatever the prefix
        { "vOutro", "  3.00 " },
    };
    const QList<xml::Node> nodes = doc.root().children();
    ASSERT_EQ(nodes.size(), qsizetype(std::size(expected)));
    qsizetype i = 0;
    for (const xml::ElementView child : doc.root().elements()) {
        ASSERT_LT(i, nodes.size());
        const Row& row = expected[i];
        EXPECT_STREQ(child.name(), row.name) << i;
        EXPECT_TRUE(child.hasName(row.name)) << i;
        EXPECT_EQ(child.text(), row.text) << row.name;
        EXPECT_EQ(child.text(), nodes[i].text()) << row.name;
        EXPECT_FALSE(child.text().isNull()) << row.name; // present, even when empty
        EXPECT_EQ(child.node(), nodes[i]) << row.name;
        ++i;
    }
    EXPECT_EQ(i, nodes.size());
}

TEST(XmlElementWalk, NestedWalksAndViewsOfNodes)
{
    const xml::Document doc = xml::Document::parse(shapes);
    const xml::Node med = doc.root().child(QStringLiteral("med"));
    QStringList names;
    for (const xml::ElementView child : xml::ElementView(med).elements())
        names.append(QString::fromUtf8(child.name()) + u'=' + child.text());
    EXPECT_EQ(names, QStringList({ "nLote=L7", "dVal=2027-01-31" }));

    const xml::ElementView view = med;
    EXPECT_TRUE(view.hasName("med"));
    EXPECT_FALSE(view.hasName("me"));
    EXPECT_FALSE(view.hasName("medx"));
    EXPECT_EQ(view.text(), med.text());
    EXPECT_EQ(view.node(), med);

    // A leaf, a missing element and a node that is not an element walk nothing and read empty.
    const xml::Node leaf = doc.root().child(QStringLiteral("cProd"));
    EXPECT_EQ(leaf.elements().begin(), leaf.elements().end());
    const xml::Node missing = doc.root().child(QStringLiteral("rastro"));
    EXPECT_EQ(missing.elements().begin(), missing.elements().end());
    const QList<xml::Node> texts = doc.root().select(QStringLiteral("*[1]/text()"));
    ASSERT_EQ(texts.size(), 1);
    for (const xml::ElementView notElement : { xml::ElementView(missing), xml::ElementView(texts[0]) }) {
        EXPECT_TRUE(notElement.isNull());
        EXPECT_STREQ(notElement.name(), "");
        EXPECT_FALSE(notElement.hasName(""));
        EXPECT_TRUE(notElement.text().isNull());
        EXPECT_TRUE(notElement.node().isNull());
        EXPECT_EQ(notElement.elements().begin(), notElement.elements().end());
    }
    EXPECT_EQ(texts[0].elements().begin(), texts[0].elements().end());
}

TEST(XmlElementWalk, FirstChildOfEachName)
{
    const xml::Document doc = xml::Document::parse(shapes);
    const xml::Node prod = doc.root();
    // The first cProd (the prefixed one comes later), names that only begin or end alike, a
    // missing name, a name asked twice, an element below a child and a name in no namespace.
    const std::array<const char*, 8> names { "cProd", "cPro", "cProdX", "rastro", "vOutro", "cProd", "nLote",
        "" };
    static constexpr xml::ElementNames table(
        std::array { "cProd", "cPro", "cProdX", "rastro", "vOutro", "cProd", "nLote", "" });
    // The list read name by name and the table built once find the same.
    for (const bool byTable : { false, true }) {
        SCOPED_TRACE(byTable ? "table" : "list");
        const auto walk = [&](xml::ElementView parent, std::span<xml::ElementView> into) {
            if (byTable)
                parent.firstChildren(table, into);
            else
                parent.firstChildren(names, into);
        };
        std::array<xml::ElementView, 8> found;
        found.fill(prod); // overwritten, found or not
        walk(prod, found);
        EXPECT_EQ(found[0].text(), "A-1");
        EXPECT_EQ(found[5].node(), found[0].node());
        EXPECT_EQ(found[4].text(), "  3.00 ");
        for (const std::size_t missing : { 1, 2, 3, 6, 7 })
            EXPECT_TRUE(found[missing].isNull()) << names[missing];

        walk(xml::Node(), found);
        for (const xml::ElementView& view : found)
            EXPECT_TRUE(view.isNull());
    }
}

TEST(XmlElementWalk, TableTellsApartNamesMarkedAlike)
{
    // A table marks a name under its first byte's low six bits: "C" and the first byte of "Ç"
    // share them, as do "p" and "0" of a name that is no element's; the whole name decides. The
    // table's last place (the 64th) is found like the first.
    const xml::Document doc = xml::Document::parse(
        QByteArray("<g><Ção>1</Ção><CST>2</CST><pICMS>3</pICMS><pICMSST>4</pICMSST><z63>5</z63></g>"));
    std::array<const char*, 64> names;
    names.fill("ausente");
    names[0] = "CST";
    names[1] = "Ção";
    names[2] = "0pICMS";
    names[3] = "pICMSST";
    names[4] = "pICMS";
    names[63] = "z63";
    const xml::ElementNames<64> table(names);
    std::array<xml::ElementView, 64> found;
    xml::ElementView(doc.root()).firstChildren(table, found);
    EXPECT_EQ(found[0].text(), "2");
    EXPECT_EQ(found[1].text(), "1");
    EXPECT_TRUE(found[2].isNull());
    EXPECT_EQ(found[3].text(), "4");
    EXPECT_EQ(found[4].text(), "3");
    EXPECT_EQ(found[63].text(), "5");
    for (std::size_t i = 5; i < 63; ++i)
        EXPECT_TRUE(found[i].isNull()) << i;
}

TEST(XmlElementWalk, TextBytesAreThoseOfALoneTextNode)
{
    const xml::Document doc = xml::Document::parse(shapes);
    // Where they are given they are the text; a text split by a comment, child elements and an
    // empty element give none.
    for (const xml::ElementView child : doc.root().elements()) {
        const QByteArrayView bytes = child.textBytes();
        EXPECT_EQ(child.textData() == nullptr, bytes.isNull()) << child.name();
        if (!bytes.isNull()) {
            EXPECT_EQ(QString::fromUtf8(bytes), child.text()) << child.name();
            EXPECT_EQ(QByteArrayView(child.textData()), bytes) << child.name();
        }
    }
    const auto [cProd, infAd, qCom, med, vDesc] = [&] {
        std::array<xml::ElementView, 5> f;
        const std::array<const char*, 5> names { "cProd", "infAd", "qCom", "med", "vDesc" };
        xml::ElementView(doc.root()).firstChildren(names, f);
        return f;
    }();
    EXPECT_EQ(cProd.textBytes(), "A-1");
    EXPECT_EQ(QString::fromUtf8(infAd.textBytes()), QString::fromUtf8("<b>frágil</b> & seco"));
    for (const xml::ElementView& none : { qCom, med, vDesc })
        EXPECT_TRUE(none.textBytes().isNull()) << none.name();
    EXPECT_TRUE(xml::ElementView().textBytes().isNull());
    EXPECT_EQ(xml::ElementView().textData(), nullptr);
}

TEST(XmlElementWalk, AttributesReadAsTheNodeReadsThem)
{
    // A plain value, escaped and non-ASCII ones, an empty one, one in a namespace (not read by its
    // local name), one that the element lacks.
    const xml::Document doc = xml::Document::parse(
        QByteArray("<det xmlns:x=\"urn:x\" nItem=\"12\" tag=\"a &amp; &#233;\" vazio=\"\" x:ns=\"n\" "
                   "ref=\"&lt;1&gt;\"/>"));
    const xml::Node det = doc.root();
    for (const char* name : { "nItem", "tag", "vazio", "ns", "ref", "falta" }) {
        const QString expected = det.attribute(QString::fromLatin1(name));
        const QString read = xml::ElementView(det).attribute(name);
        EXPECT_EQ(read, expected) << name;
        EXPECT_EQ(read.isNull(), expected.isNull()) << name;
        // Where the bytes are given they are the value.
        if (const QByteArrayView bytes = xml::ElementView(det).attributeBytes(name); !bytes.isNull()) {
            EXPECT_EQ(QString::fromUtf8(bytes), expected) << name;
        }
    }
    EXPECT_EQ(xml::ElementView(det).attributeBytes("nItem"), "12");
    EXPECT_TRUE(xml::ElementView(det).attributeBytes("ns").isNull());
    EXPECT_TRUE(xml::ElementView(det).attributeBytes("falta").isNull());
    EXPECT_TRUE(xml::ElementView().attributeBytes("nItem").isNull());
    EXPECT_EQ(xml::ElementView(det).attribute("tag"), QString::fromUtf8("a & é"));
    EXPECT_TRUE(xml::ElementView(xml::Node()).attribute("nItem").isNull());
}

TEST(XmlElementWalk, WalkOverATemporaryHandleKeepsTheDocument)
{
    // The document and the handle are gone once the range is made; the range holds the document.
    const auto prod = [] { return xml::Document::parse(shapes).root(); };
    QStringList names;
    xml::Node kept;
    for (const xml::ElementView child : prod().elements()) {
        names.append(QString::fromUtf8(child.name()));
        if (child.hasName("med"))
            kept = child.node();
    }
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(kept.childText(QStringLiteral("nLote")), "L7");
}

} // namespace
