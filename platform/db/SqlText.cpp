#include "platform/db/SqlText.h"

#include <QSet>

namespace db::sqltext {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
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
    qsizetype i = 0;
    while (i < n) {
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
            while (end < n && isNameChar(s[end]))
                ++end;
            tokens.push_back({ Kind::Param, int(i), int(end - i) });
            i = end;
        } else {
            ++i;
        }
    }
    return tokens;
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

QStringList parameterNames(const QString& sql)
{
    // Names differing only in case are one parameter; a set of the folded names keeps a statement
    // of many parameters (a long list of bound values) linear.
    QStringList names;
    QSet<QString> seen;
    for (const ParamOccurrence& p : findParameters(sql)) {
        if (!seen.contains(p.name.toCaseFolded())) {
            seen.insert(p.name.toCaseFolded());
            names.append(p.name);
        }
    }
    return names;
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
    QStringList distinct;
    std::vector<int> result;
    result.reserve(names.size());
    for (const QString& name : names) {
        int found = -1;
        for (std::size_t k = 0; k < params.size(); ++k) {
            if (params[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                found = int(k);
                break;
            }
        }
        if (found < 0) {
            qsizetype position = 0;
            while (position < distinct.size() && distinct[position].compare(name, Qt::CaseInsensitive) != 0)
                ++position;
            if (position == distinct.size())
                distinct.append(name);
            if (std::size_t(position) < params.size() && params[position].name.isEmpty())
                found = int(position);
        } else if (!distinct.contains(name, Qt::CaseInsensitive)) {
            distinct.append(name);
        }
        result.push_back(found);
    }
    return result;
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
