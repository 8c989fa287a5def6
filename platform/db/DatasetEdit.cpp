// The editing of a dataset's rows: its state, edit, insert and append, post, cancel and delete, and
// the cache of posted changes.

#include <algorithm>
#include <utility>

#include "platform/db/Convert_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Filter_p.h"
#include "platform/db/Row_p.h"

namespace db {

using detail::Row;

// ---- editing --------------------------------------------------------------------------------

void Dataset::writeChange(UpdateKind, const std::vector<QVariant>&, const std::vector<QVariant>&)
{
}

void Dataset::applyChange(UpdateKind, const std::vector<QVariant>&, const std::vector<QVariant>&)
{
}

bool Dataset::CanModify() const
{
    return Active() && editable();
}

void Dataset::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notifyState();
}

void Dataset::Edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (!editable())
        fail(QStringLiteral("não é possível modificar um dataset somente de leitura"));
    if (m_view.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    Row* row = m_view[static_cast<std::size_t>(m_cur)];
    // A post that writes the change itself finds the old values in the current row, so the buffer
    // gets a copy of the row read out whole. Otherwise the current row's values, as many as fields
    // asked for, move into the buffer with their marks, the others read when asked (see
    // m_bufferPartial), and the current row is read anew after the edit, into storage of its own.
    m_bufferClean = false;
    if (!m_cachedUpdates && writesChanges()) {
        m_buffer = currentWhole(row);
        m_bufferPartial = false;
    } else {
        if (m_currentRow != row)
            selectCurrent(row);
        std::swap(m_buffer, m_current);
        forgetCurrent();
        m_bufferPartial = true;
    }
    m_editRow = row;
    m_modified = false;
    m_written.clear();
    clearFieldsModified();
    setState(DataSetState::Edit);
    notifyData(nullptr);
    if (AfterEdit)
        AfterEdit(*this);
}

void Dataset::enterEdit(DataSetState state, int insertAt)
{
    // A new row holds no values until it is posted (reading past a row's values gives null, as
    // the fields of a row being inserted read from the edit buffer anyway).
    Row* row = m_rows->make();
    // Physical position: before the row currently shown at insertAt, or at the end.
    m_rows->link(row,
        insertAt < static_cast<int>(m_view.size()) ? m_view[static_cast<std::size_t>(insertAt)] : nullptr);
    m_view.insert(static_cast<std::size_t>(insertAt), row);
    const int previous = m_cur;
    m_cur = insertAt;
    m_editRow = row;
    // Every value null; a slot holding none already is left as it is.
    if (!m_bufferClean || m_buffer.size() != static_cast<std::size_t>(FieldCount())) {
        m_buffer.resize(static_cast<std::size_t>(FieldCount()));
        for (QVariant& value : m_buffer)
            detail::clearValue(value);
    }
    m_bufferClean = false;
    m_bufferPartial = false;
    m_written.clear();
    m_modified = false;
    clearFieldsModified();
    m_state = state;
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        m_view.erase(static_cast<std::size_t>(insertAt));
        m_rows->remove(row);
        m_editRow = nullptr;
        m_buffer.clear();
        m_written.clear();
        m_state = DataSetState::Browse;
        m_cur = m_view.empty() ? -1 : std::min(previous, static_cast<int>(m_view.size()) - 1);
        throw;
    }
    m_modified = false;
    m_eof = m_bof = false;
    notifyState();
    notifyData(nullptr);
}

void Dataset::Insert()
{
    insertRow(false);
}

void Dataset::Append()
{
    insertRow(true);
}

// Opens a new row at the current row or after the last, with the events of an insertion around
// it; the place is taken after the events before it ran.
void Dataset::insertRow(bool atEnd)
{
    checkBrowseMode();
    if (!editable())
        fail(QStringLiteral("não é possível inserir num dataset somente de leitura"));
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    enterEdit(DataSetState::Insert, atEnd ? static_cast<int>(m_view.size()) : std::max(m_cur, 0));
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::AppendRecord(std::vector<QVariant>& values)
{
    if (values.size() > m_fields.size())
        fail(QStringLiteral("a linha tem mais valores que campos"));
    if (appendPlain(values))
        return;
    Append();
    const bool calculated = m_dataFieldCount < FieldCount();
    for (std::size_t i = 0; i < values.size(); ++i) {
        QVariant& value = values[i];
        if (detail::nullValue(value))
            continue;
        Field& field = *m_fields[i];
        if (calculated || field.OnValidate || field.OnChange || field.ReadOnly()
            || m_state != DataSetState::Insert) {
            field.SetValue(value);
            detail::clearValue(value);
            continue;
        }
        // What writeField does for a field without handlers. A value of the field's own type (which
        // convert would pass on) is moved into the new row's slot, which holds nothing yet.
        if (!field.Modified())
            m_written.push_back(std::uint32_t(i));
        QVariant::Private& slot = m_buffer[i].data_ptr();
        QVariant::Private& given = value.data_ptr();
        bool own = false;
        if (!given.is_shared && !slot.is_shared && slot.is_null && slot.packedType == 0) {
            const QtPrivate::QMetaTypeInterface* type = given.typeInterface();
            const FieldType to = field.DataType();
            if (type == QMetaType::fromType<double>().iface())
                own = to == FieldType::Float || to == FieldType::Currency || to == FieldType::BCD;
            else if (type == QMetaType::fromType<int>().iface())
                own = to == FieldType::Integer;
            else if (type == QMetaType::fromType<QString>().iface())
                own = (to == FieldType::String || to == FieldType::Memo)
                    && !static_cast<const QString*>(value.constData())->isEmpty();
        }
        if (own) {
            slot = given;
            detail::forgetValue(given);
        } else {
            m_buffer[i] = field.convert(value);
            detail::clearValue(value);
        }
        m_modified = true;
        field.m_modifiedMark = m_modifiedGeneration;
        notifyData(&field);
    }
    Post();
}

// Nothing sees the steps of the insert and the post when no event handler, consumer, calculated
// field, filter or write of the change is there, and every value is null or of its field's own
// type (a double, an int, a text), the field without handlers and not refused for being null: the
// stored row is then the values themselves, and the new row reads as the post would leave it.
bool Dataset::appendPlain(std::vector<QVariant>& values)
{
    if (m_state != DataSetState::Browse || values.size() != m_fields.size()
        || m_dataFieldCount != FieldCount() || BeforeInsert || AfterInsert || BeforeScroll || AfterScroll
        || OnNewRecord || BeforePost || AfterPost || (!m_sources.empty() && m_disableCount == 0)
        || (m_filtered && m_filter) || (!m_cachedUpdates && writesChanges()) || !editable())
        return false;
    const QtPrivate::QMetaTypeInterface* const stringType = QMetaType::fromType<QString>().iface();
    // A required field left null (an empty text is stored as null) is refused by the post.
    for (const std::uint32_t i : requiredFields())
        if (detail::nullValue(values[i])
            || (values[i].data_ptr().typeInterface() == stringType
                && static_cast<const QString*>(values[i].constData())->isEmpty()))
            return false;
    // Each value that is no null must be of its field's own type, the field without handlers.
    using Kind = detail::Cells::Kind;
    const auto takes = [this](std::size_t i, Kind kind) {
        const Field& field = *m_fields[i];
        if (field.OnValidate || field.OnChange || field.ReadOnly())
            return false;
        const FieldType to = field.DataType();
        if (kind == Kind::Double)
            return to == FieldType::Float || to == FieldType::Currency || to == FieldType::BCD;
        if (kind == Kind::Int)
            return to == FieldType::Integer;
        return to == FieldType::String || to == FieldType::Memo;
    };
    detail::Cells cells;
    switch (cells.takePlain(values, m_rows->arena(), takes)) {
    case detail::Cells::Plain::Taken:
        break;
    case detail::Cells::Plain::Refused:
        return false;
    case detail::Cells::Plain::Copies: {
        // A text to copy: the row is checked whole and its texts counted before the block is built.
        const QtPrivate::QMetaTypeInterface* const doubleType = QMetaType::fromType<double>().iface();
        const QtPrivate::QMetaTypeInterface* const intType = QMetaType::fromType<int>().iface();
        detail::Cells::Extent extent;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            const QVariant::Private& d = value.data_ptr();
            if (d.is_null)
                continue;
            const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
            if (type != doubleType && type != intType && type != stringType) {
                if (value.isNull())
                    continue;
                return false;
            }
            if (d.is_shared
                || !takes(i,
                    type == doubleType    ? Kind::Double
                        : type == intType ? Kind::Int
                                          : Kind::String))
                return false;
            if (type == stringType)
                if (const QString& text = *static_cast<const QString*>(value.constData()); !text.isEmpty())
                    extent.add(text);
        }
        cells = detail::Cells(values, extent, &m_rows->arena());
        break;
    }
    }
    Row* row = m_rows->make();
    row->values = std::move(cells);
    m_rows->link(row);
    m_view.push_back(row);
    if (m_cachedUpdates) {
        row->status = UpdateStatus::Inserted;
        m_changes.push_back(row);
        ++m_liveChanges;
    }
    m_cur = static_cast<int>(m_view.size()) - 1;
    m_eof = m_bof = false;
    m_modified = false;
    clearFieldsModified();
    if (m_disableCount > 0) // what the state and data notices of the insert and the post leave
        m_pendingRefresh = true;
    return true;
}

void Dataset::Post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    notifyUpdateData();
    if (BeforePost)
        BeforePost(*this);
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    for (const std::uint32_t i : requiredFields())
        if (otherValue(i)->isNull())
            fail(QStringLiteral("o campo '%1' deve ter um valor").arg(m_fields[i]->DisplayLabel()));
    Row* row = m_editRow;
    const bool inserting = m_state == DataSetState::Insert;
    if (m_cachedUpdates) {
        if (inserting) {
            row->status = UpdateStatus::Inserted;
            m_changes.push_back(row);
            ++m_liveChanges;
        } else if (row->status == UpdateStatus::Unmodified) {
            row->original = row->values;
            row->status = UpdateStatus::Modified;
            m_changes.push_back(row);
            ++m_liveChanges;
        }
    } else if (writesChanges()) {
        fillBuffer(m_buffer);
        writeChange(inserting ? UpdateKind::Insert : UpdateKind::Modify, m_buffer,
            inserting ? std::vector<QVariant>(m_buffer.size()) : currentWhole(row));
    }
    if (inserting && !m_bufferPartial && m_dataFieldCount == FieldCount() && !(m_filtered && m_filter)
        && m_buffer.size() == m_fields.size()) {
        // A new row's values are null but for those written since the insert began (m_written):
        // they move into the stored row, leaving the buffer null for the next new row.
        row->values = detail::Cells(m_buffer, m_written, &m_rows->arena());
        if (row == m_currentRow)
            forgetCurrent();
        m_bufferClean = true;
        m_bufferPartial = false;
        m_written.clear();
        m_editRow = nullptr;
        m_state = DataSetState::Browse;
        clearFieldsModified();
        m_modified = false;
        notifyState();
        notifyData(nullptr);
        if (AfterPost)
            AfterPost(*this);
        return;
    }
    // Values a filter or calculated fields see are read out first.
    if ((m_filtered && m_filter) || m_dataFieldCount < FieldCount())
        fillBuffer(m_buffer);
    std::vector<QVariant> posted = std::move(m_buffer);
    m_buffer.clear();
    if (inserting || !storeModified(*row, posted)) {
        // The values not written are still the row's (storeModified rewrites written ones only).
        fillBuffer(posted);
        storeValues(*row, posted);
    }
    const bool whole = !m_bufferPartial;
    m_bufferPartial = false;
    m_written.clear();
    m_editRow = nullptr;
    m_state = DataSetState::Browse;
    if (m_dataFieldCount < FieldCount() && OnCalcFields) {
        try {
            calcRow(posted);
            storeValues(*row, posted);
        } catch (...) {
            notifyState();
            throw;
        }
    }
    clearFieldsModified();
    m_modified = false;
    const bool filteredOut = m_filtered && m_filter && !m_filter->eval(posted);
    // What was posted is what reading the row gives back: it stands as the current row's values,
    // so that the next read of a field does not decode the row just stored.
    adoptCurrent(row, posted, whole);
    if (filteredOut)
        rebuildView();
    // The storage of the values read before, unused outside editing, kept for the next Edit.
    m_buffer = std::move(posted);
    notifyState();
    notifyData(nullptr);
    if (AfterPost)
        AfterPost(*this);
}

const std::vector<std::uint32_t>& Dataset::requiredFields() const
{
    if (m_requiredFor != m_fieldsVersion || m_requiredDataFields != m_dataFieldCount) {
        m_requiredFields.clear();
        for (int i = 0; i < m_dataFieldCount; ++i)
            if (m_fields[static_cast<std::size_t>(i)]->Required())
                m_requiredFields.push_back(static_cast<std::uint32_t>(i));
        m_requiredFor = m_fieldsVersion;
        m_requiredDataFields = m_dataFieldCount;
    }
    return m_requiredFields;
}

// The values an edit wrote (the fields written since the edit began) go into the row's
// block in place where they fit there (see Cells::rewrite: only a text longer than the one it
// replaces does not); otherwise the block is built anew.
bool Dataset::storeModified(Row& row, const std::vector<QVariant>& values)
{
    if (m_dataFieldCount != FieldCount() || row.values.size() != values.size())
        return false;
    if (&row == m_currentRow)
        forgetCurrent();
    for (const std::uint32_t index : m_written)
        if (!row.values.rewrite(index, values[index]))
            return false; // the caller builds the whole block, over what was written so far
    return true;
}

void Dataset::Cancel()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    const bool inserting = m_state == DataSetState::Insert;
    if (inserting) {
        Row* row = m_editRow;
        const int at = m_view.indexOf(row);
        if (at >= 0)
            m_view.erase(static_cast<std::size_t>(at));
        m_rows->remove(row);
        m_cur = m_view.empty() ? -1 : std::min(m_cur, static_cast<int>(m_view.size()) - 1);
        if (m_view.empty())
            m_eof = m_bof = true;
    }
    m_buffer.clear();
    m_bufferPartial = false;
    m_written.clear();
    m_editRow = nullptr;
    m_modified = false;
    clearFieldsModified();
    m_state = DataSetState::Browse;
    notifyState();
    notifyData(nullptr);
    if (AfterCancel)
        AfterCancel(*this);
    if (inserting && AfterScroll)
        AfterScroll(*this);
}

void Dataset::dropChange(Row*)
{
    // The row is removed next (its id becomes 0) and skipped from then on; the list is swept once
    // most of it is such rows, so that deleting many cached inserts stays linear.
    --m_liveChanges;
    if (m_changes.size() > 64 && m_liveChanges < m_changes.size() / 2)
        m_pendingSweep = true;
}

void Dataset::removeRow(Row* row)
{
    m_rows->remove(row);
    if (m_pendingSweep) {
        std::erase_if(m_changes, [](const Row* r) { return r->id == 0; });
        m_pendingSweep = false;
    }
}

void Dataset::Delete()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_view.empty())
        fail(QStringLiteral("não é possível excluir: o dataset está vazio"));
    if (!editable())
        fail(QStringLiteral("não é possível excluir de um dataset somente de leitura"));
    notifyUpdateData();
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    Row* row = m_view[static_cast<std::size_t>(m_cur)];
    bool freeRow = true;
    if (m_cachedUpdates) {
        if (row->status == UpdateStatus::Inserted) {
            dropChange(row);
        } else {
            if (row->status == UpdateStatus::Unmodified) {
                row->original = row->values;
                m_changes.push_back(row);
                ++m_liveChanges;
            }
            row->status = UpdateStatus::Deleted;
            freeRow = false;
        }
    } else {
        const std::vector<QVariant> values = row->values.toVector();
        writeChange(UpdateKind::Delete, values, values);
    }
    const bool wasEditing = m_state == DataSetState::Edit;
    if (wasEditing) {
        m_buffer.clear();
        m_bufferPartial = false;
        m_written.clear();
        m_editRow = nullptr;
        m_state = DataSetState::Browse;
    }
    m_view.erase(static_cast<std::size_t>(m_cur));
    if (freeRow)
        removeRow(row);
    if (m_view.empty()) {
        m_cur = -1;
        m_eof = m_bof = true;
    } else {
        m_cur = std::min(m_cur, static_cast<int>(m_view.size()) - 1);
        m_eof = m_bof = false;
    }
    m_modified = false;
    if (wasEditing)
        notifyState();
    notifyData(nullptr);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// ---- cached updates -------------------------------------------------------------------------

void Dataset::SetCachedUpdates(bool cached)
{
    if (cached == m_cachedUpdates)
        return;
    if (Active() && !cached && UpdatesPending())
        fail(QStringLiteral("há alterações pendentes: aplique ou cancele antes de desligar o cache"));
    m_cachedUpdates = cached;
}

bool Dataset::UpdatesPending() const
{
    return m_liveChanges > 0;
}

db::UpdateStatus Dataset::UpdateStatus() const
{
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    if (!Active() || m_cur < 0 || m_cur >= static_cast<int>(m_view.size()))
        return UpdateStatus::Unmodified;
    return m_view[static_cast<std::size_t>(m_cur)]->status;
}

void Dataset::ApplyUpdates()
{
    checkBrowseMode();
    // Each change is read into the same two rows of values, whose slots are reused.
    std::vector<QVariant> values;
    std::vector<QVariant> original;
    const std::vector<QVariant> none;
    for (Row* row : m_changes) {
        if (row->id == 0)
            continue;
        switch (row->status) {
        case UpdateStatus::Inserted:
            row->values.readAll(values);
            applyChange(UpdateKind::Insert, values, none);
            break;
        case UpdateStatus::Modified:
        case UpdateStatus::Deleted:
            row->values.readAll(values);
            row->original.readAll(original);
            applyChange(row->status == UpdateStatus::Modified ? UpdateKind::Modify : UpdateKind::Delete,
                values, original);
            break;
        case UpdateStatus::Unmodified:
            break;
        }
    }
}

void Dataset::CommitUpdates()
{
    if (!Active())
        return;
    for (Row* row : m_changes) {
        if (row->id == 0)
            continue;
        if (row->status == UpdateStatus::Deleted) {
            m_rows->remove(row);
            continue;
        }
        row->status = UpdateStatus::Unmodified;
        row->original = detail::Cells();
    }
    m_changes.clear();
    m_liveChanges = 0;
}

void Dataset::CancelUpdates()
{
    if (!Active())
        return;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Cancel();
    if (m_changes.empty())
        return;
    for (Row* row : m_changes) {
        if (row->id == 0)
            continue;
        if (row->status == UpdateStatus::Inserted) {
            m_rows->remove(row); // and out of the view, which is built again below
            continue;
        }
        row->values = std::move(row->original);
        row->original = detail::Cells();
        row->status = UpdateStatus::Unmodified;
    }
    m_changes.clear();
    m_liveChanges = 0;
    forgetCurrent();
    rebuildView();
    if (!m_view.empty() && m_cur < 0)
        m_cur = 0;
    m_eof = m_bof = m_view.empty();
    notifyData(nullptr);
}

} // namespace db
