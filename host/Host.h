#pragma once

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "host/ModuleLoader.h"
#include "host/Scenario.h"

namespace host {

// A command line the host cannot follow; main prints the usage after it.
class UsageError : public HostError {
public:
    using HostError::HostError;
};

struct QtSqlSource {
    QString driver; // QOCI, QODBC, QSQLITE, ...
    QString database; // the data source, service or file
    QString hostName;
    int port = -1;
};

struct HostOptions {
    QString library;
    std::optional<QString> scenario;
    std::optional<QtSqlSource> qtsql;
    std::optional<QString> user;
    std::optional<QString> password;
    std::vector<std::pair<QString, QString>> params; // --param NAME=VALUE, in the order given
    std::vector<ExportCall> calls; // from the command line; replace the scenario's
    bool batch = false;
    bool help = false;
};

// Exit statuses of a run.
enum ExitStatus {
    ExitOk = 0,
    ExitHostError = 1, // the library, an export or the connection could not be had
    ExitUsage = 2, // a wrong command line or scenario; nothing ran
    ExitCallFailed = 3, // an export (or the hand-over) failed
    ExitScriptBroken = 4, // an unanswered statement, an unexpected dialog or form
};

QString usageText();
HostOptions parseArguments(const QStringList& arguments);

// One export call written on the command line: NAME, or NAME=ARG where ARG is "modal" or
// "modeless" for the main-form export and the invoice key for a print export.
ExportCall parseCall(const QString& text);

// The calls of a run: DBSync first (prepended when not asked for), LibExit last (appended when not
// asked for; refused anywhere else, since nothing may be called after it).
std::vector<ExportCall> callPlan(std::vector<ExportCall> asked);

// The hand-over parameters of a run: the scenario's, then --user, --password and --param, and the
// Qt SQL data source as "SERVER NAME" when none is given; in the order they are written.
std::vector<std::pair<QString, QString>> handOverParams(const HostOptions& options, const Scenario* scenario);

// The hand-over parameters with each fake peer's base address under the peer's name, unless a
// --param of that name gives another; in the order they are written.
std::vector<std::pair<QString, QString>> withPeerAddresses(std::vector<std::pair<QString, QString>> params,
    const HostOptions& options, const std::vector<std::pair<QString, QString>>& addresses);

// Runs the host: needs a QApplication. The transcript goes to `out` (in batch mode), messages to `err`.
int run(const HostOptions& options, std::FILE* out, std::FILE* err);

} // namespace host
