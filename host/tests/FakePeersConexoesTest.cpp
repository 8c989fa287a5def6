// A fake peer serves every connection a run keeps open at once: each client that holds its
// connection (keep-alive) is answered while the others still hold theirs.
#include <cstdio>
#include <httplib.h>
#include <memory>
#include <vector>

#include <QUrl>

#include "host/Peers.h"
#include "host/Transcript.h"

#include <gtest/gtest.h>

TEST(FakePeers, ServeConnectionsKeptOpenAtOnce)
{
    host::ScenarioPeer peer;
    peer.name = QStringLiteral("API");
    host::PeerReply reply;
    reply.method = QStringLiteral("GET");
    reply.path = QStringLiteral("/ping");
    reply.body = "pong";
    peer.replies.push_back(reply);
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        host::Transcript transcript(sink);
        const host::FakePeers peers({ peer }, transcript);
        const QUrl address(peers.addresses().front().second);
        // Each client keeps its connection, and so one worker, between its calls; the last
        // clients are answered only if the peer starts a worker for each connection it is given (one
        // left waiting would be answered only after the peer closes an idle connection, at 5 s).
        std::vector<std::unique_ptr<httplib::Client>> clients;
        for (int i = 0; i < 4; ++i) {
            auto client = std::make_unique<httplib::Client>("127.0.0.1", address.port());
            client->set_keep_alive(true);
            client->set_read_timeout(3, 0);
            clients.push_back(std::move(client));
        }
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < clients.size(); ++i) {
                const httplib::Result result = clients[i]->Get("/ping");
                ASSERT_TRUE(result) << "client " << i << ", round " << round;
                EXPECT_EQ(result->status, 200);
                EXPECT_EQ(result->body, "pong");
            }
        }
    }
    std::fclose(sink);
}
