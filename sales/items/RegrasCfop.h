#pragma once

// The state rule of an exit CFOP under a document model that validates CFOPs: the kind of the
// nature of operation ("DE" inside the state, "FE" outside, "EI" export or import) must fit the
// company's state and the invoice's counterpart state.

#include <QString>

namespace cfop_saida {

// The refusal's text, or an empty text when the nature fits.
QString Recusa(const QString& ufEmpresa, const QString& ufNota, const QString& tipoNatureza);

// The look-up of exit natures: under a validating document model only those of the kind the two
// states call for (the kind from a fixed list, never from what was typed), else every one.
// descricao: the name column is titled "Descrição" except in the list of the state's own natures.
QString SqlPesquisa(bool validaCfop, const QString& ufEmpresa, const QString& ufNota, bool descricao = false);

} // namespace cfop_saida
