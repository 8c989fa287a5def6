#include "platform/db/SqlText.h"

#include <array>

#include <QHash>

#include "platform/db/TextCache_p.h"

namespace db::sqltext {

namespace {

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    return c.isLetterOrNumber();
}

// Characters that may start a quote, a comment or a parameter; the scanner passes any other at once.
constexpr auto kTokenStarts = [] {
    std::array<bool, 128> starts {};
    for (const char c : { '\'', '"', '-', '/', ':', 'q', 'Q' })
        starts[std::size_t(c)] = true;
    return starts;
}();

bool mayStartToken(char16_t u)
{
    return u < 128 && kTokenStarts[u];
}

char16_t asciiLower(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// What the scanner found: a parameter or a "::" (outside quotes and comments), or a comment.
enum class Kind { Param, Colon, Comment };
struct Token {
    Kind kind = Kind::Param;
    int offset = 0;
    int length = 0;
};

// The closing delimiter of Oracle's alternative quoting q'<delim>...<close>'.
QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case '[':
        return QLatin1Char(']');
    case '(':
        return QLatin1Char(')');
    case '{':
        return QLatin1Char('}');
    case '<':
        return QLatin1Char('>');
    default:
        return open;
    }
}

// True when a q'...' literal starts at i: a q (or nq) not ending a longer word.
bool startsAlternativeQuote(const QString& s, qsizetype i)
{
    if (i + 2 >= s.size() || s[i + 1] != QLatin1Char('\''))
        return false;
    if (s[i] != QLatin1Char('q') && s[i] != QLatin1Char('Q'))
        return false;
    if (i == 0 || !isNameChar(s[i - 1]))
        return true;
    const bool national = s[i - 1] == QLatin1Char('n') || s[i - 1] == QLatin1Char('N');
    return national && (i == 1 || !isNameChar(s[i - 2]));
}

std::vector<Token> scan(const QString& s)
{
    std::vector<Token> tokens;
    const qsizetype n = s.size();
    const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !mayStartToken(text[i]))
            ++i;
        if (i == n)
            break;
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside a literal reads as its end and the start of the next one.
            const qsizetype end = s.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (startsAlternativeQuote(s, i)) {
            const QChar close = closingOf(s[i + 2]);
            qsizetype end = i + 3;
            while (end + 1 < n && !(s[end] == close && s[end + 1] == QLatin1Char('\'')))
                ++end;
            i = end + 1 < n ? end + 2 : n;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i + 2);
            const qsizetype stop = end < 0 ? n : end + 1;
            tokens.push_back({ Kind::Comment, int(i), int(stop - i) });
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            tokens.push_back({ Kind::Comment, int(i), int(stop - i) });
            i = stop;
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            tokens.push_back({ Kind::Colon, int(i), 2 });
            i += 2;
        } else if (c == QLatin1Char(':') && isNameChar(next)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(QChar(text[end])))
                ++end;
            tokens.push_back({ Kind::Param, int(i), int(end - i) });
            i = end;
        } else {
            ++i;
        }
    }
    return tokens;
}

// Parameter names recur from statement to statement (the ":P1", ":P2", ... of every list, the
// same columns): each is kept once per thread and handed out as a shared copy, so that a long list
// of names allocates nothing per name. Bounded, for names that vary without end.
QString interned(QStringView name)
{
    constexpr std::size_t kSlots = 8192;
    constexpr qsizetype kLongest = 64;
    if (name.size() > kLongest)
        return name.toString();
    struct Table {
        std::vector<QString> names = std::vector<QString>(kSlots);
        std::vector<std::size_t> hashes = std::vector<std::size_t>(kSlots);
        std::size_t used = 0;
    };
    thread_local Table table;
    quint64 h = 14695981039346656037ULL;
    for (const QChar c : name)
        h = (h ^ c.unicode()) * 1099511628211ULL;
    const std::size_t hash = std::size_t(h ^ (h >> 29));
    const std::size_t mask = kSlots - 1;
    std::size_t slot = hash & mask;
    while (!table.names[slot].isNull()) {
        if (table.hashes[slot] == hash && table.names[slot] == name)
            return table.names[slot];
        slot = (slot + 1) & mask;
    }
    if (2 * (table.used + 1) > kSlots) {
        std::fill(table.names.begin(), table.names.end(), QString());
        table.used = 0;
        slot = hash & mask;
    }
    table.names[slot] = name.toString();
    table.hashes[slot] = hash;
    ++table.used;
    return table.names[slot];
}

} // namespace

std::vector<ParamOccurrence> findParameters(const QString& sql)
{
    std::vector<ParamOccurrence> result;
    for (const Token& t : scan(sql)) {
        if (t.kind == Kind::Param)
            result.push_back({ sql.mid(t.offset + 1, t.length - 1), t.offset, t.length });
    }
    return result;
}

namespace {

QStringList readParameterNames(const QString& sql)
{
    // Names differing only in case are one parameter; an index of the names as they stand in the
    // text keeps a statement of many parameters (a long list of bound values) linear, and only a
    // name seen first is copied.
    const std::vector<Token> tokens = scan(sql);
    QStringList names;
    names.reserve(qsizetype(tokens.size()));
    NameIndex seen(tokens.size());
    for (const Token& t : tokens) {
        if (t.kind != Kind::Param)
            continue;
        const QStringView name = QStringView(sql).mid(t.offset + 1, t.length - 1);
        if (seen.insert(name, int(names.size())).added)
            names.append(interned(name));
    }
    return names;
}

} // namespace

QStringList parameterNames(const QString& sql)
{
    // The same texts are read again and again (a query made anew for each look-up, the server
    // reading what it runs): the names of a text are found once, in a bounded cache by the text.
    static detail::TextCache<QStringList> known(4096);
    return known.get(sql, [&] { return readParameterNames(sql); });
}

PositionalSql toPositional(const QString& sql, CommentText comments)
{
    PositionalSql result;
    result.sql.reserve(sql.size());
    qsizetype copied = 0;
    for (const Token& t : scan(sql)) {
        if (t.kind == Kind::Comment && comments == CommentText::Keep)
            continue;
        result.sql.append(QStringView(sql).mid(copied, t.offset - copied));
        if (t.kind == Kind::Param) {
            result.sql.append(QLatin1Char('?'));
            result.names.append(sql.mid(t.offset + 1, t.length - 1));
        } else if (t.kind == Kind::Colon) {
            result.sql.append(QLatin1Char(':'));
        } else {
            for (QChar c : QStringView(sql).mid(t.offset, t.length)) {
                const bool marker = c == QLatin1Char(':') || c == QLatin1Char('?') || c == QLatin1Char('\'')
                    || c == QLatin1Char('"');
                result.sql.append(marker ? QLatin1Char(' ') : c);
            }
        }
        copied = t.offset + t.length;
    }
    result.sql.append(QStringView(sql).mid(copied));
    return result;
}

bool isBlank(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

QString foldWhiteSpace(const QString& text)
{
    return text.simplified();
}

std::vector<int> matchParameters(const QStringList& names, const std::vector<BoundParam>& params)
{
    // The first parameter of each name, and each distinct name's position, through indexes: a
    // statement of many parameters is matched in linear time.
    NameIndex byName(params.size());
    for (std::size_t k = 0; k < params.size(); ++k)
        if (!params[k].name.isEmpty())
            byName.insert(params[k].name, int(k));
    NameIndex distinct(std::size_t(names.size()));
    std::vector<int> result;
    result.reserve(names.size());
    for (const QString& name : names) {
        int found = byName.value(name);
        const int position = distinct.insert(name, int(distinct.size())).value;
        if (found < 0 && std::size_t(position) < params.size() && params[position].name.isEmpty())
            found = position;
        result.push_back(found);
    }
    return result;
}

// ---- NameIndex

struct NameIndex::Key {
    QStringView name;
    std::size_t hash = 0;
    int folded = -1; // as in Entry; -2: the folded text is in `text`
    QString text;
};

namespace {

// FNV-1a over the folded code units, then mixed so that names differing in their last digits
// spread over the slots.
struct FoldHash {
    quint64 h = 14695981039346656037ULL;
    void add(char16_t u) { h = (h ^ u) * 1099511628211ULL; }
    std::size_t done() const
    {
        quint64 x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return std::size_t(x);
    }
};

} // namespace

NameIndex::NameIndex(std::size_t expected)
{
    std::size_t capacity = 16;
    while (capacity < 2 * expected)
        capacity *= 2;
    m_slots.assign(capacity, -1);
    m_entries.reserve(expected);
}

NameIndex::Key NameIndex::keyOf(QStringView name) const
{
    Key key;
    key.name = name;
    FoldHash hash;
    bool ascii = true;
    for (const QChar c : name) {
        ascii = ascii && c.unicode() < 0x80;
        hash.add(asciiLower(c.unicode()));
    }
    if (!ascii) {
        key.folded = -2;
        key.text = name.toString().toCaseFolded();
        hash = FoldHash();
        for (const QChar c : key.text)
            hash.add(c.unicode());
    }
    key.hash = hash.done();
    return key;
}

bool NameIndex::same(const Entry& entry, const Key& key) const
{
    if (entry.hash != key.hash)
        return false;
    if (entry.folded == -1 && key.folded == -1) {
        if (entry.name.size() != key.name.size())
            return false;
        for (qsizetype i = 0; i < key.name.size(); ++i)
            if (asciiLower(entry.name[i].unicode()) != asciiLower(key.name[i].unicode()))
                return false;
        return true;
    }
    const QString mine
        = entry.folded >= 0 ? m_folded[std::size_t(entry.folded)] : entry.name.toString().toCaseFolded();
    const QString theirs = key.folded == -2 ? key.text : key.name.toString().toCaseFolded();
    return mine == theirs;
}

std::size_t NameIndex::slotOf(const Key& key) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = key.hash & mask;
    while (m_slots[slot] >= 0 && !same(m_entries[std::size_t(m_slots[slot])], key))
        slot = (slot + 1) & mask;
    return slot;
}

void NameIndex::grow()
{
    m_slots.assign(m_slots.size() * 2, -1);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        std::size_t slot = m_entries[e].hash & mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = int(e);
    }
}

int NameIndex::value(QStringView name) const
{
    const int entry = m_slots[slotOf(keyOf(name))];
    return entry < 0 ? -1 : m_entries[std::size_t(entry)].value;
}

NameIndex::Inserted NameIndex::insert(QStringView name, int value)
{
    if (2 * (m_entries.size() + 1) > m_slots.size())
        grow();
    Key key = keyOf(name);
    const std::size_t slot = slotOf(key);
    if (m_slots[slot] >= 0)
        return { m_entries[std::size_t(m_slots[slot])].value, false };
    int folded = -1;
    if (key.folded == -2) {
        folded = int(m_folded.size());
        m_folded.push_back(std::move(key.text));
    }
    m_slots[slot] = int(m_entries.size());
    m_entries.push_back({ name, key.hash, value, folded });
    return { m_entries.back().value, true };
}

QStringView firstWordView(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (QStringView(sql).mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (QStringView(sql).mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    return QStringView(sql).mid(i, j - i);
}

QString firstWord(const QString& sql)
{
    return firstWordView(sql).toString().toUpper();
}

} // namespace db::sqltext
