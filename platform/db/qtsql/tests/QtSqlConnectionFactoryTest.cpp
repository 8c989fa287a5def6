#include "platform/db/qtsql/QtSqlConnectionFactory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The driver is asked for at each login, so a changed setting applies to the next one; the target's
// database and user reach the session, and a driver that cannot be had is a db::Error.
TEST(QtSqlConnectionFactory, AsksForTheDriverAtEachLogin)
{
    QTemporaryDir dir;
    QString driver = QStringLiteral("QSQLITE");
    const db::qtsql::QtSqlConnectionFactory factory([&] { return driver; });
    db::ConnectionTarget target;
    target.database = dir.filePath(QStringLiteral("norva.db"));
    target.user = QStringLiteral("CLERK");

    const auto session = factory.open(target);
    EXPECT_EQ(session->userName(), "CLERK");
    session->execute(QStringLiteral("create table t (n integer)"), {});
    const auto again = factory.open(target);
    EXPECT_FALSE(again->execute(QStringLiteral("select n from t"), {})->next());

    driver = QStringLiteral("QNAO_EXISTE");
    EXPECT_THROW(factory.open(target), db::Error);
    EXPECT_THROW(db::qtsql::QtSqlConnectionFactory(QStringLiteral("QNAO_EXISTE")).open(target), db::Error);
}

} // namespace
