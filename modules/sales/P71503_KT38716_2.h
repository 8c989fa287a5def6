#pragma once

// Public interface of the sales module library libP71503_KT38716_2.so, as the host calls it.
// Exports use the platform's C calling convention. None lets an error out: the first call of any of
// them runs the module's start-up block, and every error is shown by the module's error form.

#include "platform/core/Export.h"
#include "printing/sales/CertificadoInspecao.h"
#include "printing/sales/ExportacoesCertificado.h"

// Connection hand-over: only the second argument, the host's open db::Connection, is used.
NORVA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3) noexcept;

// Unbinding: frees the module's global objects; called before the host unloads the library.
NORVA_EXPORT void LibExit() noexcept;

// Opens the outgoing-invoice list form. Modal: shown only when the server's clock is within three
// hours of the workstation's, and freed when it closes. Modeless: shown at once and kept until the
// library is unbound; while it is open, a further call shows it again. Before DBSync the call is
// refused with a message.
NORVA_EXPORT void Ex_F_NotasFiscais(void* ignored, bool modal) noexcept;

// Certificate and guide print exports: each prints one document of one customer's layout into the
// job the host opened on the form's printer components. The argument is the address of the host's
// variable holding its certificate form.
#define NORVA_DECLARE_CERTIFICATE_EXPORT(exportName, layout, classe)                                         \
    NORVA_EXPORT void exportName(HostFormRef* formulario) noexcept;
NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_DECLARE_CERTIFICATE_EXPORT)
#undef NORVA_DECLARE_CERTIFICATE_EXPORT
