#pragma once

// The stand-in host's certificate forms: what the certificate and guide exports read, filled from
// a scenario's "certificate_form", with their queries opened on the host's connection and their
// printer components set as the host's design sets them.

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "host/Scenario.h"
#include "modules/sales/P71503_KT38716_2.h"

namespace db {
class Connection;
}

namespace dotmatrix {
class RecordingOutput;
}

namespace host {

// The edits, check boxes, queries and printer components of a class, by name, in declaration
// order; empty lists for an unknown class.
struct CertificateFormMembers {
    QStringList edits;
    QStringList checks;
    QStringList queries;
    QStringList printers;
};
const CertificateFormMembers& certificateFormMembers(const QString& className);
// The working fields the host sets before a call (TF_CertificadoInspecao only), and their types.
const QStringList& certificateHostFields();
bool isTextField(const QString& field);

class Transcript;

// One form for the run, as the host keeps its print dialog: the fields a print writes stay for the
// next one, and so do the printer components' settings.
class CertificateForm {
public:
    virtual ~CertificateForm() = default;
    // The form of the scenario's class, its values set, its printers at their design set-up and
    // then the scenario's. In batch the jobs are kept for the transcript; on the screen each is
    // previewed and "Imprimir" writes it as text into the run folder: nothing goes to a printer
    // queue.
    static std::unique_ptr<CertificateForm> make(
        const ScenarioCertificateForm& scenario, bool batch, const QString& runFolder);

    // Before each call, as the host does: the fields the host sets are set again, key 0 of
    // NORVA.CLAUSULA_IN holds the selected orders, the queries are open (the orders first), the
    // count of selected orders is set unless the scenario gives it, and a job is open on each
    // printer component.
    virtual void prepare(db::Connection& connection) = 0;
    // The variable the export's argument points to.
    HostFormRef& reference() { return m_reference; }
    // The printer components, by name.
    virtual std::vector<std::pair<QString, dotmatrix::Printer*>> printers() = 0;
    // The working fields as "NAME=VALUE" (none for the standalone form).
    virtual QStringList fields() const = 0;
    // Closes the queries after a call.
    virtual void release() = 0;

protected:
    HostFormRef m_reference = nullptr;

private:
    friend void callCertificateExport(
        const std::function<void(HostFormRef*)>&, CertificateForm&, db::Connection&, Transcript&, bool);
    void route(bool batch, const QString& runFolder);
    std::vector<std::shared_ptr<dotmatrix::RecordingOutput>> m_recorded;
};

// Calls a certificate or guide export as the host does: the form prepared on the connection, the
// export called with the address of the host's variable, then each printer component's job closed
// (abandoned when nothing was placed on it) and the queries closed. In batch the transcript shows,
// for each component, the set-up the layout left ("PRINTER:") and its pages ("PRINT:"), then the
// working fields ("FIELD:").
void callCertificateExport(const std::function<void(HostFormRef*)>& entry, CertificateForm& form,
    db::Connection& connection, Transcript& transcript, bool batch);

// The scenario's form a certificate export reads: the one of its class, else the one given.
const ScenarioCertificateForm& certificateFormFor(const Scenario& scenario, const QString& exportName);

// How a printer component is set, as the transcript shows it:
// "44 linhas, 136 colunas, 6 lpp, 17 cpp".
QString describePrinter(const dotmatrix::Printer& printer);

} // namespace host
