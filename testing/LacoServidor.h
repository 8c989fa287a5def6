#pragma once

// A cpp-httplib server's accept loop in a thread of its own, ended without a race: stop() does
// nothing before the loop runs, so the end waits (with no bound) until the loop has started, or has
// already ended on its own (a port that could not be bound), then stops it and joins the thread.
// A loop that had not started after a fixed wait would otherwise start later and never end. The
// loop also looks at its socket again every tenth of a second instead of blocking in accept(), so
// that a stop that closes the socket just as the loop is about to enter accept() still ends it.

#include <atomic>
#include <httplib.h>
#include <thread>

namespace test {

class LacoServidor {
public:
    explicit LacoServidor(httplib::Server& servidor)
        : m_servidor(servidor.set_idle_interval(0, 100000))
        , m_thread([this] {
            m_servidor.listen_after_bind();
            m_terminou = true;
        })
    {
    }
    ~LacoServidor() { para(); }

    LacoServidor(const LacoServidor&) = delete;
    LacoServidor& operator=(const LacoServidor&) = delete;

    void para()
    {
        if (!m_thread.joinable())
            return;
        while (!m_servidor.is_running() && !m_terminou)
            std::this_thread::yield();
        m_servidor.stop();
        m_thread.join();
    }

private:
    httplib::Server& m_servidor;
    std::atomic<bool> m_terminou = false;
    std::thread m_thread;
};

} // namespace test
