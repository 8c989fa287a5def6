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
};

std::optional<CallForm> callForm(const QString& exportName);

} // namespace host
