#pragma once

// An item of the invoice as the grouping of its lines leaves it in the item table, handed to the
// item insert in typed form so that the insert reads none of the table's fields again; and the lines
// as the grouping read them, handed to the mapping memory.

#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/text/Decimal.h"

namespace mapeamento {

// The columns of the withheld ICMS-ST and FCP of an item, bound null when the item has none.
inline constexpr const char* kRetidos[] = { "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
    "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
    "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" };

// Each value is the one the item table's field gives back (an empty text where the field is null).
struct ItemAgrupado {
    double material = 0;
    double almoxarifado = 0;
    QString unidadeMaterial, unidadeEstoque, ipiPara, icmsPara, cofinsPara, cfopPara;
    text::Decimal valorIpi, aliquotaIpi, baseIpi, produtoValor, descontoItem, despesas, valorFrete, baseIcms,
        valorIcms, aliquotaIcms, reducaoIcms, aliquotaPis, aliquotaCofins, valorPis, valorCofins, basePis,
        baseCofins, convertida, produtoQtde, produtoUnitario, baseIcmsSt, aliquotaIcmsSt, valorIcmsSt;
    int aplicacaoDireta = 0;
    int qtdeCx = 0;
    double remessa = 0;
    // The tax rules' keys (null when the item has none).
    std::array<QVariant, 3> parametrosImposto;
    std::array<std::optional<text::Decimal>, std::size(kRetidos)> retidos;
    // What the automatic ICMS takes as doubles (kept only when the company computes its taxes).
    double aliquotaIcmsNumero = 0;
    double reducaoIcmsNumero = 0;
    double valorFreteNumero = 0;

    // The default base of an item without one in the document: value less discount plus expenses
    // and freight, each in cents.
    text::Decimal basePadrao() const
    {
        return produtoValor.roundHalfEven(2) - descontoItem.roundHalfEven(2) + despesas.roundHalfEven(2)
            + valorFrete.roundHalfEven(2);
    }
};

// A line as the grouping read it, with what the mapping memory takes of it: the texts trimmed, the
// DE/PARA of CFOP and situations only for a line whose quantity is summed (not marked).
struct LinhaAgrupada {
    double material = 0;
    bool marcada = false;
    QString unidade;
    text::Decimal fator;
    QString cfopDe, cfopPara, icmsDe, icmsPara, ipiDe, ipiPara, cofinsDe, cofinsPara;
};

// The grouping's items, and its lines in the order it read them.
struct Agrupamento {
    std::vector<ItemAgrupado> itens;
    std::vector<LinhaAgrupada> linhas;
};

} // namespace mapeamento
