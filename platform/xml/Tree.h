#pragma once

// Private to platform/xml: the libxml2 side of Document and Node.

#include <libxml/tree.h>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

namespace xml::detail {

// Owns one xmlDoc. Nodes taken out of the tree (setText) are kept until the document goes, so that
// handles to them never dangle. Always owned by a shared_ptr: an ElementView holds it bare and
// makes Node handles from it.
struct Tree : std::enable_shared_from_this<Tree> {
    xmlDocPtr doc = nullptr;
    std::vector<xmlNodePtr> detached;

    explicit Tree(xmlDocPtr d)
        : doc(d)
    {
    }
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
};

inline QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

inline const xmlChar* xmlText(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

// Brings libxml2 up once per process.
void initLibrary();

// Throw Error for a name that is not an XML name (qualified: "prefix:local" allowed) and for a text
// holding a character that XML 1.0 cannot carry.
void checkName(const QString& name, bool qualified);
void checkText(const QString& text);

} // namespace xml::detail
