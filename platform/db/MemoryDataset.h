#pragma once

#include "platform/db/Dataset.h"

namespace db {

// A dataset with no database behind it: define the fields, open (CreateDataSet), then insert, edit
// and delete rows in memory with the same states, events, filters, Locate and bookmarks as a query.
// Field events may edit and post the dataset again from inside a post or a field change.
class MemoryDataset : public Dataset {
public:
    MemoryDataset() = default;

    // Defines a field; only while closed. Returns the field, which stays valid for the dataset's life.
    Field* AddField(const QString& name, FieldType type, int size = 0);
    void ClearFields();

    void CreateDataSet() { Open(); }
    // Removes every row (no delete events).
    void EmptyTable();
    // Sorts by fields "A;B" (stable), keeping the cursor on its row.
    void SortOnFields(const QString& fieldNames, bool caseInsensitive = false, bool descending = false);

protected:
    void openData(std::vector<ColumnDef>& columns) override;
};

} // namespace db
