#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "host/Scenario.h"
#include "host/Transcript.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/scripted/Server.h"

namespace host {

// The connections a module opens of its own in a sandbox run. One to the hand-over's database
// ("SERVER NAME") opens a new session on the sandbox's own server, logging in only as the hand-over's
// user with its password; any other data source opens on the scripted server the scenario's
// `databases` fill for it, and one the scenario lacks fails naming it. Every statement of such a
// connection goes to the transcript under the connection's name: "SQL[SafeTrace]: ...".
class OwnConnections {
private:
    Transcript& m_transcript;
    db::scripted::Server& m_sandbox;
    QString m_database;
    QString m_user;
    QString m_password;
    std::vector<std::pair<QString, std::unique_ptr<db::scripted::Server>>> m_sources;
    std::optional<QString> m_unanswered;

public:
    // `params` are the hand-over parameters; the databases' tables and rows move into their servers.
    OwnConnections(Transcript& transcript, db::scripted::Server& sandbox,
        const std::vector<std::pair<QString, QString>>& params, std::vector<ScenarioDatabase>& databases);
    ~OwnConnections();
    OwnConnections(const OwnConnections&) = delete;
    OwnConnections& operator=(const OwnConnections&) = delete;

    // Throws db::Error with the refusal's text.
    std::unique_ptr<db::Connection> open(const db::ConnectionTarget& target);
    // A new factory that opens through this object, which must outlive it and its connections.
    std::unique_ptr<db::ConnectionFactory> factory();

    // The first statement of an own connection that no rule answered, as its transcript line.
    const std::optional<QString>& unanswered() const { return m_unanswered; }
    void noteUnanswered(const QString& line)
    {
        if (!m_unanswered)
            m_unanswered = line;
    }
};

} // namespace host
