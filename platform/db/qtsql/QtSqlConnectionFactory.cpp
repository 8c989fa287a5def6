/*
 * Both constructors end in one stored callable, a fixed name being wrapped in a lambda that
 * returns it, so open() simply calls it and passes the answer on with the target's fields.
 */
#include "platform/db/qtsql/QtSqlConnectionFactory.h"

#include <utility>

#include "platform/db/qtsql/QtSqlConnection.h"

namespace db::qtsql {

QtSqlConnectionFactory::QtSqlConnectionFactory(QString driver)
    : m_driver([driver = std::move(driver)] { return driver; })
{
}

QtSqlConnectionFactory::QtSqlConnectionFactory(std::function<QString()> driver)
    : m_driver(std::move(driver))
{
}

std::unique_ptr<Connection> QtSqlConnectionFactory::open(const ConnectionTarget& target) const
{
    return QtSqlConnection::open(
        m_driver(), target.database, target.user, target.password, target.hostName, target.port);
}

} // namespace db::qtsql
