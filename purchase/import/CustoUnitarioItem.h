#pragma once

// The unit cost of an incoming item as the older product-mapping form recomputes it after its save:
// the item's cost on its invoice and on every invoice of the chain of complementary invoices, over
// the chain's summed quantity, and the fixed-asset depreciation base that follows the cost. Plain
// rules on the invoice row and the item row being edited, which belong to the caller.

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

// What the item form keeps of the item besides its row: the asset flag, the DIFAL base's release
// box, and the values it tracks before and after an edit.
struct EstadoItemCusto {
    // The item is a fixed asset (the category's asset control is 1).
    bool bem = false;
    // The DIFAL base was typed (its release box ticked).
    bool baseDifalLiberada = false;
    double valorUnitarioAntes = 0;
    double valorUnitarioDepois = 0;
    double quantidadeAntes = 0;
    double quantidadeDepois = 0;
    text::Decimal baseCiapAntes;
    text::Decimal baseCiapDepois;
    // The unit cost before and after the last computation, written by it.
    double custoAntes = 0;
    double custoDepois = 0;
};

class CustoUnitarioItem {
public:
    CustoUnitarioItem(db::Dataset& nota, db::Dataset& item, EstadoItemCusto& estado);

    // The integer part plus the fraction's cents truncated, a fraction a few units in the last
    // place below a whole cent counting as that cent (0.289999999 gives 0.29).
    static text::Decimal TruncaDuasCasas(const text::Decimal& x);

    // VALOR_UNITARIO of the edited item: its costs over the chain from the last complementary
    // invoice back to the first, each sum in cents, over the chain's summed quantity (1 when 0);
    // then the depreciation base when the cost is above 0. Nothing when the item is not being
    // edited. An invoice met twice ends either walk.
    void CalculaCustoUnitarioItem();
    // The cost of one item row (the edited item or a stored item of the chain), its quantity added
    // to the running quantity.
    text::Decimal CustoItemNota(db::Dataset& linha);
    // The edited item's DIFAL form, value and base.
    void CalculaDifalItem();
    // VALOR_BASE_DEPRECIACAO_BEM := VALOR_UNITARIO − VALOR_BASE_CIAP_BEM for an asset, unless a
    // stored base stands while the cost and the tracked values are unchanged.
    void AtualizaBaseDepreciacao();

    text::Decimal quantidadeAcumulada() const { return m_quantidade; }

private:
    db::Dataset& m_nota;
    db::Dataset& m_item;
    EstadoItemCusto& m_estado;
    text::Decimal m_quantidade;
};
