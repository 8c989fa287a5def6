#pragma once

#include <memory>
#include <vector>

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include "platform/db/Connection.h"

namespace db::qtsql {

// A db::Connection over a Qt SQL database (ODBC, SQLite, PostgreSQL, Oracle's QOCI).
// Statements are rewritten to positional "?" placeholders before Qt sees them, so quotes and comments
// never confuse Qt's own placeholder parsing; every value is bound, a name used twice is bound twice.
// Errors are db::Error with the server's text unchanged (the driver's when the server gave none).
// startTransaction() while a transaction is open throws; commit() and rollback() without one do nothing.
// Output and input/output parameters are bound as QSql::Out and QSql::InOut and read back after the
// statement ran (Cursor::outValue). Only drivers with output binds return real values (QOCI, QODBC);
// SQLite and PostgreSQL hand back what was bound: null for an output, the input for an input/output.
// execute() keeps the statements it prepared, by their text (the most recently used 64), and runs
// one again with new values instead of preparing it anew; a text whose last cursor is still being
// read is prepared once more for the new run. A statement that creates, alters or drops a schema
// object is never kept and lets go of every statement kept before it.
class QtSqlConnection : public Connection {
public:
    // A session over a database the host already opened (found by its Qt connection name).
    explicit QtSqlConnection(const QString& connectionName);
    explicit QtSqlConnection(QSqlDatabase database);
    // Opens a Qt connection of its own, closed and removed again with this object.
    // Throws db::Error with the driver's text when the connection fails.
    static std::unique_ptr<QtSqlConnection> open(const QString& driver, const QString& databaseName,
        const QString& user, const QString& password, const QString& host = {}, int port = -1);
    ~QtSqlConnection() override;

    QtSqlConnection(const QtSqlConnection&) = delete;
    QtSqlConnection& operator=(const QtSqlConnection&) = delete;

    std::unique_ptr<Cursor> execute(const QString& sql, const std::vector<BoundParam>& params) override;
    // A Qt query prepared once; each run binds the new values and executes it again. A batch is
    // bound as one list of values per placeholder and sent by QSqlQuery::execBatch where the driver
    // binds arrays (QOCI); elsewhere its rows run one after another on the same query.
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    // The user name the database was opened with, as given.
    QString userName() const override;

    QSqlDatabase database() const { return m_db; }

private:
    class PreparedStatement;
    struct Prepared;
    static constexpr qsizetype kKeptStatements = 64;

    // Binds, executes and returns the cursor; `kept` when the connection keeps the query for later
    // runs, `rowsOnly` when a statement without rows or outputs answers only its count.
    std::unique_ptr<Cursor> run(
        Prepared& prepared, const std::vector<BoundParam>& params, bool kept, bool rowsOnly);
    int runBatch(Prepared& prepared, const std::vector<std::vector<BoundParam>>& rows);
    void forgetLeastUsed();

    QSqlDatabase m_db;
    std::vector<PreparedStatement*> m_statements; // alive, let go of before the database closes
    QHash<QString, std::shared_ptr<Prepared>> m_kept; // execute()'s statements by their text
    quint64 m_uses = 0;
    QString m_ownConnection; // the Qt connection name when this object opened it
    bool m_inTransaction = false;
    bool m_sqlite = false;
    bool m_oracle = false;
    bool m_odbc = false;
};

} // namespace db::qtsql
