#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "platform/db/Connection.h"

namespace host {

// The marker that opens the name of every hand-over row.
inline const QString handOverMarker = QStringLiteral("*BDE*");

// The statement that writes one hand-over row; NAME, N_VALUE and C_VALUE are bound.
inline const QString handOverInsert = QStringLiteral(
    "insert into norva.norva_session (name, n_value, c_value) values (:NAME, :N_VALUE, :C_VALUE)");

// Writes one row into norva.norva_session for each parameter, in the order given: the name is the
// marker followed by the parameter's name, n_value counts from 1, c_value holds the value. The rows
// go into the connection's session under its commit mode, where the module reads and deletes them.
// Throws db::Error when the server refuses a row, HostError when it reports that no row was written.
void writeHandOver(db::Connection& connection, const std::vector<std::pair<QString, QString>>& params);

} // namespace host
