#pragma once

// The social-security retentions of an incoming item (EFD-REINF), as rules that need no window: the
// tax type with its rates (the CPRB rate for a supplier on gross revenue), the base of a new
// contribution, the database's retention figures and the totals after subcontractors and processes.
// Amounts are decimals all the way to the database and back.

#include <optional>

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

class RetencoesItemEntrada {
public:
    // The item row; it belongs to the caller.
    explicit RetencoesItemEntrada(db::Dataset& item);

    struct TipoImposto {
        QString descricao;
        text::Decimal aliquotaPrincipal;
        text::Decimal aliquotaCPRB;
        text::Decimal aliquota15;
        text::Decimal aliquota20;
        text::Decimal aliquota25;
        int permitirAliquotasDiversas = 0;
    };
    // A retention tax type of entries allowed for the entry category; none otherwise.
    static std::optional<TipoImposto> BuscaTipoImposto(double codigo, double sequencialCategoria);
    // The supplier pays the contribution on its gross revenue.
    static bool FornecedorCPRB(double codigoFornecedor);

    // The tax type's description and rates into the item, empty amounts as 0.
    void AplicaTipoImposto(const TipoImposto& tipo, bool cprb);
    // The base of a contribution just ticked: goods value and expenses, less the invoice's discount
    // share unless the discount is left out of the taxes.
    text::Decimal BaseContribuicao() const;

    // Runs the database's computation; the retentions the person released stay as typed.
    void CalculaPrevidencia(bool liberaPrincipal, bool liberaAdicional);
    void AtualizaTotaisPrevidencia();

private:
    db::Dataset& m_item;

    text::Decimal valor(const char* campo) const;
    void poe(const char* campo, const text::Decimal& v);
};
