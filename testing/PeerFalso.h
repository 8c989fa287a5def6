#pragma once

// An outside HTTP service for the tests: a cpp-httplib server on 127.0.0.1 that answers every
// request with the reply set for it, keeps what it received, and can hold a reply back until it is
// destroyed (a peer that never answers in time).

#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "testing/LacoServidor.h"

namespace test {

class PeerFalso {
public:
    struct Recebido {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
        std::string target; // the path with its query, as sent

        std::string header(const std::string& nome) const
        {
            const auto it = headers.find(nome);
            return it == headers.end() ? std::string() : it->second;
        }
    };

    PeerFalso()
    {
        const auto atende = [this](const httplib::Request& pedido, httplib::Response& resposta) {
            std::unique_lock trava(m_mutex);
            m_recebidos.push_back({ pedido.method, pedido.path, pedido.headers, pedido.body, pedido.target });
            if (m_retem)
                m_solto.wait(trava, [this] { return m_fim; });
            const Resposta* r = &m_padrao;
            for (const auto& [prefixo, propria] : m_porCaminho) {
                if (pedido.path.rfind(prefixo, 0) == 0)
                    r = &propria;
            }
            resposta.status = r->status;
            resposta.set_content(r->corpo, r->tipo);
            if (m_aoResponder)
                m_aoResponder();
        };
        m_server.Post(".*", atende);
        m_server.Put(".*", atende);
        m_server.Delete(".*", atende);
        m_server.Get(".*", atende);
        m_server.Patch(".*", atende);
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }

    ~PeerFalso()
    {
        {
            const std::lock_guard trava(m_mutex);
            m_fim = true;
        }
        m_solto.notify_all();
        m_laco.reset();
    }

    PeerFalso(const PeerFalso&) = delete;
    PeerFalso& operator=(const PeerFalso&) = delete;

    void responde(const std::string& corpo, int status = 200, const std::string& tipo = "text/plain")
    {
        const std::lock_guard trava(m_mutex);
        m_padrao = { corpo, status, tipo };
    }
    // The reply to the requests whose path begins with `prefixo`, in place of the default one; of
    // several matching prefixes the one set last answers.
    void respondeEm(const std::string& prefixo, const std::string& corpo, int status = 200,
        const std::string& tipo = "application/json")
    {
        const std::lock_guard trava(m_mutex);
        m_porCaminho.emplace_back(prefixo, Resposta { corpo, status, tipo });
    }
    // Runs in the server's thread as each reply goes out.
    void aoResponder(std::function<void()> f)
    {
        const std::lock_guard trava(m_mutex);
        m_aoResponder = std::move(f);
    }
    // Every later request waits for the end of the test.
    void retem()
    {
        const std::lock_guard trava(m_mutex);
        m_retem = true;
    }

    std::vector<Recebido> recebidos() const
    {
        const std::lock_guard trava(m_mutex);
        return m_recebidos;
    }

    // The last request received (an empty one before the first).
    Recebido ultimo() const
    {
        const std::lock_guard trava(m_mutex);
        return m_recebidos.empty() ? Recebido {} : m_recebidos.back();
    }
    int pedidos() const
    {
        const std::lock_guard trava(m_mutex);
        return static_cast<int>(m_recebidos.size());
    }

    int porta() const { return m_porta; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }

private:
    httplib::Server m_server;
    std::optional<LacoServidor> m_laco;
    int m_porta = -1;
    mutable std::mutex m_mutex;
    std::condition_variable m_solto;
    bool m_retem = false;
    bool m_fim = false;
    struct Resposta {
        std::string corpo;
        int status = 200;
        std::string tipo = "text/plain";
    };
    Resposta m_padrao;
    std::vector<std::pair<std::string, Resposta>> m_porCaminho;
    std::function<void()> m_aoResponder;
    std::vector<Recebido> m_recebidos;
};

} // namespace test
