#pragma once

#include <QString>

namespace ui {

class GridDBTableView;

// Writes the view's rows into a new spreadsheet file at `path`, on one sheet: a header of the
// visible columns' captions, then every row with all groups expanded (a group row as its text in
// the first cell). Numbers and dates are written as values (numbers grouped and with the decimals
// of the column's display format, dates as dd/mm/yyyy), every other cell as the text the view
// shows. Throws sys::Error when the file cannot be written.
void exportGridToXlsx(
    const GridDBTableView& view, const QString& path, const QString& sheetName = QStringLiteral("Plan1"));

} // namespace ui
