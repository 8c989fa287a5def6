#pragma once

// The payable titles a mapped document gives: advances taken off the charge entries once, and the
// carrier's instalment plan. Plain rules, shared by the header load and the category's rebuild.

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/text/Decimal.h"

namespace mapeamento {

// Takes the advances off the entries once, from the first entry on until the sum is used up (the
// entries come in due-date order), so that the titles and the advances add up to the entries'
// total; an entry used up is left at zero.
std::vector<text::Decimal> DeduzAdiantamentos(
    const std::vector<text::Decimal>& valores, text::Decimal adiantamentos);

struct RegraParcela {
    int numero = 0;
    text::Decimal percentual;
    int diasVencimento = 0;
};

struct ParcelaFrete {
    int numero = 0;
    text::Decimal valor;
    int diasVencimento = 0;
    bool aprovado = false;
};

// The carrier's plan over the total: every instalment but the last its share, rounded to cents
// halves away from zero; the last the remainder, so that the plan adds up to the total whatever
// the criterion. Only criterion "S" approves instalment 1 of a plan of several. Instalments of zero
// or less are left out.
std::vector<ParcelaFrete> ParcelasTransportadora(
    const std::vector<RegraParcela>& regras, const text::Decimal& total, const QString& criterio);

// The open advance and contract titles of the issuer's family in the company and its branches;
// parameters CGC_FORNECEDOR and CODIGO_EMPRESA. excluiTomados leaves out those already taken into
// the invoice being built (key 1 of the selection list).
QStringList SqlTitulosAdiantamento(bool excluiTomados);

} // namespace mapeamento
