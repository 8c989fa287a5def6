#include "platform/db/scripted/Server.h"

#include <algorithm>
#include <stdexcept>

#include <QDateTime>

#include "platform/db/SqlText.h"
#include "platform/db/TextCache_p.h"
#include "platform/db/scripted/Patterns_p.h"

namespace db::scripted {

namespace {

QString key(const QString& name)
{
    return name.toUpper();
}

QString printable(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''"))
            + QLatin1Char('\'');
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}

// Text that every statement a pattern finds must contain, upper-cased: the longest run of plain
// ASCII characters outside groups, classes and quantified characters. Empty when there is none
// or the pattern is one the scan does not follow (alternatives at the top, inline options,
// look-arounds, quoting). A statement without it is not searched with the pattern.
QString requiredText(const QString& pattern)
{
    QString best;
    QString run;
    auto endRun = [&] {
        if (run.size() > best.size())
            best = run;
        run.clear();
    };
    auto isAsciiLetterOrDigit = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    const qsizetype n = pattern.size();
    int depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case u'\\': {
            if (i + 1 >= n)
                return {};
            const QChar d = pattern[++i];
            if (d == u'Q' || d == u'E')
                return {};
            if (depth == 0 && d.unicode() > 32 && d.unicode() < 127 && !isAsciiLetterOrDigit(d))
                run += d;
            else
                endRun();
            break;
        }
        case u'[': {
            endRun();
            // A class ends at the first ']' that is not its first character.
            ++i;
            if (i < n && pattern[i] == u'^')
                ++i;
            if (i < n && pattern[i] == u']')
                ++i;
            while (i < n && pattern[i] != u']')
                i += pattern[i] == u'\\' ? 2 : 1;
            if (i >= n)
                return {};
            break;
        }
        case u'(':
            if (i + 1 < n && pattern[i + 1] == u'?' && (i + 2 >= n || pattern[i + 2] != u':'))
                return {};
            endRun();
            ++depth;
            break;
        case u')':
            --depth;
            break;
        case u'|':
            if (depth == 0)
                return {};
            break;
        case u'*':
        case u'?':
        case u'{': {
            // The character before is optional.
            if (depth == 0 && !run.isEmpty())
                run.chop(1);
            endRun();
            if (c == u'{') {
                qsizetype j = i + 1;
                while (j < n && (pattern[j].isDigit() || pattern[j] == u','))
                    ++j;
                if (j < n && pattern[j] == u'}')
                    i = j;
            }
            break;
        }
        case u'+':
        case u'.':
        case u'^':
        case u'$':
            endRun();
            break;
        default:
            if (depth == 0 && c.unicode() >= 32 && c.unicode() < 127)
                run += c.toUpper();
            else
                endRun();
        }
    }
    endRun();
    return best;
}

// The statement's text with ASCII letters upper-cased, to look for the rules' required texts in;
// empty when it holds a character that a case-blind search takes for an ASCII letter (long s,
// Kelvin sign, dotted or dotless i), so that every rule is searched.
QString upperForRequiredText(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (u == 0x017F || u == 0x212A || u == 0x0130 || u == 0x0131)
            return {};
    }
    return upper;
}

// What the server reads off a statement's text, the same for every server: worked out once per
// text in the process (every test and every import starts a new server), in a bounded cache.
struct TextFacts {
    QString text; // white space folded
    QStringList names;
    QString upper; // as upperForRequiredText gives it
};

TextFacts textFacts(const QString& sql)
{
    static detail::TextCache<TextFacts> known(4096);
    return known.get(sql, [&] {
        TextFacts facts;
        facts.text = sqltext::foldWhiteSpace(sql);
        facts.names = sqltext::parameterNames(sql);
        facts.upper = upperForRequiredText(facts.text);
        return facts;
    });
}

// Reads the rows a handler answered, or rows it shares with the rule that answers them: opening a
// result copies no row.
class ScriptedCursor : public Cursor {
public:
    ScriptedCursor(std::vector<Column> columns, std::shared_ptr<const std::vector<Row>> shared,
        std::vector<Row> own, int rowsAffected, std::vector<BoundParam> out)
        : m_columns(std::move(columns))
        , m_shared(std::move(shared))
        , m_own(std::move(own))
        , m_rows(m_shared ? m_shared.get() : &m_own)
        , m_rowsAffected(rowsAffected)
        , m_out(std::move(out))
    {
    }
    ScriptedCursor(const ScriptedCursor&) = delete;
    ScriptedCursor& operator=(const ScriptedCursor&) = delete;
    const std::vector<Column>& columns() const override { return m_columns; }
    bool next() override
    {
        if (m_next >= m_rows->size())
            return false;
        m_current = m_next++;
        return true;
    }
    QVariant value(int column) const override
    {
        if (m_current >= m_rows->size() || column < 0 || std::size_t(column) >= m_columns.size())
            return {};
        return (*m_rows)[m_current][column];
    }
    void valueInto(int column, QVariant& slot) const override
    {
        if (m_current >= m_rows->size() || column < 0 || std::size_t(column) >= m_columns.size())
            slot = QVariant();
        else
            (*m_rows)[m_current].readInto(std::size_t(column), slot);
    }
    bool readRows(const std::function<void(std::span<const CellValue> row)>& take) override
    {
        m_cells.resize(m_columns.size());
        m_scratch.resize(m_columns.size());
        for (; m_next < m_rows->size(); ++m_next) {
            m_current = m_next;
            const Row& row = (*m_rows)[m_current];
            // Cells past the row's end read as null, as value() reads them.
            const std::size_t width = std::min(row.size(), m_cells.size());
            row.cellValues(std::span(m_cells).first(width), m_scratch);
            for (std::size_t i = width; i < m_cells.size(); ++i)
                m_cells[i] = CellValue();
            take(m_cells);
        }
        return true;
    }
    int rowsAffected() const override { return m_rowsAffected; }
    QVariant outValue(const QString& name) const override
    {
        for (const BoundParam& p : m_out) {
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return p.value;
        }
        return {};
    }

private:
    std::vector<Column> m_columns;
    std::shared_ptr<const std::vector<Row>> m_shared;
    std::vector<Row> m_own;
    const std::vector<Row>* m_rows; // the shared rows or the cursor's own
    std::size_t m_next = 0;
    std::size_t m_current = std::size_t(-1);
    int m_rowsAffected;
    std::vector<BoundParam> m_out;
    std::vector<CellValue> m_cells; // the row readRows hands over
    std::vector<QVariant> m_scratch;
};

void checkShape(const Answer& answer, const QString& pattern)
{
    for (const Row& row : answer.rows) {
        if (row.size() != answer.columns.size()) {
            throw std::logic_error(QStringLiteral("The rule \"%1\" answers a row of %2 values for %3 columns")
                                       .arg(pattern)
                                       .arg(row.size())
                                       .arg(answer.columns.size())
                                       .toStdString());
        }
    }
}

// The values the statement's output and input/output parameters receive from an answer.
std::vector<BoundParam> outValuesOf(
    const Answer& answer, const std::vector<BoundParam>& params, const QString& pattern)
{
    // The usual statement, of inputs only with no value answered, is told by one plain walk.
    if (answer.outValues.isEmpty() && std::all_of(params.begin(), params.end(), [](const BoundParam& p) {
            return p.direction == ParamDirection::Input;
        }))
        return {};
    auto problem = [&](const QString& text) {
        return std::logic_error(QStringLiteral("The rule \"%1\" %2").arg(pattern, text).toStdString());
    };
    for (auto it = answer.outValues.begin(); it != answer.outValues.end(); ++it) {
        const auto p = std::find_if(params.begin(), params.end(),
            [&](const BoundParam& b) { return b.name.compare(it.key(), Qt::CaseInsensitive) == 0; });
        if (p == params.end())
            throw problem(
                QStringLiteral("answers a value for :%1, which the statement does not have").arg(it.key()));
        if (p->direction == ParamDirection::Input)
            throw problem(
                QStringLiteral("answers a value for :%1, which is bound as input only").arg(it.key()));
    }
    std::vector<BoundParam> out;
    for (const BoundParam& p : params) {
        if (p.direction == ParamDirection::Input)
            continue;
        BoundParam received { p.name, p.type,
            p.direction == ParamDirection::InputOutput ? p.value : QVariant(), p.direction };
        for (auto it = answer.outValues.begin(); it != answer.outValues.end(); ++it) {
            if (it.key().compare(p.name, Qt::CaseInsensitive) == 0)
                received.value = it.value();
        }
        out.push_back(std::move(received));
    }
    return out;
}

} // namespace

Answer Answer::result(std::vector<Column> columns, std::vector<Row> rows)
{
    Answer a;
    a.columns = std::move(columns);
    a.rows = std::move(rows);
    return a;
}

Answer Answer::affected(int count)
{
    Answer a;
    a.rowsAffected = count;
    return a;
}

Answer Answer::failure(const QString& text)
{
    Answer a;
    a.error = text;
    return a;
}

// ---- LogEntry

QString LogEntry::line() const
{
    switch (kind) {
    case Kind::StartTransaction:
        return QStringLiteral("START TRANSACTION");
    case Kind::Commit:
        return error.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("COMMIT -> ") + error;
    case Kind::Rollback:
        return error.isEmpty() ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK -> ") + error;
    case Kind::Statement:
        break;
    }
    QString out = QStringLiteral("SQL: ") + text;
    if (!params.empty()) {
        QStringList parts;
        for (const BoundParam& p : params) {
            switch (p.direction) {
            case ParamDirection::Input:
                parts.append(
                    QStringLiteral("%1=%2 %3").arg(p.name, paramTypeName(p.type), printable(p.value)));
                break;
            case ParamDirection::Output:
                parts.append(QStringLiteral("%1=%2 OUT").arg(p.name, paramTypeName(p.type)));
                break;
            case ParamDirection::InputOutput:
                parts.append(
                    QStringLiteral("%1=%2 INOUT %3").arg(p.name, paramTypeName(p.type), printable(p.value)));
                break;
            }
        }
        out += QStringLiteral(" [") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (!outValues.empty()) {
        QStringList parts;
        for (const BoundParam& p : outValues)
            parts.append(QStringLiteral("%1=%2").arg(p.name, printable(p.value)));
        out += QStringLiteral(" OUT [") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (!error.isEmpty())
        out += QStringLiteral(" -> ") + error;
    return out;
}

// ---- Server

Server::Server() = default;
Server::~Server() = default;

QString Server::patternError(const QString& pattern)
{
    // A scenario's hundreds of patterns are checked at start, and only the few a run meets are
    // ever searched with: one that surely compiles is compiled at its first search; any other is
    // compiled now, and its code kept for that search.
    if (patterns::certainlyValid(pattern))
        return {};
    QString error;
    patterns::code(pattern, &error);
    return error;
}

QRegularExpression Server::compile(const QString& pattern)
{
    // Copies of one expression share its compiled code, so a pattern is compiled once per process
    // for the matches of the handlers that ask for them. Bounded, for patterns built from varying
    // values.
    static detail::TextCache<QRegularExpression> known(16384);
    return known.get(pattern, [&] {
        const QString error = patternError(pattern);
        if (!error.isEmpty())
            throw std::invalid_argument(
                QStringLiteral("Invalid rule pattern \"%1\": %2").arg(pattern, error).toStdString());
        // Compiled when first asked for a match.
        return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
    });
}

int Server::addRule(Rule rule)
{
    QRegularExpression expression = compile(rule.pattern);
    return addRule(std::move(rule), expression);
}

int Server::addRule(Rule rule, const QRegularExpression& expression)
{
    // A copy shares the compiled pattern; one for another text or options is made anew.
    QRegularExpression searched = expression.pattern() == rule.pattern
            && expression.patternOptions() == QRegularExpression::CaseInsensitiveOption
        ? expression
        : compile(rule.pattern);
    std::shared_ptr<const std::vector<Row>> rows;
    if (!rule.handler) {
        checkShape(rule.answer, rule.pattern);
        rows = std::make_shared<const std::vector<Row>>(std::move(rule.answer.rows));
        rule.answer.rows.clear();
    }
    QString required = requiredText(rule.pattern);
    const std::size_t number = m_rules.size();
    if (required.size() >= 4) {
        const quint64 start = startKey(required, 0);
        m_rulesByStart[start].push_back(number);
        m_startBits[startBit(start) / 64] |= quint64(1) << (startBit(start) % 64);
    } else
        m_rulesUnindexed.push_back(number);
    m_rules.push_back(
        { std::move(rule), std::move(searched), nullptr, 0, std::move(rows), std::move(required) });
    return int(number);
}

ParamCondition Rule::paramsIn(std::vector<std::pair<QString, std::vector<QVariant>>> values)
{
    return [values = std::move(values)](const std::vector<BoundParam>& params) {
        return std::all_of(values.begin(), values.end(), [&](const auto& wanted) {
            const auto p = std::find_if(params.begin(), params.end(),
                [&](const BoundParam& b) { return b.name.compare(wanted.first, Qt::CaseInsensitive) == 0; });
            return p != params.end()
                && std::any_of(wanted.second.begin(), wanted.second.end(),
                    [&](const QVariant& v) { return Table::sameValue(p->value, v); });
        });
    };
}

int Server::addResult(const QString& pattern, std::vector<Column> columns, std::vector<Row> rows, int limit)
{
    return addRule({ pattern, Answer::result(std::move(columns), std::move(rows)), {}, limit });
}

int Server::addAffected(const QString& pattern, int count, int limit)
{
    return addRule({ pattern, Answer::affected(count), {}, limit });
}

int Server::addError(const QString& pattern, const QString& text, int limit)
{
    return addRule({ pattern, Answer::failure(text), {}, limit });
}

int Server::addHandler(const QString& pattern, Handler handler, int limit)
{
    return addRule({ pattern, {}, std::move(handler), limit });
}

int Server::timesMatched(int rule) const
{
    return m_rules.at(std::size_t(rule)).hits;
}

Table& Server::addTable(Table table)
{
    Table& slot = m_tables[key(table.name())];
    slot = std::move(table);
    return slot;
}

Table& Server::table(const QString& name)
{
    const auto it = m_tables.find(key(name));
    if (it == m_tables.end())
        throw std::out_of_range(QStringLiteral("The server holds no table %1").arg(name).toStdString());
    return it->second;
}

bool Server::hasTable(const QString& name) const
{
    return m_tables.count(key(name)) != 0;
}

std::vector<LogEntry> Server::statements() const
{
    std::vector<LogEntry> result;
    for (const LogEntry& e : m_log) {
        if (e.kind == LogEntry::Kind::Statement)
            result.push_back(e);
    }
    return result;
}

std::vector<LogEntry> Server::statements(const QString& pattern) const
{
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    std::vector<LogEntry> result;
    for (const LogEntry& e : m_log) {
        if (e.kind == LogEntry::Kind::Statement && expression.match(e.text).hasMatch())
            result.push_back(e);
    }
    return result;
}

QStringList Server::transcript() const
{
    QStringList lines;
    for (const LogEntry& e : m_log)
        lines.append(e.line());
    return lines;
}

const QString Server::kConnectionLost = QStringLiteral("ORA-03113: fim de arquivo no canal de comunicação");

void Server::addCommitError(const QString& pattern, const QString& text, int limit)
{
    addCommitError(compile(pattern), text, limit);
}

void Server::addCommitError(const QRegularExpression& expression, const QString& text, int limit)
{
    CommitError e;
    e.expression = expression;
    e.text = text;
    e.limit = limit;
    m_commitErrors.push_back(std::move(e));
}

void Server::dropConnectionAfter(int statements)
{
    m_dropAfter = statements;
    m_dropped = statements == 0;
}

void Server::dropConnectionAt(const QString& pattern)
{
    dropConnectionAt(compile(pattern));
}

void Server::dropConnectionAt(const QRegularExpression& expression)
{
    m_dropAt = expression;
    m_dropAtSet = !expression.pattern().isEmpty();
}

void Server::reconnect()
{
    m_dropAfter = -1;
    m_dropAt = QRegularExpression();
    m_dropAtSet = false;
    m_dropped = false;
}

bool Server::lineDown(const QString& text)
{
    if (!m_dropped && m_dropAtSet && m_dropAt.match(text).hasMatch())
        m_dropped = true;
    if (m_dropped)
        return true;
    if (m_dropAfter > 0 && --m_dropAfter == 0)
        m_dropped = true; // this statement is still answered; the next ones are not
    return false;
}

QString Server::commitError(std::size_t from)
{
    for (CommitError& e : m_commitErrors) {
        if (e.limit > 0 && e.hits >= e.limit)
            continue;
        for (std::size_t i = from; i < m_log.size(); ++i) {
            if (m_log[i].kind == LogEntry::Kind::Statement && m_log[i].error.isEmpty()
                && e.expression.match(m_log[i].text).hasMatch()) {
                ++e.hits;
                return e.text;
            }
        }
    }
    return QString();
}

void Server::logEvent(int session, LogEntry::Kind kind)
{
    LogEntry entry;
    entry.kind = kind;
    entry.session = session;
    m_log.push_back(std::move(entry));
}

std::shared_ptr<Server::Shape> Server::shapeOf(const QString& sql)
{
    std::shared_ptr<Shape>& slot = m_shapes[sql];
    if (!slot) {
        // Statements built with varying text (lists of keys) must not grow the cache without end.
        if (m_shapes.size() > 4096) {
            m_shapes.clear();
            return shapeOf(sql);
        }
        slot = std::make_shared<Shape>();
        const TextFacts facts = textFacts(sql);
        slot->text = facts.text;
        slot->names = facts.names;
        slot->upper = facts.upper;
    }
    return slot;
}

std::unique_ptr<Cursor> Server::execute(
    int session, const QString& sql, const std::vector<BoundParam>& params)
{
    const std::shared_ptr<Shape> shape = shapeOf(sql);
    return execute(session, sql, *shape, params);
}

std::unique_ptr<Cursor> Server::execute(
    int session, const QString& sql, Shape& shape, const std::vector<BoundParam>& params)
{
    return execute(session, sql, shape, std::vector<BoundParam>(params));
}

std::vector<BoundParam> Server::logged(
    Shape& shape, std::vector<BoundParam>&& params, QString& error, bool* inOrder)
{
    const QStringList& names = shape.names;
    // Parameters given in the order of the text's own names (as a query binds them) are kept as
    // they are: the names are distinct, so each is its own match. A name is told equal by its
    // address first: the shape keeps the caller's copy of a name it found equal, so a statement
    // run again compares no text.
    bool same = params.size() == std::size_t(names.size());
    for (qsizetype i = 0; same && i < names.size(); ++i) {
        const QString& given = params[std::size_t(i)].name;
        if (given.constData() == names[i].constData() && given.size() == names[i].size())
            continue;
        same = given == names[i];
        if (same)
            shape.names[i] = given;
    }
    if (inOrder)
        *inOrder = same;
    if (same)
        return std::move(params);
    std::vector<BoundParam> out;
    out.reserve(names.size());
    const std::vector<int> match = sqltext::matchParameters(names, params);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (match[i] < 0) {
            error = QStringLiteral("ORA-01008: not all variables bound");
            return {};
        }
        const BoundParam& given = params[match[i]];
        out.push_back({ names[i], given.type, given.value, given.direction });
    }
    return out;
}

std::unique_ptr<Cursor> Server::execute(int session, const QString& sql, Shape& shape,
    std::vector<BoundParam>&& params, int* affected, BatchRun* batch)
{
    const std::size_t at = m_log.size();
    {
        // Made where the log keeps it, its texts copied as it is made.
        LogEntry& entry = m_log.emplace_back(LogEntry::Kind::Statement, session, sql, shape.text);
        // A later row of a batch whose first row bound the text's names in order binds them too.
        if (batch && batch->namesInOrder) {
            entry.params = std::move(params);
        } else {
            bool inOrder = false;
            entry.params = logged(shape, std::move(params), entry.error, &inOrder);
            if (batch)
                batch->namesInOrder = inOrder && batch->sameNames;
        }
    }
    // Entries are looked up again by position: a handler may log nothing, but the log may grow.
    auto fail = [&](const QString& text) -> std::unique_ptr<Cursor> {
        m_log[at].error = text;
        throw Error(text);
    };
    if (!m_log[at].error.isEmpty())
        return fail(m_log[at].error);

    // The shape outlives the call: its caller holds it, and its text never changes.
    const QString& text = shape.text;
    if (lineDown(text))
        return fail(kConnectionLost);
    RuleState* chosen = batch && batch->rule ? batch->rule : chosenRule(shape, m_log[at].params);
    if (!chosen)
        return fail(unansweredPrefix.toString() + text);
    if (batch && !batch->rule && answersAlike(shape, *chosen))
        batch->rule = chosen;
    ++chosen->hits;

    Answer answer;
    std::shared_ptr<const std::vector<Row>> rows;
    if (chosen->rule.handler) {
        // The handler reads the parameters from here, not from the log, which may grow (and move)
        // while it runs; they go back into the entry however the handler ends.
        std::vector<BoundParam> bound = std::move(m_log[at].params);
        struct GiveBack {
            std::vector<LogEntry>& log;
            std::size_t at;
            std::vector<BoundParam>& params;
            ~GiveBack() { log[at].params = std::move(params); }
        } giveBack { m_log, at, bound };
        Call call(*this, session, sql, text, chosen->expression, shape.matches,
            std::size_t(chosen - m_rules.data()), bound);
        try {
            answer = chosen->rule.handler(call);
            const QVariantMap& set = call.m_outValues;
            for (auto it = set.cbegin(); it != set.cend(); ++it) {
                bool given = false;
                for (auto a = answer.outValues.cbegin(); a != answer.outValues.cend() && !given; ++a)
                    given = a.key().compare(it.key(), Qt::CaseInsensitive) == 0;
                if (!given)
                    answer.outValues.insert(it.key(), it.value());
            }
        } catch (const Error& e) {
            m_log[at].error = e.text();
            throw;
        } catch (const std::exception& e) {
            m_log[at].error = QString::fromStdString(e.what());
            throw;
        }
        checkShape(answer, chosen->rule.pattern);
    } else if (affected) {
        // A fixed answer read where the rule keeps it: no copy of it, no cursor.
        const Answer& fixed = chosen->rule.answer;
        if (!fixed.error.isEmpty())
            return fail(fixed.error);
        // A batch's rows of inputs receive no values when the answer gives none.
        if (!batch || !batch->sameNames || !fixed.outValues.isEmpty())
            m_log[at].outValues = outValuesOf(fixed, m_log[at].params, chosen->rule.pattern);
        *affected = fixed.rowsAffected;
        return nullptr;
    } else {
        answer = chosen->rule.answer;
        rows = chosen->rows;
    }
    if (!answer.error.isEmpty())
        return fail(answer.error);
    std::vector<BoundParam> out;
    if (!batch || !batch->sameNames || !answer.outValues.isEmpty()) {
        out = outValuesOf(answer, m_log[at].params, chosen->rule.pattern);
        m_log[at].outValues = out;
    }
    return std::make_unique<ScriptedCursor>(std::move(answer.columns), std::move(rows),
        std::move(answer.rows), answer.rowsAffected, std::move(out));
}

bool Server::answersAlike(const Shape& shape, const RuleState& chosen) const
{
    if (chosen.rule.handler || chosen.rule.limit > 0 || chosen.rule.when)
        return false;
    // A candidate before it was passed over by its used-up limit (which stays used up) unless it
    // has a condition, which the next row's values may meet.
    for (const std::size_t rule : shape.candidates) {
        const RuleState& state = m_rules[rule];
        if (&state == &chosen)
            return true;
        if (state.rule.when)
            return false;
    }
    return false;
}

int Server::executeBatch(int session, const QString& sql, Shape& shape,
    std::vector<std::vector<BoundParam>>&& rows, bool sameNames)
{
    // Room for the batch's entries at once, still growing the log geometrically.
    const std::size_t needed = m_log.size() + rows.size();
    if (needed > m_log.capacity())
        m_log.reserve(std::max(needed, 2 * m_log.capacity()));
    int total = 0;
    BatchRun batch;
    batch.sameNames = sameNames;
    for (std::vector<BoundParam>& row : rows) {
        int affected = -1;
        if (const std::unique_ptr<Cursor> cursor
            = execute(session, sql, shape, std::move(row), &affected, &batch))
            affected = cursor->rowsAffected();
        total = affected < 0 || total < 0 ? -1 : total + affected;
    }
    return total;
}

} // namespace db::scripted
