#pragma once

// The module's print and shell hosts while it follows the host program: forwarded to a batch run's
// script, or written into the run's folder on the screen.

#include <memory>

#include <QString>

namespace ui {

class HostScript;

// Installed while alive; gives the hosts before back when it ends.
class HostPrinting {
public:
    virtual ~HostPrinting() = default;
};

// Dot-matrix jobs, reports and shell requests go to the script; the set-up, preview and print
// dialogs are its dialogs.
std::unique_ptr<HostPrinting> printingThroughScript(HostScript& script);

// Each dot-matrix job is previewed on the screen and then written into the folder as its text dump
// (matricial-N.txt) and its ESC/P bytes (matricial-N.prn); a report's print becomes a PDF there
// (relatorio-N.pdf).
std::unique_ptr<HostPrinting> printIntoFolder(const QString& folder);

} // namespace ui
