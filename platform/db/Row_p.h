#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/Cells_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/RowView_p.h"

namespace db::detail {

// One row of a dataset: its values by field position, and while it holds a cached change, the
// values it had before the cache. `prev` and `next` chain every row of the dataset in its order;
// `viewSlot` is where the row sits in the visible rows' storage (-1: not visible).
struct Row {
    Cells values;
    Cells original; // empty unless the row holds a cached change
    UpdateStatus status = UpdateStatus::Unmodified;
    std::int32_t viewSlot = -1;
    quint64 id = 0; // 0 once the row is removed
    Row* prev = nullptr;
    Row* next = nullptr;
};

// Every row of a dataset, cached deletes included. Rows are made in chunks (a small first one, kept
// over clear(), so that a result of a few rows allocates no rows at all when opened again), so that
// neither opening nor inserting allocates per row and a row stays where it is until the store is
// cleared. A chunk is raw storage: a row is constructed when it is made and destroyed by clear(), so
// a result of a few rows in a new chunk costs no more than its rows. A row's id tells where it was
// made, so a bookmark finds its row at once. The rows' order is a list
// through the rows themselves: inserting before any row and removing any row take constant time.
// Removed rows free their values; their place is not reused before clear(), so an old id or a
// pointer to a removed row never reaches another row.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore();

    // Frees every row; ids go on from where they were (bookmarks of earlier rows stay invalid).
    void clear();
    // A new row, not yet in the order.
    Row* make();
    // Puts a new row into the order before `before` (at the end when null).
    void link(Row* row, Row* before = nullptr);
    // Takes a row out of the order and frees its values.
    void remove(Row* row);
    // Puts the rows in the given order; `rows` are exactly the rows in the order now.
    void reorder(const std::vector<Row*>& rows);

    // Where the blocks of rows fetched by an open live (Cells(values, arena())).
    Arena& arena() { return m_arena; }

    // The row of that id still in the store, or null.
    Row* find(quint64 id) const;
    Row* first() const { return m_first; }
    std::size_t size() const { return m_size; }

private:
    static constexpr std::size_t kFirstChunk = 16;
    static constexpr std::size_t kChunk = 1024;
    // The row made at position `at` since clear().
    Row* at(std::size_t at) const;
    // Destroys every row made since clear().
    void destroyRows();

    struct FreeChunk {
        void operator()(Row* chunk) const { ::operator delete(static_cast<void*>(chunk)); }
    };
    using Chunk = std::unique_ptr<Row, FreeChunk>;
    static Chunk newChunk(std::size_t rows);

    Arena m_arena; // declared first: rows go before the blocks they point at
    std::vector<Chunk> m_chunks;
    std::size_t m_made = 0; // rows made since clear()
    quint64 m_base = 1; // the id of the first row made since clear()
    Row* m_first = nullptr;
    Row* m_last = nullptr;
    std::size_t m_size = 0; // rows in the order
};

} // namespace db::detail
