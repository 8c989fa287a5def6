#include "host/Peers.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "platform/net/LocalCertificates.h"
#include "platform/net/Masking.h"

namespace host {

namespace {

// Header lines every client sends or the server adds, which say nothing about the call and would
// make transcripts differ from run to run.
bool isTransportHeader(const std::string& name)
{
    static const QSet<QByteArray> names
        = { "host", "content-length", "connection", "accept-encoding", "accept-language", "user-agent",
              "remote_addr", "remote_port", "local_addr", "local_port", "date", "keep-alive" };
    return names.contains(QByteArray::fromStdString(name).toLower());
}

QString oneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

QString headerList(const std::vector<std::pair<std::string, std::string>>& headers)
{
    QStringList shown;
    for (const auto& [name, value] : headers) {
        if (isTransportHeader(name))
            continue;
        shown.append(QString::fromStdString(name) + QStringLiteral(": ")
            + oneLine(net::printableHeaderValue(
                QByteArray::fromStdString(name), QByteArray::fromStdString(value))));
    }
    return shown.isEmpty() ? QString()
                           : QStringLiteral(" [") + shown.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString bodyText(const std::string& body, const std::string& contentType)
{
    const QString shown
        = net::printableBody(QByteArray::fromStdString(body), QByteArray::fromStdString(contentType));
    return shown.isEmpty() ? QString() : QLatin1Char(' ') + oneLine(shown);
}

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Closes, with nothing written, the connection the request came on: the process's socket whose
// local and remote ports are the request's (the server gives its handlers no socket).
void closeConnection(const httplib::Request& request)
{
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : fds) {
        bool ok = false;
        const int fd = name.toInt(&ok);
        if (!ok)
            continue;
        sockaddr_storage local {};
        sockaddr_storage remote {};
        socklen_t localSize = sizeof local;
        socklen_t remoteSize = sizeof remote;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0
            || getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
            continue;
        if (portOf(local) == request.local_port && portOf(remote) == request.remote_port) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// The query string of a request target as sent, without the "?".
QString queryOf(const std::string& target)
{
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? QString() : QString::fromStdString(target.substr(mark + 1));
}

// The target as sent, each query value named like a secret masked and the rest left as it came.
QString printableTarget(const std::string& target)
{
    const std::size_t mark = target.find('?');
    if (mark == std::string::npos)
        return QString::fromStdString(target);
    QStringList parts = queryOf(target).split(QLatin1Char('&'));
    for (QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && net::isSecretName(QUrl::fromPercentEncoding(part.left(eq).toUtf8())))
            part = part.left(eq + 1) + QStringLiteral("***");
    }
    return QString::fromStdString(target.substr(0, mark + 1)) + parts.join(QLatin1Char('&'));
}

// A reply's query pattern is searched in the query as sent and as decoded ("%3D" as "=", "+" as a
// blank), so that a scenario can name a consult's filter either way.
bool matchesQuery(const QString& pattern, const QString& query)
{
    const QRegularExpression expression(pattern);
    if (expression.match(query).hasMatch())
        return true;
    QString decoded = query;
    decoded.replace(QLatin1Char('+'), QLatin1Char(' '));
    return expression.match(QUrl::fromPercentEncoding(decoded.toUtf8())).hasMatch();
}

// The library's pool starts all its workers (one per core) with the server; a fake peer of a
// scenario is often never called. This pool starts a worker when a connection finds none idle, up
// to the same count, so that a peer nobody calls costs no thread and one that is called keeps every
// connection served as before.
class OnDemandThreadPool : public httplib::TaskQueue {
    const std::size_t m_limit;
    std::vector<std::thread> m_threads;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_idle = 0;
    bool m_shutdown = false;
    std::condition_variable m_wake;
    std::mutex m_mutex;

public:
    explicit OnDemandThreadPool(std::size_t limit)
        : m_limit(std::max<std::size_t>(limit, 1))
    {
    }
    OnDemandThreadPool(const OnDemandThreadPool&) = delete;
    OnDemandThreadPool& operator=(const OnDemandThreadPool&) = delete;
    ~OnDemandThreadPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(fn));
            // Each idle worker takes one waiting job; start one more for a job no idle worker takes.
            if (!m_shutdown && m_jobs.size() > m_idle && m_threads.size() < m_limit)
                m_threads.emplace_back([this] { work(); });
        }
        m_wake.notify_one();
    }

    void shutdown() override
    {
        std::vector<std::thread> threads;
        {
            const std::lock_guard lock(m_mutex);
            m_shutdown = true;
            threads.swap(m_threads);
        }
        m_wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
            --m_idle;
            if (m_jobs.empty())
                return;
            std::function<void()> fn = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            fn();
            lock.lock();
        }
    }
};

} // namespace

class FakePeer {
    ScenarioPeer m_script;
    Transcript& m_transcript;
    std::unique_ptr<net::LocalCertificates> m_certificates;
    std::unique_ptr<httplib::Server> m_owned;
    httplib::Server& m_server;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    std::vector<int> m_used; // requests answered by each reply
    std::optional<QString> m_unanswered;

public:
    FakePeer(ScenarioPeer script, Transcript& transcript)
        : m_script(std::move(script))
        , m_transcript(transcript)
        , m_certificates(m_script.tls ? std::make_unique<net::LocalCertificates>() : nullptr)
        , m_owned(m_script.tls ? std::make_unique<httplib::SSLServer>(
                      m_certificates->serverCertificate.toLocal8Bit().constData(),
                      m_certificates->serverKey.toLocal8Bit().constData())
                               : std::make_unique<httplib::Server>())
        , m_server(*m_owned)
        , m_used(m_script.replies.size(), 0)
    {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            answer(request, response);
        };
        // As many workers at most as the library's own pool starts.
        m_server.new_task_queue = [] {
            const unsigned cores = std::thread::hardware_concurrency();
            return new OnDemandThreadPool(std::max(8U, cores > 0 ? cores - 1 : 0));
        };
        const std::string any = ".*";
        m_server.Get(any, handler);
        m_server.Post(any, handler);
        m_server.Put(any, handler);
        m_server.Delete(any, handler);
        m_server.Patch(any, handler);
        m_server.Options(any, handler);
        // Without SO_REUSEPORT, which the library sets by default: with it two runs of one scenario
        // both listen on its fixed port and the kernel hands each connection to either of them.
        m_server.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
        if (m_script.port > 0)
            m_port = bindFixedPort();
        else
            m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw HostError(
                QStringLiteral("cannot start the fake peer %1: the port %2 on 127.0.0.1 cannot be had")
                    .arg(m_script.name)
                    .arg(m_script.port)
                    .toStdString());
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    // A scenario's fixed port another run still holds is waited for (at most half a minute), so
    // that runs of one scenario take their turns instead of sharing it.
    int bindFixedPort()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_server.bind_to_port("127.0.0.1", m_script.port)) {
            if (std::chrono::steady_clock::now() >= limit)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_script.port;
    }

    ~FakePeer()
    {
        // stop() does nothing before the server's loop runs: wait for it (briefly) first.
        for (int i = 0; i < 2000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_server.stop();
        m_thread.join();
    }

    const QString& name() const { return m_script.name; }
    const ScenarioPeer& script() const { return m_script; }
    QString address() const
    {
        return (m_script.tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1"))
            .arg(m_port);
    }
    // The authority of the peer's certificate (a PEM file), for a TLS peer.
    QString authorityFile() const { return m_certificates ? m_certificates->caFile : QString(); }

    std::optional<QString> unanswered() const
    {
        const std::lock_guard lock(m_mutex);
        return m_unanswered;
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response)
    {
        const QString target = printableTarget(request.target);
        const QString method = QString::fromStdString(request.method);
        const QString prefix = (m_script.tls ? QStringLiteral("HTTPS ") : QStringLiteral("HTTP "))
            + m_script.name + QStringLiteral(": ");
        std::vector<std::pair<std::string, std::string>> headers(
            request.headers.begin(), request.headers.end());
        m_transcript.write(prefix + method + QLatin1Char(' ') + target + headerList(headers)
            + bodyText(request.body, request.get_header_value("Content-Type")));

        const QString path = QString::fromStdString(request.path);
        const QString query = queryOf(request.target);
        const QString body = QString::fromUtf8(request.body);
        std::unique_lock lock(m_mutex);
        for (std::size_t i = 0; i < m_script.replies.size(); ++i) {
            const PeerReply& reply = m_script.replies[i];
            if ((!reply.method.isEmpty() && reply.method != method) || reply.path != path
                || (reply.limit > 0 && m_used[i] >= reply.limit))
                continue;
            if (!reply.queryPattern.isEmpty() && !matchesQuery(reply.queryPattern, query))
                continue;
            if (!reply.bodyPattern.isEmpty() && !QRegularExpression(reply.bodyPattern).match(body).hasMatch())
                continue;
            ++m_used[i];
            const QString delayed
                = reply.delayMs > 0 ? QStringLiteral("(after %1 ms) ").arg(reply.delayMs) : QString();
            if (reply.close) {
                m_transcript.write(prefix + QStringLiteral("-> ") + delayed + QStringLiteral("(closed)"));
                wait(lock, reply.delayMs);
                closeConnection(request);
                return;
            }
            response.status = reply.status;
            std::string contentType = "text/plain; charset=utf-8";
            std::vector<std::pair<std::string, std::string>> sent;
            for (const auto& [name, value] : reply.headers) {
                if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                    contentType = value.toStdString();
                else
                    response.set_header(name.toStdString(), value.toStdString());
                sent.emplace_back(name.toStdString(), value.toStdString());
            }
            response.set_content(reply.body.toStdString(), contentType);
            // Written before the wait, so that it comes before what the client makes of the delay.
            m_transcript.write(prefix + QStringLiteral("-> ") + delayed + QString::number(reply.status)
                + headerList(sent) + bodyText(reply.body.toStdString(), contentType));
            wait(lock, reply.delayMs);
            return;
        }
        if (!m_unanswered)
            m_unanswered = QStringLiteral("no reply of the peer %1 answers the request: %2 %3")
                               .arg(m_script.name, method, target);
        response.status = 404;
        response.set_content("No reply of the scenario answers this request", "text/plain");
        m_transcript.write(prefix + QStringLiteral("-> no reply answers the request"));
    }

    // The handler's wait holds the mutex no longer than the matching: other requests go on.
    static void wait(std::unique_lock<std::mutex>& lock, int milliseconds)
    {
        lock.unlock();
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

FakePeers::FakePeers(const std::vector<ScenarioPeer>& peers, Transcript& transcript)
{
    // A reply written to a connection the client gave up (after a delay, or one the peer closed)
    // must not end the run.
    std::signal(SIGPIPE, SIG_IGN);
    for (const ScenarioPeer& peer : peers)
        m_peers.push_back(std::make_unique<FakePeer>(peer, transcript));
}

FakePeers::~FakePeers() = default;

std::vector<std::pair<QString, QString>> FakePeers::addresses() const
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& peer : m_peers)
        out.emplace_back(peer->name(), peer->address());
    return out;
}

std::vector<std::pair<QString, QString>> FakePeers::settings(const QString& folder) const
{
    std::vector<std::pair<QString, QString>> out;
    QByteArray authorities;
    for (const auto& peer : m_peers) {
        if (!peer->script().setting.isEmpty())
            out.emplace_back(peer->script().setting, peer->address());
        if (peer->script().trusted) {
            QFile file(peer->authorityFile());
            if (!file.open(QIODevice::ReadOnly))
                throw HostError(QStringLiteral("cannot read the authority of the peer %1")
                                    .arg(peer->name())
                                    .toStdString());
            authorities += file.readAll();
        }
    }
    if (!authorities.isEmpty()) {
        const QString path = QDir(folder).filePath(QStringLiteral("autoridades.pem"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(authorities) != authorities.size())
            throw HostError(QStringLiteral("cannot write %1").arg(path).toStdString());
        out.emplace_back(QStringLiteral("NetCaBundle"), path);
    }
    return out;
}

std::optional<QString> FakePeers::unanswered() const
{
    for (const auto& peer : m_peers) {
        if (auto what = peer->unanswered())
            return what;
    }
    return std::nullopt;
}

} // namespace host
