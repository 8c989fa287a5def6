#pragma once

// Public interface of the purchase module library libP71503_KT38716.so, as the host calls it.
// Exports use the platform's C calling convention. None lets an error out: the first call of any of
// them runs the module's start-up block, and every error is shown by the module's error form.

#include "platform/core/Export.h"
#include "printing/purchase/ExportacoesNotaEntrada.h"

class QObject;

namespace dotmatrix {
class Printer;
}

// Connection hand-over: only the second argument, the host's open db::Connection, is used.
NORVA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3) noexcept;

// Unbinding: frees the module's global objects; called before the host unloads the library.
NORVA_EXPORT void LibExit() noexcept;

// Opens the incoming-invoice list form. Modal: shown only when the server's clock is within three
// hours of the workstation's, and freed when it closes. Modeless: shown at once and kept until the
// library is unloaded.
NORVA_EXPORT void Ex_F_Nota_Entrada_Novo(void* ignored, bool modal) noexcept;

// Customer print exports: each prints the incoming invoice of the key on the host's dot-matrix
// printer in one customer's layout.
#define NORVA_DECLARE_PRINT_EXPORT(exportName, layout)                                                       \
    NORVA_EXPORT void exportName(QObject* owner, dotmatrix::Printer* printer, double notaEntrada) noexcept;
NORVA_PURCHASE_PRINT_EXPORTS(NORVA_DECLARE_PRINT_EXPORT)
#undef NORVA_DECLARE_PRINT_EXPORT
