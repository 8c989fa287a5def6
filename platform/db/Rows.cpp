/*
 * Keeps a dataset's rows in chunked storage that leaves each row at a fixed address, and keeps the
 * visible ones in a gap buffer of pointers to them. A row's id is its place in the storage plus a
 * base, so lookup by id is arithmetic, while the order is a separate linked list. The view writes
 * each row's slot into the row itself, so whatever moves a pointer must also renumber its row.
 */
#include <algorithm>
#include <memory>
#include <new>

#include "platform/db/Row_p.h"

namespace db::detail {

// ---- RowStore -------------------------------------------------------------------------------

RowStore::~RowStore()
{
    // The chunk deleter only releases raw memory, so the row destructors have to run here, while
    // the chunks still exist.
    destroyRows();
}

RowStore::Chunk RowStore::newChunk(std::size_t rows)
{
    return Chunk(static_cast<Row*>(::operator new(rows * sizeof(Row))));
}

void RowStore::destroyRows()
{
    for (std::size_t i = 0; i < m_made; ++i)
        std::destroy_at(at(i));
}

void RowStore::clear()
{
    destroyRows();
    // The first chunk stays, so the next sixteen rows need no new one.
    if (m_chunks.size() > 1)
        m_chunks.resize(1);
    m_arena.clear();
    // Must come before the count is reset: with base 1 and 20 rows made, the next id is 21 and ids
    // 1 to 20 fail the range test in find.
    m_base += m_made;
    m_made = 0;
    m_first = m_last = nullptr;
    m_size = 0;
}

Row* RowStore::at(std::size_t at) const
{
    if (at < kFirstChunk)
        return m_chunks.front().get() + at;
    at -= kFirstChunk;
    // For position 1040, 1024 remains after the first chunk, which gives chunk 2, row 0.
    return m_chunks[1 + at / kChunk].get() + at % kChunk;
}

Row* RowStore::make()
{
    if (m_made == 0 && m_chunks.empty())
        m_chunks.push_back(newChunk(kFirstChunk));
    else if (m_made >= kFirstChunk && (m_made - kFirstChunk) % kChunk == 0)
        m_chunks.push_back(newChunk(kChunk));
    Row* row = new (at(m_made)) Row();
    row->id = m_base + m_made;
    ++m_made;
    return row;
}

void RowStore::link(Row* row, Row* before)
{
    Row* after = before ? before->prev : m_last;
    row->prev = after;
    row->next = before;
    (after ? after->next : m_first) = row;
    (before ? before->prev : m_last) = row;
    ++m_size;
}

void RowStore::remove(Row* row)
{
    (row->prev ? row->prev->next : m_first) = row->next;
    (row->next ? row->next->prev : m_last) = row->prev;
    row->prev = row->next = nullptr;
    row->values = Cells();
    row->original = Cells();
    // The place still counts in m_made, which keeps later ids in step with their positions; the
    // zero makes find reject the old id.
    row->id = 0;
    --m_size;
}

void RowStore::reorder(const std::vector<Row*>& rows)
{
    Row* previous = nullptr;
    for (Row* row : rows) {
        row->prev = previous;
        (previous ? previous->next : m_first) = row;
        previous = row;
    }
    if (previous)
        previous->next = nullptr;
    else
        m_first = nullptr;
    m_last = previous;
}

Row* RowStore::find(quint64 id) const
{
    // The first test also keeps the unsigned subtraction from wrapping.
    if (id < m_base || id - m_base >= m_made)
        return nullptr;
    Row* row = at(static_cast<std::size_t>(id - m_base));
    return row->id == id ? row : nullptr;
}

// ---- RowView --------------------------------------------------------------------------------

int RowView::indexOf(const Row* row) const
{
    if (row->viewSlot < 0)
        return -1;
    const auto slot = static_cast<std::size_t>(row->viewSlot);
    return static_cast<int>(slot < m_gapBegin ? slot : slot - (m_gapEnd - m_gapBegin));
}

void RowView::clear()
{
    // Gap slots are skipped because they may hold null or stale pointers left by a move.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (i < m_gapBegin || i >= m_gapEnd)
            m_slots[i]->viewSlot = -1;
    m_slots.clear();
    m_gapBegin = m_gapEnd = 0;
}

void RowView::forget()
{
    m_slots.clear();
    m_gapBegin = m_gapEnd = 0;
}

void RowView::reserve(std::size_t count)
{
    if (count > m_slots.size() && m_gapEnd == m_slots.size()) {
        // The gap is at the end (as after clear): widen it to hold `count` rows.
        m_slots.resize(count, nullptr);
        m_gapEnd = m_slots.size();
    }
}

void RowView::moveGap(std::size_t to)
{
    if (to < m_gapBegin) {
        // Rows [to, gapBegin) move behind the gap.
        const std::size_t count = m_gapBegin - to;
        // Copies from the back because the ranges overlap when more rows move than the gap is
        // wide. With gap [5, 8) and `to` 2, slots 2 to 4 go to 5 to 7 and the gap becomes [2, 5).
        std::move_backward(m_slots.begin() + static_cast<std::ptrdiff_t>(to),
            m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapBegin),
            m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd));
        m_gapBegin = to;
        m_gapEnd -= count;
        for (std::size_t s = m_gapEnd; s < m_gapEnd + count; ++s)
            m_slots[s]->viewSlot = static_cast<std::int32_t>(s);
    } else if (to > m_gapBegin) {
        // Rows behind the gap up to position `to` move in front of it.
        const std::size_t count = to - m_gapBegin;
        std::move(m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd),
            m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd + count),
            m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapBegin));
        for (std::size_t s = m_gapBegin; s < m_gapBegin + count; ++s)
            m_slots[s]->viewSlot = static_cast<std::int32_t>(s);
        m_gapBegin += count;
        m_gapEnd += count;
    }
}

void RowView::grow()
{
    const std::size_t old = m_slots.size();
    const std::size_t tail = old - m_gapEnd;
    m_slots.resize(std::max<std::size_t>(16, old * 2), nullptr);
    // Rows behind the gap go to the new end, so the added room joins the gap: 16 full slots with
    // the gap at 4 become 32 with gap [4, 20).
    std::move_backward(m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd),
        m_slots.begin() + static_cast<std::ptrdiff_t>(old), m_slots.end());
    m_gapEnd = m_slots.size() - tail;
    for (std::size_t s = m_gapEnd; s < m_slots.size(); ++s)
        m_slots[s]->viewSlot = static_cast<std::int32_t>(s);
}

void RowView::insert(std::size_t index, Row* row)
{
    moveGap(index);
    if (m_gapBegin == m_gapEnd)
        grow();
    m_slots[m_gapBegin] = row;
    row->viewSlot = static_cast<std::int32_t>(m_gapBegin);
    ++m_gapBegin;
}

void RowView::erase(std::size_t index)
{
    moveGap(index);
    // The row at `index` is now the first one behind the gap, so widening the gap by one slot
    // drops it.
    Row* row = m_slots[m_gapEnd];
    row->viewSlot = -1;
    m_slots[m_gapEnd] = nullptr;
    ++m_gapEnd;
}

} // namespace db::detail
