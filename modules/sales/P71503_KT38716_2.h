#pragma once

// Public interface of the sales module library libP71503_KT38716_2.so, as the host calls it.
// Exports use the platform's C calling convention.

#include "platform/core/Export.h"

// Connection hand-over: only the second argument, the host's open db::Connection, is used.
NORVA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3) noexcept;

// Unbinding: frees the module's global objects; no export may be called afterwards.
NORVA_EXPORT void LibExit() noexcept;
