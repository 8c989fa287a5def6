#pragma once

// The state rule of an exit CFOP under a document model that validates CFOPs: the kind of the
// nature of operation ("DE" inside the state, "FE" outside, "EI" export or import) must fit the
// company's state and the invoice's counterpart state.

#include <QString>

namespace cfop_saida {

// The refusal's text, or an empty text when the nature fits.
QString Recusa(const QString& ufEmpresa, const QString& ufNota, const QString& tipoNatureza);

} // namespace cfop_saida
