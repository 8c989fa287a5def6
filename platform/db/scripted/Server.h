#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "platform/db/Connection.h"
#include "platform/db/scripted/Row.h"

namespace db::sqltext {
class NameIndex;
}

// The stand-in for the Oracle server in tests and in the sandbox: rules answer statements, small
// in-memory tables hold what handlers read and change, and a log keeps every statement and
// transaction event in order.
namespace db::scripted {

namespace patterns {
class Compiled;
}
struct SearchedText;

// The start of the error a statement meets when no rule answers it, in the screen's language; the
// statement follows it.
inline constexpr QStringView unansweredPrefix = u"Nenhuma regra do banco de testes responde à instrução: ";

// What a rule answers: a result (columns and rows), a count of rows affected, or an error whose text
// (for example "ORA-20001: ...") is thrown as db::Error unchanged. A procedure call or PL/SQL block
// also answers the values its output and input/output parameters receive, by parameter name
// (without the colon, without regard to case); each name must be a parameter of the statement. An
// input/output parameter not answered keeps its input value, an output parameter not answered is null.
struct Answer {
    std::vector<Column> columns;
    std::vector<Row> rows; // each as many values as there are columns
    int rowsAffected = -1;
    QString error; // not empty: the statement fails with this text
    QVariantMap outValues;

    static Answer result(std::vector<Column> columns, std::vector<Row> rows = {});
    // Rows given as vectors of values (a braced list goes to the overload above).
    template<typename Value>
    static Answer result(std::vector<Column> columns, const std::vector<std::vector<Value>>& rows)
    {
        return result(std::move(columns), std::vector<Row>(rows.begin(), rows.end()));
    }
    static Answer affected(int count);
    static Answer failure(const QString& text);
};

class Call;
using Handler = std::function<Answer(Call&)>;

// What a rule asks of a statement's bound parameters (one per distinct parameter, in order of
// appearance) besides its pattern.
using ParamCondition = std::function<bool(const std::vector<BoundParam>& params)>;

// A rule: a regular expression searched (not fully matched) in the statement's text with white space
// folded, without regard to case. It answers with `answer`, or with what `handler` returns when one
// is set. A rule with a limit answers only its first `limit` matches; after that it no longer matches.
// A rule with a condition matches only the statements whose bound parameters meet it, so that one
// statement can be answered by the values it binds; the others go on to the later rules, and a
// limited rule counts only the statements it answered.
struct Rule {
    QString pattern;
    Answer answer;
    Handler handler;
    int limit = 0; // 0: no limit
    ParamCondition when {};

    // A condition met when each named parameter (without the colon, without regard to case) is bound
    // to one of its values, compared as Table compares values (5 equals 5.0); a statement without
    // one of the parameters does not meet it.
    static ParamCondition paramsIn(std::vector<std::pair<QString, std::vector<QVariant>>> values);
};

// A named in-memory table. Column names are found without regard to case; values compare numerically
// when both are numbers (5 equals 5.0, a text::Decimal exactly), otherwise as QVariants; a null
// equals only a null.
// Copies share their rows until one of them changes (copy on write), so that a transaction's
// snapshot and a result being read cost nothing for the tables nobody changes. Every non-const
// member counts as a change: the mutable rows() gives rows of this table alone.
class Table {
public:
    Table();
    // The rows are moved in whole; each must have a value for every column.
    Table(QString name, std::vector<Column> columns, std::vector<Row> rows = {});

    const QString& name() const { return m_name; }
    const std::vector<Column>& columns() const { return *m_columns; }
    std::vector<Row>& rows() { return writable(); }
    const std::vector<Row>& rows() const { return *m_rows; }
    int rowCount() const { return int(m_rows->size()); }

    // The position of a column; throws std::out_of_range naming the column when there is none.
    int column(const QString& name) const;
    QVariant value(int row, const QString& column) const;
    void setValue(int row, const QString& column, const QVariant& value);

    // Adds a row; columns not named in `values` hold null. An unknown column name throws.
    void insert(const QVariantMap& values);
    // Adds a row given in column order; it must have a value for every column.
    void insert(Row row);
    // The positions of the rows whose `column` equals `value`, in order.
    std::vector<int> find(const QString& column, const QVariant& value) const;
    std::vector<int> find(const std::function<bool(const Row&)>& predicate) const;
    // Sets `changes` (column -> value) on every row whose `column` equals `value`; the count changed.
    int update(const QString& column, const QVariant& value, const QVariantMap& changes);
    // Deletes every row whose `column` equals `value`; the count deleted.
    int remove(const QString& column, const QVariant& value);
    // Deletes the rows at the given positions (as find() gives them) in one pass; the count deleted.
    // Positions out of range or given twice are ignored.
    int remove(const std::vector<int>& positions);

    // Answers with the given rows (all when `rows` is absent) and the given columns (all when empty).
    Answer select(const std::vector<int>& rows, const QStringList& columns = {}) const;
    Answer select(const QString& column, const QVariant& value, const QStringList& columns = {}) const;
    Answer selectAll(const QStringList& columns = {}) const;

    static bool sameValue(const QVariant& a, const QVariant& b);

private:
    // The rows of this table alone: copied first when a copy of the table still shares them.
    std::vector<Row>& writable();

    QString m_name;
    std::shared_ptr<const std::vector<Column>> m_columns;
    std::shared_ptr<std::vector<Row>> m_rows;
};

// One entry of the server's log.
struct LogEntry {
    enum class Kind { Statement, StartTransaction, Commit, Rollback };
    Kind kind = Kind::Statement;
    int session = 0; // the connection that sent it, numbered from 1
    QString sql; // the statement as sent
    QString text; // the statement with white space folded
    std::vector<BoundParam> params; // one per distinct parameter of the statement, in order of appearance
    QString error; // the error the statement (or the commit) raised; empty when it succeeded
    // The values the output and input/output parameters received, in the order of `params`.
    std::vector<BoundParam> outValues;

    // One printable line: "SQL: <text> [NAME=Type value, ...]", then " OUT [NAME=value, ...]" when
    // parameters received values, " -> <error>" when it failed; or "START TRANSACTION", "COMMIT",
    // "ROLLBACK" (a failed commit: "COMMIT -> <error>"). An output parameter is listed as "NAME=Type OUT"
    // among the parameters.
    QString line() const;
};

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Rules are tried in the order they were added and the first that matches answers, so a rule
    // added earlier takes precedence; a limited rule that is used up lets later rules answer.
    // Returns the rule's number for timesMatched(). An invalid pattern throws std::invalid_argument.
    int addRule(Rule rule);
    // The same with the rule's pattern made by compile() (or checked by patternError()), as a reader
    // that checks its patterns first has it: the pattern is not checked nor compiled again.
    int addRule(Rule rule, const QRegularExpression& expression);
    int addResult(const QString& pattern, std::vector<Column> columns, std::vector<Row> rows, int limit = 0);
    int addAffected(const QString& pattern, int count, int limit = 0);
    int addError(const QString& pattern, const QString& text, int limit = 0);
    int addHandler(const QString& pattern, Handler handler, int limit = 0);
    int timesMatched(int rule) const;

    // A commit fails with `text` when its transaction ran a statement the pattern finds (searched as
    // a rule's is); the failed transaction is rolled back, as the server does with one it cannot
    // commit. A limit fails only the first N such commits.
    void addCommitError(const QString& pattern, const QString& text, int limit = 0);
    // The same with a pattern compiled by compile().
    void addCommitError(const QRegularExpression& expression, const QString& text, int limit = 0);
    // The connection drops after `statements` more statements were answered: from then on every
    // statement and commit of every session fails with kConnectionLost, and the server rolls back
    // each open transaction. A negative count, or reconnect(), brings it back.
    void dropConnectionAfter(int statements);
    // The connection drops at the first statement the pattern finds: that statement is not run.
    void dropConnectionAt(const QString& pattern);
    // The same with a pattern compiled by compile().
    void dropConnectionAt(const QRegularExpression& expression);
    void reconnect();
    bool connected() const { return !m_dropped; }
    static const QString kConnectionLost;

    // A pattern as the server searches with it (without regard to case); throws
    // std::invalid_argument naming the pattern when it is no valid regular expression.
    static QRegularExpression compile(const QString& pattern);
    // Why the pattern is no valid regular expression (as QRegularExpression::errorString() says
    // it); empty when it is one. Cheaper than compiling it for a search.
    static QString patternError(const QString& pattern);

    // Adds a table, replacing one of the same name (names without regard to case).
    Table& addTable(Table table);
    // The table of that name; throws std::out_of_range naming it when there is none.
    Table& table(const QString& name);
    bool hasTable(const QString& name) const;

    const std::vector<LogEntry>& log() const { return m_log; }
    std::vector<LogEntry> statements() const;
    // The statements whose folded text the pattern finds, without regard to case.
    std::vector<LogEntry> statements(const QString& pattern) const;
    QStringList transcript() const;
    void clearLog() { m_log.clear(); }

    // The user every session reports; "NORVA" unless set.
    void setUserName(const QString& name) { m_userName = name; }
    const QString& userName() const { return m_userName; }

private:
    friend class Connection;
    class PreparedStatement;
    // What the server works out once per statement text: the text with white space folded, its
    // parameters, and the rules whose patterns find it (in rule order, with their matches; limits
    // and conditions are looked at per run). The rules whose required texts the statement holds
    // wait in `pending` and are searched with, in rule order, only as far as a run needs one more
    // candidate. Rules are only ever added, so the lists are brought up to date with the rules
    // added since.
    struct Shape {
        QString text;
        QStringList names;
        QString upper; // for the rules' required texts; empty: search every rule
        std::size_t rulesSeen = 0;
        std::vector<std::size_t> candidates;
        std::vector<std::size_t> pending; // each after every candidate
        std::size_t pendingFrom = 0; // those before it were searched with
        // The matches handlers asked for, by rule: the text is the same at every run.
        std::map<std::size_t, QRegularExpressionMatch> matches;
        // What servers with the same patterns found for this text: the first entries of `pending`
        // and whether each pattern finds the text, worked out once in the process.
        std::shared_ptr<const SearchedText> searched;
    };
    std::shared_ptr<Shape> shapeOf(const QString& sql);
    void updateCandidates(Shape& shape);
    // The rules from `from` on whose required texts the statement holds, in rule order.
    std::vector<std::size_t> rulesRequiredIn(const Shape& shape, std::size_t from) const;
    // The same number for every server holding the same patterns in the same order.
    quint64 patternsIdentity();
    quint64 m_patternsIdentity = 0;
    std::size_t m_patternsIdentityOf = 0; // the number of rules it was worked out for
    std::unique_ptr<Cursor> execute(
        int session, const QString& sql, Shape& shape, const std::vector<BoundParam>& params);
    struct RuleState;
    // What the rows of one batch share: found for its first row, taken as they are by the next.
    struct BatchRun {
        bool sameNames = false; // every row carries the first row's names, all of them inputs
        bool namesInOrder = false; // the first row's names are the text's, in its order
        RuleState* rule = nullptr; // the rule that answers every row, once known
    };
    // The same with values the log takes over. With `affected` set, a statement a fixed answer
    // answers (no handler) makes no cursor: its rows affected go to `affected` and null is returned.
    std::unique_ptr<Cursor> execute(int session, const QString& sql, Shape& shape,
        std::vector<BoundParam>&& params, int* affected = nullptr, BatchRun* batch = nullptr);
    // Runs and logs each row of a batch as execute() does, without a cursor for a row a fixed
    // answer answers; the rows affected in total (-1 when not known).
    int executeBatch(int session, const QString& sql, Shape& shape,
        std::vector<std::vector<BoundParam>>&& rows, bool sameNames);
    // The parameters as the log keeps them: one per name of the text, in its order, or empty with
    // `error` set when one has no value. `inOrder` tells whether they were given so.
    static std::vector<BoundParam> logged(
        Shape& shape, std::vector<BoundParam>&& params, QString& error, bool* inOrder = nullptr);
    // Whether `chosen` answers every later run of the statement as it answers this one: a fixed
    // answer without limit or condition, after candidates that only a used-up limit passed over.
    bool answersAlike(const Shape& shape, const RuleState& chosen) const;
    struct RuleState {
        Rule rule; // a fixed answer's rows live in `rows`
        QRegularExpression expression; // for the matches handlers ask for
        std::shared_ptr<const patterns::Compiled> code; // searched with; compiled at the first search
        int hits = 0;
        std::shared_ptr<const std::vector<Row>> rows; // shared by every cursor the rule answers
        QString required; // upper-cased text every statement it finds contains; empty: none known
    };
    // The first rule, in rule order, that finds the statement and answers it now (its limit not
    // used up, its condition met by `params`); null when none does.
    RuleState* chosenRule(Shape& shape, const std::vector<BoundParam>& params);
    // Searches the pending rules in order up to the first that finds the statement, which becomes
    // a candidate; false when none is left.
    bool searchNextCandidate(Shape& shape);

    struct CommitError {
        QRegularExpression expression;
        QString text;
        int limit = 0;
        int hits = 0;
    };

    std::unique_ptr<Cursor> execute(int session, const QString& sql, const std::vector<BoundParam>& params);
    void logEvent(int session, LogEntry::Kind kind);
    // The commit error that applies to the statements logged from `from` on, if any (counted as used).
    QString commitError(std::size_t from);
    // Counts a statement towards a drop of the connection; true when the line is down for it.
    bool lineDown(const QString& text);

    std::vector<CommitError> m_commitErrors;
    int m_dropAfter = -1; // statements still answered before the connection drops; -1: never
    QRegularExpression m_dropAt;
    bool m_dropAtSet = false; // m_dropAt has a pattern
    bool m_dropped = false;

    std::vector<RuleState> m_rules;
    // The rules by the first four characters of their required text (as a key of its code units),
    // and those whose required text is shorter or unknown.
    static quint64 startKey(const QString& text, qsizetype at);
    QHash<quint64, std::vector<std::size_t>> m_rulesByStart;
    std::vector<std::size_t> m_rulesUnindexed;
    // One bit per hash of the keys of m_rulesByStart, so that most places of a statement are
    // passed without a look-up.
    static std::size_t startBit(quint64 key);
    std::vector<quint64> m_startBits = std::vector<quint64>(1024);
    QHash<QString, std::shared_ptr<Shape>> m_shapes; // by statement text, as sent
    std::map<QString, Table> m_tables; // by upper-cased name
    std::vector<LogEntry> m_log;
    QString m_userName = QStringLiteral("NORVA");
    int m_sessions = 0;
};

// A statement being answered by a handler.
class Call {
public:
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    const QString& sql() const { return m_sql; }
    const QString& text() const { return m_text; }
    // The rule's match, for its captured groups.
    const QRegularExpressionMatch& match() const;
    const std::vector<BoundParam>& params() const { return m_params; }
    // A parameter by name (without regard to case) or by position among the statement's distinct
    // parameters; throws std::out_of_range naming it when there is none.
    const BoundParam& param(const QString& name) const;
    const BoundParam& param(int position) const;
    bool hasParam(const QString& name) const;
    QVariant value(const QString& name) const { return param(name).value; }
    // Gives an output or input/output parameter its value (merged into the handler's answer, where
    // the answer's own outValues win). Throws std::out_of_range when the statement has no such parameter.
    void setOutValue(const QString& name, const QVariant& value);
    int session() const { return m_session; }
    Server& server() const { return m_server; }
    Table& table(const QString& name) const { return m_server.table(name); }

private:
    friend class Server;
    Call(Server& server, int session, const QString& sql, const QString& text,
        const QRegularExpression& expression, std::map<std::size_t, QRegularExpressionMatch>& matches,
        std::size_t rule, const std::vector<BoundParam>& params);

    Server& m_server;
    int m_session;
    const QString& m_sql;
    const QString& m_text;
    QRegularExpression m_expression; // a copy shares the rule's compiled pattern
    std::map<std::size_t, QRegularExpressionMatch>& m_matches; // the statement's, made when first asked for
    std::size_t m_rule;
    const std::vector<BoundParam>& m_params;
    QVariantMap m_outValues;
    // The first parameter of each name, built at the first look-up by name of a long list.
    const BoundParam* findParam(const QString& name) const;
    mutable std::unique_ptr<sqltext::NameIndex> m_index;
};

// A session on a Server; several sessions may share one server, which must outlive them.
// Changes to the server's tables are immediate outside a transaction; startTransaction() snapshots
// every table and rollback() restores that snapshot, commit() keeps the changes. The snapshot is of
// the whole server, so a rollback also undoes what other sessions changed meanwhile. It shares the
// tables' rows (see Table): only a table changed during the transaction is copied, once.
// startTransaction() while a transaction is open throws; commit() and rollback() without one do nothing.
class Connection : public db::Connection {
public:
    explicit Connection(Server& server);
    ~Connection() override;

    std::unique_ptr<Cursor> execute(const QString& sql, const std::vector<BoundParam>& params) override;
    // The statement's text read and its rules found once; each run (and each row of a batch) is
    // logged and answered as a statement of its own.
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_snapshot != nullptr; }
    QString userName() const override { return m_server.userName(); }

    int session() const { return m_session; }

private:
    void restoreSnapshot();

    Server& m_server;
    int m_session;
    std::unique_ptr<std::map<QString, Table>> m_snapshot;
    std::size_t m_transactionStart = 0; // the log position where the open transaction started
};

} // namespace db::scripted
