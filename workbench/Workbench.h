#pragma once

// Public interface of the sandbox's workbench library libnorva_workbench.so, as the stand-in host
// calls it: bound and unbound as the purchase module is, and opened by its two entry points.

#include "platform/core/Export.h"

NORVA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3) noexcept;
NORVA_EXPORT void LibExit() noexcept;
// Opens the workbench form, modally (freed when it closes) or modeless.
NORVA_EXPORT void Ex_Workbench(void* ignored, bool modal) noexcept;
// Opens the manager's tab that the hand-over parameters name (see GerenciadorEdocAbas.h); the tab's
// entry points show the manager modally whatever `modal` says.
NORVA_EXPORT void Ex_Gerenciador_eDoc(void* ignored, bool modal) noexcept;
