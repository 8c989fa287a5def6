/*
 * Opens a module's own database connections against scripted servers. A target reaches open,
 * directly or through a factory, and is matched to the sandbox's server or to a data source's,
 * with the attempt written to the transcript. The connection handed back has its own session,
 * passes its calls through a recorder and tells the owner of a statement no rule answered.
 * Connections and factories refer to the owner, so they must go before it does.
 */
#include "host/OwnConnections.h"

#include "host/Sandbox.h"

namespace host {

namespace {

// A session of its own on a scripted server, recorded under the connection's name.
class OwnConnection : public db::Connection {
private:
    OwnConnections& m_owner;
    // Declared before m_recording, whose initializer is given this session and calls session() on
    // it; members are built in declaration order.
    db::scripted::Connection m_session;
    RecordingConnection m_recording;

public:
    OwnConnection(
        OwnConnections& owner, db::scripted::Server& server, Transcript& transcript, const QString& name)
        : m_owner(owner)
        , m_session(server)
        , m_recording(m_session, transcript, &server, m_session.session(), name)
    {
    }

    std::unique_ptr<db::Cursor> execute(
        const QString& sql, const std::vector<db::BoundParam>& params) override
    {
        try {
            return m_recording.execute(sql, params);
        } catch (...) {
            // Other failures land here too, so the owner is told only when the recorder holds an
            // unanswered statement. The exception then goes on unchanged to the module.
            if (m_recording.unanswered())
                m_owner.noteUnanswered(*m_recording.unanswered());
            throw;
        }
    }
    void startTransaction() override { m_recording.startTransaction(); }
    void commit() override { m_recording.commit(); }
    void rollback() override { m_recording.rollback(); }
    bool inTransaction() const override { return m_recording.inTransaction(); }
    QString userName() const override { return m_recording.userName(); }
};

class Factory : public db::ConnectionFactory {
private:
    OwnConnections& m_owner;

public:
    explicit Factory(OwnConnections& owner)
        : m_owner(owner)
    {
    }
    std::unique_ptr<db::Connection> open(const db::ConnectionTarget& target) const override
    {
        return m_owner.open(target);
    }
};

// Names match exactly and the first match wins. A missing one gives a null string, which compares
// equal to an empty one.
QString paramValue(const std::vector<std::pair<QString, QString>>& params, QLatin1StringView name)
{
    for (const auto& [key, value] : params) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace

OwnConnections::OwnConnections(Transcript& transcript, db::scripted::Server& sandbox,
    const std::vector<std::pair<QString, QString>>& params, std::vector<ScenarioDatabase>& databases)
    : m_transcript(transcript)
    , m_sandbox(sandbox)
    , m_database(paramValue(params, QLatin1StringView("SERVER NAME")))
    , m_user(paramValue(params, QLatin1StringView("USER NAME")))
    , m_password(paramValue(params, QLatin1StringView("PASSWORD")))
{
    for (ScenarioDatabase& source : databases) {
        auto server = std::make_unique<db::scripted::Server>();
        // This moves the rows out of source, so the caller's databases are left without them.
        fillDataSource(*server, source);
        m_sources.emplace_back(source.name, std::move(server));
    }
}

OwnConnections::~OwnConnections() = default;

std::unique_ptr<db::Connection> OwnConnections::open(const db::ConnectionTarget& target)
{
    const QString name = target.name.isEmpty() ? target.database : target.name;
    const QString opening = QStringLiteral("CONNECT[%1]: %2").arg(name, target.database);
    // Writes the attempt and its refusal as one line before throwing; the return type only lets
    // the callers below write it as a return statement.
    auto refuse = [&](const QString& text) -> std::unique_ptr<db::Connection> {
        m_transcript.write(opening + QStringLiteral(" -> ") + text);
        throw db::Error(text);
    };
    db::scripted::Server* server = nullptr;
    // The hand-over's database is tried first, so a data source of the same name is never reached.
    // The login is checked in this branch only.
    if (target.database.compare(m_database, Qt::CaseInsensitive) == 0) {
        // The server answers only the session's own login, as a database checks its users.
        if (!target.user.isEmpty()
            && (target.user.compare(m_user, Qt::CaseInsensitive) != 0 || target.password != m_password))
            return refuse(QStringLiteral("ORA-01017: nome do usuário/senha inválido; logon negado"));
        server = &m_sandbox;
    } else {
        for (auto& [source, held] : m_sources) {
            if (source.compare(target.database, Qt::CaseInsensitive) == 0)
                server = held.get();
        }
        if (!server)
            return refuse(QStringLiteral("A fonte de dados \"%1\" não existe no banco de testes.")
                              .arg(target.database));
    }
    m_transcript.write(opening);
    return std::make_unique<OwnConnection>(*this, *server, m_transcript, name);
}

std::unique_ptr<db::ConnectionFactory> OwnConnections::factory()
{
    return std::make_unique<Factory>(*this);
}

} // namespace host
