#pragma once

// The tax rules of an outgoing invoice's item that need no window: what an ICMS situation allows,
// the simple tax values (written as computed, unrounded), the ICMS group's deferral and reduction
// for the customer, the merchandise value of the ICMS calculation and the weighing check.

#include <QString>
#include <QVariant>

#include "platform/text/Decimal.h"

namespace item_saida {

using text::Decimal;

// The integers of an ICMS situation row; an unknown or empty code reads as all zeros.
struct SituacaoIcms {
    int tipoTributacao = 0; // T: 1 taxed
    int tipoReducao = 0; // R: 0 no base reduction
    int substituicao = 0; // S: 1 ICMS-ST applies
    int diferimento = 0; // D: 1 deferral allowed
};

// value / 100, exact.
Decimal Percentual(const Decimal& valor);

// base × rate / 100, less the deferred share.
Decimal ValorIcms(const Decimal& base, const Decimal& aliquota, const Decimal& diferido);

// The ST value less the own ICMS (its plain rate) net of the proportional annulment.
Decimal ValorIcmsSt(const Decimal& aliquotaSt, const Decimal& baseSt, const Decimal& aliquotaIcms,
    const Decimal& baseIcms, const Decimal& anulacao);

// The ST value on the ST base net of its reduction, less the own ICMS value.
Decimal ValorIcmsStReduzido(
    const Decimal& aliquotaSt, const Decimal& baseSt, const Decimal& reducaoSt, const Decimal& valorIcms);

// base × rate / 100.
Decimal ValorPisCofins(const Decimal& base, const Decimal& aliquota);

// The customer's flags that choose among the ICMS group's columns.
struct ClienteIcms {
    bool simplesNacional = false;
    bool consumidorFinal = false;
};

// The columns of the item's ICMS group row the product check reads (null stays null).
struct GrupoIcms {
    QVariant excecaoSimples; // possui_excec_simples_nacional
    QVariant diferidoSimples; // ICMS_DIFERIDO_SIMPLES_NACIONAL
    QVariant diferido; // ICMS_DIFERIDO
    QVariant diferidoConsumidorFinal; // ICMS_DIFERIDO_CONSUMIDOR_FINAL
    QVariant reducaoSimples; // reducao_simples_nacional
    QVariant reducaoConsumidorFinal; // reducao_consumidor_final
    QVariant reducao; // reducao
};

// The group's deferral percentage for the customer (null reads as 0).
Decimal DiferidoDoGrupo(const GrupoIcms& grupo, const ClienteIcms& cliente);
// The group's base reduction for the customer (null reads as 0).
Decimal ReducaoDoGrupo(const GrupoIcms& grupo, const ClienteIcms& cliente);

// The quantity ("P": the weight) times the greater of the unit value and the guideline price.
Decimal ValorMercadoria(const QString& tipoUnidade, const Decimal& peso, const Decimal& quantidade,
    const Decimal& valorUnitario, const Decimal& valorPauta);

// The weighing check: a unit item compares the number of batch rows with the quantity as whole
// numbers, a weight item the batches' weight with three decimals. The refusal's text, or empty.
QString DiferencaPesagens(bool itemUnidade, const Decimal& totalLotes, const Decimal& quantidade);

} // namespace item_saida
