#pragma once

// A manager server for the tests: a cpp-httplib server on 127.0.0.1 answering each request by the
// first reply whose key its path and query start with, and keeping every request received.

#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "testing/LacoServidor.h"

namespace test {

class ManagerFalso {
public:
    struct Pedido {
        std::string method;
        std::string alvo; // path and query as sent
        std::string cookie;
        std::string body;
    };

    ManagerFalso()
    {
        const auto atende = [this](const httplib::Request& r, httplib::Response& resposta) {
            std::string alvo = r.target;
            const std::lock_guard trava(m_mutex);
            m_pedidos.push_back({ r.method, alvo, r.get_header_value("Cookie"), r.body });
            for (auto it = m_depois.begin(); it != m_depois.end();)
                if (alvo.rfind(it->gatilho, 0) == 0) {
                    m_respostas[it->inicio] = it->corpo;
                    it = m_depois.erase(it);
                } else {
                    ++it;
                }
            for (const auto& [chave, status] : m_falhas)
                if (alvo.rfind(chave, 0) == 0) {
                    resposta.status = status;
                    return;
                }
            for (const auto& [chave, corpo] : m_respostas)
                if (alvo.rfind(chave, 0) == 0) {
                    resposta.set_content(corpo, "text/plain; charset=utf-8");
                    return;
                }
            resposta.set_content("", "text/plain");
        };
        m_server.Get(".*", atende);
        m_server.Post(".*", atende);
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }
    ~ManagerFalso() { m_laco.reset(); }
    ManagerFalso(const ManagerFalso&) = delete;
    ManagerFalso& operator=(const ManagerFalso&) = delete;

    // Requests whose path and query start with `inicio` get `corpo` (UTF-8).
    void responde(const std::string& inicio, const std::string& corpo)
    {
        const std::lock_guard trava(m_mutex);
        m_respostas[inicio] = corpo;
    }
    // Once a request starting with `gatilho` arrives (it is answered as before), the requests
    // starting with `inicio` get `corpo`.
    void respondeDepois(const std::string& gatilho, const std::string& inicio, const std::string& corpo)
    {
        const std::lock_guard trava(m_mutex);
        m_depois.push_back({ gatilho, inicio, corpo });
    }
    // Requests whose path and query start with `inicio` fail with the HTTP status.
    void falha(const std::string& inicio, int status)
    {
        const std::lock_guard trava(m_mutex);
        m_falhas[inicio] = status;
    }
    std::vector<Pedido> pedidos() const
    {
        const std::lock_guard trava(m_mutex);
        return m_pedidos;
    }
    std::vector<std::string> alvos() const
    {
        std::vector<std::string> r;
        for (const Pedido& p : pedidos())
            r.push_back(p.alvo);
        return r;
    }
    int porta() const { return m_porta; }

private:
    httplib::Server m_server;
    std::optional<test::LacoServidor> m_laco;
    int m_porta = -1;
    mutable std::mutex m_mutex;
    // Longest keys first, so a fuller key wins over its prefix.
    std::map<std::string, std::string, std::greater<>> m_respostas;
    std::map<std::string, int, std::greater<>> m_falhas;
    std::vector<Pedido> m_pedidos;
    struct Depois {
        std::string gatilho;
        std::string inicio;
        std::string corpo;
    };
    std::vector<Depois> m_depois;
};

} // namespace test
