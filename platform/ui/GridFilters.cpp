// The column filters of a table view: the drop-down on each column head and the rows they keep in
// view; and grid mode, which switches them off.

#include <algorithm>
#include <set>

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include "platform/ui/Application.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridView.h"

namespace ui {

// Replaces the column's filter; an empty list lifts it. The values are compared with the cells'
// shown text.
void GridDBColumn::SetFilterValues(const QStringList& texts)
{
    m_filterValues = texts;
    if (m_view)
        m_view->resort();
}

// Switching off keeps the values chosen, so they apply again when filtering comes back. Grid mode,
// in contrast, clears them.
void GridDBTableView::SetColumnFiltering(bool filtering)
{
    if (m_columnFiltering == filtering)
        return;
    m_columnFiltering = filtering;
    resort();
    placeFilterButtons();
}

void GridDBTableView::SetGridMode(bool gridMode)
{
    if (m_gridMode == gridMode)
        return;
    m_gridMode = gridMode;
    // Entering grid mode drops the filters chosen: the rows are the dataset's as read.
    if (gridMode)
        for (GridDBColumn* column : m_columns)
            column->m_filterValues.clear();
    // The values were cleared directly above, not through SetFilterValues(), so that the rows are
    // sorted once and not for each column.
    resort();
    placeFilterButtons();
}

// A filter counts when filtering is on, grid mode is off and at least one column has values.
bool GridDBTableView::filtersApply() const
{
    return m_columnFiltering && !m_gridMode
        && std::any_of(m_columns.begin(), m_columns.end(),
            [](const GridDBColumn* c) { return !c->FilterValues().isEmpty(); });
}

std::vector<int> GridDBTableView::filteredRecords(std::vector<int> order) const
{
    const db::Dataset* dataset = dataSet();
    if (!dataset)
        return {};
    // An empty order stands for the dataset's own, so it is written out before filtering.
    if (order.empty()) {
        order.resize(static_cast<size_t>(dataset->RecordCount()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
    }
    std::vector<std::pair<const GridDBColumn*, std::set<QString>>> filters;
    for (const GridDBColumn* column : m_columns)
        if (!column->FilterValues().isEmpty())
            filters.emplace_back(
                column, std::set<QString>(column->FilterValues().begin(), column->FilterValues().end()));
    std::vector<int> kept;
    kept.reserve(order.size());
    for (int record : order) {
        // A record must pass the filter of each filtered column, with one of that column's values:
        // A in {x, y} and B in {1} keeps y, 1 and drops y, 2. Without filters everything passes.
        const bool shown = std::all_of(filters.begin(), filters.end(),
            [&](const auto& f) { return f.second.count(cellText(record, f.first)) > 0; });
        if (shown)
            kept.push_back(record);
    }
    return kept;
}

// Goes through the whole dataset, not the rows in view, so values filtered out can still be
// picked. The set drops repeats and sorts as text: "10" comes before "9".
QStringList GridDBTableView::ColumnFilterValues(const GridDBColumn* column) const
{
    const db::Dataset* dataset = dataSet();
    if (!dataset || !column)
        return {};
    std::set<QString> texts;
    for (int record = 0; record < dataset->RecordCount(); ++record)
        texts.insert(cellText(record, column));
    return QStringList(texts.begin(), texts.end());
}

QWidget* GridDBTableView::filterButton(const GridDBColumn* column) const
{
    // Called for its effect, before m_filterButtons is read.
    table();
    const int index = column ? column->Index() : -1;
    if (index < 0 || static_cast<size_t>(index) >= m_filterButtons.size())
        return nullptr;
    return m_filterButtons[static_cast<size_t>(index)].data();
}

void GridDBTableView::RefreshValues()
{
    m_model->repaint();
}

// Creates, places or removes the buttons to suit the header as it is now. Buttons match columns by
// position.
void GridDBTableView::placeFilterButtons()
{
    if (!m_table)
        return;
    QHeaderView* header = m_table->horizontalHeader();
    const bool show = m_columnFiltering && !m_gridMode;
    // A count of 0 removes all buttons when filters are off; otherwise just those beyond the last
    // column go.
    const size_t count = show ? m_columns.size() : 0;
    for (size_t i = count; i < m_filterButtons.size(); ++i)
        delete m_filterButtons[i].data();
    m_filterButtons.resize(count);
    for (size_t i = 0; i < count; ++i) {
        GridDBColumn* column = m_columns[i];
        if (!m_filterButtons[i]) {
            auto* button = new QToolButton(header->viewport());
            button->setObjectName(QStringLiteral("filtro_") + column->Name());
            button->setText(QStringLiteral("▾"));
            button->setAutoRaise(true);
            button->setToolTip(QStringLiteral("Filtrar"));
            QObject::connect(button, &QToolButton::clicked, button, [this, column] { chooseFilter(column); });
            m_filterButtons[i] = button;
        }
        QWidget* button = m_filterButtons[i];
        const int section = static_cast<int>(i);
        // The button is kept for when the column shows again.
        if (header->isSectionHidden(section)) {
            button->hide();
            continue;
        }
        // Tall enough for its mark, within the head's height.
        const int height = std::max(header->height() - 2, button->fontMetrics().height() + 4);
        const int width = button->fontMetrics().horizontalAdvance(QStringLiteral("▾")) + 8;
        // The head grows if the mark needs more room: at 18 pixels with a font height of 17, the
        // button is 21 high and the head at least 23.
        if (header->height() < height + 2)
            header->setMinimumHeight(height + 2);
        // Sits at the right end of the section, one pixel in: a section at 100, 80 wide, with a
        // button of 16 puts it at 163.
        button->setGeometry(
            header->sectionViewportPosition(section) + header->sectionSize(section) - width - 1, 1, width,
            height);
        button->show();
    }
}

void GridDBTableView::chooseFilter(GridDBColumn* column)
{
    QMenu menu;
    QAction* todos = menu.addAction(QStringLiteral("(Todos)"));
    menu.addSeparator();
    const QStringList chosen = column->FilterValues();
    for (const QString& text : ColumnFilterValues(column)) {
        QAction* action = menu.addAction(text.isEmpty() ? QStringLiteral("(Vazios)") : text);
        // Keeps the real text, since an empty value is listed under a label.
        action->setData(text);
        action->setCheckable(true);
        action->setChecked(chosen.contains(text));
    }
    QWidget* button = filterButton(column);
    QAction* picked = menu.exec(button ? button->mapToGlobal(button->rect().bottomLeft()) : QCursor::pos());
    // Closing the menu without a choice leaves the filter as it was.
    if (!picked)
        return;
    guarded([&] {
        if (picked == todos) {
            column->SetFilterValues({});
            return;
        }
        // A pick switches one value on or off: with A and B chosen, picking B leaves A, and
        // picking A next leaves none, which lifts the filter. Starting from the chosen list also
        // keeps values that no longer occur in the data.
        QStringList values = chosen;
        const QString text = picked->data().toString();
        if (values.contains(text))
            values.removeAll(text);
        else
            values << text;
        column->SetFilterValues(values);
    });
}

} // namespace ui
