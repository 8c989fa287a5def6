#pragma once

// The rows of a scenario's tables read straight from the scenario's text. A table of tens of
// thousands of rows read through a JSON tree costs the tree and then each cell's copy out of it;
// read here, each cell is made once, as the column's value. Anything these readers do not read
// exactly as the JSON tree would is left to the tree: they answer "not here" and the caller reads
// the whole text the usual way, which also names the fault.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/db/scripted/Server.h"

namespace host::rows {

// "yyyy-mm-dd" as Qt's ISO reader reads it.
QDate isoDate(const QString& text);
// "yyyy-mm-ddThh:mm:ss" (local time) and every other ISO form, as Qt's ISO reader reads them.
QDateTime isoDateTime(const QString& text);

// Where the rows list of one table lies in the text: the table's index in "tables" and the list's
// bytes, from its "[" to its "]".
struct TableRowsText {
    qsizetype table = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The rows lists of the tables of a scenario text whose structure is plain (no member of the
// levels it walks is written with escapes or twice); none when it is not, or has no such list.
std::optional<std::vector<TableRowsText>> findTableRows(QByteArrayView json);

// The text with each of those lists replaced by an empty list.
QByteArray withoutRows(QByteArrayView json, const std::vector<TableRowsText>& places);

// The rows of one list for the columns, each cell as its column's value; none when a cell or the
// list's syntax is not what the JSON tree would accept for the column.
std::optional<std::vector<db::scripted::Row>> readRows(
    QByteArrayView list, const std::vector<db::Column>& columns);

} // namespace host::rows
