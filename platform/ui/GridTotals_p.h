#pragma once

// The footer's sums of the grid view over every row, shared by the view and its footer.

#include <vector>

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"
#include "platform/ui/GridView.h"

namespace ui {

namespace detail {

text::Decimal gridDecimalOf(const QVariant& value);

} // namespace detail

// The footer's sums over every row, kept up to date as a row is edited, inserted or deleted
// instead of added up again: a move of the cursor changes nothing. What the notifications do not
// explain (a refresh, another filter, cached updates given back) sums every row again when next
// asked for.
class GridDBTableView::Totals {
public:
    bool valid() const { return m_valid; }
    void invalidate() { m_valid = false; }

    // fields: the summed field of each summary, -1 for none.
    void compute(const db::Dataset& dataset, std::vector<int> fields)
    {
        m_fields = std::move(fields);
        m_sums.assign(m_fields.size(), {});
        const int rows = dataset.RecordCount();
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i] >= 0)
                for (int r = 0; r < rows; ++r)
                    m_sums[i] += detail::gridDecimalOf(dataset.RowValue(r, m_fields[i]));
        m_live = -1;
        if (editing(dataset.State()) && dataset.CurrentRow() >= 0)
            begin(dataset.CurrentRow(), values(dataset, dataset.CurrentRow()));
        m_valid = true;
        remember(dataset);
    }

    // The sum of summary i, with the row being edited as it is now.
    text::Decimal sum(const db::Dataset& dataset, size_t i) const
    {
        text::Decimal s = m_sums[i];
        if (m_live >= 0 && m_live < dataset.RecordCount() && m_fields[i] >= 0)
            s += detail::gridDecimalOf(dataset.RowValue(m_live, m_fields[i])) - m_liveIncluded[i];
        return s;
    }
    int field(size_t i) const { return m_fields[i]; }

    // After each notification of the dataset; stateEvent: its state was announced.
    void observe(const db::Dataset* dataset, bool stateEvent)
    {
        if (!m_valid || !dataset) {
            m_valid = false;
            return;
        }
        const db::DataSetState state = dataset->State();
        const int count = dataset->RecordCount();
        const int current = dataset->CurrentRow();
        const bool was = editing(m_state);
        const bool now = editing(state);
        if (dataset->Filtered() != m_filtered || dataset->Filter() != m_filter
            || dataset->UpdatesPending() != m_pending) {
            m_valid = false;
        } else if (was && now) {
            // A field of the row changed: it counts as it is when asked for.
            m_valid = count == m_count && current == m_live;
        } else if (now) {
            if (state == db::DataSetState::Edit && count == m_count)
                begin(current, values(*dataset, current));
            else if (state == db::DataSetState::Insert && count == m_count + 1)
                begin(current, std::vector<text::Decimal>(m_fields.size()));
            else
                m_valid = false;
        } else if (was) {
            // Posted or cancelled: the row counts as stored, or goes with its insert.
            if (count == m_count && current == m_live) {
                const std::vector<text::Decimal> stored = values(*dataset, current);
                for (size_t i = 0; i < m_sums.size(); ++i)
                    m_sums[i] += stored[i] - m_liveIncluded[i];
            } else if (m_state == db::DataSetState::Insert && count == m_count - 1) {
                for (size_t i = 0; i < m_sums.size(); ++i)
                    m_sums[i] -= m_liveIncluded[i];
            } else {
                m_valid = false;
            }
            m_live = -1;
        } else if (stateEvent) {
            // A browsing dataset announces its state again after a refresh.
            m_valid = false;
        } else if (count == m_count - 1 && m_hasLast) {
            // The row under the cursor was deleted.
            for (size_t i = 0; i < m_sums.size(); ++i)
                m_sums[i] -= m_last[i];
        } else if (count != m_count) {
            m_valid = false;
        }
        if (m_valid)
            remember(*dataset);
    }

private:
    static bool editing(db::DataSetState state)
    {
        return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
    }
    std::vector<text::Decimal> values(const db::Dataset& dataset, int row) const
    {
        std::vector<text::Decimal> v(m_fields.size());
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i] >= 0)
                v[i] = detail::gridDecimalOf(dataset.RowValue(row, m_fields[i]));
        return v;
    }
    void begin(int row, std::vector<text::Decimal> included)
    {
        m_live = row;
        m_liveIncluded = std::move(included);
    }
    void remember(const db::Dataset& dataset)
    {
        m_state = dataset.State();
        m_count = dataset.RecordCount();
        m_filtered = dataset.Filtered();
        m_filter = dataset.Filter();
        m_pending = dataset.UpdatesPending();
        m_hasLast = m_state == db::DataSetState::Browse && dataset.CurrentRow() >= 0;
        if (m_hasLast)
            m_last = values(dataset, dataset.CurrentRow());
    }

    bool m_valid = false;
    std::vector<int> m_fields;
    std::vector<text::Decimal> m_sums; // over the stored rows
    // The row in edit or insert and what of it the sums hold.
    int m_live = -1;
    std::vector<text::Decimal> m_liveIncluded;
    // What the dataset was at the last notification, and its current row's values.
    db::DataSetState m_state = db::DataSetState::Inactive;
    int m_count = 0;
    bool m_filtered = false;
    QString m_filter;
    bool m_pending = false;
    bool m_hasLast = false;
    std::vector<text::Decimal> m_last;
};

} // namespace ui
