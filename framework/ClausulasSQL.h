#pragma once

// The clause markers of form queries and the orderings written below them. A form's designed SQL
// stays intact above the markers; the filter and ordering routines replace only what follows.

#include <functional>

#include <QString>

#include "platform/db/Lines.h"
#include "platform/db/Query.h"

namespace ui {
class DBGridColumn;
}

// Where further conditions of a filter belong.
inline constexpr QLatin1StringView kClausulaWhere("/* Clausula WHERE */");
// Everything from this line to the end of the SQL is the ordering part.
inline constexpr QLatin1StringView kClausulaOrderBy("/* Clausula ORDER BY */");

// A field name as an ordering column: in double quotes, an inner double quote doubled.
QString CampoEntreAspas(const QString& campo);

// Orders by the field ascending: cuts the SQL at the ORDER BY marker, or wraps an unmarked query as
// "SELECT * FROM (" ... ") X" so that any output column can order it; then appends the marker and
// the ORDER BY line.
void OrdenaSQLPorCampo(db::Lines& sql, const QString& campo);
// As OrdenaSQLPorCampo, but a second ordering by the same field turns ascending into descending
// (and back), each direction written with its marker comment.
void AlternaOrdemSQLPorCampo(db::Lines& sql, const QString& campo);

// Which forms append the WHERE marker before the ordering of a title click.
enum class TRegraClausulaWhere {
    // Record and consultation forms: when the SQL had no ORDER BY marker.
    SemOrderBy,
    // List forms: when the SQL has no WHERE marker anywhere.
    SemWhere,
};
// The title-click ordering of the newer forms: removes the last ORDER BY marker (past the first
// line) and everything after it, appends the WHERE marker as the rule says, then the ORDER BY
// marker and "ORDER BY" with the field, followed by " " + direcao when a direction is given.
void CliqueTituloSQL(
    db::Lines& sql, const QString& campo, TRegraClausulaWhere regra, const QString& direcao = QString());

// The same on a query, which is then opened. The hourglass shows while it works; a failure to
// open passes on to the caller with the new ordering kept in the SQL.
void OrdenaQueryPorCampo(db::Query& query, const QString& campo);
void AlternaOrdemQueryPorCampo(db::Query& query, const QString& campo);
void CliqueTituloQuery(
    db::Query& query, const QString& campo, TRegraClausulaWhere regra, const QString& direcao = QString());

// A title click on a plain data grid: the query is the dataset shown by the column's grid, the
// field the column's field. OrdenaGridPorColuna orders ascending (OrdenaQueryPorCampo);
// CliqueTituloColuna is the title-click ordering of the newer forms (CliqueTituloQuery).
void OrdenaGridPorColuna(ui::DBGridColumn* Column);
void CliqueTituloColuna(ui::DBGridColumn* Column, TRegraClausulaWhere regra);
// The query behind a title-clicked column of a form's own grid; null when there is no column or
// its grid shows something else, and the click then does nothing.
db::Query* QueryDoTitulo(const ui::DBGridColumn* Column);
// The title click of the newer forms' own grids: CliqueTituloQuery on the column's query, nothing
// when QueryDoTitulo finds none.
void CliqueTituloDaGrade(ui::DBGridColumn* Column, TRegraClausulaWhere regra);

// A list form's filter query: when OrdenaQueryPorCampo or AlternaOrdemQueryPorCampo re-orders it,
// the form is told the quoted field name (its remembered ordering for the filter dialog). The form
// registers the query while it lives.
void RegistraOrdenacaoFiltro(const db::Dataset* query, std::function<void(const QString& campo)> lembra);
void RemoveOrdenacaoFiltro(const db::Dataset* query);
