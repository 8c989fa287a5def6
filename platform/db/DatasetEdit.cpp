// The editing of a dataset's rows: its state, edit, insert and append, post, cancel and delete.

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
    // The row is read out as the current row (the values fields already asked for are not decoded
    // again). A post that writes the change itself finds the old values there, so the buffer gets a
    // copy; otherwise the values move into the buffer whole and the current row is read anew when
    // asked, into storage of its own, so that no text is copied or shared.
    const std::vector<QVariant>& whole = currentWhole(row);
    if (!m_cachedUpdates && writesChanges()) {
        m_buffer = whole;
    } else {
        std::swap(m_buffer, m_current);
        forgetCurrent();
    }
    m_editRow = row;
    m_modified = false;
    for (auto& f : m_fields)
        f->m_modified = false;
    setState(DataSetState::Edit);
    notifyData(nullptr);
    if (AfterEdit)
        AfterEdit(*this);
}

void Dataset::enterEdit(DataSetState state, int insertAt)
{
    Row* row = m_rows->make();
    row->values = detail::Cells(static_cast<std::size_t>(FieldCount()));
    // Physical position: before the row currently shown at insertAt, or at the end.
    m_rows->link(row,
        insertAt < static_cast<int>(m_view.size()) ? m_view[static_cast<std::size_t>(insertAt)] : nullptr);
    m_view.insert(static_cast<std::size_t>(insertAt), row);
    const int previous = m_cur;
    m_cur = insertAt;
    m_editRow = row;
    m_buffer.clear();
    m_buffer.resize(static_cast<std::size_t>(FieldCount()));
    m_modified = false;
    for (auto& f : m_fields)
        f->m_modified = false;
    m_state = state;
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        m_view.erase(static_cast<std::size_t>(insertAt));
        m_rows->remove(row);
        m_editRow = nullptr;
        m_buffer.clear();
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
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const Field& f = *m_fields[static_cast<std::size_t>(i)];
        if (f.Required() && m_buffer[static_cast<std::size_t>(i)].isNull())
            fail(QStringLiteral("o campo '%1' deve ter um valor").arg(f.DisplayLabel()));
    }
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
        writeChange(inserting ? UpdateKind::Insert : UpdateKind::Modify, m_buffer,
            inserting ? row->values.toVector() : currentWhole(row));
    }
    std::vector<QVariant> posted = std::move(m_buffer);
    m_buffer.clear();
    if (inserting || !storeModified(*row, posted))
        storeValues(*row, posted);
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
    for (auto& f : m_fields)
        f->m_modified = false;
    m_modified = false;
    const bool filteredOut = m_filtered && m_filter && !m_filter->eval(posted);
    // What was posted is what reading the row gives back: it stands as the current row's values,
    // so that the next read of a field does not decode the row just stored.
    adoptCurrent(row, posted);
    if (filteredOut)
        rebuildView();
    // The storage of the values read before, unused outside editing, kept for the next Edit.
    m_buffer = std::move(posted);
    notifyState();
    notifyData(nullptr);
    if (AfterPost)
        AfterPost(*this);
}

// An edit that changed only numbers, dates or times, each of the type its cell held, rewrites those
// cells in the row's block; any other edit builds the block anew.
bool Dataset::storeModified(Row& row, const std::vector<QVariant>& values)
{
    if (m_dataFieldCount != FieldCount() || row.values.size() != values.size())
        return false;
    for (const auto& f : m_fields)
        if (f->m_modified
            && !row.values.overwritable(std::size_t(f->Index()), values[std::size_t(f->Index())]))
            return false;
    for (const auto& f : m_fields)
        if (f->m_modified)
            row.values.overwrite(std::size_t(f->Index()), values[std::size_t(f->Index())]);
    if (&row == m_currentRow)
        forgetCurrent();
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
    m_editRow = nullptr;
    m_modified = false;
    for (auto& f : m_fields)
        f->m_modified = false;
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

} // namespace db
