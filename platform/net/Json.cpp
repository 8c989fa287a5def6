/*
 * Reads JSON text into a tree of values and writes such a tree back. Reading is recursive descent
 * over the bytes with one cursor that the parsing methods advance, and a syntax error leaves by
 * exception from whatever depth it occurs at. Writing walks the tree recursively and appends to
 * one byte array. Numbers are not converted in either direction: their text is checked by
 * numberLength() and carried along. An object's names and values sit in two parallel vectors that
 * must grow together.
 */
#include "platform/net/Json.h"

#include "platform/net/Error.h"

namespace net::json {

namespace {

// One shared constant, so that operator[] can return a reference even for an absent member.
// Looking up a name in it gives the same null again, so chained lookups such as v["a"]["b"] need
// no check in between.
const Value& nullValue()
{
    static const Value none;
    return none;
}

// The length of the JSON number at the start of [p, end), or 0 when there is none.
qsizetype numberLength(const char* p, const char* end)
{
    const char* q = p;
    auto digits = [&] {
        const char* from = q;
        while (q < end && *q >= '0' && *q <= '9')
            ++q;
        return q - from;
    };
    if (q < end && *q == '-')
        ++q;
    // A leading zero ends the integer part. For "012" the result is 1: Value::number() then
    // refuses the text because its length is 3, and a document fails on the "12" left over.
    if (q < end && *q == '0')
        ++q;
    else if (digits() == 0)
        return 0;
    // A point must be followed by a digit, as must an exponent: "1." gives 0, not the length of
    // "1".
    if (q < end && *q == '.') {
        ++q;
        if (digits() == 0)
            return 0;
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (digits() == 0)
            return 0;
    }
    return q - p;
}

// Copies runs of plain characters in one go and stops only at those that need an escape. For a"b
// the first flush writes a, the switch writes \" and the last flush writes b.
void writeString(QByteArray& out, const QString& text, Escape escape)
{
    static const char hex[] = "0123456789abcdef";
    auto unicodeEscape = [&](char16_t c) {
        out += "\\u";
        out += hex[(c >> 12) & 0xf];
        out += hex[(c >> 8) & 0xf];
        out += hex[(c >> 4) & 0xf];
        out += hex[c & 0xf];
    };
    out += '"';
    // Start of the run not yet written; everything before it is already in the output.
    qsizetype plainFrom = 0;
    const QChar* data = text.constData();
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom)
            out += QStringView(data + plainFrom, upTo - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = data[i].unicode();
        // With Utf8 the characters beyond ASCII count as plain, so both halves of a surrogate pair
        // stay in one run and are converted together. Converted one by one, each half would be
        // invalid.
        const bool plain = c >= 0x20 && c != '"' && c != '\\' && (escape == Escape::Utf8 || c < 0x80);
        if (plain)
            continue;
        flush(i);
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // Code units of UTF-16: a character above the basic plane is already its surrogate pair.
            unicodeEscape(c);
        }
    }
    flush(text.size());
    out += '"';
}

// Scalars are written and returned from within the switch; arrays and objects leave it and share
// the loop below. The depth is that of the value itself: its items are indented one level further,
// its closing bracket at its own level.
void writeValue(QByteArray& out, const Value& value, Layout layout, Escape escape, int depth)
{
    auto newline = [&](int level) {
        if (layout == Layout::Indented) {
            out += '\n';
            out.append(level * 2, ' ');
        }
    };
    switch (value.type()) {
    case Value::Type::Null:
        out += "null";
        return;
    case Value::Type::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case Value::Type::Number:
        // Latin-1 loses nothing here, since the text of a number consists of ASCII digits, signs,
        // a point and an exponent letter.
        out += value.text().toLatin1();
        return;
    case Value::Type::String:
        writeString(out, value.text(), escape);
        return;
    case Value::Type::Array:
    case Value::Type::Object:
        break;
    }
    const bool object = value.isObject();
    out += object ? '{' : '[';
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0)
            out += ',';
        newline(depth + 1);
        if (object) {
            writeString(out, value.nameAt(i), escape);
            out += layout == Layout::Indented ? ": " : ":";
        }
        writeValue(out, value.at(i), layout, escape, depth + 1);
    }
    // An empty array or object stays "[]" or "{}" in the indented layout too.
    if (value.size() > 0)
        newline(depth);
    out += object ? '}' : ']';
}

// A parser for one document. It keeps pointers into the caller's byte array, which must outlive it
// and stay unchanged meanwhile.
class Reader {
    const char* m_begin;
    const char* m_p;
    const char* m_end;
    int m_depth = 0;

public:
    explicit Reader(const QByteArray& text)
        : m_begin(text.constData())
        , m_p(text.constData())
        , m_end(text.constData() + text.size())
    {
    }

    Value document()
    {
        skipBlanks();
        Value value = parseValue();
        skipBlanks();
        // Only blanks may follow the value: "1 2" fails here at position 2.
        if (m_p != m_end)
            fail(QStringLiteral("texto depois do fim do documento"));
        return value;
    }

private:
    // The position reported is the cursor's, counted in bytes from 0, so callers leave the cursor
    // on the offending byte. Being [[noreturn]], it also lets parseValue() end without a return.
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(Error::Kind::BadReply,
            QStringLiteral("A resposta não é um JSON válido (posição %1): %2.").arg(m_p - m_begin).arg(what));
    }

    void skipBlanks()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    void expect(char c)
    {
        skipBlanks();
        if (m_p >= m_end || *m_p != c)
            fail(QStringLiteral("esperado \"%1\"").arg(QLatin1Char(c)));
        ++m_p;
    }

    bool literal(const char* word, qsizetype length)
    {
        // The length comes first so that the comparison stays inside the text. What follows the
        // word is not looked at: in "truex" the "x" is left for the caller, which refuses it.
        if (m_end - m_p < length || qstrncmp(m_p, word, size_t(length)) != 0)
            return false;
        m_p += length;
        return true;
    }

    Value parseValue()
    {
        skipBlanks();
        if (m_p >= m_end)
            fail(QStringLiteral("fim inesperado do texto"));
        switch (*m_p) {
        case '{':
            return parseObject();
        case '[':
            return parseArray();
        case '"':
            return Value(parseString());
        case 't':
            if (literal("true", 4))
                return Value(true);
            break;
        case 'f':
            if (literal("false", 5))
                return Value(false);
            break;
        case 'n':
            if (literal("null", 4))
                return Value();
            break;
        default:
            if (const qsizetype n = numberLength(m_p, m_end); n > 0) {
                Value value = Value::number(QString::fromLatin1(m_p, n));
                m_p += n;
                return value;
            }
        }
        // Reached when a word only begins like a literal, such as "tru", or when no number starts
        // here.
        fail(QStringLiteral("valor inválido"));
    }

    // Steps over the opening bracket and counts the nesting level. The caller lowers m_depth again
    // on each normal return; a failure abandons the whole reader, so nothing is restored then.
    void enter()
    {
        // Bounded so that a hostile reply cannot exhaust the stack.
        if (++m_depth > 512)
            fail(QStringLiteral("aninhamento profundo demais"));
        ++m_p;
        skipBlanks();
    }

    Value parseObject()
    {
        enter();
        Value object = Value::object();
        // The empty object is settled before the loop, which can then insist on a name after each
        // comma: {"a":1,} is refused.
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            --m_depth;
            return object;
        }
        for (;;) {
            skipBlanks();
            if (m_p >= m_end || *m_p != '"')
                fail(QStringLiteral("esperado o nome de um membro"));
            QString name = parseString();
            expect(':');
            object.add(name, parseValue());
            skipBlanks();
            if (m_p < m_end && *m_p == ',') {
                ++m_p;
                continue;
            }
            // Neither a comma nor the end so far, so anything but the closing brace is an error.
            expect('}');
            --m_depth;
            return object;
        }
    }

    Value parseArray()
    {
        enter();
        Value array = Value::array();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            --m_depth;
            return array;
        }
        for (;;) {
            // After a comma a value must follow: in "[1,]" parseValue() meets the bracket and
            // fails.
            array.append(parseValue());
            skipBlanks();
            if (m_p < m_end && *m_p == ',') {
                ++m_p;
                continue;
            }
            expect(']');
            --m_depth;
            return array;
        }
    }

    int hexDigit(char c) const
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    char16_t unicodeEscape()
    {
        if (m_end - m_p < 4)
            fail(QStringLiteral("escape \\u incompleto"));
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(m_p[i]);
            if (d < 0)
                fail(QStringLiteral("escape \\u inválido"));
            // Each digit shifts the earlier ones by four bits: "00e9" goes 0, 0, 14, 233, which is
            // "é".
            code = code * 16 + d;
        }
        m_p += 4;
        return char16_t(code);
    }

    // Called with the cursor on the opening quote and leaves it after the closing one. A text
    // without escapes is converted in a single step; otherwise the loop below assembles it from
    // plain runs and escapes.
    QString parseString()
    {
        ++m_p; // the opening quote
        const char* from = m_p;
        // The cast matters where char is signed: bytes of 0x80 and above would be negative there
        // and pass for control characters.
        while (m_p < m_end && *m_p != '"' && *m_p != '\\' && static_cast<unsigned char>(*m_p) >= 0x20)
            ++m_p;
        if (m_p < m_end && *m_p == '"') {
            QString text = QString::fromUtf8(from, m_p - from);
            ++m_p;
            return text;
        }
        QString text = QString::fromUtf8(from, m_p - from);
        for (;;) {
            if (m_p >= m_end)
                fail(QStringLiteral("texto sem aspas de fechamento"));
            const char c = *m_p;
            if (c == '"') {
                ++m_p;
                return text;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                fail(QStringLiteral("caractere de controle num texto"));
            if (c != '\\') {
                const char* run = m_p;
                while (m_p < m_end && *m_p != '"' && *m_p != '\\' && static_cast<unsigned char>(*m_p) >= 0x20)
                    ++m_p;
                // A run ends only at an ASCII byte or at the end of the text, so a valid
                // multi-byte UTF-8 sequence is never split between two conversions.
                text += QString::fromUtf8(run, m_p - run);
                continue;
            }
            ++m_p;
            if (m_p >= m_end)
                fail(QStringLiteral("escape incompleto"));
            const char e = *m_p++;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                text += QLatin1Char(e);
                break;
            case 'n':
                text += QLatin1Char('\n');
                break;
            case 'r':
                text += QLatin1Char('\r');
                break;
            case 't':
                text += QLatin1Char('\t');
                break;
            case 'b':
                text += QLatin1Char('\b');
                break;
            case 'f':
                text += QLatin1Char('\f');
                break;
            case 'u':
                // One UTF-16 code unit at a time: the two escapes of a surrogate pair, appended
                // one after the other, form a single character in the QString.
                text += QChar(unicodeEscape());
                break;
            default:
                // Back onto the letter after the backslash, so that the message gives its
                // position.
                --m_p;
                fail(QStringLiteral("escape inválido"));
            }
        }
    }
};

} // namespace

Value::Value(bool value)
    : m_type(Type::Bool)
    , m_bool(value)
{
}

Value::Value(int value)
    : m_type(Type::Number)
    , m_text(QString::number(value))
{
}

Value::Value(qint64 value)
    : m_type(Type::Number)
    , m_text(QString::number(value))
{
}

Value::Value(const QString& text)
    : m_type(Type::String)
    , m_text(text)
{
}

// Without this overload a string literal would become a Bool, because the built-in conversion from
// pointer to bool is preferred to the one through QString.
Value::Value(const char* text)
    : Value(QString::fromUtf8(text))
{
}

// The whole text must be one number: "12 " and "+1" are refused. A character outside Latin-1 turns
// into "?" in the conversion and fails the check as well.
Value Value::number(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    if (latin.isEmpty() || numberLength(latin.constData(), latin.constData() + latin.size()) != latin.size())
        throw Error(Error::Kind::Setup, QStringLiteral("\"%1\" não é um número JSON.").arg(text.left(40)));
    Value value;
    value.m_type = Type::Number;
    value.m_text = text;
    return value;
}

Value Value::array()
{
    Value value;
    value.m_type = Type::Array;
    return value;
}

Value Value::object()
{
    Value value;
    value.m_type = Type::Object;
    return value;
}

// A linear search from the front, which is why the first of several equal names wins. The pointer
// leads into m_items, so a later add() to the same object can invalidate it.
const Value* Value::find(const QString& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name)
            return &m_items[i];
    }
    return nullptr;
}

const Value& Value::operator[](const QString& name) const
{
    const Value* found = find(name);
    return found ? *found : nullValue();
}

Value& Value::add(const QString& name, Value value)
{
    if (m_type != Type::Object)
        throw Error(Error::Kind::Setup, QStringLiteral("Membro JSON \"%1\" fora de um objeto.").arg(name));
    // Both vectors grow by one together; find() and nameAt() rely on equal indexes. The returned
    // reference to this object allows calls to be chained.
    m_names.push_back(name);
    m_items.push_back(std::move(value));
    return *this;
}

Value& Value::append(Value value)
{
    if (m_type != Type::Array)
        throw Error(Error::Kind::Setup, QStringLiteral("Elemento JSON fora de uma lista."));
    m_items.push_back(std::move(value));
    return *this;
}

QByteArray write(const Value& value, Layout layout, Escape escape)
{
    QByteArray out;
    writeValue(out, value, layout, escape, 0);
    return out;
}

Value read(const QByteArray& text)
{
    return Reader(text).document();
}

} // namespace net::json
