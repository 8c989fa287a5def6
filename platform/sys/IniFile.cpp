/*
 * Reads and changes single keys of an INI file while keeping its other lines, comments included,
 * in their order. No content is held between calls: each read or write loads the file anew, splits
 * it into lines and finds the section and key among them. A write checks its input first, edits
 * the lines in memory and then stores the whole text once, with the encoding and line end noted at
 * load. Section and key names match without regard to case.
 */
#include "platform/sys/IniFile.h"

#include <optional>

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include "platform/sys/Cp1252.h"
#include "platform/sys/Error.h"
#include "platform/sys/TextFile.h"

namespace sys {

namespace {

// The file's lines and the way it was stored, so that a write keeps both.
struct Content {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Utf8;
    QString lineEnd = QStringLiteral("\n");
};

// A missing file gives no lines and the default encoding and line end, so reads fall back to their
// defaults and a first write starts a new file.
Content load(const QString& path)
{
    Content content;
    if (!QFileInfo::exists(path))
        return content;
    const QByteArray bytes = readFileBytes(path);
    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being held for a next call. An invalid sequence, such as a lone byte E9 (é in code page
    // 1252), sends the whole file to the code page reading below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = cp1252::decode(bytes);
        content.encoding = TextEncoding::Windows1252;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 1);
        content.encoding = TextEncoding::Utf8WithBom;
    }
    // One CRLF anywhere decides for the whole file, so the next write makes mixed line ends
    // uniform.
    if (bytes.contains("\r\n"))
        content.lineEnd = QStringLiteral("\r\n");
    content.lines = splitLines(text);
    return content;
}

std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    // For "[ Geral ] x" this gives Geral: blanks inside the brackets and text after the first
    // closing bracket are dropped.
    return t.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return std::nullopt;
    // Only the first equals sign splits the line, so a=b=c has the key a and the value b=c.
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    QString value = t.mid(eq + 1).trimmed();
    // Takes off one matching pair of quotes; the size check keeps a lone quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return KeyLine { t.left(eq).trimmed(), value };
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands: the index of its section's header (-1 when the section is missing), the index
// of its line (-1 when missing) and the index after the section's last non-empty line.
struct Place {
    qsizetype section = -1;
    qsizetype key = -1;
    qsizetype sectionEnd = -1;
};

// Only the first section of that name is searched, and in it the first line with the key wins. For
// the lines "[A]", "x=1", an empty one and "[B]", a search for y in A gives section 0, key -1 and
// sectionEnd 2, so a new key goes directly below x=1 and the empty line stays before [B].
Place find(const QStringList& lines, const QString& section, const QString& key)
{
    Place place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            if (place.section >= 0)
                break;
            if (same(*name, section)) {
                place.section = i;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (place.section < 0)
            continue;
        if (!lines[i].trimmed().isEmpty())
            place.sectionEnd = i + 1;
        if (place.key < 0) {
            if (const auto kl = keyLine(lines[i]); kl && same(kl->key, key))
                place.key = i;
        }
    }
    return place;
}

std::optional<QString> lookup(const QString& path, const QString& section, const QString& key)
{
    const Content content = load(path);
    const Place place = find(content.lines, section, key);
    if (place.key < 0)
        return std::nullopt;
    // find() has already parsed this line as a key line, so the optional holds a value.
    return keyLine(content.lines[place.key])->value;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return lookup(m_path, section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto value = lookup(m_path, section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
    const int n = value->toInt(&ok);
    // Text that is not a whole number in the range of int, such as 12x, is treated like a missing
    // key.
    return ok ? n : defaultValue;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return lookup(m_path, section, key).has_value();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeStrings(section, { { key, value } });
}

void IniFile::writeStrings(const QString& section, const std::vector<std::pair<QString, QString>>& values)
{
    // A section name ends at the first closing bracket when read, and a line break would split the
    // header, so such names could not be found again.
    if (hasLineBreak(section) || section.contains(u']') || section.trimmed().isEmpty())
        throw Error(QStringLiteral("Nome de seção inválido para o arquivo %1: \"%2\"").arg(m_path, section));
    // Every line is checked before the file is read, so that a refused value leaves it as it is.
    std::vector<std::pair<QString, QString>> lines; // trimmed key, line
    lines.reserve(values.size());
    for (const auto& [key, value] : values) {
        const QString trimmedKey = key.trimmed();
        // Such a key would read back as something else: cut at its equals sign, or taken for a
        // header or a comment.
        if (hasLineBreak(key) || key.contains(u'=') || trimmedKey.isEmpty() || trimmedKey.startsWith(u'[')
            || trimmedKey.startsWith(u';'))
            throw Error(QStringLiteral("Nome de chave inválido para o arquivo %1: \"%2\"").arg(m_path, key));
        if (hasLineBreak(value))
            throw Error(
                QStringLiteral("Valor com quebra de linha para a chave %1 do arquivo %2").arg(key, m_path));
        // Quotes keep blanks at either end, and a value that is itself quoted, through the next read.
        QString stored = value;
        // The reader strips one pair of quotes, so the value "a" is stored as ""a"" and comes back
        // as "a"; without the extra pair it would come back as a bare a.
        const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
            && value.back() == value.front();
        if (stored != stored.trimmed() || quoted)
            stored = u'"' + value + u'"';
        lines.emplace_back(trimmedKey, trimmedKey + u'=' + stored);
    }
    // An empty list must neither create the file nor rewrite it.
    if (lines.empty())
        return;

    Content content = load(m_path);
    for (const auto& [trimmedKey, line] : lines) {
        // Searched anew for every key, since the earlier ones may have inserted lines or added the
        // section.
        const Place place = find(content.lines, section, trimmedKey);
        if (place.key >= 0) {
            // The whole line is replaced, so the spacing around the equals sign and the old
            // spelling of the key are not kept.
            content.lines[place.key] = line;
        } else if (place.section >= 0) {
            content.lines.insert(place.sectionEnd, line);
        } else {
            // An empty line sets the new section apart, unless the file has no lines or already
            // ends with an empty one.
            if (!content.lines.isEmpty() && !content.lines.back().trimmed().isEmpty())
                content.lines.append(QString());
            content.lines.append(u'[' + section.trimmed() + u']');
            content.lines.append(line);
        }
    }

    QString text;
    for (const QString& l : content.lines)
        text += l + content.lineEnd;
    // A file in code page 1252 is shared with programs that read it so: a value the code page cannot
    // hold is refused and the file stays as it is.
    if (content.encoding == TextEncoding::Windows1252 && !cp1252::canEncode(text)) {
        // Looks for the first value at fault, so that the message can name its key.
        for (const auto& [key, value] : values) {
            if (!cp1252::canEncode(value))
                throw Error(
                    QStringLiteral("Valor para a chave %1 do arquivo %2 tem caracteres que a página de "
                                   "código 1252 do arquivo não representa")
                        .arg(key, m_path));
        }
        throw Error(
            QStringLiteral("Valor para a chave %1 do arquivo %2 tem caracteres que a página de código "
                           "1252 do arquivo não representa")
                .arg(values.back().first, m_path));
    }
    // All keys go out in this one write, so a refusal above leaves none of them stored.
    writeTextFile(m_path, text, content.encoding);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

} // namespace sys
