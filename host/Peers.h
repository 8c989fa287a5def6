#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "host/Scenario.h"
#include "host/Transcript.h"

namespace host {

class FakePeer;

// The scenario's fake HTTP peers for one run: each a cpp-httplib server on 127.0.0.1 serving in its
// own thread, answering by the scenario's replies and writing every request and reply to the
// transcript, secrets masked. A request no reply answers gets "404 Not Found" and is kept, so the
// run can end naming it.
class FakePeers {
    std::vector<std::unique_ptr<FakePeer>> m_peers;

public:
    // Starts every peer; a HostError names a peer whose port cannot be had.
    FakePeers(const std::vector<ScenarioPeer>& peers, Transcript& transcript);
    ~FakePeers();
    FakePeers(const FakePeers&) = delete;
    FakePeers& operator=(const FakePeers&) = delete;

    // The hand-over parameters: each peer's name with its base address, "http://127.0.0.1:PORT".
    std::vector<std::pair<QString, QString>> addresses() const;
    // The installation settings the peers give the run: each peer's address under the ini key of
    // its `setting`, and the authorities of the trusted TLS peers, written to one PEM file in
    // `folder`, under NetCaBundle.
    std::vector<std::pair<QString, QString>> settings(const QString& folder) const;
    // The first request that no reply answered, as the run's failure names it.
    std::optional<QString> unanswered() const;
};

} // namespace host
