#pragma once

// Customer dot-matrix layouts of the incoming invoice, reached through the purchase module's print
// exports: each prints the invoice of the given key on the given printer.

#include <QString>

#include "printing/purchase/ExportacoesNotaEntrada.h"

class QObject;

namespace dotmatrix {
class Printer;
}

#define NORVA_DECLARE_LAYOUT(exportName, layout)                                                             \
    void layout(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_PURCHASE_PRINT_EXPORTS(NORVA_DECLARE_LAYOUT)
#undef NORVA_DECLARE_LAYOUT

// Company 3's layout of the customer's other layouts; it has no export of its own.
void ImprimeNotaEntradaBrevistoEmpresa3(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
