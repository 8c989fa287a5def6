#include "host/Transcript.h"

#include <algorithm>

#include <QRegularExpression>

#include "host/HandOver.h"
#include "platform/db/SqlText.h"
#include "platform/db/scripted/Server.h"
#include "platform/net/Masking.h"

namespace host {

namespace {

const QString masked = QStringLiteral("***");

QString escapeControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto category = c.category();
        if (category != QChar::Other_Control && category != QChar::Separator_Line
            && category != QChar::Separator_Paragraph) {
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else {
            out += QStringLiteral("\\x{%1}").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

// The text with ASCII letters in lower case, the Kelvin sign as "k" and the long s as "s": the
// characters a case-blind search takes for each ASCII letter, each written as that letter.
QString foldedForAscii(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        else if (u == 0x212A)
            u = u'k';
        else if (u == 0x017F)
            u = u's';
        *out++ = QChar(u);
    }
    return folded;
}

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

Transcript::Transcript(std::FILE* out)
    : m_out(out)
{
}

void Transcript::addSecret(const QString& secret)
{
    if (secret.isEmpty() || m_secrets.contains(secret))
        return;
    m_secrets.append(secret);
    // The secret in any letter case, each quote in it as a run of quotes (a quoted SQL text or a
    // printed value doubles it, maybe more than once), and as an escaped line writes its control
    // characters.
    for (const QString& form : { secret, escapeControls(secret) }) {
        QString pattern;
        QString run;
        QString longest;
        for (const QChar c : form) {
            if (c == u'\'' || c == u'"') {
                pattern += c == u'\'' ? QStringLiteral("'+") : QStringLiteral("\"+");
                run.clear();
                continue;
            }
            pattern += QRegularExpression::escape(QString(c));
            run += c;
            if (run.size() > longest.size())
                longest = run;
        }
        m_secretPatterns.push_back(
            { QRegularExpression(pattern,
                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
                isAscii(longest) ? foldedForAscii(longest) : QString() });
    }
}

QString Transcript::mask(QString line) const
{
    // A quoted secret, or a word up to the next blank, comma, semicolon or parenthesis.
    static const QRegularExpression identified(
        QStringLiteral(R"((IDENTIFIED\s+BY\s+)("(?:[^"]|"")*"|'(?:[^']|'')*'|[^\s,;)]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // A case-blind search finds an ASCII letter only as itself in either case, as the Kelvin sign
    // (k) or as the long s (s): where the line so folded lacks a pattern's plain ASCII run, the
    // pattern cannot match and the line is not searched with it.
    // Each replacement is seen by the later patterns, as the line is folded again after it.
    QString folded = foldedForAscii(line);
    auto replace = [&](const QRegularExpression& expression, const QString& by) {
        const QString before = line;
        line.replace(expression, by);
        if (line != before)
            folded = foldedForAscii(line);
    };
    if (folded.contains(QLatin1String("identified")))
        replace(identified, QStringLiteral("\\1") + masked);
    for (const SecretPattern& secret : m_secretPatterns) {
        if (secret.asciiRun.isEmpty() || folded.contains(secret.asciiRun))
            replace(secret.expression, masked);
    }
    return line;
}

QString Transcript::safe(const QString& line) const
{
    return mask(escapeControls(mask(line)));
}

void Transcript::write(const QString& line)
{
    const QString shown = safe(line);
    const std::lock_guard lock(m_mutex);
    m_lines.append(shown);
    if (m_out) {
        std::fputs(shown.toUtf8().constData(), m_out);
        std::fputc('\n', m_out);
        std::fflush(m_out);
    }
}

void Transcript::write(db::scripted::LogEntry entry, const QString& connectionName)
{
    if (entry.kind == db::scripted::LogEntry::Kind::Statement) {
        static const QRegularExpression boundSecret(
            QStringLiteral(R"(IDENTIFIED\s+BY\s+:(\w+))"), QRegularExpression::CaseInsensitiveOption);
        QStringList secretParams;
        for (auto it = boundSecret.globalMatch(entry.text); it.hasNext();)
            secretParams.append(it.next().captured(1));
        const bool passwordRow = entry.text.compare(handOverInsert, Qt::CaseInsensitive) == 0
            && std::any_of(entry.params.begin(), entry.params.end(), [](const db::BoundParam& p) {
                   return p.name.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0
                       && p.value.toString() == handOverMarker + QStringLiteral("PASSWORD");
               });
        for (db::BoundParam& p : entry.params) {
            const bool secret = secretParams.contains(p.name, Qt::CaseInsensitive)
                || net::isSecretName(p.name)
                || (passwordRow && p.name.compare(QLatin1String("C_VALUE"), Qt::CaseInsensitive) == 0)
                || (!p.value.isNull() && m_secrets.contains(p.value.toString(), Qt::CaseInsensitive));
            if (secret)
                p.value = masked;
        }
    }
    if (connectionName.isEmpty()) {
        write(entry.line());
        return;
    }
    QString line = entry.line();
    const bool statement = entry.kind == db::scripted::LogEntry::Kind::Statement;
    const qsizetype end = statement ? line.indexOf(u':') : line.indexOf(QStringLiteral(" -> "));
    line.insert(end < 0 ? line.size() : end, u'[' + connectionName + u']');
    write(line);
}

RecordingConnection::RecordingConnection(db::Connection& inner, Transcript& transcript,
    db::scripted::Server* server, int session, QString connectionName)
    : m_inner(inner)
    , m_transcript(transcript)
    , m_server(server)
    , m_printed(server ? server->log().size() : 0)
    , m_session(session)
    , m_name(std::move(connectionName))
{
}

void RecordingConnection::record(db::scripted::LogEntry entry)
{
    if (!m_unanswered && entry.error.startsWith(db::scripted::unansweredPrefix)) {
        db::scripted::LogEntry shown = entry;
        shown.error.clear();
        m_unanswered = m_transcript.safe(shown.line());
    }
    m_transcript.write(std::move(entry), m_name);
}

void RecordingConnection::flushServerLog()
{
    const auto& log = m_server->log();
    for (; m_printed < log.size(); ++m_printed) {
        if (m_session == 0 || log[m_printed].session == m_session)
            record(log[m_printed]);
    }
}

std::unique_ptr<db::Cursor> RecordingConnection::execute(
    const QString& sql, const std::vector<db::BoundParam>& params)
{
    if (m_server) {
        try {
            auto cursor = m_inner.execute(sql, params);
            flushServerLog();
            return cursor;
        } catch (...) {
            flushServerLog();
            throw;
        }
    }
    db::scripted::LogEntry entry;
    entry.sql = sql;
    entry.text = db::sqltext::foldWhiteSpace(sql);
    entry.params = params;
    try {
        auto cursor = m_inner.execute(sql, params);
        record(std::move(entry));
        return cursor;
    } catch (const std::exception& e) {
        entry.error = QString::fromStdString(e.what());
        record(std::move(entry));
        throw;
    }
}

void RecordingConnection::event(db::scripted::LogEntry::Kind kind, const std::function<void()>& action)
{
    if (m_server) {
        try {
            action();
        } catch (...) {
            flushServerLog();
            throw;
        }
        flushServerLog();
        return;
    }
    // Qt SQL ignores a commit or rollback outside a transaction: only real events are written.
    const bool open = m_inner.inTransaction();
    action();
    if (kind != db::scripted::LogEntry::Kind::StartTransaction && !open)
        return;
    db::scripted::LogEntry entry;
    entry.kind = kind;
    record(std::move(entry));
}

void RecordingConnection::startTransaction()
{
    event(db::scripted::LogEntry::Kind::StartTransaction, [this] { m_inner.startTransaction(); });
}

void RecordingConnection::commit()
{
    event(db::scripted::LogEntry::Kind::Commit, [this] { m_inner.commit(); });
}

void RecordingConnection::rollback()
{
    event(db::scripted::LogEntry::Kind::Rollback, [this] { m_inner.rollback(); });
}

} // namespace host
