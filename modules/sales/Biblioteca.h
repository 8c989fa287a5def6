#pragma once

// The sales module's binding to its host, kept apart from the exported entry points so that tests
// can run it in process.

#include <functional>

class ModuleContext;

namespace db {
class Connection;
}

namespace sales {

// Runs the work of an entry point after the start-up block; nothing leaves it (see
// vinculo::Entrada).
void Entrada(const std::function<void()>& trabalho) noexcept;

// The start-up block: the module context with the sales lookup dialog among its dialogs, and the
// short date format. Does nothing while the context exists.
void StartUp();
// The context the start-up block created; null before it and after LibExit.
ModuleContext* Contexto();
// Connection hand-over, as the purchase module's. Until it succeeds the forms are refused.
void DBSync(db::Connection* host);
// Opens the outgoing-invoice list: modally after the clock check, or modeless. While a modeless list
// is open, a call shows that list instead of opening a second one.
void AbreNotasFiscais(bool modal);
// Unbinding: destroys the module context, which frees what it owns.
void LibExit();

} // namespace sales
