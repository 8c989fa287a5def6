#pragma once

// The TX2 text every electronic document is written as before the manager (or the in-process
// component) takes it: field lines NAME=value grouped by marker lines.

#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

namespace tx2 {

// Markers of the NF-e text.
inline constexpr auto kIncluir = "INCLUIR";
inline constexpr auto kSalvar = "SALVAR";
inline constexpr auto kIncluirItem = "INCLUIRITEM";
inline constexpr auto kSalvarItem = "SALVARITEM";
inline constexpr auto kIncluirCobranca = "INCLUIRCOBRANCA";
inline constexpr auto kSalvarCobranca = "SALVARCOBRANCA";
QString IncluirParte(const QString& grupo);
QString SalvarParte(const QString& grupo);

// The field lines of the dataset's current row: every column but the last (the row's key), in
// column order, named as the database reports it; NULL leaves the field out, a blank writes
// "NAME=" and nothing, a value's lines are joined by single blanks and trimmed. A dataset of fewer
// than two columns writes nothing.
void adicionarCamposTX2(QStringList& linhas, const db::Dataset& query);

} // namespace tx2
