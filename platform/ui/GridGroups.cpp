/*
 * Groups the grid's rows by column values and turns the open groups into the row order that the
 * model shows. m_grouped holds record numbers in grouped order, and a group is a range of it, from
 * first up to but not including last, with its subgroups listed as indexes into m_groups. regroup
 * makes the top level, buildGroup sorts and divides one group when needed, and showGroups flattens
 * the open ones into records and negative row codes for applyOrder. The row queries go the other
 * way, from the model's code for a row back to its group. Open groups are remembered by path in
 * m_openPaths, so that they open again after the groups are remade.
 */
#include <algorithm>
#include <unordered_set>

#include <QTableView>

#include "platform/db/Dataset.h"
#include "platform/text/Format.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

namespace {

// A view row of group g is -(2 + 3g), of its footer -(3 + 3g); the detail rows of master record m
// are -(4 + 3m).
int groupEntry(int group)
{
    // Group 0 gives -2 and its footer -3, the details of record 0 give -4, and group 1 starts
    // again at -5. The value -1 stays free, since the model returns it for a row that does not
    // exist.
    return -(2 + 3 * group);
}

int footerEntry(int group)
{
    return -(3 + 3 * group);
}

int entryGroup(int entry)
{
    // The division drops the kind of row: -5 and -6 both give 1. For a detail row the result is
    // the master record.
    return (-entry - 2) / 3;
}

bool isFooterEntry(int entry)
{
    // For a record or -1 the left side is zero or negative and its remainder cannot be 1, so no
    // range check is needed here.
    return (-entry - 2) % 3 == 1;
}

bool isDetailEntry(int entry)
{
    return entry < -1 && (-entry - 2) % 3 == 2;
}

} // namespace

std::vector<GridDBColumn*> GridDBTableView::groupColumns() const
{
    // A column without a field has no values to group by and is left out. Columns with the same
    // GroupIndex keep their order in m_columns, because the sort is stable.
    std::vector<GridDBColumn*> grouped;
    for (GridDBColumn* c : m_columns)
        if (c->GroupIndex() >= 0 && c->Field())
            grouped.push_back(c);
    std::stable_sort(grouped.begin(), grouped.end(),
        [](const GridDBColumn* a, const GridDBColumn* b) { return a->GroupIndex() < b->GroupIndex(); });
    return grouped;
}

int GridDBTableView::GroupedColumnCount() const
{
    return static_cast<int>(groupColumns().size());
}

QString GridDBTableView::groupPath(const Group& group) const
{
    // Each text is closed by U+001F, so that the values "ab", "c" and "a", "bc" give different
    // paths. The texts come from the group's first record, so m_grouped must still be the order
    // that the group's range was made for.
    QString key;
    const int record = m_grouped[static_cast<size_t>(group.first)];
    for (int l = 0; l <= group.level; ++l)
        key += cellText(record, m_groupColumns[static_cast<size_t>(l)]) + QChar(0x1F);
    return key;
}

// Only the first level is made at once (one read of its key and a counting sort): a grouped view
// opens with its groups closed, and a group's subgroups and order are made when it first opens.
void GridDBTableView::regroup()
{
    // The caller must have a dataset and at least one group column in place: both are used below
    // without a check.
    db::Dataset* dataset = dataSet();
    const int records = dataset->RecordCount();

    // The groups made before keep their state: a group is known by the texts of its values.
    const int levels = static_cast<int>(m_groupColumns.size());
    for (const Group& g : m_groups) {
        // The dataset may have shrunk or a grouping level may have gone since these groups were
        // made. Those that no longer point to an existing record or level are passed over, as
        // their path cannot be read.
        if (g.level >= levels || g.first >= static_cast<int>(m_grouped.size())
            || m_grouped[static_cast<size_t>(g.first)] >= records)
            continue;
        // A closed group loses its path, so it stays closed next time. Paths of groups that are
        // not in m_groups now, such as subgroups not yet built, are left as they are.
        if (g.expanded)
            m_openPaths.insert(groupPath(g));
        else if (!m_openPaths.empty())
            m_openPaths.erase(groupPath(g));
    }
    m_groups.clear();
    m_topGroups.clear();

    const GridDBColumn* top = m_groupColumns.front();
    std::vector<detail::SortKeys> keys;
    // The last argument leaves texts that differ only in case with the same rank, so "Oslo" and
    // "OSLO" fall into one group.
    keys.emplace_back(*dataset, top->Field()->Index(), top->SortOrder() == soDescending, false);
    m_grouped = detail::orderedRecords(records, keys);
    const detail::SortKeys& key = keys.front();
    // A group whose texts differ in case shows the first of its rows in the final order: it is
    // built at once.
    std::vector<int> mixedCase;
    // A group ends where the next record has another key or there is none. For the values A, A, B
    // the ranges are 0 to 2 and 2 to 3, the end not included.
    for (int i = 0, start = 0; i < records; ++i) {
        const int record = m_grouped[static_cast<size_t>(i)];
        const bool next = i + 1 == records || !key.same(record, m_grouped[static_cast<size_t>(i + 1)]);
        // The group is not pushed until its end is reached, so m_groups.size() is already its
        // index. Comparing with back() keeps a group from being listed twice.
        if (i > start && !key.sameCase(record, m_grouped[static_cast<size_t>(start)])
            && (mixedCase.empty() || mixedCase.back() != static_cast<int>(m_groups.size())))
            mixedCase.push_back(static_cast<int>(m_groups.size()));
        if (!next)
            continue;
        m_topGroups.push_back(static_cast<int>(m_groups.size()));
        m_groups.push_back({ 0, start, i + 1, false, false, {}, {} });
        start = i + 1;
    }
    // This must come before the paths are looked up: building reorders the group's records, and
    // groupPath reads the text of the first one.
    for (const int g : mixedCase)
        buildGroup(g);
    if (!m_openPaths.empty())
        for (const int g : m_topGroups)
            m_groups[static_cast<size_t>(g)].expanded
                = m_openPaths.contains(groupPath(m_groups[static_cast<size_t>(g)]));
    showGroups();
}

// Sorts the records of one group by the keys below its level and makes its whole subtree.
// m_grouped changes only within the group's own range, so the other groups' ranges stay valid.
void GridDBTableView::buildGroup(int g) const
{
    if (m_groups[static_cast<size_t>(g)].built)
        return;
    // The group is reached by index and its numbers are copied, because the push_back calls below
    // can move the elements of m_groups.
    const int level = m_groups[static_cast<size_t>(g)].level;
    const int first = m_groups[static_cast<size_t>(g)].first;
    const int last = m_groups[static_cast<size_t>(g)].last;
    const int levels = static_cast<int>(m_groupColumns.size());
    const db::Dataset* dataset = dataSet();

    // The group's records in the order of the deeper group columns, then of the sorted column.
    const std::vector<int> records(m_grouped.begin() + first, m_grouped.begin() + last);
    // The keys of the deeper group columns come first, one for each level, so the key of level l
    // is keys[l - level - 1]. They cover only this group's records: position 0 is the record at
    // first.
    std::vector<detail::SortKeys> keys;
    for (int l = level + 1; l < levels; ++l) {
        const GridDBColumn* c = m_groupColumns[static_cast<size_t>(l)];
        keys.emplace_back(*dataset, c->Field()->Index(), c->SortOrder() == soDescending, false, &records);
    }
    // A column that is already grouped orders the records by its group key and is not added again.
    // The sorted columns do tell case apart, so that rows equal but for case get a fixed order.
    for (const GridDBColumn* c : SortColumns())
        if (c->GroupIndex() < 0 && c->Field())
            keys.emplace_back(*dataset, c->Field()->Index(), c->SortOrder() == soDescending, true, &records);
    const std::vector<int> order = detail::orderedPositions(static_cast<int>(records.size()), keys);
    // The records are read from the copy made above, since writing into m_grouped in place would
    // overwrite entries still to be moved.
    for (size_t i = 0; i < order.size(); ++i)
        m_grouped[static_cast<size_t>(first) + i] = records[static_cast<size_t>(order[i])];
    m_groups[static_cast<size_t>(g)].built = true;

    // The subtree: runs of equal values level by level.
    auto make = [&](auto& self, int parent, int l, int from, int to) -> void {
        const detail::SortKeys& key = keys[static_cast<size_t>(l - level - 1)];
        auto position = [&](int i) { return order[static_cast<size_t>(i - first)]; };
        // The loop runs one step past the last record so that i == to closes the final run. For a
        // range 4 to 9 with values x, x, y, y, y the children are 4 to 6 and 6 to 9.
        for (int i = from + 1, start = from; i <= to; ++i) {
            if (i < to && key.same(position(i - 1), position(i)))
                continue;
            const int child = static_cast<int>(m_groups.size());
            m_groups.push_back({ l, start, i, false, true, {}, {} });
            m_groups[static_cast<size_t>(parent)].children.push_back(child);
            if (!m_openPaths.empty())
                m_groups[static_cast<size_t>(child)].expanded
                    = m_openPaths.contains(groupPath(m_groups[static_cast<size_t>(child)]));
            if (l + 1 < levels)
                self(self, child, l + 1, start, i);
            start = i;
        }
    };
    if (level + 1 < levels)
        make(make, g, level + 1, first, last);
}

void GridDBTableView::buildAllGroups() const
{
    for (const int g : m_topGroups)
        buildGroup(g);
}

// Flattens the tree depth first. If group 0 is open at the leaf level with records 5 and 7, and
// there are group summaries, the order is -2, 5, 7, -3; closed, it is just -2.
void GridDBTableView::showGroups()
{
    const int leaf = static_cast<int>(m_groupColumns.size()) - 1;
    std::vector<int> order;
    order.reserve(m_topGroups.size());
    auto show = [&](auto& self, int g) -> void {
        order.push_back(groupEntry(g));
        if (!m_groups[static_cast<size_t>(g)].expanded)
            return;
        buildGroup(g);
        // The reference is taken only after buildGroup, which can grow m_groups and leave an
        // earlier reference dangling.
        const Group& group = m_groups[static_cast<size_t>(g)];
        if (group.level < leaf)
            for (const int child : group.children)
                self(self, child);
        else
            order.insert(order.end(), m_grouped.begin() + group.first, m_grouped.begin() + group.last);
        if (!m_groupSummaries.empty())
            order.push_back(footerEntry(g));
    };
    for (const int g : m_topGroups)
        show(show, g);
    // The former value is put back rather than false, so that a caller that has set the flag
    // itself still has it set.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    // No groups (no rows): the model shows the dataset's rows (none).
    applyOrder(std::move(order));
    m_syncing = wasSyncing;
}

// Returns null for records, detail rows and rows that do not exist. The pointer holds only until
// m_groups next grows or is cleared.
const GridDBTableView::Group* GridDBTableView::groupOf(int row) const
{
    const int entry = m_model->entry(row);
    if (entry >= -1 || isDetailEntry(entry))
        return nullptr;
    const int g = entryGroup(entry);
    return g < static_cast<int>(m_groups.size()) ? &m_groups[static_cast<size_t>(g)] : nullptr;
}

GridRowInfo GridDBTableView::RowInfo(int row) const
{
    GridRowInfo info;
    const int entry = m_model->entry(row);
    if (entry >= 0) {
        info.RecordIndex = entry;
        info.Level = static_cast<int>(m_groupColumns.size());
        return info;
    }
    if (isDetailEntry(entry)) {
        info.Kind = GridRowKind::Detail;
        // Detail rows use the same step of three as groups, so the decoding is shared: -10 gives
        // (10 - 2) / 3 = 2, the master record.
        info.RecordIndex = entryGroup(entry);
        return info;
    }
    const Group* group = groupOf(row);
    if (!group)
        return info;
    info.Kind = isFooterEntry(entry) ? GridRowKind::GroupFooter : GridRowKind::Group;
    info.Level = group->level;
    info.GroupColumn = m_groupColumns[static_cast<size_t>(group->level)];
    if (db::Field* field = info.GroupColumn->Field())
        info.GroupValue
            = field->DataSet()->RowValue(m_grouped[static_cast<size_t>(group->first)], field->Index());
    info.RecordCount = group->last - group->first;
    info.Expanded = group->expanded;
    return info;
}

// Gives, for instance, "City: Oslo (3)": the caption, the value as the first record shows it, and
// the number of records in the range, those of the subgroups included.
QString GridDBTableView::GroupRowText(int row) const
{
    const Group* group = groupOf(row);
    if (!group)
        return {};
    const GridDBColumn* column = m_groupColumns[static_cast<size_t>(group->level)];
    return QStringLiteral("%1: %2 (%3)")
        .arg(column->Caption(), cellText(m_grouped[static_cast<size_t>(group->first)], column))
        .arg(group->last - group->first);
}

// Visits the groups and records as if every group were open, without touching the rows shown or
// the groups' expanded flags. Group footers are not visited.
void GridDBTableView::walkExpanded(
    const std::function<void(const GridRowInfo& Row, const QString& GroupText)>& visit) const
{
    const int levels = static_cast<int>(m_groupColumns.size());
    if (m_groups.empty()) {
        for (int row = 0; row < RowCount(); ++row)
            if (const GridRowInfo info = RowInfo(row); info.Kind == GridRowKind::Data)
                visit(info, {});
        return;
    }
    // Building everything first means that the walk itself adds no groups, so the references it
    // holds into m_groups stay valid while it goes down the tree.
    buildAllGroups();
    auto walk = [&](auto& self, int g) -> void {
        const Group& group = m_groups[static_cast<size_t>(g)];
        const GridDBColumn* column = m_groupColumns[static_cast<size_t>(group.level)];
        const int first = m_grouped[static_cast<size_t>(group.first)];
        GridRowInfo info;
        info.Kind = GridRowKind::Group;
        info.Level = group.level;
        info.GroupColumn = column;
        if (db::Field* field = column->Field())
            info.GroupValue = field->DataSet()->RowValue(first, field->Index());
        info.RecordCount = group.last - group.first;
        info.Expanded = true;
        visit(info,
            QStringLiteral("%1: %2 (%3)")
                .arg(column->Caption(), cellText(first, column))
                .arg(info.RecordCount));
        if (group.level < levels - 1) {
            for (const int child : group.children)
                self(self, child);
            return;
        }
        for (int i = group.first; i < group.last; ++i) {
            GridRowInfo data;
            data.Level = levels;
            data.RecordIndex = m_grouped[static_cast<size_t>(i)];
            visit(data, {});
        }
    };
    for (const int g : m_topGroups)
        walk(walk, g);
}

void GridDBTableView::FullExpand()
{
    // Without groups there is nothing to open, and the rows keep their sorting and filters.
    if (m_groupColumns.empty())
        return;
    // The subgroups must exist before the flags are set, or those built later would start closed.
    // The remembered paths can go, since regroup collects them again from the flags.
    buildAllGroups();
    m_openPaths.clear();
    for (Group& g : m_groups)
        g.expanded = true;
    showGroups();
    syncCurrent();
}

void GridDBTableView::FullCollapse()
{
    if (m_groupColumns.empty())
        return;
    // Without this, a subgroup built after the collapse would find its old path and open by
    // itself.
    m_openPaths.clear();
    for (Group& g : m_groups)
        g.expanded = false;
    showGroups();
    if (m_table && !m_groups.empty()) {
        m_syncing = true;
        m_table->setCurrentIndex(
            m_model->index(0, m_table->currentIndex().isValid() ? m_table->currentIndex().column() : 0));
        m_syncing = false;
    }
}

void GridDBTableView::SetRowExpanded(int row, bool expanded)
{
    // The code is kept because showGroups changes row numbers but not group indexes, so the same
    // code finds the group's row afterwards.
    const int entry = m_model->entry(row);
    const Group* group = groupOf(row);
    if (!group || isFooterEntry(entry) || group->expanded == expanded)
        return;
    m_groups[static_cast<size_t>(entryGroup(entry))].expanded = expanded;
    const int column = m_table && m_table->currentIndex().isValid() ? m_table->currentIndex().column() : 0;
    showGroups();
    // The group row stays the focused one.
    if (m_table) {
        const int shown = [&] {
            for (int r = 0; r < m_model->rowCount(); ++r)
                if (m_model->entry(r) == entry)
                    return r;
            return -1;
        }();
        m_syncing = true;
        m_table->setCurrentIndex(m_model->index(shown, column));
        m_syncing = false;
    }
}

int GridDBTableView::AddGroupFooterSummary(GridDBColumn* column, TcxSummaryKind kind, const QString& format)
{
    m_groupSummaries.push_back({ column, kind, format });
    // The first summary gives each open group a footer row, so the row order has to be made again.
    if (!m_groups.empty())
        showGroups();
    return static_cast<int>(m_groupSummaries.size()) - 1;
}

QVariant GridDBTableView::GroupSummaryValue(int row, int index) const
{
    const Group* group = groupOf(row);
    if (!group || index < 0 || index >= static_cast<int>(m_groupSummaries.size()))
        return {};
    // Summed when first asked for (a footer painted); the groups are made again when rows change.
    if (group->sums.size() != m_groupSummaries.size()) {
        // The sums are a cache filled from a const method. Adding a summary makes the sizes
        // differ, which has them all computed again on the next request.
        std::vector<QVariant>& sums = m_groups[static_cast<size_t>(group - m_groups.data())].sums;
        sums.assign(m_groupSummaries.size(), QVariant());
        for (size_t i = 0; i < m_groupSummaries.size(); ++i) {
            const Summary& s = m_groupSummaries[i];
            if (s.kind == skCount) {
                sums[i] = group->last - group->first;
                continue;
            }
            db::Field* field = s.column ? s.column->Field() : nullptr;
            // The entry stays null without a field, and the footer then shows no text for it.
            if (!field)
                continue;
            double sum = 0;
            for (int r = group->first; r < group->last; ++r)
                sum += field->DataSet()
                           ->RowValue(m_grouped[static_cast<size_t>(r)], field->Index())
                           .toDouble();
            sums[i] = sum;
        }
    }
    return group->sums[static_cast<size_t>(index)];
}

QString GridDBTableView::GroupSummaryText(int row, int index) const
{
    const QVariant value = GroupSummaryValue(row, index);
    if (value.isNull())
        return {};
    const Summary& s = m_groupSummaries[static_cast<size_t>(index)];
    if (!s.format.isEmpty())
        return text::formatFloat(s.format, value.toDouble());
    if (s.kind == skCount)
        return QString::number(value.toInt());
    if (s.column && !s.column->DisplayFormat().isEmpty())
        return text::formatFloat(s.column->DisplayFormat(), value.toDouble());
    db::Field* field = s.column ? s.column->Field() : nullptr;
    return field ? field->DisplayTextFor(value) : value.toString();
}

QVariant GridDBTableView::groupSpecialData(int row, int entry, int column, int role) const
{
    if (isDetailEntry(entry))
        return {};
    const int g = entryGroup(entry);
    if (g >= static_cast<int>(m_groups.size()) || column < 0 || column >= ColumnCount())
        return {};
    const Group& group = m_groups[static_cast<size_t>(g)];
    if (isFooterEntry(entry)) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        // Several summaries on one column share its cell, joined by spaces in the order they were
        // added.
        QStringList texts;
        for (int i = 0; i < static_cast<int>(m_groupSummaries.size()); ++i)
            if (m_groupSummaries[static_cast<size_t>(i)].column == Columns(column))
                texts << GroupSummaryText(row, i);
        return texts.join(QLatin1Char(' '));
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The group's text stands in the first column shown, indented by its level.
    const std::vector<GridDBColumn*> shown = visibleColumns();
    if (shown.empty() || shown.front() != Columns(column))
        return {};
    // A closed group at level 1 reads as three spaces, "+ " and the group's text.
    return QString(group.level * 3, QLatin1Char(' '))
        + (group.expanded ? QStringLiteral("− ") : QStringLiteral("+ ")) + GroupRowText(row);
}

} // namespace ui
