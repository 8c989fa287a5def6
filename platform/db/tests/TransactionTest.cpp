#include "platform/db/Transaction.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

namespace sc = db::scripted;

class TransactionGuard : public ::testing::Test {
protected:
    sc::Server server;
    sc::Connection session { server };
    db::Database database { QStringLiteral("Transacao_Teste") };

    TransactionGuard() { database.Attach(session); }

    QStringList events() const
    {
        QStringList lines;
        for (const sc::LogEntry& entry : server.log())
            lines << entry.line();
        return lines;
    }
};

TEST_F(TransactionGuard, CommitsWhenToldAndRollsBackOtherwiseEvenOnAnError)
{
    {
        db::Transaction transaction(database);
        EXPECT_TRUE(transaction.owns());
        transaction.commit();
    }
    try {
        db::Transaction transaction(database);
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(events(), QStringList({ "START TRANSACTION", "COMMIT", "START TRANSACTION", "ROLLBACK" }));
}

TEST_F(TransactionGuard, JoinsACallersTransactionAndLeavesItsEndToTheCaller)
{
    database.StartTransaction();
    {
        db::Transaction inner(database);
        EXPECT_FALSE(inner.owns());
        inner.commit();
    }
    {
        db::Transaction inner(database);
    }
    EXPECT_TRUE(database.InTransaction());
    database.Rollback();
    EXPECT_EQ(events(), QStringList({ "START TRANSACTION", "ROLLBACK" }));
}

TEST_F(TransactionGuard, AnEarlyRollbackIsNotRepeated)
{
    {
        db::Transaction transaction(database);
        transaction.rollback();
        transaction.commit();
    }
    EXPECT_EQ(events(), QStringList({ "START TRANSACTION", "ROLLBACK" }));
}

} // namespace
