#pragma once

// The single-phase fuel ICMS of an outgoing item: which CSTs are single-phase, the guard that
// keeps an item on its side, the taxable quantity in the fiscal classification's unit, and the
// quantity base and ad rem values per case (02 own operation, 15 with retention, 53 deferred,
// 61 retained before). Rounded to two or four places, halves to the even neighbour.

#include <QString>

#include "platform/text/Decimal.h"

namespace icms_monofasico {

using text::Decimal;

// 002, 015, 053 or 061.
bool CstDaLista(const QString& cst);

// The guard's refusal when the CST changes from the one the item was shown with, or empty.
QString RecusaAlteracao(const QString& cstAtual, const QString& cstNaExibicao);

// The quantity in the taxable unit: KG to TON divides by 1000, KG to G multiplies, MC to KG is 0.
Decimal QuantidadeTributavel(
    const Decimal& quantidade, const QString& unidadeItem, const QString& unidadeTributavel);

// As QuantidadeTributavel, but KG sold in TON or G with a quantity of 0 or less gives 0.
Decimal QuantidadeTributavelSemNegativo(
    const Decimal& quantidade, const QString& unidadeItem, const QString& unidadeTributavel);

// The item's single-phase fields as the calculation reads and writes them.
struct Campos {
    Decimal baseIcms; // BASE_CALCULO_ICMS
    Decimal aliquotaIcms; // ALIQUOTA_ICMS_NFE (the ad rem rate)
    Decimal valorIcms; // VALOR_ICMS_NFE
    Decimal diferido; // ICMS_DIFERIDO
    Decimal indiceMistura; // PERCENTUAL_INDICE_MISTURA
    Decimal percentualDestino; // PERCENTUAL_DESTINO
    Decimal qBCMonoReten, adRemIcmsReten, vIcmsMonoReten;
    Decimal qBCMonoRet, adRemIcmsRet, vIcmsMonoRet;
    Decimal vIcmsMonoOp, vIcmsMonoDif;
    // The base was typed: cases 02, 15 and 53 keep it instead of working it out from q.
    bool baseManual = false;
};

// The calculation on the quantity q for the CST's last two digits; other suffixes change nothing.
void Calcula(Campos& c, const QString& sufixo, const Decimal& q, const QString& codigoAnp);

} // namespace icms_monofasico
