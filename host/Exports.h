#pragma once

#include <optional>

#include <QString>

namespace host {

// The argument lists the host knows how to pass, by export name.
enum class CallForm {
    Bind, // DBSync(ignored, connection, ignored), after the hand-over rows are written
    Unbind, // LibExit()
    MainForm, // (ignored, modal flag)
    Print, // (owner, dot-matrix printer, invoice key)
    Certificate, // (address of the host's variable holding its certificate form)
};

std::optional<CallForm> callForm(const QString& exportName);

// The class of the form a certificate or guide export reads: "TF_CertificadoInspecao" or
// "TF_CertificadoInspecaoAvulsa"; empty for any other name.
QString certificateFormClass(const QString& exportName);

} // namespace host
