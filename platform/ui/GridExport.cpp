/*
 * Turns the rows of a grid view into typed spreadsheet cells. The visible columns are taken once
 * and fix the order of both header and cells; walkExpanded() then delivers the rows one by one,
 * and a single row buffer is filled and written for each. cellOf() picks the kind of cell from the
 * field's type, and spreadsheetFormat() carries the decimals and grouping over.
 */
#include "platform/ui/GridExport.h"

#include "platform/db/Dataset.h"
#include "platform/sys/Xlsx.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

namespace {

// A display format of numbers (",0.00", "###,##0.0000;-,0.0000") as a spreadsheet's number
// format: grouped thousands when the format groups them, and its decimals.
QString spreadsheetFormat(const QString& displayFormat)
{
    // Just the part before the first semicolon counts; what follows it is dropped.
    const QString section = displayFormat.section(QLatin1Char(';'), 0, 0);
    if (section.isEmpty())
        return {};
    const int point = section.indexOf(QLatin1Char('.'));
    int decimals = 0;
    // Both 0 and # count as a decimal and come out as 0: ",0.00" gives "#,##0.00" and "0.##" gives
    // "0.00". Without a point the loop doesn't run.
    for (int i = point + 1; point >= 0 && i < section.size(); ++i)
        if (section[i] == QLatin1Char('0') || section[i] == QLatin1Char('#'))
            ++decimals;
    QString format = section.left(point < 0 ? section.size() : point).contains(QLatin1Char(','))
        ? QStringLiteral("#,##0")
        : QStringLiteral("0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return format;
}

sys::Cell cellOf(const GridDBTableView& view, const GridDBColumn& column, int record)
{
    const db::Field* field = column.Field();
    if (!field)
        return {};
    const QVariant value = field->DataSet()->RowValue(record, field->Index());
    // A null stays an empty cell instead of turning into 0 or a date.
    if (value.isNull())
        return {};
    switch (field->DataType()) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        // The column's own format goes before the field's.
        return sys::Cell::number(value.toDouble(),
            spreadsheetFormat(
                column.DisplayFormat().isEmpty() ? field->DisplayFormat() : column.DisplayFormat()));
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::LargeInt:
        // An integer shown as a check box is written as text, so it doesn't count as a number in
        // the sheet.
        return column.IsCheckBox() ? sys::Cell::text(value.toString())
                                   : sys::Cell::integer(value.toLongLong());
    case db::FieldType::Date:
        return sys::Cell::date(value.toDate());
    case db::FieldType::DateTime:
        return sys::Cell::dateTime(value.toDateTime());
    default:
        // Other types take the text the grid shows.
        return sys::Cell::text(view.gridSource().gridText(record, column.Index()));
    }
}

} // namespace

void exportGridToXlsx(const GridDBTableView& view, const QString& path, const QString& sheetName)
{
    const std::vector<GridDBColumn*> columns = view.visibleColumns();
    QStringList header;
    for (const GridDBColumn* column : columns)
        header << column->Caption();
    sys::XlsxWriter writer(path);
    writer.addSheet(sheetName, header);
    sys::Row row(columns.size());
    view.walkExpanded([&](const GridRowInfo& info, const QString& groupText) {
        if (info.Kind == GridRowKind::Group) {
            // The buffer still holds the row before, which would show beside the group's text.
            std::fill(row.begin(), row.end(), sys::Cell());
            // Three spaces per level: a group at level 2 starts after six.
            if (!row.empty())
                row[0] = sys::Cell::text(QString(info.Level * 3, QLatin1Char(' ')) + groupText);
        } else {
            for (size_t c = 0; c < columns.size(); ++c)
                row[c] = cellOf(view, *columns[c], info.RecordIndex);
        }
        writer.addRow(row);
    });
    writer.close();
}

} // namespace ui
