/*
 * Turns a dataset into a spreadsheet sheet: the header goes out first, then one row at a time,
 * each value as a cell chosen by its field's type. The export to a file opens and closes a writer
 * of its own around this, while addDatasetSheet leaves the closing to its caller.
 */
#include "platform/sys/DatasetXlsx.h"

#include <QStringList>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace sys {

Cell cellForField(const db::Field& field, const QVariant& value)
{
    // Must come before the conversions, which would turn a null into 0 or an invalid date.
    if (value.isNull())
        return Cell();
    switch (field.DataType()) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        return Cell::number(value.toDouble(), field.DisplayFormat());
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::LargeInt:
        return Cell::integer(value.toLongLong());
    case db::FieldType::Date:
        return Cell::date(value.toDate());
    case db::FieldType::DateTime:
        return Cell::dateTime(value.toDateTime());
    default:
        return Cell::text(field.DisplayTextFor(value));
    }
}

void addDatasetSheet(XlsxWriter& writer, const db::Dataset& dataset, const QString& sheetName,
    const std::vector<const db::Field*>& fields)
{
    std::vector<const db::Field*> columns = fields;
    if (columns.empty()) {
        for (int i = 0; i < dataset.FieldCount(); ++i)
            columns.push_back(dataset.Fields(i));
    }
    QStringList header;
    for (const db::Field* field : columns)
        header << field->DisplayLabel();
    writer.addSheet(sheetName, header);

    // One buffer serves all rows, as each pass overwrites every cell.
    Row row(columns.size());
    const int rows = dataset.RecordCount();
    for (int r = 0; r < rows; ++r) {
        // A column's place in the sheet is c, its place in the dataset is Index(); the two differ
        // when the caller picks or reorders fields.
        for (std::size_t c = 0; c < columns.size(); ++c)
            row[c] = cellForField(*columns[c], dataset.RowValue(r, columns[c]->Index()));
        writer.addRow(row);
    }
}

void exportDatasetToXlsx(const db::Dataset& dataset, const QString& path, const QString& sheetName,
    const std::vector<const db::Field*>& fields)
{
    XlsxWriter writer(path);
    addDatasetSheet(writer, dataset, sheetName, fields);
    writer.close();
}

} // namespace sys
