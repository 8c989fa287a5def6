/*
 * Sets up a scripted fiscal server from a scenario, with its folder, clock, documents and prepared
 * replies, and writes the calls it observes to the transcript.
 */
#include "host/Fiscal.h"

namespace host {

FiscalStandIn::FiscalStandIn(
    const ScenarioFiscal& scenario, Transcript& transcript, const std::optional<QDateTime>& clock)
    : m_autopilot(m_server)
{
    if (!m_folder.isValid())
        throw HostError(
            ("cannot make the fiscal components' folder: " + m_folder.errorString()).toStdString());
    // The trailing slash lets a file name be appended directly; slips go to the same folder.
    m_server.state.xmlOutputFolder = m_folder.path() + QLatin1Char('/');
    m_server.state.slipFolder = m_server.state.xmlOutputFolder;
    if (clock) {
        const QDateTime when = *clock;
        // Captured by value because the parameter ends with the constructor; the server then sees
        // one fixed moment.
        m_server.clock = [when] { return when; };
    }
    if (scenario.environment)
        m_server.state.environment = *scenario.environment;
    for (const auto& [kind, environment] : scenario.environments)
        m_server.state.environments[kind] = environment;
    for (const auto& [kind, expiry] : scenario.certificates)
        m_server.state.certificates[kind] = expiry;
    for (const FiscalDocument& document : scenario.documents)
        m_autopilot.addDocument(document.xml, document.nsu);
    for (const FiscalReply& reply : scenario.replies) {
        // A failure takes precedence over a status, and a status over a plain reply, so one entry
        // sets just one override.
        if (reply.failure)
            m_autopilot.overrideFailure(reply.key, reply.operation, *reply.failure);
        else if (reply.status)
            m_autopilot.overrideStatus(
                reply.key, reply.operation, *reply.status, reply.motive, reply.xmlFile);
        else
            m_autopilot.overrideReply(reply.key, reply.operation, reply.reply);
    }
    // Holds the transcript by reference, so it must outlive the calls made on this server.
    m_server.setObserver([&transcript](const fiscal::scripted::Call& call) {
        transcript.write(fiscal::scripted::transcriptLine(call));
    });
}

std::unique_ptr<fiscal::ComponentFactory> FiscalStandIn::factory()
{
    return m_server.factory();
}

} // namespace host
