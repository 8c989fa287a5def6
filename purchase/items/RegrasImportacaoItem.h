#pragma once

// The checks of an imported item's data when the item is saved: the clearance state, the
// intermediary the kind of intermediation asks for, and the import declaration with its customs
// values, each naming the column whose control the person is sent to.

#include <optional>

#include <QString>

#include "platform/db/Dataset.h"

struct FalhaImportacao {
    QString mensagem;
    QString coluna;
};

namespace RegrasImportacaoItem {

// The state of customs clearance cannot be "EX".
std::optional<FalhaImportacao> VerificaUFDesembaraco(const db::Dataset& item);
// An import on account and order or by commission names its intermediary.
std::optional<FalhaImportacao> VerificaIntermediador(const db::Dataset& item);
// The import declaration and the customs values of an item of an import category, the first
// missing one.
std::optional<FalhaImportacao> VerificaDadosImportacao(const db::Dataset& item);
// The sub-tab of "Importação" that holds the column's control: 0 the declaration, 1 the values,
// 2 the intermediary.
int SubAbaDaColuna(const QString& coluna);

} // namespace RegrasImportacaoItem
