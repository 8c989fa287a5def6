#include <algorithm>
#include <random>

#include "platform/db/Row_p.h"

#include <gtest/gtest.h>

using db::detail::Cells;
using db::detail::Row;
using db::detail::RowStore;
using db::detail::RowView;

namespace {

// The view against a plain vector: inserts and erases near each other and far apart, through
// several growths, with every position and every row's own position checked after each step.
TEST(RowView, MatchesAPlainVectorWhereverItIsChanged)
{
    std::vector<Row> rows(600);
    std::vector<Row*> model;
    RowView view;
    std::mt19937 random(7);
    std::size_t unused = 0;
    for (int step = 0; step < 2000; ++step) {
        const bool local = step % 3 != 0;
        const std::size_t size = model.size();
        std::size_t at = size == 0 ? 0 : random() % (size + 1);
        if (local && step > 0)
            at = std::min(size, at % 4); // near the top, as deleting from the first row does
        const bool insert = unused < rows.size() && (size == 0 || random() % 5 < 3);
        if (insert) {
            Row* row = &rows[unused++];
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), row);
            view.insert(at, row);
        } else if (size > 0) {
            at = std::min(at, size - 1);
            Row* gone = model[at];
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            view.erase(at);
            EXPECT_EQ(view.indexOf(gone), -1);
        }
        ASSERT_EQ(view.size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(view[i], model[i]) << "step " << step << ", position " << i;
            ASSERT_EQ(view.indexOf(model[i]), static_cast<int>(i));
        }
    }
    Row* kept = model.front();
    view.clear();
    EXPECT_TRUE(view.empty());
    EXPECT_EQ(view.indexOf(kept), -1);
    view.reserve(3);
    view.push_back(&rows[0]);
    view.push_back(&rows[1]);
    EXPECT_EQ(view.indexOf(&rows[1]), 1);
}

TEST(RowStore, KeepsTheOrderAndFindsRowsByIdUntilRemoved)
{
    RowStore store;
    const auto order = [&store] {
        std::vector<quint64> ids;
        for (const Row* r = store.first(); r; r = r->next)
            ids.push_back(r->id);
        return ids;
    };
    std::vector<Row*> made;
    for (int i = 0; i < 2500; ++i) { // across chunks
        made.push_back(store.make());
        store.link(made.back());
    }
    const quint64 first = made[0]->id;
    Row* front = store.make();
    store.link(front, made[0]);
    Row* middle = store.make();
    store.link(middle, made[1]);
    EXPECT_EQ(order()[0], front->id);
    EXPECT_EQ(order()[2], middle->id);
    EXPECT_EQ(store.find(made[2000]->id), made[2000]);

    const quint64 gone = made[1]->id;
    store.remove(made[1]);
    store.remove(made.back());
    EXPECT_EQ(store.find(gone), nullptr);
    EXPECT_EQ(store.size(), 2500u);
    EXPECT_EQ(order().size(), 2500u);
    EXPECT_EQ(order()[3], made[2]->id);

    std::vector<Row*> reversed;
    for (Row* r = store.first(); r; r = r->next)
        reversed.insert(reversed.begin(), r);
    std::vector<quint64> expected = order();
    std::reverse(expected.begin(), expected.end());
    store.reorder(reversed);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(reversed.back()->next, nullptr);

    // Rows in every chunk hold values of their own and a cached change: clear() frees them (the
    // sanitizer's leak check), and the rows made again in their places start empty.
    for (Row* r : { made[3], made[20], made[2000] }) {
        r->values = Cells(std::vector<QVariant> { QVariant(QStringLiteral("valor %1").arg(r->id)) });
        r->original = Cells(std::vector<QVariant> { QVariant(QStringLiteral("antes")) });
        r->status = db::UpdateStatus::Modified;
    }
    const quint64 latest = middle->id;
    store.clear();
    EXPECT_EQ(store.first(), nullptr);
    EXPECT_EQ(store.find(first), nullptr);
    EXPECT_GT(store.make()->id, latest); // ids of earlier rows never come back
    for (int i = 1; i <= 2000; ++i) {
        const Row* r = store.make();
        if (i == 3 || i == 20 || i == 2000) {
            EXPECT_TRUE(r->values.empty() && r->original.empty());
            EXPECT_EQ(r->status, db::UpdateStatus::Unmodified);
            EXPECT_EQ(r->viewSlot, -1);
            EXPECT_EQ(r->prev, nullptr);
        }
    }
}

} // namespace
