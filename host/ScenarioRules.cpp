// The scenario's statement rules: what a rule matches (its pattern, its conditions on the bound
// parameters) and what it answers.

#include <algorithm>
#include <string_view>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "host/Scenario.h"
#include "host/ScenarioReader_p.h"
#include "platform/db/scripted/Server.h"

namespace host::detail {

namespace {

// Names compare without regard to letter case; case folding keeps a text's length, so names of
// other lengths differ without being folded.
bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

} // namespace

// Returns the first table whose name matches, or null when there is none. The pointer leads into
// the caller's vector, so it holds only while that vector is neither changed nor destroyed;
// readRule() uses it just for the length of its own call.
const ScenarioTable* findTable(const std::vector<ScenarioTable>& tables, const QString& name)
{
    for (const auto& t : tables) {
        if (sameName(t.name, name))
            return &t;
    }
    return nullptr;
}

// Uses the same case-blind comparison as findTable(), so "id" in a rule finds a column declared as
// "ID". The readers keep the rule's own spelling, so later comparisons of those names must be
// case-blind too.
bool hasColumn(const std::vector<db::Column>& columns, const QString& name)
{
    return std::any_of(
        columns.begin(), columns.end(), [&](const db::Column& c) { return sameName(c.name, name); });
}

// The built-in hand-over table, as the sandbox holds it.
const std::vector<db::Column>& sessionColumns()
{
    // Built on the first call and kept until the program ends, which is why readRule() may hold a
    // pointer to it in the same way as to a declared table's columns.
    static const std::vector<db::Column> columns = { { "NAME", db::FieldType::String },
        { "N_VALUE", db::FieldType::Float }, { "C_VALUE", db::FieldType::String } };
    return columns;
}

namespace {

// This one list gives readOp() both the spellings it accepts and the operator each stands for, so
// an operator added here is accepted and translated without any other change in this file.
const std::vector<std::pair<QString, ParamMatch::Op>>& matchOps()
{
    static const std::vector<std::pair<QString, ParamMatch::Op>> ops
        = { { "=", ParamMatch::Op::Equal }, { "<>", ParamMatch::Op::NotEqual }, { "<", ParamMatch::Op::Less },
              { "<=", ParamMatch::Op::LessEqual }, { ">", ParamMatch::Op::Greater },
              { ">=", ParamMatch::Op::GreaterEqual }, { "like", ParamMatch::Op::Like } };
    return ops;
}

// The name may be written with or without the bind marker: ":P_ID" and "P_ID" both give "P_ID".
// Just one leading colon is removed, so "::X" becomes ":X".
QString paramName(const Reader& r, const QJsonValue& value, const QString& at)
{
    QString param = r.string(value, at);
    if (param.startsWith(QLatin1Char(':')))
        param.remove(0, 1);
    return param;
}

ParamMatch::Op readOp(const Reader& r, const QJsonValue& value, const QString& at)
{
    QStringList names;
    for (const auto& [name, op] : matchOps())
        names.append(name);
    // The accepted names go to choice() so that it can test the text against them; the loop below
    // then turns the chosen name into its operator by exact comparison.
    const QString name = r.choice(value, at, names);
    for (const auto& [known, op] : matchOps()) {
        if (known == name)
            return op;
    }
    // Reached only if the name is not in matchOps(); the loop returns for each name that is.
    return ParamMatch::Op::Equal;
}

// One condition written as an object: {"param": "P", "op": ">=", "any": 0}.
ParamMatch readCondition(const Reader& r, const QJsonValue& value, const QString& at, const QString& column)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "param", "op", "any" });
    ParamMatch m;
    m.column = column;
    // required() is evaluated as an argument, so it runs before paramName() reads the value, and
    // the path it returns is the one paramName() reports under.
    m.param = paramName(r, object["param"], r.required(object, at, "param"));
    if (object.contains("op"))
        m.op = readOp(r, object["op"], Reader::member(at, "op"));
    // The test is for presence, not for a value: {"any": null} assigns a null variant, while
    // leaving "any" out keeps the field's default.
    if (object.contains("any"))
        m.any = object["any"].toVariant();
    return m;
}

// One guard of an updated column: {"column": "C", "op": "<>", "value": 1, "nvl": 0}, or the same
// with "param" in place of "column".
ParamMatch::Guard readGuard(const Reader& r, const QJsonValue& value, const QString& at,
    const std::vector<db::Column>& columns, const QString& table)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "column", "param", "op", "value", "nvl" });
    ParamMatch::Guard g;
    // Comparing the two tests for equality refuses both bad cases at once: neither member given
    // (false == false) and both given (true == true). After it, the else branch below can take
    // "param" as present.
    if (object.contains("column") == object.contains("param"))
        r.fail(at, QStringLiteral("needs one of \"column\" or \"param\""));
    if (object.contains("column")) {
        const QString columnPath = Reader::member(at, "column");
        g.column = r.string(object["column"], columnPath);
        if (!hasColumn(columns, g.column))
            r.fail(columnPath, QStringLiteral("the table %1 has no column %2").arg(table, g.column));
    } else {
        g.param = paramName(r, object["param"], Reader::member(at, "param"));
    }
    if (object.contains("op"))
        g.op = readOp(r, object["op"], Reader::member(at, "op"));
    // There is no presence test here: a guard without "value" reads an undefined JSON value, which
    // becomes an invalid QVariant. A written null becomes a null variant.
    g.value = object[QLatin1String("value")].toVariant();
    // Set only when written, so that a guard without "nvl" keeps the field's default.
    if (object.contains("nvl"))
        g.nvl = object["nvl"].toVariant();
    return g;
}

// An updated column written as an object: {"param": "P", "when": [guard, ...]}, or a fixed
// {"value": V}.
ParamMatch readGuardedSet(const Reader& r, const QJsonValue& value, const QString& at, const QString& column,
    const std::vector<db::Column>& columns, const QString& table)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "param", "when", "value" });
    ParamMatch m;
    m.column = column;
    // The fixed form is settled first and returns early, leaving param and when empty. {"value":
    // 5} stores 5 in constant; {"value": 5, "param": "P"} is refused, since the column would have
    // two sources.
    if (object.contains("value")) {
        if (object.contains("param") || object.contains("when"))
            r.fail(at, QStringLiteral("a fixed \"value\" takes no \"param\" nor \"when\""));
        m.constant = object["value"].toVariant();
        return m;
    }
    m.param = paramName(r, object["param"], r.required(object, at, "param"));
    // In the parameter form "when" is mandatory and may not be empty. An update that sets a column
    // from a parameter without a condition is written as a plain name, which readMatches() handles
    // itself.
    const QString whenPath = r.required(object, at, "when");
    const QJsonArray guards = r.array(object["when"], whenPath);
    if (guards.isEmpty())
        r.fail(whenPath, QStringLiteral("must hold at least one condition"));
    for (qsizetype i = 0; i < guards.size(); ++i)
        m.when.push_back(readGuard(r, guards[i], Reader::index(whenPath, i), columns, table));
    return m;
}

// The columns of a rule's "where" ("conditions": a parameter's name, a condition object or a list
// of them per column) or of its "values" and "set" (a parameter's name per column; an update's
// column may instead take a guarded parameter).
std::vector<ParamMatch> readMatches(const Reader& r, const QJsonValue& value, const QString& path,
    const std::vector<db::Column>& columns, const QString& table, bool conditions = false,
    bool guards = false)
{
    const QJsonObject object = r.object(value, path);
    std::vector<ParamMatch> matches;
    // QJsonObject walks its keys in sorted order, so the matches come out by column name and not
    // in the order in which the scenario wrote them.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = Reader::member(path, it.key());
        if (!hasColumn(columns, it.key()))
            r.fail(at, QStringLiteral("the table %1 has no column %2").arg(table, it.key()));
        // The two flags decide which object form is legal. "where" passes conditions, "set" passes
        // guards and an insert's "values" passes neither, so there an object falls to the last
        // branch and is read as a parameter's name.
        if (conditions && it.value().isObject()) {
            matches.push_back(readCondition(r, it.value(), at, it.key()));
        } else if (conditions && it.value().isArray()) {
            const QJsonArray list = it.value().toArray();
            if (list.isEmpty())
                r.fail(at, QStringLiteral("must hold at least one condition"));
            // Each list item becomes a match of its own with the same column. {"N": [{"param":
            // "LO", "op": ">="}, {"param": "HI", "op": "<="}]} gives two entries for N, so the
            // result can be longer than the object and a column may appear more than once.
            for (qsizetype i = 0; i < list.size(); ++i)
                matches.push_back(readCondition(r, list[i], Reader::index(at, i), it.key()));
        } else if (guards && it.value().isObject()) {
            matches.push_back(readGuardedSet(r, it.value(), at, it.key(), columns, table));
        } else {
            ParamMatch m;
            m.column = it.key();
            m.param = paramName(r, it.value(), at);
            matches.push_back(std::move(m));
        }
    }
    return matches;
}

// A rule's "when": {"PARAM": value} or {"PARAM": [value, ...]}, each value a text or a number.
std::vector<std::pair<QString, std::vector<QVariant>>> readWhen(
    const Reader& r, const QJsonValue& value, const QString& path)
{
    const QJsonObject object = r.object(value, path);
    if (object.isEmpty())
        r.fail(path, QStringLiteral("must name at least one parameter"));
    std::vector<std::pair<QString, std::vector<QVariant>>> when;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = Reader::member(path, it.key());
        // The key is copied so that its colon can be removed while the path in error messages
        // keeps the key as written. A key of ":" alone ends up empty and is refused below.
        QString param = it.key();
        if (param.startsWith(QLatin1Char(':')))
            param.remove(0, 1);
        if (param.isEmpty())
            r.fail(at, QStringLiteral("names no parameter"));
        // A single value is wrapped in a list so that both forms share the loop: {"P": 3} and
        // {"P": [3]} give the same result.
        const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray { it.value() };
        if (list.isEmpty())
            r.fail(at, QStringLiteral("must hold at least one value"));
        std::vector<QVariant> values;
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Booleans, nulls, objects and nested lists are refused. The index goes into the path
            // only when the scenario really wrote a list; for a wrapped single value it would
            // point at an item that does not exist in the text.
            if (!list[i].isString() && !list[i].isDouble())
                r.fail(it.value().isArray() ? Reader::index(at, i) : at,
                    QStringLiteral("must be a text or a number"));
            values.push_back(list[i].toVariant());
        }
        when.emplace_back(std::move(param), std::move(values));
    }
    return when;
}

} // namespace

// Checks run from general to particular: member names, the pattern, exactly one answer, then
// members that do not fit that answer. Only then does the branch for the answer fill in its
// fields. The branches depend on this order, as they do not look again for members of other
// answers. The tables must already be read, because table rules check their column names against
// them.
ScenarioRule readRule(
    const Reader& r, const QJsonValue& value, const QString& at, const std::vector<ScenarioTable>& tables)
{
    // The member lists are read for every rule of a scenario: built once.
    static const QStringList members { "pattern", "columns", "rows", "affected", "error", "select", "insert",
        "update", "delete", "where", "fields", "values", "set", "limit", "out", "commit_error", "disconnect",
        "when" };
    // The member that gives the answer also names its kind. A new answer must be listed here and
    // in members, and needs its own branch before the table lookup unless its value is a table's
    // name.
    static const QStringList answers { "columns", "affected", "error", "select", "insert", "update", "delete",
        "commit_error", "disconnect" };
    // Members that belong to one answer only.
    static const std::vector<std::pair<QString, QStringList>> belongs { { "rows", { "columns" } },
        { "where", { "select", "update", "delete" } }, { "fields", { "select" } }, { "values", { "insert" } },
        { "set", { "update" } }, { "out", { "affected" } } };
    const QJsonObject rule = r.object(value, at);
    r.onlyMembers(rule, at, members);
    const QStringList keys = rule.keys();
    ScenarioRule out;
    const QString patternPath = r.required(rule, at, "pattern");
    out.pattern = r.string(rule["pattern"], patternPath);
    // The pattern is tested before the expression is built from it, so a bad one is reported at
    // its own path with the reason.
    const QString error = db::scripted::Server::patternError(out.pattern);
    if (!error.isEmpty())
        r.fail(patternPath, QStringLiteral("not a valid regular expression: %1").arg(error));
    out.expression = QRegularExpression(out.pattern, QRegularExpression::CaseInsensitiveOption);
    if (keys.contains(QLatin1String("limit")))
        out.limit = r.whole(rule["limit"], Reader::member(at, "limit"), 1);

    QStringList given;
    for (const QString& a : answers) {
        if (keys.contains(a))
            given.append(a);
    }
    // given.first() below needs a non-empty list, so this relies on fail() not returning. A rule
    // with both "select" and "error" is refused here, with both names in the message.
    if (given.size() != 1) {
        r.fail(at,
            given.isEmpty() ? QStringLiteral("needs one answer: %1").arg(typeList(answers))
                            : QStringLiteral("has more than one answer: %1").arg(typeList(given)));
    }
    const QString kind = given.first();
    if (rule.contains("when")) {
        const QString whenPath = Reader::member(at, "when");
        // "when" is kept out of the belongs table because it suits all answers but these two;
        // listing the owners there would mean naming the other seven.
        if (kind == QLatin1String("commit_error") || kind == QLatin1String("disconnect"))
            r.fail(whenPath, QStringLiteral("does not go with \"%1\"").arg(kind));
        out.when = readWhen(r, rule["when"], whenPath);
    }
    // For {"select": "T", "set": {...}} the kind is "select" while "set" belongs to "update"
    // alone, so the rule is refused at the path of "set".
    for (const auto& [name, owners] : belongs) {
        if (keys.contains(name) && !owners.contains(kind))
            r.fail(Reader::member(at, name), QStringLiteral("does not go with \"%1\"").arg(kind));
    }

    if (kind == QLatin1String("columns")) {
        out.kind = ScenarioRule::Kind::Result;
        // The columns are read before the rows because readRows() takes them to interpret the
        // cells. Without "rows" the result has its columns and no row.
        out.columns = readColumns(r, rule["columns"], Reader::member(at, "columns"));
        if (rule.contains("rows"))
            out.rows = readRows(r, rule["rows"], Reader::member(at, "rows"), out.columns);
        return out;
    }
    if (kind == QLatin1String("affected")) {
        out.kind = ScenarioRule::Kind::Affected;
        out.affected = r.whole(rule["affected"], Reader::member(at, "affected"), 0);
        if (rule.contains("out")) {
            const QString outPath = Reader::member(at, "out");
            const QJsonObject values = r.object(rule["out"], outPath);
            for (auto it = values.begin(); it != values.end(); ++it) {
                // Null is allowed here, unlike in "when", so an out value can be given as null.
                if (!it->isString() && !it->isDouble() && !it->isNull())
                    r.fail(Reader::member(outPath, it.key()),
                        QStringLiteral("must be a text, a number or null"));
                out.outValues.insert(it.key(), it->toVariant());
            }
        }
        return out;
    }
    if (kind == QLatin1String("error")) {
        out.kind = ScenarioRule::Kind::Error;
        out.error = r.string(rule["error"], Reader::member(at, "error"));
        return out;
    }
    if (kind == QLatin1String("commit_error")) {
        out.kind = ScenarioRule::Kind::CommitError;
        out.error = r.string(rule["commit_error"], Reader::member(at, "commit_error"));
        return out;
    }
    if (kind == QLatin1String("disconnect")) {
        // The member's presence alone has already chosen this answer, so "disconnect": false would
        // still select it; anything but true is refused.
        if (!rule["disconnect"].isBool() || !rule["disconnect"].toBool())
            r.fail(Reader::member(at, "disconnect"), QStringLiteral("must be true"));
        if (rule.contains("limit"))
            r.fail(Reader::member(at, "limit"), QStringLiteral("does not go with \"disconnect\""));
        out.kind = ScenarioRule::Kind::Disconnect;
        return out;
    }

    const QString tablePath = Reader::member(at, kind);
    // Just the four table answers get this far, and for them the member named by kind holds the
    // table's name: {"delete": "T"} gives kind "delete" and table "T".
    out.table = r.string(rule[kind], tablePath);
    // Declared tables are searched first, so a scenario that declares a table under the session
    // table's name gets its own columns. The pointer is dereferenced below without a test, which
    // again relies on fail() not returning.
    const std::vector<db::Column>* columns = nullptr;
    if (const ScenarioTable* t = findTable(tables, out.table))
        columns = &t->columns;
    else if (out.table.compare(sessionTableName(), Qt::CaseInsensitive) == 0)
        columns = &sessionColumns();
    else
        r.fail(tablePath, QStringLiteral("no table named %1 is declared in \"tables\"").arg(out.table));

    // No test of the kind is needed: "where" on an insert was refused by the belongs check.
    // Without the member the conditions stay empty.
    if (rule.contains("where"))
        out.where = readMatches(r, rule["where"], Reader::member(at, "where"), *columns, out.table, true);
    if (kind == QLatin1String("select")) {
        out.kind = ScenarioRule::Kind::Select;
        if (rule.contains("fields")) {
            const QString fieldsPath = Reader::member(at, "fields");
            const QJsonArray fields = r.array(rule["fields"], fieldsPath);
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const QString name = r.string(fields[i], Reader::index(fieldsPath, i));
                if (!hasColumn(*columns, name))
                    r.fail(Reader::index(fieldsPath, i),
                        QStringLiteral("the table %1 has no column %2").arg(out.table, name));
                // Fields keep the order and spelling of the rule, repeats included. Without
                // "fields" the list stays empty.
                out.selectColumns.append(name);
            }
        }
    } else if (kind == QLatin1String("insert")) {
        out.kind = ScenarioRule::Kind::Insert;
        if (rule.contains("values"))
            out.values = readMatches(r, rule["values"], Reader::member(at, "values"), *columns, out.table);
    } else if (kind == QLatin1String("update")) {
        out.kind = ScenarioRule::Kind::Update;
        const QString setPath = r.required(rule, at, "set");
        // The flags are conditions off and guards on, so an object here is read by
        // readGuardedSet() and a list is not accepted.
        out.values = readMatches(r, rule["set"], setPath, *columns, out.table, false, true);
        if (out.values.empty())
            r.fail(setPath, QStringLiteral("must name at least one column"));
    } else {
        // By elimination this is "delete". A further table answer needs its branch before this
        // one, or it would be read as a delete.
        out.kind = ScenarioRule::Kind::Delete;
    }
    return out;
}

} // namespace host::detail

namespace host {

namespace {

// The words must be upper case, because holdsAsciiWord() raises only the name's letters. Each
// alternative of the expression in isSecretColumn() must contain one of them; CLIENT_SECRET is
// covered by SECRET. An alternative added there without its word here would not match ASCII names.
constexpr std::string_view kSecretWords[] = { "SENHA", "PASSWORD", "TOKEN", "SECRET" };

// Whether the name holds the upper-case ASCII word in any letter case.
bool holdsAsciiWord(QStringView name, std::string_view word)
{
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    // The sum is signed, so a name shorter than the word ends the loop at once: for "ab" and
    // "TOKEN", 0 + 5 <= 2 is false. It also keeps at + i inside the name in the loop below.
    for (qsizetype at = 0; at + qsizetype(word.size()) <= name.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && upper(name[at + qsizetype(i)].unicode()) == char16_t(word[i]))
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

} // namespace

bool isSecretColumn(const QString& name)
{
    // Every secret name holds one of these words: an ASCII name without any of them is not one.
    // (Other names go to the expression, whose case-blind match also takes letters such as the
    // long s and the Kelvin sign.)
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    // This is a screen that spares most plain names the expression; it does not decide that a name
    // is secret. "CITY" stops here, while "TOKENS" holds a word and goes on to the expression,
    // which must match the whole name and refuses it. An empty name counts as ASCII without a word
    // and gives false.
    if (ascii && !std::any_of(std::begin(kSecretWords), std::end(kSecretWords), [&](std::string_view word) {
            return holdsAsciiWord(name, word);
        }))
        return false;
    static const QRegularExpression secret(
        QStringLiteral(R"(^(?:SENHA\w*|\w*_SENHA|PASSWORD|TOKEN|SECRET|(?:\w+_)?CLIENT_SECRET)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

namespace {

// Column names repeat from table to table and rule to rule: each is matched once.
bool isSecretColumnName(const QString& name, QHash<QString, bool>& seen)
{
    // The cache is keyed by the exact spelling, so "Token" and "TOKEN" take two entries with the
    // same answer.
    const auto it = seen.constFind(name);
    if (it != seen.constEnd())
        return *it;
    return *seen.insert(name, isSecretColumn(name));
}

void addSecrets(const std::vector<db::Column>& columns, const std::vector<db::scripted::Row>& rows,
    QStringList& out, QHash<QString, bool>& seen)
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The name is tested before any row is touched, so the rows are walked only for secret
        // columns, however large the table.
        if (!isSecretColumnName(columns[c].name, seen))
            continue;
        for (const db::scripted::Row& row : rows) {
            // A row may hold fewer cells than there are columns; the missing ones are skipped
            // instead of being read past the row's end.
            if (c >= row.size())
                continue;
            const QVariant value = row[c];
            // Values are collected as text, so a number 42 is listed as "42". Null and empty
            // values carry nothing to list, and a text already in the list is not added again;
            // that comparison is case-sensitive.
            if (!value.isNull() && !value.toString().isEmpty() && !out.contains(value.toString()))
                out.append(value.toString());
        }
    }
}

void addSecrets(const std::vector<ScenarioTable>& tables, const std::vector<ScenarioRule>& rules,
    QStringList& out, QHash<QString, bool>& seen)
{
    for (const ScenarioTable& table : tables)
        addSecrets(table.columns, table.rows, out, seen);
    // Only readRule()'s "columns" answer fills a rule's columns and rows; for rules of other kinds
    // both are empty and this adds nothing.
    for (const ScenarioRule& rule : rules)
        addSecrets(rule.columns, rule.rows, out, seen);
}

} // namespace

// Lists each secret text once over the whole scenario, in the order found: its own tables and
// rules first, then those of each database. One list and one name cache serve all the calls, so
// repeats are dropped across databases as well.
QStringList secretValues(const Scenario& scenario)
{
    QStringList out;
    QHash<QString, bool> seen;
    addSecrets(scenario.tables, scenario.rules, out, seen);
    for (const ScenarioDatabase& database : scenario.databases)
        addSecrets(database.tables, database.rules, out, seen);
    return out;
}

} // namespace host
