#pragma once

// Datasets: rows with named fields, a cursor, states (browse, edit, insert), events, local filters,
// Locate, bookmarks and cached updates. db::Query and db::MemoryDataset derive from db::Dataset.
//
// How consumers observe a dataset
// -------------------------------
// Controls, grids, reports and detail queries never hook the dataset directly: they go through a
// db::DataSource that points at it. A consumer either sets the data source's own callbacks
// (OnStateChange, OnDataChange) or, when several consumers share one data source, derives from
// db::DataLink and attaches itself (DataLink::SetDataSource). A link is told:
//   - activeChanged()     the dataset opened or closed (fields may have changed: look them up again);
//   - stateChanged()      the state changed (browse, edit, insert, inactive);
//   - dataChanged(field)  a field of the current row changed (field set), or the row as a whole is
//                         another one or was refreshed (field null: a scroll, a post, a cancel, a
//                         delete, a reopen, a new filter; re-read RecordCount and the current row);
//   - updateData()        the dataset is about to post: write any pending text of the control into
//                         its field now.
// While a dataset's controls are disabled (DisableControls) nothing is sent; EnableControls sends
// one dataChanged(nullptr). A data source with Enabled false sends nothing either. Data sources and
// links may belong to another form than the dataset's; each side detaches itself when destroyed.
//
// How consumers read rows
// -----------------------
// Fields (Fields(i), FieldByName) read and write the current row. A grid reads any visible row
// without moving the cursor: RecordCount() rows, row r (0-based, in the order shown, filter applied)
// and field f (Field::Index()) through RowValue(r, f) and Field::DisplayTextFor(RowValue(r, f)).
// CurrentRow() is the cursor's row (RecNo() - 1). Reading a row fires no events.
// Rows are stored packed; Field::Value() gives a reference to the current row's value that holds
// until the cursor moves or the row changes (copy the QVariant to keep it longer). Reading fills a
// cache of the current row, so a dataset is read from one thread at a time.
// Moving the cursor for a click is SetRecNo(r + 1), which fires the scroll events.
//
// Handlers are plain std::function members: assign to set, copy to keep, assign nullptr to take
// away. A handler that throws (ui::Abort included) stops the operation; a Before* handler that
// throws leaves the dataset exactly as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Field.h"
#include "platform/db/RowView_p.h"

namespace db {

class DataSource;
class DataLink;
class Dataset;

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

enum LocateOption : unsigned { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
using LocateOptions = unsigned;

// A remembered row. Valid while that row exists in the dataset (BookmarkValid); survives inserts,
// deletes of other rows, filters and sorting.
struct Bookmark {
    quint64 id = 0;
    int hint = -1;
    bool isNull() const { return id == 0; }
};

namespace detail {
struct Row;
class RowStore;
class FilterExpr;
} // namespace detail

class Dataset {
public:
    using Notify = std::function<void(Dataset&)>;

    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // Opening and closing.
    void Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return m_calcTarget ? DataSetState::CalcFields : m_state; }

    // Fields.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    Field* Fields(int index) const;
    // Case-insensitive; throws DatasetError naming the field and the dataset when there is none.
    Field* FieldByName(const QString& name) const;
    Field* FindField(const QString& name) const;
    // The same by a name written in the code: looked up without making a QString of it (a name
    // with characters outside ASCII is read as UTF-8).
    Field* FieldByName(QLatin1StringView name) const;
    Field* FieldByName(const char* name) const;
    Field* FindField(QLatin1StringView name) const;
    Field* FindField(const char* name) const;
    QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }
    // A calculated field, filled by OnCalcFields for every row; define before Open.
    Field* AddCalcField(const QString& name, FieldType type, int size = 0);

    // Navigation. Moving in edit or insert state posts a changed row first (cancels an unchanged one).
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const;
    // 1-based position among the visible rows; 0 when empty.
    int RecNo() const;
    void SetRecNo(int recNo);

    // Reading rows without moving the cursor (grids): 0 <= row < RecordCount().
    QVariant RowValue(int row, int field) const;
    int CurrentRow() const { return m_cur; }

    // Editing.
    void Edit();
    void Insert();
    void Append();
    // Appends a row in one step, as Append, a SetValue of each value that is not null and Post
    // would: `values` holds one value per field in field order (null for a field the row leaves as
    // it is new), each converted to its field's type; the insert and post events run and required
    // fields are checked. A field with handlers, and every field of a dataset with calculated
    // fields, is written through SetValue. `values` is left null, to be filled for the next row.
    void AppendRecord(std::vector<QVariant>& values);
    void Post();
    void Cancel();
    void Delete();
    // True in edit or insert state once a field was written.
    bool Modified() const { return m_modified; }
    bool CanModify() const;

    // Locate: keyFields "A;B", values one QVariant (or a QVariantList, one per field). Moves to the
    // first matching visible row and returns true; leaves the cursor where it was otherwise.
    bool Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options = NoLocateOptions);
    // Like Locate without moving: the values of resultFields ("A;B" gives a QVariantList) of the
    // first matching row, null when none matches.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    Bookmark GetBookmark() const;
    bool BookmarkValid(const Bookmark& bookmark) const;
    void GotoBookmark(const Bookmark& bookmark);

    // Local filter: comparisons (=, <>, <, >, <=, >=) of fields with constants, and, or, not and
    // parentheses, for example "SITUACAO = 'A' and VALOR > 10". Field names may be written [NAME].
    const QString& Filter() const { return m_filterText; }
    void SetFilter(const QString& expression);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Cached updates: posted inserts, changes and deletes are kept until applied and committed.
    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool cached);
    bool UpdatesPending() const;
    // Runs every cached change in the order it was first posted (Query: through its update object).
    // On failure every change stays cached and the error passes on.
    void ApplyUpdates();
    // Marks the cache as applied and empties it (also without ApplyUpdates).
    void CommitUpdates();
    // Gives every row back as it was before the cache.
    void CancelUpdates();
    // The cached status of the current row.
    db::UpdateStatus UpdateStatus() const;

    // Data sources pointing at this dataset (maintained by DataSource).
    const std::vector<DataSource*>& dataSources() const { return m_sources; }
    // Changes whenever the list of fields changes (an open, a field defined or removed), so that
    // what was worked out from the fields' positions is known to be stale. Unique among datasets.
    quint64 fieldsVersion() const { return m_fieldsVersion; }

    Notify BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Notify BeforeInsert, AfterInsert, OnNewRecord;
    Notify BeforeEdit, AfterEdit;
    Notify BeforePost, AfterPost;
    Notify BeforeCancel, AfterCancel;
    Notify BeforeDelete, AfterDelete;
    Notify BeforeScroll, AfterScroll;
    Notify OnCalcFields;

protected:
    // What a subclass supplies.
    struct ColumnDef {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
    };
    // Fetches the data: the columns, then every row through addRow. Called by Open.
    virtual void openData(std::vector<ColumnDef>& columns) = 0;
    virtual void closeData() { }
    // Writes one posted change when not in cached-update mode; the default keeps it in memory.
    // A dataset whose writeChange does nothing says so, and the post reads no old values for it.
    virtual bool writesChanges() const { return false; }
    virtual void writeChange(
        UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& old);
    // Writes one cached change during ApplyUpdates.
    virtual void applyChange(
        UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& old);
    // Whether Edit, Insert and Delete are allowed.
    virtual bool editable() const { return true; }

    // For openData: appends a fetched row; values in column order.
    void reserveRows(std::size_t count);
    void addRow(const std::vector<QVariant>& values);
    // The same with the cells as a cursor hands them over.
    void addRow(std::span<const CellValue> values);
    // Sorts the rows (stable) by fields, keeping the cursor on its row.
    void sortRows(const std::vector<int>& fields, bool descending, bool caseInsensitive);

    // Throws DatasetError with the dataset's name in front of the text.
    [[noreturn]] void fail(const QString& text) const;
    void checkActive() const;
    void notifyData(Field* field);
    void notifyState();
    void notifyActive();
    void notifyUpdateData();

    // Fields defined before Open (MemoryDataset definitions, calculated fields) are kept by Open.
    Field* defineField(const QString& name, FieldType type, int size, bool calculated);
    void removeDefinedFields();

private:
    friend class Field;
    friend class DataSource;

    // The value of field `index` of the current row (edit buffer, calculation target or stored
    // row); null when there is none.
    const QVariant* activeValue(std::size_t index) const;
    // Makes `row` the current row; none of its values is read yet.
    void selectCurrent(const detail::Row* row) const;
    // Reads value `index` of the current row into its slot.
    void readCurrentValue(std::size_t index) const;
    // The slot of stored value `index` of the row at the cursor (a valid place), read if it was not
    // yet; null past the row's values.
    const QVariant* currentSlot(std::size_t index) const;
    // The current row's text `index` (a text cell, browsing) read into its slot, which reuses the
    // storage of the slot's last text when no caller still keeps it; null if the slot holds no text.
    const QString* currentText(std::size_t index) const;
    // The current row (made `row` first) with every value read.
    const std::vector<QVariant>& currentWhole(const detail::Row* row) const;
    // `values`, which are the row's stored values, stand as the current row's: all of them read, or
    // (`whole` false) those m_currentRead marks, the others to be read from the row when asked.
    void adoptCurrent(const detail::Row* row, std::vector<QVariant>& values, bool whole);
    const QVariant* otherValue(std::size_t index) const;
    // Editing, the buffer's value `index` where it is already there (as otherValue gives it); null
    // in any other case. Inline for the typed reads of a row being edited.
    const QVariant* editedValue(std::size_t index) const
    {
        if (m_calcTarget || (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
            || index >= m_buffer.size() || (m_bufferPartial && m_currentRead[index] != m_currentGeneration))
            return nullptr;
        return &m_buffer[index];
    }
    // The edit buffer's value `index` read from the row being edited, where it was not yet.
    void bufferValue(std::size_t index) const;
    // Every value of the edit buffer read (see m_bufferPartial).
    void fillBuffer(std::vector<QVariant>& buffer) const;
    void forgetCurrent() const { m_currentRow = nullptr; }
    void storeValues(detail::Row& row, const std::vector<QVariant>& values);
    bool storeModified(detail::Row& row, const std::vector<QVariant>& values);
    void fieldChanged(Field& field, const QVariant& value);
    // What fieldChanged does, with `put(slot)` making the slot hold the new value: the typed setters
    // write a number or a text in place, without a QVariant made for it first.
    template<typename Put> void writeField(Field& field, const Put& put);
    // writeField's every case, for a write the usual one does not cover.
    template<typename Put> void writeFieldChecked(Field& field, const Put& put);
    QVariant fieldOldValue(const Field& field) const;
    // The positions of the data fields a post refuses null, in order: found again only when the
    // fields change or one's Required is set, instead of asking every field at every post.
    const std::vector<std::uint32_t>& requiredFields() const;

    void bindFields(const std::vector<ColumnDef>& columns);
    bool rebindInPlace(const std::vector<ColumnDef>& columns);
    void rebuildView();
    bool passesFilter(const detail::Row& row) const;
    void checkBrowseMode();
    void setState(DataSetState state);
    void moveTo(int index, bool fireEvents);
    void resetFlags();
    void calcRow(std::vector<QVariant>& values);
    void enterEdit(DataSetState state, int insertAt);
    // AppendRecord's row built straight from its values where nothing would tell it from an insert
    // and a post; false, with nothing done, otherwise.
    bool appendPlain(std::vector<QVariant>& values);
    void insertRow(bool atEnd);
    int findRow(quint64 id) const;
    bool matches(const detail::Row& row, const std::vector<Field*>& fields, const std::vector<QVariant>& keys,
        LocateOptions options) const;
    int locateIndex(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const;
    void dropChange(detail::Row* row);
    void removeRow(detail::Row* row);
    void clearRows();

    QString m_name;
    DataSetState m_state = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields; // in row order: data columns, then calculated
    std::vector<std::unique_ptr<Field>> m_retired; // fields of an earlier open, kept alive for pointers
    int m_dataFieldCount = 0;
    quint64 m_fieldsVersion = 0;
    std::vector<ColumnDef> m_columnDefs; // what openData gave at the last open
    // The fields by name, ASCII letters folded to upper case: an open-addressed table of field
    // positions (-1: empty) rebuilt when the fields change. A name that differs from its field's in
    // more than ASCII case, or has spaces around it, is found by the slower search behind it.
    mutable std::vector<int> m_fieldIndex;
    mutable std::vector<std::size_t> m_fieldHashes; // by field position
    mutable quint64 m_fieldIndexVersion = 0;
    mutable bool m_fieldNamesPlain = true; // every field's name ASCII, without spaces around it
    void indexFields() const;
    // Adds the last defined field to a current index that has room for it.
    void indexLastField() const;
    template<typename Text> Field* indexedField(const Text& name, bool& plain) const;

    std::unique_ptr<detail::RowStore> m_rows; // all rows in order, cached deletes included
    detail::RowView m_view; // the visible rows
    // Cached changes in order of first posting; a removed row (id 0) stays until the next sweep.
    std::vector<detail::Row*> m_changes;
    std::size_t m_liveChanges = 0;
    std::size_t m_addedWidth = 0; // values in each row openData added
    bool m_addedMixed = false; // rows of different widths were added
    bool m_pendingSweep = false;
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;

    mutable std::vector<QVariant> m_buffer; // edit buffer in edit and insert state
    // In edit state the buffer may hold only the values read so far: those m_currentRead marks
    // (with m_currentGeneration, the current row's marks having passed to the buffer with its
    // values); the others are read from the row when a field asks for them, or the post needs them.
    mutable bool m_bufferPartial = false;
    // Every value of the buffer is an untyped null (a post moved a new row's values out of it), so
    // that the next new row need not clear it.
    bool m_bufferClean = false;
    std::vector<std::uint32_t> m_written; // the fields written since the edit or insert began
    // The stored current row read out as QVariants, each value when a field first asks for it; the
    // slots are reused from row to row (see detail::Cells::read). A slot holds the current row's
    // value when its mark in m_currentRead equals m_currentGeneration, which changes with the row.
    mutable std::vector<QVariant> m_current;
    mutable std::vector<std::uint32_t> m_currentRead;
    mutable std::uint32_t m_currentGeneration = 0;
    mutable const detail::Row* m_currentRow = nullptr; // the row m_current belongs to
    const QVariant m_null; // what a field without a value reads
    mutable std::vector<std::uint32_t> m_requiredFields;
    mutable quint64 m_requiredFor = 0; // the fieldsVersion m_requiredFields was found for; 0: stale
    mutable int m_requiredDataFields = 0; // and m_dataFieldCount then
    mutable std::vector<QVariant> m_scratch; // a row read out for filters and Locate
    std::vector<QVariant>* m_calcTarget = nullptr;
    detail::Row* m_editRow = nullptr; // the row being edited or inserted
    bool m_modified = false;
    quint64 m_modifiedGeneration = 1; // see Field::m_modifiedMark
    void clearFieldsModified() { ++m_modifiedGeneration; }
    DataSetState m_stateBeforeCalc = DataSetState::Inactive;

    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<detail::FilterExpr> m_filter;

    bool m_cachedUpdates = false;
    int m_disableCount = 0;
    bool m_pendingRefresh = false;
    std::vector<DataSource*> m_sources;
};

// Inline, because it runs for every value a consumer reads: each stored value of the current row is
// read out once, when a field first asks for it after the cursor moved, so a wide row of which a
// handler reads one field costs one value. Rows are compared by address: a row keeps its place
// until the store is cleared (which forgets the current row), and a row whose values change forgets
// it too.
inline const QVariant* Dataset::activeValue(std::size_t index) const
{
    if (m_state != DataSetState::Browse || m_calcTarget)
        return otherValue(index);
    if (static_cast<std::size_t>(m_cur) >= m_view.size()) // also m_cur < 0
        return nullptr;
    return currentSlot(index);
}

inline const QVariant* Dataset::currentSlot(std::size_t index) const
{
    const detail::Row* row = m_view[static_cast<std::size_t>(m_cur)];
    if (m_currentRow != row)
        selectCurrent(row);
    if (index >= m_current.size())
        return nullptr;
    if (m_currentRead[index] != m_currentGeneration)
        readCurrentValue(index);
    return &m_current[index];
}

inline bool Field::Modified() const
{
    return m_modifiedMark == m_dataset->m_modifiedGeneration;
}

inline void Field::SetModified(bool modified)
{
    // A field marked while editing counts as written, so that the post stores what it holds.
    Dataset& d = *m_dataset;
    if (modified && !Modified() && m_index >= 0 && !d.m_calcTarget
        && (d.m_state == DataSetState::Edit || d.m_state == DataSetState::Insert))
        d.m_written.push_back(static_cast<std::uint32_t>(m_index));
    m_modifiedMark = modified ? d.m_modifiedGeneration : 0;
}

inline void Field::SetRequired(bool required)
{
    m_required = required;
    m_dataset->m_requiredFor = 0; // the dataset's list of required fields is found again
}

inline const QVariant& Field::Value() const
{
    const QVariant* value
        = m_index >= 0 ? m_dataset->activeValue(static_cast<std::size_t>(m_index)) : nullptr;
    return value ? *value : m_dataset->m_null;
}

// Between a dataset and its consumers (see the top of this file).
class DataSource {
public:
    explicit DataSource(Dataset* dataset = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    Dataset* DataSet() const { return m_dataset; }
    void SetDataSet(Dataset* dataset);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    DataSetState State() const
    {
        return m_dataset && m_enabled ? m_dataset->State() : DataSetState::Inactive;
    }

    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnUpdateData;

private:
    friend class Dataset;
    friend class DataLink;
    enum class Event { Active, State, Data, UpdateData };
    void notify(Event event, Field* field, bool force = false);
    void linkAdded(DataLink* link) { m_links.push_back(link); }
    void linkRemoved(DataLink* link);

    QString m_name;
    Dataset* m_dataset = nullptr;
    bool m_enabled = true;
    std::vector<DataLink*> m_links;
};

// A consumer attached to a data source (see the top of this file).
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return m_source; }
    void SetDataSource(DataSource* source);
    Dataset* dataSet() const { return m_source ? m_source->DataSet() : nullptr; }
    bool active() const { return dataSet() && m_source->Enabled() && dataSet()->Active(); }

protected:
    virtual void activeChanged() { }
    virtual void stateChanged() { }
    virtual void dataChanged(Field* field) { (void)field; }
    virtual void updateData() { }

private:
    friend class DataSource;
    DataSource* m_source = nullptr;
};

} // namespace db
