#pragma once

#include <functional>

#include <QString>

#include "platform/db/ConnectionFactory.h"

namespace db::qtsql {

// Opens QtSqlConnection sessions through a Qt SQL driver (QOCI, QODBC, QSQLITE, ...). The driver
// may be given as a function, asked again for each connection, so that a changed setting applies
// to the next login.
class QtSqlConnectionFactory : public ConnectionFactory {
public:
    explicit QtSqlConnectionFactory(QString driver);
    explicit QtSqlConnectionFactory(std::function<QString()> driver);

    std::unique_ptr<Connection> open(const ConnectionTarget& target) const override;

private:
    std::function<QString()> m_driver;
};

} // namespace db::qtsql
