#pragma once

// Which generation of the mapping form reads a supplier document of a layout version. Every road
// that opens or drives a mapping form asks this one table.

#include <QString>

namespace mapeamento {

enum class GeracaoMapeamento {
    Nenhuma, // no form reads this version
    Primeira, // NF-e 2.00, CT-e 1.04: TF_Nota_Entrada_DE_PARA_Produtos
    Segunda, // NF-e 3.10, CT-e 2.00: TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo
    Atual, // NF-e 4.00, CT-e 3.00 and 4.00: TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo
};

// The document kind is "NFE" or "CTE"; the version the processed document's versao attribute. A
// version written with fewer decimals than the published one ("2.0", "4") is that version.
GeracaoMapeamento GeracaoDoLayout(const QString& especie, const QString& versao);

} // namespace mapeamento
