#pragma once

// The DIFAL of an outgoing item: the rate differential between the destination state's internal
// rate and the operation's, shared between the two states, and the destination's poverty fund,
// by the single-base ("U") or double-base ("D") method. Amounts are rounded to two places, a
// half going to the even neighbour.

#include <optional>

#include <QString>

#include "platform/text/Decimal.h"

namespace calculo_difal {

using text::Decimal;

// The customer as Q_Entidade classifies it.
struct Cliente {
    int indicador = 0; // 1 taxpayer, 2 exempt taxpayer, 9 not a taxpayer
    int naoContribuinte = 0;
    int consumidorFinal = 0;
};

// The item's DIFAL fields (an empty one as nullopt) and the ICMS values they work from.
struct Item {
    std::optional<Decimal> aliquotaInternaDestino; // ALIQ_ICMS_INTERNA_UF_DESTINO
    std::optional<Decimal> reducaoDestino; // ALIQ_INT_REDUCAO_DEST_DIFAL
    std::optional<Decimal> percentualPartilha; // PERCENTUAL_ICMS_INTER_PART
    std::optional<Decimal> percentualPobreza; // PERCENTUAL_COMBATE_POBREZA
    std::optional<Decimal> aliquotaInter; // ALIQUOTA_ICMS_INTER
    std::optional<Decimal> baseDestino; // BASE_CALCULO_ICMS_UF_DESTINO
    Decimal valorDestino; // VALOR_ICMS_INTER_UF_DESTINO
    Decimal valorRemetente; // VALOR_ICMS_INTER_UF_REM
    Decimal valorPobreza; // VALOR_COMBATE_POBREZA
    Decimal aliquotaIcms; // ALIQUOTA_ICMS_NFE
    Decimal valorIcms; // VALOR_ICMS_NFE
    Decimal baseIcms; // BASE_CALCULO_ICMS
    Decimal valorTotal; // VALOR_TOTAL
    QString forma; // FORMA_CALCULO_DIFAL
};

enum class Desfecho {
    Calculado,
    // The group does not calculate for a taxpayer final consumer: amounts zeroed, the person told.
    GrupoNaoCalcula,
    // Method "D" with a destination rate of 100 or more has no base: nothing is changed.
    AliquotaDestinoInvalida,
};

// The calculation on the item with the group's method letter; the item is changed in place only
// when the outcome is not AliquotaDestinoInvalida.
Desfecho Calcula(Item& item, const QString& formaGrupo, const Cliente& cliente);

} // namespace calculo_difal
