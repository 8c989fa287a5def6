#pragma once

// The workbench library stands for the module: its export table offers the certificate and guide
// layouts the certificate dialog calls.

#include "edoc/documents/CertificadoNotaAvulsa.h"

namespace workbench {

TabelaExportacoesModulo ExportacoesBancada();

} // namespace workbench
