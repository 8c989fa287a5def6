/*
 * Turns a scenario into a scripted database server that answers a module's statements. The tables
 * go in first and the rules after them, some with fixed answers and others with a handler that
 * reads or changes the tables when a statement arrives. Such a handler takes the call's bound
 * parameters, builds conditions from them and applies these to the rows. The placeholders for the
 * run's folder and the peers' addresses must be filled in before fillServer, which moves the rows
 * out of the scenario.
 */
#include "host/Sandbox.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QDateTime>
#include <QRegularExpression>

#include "host/HandOver.h"
#include "platform/text/Decimal.h"

namespace host {

namespace {

using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using db::scripted::Table;

const QString sessionTable = QStringLiteral("NORVA.NORVA_SESSION");

// A parameter the call lacks raises an error instead of passing for a null, so a rule that names a
// parameter its statement does not have fails visibly.
QVariant bound(const Call& call, const QString& param)
{
    if (!call.hasParam(param))
        throw db::Error(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(param));
    return call.value(param);
}

// The order of two values of a column and a parameter: numbers by value, dates and times by time,
// texts as written; none when either is null or they cannot be compared.
std::optional<int> order(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    // Asked first so that equality here agrees with the Equal operator: NotEqual cannot hold for
    // two values that Equal takes as the same.
    if (Table::sameValue(a, b))
        return 0;
    const auto isTime = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::QDateTime || t == QMetaType::QDate;
    };
    // One date or time is enough to compare both as times. A plain date counts as midnight, so 1
    // March comes before 1 March 08:00; a text that does not parse as a time has no order.
    if (isTime(a) || isTime(b)) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        if (!x.isValid() || !y.isValid())
            return std::nullopt;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A text on either side rules out the numeric comparison: the number 9 against the text "10"
    // is compared as "9" with "10" and comes out greater, while two numbers 9 and 10 come out
    // less.
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) {
        const std::optional<text::Decimal> x = text::Decimal::fromVariant(a);
        const std::optional<text::Decimal> y = text::Decimal::fromVariant(b);
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// An SQL LIKE pattern as an anchored expression: % any run of characters, _ any one; case counts.
QRegularExpression likePattern(const QString& pattern)
{
    // Characters other than the two wildcards are escaped, so they stand for themselves: "A.%"
    // becomes "A\..*", which matches "A.1" but not "AB1". The dot option lets % run across line
    // breaks too.
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(
        QRegularExpression::anchoredPattern(expression), QRegularExpression::DotMatchesEverythingOption);
}

// One comparison ready to be tried on many rows: the column is an index into the row, and the
// expression is filled in only for Like.
struct Condition {
    std::size_t column;
    ParamMatch::Op op;
    QVariant value;
    QRegularExpression like;
};

bool holds(const Condition& c, const QVariant& cell)
{
    using Op = ParamMatch::Op;
    // Equal leaves nulls to sameValue; with the other operators a null on either side makes the
    // condition false.
    if (c.op == Op::Equal)
        return Table::sameValue(cell, c.value);
    if (c.op == Op::Like)
        return !cell.isNull() && !c.value.isNull() && c.like.match(cell.toString()).hasMatch();
    const std::optional<int> o = order(cell, c.value);
    // No order means the condition fails, even for NotEqual: as in SQL, a null cell is not
    // "different from 5".
    if (!o)
        return false;
    switch (c.op) {
    case Op::NotEqual:
        return *o != 0;
    case Op::Less:
        return *o < 0;
    case Op::LessEqual:
        return *o <= 0;
    case Op::Greater:
        return *o > 0;
    case Op::GreaterEqual:
        return *o >= 0;
    default:
        return false;
    }
}

// Whether a row's columns meet the rule's conditions over the bound parameters; every row matches
// when it names none. A condition whose parameter is bound to its "any" value is left out.
std::function<bool(const Row&)> matcher(
    const Table& table, const Call& call, const std::vector<ParamMatch>& where)
{
    // Parameters are read and patterns compiled once here, before any row is looked at. An unbound
    // parameter therefore raises its error even when the table is empty.
    std::vector<Condition> conditions;
    for (const ParamMatch& m : where) {
        QVariant value = bound(call, m.param);
        // With an "any" value of -1, for example, binding -1 drops the condition and lets rows
        // with any value in that column through, while binding 7 keeps only those that compare
        // with 7 as the operator asks.
        if (m.any && Table::sameValue(value, *m.any))
            continue;
        QRegularExpression like;
        // Built before value is moved into the condition below.
        if (m.op == ParamMatch::Op::Like)
            like = likePattern(value.toString());
        conditions.push_back(
            { std::size_t(table.column(m.column)), m.op, std::move(value), std::move(like) });
    }
    // The function owns its conditions, so it stays usable after matcher has returned and its
    // locals are gone.
    return [conditions = std::move(conditions)](const Row& row) {
        return std::all_of(conditions.begin(), conditions.end(),
            [&](const Condition& c) { return holds(c, row[c.column]); });
    };
}

// Whether an updated column takes its parameter on this row: every guard compares the row's stored
// value or a bound value, null taken as the guard's NVL value when it gives one.
bool guardsHold(const Table& table, int row, const Call& call, const std::vector<ParamMatch::Guard>& guards)
{
    return std::all_of(guards.begin(), guards.end(), [&](const ParamMatch::Guard& g) {
        // A guard without a column tests a bound parameter instead of the stored row.
        QVariant value = g.column.isEmpty()
            ? bound(call, g.param)
            : table.rows()[std::size_t(row)][std::size_t(table.column(g.column))];
        // With an NVL value of "N", a null is tested as "N", so a guard asking for equality with
        // "N" holds.
        if (value.isNull() && g.nvl)
            value = *g.nvl;
        QRegularExpression like;
        if (g.op == ParamMatch::Op::Like)
            like = likePattern(g.value.toString());
        // The 0 only fills the column field; holds is given the value directly and does not read
        // it.
        return holds({ 0, g.op, g.value, like }, value);
    });
}

std::vector<int> chosenRows(const Table& table, const Call& call, const std::vector<ParamMatch>& where)
{
    return table.find(matcher(table, call, where));
}

// Both hand-over handlers below pick rows by this test, so the rows that are read are the same
// ones that get deleted.
bool isMarkerRow(const Row& row, int nameColumn)
{
    return row[std::size_t(nameColumn)].toString().startsWith(handOverMarker);
}

void addHandOverRules(db::scripted::Server& server)
{
    // With no values listed, the handler fills the columns from the parameters of the same names,
    // here NAME, N_VALUE and C_VALUE.
    ScenarioRule insert;
    insert.kind = ScenarioRule::Kind::Insert;
    insert.table = sessionTable;
    server.addHandler(QStringLiteral("^insert into norva\\.norva_session \\(name, n_value, c_value\\) values "
                                     "\\(:NAME, :N_VALUE, :C_VALUE\\)$"),
        tableHandler(insert));
    server.addHandler(
        QStringLiteral(
            "^select \\* from norva\\.norva_session where name like '\\*BDE\\*%' order by n_value$"),
        [](Call& call) {
            Table& table = call.table(sessionTable);
            const int name = table.column(QStringLiteral("NAME"));
            const int order = table.column(QStringLiteral("N_VALUE"));
            std::vector<int> rows = table.find([&](const Row& row) { return isMarkerRow(row, name); });
            // Row indexes are sorted, not the rows, so the table keeps its order. The sort is
            // stable: rows with equal N_VALUE come out in table order.
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                return table.rows()[std::size_t(a)][std::size_t(order)].toDouble()
                    < table.rows()[std::size_t(b)][std::size_t(order)].toDouble();
            });
            return table.select(rows);
        });
    server.addHandler(
        QStringLiteral("^delete norva\\.norva_session where name like '\\*BDE\\*%'$"), [](Call& call) {
            Table& table = call.table(sessionTable);
            const int name = table.column(QStringLiteral("NAME"));
            auto& rows = table.rows();
            // Taken before the erase, since the difference in size is the affected count.
            const auto before = rows.size();
            std::erase_if(rows, [&](const Row& row) { return isMarkerRow(row, name); });
            return Answer::affected(int(before - rows.size()));
        });
}

} // namespace

// The handler keeps its own copy of the rule, so the caller's may go, as the local one in
// addHandOverRules does. The table is looked up at each call, so a statement sees what earlier
// ones changed.
db::scripted::Handler tableHandler(const ScenarioRule& rule)
{
    return [rule](Call& call) -> Answer {
        Table& table = call.table(rule.table);
        switch (rule.kind) {
        case ScenarioRule::Kind::Select:
            return table.select(chosenRows(table, call, rule.where), rule.selectColumns);
        case ScenarioRule::Kind::Insert: {
            QVariantMap values;
            if (rule.values.empty()) {
                for (const db::BoundParam& p : call.params()) {
                    // Parameters that name no column are passed over, so a statement may bind more
                    // than the table holds.
                    const bool isColumn = std::any_of(
                        table.columns().begin(), table.columns().end(), [&](const db::Column& c) {
                            return c.name.compare(p.name, Qt::CaseInsensitive) == 0;
                        });
                    if (isColumn)
                        values.insert(p.name, p.value);
                }
            } else {
                for (const ParamMatch& m : rule.values)
                    values.insert(m.column, bound(call, m.param));
            }
            table.insert(values);
            return Answer::affected(1);
        }
        case ScenarioRule::Kind::Update: {
            // Every column's new value is decided on the row as it was, as the database does.
            const std::vector<int> rows = chosenRows(table, call, rule.where);
            for (int row : rows) {
                // Changes are gathered before any is written because guards read the stored row.
                // If A is set only when B is 1 and B is set to 2, writing B at once would make A's
                // guard see 2. An unbound parameter also throws before this row is touched.
                std::vector<std::pair<const QString*, QVariant>> changes;
                for (const ParamMatch& m : rule.values) {
                    if (m.constant)
                        changes.emplace_back(&m.column, *m.constant);
                    else if (guardsHold(table, row, call, m.when))
                        changes.emplace_back(&m.column, bound(call, m.param));
                }
                for (const auto& [column, value] : changes)
                    table.setValue(row, *column, value);
            }
            // Counts the rows the conditions chose, including those whose guards left every column
            // as it was.
            return Answer::affected(int(rows.size()));
        }
        case ScenarioRule::Kind::Delete: {
            // In one pass over the rows, keeping the others in their order.
            const auto chosen = matcher(table, call, rule.where);
            // The predicate holds only its own conditions and no row indexes, so it stays valid
            // while rows shift during the erase.
            return Answer::affected(int(std::erase_if(table.rows(), chosen)));
        }
        default:
            throw std::logic_error("not a table rule");
        }
    };
}

void putRunFolder(Scenario& scenario, const QString& folder)
{
    static const QString mark = QStringLiteral("{run}");
    for (ScenarioTable& t : scenario.tables) {
        for (db::scripted::Row& row : t.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                // A cell is replaced only when the mark is its whole text; in the dialog texts
                // below it is replaced wherever it occurs.
                if (row.typeId(c) == QMetaType::QString && row.value(c).toString() == mark)
                    row.set(c, folder);
            }
        }
    }
    // A message that names the folder (a file written there) is expected with the folder in place.
    for (DialogAnswer& dialog : scenario.dialogs) {
        dialog.text.replace(mark, folder);
        // A file chosen as "{run}/name" lies in the run's folder: a save writes nothing beside the scenario.
        if (const qsizetype at = dialog.path.indexOf(mark); at >= 0)
            dialog.path = folder + dialog.path.mid(at + mark.size());
    }
}

void putPeerAddresses(Scenario& scenario, const std::vector<std::pair<QString, QString>>& addresses)
{
    if (addresses.empty())
        return;
    const QString opening = QStringLiteral("{peer ");
    std::vector<std::pair<QString, QString>> marks; // "{peer NAME}", the address
    marks.reserve(addresses.size());
    // The closing brace belongs to the mark, so a peer named "a" does not match "{peer ab}".
    for (const auto& [name, address] : addresses)
        marks.emplace_back(opening + name + QLatin1Char('}'), address);
    for (ScenarioTable& t : scenario.tables) {
        for (db::scripted::Row& row : t.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row.typeId(c) != QMetaType::QString)
                    continue;
                const QString text = row.value(c).toString();
                if (!text.startsWith(opening))
                    continue;
                for (const auto& [mark, address] : marks) {
                    if (text.startsWith(mark)) {
                        row.set(c, address + text.mid(mark.size()));
                        break;
                    }
                }
            }
        }
    }
}

namespace {

// The tables (whose rows move into the server), then the rules in the order given.
void addTablesAndRules(
    db::scripted::Server& server, std::vector<ScenarioTable>& tables, std::vector<ScenarioRule>& rules)
{
    for (ScenarioTable& t : tables) {
        // The reader gave every row a value for each column: the rows move in whole.
        Table table(t.name, t.columns);
        table.rows() = std::exchange(t.rows, {});
        server.addTable(std::move(table));
    }
    // The reader compiled each pattern when it checked it; a rule made otherwise is compiled here.
    const auto compiled = [](const ScenarioRule& rule) {
        return rule.expression.pattern() == rule.pattern ? rule.expression
                                                         : db::scripted::Server::compile(rule.pattern);
    };
    for (ScenarioRule& rule : rules) {
        const auto add = [&](db::scripted::Answer answer, db::scripted::Handler handler) {
            db::scripted::Rule added { rule.pattern, std::move(answer), std::move(handler), rule.limit };
            // The extra parameter condition is set only when the rule has one.
            if (!rule.when.empty())
                added.when = db::scripted::Rule::paramsIn(rule.when);
            server.addRule(std::move(added), rule.expression);
        };
        switch (rule.kind) {
        case ScenarioRule::Kind::Result:
            // The rows are moved into the answer, so the rule keeps its columns but not its rows.
            add(db::scripted::Answer::result(rule.columns, std::exchange(rule.rows, {})), {});
            break;
        case ScenarioRule::Kind::Affected: {
            db::scripted::Answer answer = db::scripted::Answer::affected(rule.affected);
            answer.outValues = rule.outValues;
            add(std::move(answer), {});
            break;
        }
        case ScenarioRule::Kind::Error:
            add(db::scripted::Answer::failure(rule.error), {});
            break;
        // This kind and Disconnect pass the server an expression without the pattern text that add
        // supplies, so it has to be compiled by now.
        case ScenarioRule::Kind::CommitError:
            server.addCommitError(compiled(rule), rule.error, rule.limit);
            break;
        case ScenarioRule::Kind::Disconnect:
            server.dropConnectionAt(compiled(rule));
            break;
        // The remaining kinds work on tables and are answered by a handler at call time, not by an
        // answer fixed here.
        default:
            add({}, tableHandler(rule));
            break;
        }
    }
}

} // namespace

void fillServer(db::scripted::Server& server, Scenario& scenario)
{
    for (const auto& [name, value] : scenario.params) {
        if (name == QLatin1String("USER NAME"))
            server.setUserName(value);
    }
    // The hand-over table is made before the rules, which may read it.
    std::vector<ScenarioRule> rules = std::exchange(scenario.rules, {});
    std::vector<ScenarioRule> none;
    // Tables only, with an empty rule list; the rules follow in a second pass once the hand-over
    // table is there.
    addTablesAndRules(server, scenario.tables, none);
    // A scenario that brings its own session table keeps it, with its columns and rows.
    if (!server.hasTable(sessionTable)) {
        server.addTable(Table(sessionTable,
            { { QStringLiteral("NAME"), db::FieldType::String },
                { QStringLiteral("N_VALUE"), db::FieldType::Float },
                { QStringLiteral("C_VALUE"), db::FieldType::String } }));
    }
    std::vector<ScenarioTable> noTables;
    addTablesAndRules(server, noTables, rules);
    // The rules go back to the scenario, though Result rules have given up their rows.
    scenario.rules = std::move(rules);
    addHandOverRules(server);
}

// A data source gets just its tables and rules: no user name, hand-over table or hand-over
// statements.
void fillDataSource(db::scripted::Server& server, ScenarioDatabase& source)
{
    addTablesAndRules(server, source.tables, source.rules);
}

void fillServer(db::scripted::Server& server, Scenario&& scenario)
{
    // A named rvalue reference is an lvalue, so this calls the overload above and not itself.
    fillServer(server, scenario);
}

} // namespace host
