/*
 * Reads the row lists of a scenario's tables straight from the JSON text into typed cells, without
 * a JSON tree for them. findTableRows gives the offsets of the lists, withoutRows uses those
 * offsets to replace each list with "[]", and readRows turns the bytes of one list into rows for
 * its columns. They work on views of bytes they do not own, so the text must stay alive and
 * unchanged between the steps. An empty optional means that this code gave up, without a reason,
 * and does not prove that the JSON is wrong.
 */
#include "host/ScenarioRows.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <QHash>
#include <QTime>

namespace host::rows {

namespace {

// The value of `count` digits starting at `from`, or -1 when one of them is not an ASCII digit.
// The caller must have checked that the text is long enough, and the counts used here (2 and 4)
// cannot overflow an int.
int digitsAt(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-mm-dd", read without the general ISO parser; an invalid date when the text has another
// form (which the caller then gives to that parser) or names no day of the calendar.
QDate plainDate(const QString& text)
{
    // The length test comes first because it keeps the indexes here and in digitsAt inside the
    // text. A longer text is accepted and its tail ignored, which isoDateTime relies on when it
    // passes all 19 characters.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // Year 0 is refused here, while a month such as 13 goes on to QDate, which makes an invalid
    // date of it.
    if (year <= 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

// Nesting deeper than this is left to the JSON reader, which has its own limit.
constexpr int kMaxDepth = 256;

// A forward reader over the text; every step answers false when the text is not JSON it can
// read, and the caller gives up.
class Cursor {
private:
    // The cursor stays between the start and the end of a buffer it does not own. After a failed
    // step it may stand in the middle of a value, so the caller must not go on from there.
    const char* m_begin;
    const char* m_p;
    const char* m_end;

public:
    Cursor(QByteArrayView text, qsizetype from = 0)
        : m_begin(text.data())
        , m_p(text.data() + from)
        , m_end(text.data() + text.size())
    {
    }

    qsizetype offset() const { return m_p - m_begin; }
    bool atEnd() const { return m_p == m_end; }
    // Gives a zero byte at the end, which starts no JSON value, so callers can compare the result
    // without testing for the end first.
    char peek() const { return m_p < m_end ? *m_p : '\0'; }

    void spaces()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    // Steps over `c` and the white space before it. When `c` is not next the white space is still
    // passed, which does no harm between JSON tokens.
    bool take(char c)
    {
        spaces();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    // A string's bytes between its quotes, whether it holds escapes and bytes above ASCII. The
    // cursor stands on the opening quote.
    struct Text {
        // A view of the source bytes, with the escapes still as written.
        QByteArrayView raw;
        bool escaped = false;
        bool wide = false;
    };
    bool string(Text& out)
    {
        if (m_p >= m_end || *m_p != '"')
            return false;
        const char* start = ++m_p;
        bool escaped = false;
        bool wide = false;
        while (m_p < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out = { QByteArrayView(start, m_p - start), escaped, wide };
                ++m_p;
                return true;
            }
            // JSON allows control characters in a string only as escapes.
            if (c < 0x20)
                return false;
            // The byte after the backslash is stepped over too, so an escaped quote does not end
            // the string: a\"b gives 4 raw bytes. Which escapes exist is checked later, in
            // unescape.
            if (c == '\\') {
                escaped = true;
                if (++m_p >= m_end)
                    return false;
            } else if (c >= 0x80) {
                wide = true;
            }
            ++m_p;
        }
        return false;
    }

    // A number as JSON writes it.
    bool number(QByteArrayView& out)
    {
        const char* start = m_p;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p >= m_end || !isDigit(*m_p))
            return false;
        // A leading zero stands alone in JSON. Of "012" this reads "0", and the caller then fails
        // on the "1" where it expects a comma or a bracket.
        if (*m_p == '0')
            ++m_p;
        else
            skipDigits();
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            if (m_p >= m_end || !isDigit(*m_p))
                return false;
            skipDigits();
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p >= m_end || !isDigit(*m_p))
                return false;
            skipDigits();
        }
        out = QByteArrayView(start, m_p - start);
        return true;
    }

    // Matches the literal `w`. The remaining length is compared first, so the view does not reach
    // past the end.
    bool word(QByteArrayView w)
    {
        if (m_end - m_p < w.size() || QByteArrayView(m_p, w.size()) != w)
            return false;
        m_p += w.size();
        return true;
    }

    // Any value, passed over.
    bool skipValue(int depth = 0)
    {
        spaces();
        // The limit bounds the recursion. A caller that is already inside the document passes its
        // own depth, so the count starts from the outermost value.
        if (depth > kMaxDepth || m_p >= m_end)
            return false;
        switch (*m_p) {
        case '{':
            ++m_p;
            if (take('}'))
                return true;
            do {
                spaces();
                Text key;
                if (!string(key) || !take(':') || !skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take('}');
        case '[':
            ++m_p;
            if (take(']'))
                return true;
            // After a comma a value must follow, so "[1,]" fails: the "]" is taken for the start
            // of a number.
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        case '"': {
            Text text;
            return string(text);
        }
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default: {
            QByteArrayView digits;
            return number(digits);
        }
        }
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    void skipDigits()
    {
        while (m_p < m_end && isDigit(*m_p))
            ++m_p;
    }
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF).
bool validUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // `more` is the number of continuation bytes, `code` the bits gathered so far and `least`
        // the smallest code point that needs this length. For C3 A9: more is 1, code starts as 3
        // and becomes (3 << 6) | 0x29 = 0xE9.
        int more = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // The sequence takes more + 1 bytes, so equality already means that it is cut off.
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // `least` catches the overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool hex4(QByteArrayView raw, qsizetype at, char32_t& out)
{
    if (at + 4 > raw.size())
        return false;
    out = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const int v = hexValue(raw[i]);
        if (v < 0)
            return false;
        out = (out << 4) | char32_t(v);
    }
    return true;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which unescape has made sure of. 0xE9
// takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// A string's bytes with its escapes replaced, as UTF-8; false for an escape JSON does not have
// or a surrogate that is not half of a pair.
bool unescape(QByteArrayView raw, std::string& out)
{
    out.clear();
    // The result is never longer than the raw text: an escape of 6 bytes becomes at most 3, and a
    // pair of 12 becomes 4. One reservation is enough.
    out.reserve(std::size_t(raw.size()));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= raw.size())
            return false;
        switch (raw[i]) {
        case '"':
        case '\\':
        case '/':
            out += raw[i];
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            char32_t code = 0;
            if (!hex4(raw, i + 1, code))
                return false;
            // Moves to the last hex digit, and the loop's own step then passes it.
            i += 4;
            // A low half that comes first has no partner.
            if (code >= 0xDC00 && code <= 0xDFFF)
                return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                char32_t low = 0;
                if (i + 2 >= raw.size() || raw[i + 1] != '\\' || raw[i + 2] != 'u' || !hex4(raw, i + 3, low)
                    || low < 0xDC00 || low > 0xDFFF)
                    return false;
                i += 6;
                // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, code);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// A string's text; false when the JSON reader would not read it.
bool decode(const Cursor::Text& text, QString& out)
{
    // Without escapes the raw bytes are already the text. They need the UTF-8 check only when one
    // is above ASCII, so plain text skips it.
    if (!text.escaped) {
        if (text.wide && !validUtf8(text.raw))
            return false;
        out = QString::fromUtf8(text.raw);
        return true;
    }
    std::string plain;
    // The check runs on the unescaped bytes whatever text.wide says, since raw bytes above ASCII
    // may stand between the escapes.
    if (!unescape(text.raw, plain) || !validUtf8(QByteArrayView(plain.data(), qsizetype(plain.size()))))
        return false;
    out = QString::fromUtf8(QByteArrayView(plain.data(), qsizetype(plain.size())));
    return true;
}

// A number's value as the JSON reader gives it: a whole value is held as an integer, so that
// "-0" and "-0.0" are zero.
bool numberValue(QByteArrayView digits, double& out)
{
    const char* first = digits.data();
    const char* last = first + digits.size();
    // from_chars does not depend on the locale. A value out of range, such as 1e999, gives an
    // error, and the caller then gives up on the list.
    const auto [end, error] = std::from_chars(first, last, out);
    if (error != std::errc() || end != last || !std::isfinite(out))
        return false;
    // Minus zero compares equal to zero, so this assignment drops its sign.
    if (out == 0)
        out = 0;
    return true;
}

// One text for each distinct text of a column, found by the bytes as written: the rows of a
// scenario repeat the same codes, names and flags, and a shared text is neither decoded nor
// allocated again. A column whose texts are mostly distinct (keys) stops being looked up.
class SharedTexts {
private:
    // The keys are views into the list's text, which must outlive this object. As they are raw
    // bytes, the same text written with and without an escape gets two entries.
    QHash<QByteArrayView, QString> m_known;
    QByteArrayView m_lastRaw;
    QString m_last;
    bool m_hasLast = false;
    qsizetype m_seen = 0;
    bool m_sharing = true;

public:
    bool text(const Cursor::Text& text, QString& out)
    {
        // Once sharing has stopped, each text is simply decoded, and the members below stay
        // unused.
        if (!m_sharing)
            return decode(text, out);
        ++m_seen;
        // Runs of the same text down a column (a series, a flag) are found without hashing.
        if (m_hasLast && text.raw == m_lastRaw) {
            out = m_last;
            return true;
        }
        if (const auto it = m_known.constFind(text.raw); it != m_known.constEnd()) {
            out = *it;
        } else {
            if (!decode(text, out))
                return false;
            m_known.insert(text.raw, out);
        }
        m_lastRaw = text.raw;
        m_last = out;
        m_hasLast = true;
        // The first 256 texts are a trial. With 129 distinct ones among them, 258 > 256 ends the
        // sharing; with 128 it goes on, and the test is repeated as further texts come. The table
        // is emptied to free its memory.
        if (m_seen >= 256 && m_known.size() * 2 > m_seen) {
            m_sharing = false;
            m_known.clear();
            m_last = QString();
            m_hasLast = false;
        }
        return true;
    }
};

// Reads the cells of one list of rows for its columns.
class CellReader {
private:
    // Held by reference, so the columns must outlive the reader. m_texts has one entry for each
    // column, at the same index.
    const std::vector<db::Column>& m_columns;
    std::vector<SharedTexts> m_texts;
    // A local time costs a look at the system's time zone each time one is made, and the rows of
    // a scenario repeat the same few moments: each distinct text is read once.
    QHash<QByteArrayView, QDateTime> m_dateTimes;

    static bool plainDigits(QByteArrayView raw, qsizetype from, qsizetype count, int& value)
    {
        value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (raw[i] < '0' || raw[i] > '9')
                return false;
            value = value * 10 + (raw[i] - '0');
        }
        return true;
    }

    // Reads a date from the raw bytes when it has the plain form, without making a QString. Any
    // other text, or a day the calendar does not have, is decoded and given to isoDate, which has
    // the last word.
    static QDate date(const Cursor::Text& text)
    {
        const QByteArrayView raw = text.raw;
        int year = 0;
        int month = 0;
        int day = 0;
        if (!text.escaped && raw.size() == 10 && raw[4] == '-' && raw[7] == '-'
            && plainDigits(raw, 0, 4, year) && plainDigits(raw, 5, 2, month) && plainDigits(raw, 8, 2, day)
            && year > 0) {
            if (const QDate plain(year, month, day); plain.isValid())
                return plain;
        }
        QString decoded;
        return decode(text, decoded) ? isoDate(decoded) : QDate();
    }

    QDateTime dateTime(const Cursor::Text& text)
    {
        // One table serves every date and time column. A text that cannot be read is stored as an
        // invalid QDateTime, which read() then refuses.
        auto it = m_dateTimes.constFind(text.raw);
        if (it == m_dateTimes.constEnd()) {
            QString decoded;
            it = m_dateTimes.insert(text.raw, decode(text, decoded) ? isoDateTime(decoded) : QDateTime());
        }
        return *it;
    }

public:
    explicit CellReader(const std::vector<db::Column>& columns)
        : m_columns(columns)
        , m_texts(columns.size())
    {
    }

    // Reads the next cell as the type of column `index`. False means that the cell does not fit
    // the type or cannot be read here, and readRows then drops the whole list.
    bool read(Cursor& in, std::size_t index, QVariant& out)
    {
        in.spaces();
        const char first = in.peek();
        // Null is accepted for a column of any type, so it is handled before the type is looked
        // at.
        if (first == 'n') {
            out = QVariant();
            return in.word("null");
        }
        const db::Column& column = m_columns[index];
        switch (column.type) {
        case db::FieldType::Integer:
        case db::FieldType::SmallInt:
        case db::FieldType::LargeInt: {
            // The number is tested by value and not by spelling, so 1.0 and 1e2 are whole numbers
            // here.
            double d = 0;
            if (!readNumber(in, d) || d != std::floor(d))
                return false;
            const double limit = column.type == db::FieldType::SmallInt ? 32768.0
                : column.type == db::FieldType::Integer                 ? 2147483648.0
                                                                        : 9223372036854775808.0;
            // The range is lopsided, as for signed integers: a SmallInt takes -32768 and 32767 but
            // not 32768. The test must come before the cast below, which is undefined for a double
            // outside the target's range.
            if (d < -limit || d >= limit)
                return false;
            out = QVariant(qlonglong(d));
            return true;
        }
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::BCD: {
            double d = 0;
            if (!readNumber(in, d))
                return false;
            out = QVariant(d);
            return true;
        }
        default:
            break;
        }
        Cursor::Text text;
        // The remaining types are all written as strings, so a number, true or false in such a
        // column is refused.
        if (first != '"' || !in.string(text))
            return false;
        switch (column.type) {
        case db::FieldType::Date: {
            const QDate when = date(text);
            if (!when.isValid())
                return false;
            out = QVariant(when);
            return true;
        }
        case db::FieldType::DateTime: {
            const QDateTime when = dateTime(text);
            if (!when.isValid())
                return false;
            out = QVariant(when);
            return true;
        }
        case db::FieldType::Blob: {
            QString decoded;
            if (!decode(text, decoded))
                return false;
            // A blob holds the UTF-8 bytes of the text, with the escapes resolved.
            out = QVariant(decoded.toUtf8());
            return true;
        }
        default: {
            QString value;
            if (!m_texts[index].text(text, value))
                return false;
            out = QVariant(std::move(value));
            return true;
        }
        }
    }

private:
    static bool readNumber(Cursor& in, double& out)
    {
        QByteArrayView digits;
        return in.number(digits) && numberValue(digits, out);
    }
};

} // namespace

// Tries the plain form first and leaves the rest to Qt's ISO parser, including ten characters that
// plainDate could not make a date of.
QDate isoDate(const QString& text)
{
    if (text.size() == 10) {
        if (const QDate date = plainDate(text); date.isValid())
            return date;
    }
    return QDate::fromString(text, Qt::ISODate);
}

// "yyyy-mm-ddThh:mm:ss" in local time is how scenarios write nearly every date and time; any other
// form (fractions, an offset, a space) goes to the general ISO parser, as does a text that names no
// moment, so that both read the same.
QDateTime isoDateTime(const QString& text)
{
    // With 19 characters the indexes up to 18 exist, so the digit reads below stay inside the
    // text. The dashes of the date are checked by plainDate.
    if (text.size() == 19 && text[10] == u'T' && text[13] == u':' && text[16] == u':') {
        const QDate date = plainDate(text);
        const int hour = digitsAt(text, 11, 2);
        const int minute = digitsAt(text, 14, 2);
        const int second = digitsAt(text, 17, 2);
        // A part that is not digits arrives as -1, which QTime::isValid refuses. "24:00:00" fails
        // here too and goes to the general parser.
        if (date.isValid() && QTime::isValid(hour, minute, second))
            return QDateTime(date, QTime(hour, minute, second));
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// Finds the "rows" lists under "tables" and gives each with its table's index and its begin and
// end offsets. The whole text is walked to its end, so places found before an error are not
// returned.
std::optional<std::vector<TableRowsText>> findTableRows(QByteArrayView json)
{
    // The levels walked: the scenario's object, its "tables" list and each table's object. A
    // member name written with escapes could name "tables" or "rows" unseen: not walked here.
    Cursor in(json);
    std::vector<TableRowsText> places;
    const auto memberName = [&](Cursor::Text& key) {
        in.spaces();
        return in.string(key) && !key.escaped && in.take(':');
    };
    // `index` is the position in "tables" and counts each element, even one that is no object. The
    // depths given to skipValue follow the nesting: 1 for members of the scenario, 2 for a table,
    // 3 for a table's members.
    const auto table = [&](qsizetype index) {
        in.spaces();
        if (in.peek() != '{')
            return in.skipValue(2);
        in.take('{');
        if (in.take('}'))
            return true;
        bool seen = false;
        do {
            Cursor::Text key;
            if (!memberName(key))
                return false;
            in.spaces();
            if (key.raw == "rows" && in.peek() == '[') {
                // A second "rows" after a list was found makes it unclear which one counts, so the
                // walk gives up.
                if (seen)
                    return false;
                seen = true;
                const qsizetype begin = in.offset();
                if (!in.skipValue(3))
                    return false;
                // The range runs from the "[" up to just past the "]".
                places.push_back({ index, begin, in.offset() });
            } else if (key.raw == "rows" && seen) {
                return false;
            } else if (!in.skipValue(3)) {
                return false;
            }
        } while (in.take(','));
        return in.take('}');
    };
    if (!in.take('{'))
        return std::nullopt;
    if (!in.take('}')) {
        bool tablesSeen = false;
        do {
            Cursor::Text key;
            if (!memberName(key))
                return std::nullopt;
            in.spaces();
            if (key.raw == "tables") {
                if (tablesSeen)
                    return std::nullopt;
                tablesSeen = true;
                if (in.peek() == '[') {
                    in.take('[');
                    if (!in.take(']')) {
                        qsizetype index = 0;
                        do {
                            if (!table(index++))
                                return std::nullopt;
                        } while (in.take(','));
                        if (!in.take(']'))
                            return std::nullopt;
                    }
                    // The list has been consumed, so skipValue below must not run. In a do loop
                    // `continue` goes to the condition, which takes the comma before the next
                    // member.
                    continue;
                }
            }
            if (!in.skipValue(1))
                return std::nullopt;
        } while (in.take(','));
        if (!in.take('}'))
            return std::nullopt;
    }
    in.spaces();
    // Text after the closing brace is refused. Finding no list also gives an empty optional, so a
    // returned vector has at least one place.
    if (!in.atEnd() || places.empty())
        return std::nullopt;
    return places;
}

// Needs the places of this same text, in ascending order and without overlap, as findTableRows
// gives them. For 100 bytes with lists at 20 to 50 and 70 to 90, 50 bytes are kept and two "[]"
// are added, 54 in all, which is exactly what is reserved.
QByteArray withoutRows(QByteArrayView json, const std::vector<TableRowsText>& places)
{
    QByteArray out;
    qsizetype kept = json.size();
    for (const TableRowsText& place : places)
        kept -= place.end - place.begin;
    out.reserve(kept + 2 * qsizetype(places.size()));
    qsizetype from = 0;
    for (const TableRowsText& place : places) {
        out.append(json.sliced(from, place.begin - from));
        out.append("[]");
        from = place.end;
    }
    out.append(json.sliced(from));
    return out;
}

// Reads one list, such as the range of a place from findTableRows. It is all or nothing: one cell
// that does not fit its column discards the rows already read. An empty list gives an empty
// vector, which is not the same as an empty optional.
std::optional<std::vector<db::scripted::Row>> readRows(
    QByteArrayView list, const std::vector<db::Column>& columns)
{
    Cursor in(list);
    std::vector<db::scripted::Row> rows;
    if (!in.take('['))
        return std::nullopt;
    CellReader cells(columns);
    std::vector<QVariant> values(columns.size()); // one row's, reused
    if (!in.take(']')) {
        do {
            if (!in.take('['))
                return std::nullopt;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // A row with too few cells fails here, as the comma is missing. Each cell is
                // overwritten for each row, so no value of the row before remains in `values`.
                if ((c > 0 && !in.take(',')) || !cells.read(in, c, values[c]))
                    return std::nullopt;
            }
            // A row with more cells than there are columns fails here, on the comma that stands in
            // place of the bracket.
            if (!in.take(']'))
                return std::nullopt;
            rows.emplace_back(values);
        } while (in.take(','));
        if (!in.take(']'))
            return std::nullopt;
    }
    in.spaces();
    // Anything but white space after the list means that the range was not a single list.
    if (!in.atEnd())
        return std::nullopt;
    return rows;
}

} // namespace host::rows
