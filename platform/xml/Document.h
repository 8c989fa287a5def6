#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "platform/xml/Error.h"

struct _xmlNode;

namespace xml {

namespace detail {
struct Tree;
}

class Document;
class ElementView;
class ElementRange;

// A fixed list of up to N local names (N at most 64) for ElementView::firstChildren, with each
// name marked under its first byte once, so that a walk compares a child only with the names that
// can be its own. Built at compile time for a list of literals.
template<std::size_t N> class ElementNames {
    static_assert(N >= 1 && N <= 64);
    std::array<const char*, N> m_names {};
    std::array<std::uint64_t, 64> m_byFirst {};
    std::array<std::uint64_t, N> m_same {}; // by place, the places of the same name (itself too)
    std::size_t m_size = 0;

    static constexpr bool equal(const char* a, const char* b)
    {
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        return *a == *b;
    }

public:
    constexpr ElementNames() = default;
    constexpr explicit ElementNames(const std::array<const char*, N>& names)
        : ElementNames(std::span<const char* const>(names))
    {
    }
    // The first `names.size()` places (at most N) of a list known only when it is built.
    constexpr explicit ElementNames(std::span<const char* const> names)
        : m_size(names.size() < N ? names.size() : N)
    {
        for (std::size_t i = 0; i < m_size; ++i) {
            m_names[i] = names[i];
            m_byFirst[static_cast<unsigned char>(names[i][0]) & 63] |= std::uint64_t(1) << i;
            for (std::size_t j = 0; j < m_size; ++j)
                if (equal(names[i], names[j]))
                    m_same[i] |= std::uint64_t(1) << j;
        }
    }
    constexpr std::size_t size() const { return m_size; }
    constexpr const char* operator[](std::size_t i) const { return m_names[i]; }
    // The names (by place, as bits) whose first byte falls where `first` does; more than those
    // that start with it, never fewer.
    constexpr std::uint64_t startingWith(unsigned char first) const { return m_byFirst[first & 63]; }
    // The marks by (first byte & 63), the names and the places of each name, for the walk.
    constexpr const std::uint64_t* marks() const { return m_byFirst.data(); }
    constexpr const char* const* names() const { return m_names.data(); }
    constexpr const std::uint64_t* same() const { return m_same.data(); }
};

// A prefix bound to a namespace for the XPath expressions of one call.
struct Namespace {
    QString prefix;
    QString uri;
};
using Namespaces = QList<Namespace>;

// What a parse accepts; a document beyond any limit is an Error. libxml2 itself refuses more than
// 256 levels of elements. The attributes of each element are counted before libxml2 reads them,
// since its check for repeated attributes takes time with the square of their number.
struct Limits {
    qsizetype maxBytes = 64 * 1024 * 1024;
    int maxDepth = 256;
    int maxAttributes = 256; // per element, namespace declarations included
};

struct WriteOptions {
    bool declaration = true; // <?xml version="1.0" encoding="UTF-8"?>
    bool indent = false; // fiscal documents and replies are written compact
};

// A handle to a node of a document: an element, or an attribute or text node that XPath selected.
// A handle shares the ownership of its document, so it stays valid as long as it exists, even after
// the Document object is gone or the node was replaced by setText(). A null handle (a missing
// element) reads as empty: names, texts and attributes are empty texts, lists are empty, child()
// is null again, so a path of look-ups needs no checks on the way.
class Node {
    std::shared_ptr<detail::Tree> m_tree;
    _xmlNode* m_node = nullptr;

public:
    enum class Kind { Null, Element, Attribute, Text, Other };

    Node() = default;

    Kind kind() const;
    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const Node& other) const { return m_node == other.m_node; }

    QString name() const; // local name, without prefix
    QString prefix() const;
    QString qualifiedName() const; // prefix:name as written
    QString namespaceUri() const;
    int line() const; // line of the document where the element starts (0 for built nodes)
    // The element's text with that of all its descendants; an attribute's or text node's value.
    QString text() const;

    // Attributes without a namespace ("versao", "Id", "schema"); empty when missing.
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    QString attributeNS(const QString& namespaceUri, const QString& localName) const;

    Node parent() const; // the parent element; null for the root element
    QList<Node> children() const; // child elements, in document order
    QList<Node> children(const QString& localName) const;
    // The first element along a path of local names separated by "/" ("protNFe/infProt/chNFe"),
    // whatever their namespaces; null when a step is missing.
    Node child(const QString& path) const;
    QString childText(const QString& path) const;
    // The child elements for one walk in document order, each read by its name's bytes and its text
    // with no handle copied nor name converted; empty for a null handle.
    ElementRange elements() const;

    // XPath 1.0 with this node as the context node. Namespace nodes are not returned. A wrong
    // expression or an unbound prefix is an Error.
    QList<Node> select(const QString& xpath, const Namespaces& namespaces = {}) const;
    // The expression's value as an XPath string ("string(@versao)", "count(det)").
    QString evaluate(const QString& xpath, const Namespaces& namespaces = {}) const;

    // Building, on elements (setText also on text nodes). Names are checked (an invalid name, or a text with
    // a character XML cannot hold, is an Error) so that a written document always reads back the same.

    // A child element in this element's namespace (with its prefix, if any), holding the text.
    Node appendElement(const QString& name, const QString& text = {});
    // A child element in the given namespace ("" for none); "prefix:name" or a bare name for the
    // default namespace. The namespace is declared on the child unless it is already in scope.
    Node appendElementNS(const QString& namespaceUri, const QString& qualifiedName, const QString& text = {});
    // A deep copy of an element of any document, appended as the last child; it carries the
    // declarations of the namespaces it uses.
    Node appendCopy(const Node& element);
    void setAttribute(const QString& name, const QString& value);
    void setAttributeNS(const QString& namespaceUri, const QString& qualifiedName, const QString& value);
    // Declares a prefix ("" for the default namespace) on this element; an Error when that would
    // move the element, an attribute or a descendant already built into another namespace.
    void declareNamespace(const QString& prefix, const QString& uri);
    // Replaces the element's content by the text; on a text node that XPath selected, its text.
    void setText(const QString& text);

    // A new document whose root is a deep copy of this element.
    Document toDocument() const;

private:
    friend class Document;
    friend class ElementView;
    Node(std::shared_ptr<detail::Tree> tree, _xmlNode* node);
    _xmlNode* element(const char* operation) const;
};

// An element as a walk over its parent's children meets it, or a Node's element seen the same way. It
// holds no share of its document: it stays valid while a handle to the document exists (the
// range of a walk holds one). A null view reads as empty, like a null Node.
class ElementView {
    detail::Tree* m_tree = nullptr;
    _xmlNode* m_node = nullptr;

public:
    ElementView() = default;
    // Implicit, like a string view of a string: a Node's element read the same way (null for an
    // attribute or text node).
    ElementView(const Node& node);

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    // The local name (no prefix) as its NUL-terminated UTF-8 bytes; "" for a null view.
    const char* name() const;
    bool hasName(const char* localName) const;
    // What Node::text() gives: the texts of all descendants; an element's is never a null QString.
    QString text() const;
    // What Node::attribute() gives for a name with no namespace: a null QString when it is absent.
    QString attribute(const char* name) const;
    // The UTF-8 bytes of that attribute's value when one text node holds all of it (as the parser
    // leaves it), with no copy (valid while the document lives); a null view otherwise.
    QByteArrayView attributeBytes(const char* name) const;
    // The UTF-8 bytes of the text when one text or CDATA node holds all of it, with no copy (valid
    // while the document lives); a null view otherwise (no text node, or a text split by comments,
    // instructions or child elements), where text() reads it.
    QByteArrayView textBytes() const;
    // The same bytes as NUL-terminated UTF-8, for a reader that stops where it stops (its length is
    // not counted); null where textBytes() is null.
    const char* textData() const;
    Node node() const;
    ElementRange elements() const;
    // The first child element of each name, into `found` (as many as the names; a null view where
    // there is none), in one walk over the children.
    void firstChildren(std::span<const char* const> names, std::span<ElementView> found) const;
    // The same through a table of names: `found` holds at least names.size() views.
    template<std::size_t N>
    void firstChildren(const ElementNames<N>& names, std::span<ElementView> found) const
    {
        firstChildren(names.size(), names.marks(), names.names(), names.same(), found.data());
    }

private:
    friend class ElementRange;
    void firstChildren(std::size_t count, const std::uint64_t* marks, const char* const* names,
        const std::uint64_t* same, ElementView* found) const;
    ElementView(detail::Tree* tree, _xmlNode* node)
        : m_tree(tree)
        , m_node(node)
    {
    }
};

// The child elements of one element, for a range-for; it keeps the document alive while it exists,
// so that walking a temporary Node's children is safe.
class ElementRange {
    std::shared_ptr<detail::Tree> m_tree;
    _xmlNode* m_parent = nullptr;

    static _xmlNode* firstElement(_xmlNode* parent);
    static _xmlNode* nextElement(_xmlNode* element);

public:
    class iterator {
        detail::Tree* m_tree = nullptr;
        _xmlNode* m_node = nullptr;

    public:
        iterator() = default;
        iterator(detail::Tree* tree, _xmlNode* node)
            : m_tree(tree)
            , m_node(node)
        {
        }
        ElementView operator*() const { return ElementView(m_tree, m_node); }
        iterator& operator++()
        {
            m_node = nextElement(m_node);
            return *this;
        }
        bool operator==(const iterator& other) const { return m_node == other.m_node; }
    };

    ElementRange() = default;
    ElementRange(std::shared_ptr<detail::Tree> tree, _xmlNode* parent)
        : m_tree(std::move(tree))
        , m_parent(parent)
    {
    }
    iterator begin() const { return iterator(m_tree.get(), firstElement(m_parent)); }
    iterator end() const { return {}; }
};

// An XML document in memory, over libxml2. Reading never touches the network, loads no DTD,
// validates nothing and refuses entity declarations (so no entity is ever expanded); white space
// is kept as written. Move-only; a default-constructed Document is empty.
class Document {
    std::shared_ptr<detail::Tree> m_tree;

public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Bytes in the encoding their declaration or byte-order mark gives (UTF-8 when none). Throws
    // Error with the line and the reason when the bytes are not a well-formed document.
    static Document parse(const QByteArray& bytes, const Limits& limits = {});
    // Text: its own encoding declaration is ignored.
    static Document parse(const QString& text, const Limits& limits = {});
    // A new document whose root element has no namespace.
    static Document create(const QString& rootName);
    // A new document whose root element is in the namespace ("nfe" prefix or default).
    static Document createNS(const QString& namespaceUri, const QString& qualifiedName);

    bool isNull() const;
    Node root() const;
    QString rootName() const; // local name of the root element

    // XPath with the document as the context node.
    QList<Node> select(const QString& xpath, const Namespaces& namespaces = {}) const;
    QString evaluate(const QString& xpath, const Namespaces& namespaces = {}) const;

    // The document as UTF-8, compact unless indented; an empty document writes nothing.
    QByteArray toUtf8(const WriteOptions& options = {}) const;
    QString toString(const WriteOptions& options = {}) const;

private:
    friend class Node;
    explicit Document(std::shared_ptr<detail::Tree> tree);
};

} // namespace xml
