#pragma once

#include <cstddef>
#include <vector>

namespace db::detail {

struct Row;

// The visible rows in the order shown, with the gap of a gap buffer: inserting and erasing at a
// position cost the distance from the last position changed, so runs of edits around the cursor
// (deleting every row from the first, inserting at the top) take constant time each. Each row
// knows its slot, so the position of a row is found at once.
class RowView {
public:
    std::size_t size() const { return m_slots.size() - (m_gapEnd - m_gapBegin); }
    bool empty() const { return size() == 0; }
    Row* operator[](std::size_t index) const
    {
        return m_slots[index < m_gapBegin ? index : index + (m_gapEnd - m_gapBegin)];
    }
    // The position of a row; -1 when it is not visible.
    int indexOf(const Row* row) const;

    // Empties the view; every row it held is marked not visible.
    void clear();
    // Empties the view without touching its rows (they are about to be freed).
    void forget();
    void reserve(std::size_t count);
    void push_back(Row* row) { insert(size(), row); }
    void insert(std::size_t index, Row* row);
    void erase(std::size_t index);

private:
    void moveGap(std::size_t to);
    void grow();

    std::vector<Row*> m_slots;
    std::size_t m_gapBegin = 0;
    std::size_t m_gapEnd = 0;
};

} // namespace db::detail
