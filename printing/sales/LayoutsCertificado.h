#pragma once

// The certificate and guide layouts reached through the sales module's exports, and the module's
// own lookup of an export by its name.

#include <QString>

#include "platform/core/ModuleError.h"
#include "printing/sales/ChamadaCertificado.h"
#include "printing/sales/ExportacoesCertificado.h"

// Raised by a layout that this build does not carry; the error form shows it as it is.
class LayoutIndisponivel : public core::ModuleError {
public:
    explicit LayoutIndisponivel(const QString& layout);
};

#define NORVA_DECLARE_CERTIFICATE_LAYOUT(exportName, layout, classe) void layout(ChamadaCertificado& chamada);
NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_DECLARE_CERTIFICATE_LAYOUT)
#undef NORVA_DECLARE_CERTIFICATE_LAYOUT

// An export as the module's own table holds it.
struct ExportacaoCertificado {
    const char* nome;
    ClasseCertificado classe;
    LayoutCertificado layout;
};

// The export of exactly this name (case included); null for any other.
const ExportacaoCertificado* ProcuraExportacaoCertificado(const QString& nome);

// How the standalone invoice's print dialog calls the layout its system parameter names: the name
// trimmed and looked up in the module's table, the layout run over the form behind `ref`. An empty
// or unknown name is refused with the dialog's message.
void ChamaImpressaoCertificado(const QString& nome, HostFormRef* ref);
void ChamaImpressaoGuia(const QString& nome, HostFormRef* ref);
