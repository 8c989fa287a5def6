#pragma once

// The tax rules of a returned item that need no window: the ST value net of the item's own ICMS,
// the PIS/COFINS bases of a supplier with an injunction, the DIFAL of the return on the purchase
// side's database functions, and the single-phase fuel ICMS in the taxable unit. Every rounding goes
// through the rounding the caller hands in (the database's, halves away from zero).

#include <functional>

#include <QString>

#include "platform/text/Decimal.h"
#include "sales/items/IcmsMonofasico.h"

namespace item_devolucao {

using text::Decimal;

// x rounded to that many places.
using Arredonda = std::function<Decimal(const Decimal& valor, int casas)>;

// base × ST rate / 100 − the item's own ICMS.
Decimal ValorIcmsSt(const Decimal& baseSt, const Decimal& aliquotaSt, const Decimal& valorIcms);

// The ICMS base less the highlighted ICMS and the poverty fund, each when its flag says so; never
// below 0.
Decimal BaseLiminar(const Decimal& baseIcms, const Decimal& icmsDestacado, const Decimal& fundoPobreza,
    bool deduzIcms, bool deduzFundo);

// The share of the incoming item's quantity that is returned, in percent (unrounded).
Decimal PercentualDevolvido(const Decimal& quantidadeDevolvida, const Decimal& quantidadeEntrada);

// The rates and amounts of the DIFAL tab.
struct Difal {
    Decimal aliquotaDestino; // D
    Decimal aliquotaInterestadual; // I
    Decimal reducaoDestino; // RED
    Decimal partilha; // P
    Decimal pobreza; // FCP%
    Decimal baseIcms; // BC, the item's ICMS base
    Decimal valorMercadoria;
    Decimal baseDestino;
    Decimal valorDestino;
    Decimal valorInicio;
    Decimal valorPobreza;
};

// The purchase side's database functions the calculation asks.
struct FuncoesDifal {
    std::function<Decimal(const Decimal& aliquota, const Decimal& aliquotaOrigem)> diferencial;
    std::function<Decimal(const QString& forma, const Decimal& valorMercadoria, const Decimal& diferencial,
        const Decimal& aliquotaOrigem, const Decimal& aliquotaInterna)>
        base;
    std::function<Decimal(const QString& forma, const Decimal& valorMercadoria, const Decimal& diferencial,
        const Decimal& aliquotaOrigem, const Decimal& aliquotaInterna, const Decimal& base)>
        valor;
    Arredonda arredonda;
};

// The refusal of a destination rate the double-base gross-up cannot divide by, or empty.
QString RecusaAliquotaDestino(const QString& forma, const Decimal& aliquotaDestino);

// The DIFAL under the calculation form ("U" single base, any other the double base). An empty share
// becomes 100 and an empty fund 0; missing rates zero the amounts and keep the base; a goods value
// of 0 or less changes nothing.
void CalculaDifal(Difal& d, const QString& forma, const FuncoesDifal& f);

// The quantity in the product's taxable unit: KG to TON divides by 1000, KG to G multiplies by
// 1000, MC to KG is the quantity; a quantity of 0 or less reads as 0 in those three.
Decimal QuantidadeTributavel(
    const Decimal& quantidade, const QString& unidadeItem, const QString& unidadeTributavel);

// The single-phase values for the CST's last two digits on the quantity q; other suffixes change
// nothing.
void CalculaMonofasico(icms_monofasico::Campos& c, const QString& sufixo, const Decimal& q,
    const QString& codigoAnp, const Arredonda& arredonda);

} // namespace item_devolucao
