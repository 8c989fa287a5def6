#pragma once

// The purchase module's own print exports as the list form finds them by the name kept in the
// system parameter: the same list the module's exports are made from, so a name reaches exactly
// the customer layout its export forwards to, and nothing outside the module is ever looked up.

#include <QString>

class QObject;

namespace dotmatrix {
class Printer;
}

using RotinaImpressaoNota = void (*)(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);

// The layout routine of the print export of exactly that name; null when the module exports none.
RotinaImpressaoNota RotinaExportadaImpressao(const QString& nomeExportacao);
