/*
 * Reads, searches and builds libxml2 trees behind the Node, ElementView and ElementRange handles.
 * A Node pairs a raw node pointer with a share of the tree and passes that share to the handles it
 * makes, while a view carries bare pointers and regains a share through shared_from_this().
 * Reading a null handle gives empty results; building goes through element(), which throws
 * instead. The builders check names and texts first, link a new node under its parent, and then
 * settle its namespace, because libxml2 finds declarations by climbing through the ancestors.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <memory>

#include <QStringList>
#include <QVarLengthArray>

#include "platform/xml/Document.h"
#include "platform/xml/ErrorCapture.h"
#include "platform/xml/Tree.h"

namespace xml {

namespace {

using detail::fromXml;
using detail::xmlText;

// Converts a string that libxml2 allocated for its caller and frees it. It fits results such as
// xmlNodeGetContent's, not pointers into the tree such as node->name, which the tree still owns.
QString takeXml(xmlChar* text)
{
    const QString result = fromXml(text);
    xmlFree(text);
    return result;
}

bool isElement(const xmlNode* node)
{
    return node && node->type == XML_ELEMENT_NODE;
}

// The namespace of an element or attribute (the two share the field's place).
const xmlNs* namespaceOf(const xmlNode* node)
{
    if (!node)
        return nullptr;
    if (node->type == XML_ELEMENT_NODE)
        return node->ns;
    // An attribute is an xmlAttr behind an xmlNode pointer, so the type has to be known before the
    // field is read through the matching struct. Other node types end in null.
    if (node->type == XML_ATTRIBUTE_NODE)
        return reinterpret_cast<const xmlAttr*>(node)->ns;
    return nullptr;
}

// Whether an element's name is the NUL-terminated bytes given; inline, since a walk compares each
// child with every name looked for.
bool hasLocalName(const xmlNode* element, const char* localName)
{
    const xmlChar* name = element->name;
    const auto* wanted = reinterpret_cast<const unsigned char*>(localName);
    // The loop stops at the first difference or at the end of the name, and the last comparison is
    // true only when both ended together: "det" against "detPag" stops at NUL and 'P', so it is no
    // match.
    while (*name && *name == *wanted) {
        ++name;
        ++wanted;
    }
    return *name == *wanted;
}

// A text as QString::fromUtf8 reads it; the usual ASCII text is widened byte by byte, with no
// decoding, in the same pass that finds its end.
QString asciiOrUtf8(const xmlChar* text)
{
    // Every byte is OR-ed into one value, so a single byte of 0x80 or more shows in its top bit
    // after the pass. An empty text also goes to fromUtf8, which gives an empty but not null
    // QString.
    unsigned char high = 0;
    qsizetype size = 0;
    for (; text[size]; ++size)
        high |= text[size];
    if (high >= 0x80 || size == 0)
        return QString::fromUtf8(reinterpret_cast<const char*>(text), size);
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QChar(text[i]);
    return result;
}

// Compares local names alone, so prefixes and namespaces play no part. The parent must not be
// null.
xmlNodePtr firstChildElement(xmlNodePtr parent, const char* localName)
{
    for (xmlNodePtr child = parent->children; child; child = child->next) {
        if (isElement(child) && std::strcmp(reinterpret_cast<const char*>(child->name), localName) == 0)
            return child;
    }
    return nullptr;
}

// One step of an element path as the NUL-terminated UTF-8 libxml2 names elements by; the usual
// ASCII names are copied as they are, with no conversion nor allocation.
void elementName(QStringView step, QVarLengthArray<char, 64>& out)
{
    out.clear();
    for (const QChar c : step) {
        // The first character beyond ASCII drops what was copied and converts the whole step at
        // once, since a surrogate pair cannot be converted one half at a time. For "infç", three
        // bytes are copied, cleared, and replaced by five.
        if (c.unicode() >= 0x80) {
            const QByteArray utf8 = step.toUtf8();
            out.clear();
            out.append(utf8.constData(), utf8.size());
            break;
        }
        out.append(char(c.unicode()));
    }
    out.append('\0');
}

struct QualifiedName {
    QByteArray prefix;
    QByteArray local;
};

QualifiedName splitName(const QString& qualifiedName)
{
    detail::checkName(qualifiedName, true);
    // "nfe:det" splits at 3 into "nfe" and "det". Without a colon the index is -1, so the prefix
    // is empty and mid(0) takes the whole name.
    const qsizetype colon = qualifiedName.indexOf(u':');
    return { colon < 0 ? QByteArray() : qualifiedName.left(colon).toUtf8(),
        qualifiedName.mid(colon + 1).toUtf8() };
}

// libxml2 names the default namespace by a null prefix, not by an empty one. The pointer leads
// into the byte array, which must outlive its use.
const xmlChar* prefixOrNull(const QByteArray& prefix)
{
    return prefix.isEmpty() ? nullptr : xmlText(prefix);
}

// The text becomes a text node as it stands, so "&" or "<" is not read as markup and is escaped on
// writing. The callers pass an element with no children, so the new node is its only one; an empty
// text adds no node.
void appendText(xmlNodePtr element, const QString& text)
{
    if (text.isEmpty())
        return;
    detail::checkText(text);
    const QByteArray utf8 = text.toUtf8();
    xmlAddChild(element, xmlNewDocTextLen(element->doc, xmlText(utf8), static_cast<int>(utf8.size())));
}

// An element without a namespace must not fall into a default namespace declared above it.
void keepOutOfDefaultNamespace(xmlNodePtr element)
{
    // The element must already be linked under its parent, because the search starts at it and
    // climbs. A default declaration with an empty href already means no namespace, so it calls for
    // nothing more.
    if (element->ns)
        return;
    const xmlNs* inScope = xmlSearchNs(element->doc, element, nullptr);
    if (inScope && inScope->href && *inScope->href)
        xmlNewNs(element, BAD_CAST "", nullptr);
}

// Whether an element and the attributes that use a prefix (nullptr: the default namespace) still
// resolve it to the namespace they were built in.
bool resolvesAsBuilt(xmlNodePtr element, const xmlChar* prefix)
{
    // Declarations are compared by address, not by URI: the nearest one for the prefix must be the
    // very one the node points to. In the default case attributes are left out, since a default
    // namespace does not apply to them.
    const xmlNs* ns = element->ns;
    if (!prefix) {
        if (!ns) {
            const xmlNs* inScope = xmlSearchNs(element->doc, element, nullptr);
            if (inScope && inScope->href && *inScope->href)
                return false;
        } else if (!ns->prefix && xmlSearchNs(element->doc, element, nullptr) != ns) {
            return false;
        }
        return true;
    }
    if (ns && xmlStrEqual(ns->prefix, prefix) && xmlSearchNs(element->doc, element, prefix) != ns)
        return false;
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (attribute->ns && xmlStrEqual(attribute->ns->prefix, prefix)
            && xmlSearchNs(element->doc, element, prefix) != attribute->ns)
            return false;
    }
    return true;
}

// Walks the subtree in document order without recursion, so its depth costs no stack. For a
// holding b and d, with c inside b, it visits a, b, c, climbs to b, goes on to d, then climbs to a
// and ends.
bool subtreeResolvesAsBuilt(xmlNodePtr top, const xmlChar* prefix)
{
    for (xmlNodePtr node = top; node;) {
        if (node->type == XML_ELEMENT_NODE) {
            if (!resolvesAsBuilt(node, prefix))
                return false;
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        // Climbing stops at top, so top's own siblings are not visited even when it has some.
        while (node != top && !node->next)
            node = node->parent;
        node = node == top ? nullptr : node->next;
    }
    return true;
}

// Declares a prefix on an element, unless that would move the element, one of its attributes or
// one of its descendants into another namespace when the document is written and read again.
xmlNsPtr declare(xmlNodePtr element, const QByteArray& uri, const QByteArray& prefix)
{
    const QString shown = prefix.isEmpty() ? QStringLiteral("(padrão)") : QString::fromUtf8(prefix);
    // One element cannot declare a prefix twice, so any declaration of it here is refused, even
    // with the same URI. Callers therefore deal with an equal declaration before they come here.
    for (const xmlNs* ns = element->nsDef; ns; ns = ns->next) {
        if (xmlStrEqual(ns->prefix, prefixOrNull(prefix)))
            throw Error(0, QStringLiteral("o prefixo %1 já tem outro namespace neste elemento").arg(shown));
    }
    xmlNsPtr declared = xmlNewNs(element, xmlText(uri), prefixOrNull(prefix));
    if (!declared)
        throw Error(0, QStringLiteral("prefixo reservado: %1").arg(shown));
    // The declaration is put in place first, so that the check uses libxml2's real look-up, and is
    // taken out again if a node would resolve differently.
    if (!subtreeResolvesAsBuilt(element, prefixOrNull(prefix))) {
        // Following the address of each link lets the first declaration and a later one be removed
        // the same way. It is unlinked before it is freed, or the element would keep a dangling
        // entry; no node uses it yet.
        xmlNsPtr* link = &element->nsDef;
        while (*link != declared)
            link = &(*link)->next;
        *link = declared->next;
        xmlFreeNs(declared);
        throw Error(0,
            QStringLiteral("a declaração do prefixo %1 mudaria o namespace de nós já escritos em %2")
                .arg(shown, detail::fromXml(element->name)));
    }
    return declared;
}

// The namespace for a prefix at an element: the one in scope when it has that URI, else a new
// declaration on the element.
xmlNsPtr namespaceFor(xmlNodePtr element, const QByteArray& uri, const QByteArray& prefix)
{
    // Used for attributes on elements that may already have content, hence declare() with its
    // check of the subtree. A prefix bound to another URI on an ancestor is declared anew here;
    // one bound to another URI on this very element is an Error.
    xmlNsPtr ns = xmlSearchNs(element->doc, element, prefixOrNull(prefix));
    if (ns && xmlStrEqual(ns->href, xmlText(uri)))
        return ns;
    return declare(element, uri, prefix);
}

// A new element has nothing below it that a declaration could move.
xmlNsPtr namespaceOfNewElement(xmlNodePtr element, const QByteArray& uri, const QByteArray& prefix)
{
    // Needs the element linked under its parent, or declarations above it would not be found and
    // each child would repeat them. A prefix in scope with another URI is simply redeclared on the
    // new element.
    xmlNsPtr ns = xmlSearchNs(element->doc, element, prefixOrNull(prefix));
    if (!ns || !xmlStrEqual(ns->href, xmlText(uri)))
        ns = xmlNewNs(element, xmlText(uri), prefixOrNull(prefix));
    if (!ns)
        throw Error(0, QStringLiteral("prefixo reservado: %1").arg(QString::fromUtf8(prefix)));
    return ns;
}

// Holds libxml2's evaluation context for one call. It borrows the document and the context node,
// so the handle that started the call must outlive it.
class XPathContext {
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> m_context;

public:
    XPathContext(xmlDocPtr doc, xmlNodePtr node, const Namespaces& namespaces)
        : m_context(xmlXPathNewContext(doc), &xmlXPathFreeContext)
    {
        if (!m_context)
            throw Error(0, QStringLiteral("não foi possível preparar a expressão XPath"));
        m_context->node = node;
        // The expression sees the prefixes registered here, not those the document declares. XPath
        // 1.0 reads a bare name as having no namespace, so elements in a default namespace need a
        // prefix from the caller too, and an empty prefix is refused.
        for (const Namespace& ns : namespaces) {
            const QByteArray prefix = ns.prefix.toUtf8();
            const QByteArray uri = ns.uri.toUtf8();
            if (ns.prefix.isEmpty()
                || xmlXPathRegisterNs(m_context.get(), xmlText(prefix), xmlText(uri)) != 0)
                throw Error(0, QStringLiteral("prefixo XPath inválido: \"%1\"").arg(ns.prefix));
        }
    }

    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> evaluate(const QString& xpath)
    {
        // Must be in place before the expression is evaluated, so that libxml2's own reason
        // reaches the Error. A result that arrives together with a recorded error is refused as
        // well.
        detail::ErrorCapture capture;
        const QByteArray expression = xpath.toUtf8();
        std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> result(
            xmlXPathEvalExpression(xmlText(expression), m_context.get()), &xmlXPathFreeObject);
        if (!result || capture.failed())
            throw Error(0,
                QStringLiteral("expressão XPath \"%1\": %2")
                    .arg(xpath, capture.reasonOr(QStringLiteral("inválida"))));
        return result;
    }
};

} // namespace

// A null node takes no share of the tree, so the result of a failed look-up does not keep a
// document alive.
Node::Node(std::shared_ptr<detail::Tree> tree, xmlNode* node)
    : m_tree(node ? std::move(tree) : nullptr)
    , m_node(node)
{
}

Node::Kind Node::kind() const
{
    if (!m_node)
        return Kind::Null;
    switch (m_node->type) {
    case XML_ELEMENT_NODE:
        return Kind::Element;
    case XML_ATTRIBUTE_NODE:
        return Kind::Attribute;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return Kind::Text;
    // Comments, processing instructions and the document node, which the expression "/" selects,
    // end up here.
    default:
        return Kind::Other;
    }
}

QString Node::name() const
{
    // libxml2 gives text nodes a name of its own, so the kind decides whether the field is a name
    // from the document.
    const Kind k = kind();
    return k == Kind::Element || k == Kind::Attribute ? fromXml(m_node->name) : QString();
}

QString Node::prefix() const
{
    const xmlNs* ns = namespaceOf(m_node);
    return ns ? fromXml(ns->prefix) : QString();
}

QString Node::qualifiedName() const
{
    const QString p = prefix();
    return p.isEmpty() ? name() : p + u':' + name();
}

QString Node::namespaceUri() const
{
    const xmlNs* ns = namespaceOf(m_node);
    return ns ? fromXml(ns->href) : QString();
}

int Node::line() const
{
    return isElement(m_node) ? static_cast<int>(xmlGetLineNo(m_node)) : 0;
}

QString Node::text() const
{
    return m_node ? takeXml(xmlNodeGetContent(m_node)) : QString();
}

QString Node::attribute(const QString& name) const
{
    if (!isElement(m_node))
        return {};
    const QByteArray utf8 = name.toUtf8();
    // Matches only an attribute with no namespace: a prefixed one with the same local name does
    // not answer.
    return takeXml(xmlGetNoNsProp(m_node, xmlText(utf8)));
}

bool Node::hasAttribute(const QString& name) const
{
    if (!isElement(m_node))
        return false;
    const QByteArray utf8 = name.toUtf8();
    // Tells an attribute with an empty value from a missing one, which the text from attribute()
    // alone may not show.
    return xmlHasNsProp(m_node, xmlText(utf8), nullptr) != nullptr;
}

QString Node::attributeNS(const QString& namespaceUri, const QString& localName) const
{
    if (namespaceUri.isEmpty())
        return attribute(localName);
    if (!isElement(m_node))
        return {};
    const QByteArray name = localName.toUtf8();
    const QByteArray uri = namespaceUri.toUtf8();
    return takeXml(xmlGetNsProp(m_node, xmlText(name), xmlText(uri)));
}

Node Node::parent() const
{
    // The root element's parent is the document node, which is not an element, so it gives a null
    // handle. An attribute's parent is the element that carries it.
    return m_node && isElement(m_node->parent) ? Node(m_tree, m_node->parent) : Node();
}

QList<Node> Node::children() const
{
    QList<Node> result;
    // The children of an attribute are the text nodes of its value, so there are no elements to
    // look for.
    if (m_node && m_node->type != XML_ATTRIBUTE_NODE) {
        for (xmlNodePtr child = m_node->children; child; child = child->next) {
            if (isElement(child))
                result.append(Node(m_tree, child));
        }
    }
    return result;
}

QList<Node> Node::children(const QString& localName) const
{
    QList<Node> result;
    const QByteArray wanted = localName.toUtf8();
    if (m_node && m_node->type != XML_ATTRIBUTE_NODE) {
        for (xmlNodePtr child = m_node->children; child; child = child->next) {
            if (isElement(child)
                && std::strcmp(reinterpret_cast<const char*>(child->name), wanted.constData()) == 0)
                result.append(Node(m_tree, child));
        }
    }
    return result;
}

Node Node::child(const QString& path) const
{
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return {};
    xmlNodePtr current = m_node;
    QVarLengthArray<char, 64> name;
    // Each round takes the step from one slash to the next. "infProt/chNFe" has 13 characters:
    // from 0 to 7, then 8 to 13, then from is 14 and the loop ends. Empty steps are skipped, so
    // "a//b" reads as "a/b" and an empty path gives this node.
    for (qsizetype from = 0; from <= path.size();) {
        qsizetype to = path.indexOf(u'/', from);
        if (to < 0)
            to = path.size();
        const QStringView step = QStringView(path).mid(from, to - from);
        from = to + 1;
        if (step.isEmpty())
            continue;
        elementName(step, name);
        // Takes the first match at each step and does not turn back: for "a/b" with two a
        // elements, where only the second holds a b, the result is null.
        current = firstChildElement(current, name.constData());
        if (!current)
            return {};
    }
    return Node(m_tree, current);
}

QString Node::childText(const QString& path) const
{
    return child(path).text();
}

ElementRange Node::elements() const
{
    if (!isElement(m_node))
        return {};
    return ElementRange(m_tree, m_node);
}

ElementView::ElementView(const Node& node)
    : m_tree(isElement(node.m_node) ? node.m_tree.get() : nullptr)
    , m_node(isElement(node.m_node) ? node.m_node : nullptr)
{
}

const char* ElementView::name() const
{
    return m_node ? reinterpret_cast<const char*>(m_node->name) : "";
}

bool ElementView::hasName(const char* localName) const
{
    return m_node && hasLocalName(m_node, localName);
}

QString ElementView::text() const
{
    if (!m_node)
        return {};
    // Most elements hold one text or CDATA node: its content is the whole text, with no buffer
    // to gather it in.
    const xmlNode* only = m_node->children;
    // A sibling means that the text may be split, as in x<!--c-->y, whose three nodes must be
    // gathered into "xy" by the slower call below.
    if (only && !only->next && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE)
        && only->content)
        return asciiOrUtf8(only->content);
    return takeXml(xmlNodeGetContent(m_node));
}

QString ElementView::attribute(const char* name) const
{
    if (!m_node)
        return {};
    // An attribute read as the parser left it: one text node holds its whole value.
    for (const xmlAttr* a = m_node->properties; a; a = a->next) {
        if (a->ns || std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0)
            continue;
        const xmlNode* only = a->children;
        if (only && !only->next && only->type == XML_TEXT_NODE && only->content)
            return asciiOrUtf8(only->content);
        // An element cannot have two attributes of the same name without a namespace, so the
        // search is over; the general call below reads a value held in any other form.
        break;
    }
    return takeXml(xmlGetNoNsProp(m_node, reinterpret_cast<const xmlChar*>(name)));
}

QByteArrayView ElementView::attributeBytes(const char* name) const
{
    for (const xmlAttr* a = m_node ? m_node->properties : nullptr; a; a = a->next) {
        if (a->ns || std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0)
            continue;
        const xmlNode* only = a->children;
        if (only && !only->next && only->type == XML_TEXT_NODE && only->content)
            return QByteArrayView(reinterpret_cast<const char*>(only->content));
        break;
    }
    // Null stands both for a missing attribute and for a value not held in one text node, so a
    // caller that needs to tell them apart has to ask attribute().
    return {};
}

QByteArrayView ElementView::textBytes() const
{
    const char* data = textData();
    return data ? QByteArrayView(data) : QByteArrayView();
}

const char* ElementView::textData() const
{
    const xmlNode* only = m_node ? m_node->children : nullptr;
    // An element with nothing inside has no text node, so it gives null here rather than an empty
    // string.
    if (!only || only->next || (only->type != XML_TEXT_NODE && only->type != XML_CDATA_SECTION_NODE))
        return nullptr;
    return reinterpret_cast<const char*>(only->content);
}

void ElementView::firstChildren(std::span<const char* const> names, std::span<ElementView> found) const
{
    // There must be at least as many views as names, since both are indexed by the same place.
    // Views beyond the names are reset to null as well.
    std::fill(found.begin(), found.end(), ElementView());
    std::size_t missing = m_node ? names.size() : 0;
    for (xmlNodePtr child = missing ? m_node->children : nullptr; child && missing; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // Most names differ from the child's at the first byte.
        const unsigned char first = *child->name;
        // The loop does not stop at a match, so a name listed twice gets the same child in both
        // places. A place already filled is passed over, which keeps the first child of each name.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (static_cast<unsigned char>(*names[i]) == first && !found[i].m_node
                && hasLocalName(child, names[i])) {
                found[i] = ElementView(m_tree, child);
                --missing;
            }
        }
    }
}

void ElementView::firstChildren(std::size_t count, const std::uint64_t* marks, const char* const* names,
    const std::uint64_t* same, ElementView* found) const
{
    std::fill(found, found + count, ElementView());
    // Sets one bit for each name: a count of 3 shifts by 61 and leaves 0b111, and 64 shifts by 0
    // and keeps all bits. Zero is tested first, because a shift by 64 is undefined.
    std::uint64_t missing = m_node && count ? ~std::uint64_t(0) >> (64 - count) : 0;
    for (xmlNodePtr child = missing ? m_node->children : nullptr; child && missing; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // Only the names still missing that may start as the child's does are compared; the first
        // that is the child's name is found with every place of that name.
        for (std::uint64_t candidates = marks[*child->name & 63] & missing; candidates;
             candidates &= candidates - 1) {
            // Takes the lowest place left, which the loop header then clears: 0b1010 gives 1, then
            // 3. The table keeps six bits of the first byte, so 0x61 and 0xE1 share slot 33 and
            // the full comparison is still needed.
            const int i = std::countr_zero(candidates);
            if (hasLocalName(child, names[i])) {
                // With the names det, ide, det, a det child matches at place 0, where same is
                // 0b101: places 0 and 2 are filled, and missing goes from 0b111 to 0b010. Later
                // det children then find no candidate.
                for (std::uint64_t places = same[i] & missing; places; places &= places - 1)
                    found[std::countr_zero(places)] = ElementView(m_tree, child);
                missing &= ~same[i];
                break;
            }
        }
    }
}

Node ElementView::node() const
{
    // Makes a full handle from the bare pointer, which works only while another handle still holds
    // the tree.
    return m_node ? Node(m_tree->shared_from_this(), m_node) : Node();
}

ElementRange ElementView::elements() const
{
    return m_node ? ElementRange(m_tree->shared_from_this(), m_node) : ElementRange();
}

xmlNode* ElementRange::firstElement(xmlNode* parent)
{
    xmlNodePtr child = parent ? parent->children : nullptr;
    while (child && child->type != XML_ELEMENT_NODE)
        child = child->next;
    return child;
}

// The element must not be null, so an iterator at the end cannot be advanced. The sibling is read
// at the moment of the step, so a child appended before the walk leaves the last element is still
// met.
xmlNode* ElementRange::nextElement(xmlNode* element)
{
    xmlNodePtr sibling = element->next;
    while (sibling && sibling->type != XML_ELEMENT_NODE)
        sibling = sibling->next;
    return sibling;
}

QList<Node> Node::select(const QString& xpath, const Namespaces& namespaces) const
{
    if (!m_node)
        return {};
    // Declared before the result, so the result is freed first and the context after it.
    XPathContext context(m_tree->doc, m_node, namespaces);
    const auto result = context.evaluate(xpath);
    if (result->type != XPATH_NODESET)
        throw Error(0, QStringLiteral("a expressão XPath \"%1\" não seleciona nós").arg(xpath));
    QList<Node> nodes;
    // libxml2 may leave the set null when nothing matched, which gives an empty list. A number,
    // string or boolean, as from count(det), was refused above; evaluate() reads those.
    if (const xmlNodeSet* set = result->nodesetval) {
        nodes.reserve(set->nodeNr);
        for (int i = 0; i < set->nodeNr; ++i) {
            // Namespace nodes are copies that die with the result.
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL)
                nodes.append(Node(m_tree, set->nodeTab[i]));
        }
    }
    return nodes;
}

QString Node::evaluate(const QString& xpath, const Namespaces& namespaces) const
{
    if (!m_node)
        return {};
    XPathContext context(m_tree->doc, m_node, namespaces);
    const auto result = context.evaluate(xpath);
    // Converts by XPath's string rules: a node set gives the text of its first node in document
    // order, an empty set an empty text, and a number its digits.
    return takeXml(xmlXPathCastToString(result.get()));
}

// The gate of the building methods: unlike the reading methods, they throw on a null handle or on
// a node that is not an element, naming the operation in the message.
xmlNode* Node::element(const char* operation) const
{
    if (!isElement(m_node))
        throw Error(0, QStringLiteral("%1: o nó não é um elemento").arg(QLatin1String(operation)));
    return m_node;
}

Node Node::appendElement(const QString& name, const QString& text)
{
    xmlNodePtr parent = element("appendElement");
    detail::checkName(name, false);
    detail::checkText(text);
    const QByteArray local = name.toUtf8();
    // The child points to the parent's own declaration, which is in scope below it, so nothing new
    // is declared. The content is left null so that the text goes in through appendText() and is
    // not parsed for entity references.
    xmlNodePtr child = xmlNewDocNode(parent->doc, parent->ns, xmlText(local), nullptr);
    xmlAddChild(parent, child);
    appendText(child, text);
    return Node(m_tree, child);
}

Node Node::appendElementNS(const QString& namespaceUri, const QString& qualifiedName, const QString& text)
{
    xmlNodePtr parent = element("appendElementNS");
    const QualifiedName name = splitName(qualifiedName);
    if (namespaceUri.isEmpty() && !name.prefix.isEmpty())
        throw Error(0, QStringLiteral("prefixo sem namespace: \"%1\"").arg(qualifiedName));
    detail::checkText(text);
    xmlNodePtr child = xmlNewDocNode(parent->doc, nullptr, xmlText(name.local), nullptr);
    // Linked before its namespace is chosen, since both branches below search the ancestors for
    // declarations.
    xmlAddChild(parent, child);
    if (namespaceUri.isEmpty())
        keepOutOfDefaultNamespace(child);
    else
        xmlSetNs(child, namespaceOfNewElement(child, namespaceUri.toUtf8(), name.prefix));
    appendText(child, text);
    return Node(m_tree, child);
}

Node Node::appendCopy(const Node& other)
{
    xmlNodePtr parent = element("appendCopy");
    if (!isElement(other.m_node))
        throw Error(0, QStringLiteral("appendCopy: o nó copiado não é um elemento"));
    // The copy is complete before it is linked, so an element can be appended to itself or to its
    // own descendant without the copy running into itself.
    xmlNodePtr copy = xmlDocCopyNode(other.m_node, parent->doc, 1);
    if (!copy)
        throw Error(0, QStringLiteral("não foi possível copiar o elemento"));
    xmlAddChild(parent, copy);
    // A copied element without a namespace may come to rest under a parent with a default one.
    keepOutOfDefaultNamespace(copy);
    return Node(m_tree, copy);
}

void Node::setAttribute(const QString& name, const QString& value)
{
    xmlNodePtr node = element("setAttribute");
    detail::checkName(name, false);
    // Written out, an attribute of this name would read back as a namespace declaration, not as an
    // attribute.
    if (name == QLatin1String("xmlns"))
        throw Error(0, QStringLiteral("namespaces se declaram com declareNamespace"));
    detail::checkText(value);
    const QByteArray utf8Name = name.toUtf8();
    const QByteArray utf8Value = value.toUtf8();
    xmlSetNsProp(node, nullptr, xmlText(utf8Name), xmlText(utf8Value));
}

void Node::setAttributeNS(const QString& namespaceUri, const QString& qualifiedName, const QString& value)
{
    if (namespaceUri.isEmpty()) {
        setAttribute(qualifiedName, value);
        return;
    }
    xmlNodePtr node = element("setAttributeNS");
    const QualifiedName name = splitName(qualifiedName);
    // A default namespace never applies to attributes: one in a namespace needs a prefix.
    if (name.prefix.isEmpty() || name.prefix == "xmlns")
        throw Error(0, QStringLiteral("atributo em namespace sem prefixo: \"%1\"").arg(qualifiedName));
    // Checked before the namespace is looked up, since that may add a declaration to the element,
    // which a refused value would leave behind.
    detail::checkText(value);
    xmlNsPtr ns = namespaceFor(node, namespaceUri.toUtf8(), name.prefix);
    const QByteArray utf8Value = value.toUtf8();
    xmlSetNsProp(node, ns, xmlText(name.local), xmlText(utf8Value));
}

void Node::declareNamespace(const QString& prefix, const QString& uri)
{
    xmlNodePtr node = element("declareNamespace");
    if (!prefix.isEmpty())
        detail::checkName(prefix, false);
    // Namespaces in XML 1.0 lets the default namespace be unset, but not a prefix.
    if (uri.isEmpty() && !prefix.isEmpty())
        throw Error(0, QStringLiteral("o prefixo \"%1\" precisa de um namespace").arg(prefix));
    const QByteArray utf8Prefix = prefix.toUtf8();
    const QByteArray utf8Uri = uri.toUtf8();
    // Repeating a declaration the element already has changes nothing. The test has to come first,
    // as declare() refuses any prefix already declared here.
    for (const xmlNs* ns = node->nsDef; ns; ns = ns->next) {
        if (xmlStrEqual(ns->prefix, prefixOrNull(utf8Prefix)) && xmlStrEqual(ns->href, xmlText(utf8Uri)))
            return;
    }
    declare(node, utf8Uri, utf8Prefix);
}

void Node::setText(const QString& text)
{
    // Only a plain text node is changed in place, so handles to it see the new text. A CDATA node
    // or an attribute goes on to element() and is an Error.
    if (m_node && m_node->type == XML_TEXT_NODE) {
        detail::checkText(text);
        const QByteArray utf8 = text.toUtf8();
        xmlNodeSetContentLen(m_node, xmlText(utf8), int(utf8.size()));
        return;
    }
    xmlNodePtr node = element("setText");
    detail::checkText(text);
    // The old children are set aside in the tree instead of freed, because handles may still point
    // at them. Unlinking makes the next sibling the first child, so the loop reads it afresh until
    // none is left. Attributes stay as they are.
    while (xmlNodePtr child = node->children) {
        xmlUnlinkNode(child);
        m_tree->detached.push_back(child);
    }
    appendText(node, text);
}

Document Node::toDocument() const
{
    xmlNodePtr node = element("toDocument");
    auto tree = std::make_shared<detail::Tree>(xmlNewDoc(BAD_CAST "1.0"));
    // The recursive copy redeclares on itself the namespaces it uses from ancestors left behind,
    // so an element under a root's default namespace keeps it. The two documents share no nodes,
    // and changes to one do not show in the other.
    xmlNodePtr copy = xmlDocCopyNode(node, tree->doc, 1);
    if (!copy)
        throw Error(0, QStringLiteral("não foi possível copiar o elemento"));
    xmlDocSetRootElement(tree->doc, copy);
    return Document(std::move(tree));
}

} // namespace xml
