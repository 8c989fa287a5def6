/*
 * Parses a template once and fills it many times. The constructor opens the archive, settles the
 * format, and puts a numbered mark in the place of each marker in the parsed XML; it then writes
 * the XML out and cuts the bytes at the marks. fill joins those pieces with the values and puts
 * the results into a copy of the archive, with no XML parsing. The pieces are finished markup and
 * go in as they are, while values and names must pass through appendEscaped.
 */
#include "platform/sys/OfficeTemplate.h"

#include <memory>
#include <zip.h>

#include <QRegularExpression>

#include "platform/sys/Error.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/xml/Document.h"

namespace sys {

namespace {

constexpr QLatin1String kTextNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr QLatin1String kWordNs("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// The largest part read: a template is a few pages, and a part that inflates past this is no template.
constexpr zip_uint64_t kMaxPartBytes = 64 * 1024 * 1024;
// Noncharacters, which no document holds: they mark where a marker was in a written part.
constexpr char16_t kMarkOpen = 0xFDD0;
constexpr char16_t kMarkClose = 0xFDD1;
constexpr char kMarkOpenUtf8[] = "\xEF\xB7\x90";
constexpr char kMarkCloseUtf8[] = "\xEF\xB7\x91";
// The UTF-8 length of either mark character, used to step over it in the written bytes.
constexpr qsizetype kMarkBytes = 3;

// Archives held this way are only read, so they are discarded, which releases them without an
// attempt to write.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

// The archive over bytes that outlive it, read-only.
Archive openArchive(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // libzip takes the source over only when the open succeeds; after a failure it is still ours
    // to free.
    if (!archive && source)
        zip_source_free(source);
    zip_error_fini(&error);
    return Archive(archive);
}

QByteArray readEntry(zip_t* archive, zip_int64_t index, const QString& name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw Error(QStringLiteral("Não foi possível ler a parte %1 do modelo.").arg(name));
    // Checked before the buffer is allocated, because the size is what the archive itself states.
    // A part of exactly 64 MB still passes.
    if (stat.size > kMaxPartBytes)
        throw Error(QStringLiteral("A parte %1 do modelo passa de 64 MB.").arg(name));
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        throw Error(QStringLiteral("Não foi possível ler a parte %1 do modelo.").arg(name));
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    // A short read is refused like a failed one (-1): the buffer starts uninitialized, so its tail
    // would hold arbitrary bytes.
    if (read != zip_int64_t(stat.size))
        throw Error(QStringLiteral("Não foi possível ler a parte %1 do modelo.").arg(name));
    return data;
}

bool isTextPart(OfficeTemplate::Format format, const QString& name)
{
    if (format == OfficeTemplate::Format::Odt)
        return name == QLatin1String("content.xml") || name == QLatin1String("styles.xml");
    // Headers and footers are numbered, so "word/header2.xml" matches, while "word/styles.xml"
    // does not.
    static const QRegularExpression word(
        QStringLiteral("^word/(document|header\\d*|footer\\d*|footnotes|endnotes)\\.xml$"));
    return word.match(name).hasMatch();
}

// The paragraph a text node belongs to: its nearest paragraph ancestor.
xml::Node paragraphOf(xml::Node node, OfficeTemplate::Format format)
{
    // The nearest one wins, so text in a paragraph nested inside another belongs to the inner one.
    for (xml::Node at = node.parent(); at; at = at.parent()) {
        const QString name = at.name();
        if (format == OfficeTemplate::Format::Docx
                ? (name == QLatin1String("p") && at.namespaceUri() == kWordNs)
                : ((name == QLatin1String("p") || name == QLatin1String("h"))
                    && at.namespaceUri() == kTextNs))
            return at;
    }
    return {};
}

// Joins each marker of one paragraph's text nodes into the node where it starts and puts a mark
// with its number in its place; the names go to `markers`. A DOCX text element that takes a value
// keeps its spaces: Word drops those at the ends of a text element that does not say so.
void markParagraph(
    const std::vector<xml::Node>& nodes, std::vector<QString>& markers, OfficeTemplate::Format format)
{
    // A name is one or more characters other than angle brackets: "<<>>" is plain text, and in
    // "<<A<<B>>" only B is a marker.
    static const QRegularExpression marker(QStringLiteral("<<([^<>]+)>>"));
    QString joined;
    // For each character of `joined`, the index of the node it came from. Nodes "Sr. <<NO" and
    // "ME>>," join to 13 characters owned by eight 0s and five 1s; the marker spans 4 to 12, so
    // the first node becomes "Sr. " plus the mark and the second keeps ",".
    std::vector<int> owner;
    std::vector<QString> texts;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        texts.push_back(nodes[k].text());
        joined += texts.back();
        owner.insert(owner.end(), std::size_t(texts.back().size()), int(k));
    }
    if (!joined.contains(QLatin1String("<<")))
        return;
    std::vector<QString> out(nodes.size());
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = marker.globalMatch(joined);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (; at < m.capturedStart(); ++at)
            out[std::size_t(owner[std::size_t(at)])] += joined[at];
        // `at` now stands on the marker's first character, so this is the node whose formatting
        // the value will take.
        QString& first = out[std::size_t(owner[std::size_t(at)])];
        first += QChar(kMarkOpen);
        // The number counts the markers of the whole part, repeats included, and not those of the
        // paragraph; the constructor checks that the marks come back in this order.
        first += QString::number(markers.size());
        first += QChar(kMarkClose);
        markers.push_back(m.captured(1));
        // Skips the rest of the marker in whichever nodes hold it. Split as "<<", "NOME", ">>", it
        // leaves the mark in the first node and the other two empty.
        at = m.capturedEnd();
    }
    for (; at < joined.size(); ++at)
        out[std::size_t(owner[std::size_t(at)])] += joined[at];
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // Nodes that no marker touched are not written to.
        if (out[k] == texts[k])
            continue;
        xml::Node node = nodes[k];
        node.setText(out[k]);
        if (format == OfficeTemplate::Format::Docx && out[k].contains(QChar(kMarkOpen)))
            node.parent().setAttributeNS(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                QStringLiteral("xml:space"), QStringLiteral("preserve"));
    }
}

// The part's own declaration when it names UTF-8 (or no encoding), else the standard one.
QByteArray declarationOf(const QByteArray& bytes)
{
    // The part is written back in UTF-8, so a declaration naming another encoding, such as
    // ISO-8859-1, would no longer be true and is replaced. One that is kept brings the line breaks
    // after it along.
    if (bytes.startsWith("<?xml")) {
        qsizetype end = bytes.indexOf("?>");
        if (end > 0) {
            end += 2;
            while (end < bytes.size() && (bytes[end] == '\r' || bytes[end] == '\n'))
                ++end;
            const QByteArray declaration = bytes.left(end);
            const QByteArray lower = declaration.toLower();
            if (!lower.contains("encoding") || lower.contains("utf-8"))
                return declaration;
        }
    }
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

// A value as the text of an element: markup characters escaped, characters XML cannot hold left out.
void appendEscaped(QByteArray& out, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (u >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            out += c;
    }
}

} // namespace

OfficeTemplate::OfficeTemplate(const QByteArray& bytes)
    : m_bytes(bytes)
{
    // Tested before the archive is opened, since such a file would otherwise get only the general
    // message below.
    if (bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        throw Error(QStringLiteral("O modelo está no formato binário antigo do Word (.doc), que não pode ser "
                                   "preenchido: salve-o como .docx ou .odt no processador de textos."));
    const Archive archive = openArchive(m_bytes);
    const QString notATemplate = QStringLiteral("O modelo não é um documento de texto ODT nem DOCX.");
    if (!archive)
        throw Error(notATemplate);
    const zip_int64_t mimetype = zip_name_locate(archive.get(), "mimetype", 0);
    // A file with this entry is judged by it alone: a spreadsheet's type is refused and never
    // tried as DOCX. Trimming tolerates a line break after the type.
    if (mimetype >= 0) {
        const QByteArray type = readEntry(archive.get(), mimetype, QStringLiteral("mimetype")).trimmed();
        if (type != "application/vnd.oasis.opendocument.text"
            && type != "application/vnd.oasis.opendocument.text-template")
            throw Error(notATemplate);
        m_format = Format::Odt;
    } else if (zip_name_locate(archive.get(), "word/document.xml", 0) >= 0) {
        m_format = Format::Docx;
    } else {
        throw Error(notATemplate);
    }

    const xml::Namespaces ns
        = { { QStringLiteral("text"), QString(kTextNs) }, { QStringLiteral("w"), QString(kWordNs) } };
    // In DOCX only the text of w:t elements counts, so field codes and deleted text, which sit in
    // other elements, are not searched. In ODT all text below a paragraph or heading counts, spans
    // included.
    const QString texts = m_format == Format::Docx ? QStringLiteral("//w:p//w:t/text()")
                                                   : QStringLiteral("//text:p//text() | //text:h//text()");
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
        if (!isTextPart(m_format, name))
            continue;
        const QByteArray data = readEntry(archive.get(), i, name);
        // A marker's "<" is written "&lt;" (or as a character reference) in a part's text.
        if (!data.contains("&lt;") && !data.contains("&#"))
            continue;
        // A mark character already in the part would be taken for a cut, so the part is refused
        // before any marks are added.
        if (data.contains(kMarkOpenUtf8) || data.contains(kMarkCloseUtf8))
            throw Error(QStringLiteral("A parte %1 do modelo contém caracteres reservados (U+FDD0, U+FDD1).")
                            .arg(name));
        xml::Document document;
        try {
            document = xml::Document::parse(data);
        } catch (const xml::Error& e) {
            throw Error(QStringLiteral("A parte %1 do modelo não é um XML válido: %2").arg(name, e.text()));
        }
        Part part { name, {}, {} };
        std::vector<QString> names;
        std::vector<xml::Node> paragraph;
        xml::Node current;
        // Gathers neighbouring text nodes of the same paragraph and marks them when the owner
        // changes. The first pass hands over an empty list, which markParagraph returns from at
        // once. A nested paragraph splits the outer one's text into two groups, so a marker is not
        // joined across it.
        for (const xml::Node& text : document.select(texts, ns)) {
            const xml::Node owner = paragraphOf(text, m_format);
            if (!(owner == current)) {
                markParagraph(paragraph, names, m_format);
                paragraph.clear();
                current = owner;
            }
            paragraph.push_back(text);
        }
        // The loop marks a paragraph only when the next one begins, which leaves the last one to
        // do here.
        markParagraph(paragraph, names, m_format);
        // A part without markers is not stored, so fill leaves its entry exactly as the template
        // has it.
        if (names.empty())
            continue;
        // Turns the part's names into indexes of the shared list, where each name stands once.
        // Names A, B, A in the first part give the list A, B and the indexes 0, 1, 0; a later part
        // with B, C adds C and gets 1, 2.
        for (const QString& marker : names) {
            qsizetype index = m_names.indexOf(marker);
            if (index < 0) {
                index = m_names.size();
                m_names << marker;
            }
            part.markers.push_back(int(index));
        }

        const QByteArray written = declarationOf(data) + document.toUtf8({ .declaration = false });
        qsizetype from = 0;
        for (std::size_t k = 0; k < part.markers.size(); ++k) {
            const qsizetype open = written.indexOf(kMarkOpenUtf8, from);
            const qsizetype close = open < 0 ? -1 : written.indexOf(kMarkCloseUtf8, open);
            // Mark k must carry the number k. If the written XML lost or reordered a mark, values
            // would land in the wrong places, so the template is refused instead.
            if (close < 0
                || written.mid(open + kMarkBytes, close - open - kMarkBytes)
                    != QByteArray::number(qulonglong(k)))
                throw Error(QStringLiteral("Não foi possível preparar a parte %1 do modelo.").arg(name));
            part.texts.push_back(written.mid(from, open - from));
            from = close + kMarkBytes;
        }
        // The tail after the last mark makes one more text than there are markers, which fill
        // relies on.
        part.texts.push_back(written.mid(from));
        m_parts.push_back(std::move(part));
    }
}

QStringList OfficeTemplate::markers() const
{
    return m_names;
}

// Works wholly in memory: escapes each value once, assembles the parts, then lets libzip rewrite
// the archive. The template's own bytes are not changed, so it can be filled again, and a failure
// at any step throws and returns no partial result.
QByteArray OfficeTemplate::fill(const QHash<QString, QString>& values) const
{
    // Each name's text once, as it goes into the parts.
    std::vector<QByteArray> escaped(std::size_t(m_names.size()));
    for (qsizetype k = 0; k < m_names.size(); ++k) {
        QByteArray& out = escaped[std::size_t(k)];
        const auto value = values.constFind(m_names[k]);
        // A name that is present with an empty value removes its marker; only a missing name puts
        // the marker's text back, with its angle brackets escaped.
        if (value != values.constEnd()) {
            appendEscaped(out, *value);
        } else {
            out += "&lt;&lt;";
            appendEscaped(out, m_names[k]);
            out += "&gt;&gt;";
        }
    }
    std::vector<QByteArray> filled;
    filled.reserve(m_parts.size());
    for (const Part& part : m_parts) {
        QByteArray out;
        qsizetype size = 0;
        for (const QByteArray& text : part.texts)
            size += text.size();
        for (const int marker : part.markers)
            size += escaped[std::size_t(marker)].size();
        out.reserve(size);
        for (std::size_t k = 0; k < part.markers.size(); ++k) {
            out += part.texts[k];
            out += escaped[std::size_t(part.markers[k])];
        }
        out += part.texts.back();
        filled.push_back(std::move(out));
    }

    const QString failed = QStringLiteral("Não foi possível gravar o documento preenchido do modelo.");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source
        = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        throw Error(failed);
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source, 0, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        throw Error(failed);
    }
    // The source outlives the archive: the written archive is read back from it.
    zip_source_keep(source);
    // Drops that kept reference on every way out, also when an error is thrown below.
    const auto freeSource = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>(source, zip_source_free);
    for (std::size_t k = 0; k < m_parts.size(); ++k) {
        const QByteArray entry = m_parts[k].entry.toUtf8();
        const zip_int64_t index = zip_name_locate(archive, entry.constData(), 0);
        // libzip does not copy these bytes and reads them only in zip_close, so `filled` must stay
        // alive and unchanged until then.
        zip_source_t* part
            = zip_source_buffer(archive, filled[k].constData(), zip_uint64_t(filled[k].size()), 0);
        // A successful replace hands `part` to the archive; after a failure it is still ours to
        // free.
        if (index < 0 || !part || zip_file_replace(archive, zip_uint64_t(index), part, 0) != 0) {
            if (part)
                zip_source_free(part);
            zip_discard(archive);
            throw Error(failed);
        }
        // The fastest deflate: a filled copy is printed or shown once, not kept.
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0) {
            zip_discard(archive);
            throw Error(failed);
        }
    }
    // The compressing and writing happen here. A failed close leaves the archive open, so it still
    // has to be discarded. When no part has markers there is nothing to write, and the source
    // gives back the template's bytes.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw Error(failed);
    }

    QByteArray result;
    if (zip_source_open(source) != 0)
        throw Error(failed);
    char buffer[65536];
    zip_int64_t read = 0;
    // Zero is the end of the data and a negative count is a failure, told apart after the loop.
    while ((read = zip_source_read(source, buffer, sizeof buffer)) > 0)
        result.append(buffer, qsizetype(read));
    zip_source_close(source);
    if (read < 0)
        throw Error(failed);
    return result;
}

// The archive is complete before the file is touched, so a failed fill leaves `path` as it was.
void OfficeTemplate::fillTo(const QString& path, const QHash<QString, QString>& values) const
{
    writeFileBytes(path, fill(values));
}

// When the writing throws, nothing is opened.
void OfficeTemplate::openFilled(const QString& path, const QHash<QString, QString>& values) const
{
    fillTo(path, values);
    openFile(path);
}

} // namespace sys
