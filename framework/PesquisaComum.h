#pragma once

// What the lookup dialogs share: their style, the wrapped SELECT and the search condition written
// below the WHERE marker with the search value bound.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Query.h"

enum pgStyle { pgSingle, pgWordSearch };

// The case option of a search.
enum class TCasoPesquisa { Maiusculas, Minusculas, Identico };

// The caller's SELECT wrapped for the lookup: "SELECT * FROM (", the SQL, ")", the WHERE marker and
// the ORDER BY marker.
QStringList SQLPesquisa(const QString& SQL);

// Replaces the search condition below the last WHERE marker (up to the ORDER BY marker) by
// "WHERE " + the column expression + the operator's predicate on :pPesquisa, which takes the trimmed
// text (with "%" signs for "Contendo", "Iniciado", "Finalizado") as a bound text.
void AplicaCondicaoPesquisa(
    db::Query& query, const QString& coluna, const QString& operador, TCasoPesquisa caso, const QString& texto);

// The value of a column counted from 1 in the current row; null without a row or such a column.
QVariant ValorColuna(const db::Dataset& dataset, int coluna);
