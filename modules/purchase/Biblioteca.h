#pragma once

// The purchase module's binding to its host, kept apart from the exported entry points so that
// tests can run it in process.

#include <functional>

class ModuleContext;

namespace db {
class Connection;
}

namespace purchase {

// Runs the work of an entry point: first the start-up block, unless it already ran, then the work.
// Nothing leaves it: an error, also of a failed start-up (which the next call tries again), is
// reported as every error of the module, through the application's exception handler.
void Entrada(const std::function<void()>& trabalho) noexcept;

// The start-up block: creates the module context, whose data module connects by itself through the
// Qt SQL driver of the installation's settings, and sets the short date format. Does nothing while
// the context exists.
void StartUp();
// The context the start-up block created; null before it and after LibExit.
ModuleContext* Contexto();
// Connection hand-over: Database1 on the host's connection with the host's parameters and language.
void DBSync(db::Connection* host);
// Opens the incoming-invoice list form, modally (after the clock check) or modeless.
void AbreNotaEntrada(bool modal);
// Unbinding: destroys the module context, which frees what it owns.
void LibExit();

} // namespace purchase
