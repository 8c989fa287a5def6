#pragma once

#include <memory>

#include <QString>

#include "platform/db/Connection.h"

namespace db {

// Where and as whom a connection of one's own logs in.
struct ConnectionTarget {
    QString database; // the data source, service or file
    QString user;
    QString password;
    QString hostName;
    int port = -1;
    // The name the connection goes by in the code that opens it ("SafeTrace"), for logs.
    QString name;
};

// Opens connections of one's own. The code that knows which driver to use (a module library, the
// host program) makes one and hands it down, so that business code never depends on a driver.
class ConnectionFactory {
public:
    virtual ~ConnectionFactory() = default;

    // Throws db::Error with the driver's or the server's text when the connection fails.
    virtual std::unique_ptr<Connection> open(const ConnectionTarget& target) const = 0;
};

} // namespace db
