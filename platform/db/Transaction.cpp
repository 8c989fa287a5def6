#include "platform/db/Transaction.h"

namespace db {

Transaction::Transaction(Database& database)
    : m_database(database)
{
    if (!m_database.InTransaction()) {
        m_database.StartTransaction();
        m_owns = true;
    }
}

Transaction::~Transaction()
{
    if (!m_owns || m_done)
        return;
    try {
        if (m_database.InTransaction())
            m_database.Rollback();
    } catch (...) {
        // A rollback during unwinding must not end the process; the server ends the transaction
        // with the session in the worst case.
    }
}

void Transaction::commit()
{
    if (!m_owns || m_done)
        return;
    m_database.Commit();
    m_done = true;
}

void Transaction::rollback()
{
    if (!m_owns || m_done)
        return;
    m_done = true;
    m_database.Rollback();
}

} // namespace db
