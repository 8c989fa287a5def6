#pragma once

#include "host/Scenario.h"
#include "platform/db/scripted/Server.h"

namespace host {

// Fills the sandbox server from a scenario: its tables, then its rules in the order given, then
// the built-in hand-over table NORVA.NORVA_SESSION (kept when the scenario declares it, with its
// rows) and the rules that write, read and consume the hand-over rows. Scenario rules come first,
// so a scenario can make a hand-over statement fail. The session's user is the "USER NAME"
// parameter when there is one. The rows of the tables and of the result rules move into the
// server: the scenario keeps them no longer.
void fillServer(db::scripted::Server& server, Scenario& scenario);
void fillServer(db::scripted::Server& server, Scenario&& scenario);
// Fills the server of a data source of the own connections with its tables and rules alone.
void fillDataSource(db::scripted::Server& server, ScenarioDatabase& source);

// Puts the run's private folder into every text cell of the scenario's tables that holds exactly
// "{run}", so that a parameter naming a folder makes the module write there.
void putRunFolder(Scenario& scenario, const QString& folder);

// Puts a peer's base address into every text cell of the scenario's tables that starts with
// "{peer NAME}" (the rest of the cell kept), so that an address kept in a table reaches a peer on a
// free port.
void putPeerAddresses(Scenario& scenario, const std::vector<std::pair<QString, QString>>& addresses);

// The handler of a table rule: selects, inserts, updates or deletes rows of its table by the
// statement's bound parameters.
db::scripted::Handler tableHandler(const ScenarioRule& rule);

} // namespace host
