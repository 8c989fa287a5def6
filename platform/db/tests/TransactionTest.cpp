/*
 * Checks the Transaction guard against a scripted server whose log shows which transaction
 * commands really arrived. A guard that starts the transaction owns it and ends it, by commit() or
 * by a rollback when it is destroyed; one created inside a running transaction leaves the end to
 * the caller. The last test lets the server fail at each step of a small job and checks the
 * table's rows afterwards.
 */
#include "platform/db/Transaction.h"

#include <functional>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

namespace sc = db::scripted;

// The members are declared in the order they depend on each other: the session uses the server and
// the database uses the session, so they are destroyed the other way round.
class TransactionGuard : public ::testing::Test {
protected:
    sc::Server server;
    sc::Connection session { server };
    db::Database database { QStringLiteral("Transacao_Teste") };

    TransactionGuard() { database.Attach(session); }

    // The server's log as text lines, which lets a test compare the whole sequence and so notice a
    // command too many as well as one missing.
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
        // Leaves the block without commit(), so the guard's destructor does the rollback while the
        // exception passes.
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
        // On a guard that does not own the transaction this sends nothing; the log below has no
        // COMMIT.
        inner.commit();
    }
    {
        db::Transaction inner(database);
    }
    // Neither the inner commit nor the inner guard left without one has ended the caller's
    // transaction.
    EXPECT_TRUE(database.InTransaction());
    database.Rollback();
    EXPECT_EQ(events(), QStringList({ "START TRANSACTION", "ROLLBACK" }));
}

TEST_F(TransactionGuard, AnEarlyRollbackIsNotRepeated)
{
    {
        db::Transaction transaction(database);
        transaction.rollback();
        // The transaction has already ended, so neither this call nor the destructor sends
        // anything more.
        transaction.commit();
    }
    EXPECT_EQ(events(), QStringList({ "START TRANSACTION", "ROLLBACK" }));
}

// The server's failed commit and lost connection: what the transaction wrote is gone, the caller
// hears the server's text, and once the fault is gone the same work commits.
TEST_F(TransactionGuard, AFailedCommitOrALostConnectionLeavesTheTablesAsBefore)
{
    server.addTable(sc::Table(QStringLiteral("T"), { { "ID", db::FieldType::Integer } }, { { 1 } }));
    server.addHandler(QStringLiteral("^INSERT INTO T"), [](sc::Call& c) {
        c.table(QStringLiteral("T")).insert(QVariantMap { { "ID", c.value(QStringLiteral("ID")) } });
        return sc::Answer::affected(1);
    });
    // Three steps that can fail: the inserts of 2 and 3, then the commit.
    auto grava = [&] {
        db::Transaction transaction(database);
        for (int id : { 2, 3 })
            session.execute(QStringLiteral("INSERT INTO T VALUES (:ID)"),
                { { QStringLiteral("ID"), db::ParamType::Integer, id } });
        transaction.commit();
    };
    // Each case sets up one fault and names the start of the error text expected.
    // dropConnectionAfter(n) lets n steps through: 0 fails the first insert, 1 the second and 2
    // the commit.
    const struct {
        const char* caso;
        std::function<void()> falha;
        const char* texto;
    } casos[] = {
        { "commit",
            [&] {
                server.addCommitError(
                    QStringLiteral("INSERT INTO T"), QStringLiteral("ORA-02091: transação revertida"), 1);
            },
            "ORA-02091" },
        { "primeira instrução", [&] { server.dropConnectionAfter(0); }, "ORA-03113" },
        { "segunda instrução", [&] { server.dropConnectionAfter(1); }, "ORA-03113" },
        { "antes do commit", [&] { server.dropConnectionAfter(2); }, "ORA-03113" },
        { "na instrução escolhida", [&] { server.dropConnectionAt(QStringLiteral("INSERT")); }, "ORA-03113" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.falha();
        try {
            grava();
            // Records the failure without leaving the loop, so the connection is still restored
            // for the next case.
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(c.texto))) << e.what();
        }
        EXPECT_FALSE(database.InTransaction());
        // Only the starting row is left, also when one or both inserts had succeeded before the
        // fault.
        EXPECT_EQ(server.table(QStringLiteral("T")).rowCount(), 1);
        server.reconnect();
    }
    // The limited commit error is used up, the line is back: the retry commits.
    grava();
    // The starting row and the two inserted.
    EXPECT_EQ(server.table(QStringLiteral("T")).rowCount(), 3);
}

} // namespace
