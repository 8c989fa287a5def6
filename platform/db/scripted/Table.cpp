// The scripted server's in-memory tables.
#include <algorithm>
#include <stdexcept>

#include "platform/db/scripted/Server.h"
#include "platform/db/scripted/Values_p.h"

namespace db::scripted {

// Both pointers are set even for an empty table, because the other methods dereference them
// without a null test.
Table::Table()
    : m_columns(std::make_shared<const std::vector<Column>>())
    , m_rows(std::make_shared<std::vector<Row>>())
{
}

Table::Table(QString name, std::vector<Column> columns, std::vector<Row> rows)
    : m_name(std::move(name))
    , m_columns(std::make_shared<const std::vector<Column>>(std::move(columns)))
{
    // Each row must be as wide as the column list, since later code indexes cells by column
    // position without checking. The rows are stored only once all have passed.
    for (const Row& row : rows) {
        if (row.size() != m_columns->size()) {
            throw std::invalid_argument(QStringLiteral("Table %1: a row of %2 values for %3 columns")
                                            .arg(m_name)
                                            .arg(row.size())
                                            .arg(m_columns->size())
                                            .toStdString());
        }
    }
    m_rows = std::make_shared<std::vector<Row>>(std::move(rows));
}

// Every change to the rows goes through here. If another Table, such as a transaction's snapshot,
// shares them, this one first gets its own copy. Row positions stay right across that copy, but
// references taken from the old vector don't point into the new one.
std::vector<Row>& Table::writable()
{
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<std::vector<Row>>(*m_rows);
    return *m_rows;
}

// Ignores case and throws on an unknown name instead of returning a marker, so callers can use the
// result as an index straight away.
int Table::column(const QString& name) const
{
    const std::vector<Column>& columns = *m_columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    throw std::out_of_range(QStringLiteral("Table %1 has no column %2").arg(m_name, name).toStdString());
}

QVariant Table::value(int row, const QString& columnName) const
{
    // A negative row becomes a huge unsigned number in the cast, so at() throws for it as it does
    // for one past the end.
    return m_rows->at(std::size_t(row))[column(columnName)];
}

void Table::setValue(int row, const QString& columnName, const QVariant& value)
{
    // Column and row are both checked before writable(), so a failed call neither changes a cell
    // nor clones shared rows.
    const int c = column(columnName);
    if (row < 0 || std::size_t(row) >= m_rows->size())
        throw std::out_of_range(QStringLiteral("Table %1 has no row %2").arg(m_name).arg(row).toStdString());
    writable()[std::size_t(row)][c] = value;
}

// Columns that aren't named keep the value a new Row starts with. An unknown name throws before
// anything is appended. Map keys differ by case but columns don't, so with both "ID" and "Id"
// given, the later key, "Id", wins.
void Table::insert(const QVariantMap& values)
{
    Row row(m_columns->size());
    for (auto it = values.begin(); it != values.end(); ++it)
        row[column(it.key())] = it.value();
    writable().push_back(std::move(row));
}

void Table::insert(Row row)
{
    if (row.size() != m_columns->size()) {
        throw std::invalid_argument(QStringLiteral("Table %1: a row of %2 values for %3 columns")
                                        .arg(m_name)
                                        .arg(row.size())
                                        .arg(m_columns->size())
                                        .toStdString());
    }
    writable().push_back(std::move(row));
}

std::vector<int> Table::find(const QString& columnName, const QVariant& value) const
{
    const int c = column(columnName);
    return find([&](const Row& row) { return sameValue(row[c], value); });
}

// Positions come back in ascending order and hold until rows are removed. The search reads shared
// rows without cloning them.
std::vector<int> Table::find(const std::function<bool(const Row&)>& predicate) const
{
    std::vector<int> result;
    const std::vector<Row>& rows = *m_rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (predicate(rows[i]))
            result.push_back(int(i));
    }
    return result;
}

int Table::update(const QString& columnName, const QVariant& value, const QVariantMap& changes)
{
    // All names are resolved first, so an unknown column throws before any row has changed.
    std::vector<std::pair<int, QVariant>> sets;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        sets.emplace_back(column(it.key()), it.value());
    // The matches are fixed before writing, so a change to the searched column can't alter which
    // rows are updated. The count returned is of rows matched, even where the new value equals the
    // old.
    const std::vector<int> rows = find(columnName, value);
    if (rows.empty())
        return 0;
    std::vector<Row>& all = writable();
    for (int r : rows) {
        for (const auto& [c, v] : sets)
            all[r][c] = v;
    }
    return int(rows.size());
}

int Table::remove(const QString& columnName, const QVariant& value)
{
    return remove(find(columnName, value));
}

// Takes positions in any order and ignores repeated or out-of-range ones. With five rows and
// positions 3, 1, 3, 9, rows 1 and 3 go, rows 0, 2 and 4 move to 0, 1 and 2, and the result is 2.
// Positions found earlier are stale afterwards.
int Table::remove(const std::vector<int>& positions)
{
    if (positions.empty())
        return 0;
    std::vector<bool> doomed(m_rows->size());
    std::size_t count = 0;
    for (int p : positions) {
        if (p >= 0 && std::size_t(p) < doomed.size() && !doomed[std::size_t(p)]) {
            doomed[std::size_t(p)] = true;
            ++count;
        }
    }
    if (count == 0)
        return 0;
    std::vector<Row>& all = writable();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (doomed[i])
            continue;
        // Until the first removed row, source and target are the same, and a row must not be moved
        // onto itself.
        if (kept != i)
            all[kept] = std::move(all[i]);
        ++kept;
    }
    all.resize(kept);
    return int(count);
}

// Rows appear in the order asked for, repeated if a position is; a position outside the table
// throws. No column names means all columns, and an answer without rows still carries its columns.
Answer Table::select(const std::vector<int>& rows, const QStringList& columns) const
{
    std::vector<int> picked;
    if (columns.isEmpty()) {
        for (std::size_t i = 0; i < m_columns->size(); ++i)
            picked.push_back(int(i));
    } else {
        for (const QString& name : columns)
            picked.push_back(column(name));
    }
    Answer answer;
    for (int c : picked)
        answer.columns.push_back((*m_columns)[c]);
    answer.rows.reserve(rows.size());
    // A row can be copied as it stands only if the picked columns are all of them in table order.
    // Of three columns, 0, 1, 2 qualifies; 0, 2, 1 has the right count but must be assembled cell
    // by cell.
    bool whole = picked.size() == m_columns->size();
    for (std::size_t i = 0; whole && i < picked.size(); ++i)
        whole = picked[i] == int(i);
    std::vector<QVariant> out;
    for (int r : rows) {
        const Row& from = m_rows->at(std::size_t(r));
        if (whole) {
            answer.rows.push_back(from);
            continue;
        }
        out.clear();
        for (int c : picked)
            out.push_back(from[std::size_t(c)]);
        answer.rows.emplace_back(out);
    }
    return answer;
}

Answer Table::select(const QString& columnName, const QVariant& value, const QStringList& columns) const
{
    return select(find(columnName, value), columns);
}

Answer Table::selectAll(const QStringList& columns) const
{
    return select(find([](const Row&) { return true; }), columns);
}

// Unlike SQL's equals, null matches null here, so find(), update() and remove() can select rows by
// a null value. Null against zero or an empty, non-null text is false.
bool Table::sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b)) {
        // A decimal compares exactly, a double by its shortest text.
        if (isDecimal(a) || isDecimal(b))
            return text::Decimal::fromVariant(a) == text::Decimal::fromVariant(b);
        return a.toDouble() == b.toDouble();
    }
    return a == b;
}

} // namespace db::scripted
