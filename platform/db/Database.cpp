/*
 * Keeps a registry of named databases and manages the connection, open datasets and version stamps
 * of each one. Statements go through connection(), which connects on first use; those that may
 * write, and the end of a transaction, also move the write version. Closing shuts the datasets
 * first, then drops the connection and stamps a new connection version. The registry and its
 * version are shared by all databases of the module.
 */
#include "platform/db/Database.h"

#include <algorithm>
#include <atomic>

#include "platform/db/Dataset.h"
#include "platform/db/SqlText.h"

namespace db {

namespace {

// Never destroyed: databases owned by other statics (a module's data module, freed with its
// application object at exit) still leave it after ordinary statics are gone.
std::vector<Database*>& registry()
{
    static auto* databases = new std::vector<Database*>();
    return *databases;
}

// Versions are unique among all databases, so that one never meets a version of another that
// stood at the same address.
quint64 nextVersion()
{
    static std::atomic<quint64> counter { 0 };
    return ++counter;
}

std::atomic<quint64>& registryCounter()
{
    // Starts at 1, so that a reader whose remembered version is still 0 sees a difference at its
    // first check.
    static std::atomic<quint64> counter { 1 };
    return counter;
}

void registryChanged()
{
    ++registryCounter();
}

} // namespace

quint64 Database::registryVersion()
{
    return registryCounter().load(std::memory_order_relaxed);
}

Database::Database(const QString& databaseName)
    : m_name(databaseName)
    , m_connectionVersion(nextVersion())
{
    registry().push_back(this);
    registryChanged();
}

Database::~Database()
{
    // Leaves the registry first, so that find no longer returns this object while its members are
    // torn down.
    std::erase(registry(), this);
    registryChanged();
    m_datasets.clear();
}

void Database::SetDatabaseName(const QString& name)
{
    m_name = name;
    registryChanged();
}

Database* Database::find(const QString& databaseName)
{
    const QString wanted = databaseName.trimmed();
    // The length test rejects most names cheaply before any case folding. If two databases have
    // the same name, the one registered earlier is found.
    for (Database* d : registry())
        if (d->m_name.size() == wanted.size()
            && (d->m_name == wanted || d->m_name.compare(wanted, Qt::CaseInsensitive) == 0))
            return d;
    return nullptr;
}

Database& Database::byName(const QString& databaseName)
{
    if (Database* d = find(databaseName))
        return *d;
    throw DatasetError(QStringLiteral("banco de dados '%1' não encontrado").arg(databaseName));
}

void Database::Attach(Connection& connection)
{
    if (m_connection == &connection)
        return;
    // Closes while m_connection still points at the old connection, so that datasets shut down
    // against the one they were opened on.
    Close();
    m_connection = &connection;
    m_connectionVersion = nextVersion();
    m_owned = false;
}

void Database::Detach()
{
    Close();
}

void Database::Open()
{
    if (m_connection)
        return;
    if (!connector)
        throw DatasetError(QStringLiteral("banco de dados '%1' não está conectado").arg(m_name));
    m_own = connector(m_params);
    if (!m_own)
        throw DatasetError(QStringLiteral("banco de dados '%1': a conexão não foi aberta").arg(m_name));
    // Set before AfterConnect runs, so that a handler using connection() or execute gets this
    // session instead of entering Open again.
    m_connection = m_own.get();
    m_connectionVersion = nextVersion();
    m_owned = true;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A session whose set-up failed is not used: the next use connects and sets up again.
            m_connection = nullptr;
            // A new version marks as stale whatever the failed handler prepared on this session.
            m_connectionVersion = nextVersion();
            m_own.reset();
            m_owned = false;
            throw;
        }
    }
}

void Database::Close()
{
    // Must come before the connection is released below, since datasets may still hold statements
    // or cursors on it.
    CloseDataSets();
    if (m_connection)
        m_connectionVersion = nextVersion();
    m_connection = nullptr;
    m_own.reset();
    m_owned = false;
}

void Database::CloseDataSets()
{
    while (!m_datasets.empty()) {
        Dataset* d = m_datasets.back();
        d->Close();
        // Erased here even if Close has already done it or returned early for an inactive dataset:
        // every pass shortens the list, so the loop ends.
        std::erase(m_datasets, d);
    }
}

Connection& Database::connection()
{
    if (!m_connection)
        Open();
    return *m_connection;
}

namespace {

// A statement that only reads: a SELECT or WITH. Anything else (DML, DDL, a procedure's block)
// may write.
bool readsOnly(const QString& sql)
{
    // Judges by the first word alone, in any case: "select 1" reads, "UPDATE t" counts as writing.
    const QStringView word = sqltext::firstWordView(sql);
    return word.compare(QLatin1StringView("SELECT"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1StringView("WITH"), Qt::CaseInsensitive) == 0;
}

// A prepared statement that may write: each run changes the database's write version.
class WritingStatement : public Statement {
public:
    WritingStatement(std::unique_ptr<Statement> statement, std::function<void()> written)
        : m_statement(std::move(statement))
        , m_written(std::move(written))
    {
    }
    std::unique_ptr<Cursor> execute(const std::vector<BoundParam>& params) override
    {
        // Stamped before the run, so a statement that fails halfway still counts as a possible
        // change. The other overrides keep the same order.
        m_written();
        return m_statement->execute(params);
    }
    int executeBatch(const std::vector<std::vector<BoundParam>>& rows) override
    {
        m_written();
        return m_statement->executeBatch(rows);
    }
    std::unique_ptr<Cursor> executeOwned(std::vector<BoundParam>&& params) override
    {
        m_written();
        return m_statement->executeOwned(std::move(params));
    }
    int executeBatchOwned(std::vector<std::vector<BoundParam>>&& rows) override
    {
        m_written();
        return m_statement->executeBatchOwned(std::move(rows));
    }
    int executeBatchSameNames(std::vector<std::vector<BoundParam>>&& rows) override
    {
        m_written();
        return m_statement->executeBatchSameNames(std::move(rows));
    }

private:
    std::unique_ptr<Statement> m_statement;
    std::function<void()> m_written;
};

} // namespace

void Database::written()
{
    // Both version fields draw from one growing counter, so the larger of the two, which
    // writeVersion returns, is the latest change.
    m_writeVersion = nextVersion();
}

std::unique_ptr<Cursor> Database::execute(const QString& sql, const std::vector<BoundParam>& params)
{
    // Fetched first because it may open the connection, which takes a version of its own and may
    // run AfterConnect.
    Connection& c = connection();
    if (!readsOnly(sql))
        written();
    return c.execute(sql, params);
}

std::unique_ptr<Statement> Database::prepare(const QString& sql)
{
    std::unique_ptr<Statement> statement = connection().prepare(sql);
    if (readsOnly(sql))
        return statement;
    // The database outlives the statements prepared on it: datasets let go of them when it closes.
    return std::make_unique<WritingStatement>(std::move(statement), [this] { written(); });
}

bool Database::InTransaction() const
{
    return m_connection && m_connection->inTransaction();
}

void Database::StartTransaction()
{
    connection().startTransaction();
}

void Database::Commit()
{
    // Unlike StartTransaction, this does not connect on demand: a fresh session would have no
    // transaction to end.
    if (!m_connection)
        throw DatasetError(QStringLiteral("banco de dados '%1' não está conectado").arg(m_name));
    written();
    m_connection->commit();
}

void Database::Rollback()
{
    if (!m_connection)
        throw DatasetError(QStringLiteral("banco de dados '%1' não está conectado").arg(m_name));
    written();
    m_connection->rollback();
}

void Database::datasetOpened(Dataset* dataset)
{
    // Keeps each dataset in the list once, however often it reports itself open.
    if (std::find(m_datasets.begin(), m_datasets.end(), dataset) == m_datasets.end())
        m_datasets.push_back(dataset);
}

void Database::datasetClosed(Dataset* dataset)
{
    std::erase(m_datasets, dataset);
}

void Database::forgetDataset(Dataset* dataset)
{
    // Asks every database, so the caller need not know which one the dataset was last opened on.
    for (Database* d : registry())
        d->datasetClosed(dataset);
}

} // namespace db
