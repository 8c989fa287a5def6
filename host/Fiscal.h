#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QTemporaryDir>

#include "host/Scenario.h"
#include "host/Transcript.h"
#include "platform/fiscal/Autopilot.h"
#include "platform/fiscal/Scripted.h"

namespace host {

// The fiscal components the host offers the module in a sandbox run: the scripted server answered
// by its autopilot, with the scenario's documents and replies. The files the components leave, and
// the slips' PDFs, go to a private temporary folder of the run, removed with it. Each operation writes one
// FISCAL line to the transcript, with the fields that identify it and the reply's status; secrets show as
// ***.
class FiscalStandIn {
private:
    QTemporaryDir m_folder;
    fiscal::scripted::Server m_server;
    fiscal::scripted::Autopilot m_autopilot;

public:
    // Throws HostError when the run's folder cannot be made. The replies are dated by `clock` when
    // the scenario fixes one.
    FiscalStandIn(
        const ScenarioFiscal& scenario, Transcript& transcript, const std::optional<QDateTime>& clock);
    FiscalStandIn(const FiscalStandIn&) = delete;
    FiscalStandIn& operator=(const FiscalStandIn&) = delete;

    // A new factory of components bound to the server; the stand-in must outlive them.
    std::unique_ptr<fiscal::ComponentFactory> factory();
    fiscal::scripted::Server& server() { return m_server; }
    QString folder() const { return m_folder.path(); }
};

} // namespace host
