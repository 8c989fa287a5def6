/*
 * Feeds the dataset base class from its own field definitions instead of a cursor: opening turns
 * the defined fields into columns and supplies no rows.
 */
#include "platform/db/MemoryDataset.h"

namespace db {

Field* MemoryDataset::AddField(const QString& name, FieldType type, int size)
{
    return defineField(name, type, size, false);
}

void MemoryDataset::ClearFields()
{
    removeDefinedFields();
}

void MemoryDataset::openData(std::vector<ColumnDef>& columns)
{
    for (int i = 0; i < FieldCount(); ++i) {
        const Field* f = Fields(i);
        if (!f->Calculated())
            columns.push_back(ColumnDef { f->FieldName(), f->DataType(), f->Size() });
    }
    if (columns.empty())
        fail(QStringLiteral("nenhum campo definido"));
}

// Reopening is what empties it, since openData adds columns only.
void MemoryDataset::EmptyTable()
{
    checkActive();
    Close();
    Open();
}

void MemoryDataset::SortOnFields(const QString& fieldNames, bool caseInsensitive, bool descending)
{
    checkActive();
    std::vector<int> fields;
    for (const QString& name : fieldNames.split(u';', Qt::SkipEmptyParts))
        fields.push_back(FieldByName(name.trimmed())->Index());
    // Column indexes go in the order written, so "A;B" sorts by A, then B.
    sortRows(fields, descending, caseInsensitive);
}

} // namespace db
