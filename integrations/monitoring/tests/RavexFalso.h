#pragma once

// A fake Ravex whose replies are made per request by a rule, keeping every request it received.

#include <functional>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "testing/LacoServidor.h"

namespace monitoramento_teste {

// A fake Ravex whose replies are made per request, so that each registration gets its own id.
class RavexFalso {
public:
    struct Pedido {
        std::string method;
        std::string target;
        std::string body;
    };
    using Regra = std::function<std::pair<int, std::string>(const Pedido&)>;

    explicit RavexFalso(Regra regra)
        : m_regra(std::move(regra))
    {
        const auto atende = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard trava(m_mutex);
            m_pedidos.push_back({ req.method, req.target, req.body });
            const auto [status, corpo] = m_regra(m_pedidos.back());
            res.status = status;
            res.set_content(corpo, "application/json");
        };
        m_server.Get(".*", atende);
        m_server.Post(".*", atende);
        m_server.Put(".*", atende);
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }
    ~RavexFalso() { m_laco.reset(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/rvx/").arg(m_porta); }
    std::vector<Pedido> pedidos() const
    {
        std::lock_guard trava(m_mutex);
        return m_pedidos;
    }
    void regra(Regra r)
    {
        std::lock_guard trava(m_mutex);
        m_regra = std::move(r);
    }

private:
    Regra m_regra;
    httplib::Server m_server;
    int m_porta = 0;
    std::optional<test::LacoServidor> m_laco;
    mutable std::mutex m_mutex;
    std::vector<Pedido> m_pedidos;
};

} // namespace monitoramento_teste
