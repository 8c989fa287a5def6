/*
 * Builds documents through the writing calls of xml::Document and xml::Node and compares the
 * serialized bytes exactly, so attribute order, child order and the place of each xmlns count.
 * statusRequest supplies one small message, which is checked alone and then copied into a SOAP
 * envelope. Most round trips parse the output again, because bytes that look right must also read
 * back with the same namespaces and values. The last test runs a table of refused calls on one
 * shared document, then checks that none of them left a trace.
 */
#include <functional>

#include <QFile>

#include "platform/xml/Document.h"

#include <gtest/gtest.h>

namespace {

const QString nfeNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString soapNs = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString wsdlNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");

// The namespace is given once, at createNS: appendElement takes it over from the parent, so the
// children are written without an xmlns of their own. The order of the calls is the order in the
// output, which the byte comparisons below rely on.
xml::Document statusRequest()
{
    xml::Document doc = xml::Document::createNS(nfeNs, "consStatServ");
    doc.root().setAttribute("versao", "4.00");
    doc.root().appendElement("tpAmb", "2");
    doc.root().appendElement("cUF", "35");
    doc.root().appendElement("xServ", "STATUS");
    return doc;
}

TEST(XmlBuild, DocumentInADefaultNamespaceIsWrittenCompact)
{
    const xml::Document doc = statusRequest();
    const QByteArray body = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                            "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    EXPECT_EQ(doc.toUtf8({ .declaration = false }), body);
    // The declaration is followed by one line break even in compact form, and nothing follows the
    // root element.
    EXPECT_EQ(doc.toUtf8(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body);
    EXPECT_EQ(doc.toString({ .declaration = false }), QString::fromUtf8(body));
    // Only one indented line is looked for: a direct child of the root sits two spaces in, on a
    // line of its own.
    EXPECT_TRUE(doc.toUtf8({ .declaration = false, .indent = true }).contains("\n  <tpAmb>2</tpAmb>\n"));

    // xServ carries no xmlns in the bytes, so this checks that it is really bound to the root's
    // default namespace and not merely spelled like it.
    const xml::Document back = xml::Document::parse(body);
    EXPECT_EQ(back.root().child("xServ").namespaceUri(), nfeNs);
    EXPECT_EQ(back.toUtf8({ .declaration = false }), body);
}

TEST(XmlBuild, SoapEnvelopeAroundACopiedMessage)
{
    xml::Document envelope = xml::Document::createNS(soapNs, "soap:Envelope");
    xml::Node body = envelope.root().appendElement("Body"); // in the envelope's namespace and prefix
    // A name without prefix makes wsdlNs the default namespace from here down, although the parent
    // is written with the soap prefix.
    xml::Node message = body.appendElementNS(wsdlNs, "nfeDadosMsg");
    {
        // The request is destroyed at the end of this block, before the envelope is written, so
        // the copy may not refer to anything in the request's tree. The copied root must also
        // bring its own xmlns, or it would be read as belonging to wsdlNs.
        const xml::Document request = statusRequest();
        message.appendCopy(request.root());
    }
    const QByteArray written = envelope.toUtf8({ .declaration = false });
    EXPECT_EQ(written,
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
        "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
        "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"
        "</nfeDadosMsg></soap:Body></soap:Envelope>");

    const xml::Document reply = xml::Document::parse(written);
    const xml::Namespaces ns = { { "soap", soapNs }, { "nfe", nfeNs } };
    // The * step passes over nfeDadosMsg, so its namespace needs no prefix in the map.
    EXPECT_EQ(reply.evaluate("string(/soap:Envelope/soap:Body/*/nfe:consStatServ/nfe:xServ)", ns), "STATUS");
    // The body's content alone, as the reply text the readers get.
    const xml::Node content = reply.root().child("Body/nfeDadosMsg/consStatServ");
    // The inner element becomes the root of a new document, with the declaration it needs, and
    // must equal a message that was never inside an envelope.
    EXPECT_EQ(content.toDocument().toUtf8({ .declaration = false }),
        statusRequest().toUtf8({ .declaration = false }));
}

TEST(XmlBuild, NamespacesPrefixesAndElementsOutsideThem)
{
    xml::Document doc = xml::Document::createNS(nfeNs, "nfeProc");
    xml::Node root = doc.root();
    root.declareNamespace("xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root.setAttributeNS("http://www.w3.org/2001/XMLSchema-instance", "xsi:type", "tipo");
    // A null namespace means none. Below a default namespace this has to be written as xmlns="",
    // and filho then inherits the absence without repeating it.
    root.appendElementNS(QString(), "semNamespace", "x").appendElement("filho");
    root.appendElementNS(nfeNs, "NFe"); // already in scope: no new declaration
    // sub is given without prefix but takes both namespace and prefix from its parent, so it is
    // written as o:sub.
    root.appendElementNS("urn:outro", "o:item", "y").appendElement("sub");
    const QByteArray written = doc.toUtf8({ .declaration = false });
    EXPECT_EQ(written,
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"tipo\">"
        "<semNamespace xmlns=\"\">x<filho/></semNamespace><NFe/>"
        "<o:item xmlns:o=\"urn:outro\">y<o:sub/></o:item></nfeProc>");

    const xml::Document back = xml::Document::parse(written);
    EXPECT_EQ(back.root().child("semNamespace/filho").namespaceUri(), "");
    EXPECT_EQ(back.root().child("NFe").namespaceUri(), nfeNs);
    // Path steps compare local names: "item/sub" finds o:item and then o:sub.
    EXPECT_EQ(back.root().child("item/sub").qualifiedName(), "o:sub");
    EXPECT_EQ(back.root().child("item/sub").namespaceUri(), "urn:outro");
    // Reading takes the local name "type", where setAttributeNS was given the qualified
    // "xsi:type".
    EXPECT_EQ(back.root().attributeNS("http://www.w3.org/2001/XMLSchema-instance", "type"), "tipo");
}

TEST(XmlBuild, TextsAndAttributesReadBackAsWritten)
{
    // Each value is damaged by a parser unless it is escaped. A bare carriage return would be read
    // as a line feed, and a tab or line break inside an attribute as a space. A literal "]]>" is
    // not allowed in element text. "&amp;" here is five characters of content, so its ampersand
    // must be escaped again.
    const QString values[] = {
        QStringLiteral("A & B <c> \"d\" 'e' ]]> fim"),
        QStringLiteral("linha 1\nlinha 2\r\nlinha 3\r"),
        QStringLiteral("\ttab  e  espaços "),
        QString::fromUtf8("Frigorífico São João – 𝄞"),
        QStringLiteral("&amp; &#65; &lol;"),
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        xml::Document doc = xml::Document::create("a");
        doc.root().setAttribute("v", value);
        doc.root().appendElement("t", value);
        const QByteArray written = doc.toUtf8();
        const xml::Document back = xml::Document::parse(written);
        EXPECT_EQ(back.root().attribute("v"), value);
        EXPECT_EQ(back.root().childText("t"), value);
        // The second writing must give the same bytes, so escapes neither pile up nor get lost on
        // a pass through the parser.
        EXPECT_EQ(back.toUtf8(), written);
    }
}

TEST(XmlBuild, ParsedDocumentsWriteBackUnchanged)
{
    for (const char* name : { "nfe.xml", "cte.xml" }) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(NORVA_TEST_DATA "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        const QByteArray written = xml::Document::parse(original).toUtf8();
        // The one change: the CDATA section is written as escaped text.
        QByteArray expected = original.trimmed();
        expected.replace("<![CDATA[<maturada>]]>", "&lt;maturada&gt;");
        EXPECT_EQ(written, expected);
        // Once the CDATA section has become escaped text, writing changes nothing more.
        EXPECT_EQ(xml::Document::parse(written).toUtf8(), written);
    }
}

TEST(XmlBuild, ReplacedChildrenStayReadableThroughTheirHandles)
{
    xml::Document doc = xml::Document::create("a");
    xml::Node b = doc.root().appendElement("b", "antes");
    const xml::Node c = b.appendElement("c", "filho");
    // setText replaces all children, the old text as well as c. The removed nodes stay allocated
    // in the tree's detached list, so c still reads "filho" but has no parent.
    b.setText("depois");
    EXPECT_EQ(doc.toUtf8({ .declaration = false }), "<a><b>depois</b></a>");
    EXPECT_EQ(c.text(), "filho");
    EXPECT_TRUE(c.parent().isNull());
    // A null text leaves the element without content, written as <b/> and not as an empty pair of
    // tags.
    b.setText(QString());
    EXPECT_EQ(doc.toUtf8({ .declaration = false }), "<a><b/></a>");
}

TEST(XmlBuild, WhatCannotBeWrittenIsRefused)
{
    xml::Document doc = xml::Document::createNS(nfeNs, "NFe");
    xml::Node root = doc.root();
    root.declareNamespace("p", "urn:p");
    xml::Node middle = root.appendElement("meio");
    middle.appendElementNS("urn:p", "p:fundo"); // bound by the root's declaration
    // The parsed document is a temporary, gone after this statement; the handle keeps its tree
    // alive for the rows that use it.
    const xml::Node attribute = xml::Document::parse(QByteArray("<a v=\"1\"/>")).select("//@v").value(0);
    // Each call is wrapped in a function so that it runs inside EXPECT_THROW and not while the
    // table is built. In the rows about moving, a new binding would change what existing names
    // mean: p:fundo has no declaration of its own, so binding p to urn:q on meio would put it in
    // urn:q when read back.
    const std::pair<const char*, std::function<void()>> rows[] = {
        { "name starting with a digit", [&] { root.appendElement("1abc"); } },
        { "name with a space", [&] { root.appendElement("a b"); } },
        { "empty name", [&] { root.appendElement(""); } },
        { "prefixed name where a local name goes", [&] { root.appendElement("x:y"); } },
        { "two colons", [&] { root.appendElementNS("urn:x", "a:b:c"); } },
        { "prefix without namespace", [&] { root.appendElementNS("", "x:y"); } },
        { "control character", [&] { root.appendElement("x", QStringLiteral("a\x01")); } },
        { "lone surrogate", [&] { root.setText(QString(QChar(0xD800))); } },
        { "noncharacter", [&] { root.setAttribute("v", QString(QChar(0xFFFE))); } },
        { "xmlns as an attribute", [&] { root.setAttribute("xmlns", "urn:x"); } },
        { "namespaced attribute without prefix", [&] { root.setAttributeNS("urn:x", "a", "1"); } },
        { "declaration moving the element", [&] { root.declareNamespace("", "urn:outro"); } },
        { "prefix redeclared", [&] { root.declareNamespace("p", "urn:q"); } },
        { "declaration moving a descendant", [&] { middle.declareNamespace("p", "urn:q"); } },
        { "attribute moving a descendant", [&] { middle.setAttributeNS("urn:q", "p:a", "1"); } },
        { "bad root name", [] { xml::Document::create("<x>"); } },
        { "building on a null node", [] { xml::Node().appendElement("x"); } },
        { "building on an attribute", [&] { xml::Node(attribute).setText("x"); } },
        { "copying an attribute", [&] { root.appendCopy(attribute); } },
    };
    for (const auto& [label, build] : rows) {
        SCOPED_TRACE(label);
        EXPECT_THROW(build(), xml::Error);
    }
    // All rows but a few act on this document, so a call that changed something before throwing
    // would show here, such as a setText that had already dropped meio.
    EXPECT_EQ(doc.toUtf8({ .declaration = false }),
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:p=\"urn:p\"><meio><p:fundo/></meio></NFe>");
}

} // namespace
