/*
 * Parses, builds and writes XML documents over libxml2, throwing Error when something is refused.
 * Both parse overloads go through parseMemory, which checks the size and the attribute count on
 * the raw bytes and then runs the parser with callbacks that stop it at an entity declaration or a
 * crossed limit. Those callbacks share one ParseState, reached through the parser's _private
 * pointer. The finished xmlDoc is owned by a detail::Tree, which a Document holds by shared_ptr
 * and passes to the Nodes it makes. A Document without a tree answers queries with empty values.
 */
#include "platform/xml/Document.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include "platform/xml/ErrorCapture.h"
#include "platform/xml/Tree.h"

namespace xml {

namespace {

// A line of 0 or less means the place is unknown and is left out: (3, "x") gives "Erro de XML na
// linha 3: x", (0, "x") gives "Erro de XML: x".
QString composeText(int line, const QString& reason)
{
    return line > 0 ? QStringLiteral("Erro de XML na linha %1: %2").arg(line).arg(reason)
                    : QStringLiteral("Erro de XML: %1").arg(reason);
}

// What the parser's callbacks need: the depth limit and the first refusal of our own.
struct ParseState {
    int maxDepth = 0;
    int maxAttributes = 0;
    // Elements open at this moment, not elements seen so far.
    int depth = 0;
    int line = 0;
    // Empty until one of our callbacks refuses the document; parseMemory relies on that to tell
    // our refusals from libxml2's errors.
    QString reason;
};

// libxml2 passes the parser context itself as the callbacks' user data unless told otherwise,
// which makes this cast valid.
xmlParserCtxtPtr parserOf(void* context)
{
    return static_cast<xmlParserCtxtPtr>(context);
}

// Valid only during the parse: _private points to a local variable of parseMemory, set before
// xmlParseDocument is called.
ParseState& stateOf(xmlParserCtxtPtr parser)
{
    return *static_cast<ParseState*>(parser->_private);
}

void refuse(xmlParserCtxtPtr parser, const QString& reason)
{
    ParseState& state = stateOf(parser);
    // Only the first refusal is kept, so a later one cannot replace the real cause or its line.
    if (state.reason.isEmpty()) {
        state.reason = reason;
        state.line = parser->input ? parser->input->line : 0;
    }
    parser->wellFormed = 0;
    // This only asks the parser to stop and then returns here, so a callback must itself return
    // after calling refuse.
    xmlStopParser(parser);
}

// Entities are refused at their declaration: no expansion can then blow up (billion laughs) or
// read a file or an address (external entities).
void refuseEntity(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    refuse(parserOf(context),
        QStringLiteral("declaração de entidade não aceita (%1)").arg(detail::fromXml(name)));
}

// Entities declared with NDATA come through a callback of their own, so they need the same refusal
// separately.
void refuseUnparsedEntity(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, const xmlChar*)
{
    refuse(parserOf(context),
        QStringLiteral("declaração de entidade não aceita (%1)").arg(detail::fromXml(name)));
}

// Takes the place of libxml2's own handler, so it must pass each accepted element on to
// xmlSAX2StartElementNs, which builds the node; without that call the tree would stay empty.
void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
    int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
    const xmlChar** attributes)
{
    xmlParserCtxtPtr parser = parserOf(context);
    ParseState& state = stateOf(parser);
    // Counted before the node is built: with a limit of 2, the third open element of <a><b><c>
    // makes the depth 3 and is refused.
    if (++state.depth > state.maxDepth) {
        refuse(parser, QStringLiteral("elementos aninhados em mais de %1 níveis").arg(state.maxDepth));
        return;
    }
    // The exact count, should the scan before the parse have missed one (a UTF-16 document).
    if (attributeCount + namespaceCount > state.maxAttributes) {
        refuse(parser, QStringLiteral("elemento com mais de %1 atributos").arg(state.maxAttributes));
        return;
    }
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
        defaultedCount, attributes);
}

void endElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    // Undoes the count of startElement, so siblings do not add up: <a><b/><b/></a> never goes
    // deeper than 2.
    --stateOf(parserOf(context)).depth;
    xmlSAX2EndElementNs(context, localName, prefix, uri);
}

// The most attributes of one start tag, in one linear pass over the bytes: an attribute is an "="
// outside quotes between a tag's name and its end. Comments, CDATA sections, processing
// instructions and declarations are skipped whole. The count is only for refusing; a malformed
// document that it miscounts is refused by the parser anyway.
int mostAttributes(const char* data, qsizetype size)
{
    const char* const end = data + size;
    // Gives the position just after the mark, or the end of the data if the mark is missing, which
    // finishes the scan.
    const auto skipTo = [&](const char* from, const char* mark) {
        const QByteArrayView rest(from, end - from);
        const qsizetype at = rest.indexOf(QByteArrayView(mark));
        return at < 0 ? end : from + at + qsizetype(qstrlen(mark));
    };
    const auto startsWith = [&](const char* at, const char* prefix) {
        const auto n = qsizetype(qstrlen(prefix));
        return end - at >= n && std::memcmp(at, prefix, std::size_t(n)) == 0;
    };
    int most = 0;
    const char* p = data;
    // Markup is found by its '<'; the byte after it tells which kind it is.
    while ((p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))) != nullptr) {
        // A '<' as the very last byte gets a kind of '\0' and is treated as a tag without
        // attributes.
        const char kind = p + 1 < end ? p[1] : '\0';
        if (kind == '!') {
            if (startsWith(p, "<!--"))
                p = skipTo(p + 4, "-->");
            else if (startsWith(p, "<![CDATA["))
                p = skipTo(p + 9, "]]>");
            else
                p = skipTo(p + 2, ">");
        } else if (kind == '?') {
            p = skipTo(p + 2, "?>");
        } else if (kind == '/') {
            const void* close = std::memchr(p + 2, '>', std::size_t(std::max<qsizetype>(end - (p + 2), 0)));
            p = close ? static_cast<const char*>(close) + 1 : end;
        } else {
            int count = 0;
            char quote = 0;
            // Inside quotes only the matching quote matters: <a x="1=2" y='>'> counts 2, since the
            // "=" in the first value and the ">" in the second are passed over.
            for (++p; p < end; ++p) {
                const char c = *p;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++count;
                } else if (c == '>' || c == '<') {
                    // On a '<' the position stays there, so the outer search takes it as the start
                    // of the next markup.
                    break;
                }
            }
            most = std::max(most, count);
        }
        if (p >= end)
            break;
    }
    return most;
}

// Turns bytes into an owned tree or throws Error. The cheap checks come first, then the parse,
// then the verdict, in which a refusal of our own goes before libxml2's message.
std::shared_ptr<detail::Tree> parseMemory(
    const char* data, qsizetype size, int extraOptions, const Limits& limits)
{
    detail::initLibrary();
    // Never above INT_MAX, because the parser takes the size as an int and the cast below would
    // otherwise cut it.
    const qsizetype maxBytes = std::min<qsizetype>(limits.maxBytes, INT_MAX);
    if (size > maxBytes)
        throw Error(
            0, QStringLiteral("documento de %1 bytes, acima do limite de %2 bytes").arg(size).arg(maxBytes));
    if (size == 0)
        throw Error(1, QStringLiteral("documento vazio"));
    // A limit of 0 or less is read as 1, and so is the depth limit below; neither can be turned
    // off that way.
    const int maxAttributes = std::max(limits.maxAttributes, 1);
    // Done before the parse because libxml2 gathers all the attributes of a tag before it calls
    // startElement, so the check there comes after that work.
    if (mostAttributes(data, size) > maxAttributes)
        throw Error(0, QStringLiteral("elemento com mais de %1 atributos").arg(maxAttributes));

    // Created ahead of the parser so that its reason is at hand if even creating the parser fails.
    detail::ErrorCapture capture;
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(
        xmlCreateMemoryParserCtxt(data, static_cast<int>(size)), &xmlFreeParserCtxt);
    if (!parser)
        throw Error(0, capture.reasonOr(QStringLiteral("não foi possível iniciar a leitura")));
    // Set before the handlers are replaced, because xmlCtxtUseOptions itself changes entries of
    // the SAX table. NOCDATA turns CDATA sections into plain text nodes, and BIG_LINES keeps line
    // numbers right above 65535.
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES | extraOptions);

    ParseState state;
    state.maxDepth = std::max(limits.maxDepth, 1);
    state.maxAttributes = maxAttributes;
    parser->_private = &state;
    // This table belongs to this one parser, so the replaced callbacks do not affect other parses.
    xmlSAXHandler* sax = parser->sax;
    sax->entityDecl = refuseEntity;
    sax->unparsedEntityDecl = refuseUnparsedEntity;
    sax->startElementNs = startElement;
    sax->endElementNs = endElement;

    xmlParseDocument(parser.get());
    // The tree takes the document even after a failed parse, so the throws below free it too;
    // xmlFreeParserCtxt does not free myDoc.
    auto tree = std::make_shared<detail::Tree>(parser->myDoc);
    parser->myDoc = nullptr;
    // Must come before the next check: refuse also clears wellFormed, and the general message
    // would then hide our reason and line.
    if (!state.reason.isEmpty())
        throw Error(state.line, state.reason);
    // nsWellFormed also turns down a prefix that was never declared, such as <a:b/> on its own.
    if (!parser->wellFormed || !parser->nsWellFormed || !tree->doc || !xmlDocGetRootElement(tree->doc))
        throw Error(capture.line(), capture.reasonOr(QStringLiteral("documento XML mal formado")));
    return tree;
}

} // namespace

Error::Error(int line, const QString& reason)
    : std::runtime_error(composeText(line, reason).toStdString())
    , m_line(line)
    , m_reason(reason)
    , m_text(composeText(line, reason))
{
}

namespace detail {

// Detached nodes hang from no document, so xmlFreeDoc would not reach them. They go first because
// xmlFreeNode looks up the node's document and its dictionary, which must still exist.
Tree::~Tree()
{
    for (xmlNodePtr node : detached)
        xmlFreeNode(node);
    if (doc)
        xmlFreeDoc(doc);
}

void checkName(const QString& name, bool qualified)
{
    const QByteArray utf8 = name.toUtf8();
    // Both validators return 0 for a valid name. "a:b" passes only when qualified is true, and the
    // 0 argument allows no blanks around the name.
    const int invalid = qualified ? xmlValidateQName(xmlText(utf8), 0) : xmlValidateNCName(xmlText(utf8), 0);
    if (name.isEmpty() || invalid != 0)
        throw Error(0, QStringLiteral("nome XML inválido: \"%1\"").arg(name));
}

// Throws at the first character XML 1.0 cannot hold, even escaped. It walks UTF-16 units, so
// surrogates have to be judged in pairs.
void checkText(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        bool valid;
        if (QChar::isHighSurrogate(c)) {
            valid = i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode());
            // Steps over the second half of the pair, which would otherwise be taken for a lone
            // low surrogate at the next turn: D83D DE00 is one character.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            valid = false;
        } else if (c < 0x20) {
            valid = c == 0x9 || c == 0xA || c == 0xD;
        } else {
            valid = c != 0xFFFE && c != 0xFFFF;
        }
        if (!valid)
            throw Error(0,
                QStringLiteral("caractere U+%1 não pode ser escrito em XML")
                    .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0')));
    }
}

void initLibrary()
{
    // A static local is initialised once, even with several threads calling, so each entry point
    // can call this freely.
    static const bool ready = [] {
        LIBXML_TEST_VERSION
        xmlInitParser();
        return true;
    }();
    (void)ready;
}

} // namespace detail

Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document::Document(std::shared_ptr<detail::Tree> tree)
    : m_tree(std::move(tree))
{
}

Document Document::parse(const QByteArray& bytes, const Limits& limits)
{
    return Document(parseMemory(bytes.constData(), bytes.size(), 0, limits));
}

Document Document::parse(const QString& text, const Limits& limits)
{
    const QByteArray utf8 = text.toUtf8();
    // The text is encoded again as UTF-8 here, so an encoding named in its declaration, say
    // ISO-8859-1, no longer fits the bytes; XML_PARSE_IGNORE_ENC makes the parser disregard it.
    return Document(parseMemory(utf8.constData(), utf8.size(), XML_PARSE_IGNORE_ENC, limits));
}

Document Document::create(const QString& rootName)
{
    return createNS(QString(), rootName);
}

Document Document::createNS(const QString& namespaceUri, const QString& qualifiedName)
{
    detail::initLibrary();
    detail::checkName(qualifiedName, true);
    // Without a colon the index is -1, so the prefix is empty and mid(0) takes the whole name;
    // "a:b" gives "a" and "b".
    const qsizetype colon = qualifiedName.indexOf(u':');
    const QByteArray prefix = colon < 0 ? QByteArray() : qualifiedName.left(colon).toUtf8();
    const QByteArray local = qualifiedName.mid(colon + 1).toUtf8();
    // A prefix needs a URI to be declared with, or the document written out could not be parsed
    // again.
    if (namespaceUri.isEmpty() && !prefix.isEmpty())
        throw Error(0, QStringLiteral("prefixo sem namespace: \"%1\"").arg(qualifiedName));

    auto tree = std::make_shared<detail::Tree>(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr root = xmlNewDocNode(tree->doc, nullptr, detail::xmlText(local), nullptr);
    xmlDocSetRootElement(tree->doc, root);
    if (!namespaceUri.isEmpty()) {
        const QByteArray uri = namespaceUri.toUtf8();
        // The declaration is attached to the root, so the root must exist first. A null prefix
        // makes it the default namespace.
        xmlSetNs(
            root, xmlNewNs(root, detail::xmlText(uri), prefix.isEmpty() ? nullptr : detail::xmlText(prefix)));
    }
    return Document(std::move(tree));
}

// True also for a Document that has been moved from, since its shared_ptr is then empty.
bool Document::isNull() const
{
    return !m_tree || !m_tree->doc;
}

Node Document::root() const
{
    return isNull() ? Node() : Node(m_tree, xmlDocGetRootElement(m_tree->doc));
}

QString Document::rootName() const
{
    return root().name();
}

QList<Node> Document::select(const QString& xpath, const Namespaces& namespaces) const
{
    // An xmlDoc begins with the same fields as an xmlNode, which is what lets the document itself
    // be passed as a node, one level above the root.
    return isNull() ? QList<Node>()
                    : Node(m_tree, reinterpret_cast<xmlNodePtr>(m_tree->doc)).select(xpath, namespaces);
}

QString Document::evaluate(const QString& xpath, const Namespaces& namespaces) const
{
    return isNull() ? QString()
                    : Node(m_tree, reinterpret_cast<xmlNodePtr>(m_tree->doc)).evaluate(xpath, namespaces);
}

QByteArray Document::toUtf8(const WriteOptions& options) const
{
    if (isNull())
        return {};
    detail::ErrorCapture capture;
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), &xmlBufferFree);
    int saveOptions = XML_SAVE_AS_XML;
    if (!options.declaration)
        saveOptions |= XML_SAVE_NO_DECL;
    if (options.indent)
        saveOptions |= XML_SAVE_FORMAT;
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer.get(), "UTF-8", saveOptions);
    if (!save)
        throw Error(0, capture.reasonOr(QStringLiteral("não foi possível escrever o documento")));
    const long written = xmlSaveDoc(save, m_tree->doc);
    // Closing writes what is still pending into the buffer and frees the context, so it must come
    // before the buffer is read and before the throw.
    xmlSaveClose(save);
    if (written < 0)
        throw Error(0, capture.reasonOr(QStringLiteral("não foi possível escrever o documento")));
    // Copies the bytes out, since the buffer is freed on return.
    QByteArray out(
        reinterpret_cast<const char*>(xmlBufferContent(buffer.get())), xmlBufferLength(buffer.get()));
    // libxml2 ends the document with a line break; a compact document ends at its root's end tag.
    if (!options.indent && out.endsWith('\n'))
        out.chop(1);
    return out;
}

QString Document::toString(const WriteOptions& options) const
{
    return QString::fromUtf8(toUtf8(options));
}

} // namespace xml
