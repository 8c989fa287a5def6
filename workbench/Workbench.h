#pragma once

// Public interface of the sandbox's workbench library libnorva_workbench.so, as the stand-in host
// calls it: bound and unbound as the purchase module is, and opened by its one entry point.

#include "platform/core/Export.h"

NORVA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3) noexcept;
NORVA_EXPORT void LibExit() noexcept;
// Opens the workbench form, modally (freed when it closes) or modeless.
NORVA_EXPORT void Ex_Workbench(void* ignored, bool modal) noexcept;
