/*
 * Answers an HTTP client under test and shares two containers, the replies by path and the log of
 * requests, between the server's handler and the test, with one mutex guarding both. A test sets
 * its replies with responde before the client asks, points the client at porta, and reads a copy
 * of the log from recebidos afterwards. A path with no reply set answers 404, yet its request is
 * logged first.
 */
#pragma once

// The fiscal-device manager for the tests: a cpp-httplib server on 127.0.0.1 whose reply is set per
// path (GET and POST alike), keeping every request it received.

#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "testing/LacoServidor.h"

namespace test {

class SatFalso {
public:
    struct Resposta {
        std::string corpo;
        int status = 200;
        std::string tipo = "text/plain";
    };
    struct Recebido {
        std::string method, path, query /* as sent */, body, cookie /* as the server decodes it */;
    };

    SatFalso()
    {
        const auto atende = [this](const httplib::Request& pedido, httplib::Response& resposta) {
            const std::lock_guard trava(m_mutex);
            // The query is cut from the raw target, so its escapes stay as sent: "/a?x=1%202"
            // gives "x=1%202", and a target without "?" gives an empty string.
            const auto q = pedido.target.find('?');
            const std::string query = q == std::string::npos ? std::string() : pedido.target.substr(q + 1);
            m_recebidos.push_back(
                { pedido.method, pedido.path, query, pedido.body, pedido.get_header_value("Cookie") });
            const auto it = m_respostas.find(pedido.path);
            if (it == m_respostas.end()) {
                resposta.status = 404;
                return;
            }
            resposta.status = it->second.status;
            resposta.set_content(it->second.corpo, it->second.tipo);
        };
        m_server.Get(".*", atende);
        m_server.Post(".*", atende);
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        // The loop starts last, once both handlers are registered and the port is bound.
        m_laco.emplace(m_server);
    }
    // The loop goes first, while the mutex, replies and log that the handler uses still exist;
    // these are declared after it and would otherwise be destroyed before it.
    ~SatFalso() { m_laco.reset(); }
    SatFalso(const SatFalso&) = delete;
    SatFalso& operator=(const SatFalso&) = delete;

    void responde(const std::string& caminho, const std::string& corpo, int status = 200,
        const std::string& tipo = "text/plain")
    {
        const std::lock_guard trava(m_mutex);
        m_respostas[caminho] = { corpo, status, tipo };
    }
    std::vector<Recebido> recebidos() const
    {
        const std::lock_guard trava(m_mutex);
        return m_recebidos;
    }
    int porta() const { return m_porta; }
    QString porta_texto() const { return QString::number(m_porta); }

private:
    httplib::Server m_server;
    std::optional<test::LacoServidor> m_laco;
    int m_porta = -1;
    mutable std::mutex m_mutex;
    std::map<std::string, Resposta> m_respostas;
    std::vector<Recebido> m_recebidos;
};

} // namespace test
