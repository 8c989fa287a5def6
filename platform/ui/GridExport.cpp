#include "platform/ui/GridExport.h"

#include "platform/db/Dataset.h"
#include "platform/sys/Xlsx.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

namespace {

sys::Cell cellOf(const GridDBTableView& view, const GridDBColumn& column, int record)
{
    const db::Field* field = column.Field();
    if (!field)
        return {};
    const QVariant value = field->DataSet()->RowValue(record, field->Index());
    if (value.isNull())
        return {};
    switch (field->DataType()) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        return sys::Cell::number(value.toDouble());
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::LargeInt:
        return column.IsCheckBox() ? sys::Cell::text(value.toString())
                                   : sys::Cell::integer(value.toLongLong());
    case db::FieldType::Date:
        return sys::Cell::date(value.toDate());
    case db::FieldType::DateTime:
        return sys::Cell::dateTime(value.toDateTime());
    default:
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
            std::fill(row.begin(), row.end(), sys::Cell());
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
