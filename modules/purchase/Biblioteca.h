#pragma once

// The purchase module's binding to its host, kept apart from the exported entry points so that
// tests can run it in process.

namespace db {
class Connection;
}

namespace purchase {

// The start-up block: creates the module's global objects and sets the short date format.
void StartUp();
// Connection hand-over: Database1 on the host's connection with the host's parameters and language.
void DBSync(db::Connection* host);
// Opens the incoming-invoice list form, modally (after the clock check) or modeless.
void AbreNotaEntrada(bool modal);
// Unbinding: frees the global objects.
void LibExit();

} // namespace purchase
