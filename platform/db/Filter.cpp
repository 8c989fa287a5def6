/*
 * Turns a filter text into a tree of conditions and tests rows against it. FilterExpr::parse runs
 * a recursive-descent Parser over the text, with `or` binding loosest, then `and`, then `not`, and
 * comparisons at the leaves. Field names become positions during parsing, so eval only indexes the
 * row it is given, and a tree fits only rows laid out as the dataset's fields were then. The
 * finished tree owns its constants and children and refers to neither the text nor the dataset.
 */
#include "platform/db/Convert_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Filter_p.h"

namespace db::detail {

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// Left as constructed, with no field and an empty constant, it stands for the word null in a
// filter.
struct Operand {
    int field = -1; // a field index, or -1 for a constant
    QVariant constant;
    const QVariant& value(const std::vector<QVariant>& row) const
    {
        // Static because a reference is returned: a position beyond the end of the row reads as
        // null.
        static const QVariant null;
        if (field < 0)
            return constant;
        return static_cast<std::size_t>(field) < row.size() ? row[static_cast<std::size_t>(field)] : null;
    }
};

// -1, 0, 1, or 2 when the two values cannot be ordered (a null on either side).
int compareValues(const QVariant& a, const QVariant& b)
{
    // Two nulls give 0, so `x = null` holds for a null x; 2 comes only when exactly one side is
    // null.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull() ? 0 : 2;
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QDateTime da = toDateTime(a), dbv = toDateTime(b);
    // One date is enough to try the other side as a date text, so the order is that of time and
    // not of characters. If that text does not parse, the later comparisons decide.
    if (da.isValid() || dbv.isValid()) {
        QDateTime x = da, y = dbv;
        if (!x.isValid())
            if (const auto p = parseDateTime(a.toString()))
                x = *p;
        if (!y.isValid())
            if (const auto p = parseDateTime(b.toString()))
                y = *p;
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // With a number on one side the text on the other is parsed: '10' against 9 gives 1, where
    // comparing characters would put 10 before 9.
    if (isNumeric(a) || isNumeric(b)) {
        const auto x = isNumeric(a) ? std::optional<double>(a.toDouble()) : parseFloat(a.toString());
        const auto y = isNumeric(b) ? std::optional<double>(b.toDouble()) : parseFloat(b.toString());
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    // The last resort compares texts with case, so 'B' comes before 'a'.
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

class Comparison : public FilterExpr {
public:
    Comparison(Operand l, Op op, Operand r)
        : m_l(std::move(l))
        , m_op(op)
        , m_r(std::move(r))
    {
    }
    bool eval(const std::vector<QVariant>& row) const override
    {
        const QVariant& a = m_l.value(row);
        const QVariant& b = m_r.value(row);
        const int c = compareValues(a, b);
        // With one null side `<>` is true, and `=` and the four ordering operators are false.
        if (c == 2) // comparing with null: only = and <> have a meaning
            return (m_op == Op::Eq && a.isNull() && b.isNull())
                || (m_op == Op::Ne && (a.isNull() != b.isNull()));
        switch (m_op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        }
        return false;
    }

private:
    Operand m_l;
    Op m_op;
    Operand m_r;
};

class Logical : public FilterExpr {
public:
    Logical(bool isAnd, std::unique_ptr<FilterExpr> l, std::unique_ptr<FilterExpr> r)
        : m_and(isAnd)
        , m_l(std::move(l))
        , m_r(std::move(r))
    {
    }
    bool eval(const std::vector<QVariant>& row) const override
    {
        // The right side is evaluated only when the left one does not settle the result.
        return m_and ? (m_l->eval(row) && m_r->eval(row)) : (m_l->eval(row) || m_r->eval(row));
    }

private:
    bool m_and;
    std::unique_ptr<FilterExpr> m_l, m_r;
};

class Not : public FilterExpr {
public:
    explicit Not(std::unique_ptr<FilterExpr> e)
        : m_e(std::move(e))
    {
    }
    // There is no third, unknown result: for a null x, `x > 5` is false and so `not x > 5` is
    // true.
    bool eval(const std::vector<QVariant>& row) const override { return !m_e->eval(row); }

private:
    std::unique_ptr<FilterExpr> m_e;
};

// Reads the text once from left to right. Each parse method starts at m_pos and leaves it just
// behind what it took, so the order of calls is the grammar.
class Parser {
public:
    Parser(const QString& text, const Dataset& dataset)
        : m_text(text)
        , m_dataset(dataset)
    {
    }

    std::unique_ptr<FilterExpr> parse()
    {
        auto e = parseOr();
        skipSpace();
        // A complete condition may still leave text behind, as the b in `a = 1 b`, which must not
        // be dropped silently. An empty filter fails earlier, in operand().
        if (m_pos < m_text.size())
            error(QStringLiteral("texto inesperado '%1'").arg(m_text.mid(m_pos)));
        return e;
    }

private:
    [[noreturn]] void error(const QString& what) const
    {
        const QString prefix
            = m_dataset.Name().isEmpty() ? QString() : m_dataset.Name() + QStringLiteral(": ");
        throw DatasetError(prefix + QStringLiteral("filtro inválido \"%1\": %2").arg(m_text, what));
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool keyword(const char* word)
    {
        skipSpace();
        const QString w = QString::fromLatin1(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + w.size();
        // The word must end here, so `order` is not taken for `or`. Without a match only the
        // blanks before it have been skipped.
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }

    std::unique_ptr<FilterExpr> parseOr()
    {
        auto left = parseAnd();
        // Repeated terms nest to the left. std::move is only a cast, so `left` is emptied inside
        // make_unique, after the right side has been parsed.
        while (keyword("or"))
            left = std::make_unique<Logical>(false, std::move(left), parseAnd());
        return left;
    }

    std::unique_ptr<FilterExpr> parseAnd()
    {
        // Taking its terms from parseUnary makes `and` bind tighter than `or`: `a = 1 or b = 2 and
        // c = 3` groups the last two.
        auto left = parseUnary();
        while (keyword("and"))
            left = std::make_unique<Logical>(true, std::move(left), parseUnary());
        return left;
    }

    std::unique_ptr<FilterExpr> parseUnary()
    {
        // `not` covers just the next unary condition, so `not a = 1 and b = 2` negates only the
        // first comparison.
        if (keyword("not"))
            return std::make_unique<Not>(parseUnary());
        skipSpace();
        // Parentheses group whole conditions and start again at the loosest level; they cannot
        // enclose a single operand, so `(a) = 1` is an error.
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            ++m_pos;
            auto e = parseOr();
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')')
                error(QStringLiteral("falta ')'"));
            ++m_pos;
            return e;
        }
        Operand left = operand();
        const Op op = comparison();
        Operand right = operand();
        return std::make_unique<Comparison>(std::move(left), op, std::move(right));
    }

    Op comparison()
    {
        skipSpace();
        // Two-character operators are tried first, otherwise `<=` would be taken as `<` and leave
        // the `=` to the next operand.
        const QString two = m_text.mid(m_pos, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("!=")) {
            m_pos += 2;
            return Op::Ne;
        }
        if (two == QLatin1String("<=")) {
            m_pos += 2;
            return Op::Le;
        }
        if (two == QLatin1String(">=")) {
            m_pos += 2;
            return Op::Ge;
        }
        if (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'=' || c == u'<' || c == u'>') {
                ++m_pos;
                return c == u'=' ? Op::Eq : (c == u'<' ? Op::Lt : Op::Gt);
            }
        }
        error(QStringLiteral("falta o operador de comparação"));
    }

    Operand operand()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            error(QStringLiteral("falta um valor"));
        const QChar c = m_text[m_pos];
        Operand out;
        if (c == u'\'') {
            QString value;
            ++m_pos;
            while (true) {
                if (m_pos >= m_text.size())
                    error(QStringLiteral("texto sem aspas de fechamento"));
                if (m_text[m_pos] == u'\'') {
                    // A doubled quote stands for one quote in the text, so 'a''b' gives a'b; a
                    // single one ends it.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\'') {
                        value += u'\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            out.constant = value;
            return out;
        }
        if (c.isDigit() || c == u'-' || c == u'.') {
            const qsizetype start = m_pos++;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            bool ok = false;
            const double v = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                error(QStringLiteral("número inválido"));
            out.constant = v;
            return out;
        }
        QString name;
        if (c == u'[') {
            // Brackets allow names with blanks or signs in them. The first `]` ends the name, so a
            // name cannot contain one.
            const qsizetype end = m_text.indexOf(u']', m_pos);
            if (end < 0)
                error(QStringLiteral("falta ']'"));
            name = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size()
                && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'.'))
                ++m_pos;
            name = m_text.mid(start, m_pos - start);
        }
        // Empty for `[]` or for a character that cannot begin a value, such as a stray `)`.
        if (name.isEmpty())
            error(QStringLiteral("valor inesperado '%1'").arg(m_text.mid(m_pos)));
        // Tested for bracketed names too, so `[null]` also means the null constant and not a
        // field.
        if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            return out;
        // Looked up once here, so that testing many rows costs no search by name.
        out.field = m_dataset.FieldByName(name)->Index();
        return out;
    }

    QString m_text;
    const Dataset& m_dataset;
    qsizetype m_pos = 0;
};

} // namespace

std::unique_ptr<FilterExpr> FilterExpr::parse(const QString& text, const Dataset& dataset)
{
    // The parser lives only for this call, so its reference to the dataset need not last any
    // longer.
    return Parser(text, dataset).parse();
}

} // namespace db::detail
