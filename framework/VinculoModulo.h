#pragma once

// What the two module libraries do alike to bind to their host: the start-up block's context, the
// connection hand-over and the guard every export runs in.

#include <exception>
#include <functional>
#include <memory>

class ModuleContext;

namespace db {
class Connection;
}

namespace vinculo {

// Runs an export's work: first `inicia` (the module's start-up block, which does nothing once it
// ran), then the work. Nothing leaves it: every error, also of a failed start-up (which the next
// call tries again), is shown as every error of the module, through the application's exception
// handler; `biblioteca` names the library on standard error when not even that can be had.
void Entrada(const char* biblioteca, const std::function<void()>& inicia,
    const std::function<void()>& trabalho) noexcept;

// The start-up block's context: its data module connects by itself through the Qt SQL driver of
// the installation's settings; the short date format becomes "dd/mm/yyyy".
std::unique_ptr<ModuleContext> CriaContexto();

// Connection hand-over: the host's script followed in unattended runs, the error form installed,
// Database1 on the host's connection with the host's hand-over rows and language, and the stand-in
// host's connection and fiscal factories, when it offers them.
void SincronizaBanco(ModuleContext& modulo, db::Connection* host);

} // namespace vinculo
