#include "host/HandOver.h"

#include "host/ModuleLoader.h"

namespace host {

void writeHandOver(db::Connection& connection, const std::vector<std::pair<QString, QString>>& params)
{
    int order = 0;
    for (const auto& [name, value] : params) {
        ++order;
        const std::vector<db::BoundParam> bound = {
            { QStringLiteral("NAME"), db::ParamType::String, handOverMarker + name },
            { QStringLiteral("N_VALUE"), db::ParamType::Integer, order },
            { QStringLiteral("C_VALUE"), db::ParamType::String, value },
        };
        const auto cursor = connection.execute(handOverInsert, bound);
        // A driver that cannot tell answers -1; only a count that says nothing was written is wrong.
        if (cursor->rowsAffected() == 0)
            throw HostError(
                ("the hand-over row " + handOverMarker + name + " was not written").toStdString());
    }
}

} // namespace host
