#pragma once

// The module's defaults: what a Printer that was given no output, set-up host or preview host of
// its own uses. A module replaces them as a whole (a batch run's script, the sandbox's run folder);
// the layouts and the components a form creates need no change for it.

#include <memory>

#include "platform/dotmatrix/Output.h"

namespace dotmatrix {

struct Defaults {
    // Null: the built-in one (ESC/P through the queue or the device, by UsaGerenciadorImpr; the
    // on-screen set-up dialog and preview window).
    std::shared_ptr<Output> output;
    std::shared_ptr<SetupHost> setup;
    std::shared_ptr<PreviewHost> preview;
    // Every job is previewed, whatever its printer's OpcoesPreview says.
    bool alwaysPreview = false;
};

// The defaults in use; read each time a printer needs one, so a guard's end takes effect at once.
const Defaults& defaults();

// Installs defaults for its life and gives the ones before back, also when left by an exception.
class ScopedDefaults {
public:
    explicit ScopedDefaults(Defaults installed);
    ~ScopedDefaults();
    ScopedDefaults(const ScopedDefaults&) = delete;
    ScopedDefaults& operator=(const ScopedDefaults&) = delete;

private:
    Defaults m_previous;
};

// The built-in output, set-up and preview hosts.
Output& builtInOutput();
SetupHost& builtInSetupHost();
PreviewHost& builtInPreviewHost();

// The line naming a job's geometry and path, as a transcript shows it: "matricial 66x160 6lpp
// S20cpp fila" (or "porta" when it goes straight to the device), from its first page.
QString describeJob(const Document& document);
// What the set-up dialog shows of the printer's page: "Página de 66 linhas por 80 colunas, 6 linhas
// por polegada."
QString describeSetup(const Printer& printer);

} // namespace dotmatrix
