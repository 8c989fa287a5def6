#pragma once

// The ICMS relief of a standalone item: without the SEFAZ resolution the simple amount on the
// item's total (two places, halves to even) when the invoice must state benefits; under the
// resolution, for a recipient that is neither SUFRAMA nor a public body, the gross-up formulas on
// the relief base, kept unrounded, with motive 9 and the group's adjustment code.

#include "sales/items/DesoneracaoIcms.h"

namespace desoneracao_icms {

struct EntradaAvulsa {
    // aliquota, reducao, the situation's types, the resolution flag, the recipient and the
    // benefit; preco is the relief base (RetornaValorBaseDesoneracao).
    Entrada item;
    Decimal valorTotal; // VALOR_TOTAL
    bool exigeBeneficio = false; // EXIGE_BENEFICIO_FISCAL_ICMS is 1
    Decimal valorAtual; // VALOR_DESONERACAO before the calculation
};

Resultado CalculaAvulsa(const EntradaAvulsa& e);

// The relief base: the total for a complementary invoice and for a point-of-sale invoice with no
// coupon and no discount; otherwise the gross value (weight for "KG" items) before discount.
struct BaseAvulsa {
    bool encontrada = false; // the invoice and its category were found
    bool complemento = false;
    bool pontoVenda = false;
    bool cupom = false;
    Decimal descontoValor, valorTotal, peso, quantidade, valorUnitario;
    QString unidade;
};
Decimal BaseDesoneracaoAvulsa(const BaseAvulsa& b);

} // namespace desoneracao_icms
