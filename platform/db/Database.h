#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Lines.h"
#include "platform/db/Param.h"

namespace db {

class Dataset;

// A named database: either attached to a connection that a host handed over (which opens nothing
// and runs no set-up), or connected by itself from its parameter list through the module's
// connector, after which AfterConnect runs. Queries find it by name (case-insensitive) in the
// module's registry: a database registers itself under its name while it exists.
class Database {
public:
    // Opens a connection of the database's own from its parameters (name=value lines).
    using Connector = std::function<std::unique_ptr<Connection>(const Lines& params)>;

    explicit Database(const QString& databaseName = QString());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& DatabaseName() const { return m_name; }
    void SetDatabaseName(const QString& name);
    QString DriverName;

    // name=value lines ("USER NAME=...", "DEFAULT COMPANY=1"); replace whole with Params().Assign.
    Lines& Params() { return m_params; }
    const Lines& Params() const { return m_params; }

    // Uses the host's connection (not owned). Runs no statement.
    void Attach(Connection& connection);
    void Detach();
    bool Attached() const { return m_connection && !m_owned; }

    // Connects by itself through Connector (an error when none is set), then runs AfterConnect.
    void Open();
    // Closes every dataset open on this database and lets go of the connection.
    void Close();
    bool Connected() const { return m_connection != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    Connector connector;
    std::function<void(Database&)> AfterConnect;

    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();

    // The connection, connecting by itself first when neither attached nor connected.
    Connection& connection();
    // Runs one statement on the connection.
    std::unique_ptr<Cursor> execute(const QString& sql, const std::vector<BoundParam>& params = {});
    // Prepares a statement on the connection (see db::Statement).
    std::unique_ptr<Statement> prepare(const QString& sql);
    // Changes whenever the database lets go of its connection, so that statements prepared on it
    // are known to be stale.
    quint64 connectionVersion() const { return m_connectionVersion; }
    // Changes whenever the database may have changed through this object: a statement other than a
    // query (SELECT or WITH) ran, a transaction ended, or the connection changed. What a reader
    // computed from stored rows still holds while it stays the same. Unique among all databases.
    quint64 writeVersion() const { return std::max(m_writeVersion, m_connectionVersion); }

    // Datasets open on this database.
    const std::vector<Dataset*>& DataSets() const { return m_datasets; }
    int DataSetCount() const { return static_cast<int>(m_datasets.size()); }
    void CloseDataSets();

    // Registry of the module.
    static Database* find(const QString& databaseName);
    // Like find, but throws DatasetError naming the database when there is none.
    static Database& byName(const QString& databaseName);
    // Changes whenever a database is made, renamed or destroyed, so that one found by name is
    // known to be still the one of that name.
    static quint64 registryVersion();

    // For datasets.
    void datasetOpened(Dataset* dataset);
    void datasetClosed(Dataset* dataset);
    // Removes a dataset from every database's list (a dataset being destroyed).
    static void forgetDataset(Dataset* dataset);

private:
    QString m_name;
    Lines m_params;
    Connection* m_connection = nullptr;
    std::unique_ptr<Connection> m_own;
    bool m_owned = false;
    quint64 m_connectionVersion = 0;
    quint64 m_writeVersion = 0;
    void written();
    std::vector<Dataset*> m_datasets;
};

} // namespace db
