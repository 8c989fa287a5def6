#pragma once

// Hands the manager forms this library's dialogs for their documents buttons: the CT-e documents
// print, the certificate and guide of an invoice (with the module's export table given) and the
// template print without its window.

#include "edoc/documents/CertificadoNotaAvulsa.h"

void RegistraDialogosGerenciador(TabelaExportacoesModulo exportacoes);
