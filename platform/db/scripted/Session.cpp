/*
 * Gives handlers access to one statement's text, regular expression match and bound values, and
 * carries a session's statements and transactions to the server it shares with other sessions.
 * Statements, prepared or not, are forwarded to the server with the session's number, while out
 * values gather in the call that a handler answers. A transaction works directly on the server's
 * tables: opening one sets a copy of them aside, a commit drops that copy, and a rollback or
 * failed commit puts it back. The server's log records these steps, and the position noted at the
 * start tells the commit check which entries belong to the transaction.
 */
#include <map>
#include <stdexcept>

#include "platform/db/SqlText.h"
#include "platform/db/scripted/Server.h"

// What a handler sees of the statement it answers, and the sessions that send statements and
// hold transactions.
namespace db::scripted {

namespace {

// Names equal without regard to case; those of another length never are, and most are written
// alike, which is told without folding.
bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

} // namespace

// ---- Call

Call::Call(Server& server, int session, const QString& sql, const QString& text,
    const QRegularExpression& expression, std::map<std::size_t, QRegularExpressionMatch>& matches,
    std::size_t rule, const std::vector<BoundParam>& params)
    : m_server(server)
    , m_session(session)
    , m_sql(sql)
    , m_text(text)
    , m_expression(expression)
    , m_matches(matches)
    , m_rule(rule)
    , m_params(params)
{
}

// Runs the expression on the first request and keeps the result under the rule's number in a map
// that outlives this function. A later request for the same rule finds it there, and since
// std::map nodes don't move, the returned reference survives matches added for other rules.
const QRegularExpressionMatch& Call::match() const
{
    auto found = m_matches.find(m_rule);
    if (found == m_matches.end())
        found = m_matches.emplace(m_rule, m_expression.match(m_text)).first;
    return found->second;
}

Call::~Call() = default;

// Returns null for an unknown name; param() turns that into an exception and hasParam() into
// false. With duplicate names the first one bound wins on either path.
const BoundParam* Call::findParam(const QString& name) const
{
    // Handlers read a long list of bound values by name: past a few parameters, through an index
    // of the first of each name.
    constexpr std::size_t kIndexedFrom = 8;
    // Seven parameters are scanned, eight go through the index. It is built once per call and
    // holds positions, so the parameter list must not change afterwards.
    if (m_params.size() >= kIndexedFrom) {
        if (!m_index) {
            m_index = std::make_unique<sqltext::NameIndex>(m_params.size());
            for (std::size_t k = 0; k < m_params.size(); ++k)
                m_index->insert(m_params[k].name, int(k));
        }
        const int found = m_index->value(name);
        return found < 0 ? nullptr : &m_params[std::size_t(found)];
    }
    for (const BoundParam& p : m_params) {
        if (sameName(p.name, name))
            return &p;
    }
    return nullptr;
}

const BoundParam& Call::param(const QString& name) const
{
    if (const BoundParam* p = findParam(name))
        return *p;
    throw std::out_of_range(QStringLiteral("The statement has no parameter :%1").arg(name).toStdString());
}

// Positions count from zero. The negative test has to come before the cast, which would turn -1
// into a huge unsigned number.
const BoundParam& Call::param(int position) const
{
    if (position < 0 || std::size_t(position) >= m_params.size())
        throw std::out_of_range(
            QStringLiteral("The statement has no parameter number %1").arg(position).toStdString());
    return m_params[position];
}

// Throws if the statement has no such parameter. The value is filed under the name as it was
// bound, so setting "ID" and then "id" for a parameter bound as "Id" leaves one entry, not two.
void Call::setOutValue(const QString& name, const QVariant& value)
{
    const BoundParam& p = param(name);
    m_outValues.insert(p.name, value);
}

bool Call::hasParam(const QString& name) const
{
    return findParam(name) != nullptr;
}

// ---- Connection

Connection::Connection(Server& server)
    : m_server(server)
    , m_session(++server.m_sessions)
{
}

Connection::~Connection() = default;

std::unique_ptr<Cursor> Connection::execute(const QString& sql, const std::vector<BoundParam>& params)
{
    return m_server.execute(m_session, sql, params);
}

class Server::PreparedStatement : public Statement {
public:
    // The shape is worked out once here and handed to each execution, which therefore doesn't
    // derive it from the text again. Server is held by reference and must outlive the statement.
    PreparedStatement(Server& server, int session, const QString& sql)
        : m_server(server)
        , m_session(session)
        , m_sql(sql)
        , m_shape(server.shapeOf(sql))
    {
    }
    std::unique_ptr<Cursor> execute(const std::vector<BoundParam>& params) override
    {
        return m_server.execute(m_session, m_sql, *m_shape, params);
    }
    std::unique_ptr<Cursor> executeOwned(std::vector<BoundParam>&& params) override
    {
        return m_server.execute(m_session, m_sql, *m_shape, std::move(params));
    }
    // The caller keeps its rows, so they are copied before going down the path that consumes them.
    int executeBatch(const std::vector<std::vector<BoundParam>>& rows) override
    {
        return executeBatchOwned(std::vector<std::vector<BoundParam>>(rows));
    }
    int executeBatchOwned(std::vector<std::vector<BoundParam>>&& rows) override
    {
        return m_server.executeBatch(m_session, m_sql, *m_shape, std::move(rows), false);
    }
    int executeBatchSameNames(std::vector<std::vector<BoundParam>>&& rows) override
    {
        return m_server.executeBatch(m_session, m_sql, *m_shape, std::move(rows), true);
    }

private:
    Server& m_server;
    int m_session;
    QString m_sql;
    std::shared_ptr<Shape> m_shape;
};

std::unique_ptr<Statement> Connection::prepare(const QString& sql)
{
    return std::make_unique<Server::PreparedStatement>(m_server, m_session, sql);
}

void Connection::startTransaction()
{
    if (m_snapshot)
        throw Error(QStringLiteral("A transaction is already open"));
    if (m_server.m_dropped)
        throw Error(Server::kConnectionLost);
    // Copying the map is cheap for large tables: a copied Table shares its rows until one side
    // writes, and Table::writable() then clones them.
    m_snapshot = std::make_unique<std::map<QString, Table>>(m_server.m_tables);
    m_server.logEvent(m_session, LogEntry::Kind::StartTransaction);
    // Taken after the start is logged, so the start entry itself lies before the range that
    // commitError() is given.
    m_transactionStart = m_server.m_log.size();
}

void Connection::commit()
{
    if (!m_snapshot)
        return;
    // Worked out before the commit is logged, so the check doesn't meet the commit's own entry.
    // That entry must still be the last in the log when the error is attached below.
    QString error = m_server.m_dropped ? Server::kConnectionLost : m_server.commitError(m_transactionStart);
    m_server.logEvent(m_session, LogEntry::Kind::Commit);
    if (!error.isEmpty()) {
        // What the server could not commit is gone: the session holds no transaction afterwards.
        m_server.m_log.back().error = error;
        restoreSnapshot();
        throw Error(error);
    }
    // The changes are already in the server's tables; letting go of the snapshot also ends the
    // sharing that would make the next write clone rows.
    m_snapshot.reset();
}

void Connection::rollback()
{
    if (!m_snapshot)
        return;
    const bool lost = m_server.m_dropped;
    restoreSnapshot();
    m_server.logEvent(m_session, LogEntry::Kind::Rollback);
    // The server rolled the work back itself; the client hears that the line is down.
    if (lost)
        m_server.m_log.back().error = Server::kConnectionLost;
}

// Needs an open snapshot and uses it up. With A and B saved and A and C present now, A is assigned
// in place, C is erased and B is added again.
void Connection::restoreSnapshot()
{
    // Restored table by table, so that references handlers and tests hold stay valid.
    auto& tables = m_server.m_tables;
    for (auto it = tables.begin(); it != tables.end();) {
        const auto saved = m_snapshot->find(it->first);
        if (saved == m_snapshot->end()) {
            it = tables.erase(it);
        } else {
            it->second = std::move(saved->second);
            ++it;
        }
    }
    // Tables assigned above have been moved out of the snapshot, but their names are present, so
    // this loop doesn't touch their emptied values.
    for (auto& [name, table] : *m_snapshot) {
        if (!tables.count(name))
            tables.emplace(name, std::move(table));
    }
    m_snapshot.reset();
}

} // namespace db::scripted
