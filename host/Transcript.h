#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/scripted/Server.h"

namespace host {

// The run's transcript on standard output. Every line is masked first: the secrets the host was
// given (the password) never appear in any letter case, with their quotes doubled or not, nor what
// follows "IDENTIFIED BY". Control characters are then escaped, so that no value can start a line
// of its own or cut one short. Lines may be written from the fake peers' threads while the module
// waits for their reply; each line is written whole.
class Transcript {
private:
    std::mutex m_mutex;
    std::FILE* m_out;
    QStringList m_secrets;
    // A secret's pattern, with the longest run of it that holds no quote when that run is ASCII
    // (folded to lower case): a line that lacks it in any letter case cannot hold the secret.
    struct SecretPattern {
        QRegularExpression expression;
        QString asciiRun;
    };
    std::vector<SecretPattern> m_secretPatterns;
    QStringList m_lines;

public:
    // `out` may be null: nothing is printed, but lines are still kept by lines().
    explicit Transcript(std::FILE* out);

    void addSecret(const QString& secret);
    QString mask(QString line) const;
    // Masked, then with every control character written as an escape ("\n", "\x00"): one line.
    QString safe(const QString& line) const;

    void write(const QString& line);
    // A statement or transaction event; string parameters that carry a secret, the value of the
    // PASSWORD hand-over row and a parameter bound after "IDENTIFIED BY" print as '***'. A
    // connection of the module's own names itself after the line's first word: "SQL[SafeTrace]: ...",
    // "COMMIT[SafeTrace]".
    void write(db::scripted::LogEntry entry, const QString& connectionName = {});

    const QStringList& lines() const { return m_lines; }
};

// The connection handed to the module: forwards everything to the real session and writes each
// statement (with its parameters and error) and each transaction event to the transcript as it
// happens, so that statements and dialogs appear in the order they occurred. With the sandbox it
// writes the scripted server's own log entries of its session (`session`, every one when 0), as
// the statements of the connection named `connectionName` when that is given.
class RecordingConnection : public db::Connection {
private:
    db::Connection& m_inner;
    Transcript& m_transcript;
    db::scripted::Server* m_server;
    std::size_t m_printed = 0;
    int m_session = 0;
    QString m_name;
    std::optional<QString> m_unanswered;

public:
    RecordingConnection(db::Connection& inner, Transcript& transcript, db::scripted::Server* server = nullptr,
        int session = 0, QString connectionName = {});

    std::unique_ptr<db::Cursor> execute(
        const QString& sql, const std::vector<db::BoundParam>& params) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inner.inTransaction(); }
    QString userName() const override { return m_inner.userName(); }

    // The first statement that no rule of the sandbox answered, as its transcript line.
    const std::optional<QString>& unanswered() const { return m_unanswered; }

private:
    void record(db::scripted::LogEntry entry);
    void flushServerLog();
    void event(db::scripted::LogEntry::Kind kind, const std::function<void()>& action);
};

} // namespace host
