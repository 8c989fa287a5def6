#pragma once

#include <httplib.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

#include "testing/LacoServidor.h"

namespace net::testing {

// What a fake peer received, copied out of the server's thread.
struct Received {
    std::string method;
    std::string path;
    std::string version;
    httplib::Headers headers;
    std::string body;

    std::string header(const std::string& name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A cpp-httplib server on 127.0.0.1 at a free port, serving in its own thread while the test's
// client waits in its event loop. Handlers are added with server() before start().
class FakePeer {
    bool m_tls;
    std::unique_ptr<httplib::Server> m_owned;
    httplib::Server& m_server;
    std::optional<test::LacoServidor> m_laco;
    int m_port = -1;
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;

public:
    // A plain HTTP peer, or the TLS server given (an httplib::SSLServer).
    explicit FakePeer(std::unique_ptr<httplib::Server> server = nullptr)
        : m_tls(server != nullptr)
        , m_owned(server ? std::move(server) : std::make_unique<httplib::Server>())
        , m_server(*m_owned)
    {
        // After the handler (the body has been read), before the reply is written.
        m_server.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            const std::lock_guard lock(m_mutex);
            m_received.push_back(
                { request.method, request.path, request.version, request.headers, request.body });
        });
    }
    ~FakePeer() { m_laco.reset(); }

    httplib::Server& server() { return m_server; }

    void start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }

    int port() const { return m_port; }
    QString url() const
    {
        return (m_tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1"))
            .arg(m_port);
    }

    std::vector<Received> received() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }
};

// A port on 127.0.0.1 where nothing listens: one the system just gave and took back.
inline int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

} // namespace net::testing
