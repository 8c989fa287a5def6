#pragma once

#include <vector>

#include <QString>
#include <QVariant>

#include "platform/sys/Xlsx.h"

namespace db {
class Dataset;
class Field;
} // namespace db

namespace sys {

// The cell for one value of a field: float, currency and decimal fields as numbers in the field's
// display format, integer fields as integers, date and date-time fields as date-time values, every
// other field as its display text; a null value as an empty cell.
Cell cellForField(const db::Field& field, const QVariant& value);

// Adds a sheet holding the dataset: a header of the fields' display labels, then every row in the
// order shown (filter applied). Rows are read without moving the cursor, so no dataset event fires.
// `fields` chooses and orders the columns (a grid view's visible columns); empty for all fields in
// field order.
void addDatasetSheet(XlsxWriter& writer, const db::Dataset& dataset, const QString& sheetName,
    const std::vector<const db::Field*>& fields = {});

// Writes the dataset into a new spreadsheet file at `path`, on one sheet.
void exportDatasetToXlsx(const db::Dataset& dataset, const QString& path, const QString& sheetName,
    const std::vector<const db::Field*>& fields = {});

} // namespace sys
