#pragma once

#include "platform/db/Database.h"

namespace db {

// A transaction on a database that rolls back unless committed. When the database is already in a
// transaction the guard joins it and leaves commit and rollback to whoever started it, so a routine
// can run inside a caller's transaction or on its own.
//
//   db::Transaction transaction(database);
//   ... statements ...
//   transaction.commit();
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits a transaction this guard started; nothing for one it joined.
    void commit();
    // Rolls back a transaction this guard started now rather than at the end of the scope.
    void rollback();

    // Whether this guard started the transaction (false when it joined the caller's).
    bool owns() const { return m_owns; }
    Database& database() const { return m_database; }

private:
    Database& m_database;
    bool m_owns = false;
    bool m_done = false;
};

} // namespace db
