/*
 * Shows one record of a dataset as a two-column table, with a caption and a value on each line.
 * Rows add themselves to the grid, and every change to a row or notice from the data link ends in
 * refresh(), which resets the model. The model stores nothing but the line count; the view then
 * asks it for cells, and it passes each request to the grid, which reads the current record at
 * that moment. Line numbers count visible rows only.
 */
#include "platform/ui/VerticalGrid.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/text/Format.h"
#include "platform/ui/GridModel_p.h"

namespace ui {

namespace detail {

class VerticalGridLink : public db::DataLink {
public:
    explicit VerticalGridLink(DBVerticalGrid& grid)
        : m_grid(grid)
    {
    }

protected:
    void activeChanged() override { m_grid.refresh(); }
    void stateChanged() override { m_grid.refresh(); }
    void dataChanged(db::Field*) override { m_grid.refresh(); }

private:
    DBVerticalGrid& m_grid;
};

class VerticalGridModel : public QAbstractTableModel {
public:
    explicit VerticalGridModel(DBVerticalGrid& grid)
        : m_grid(grid)
    {
    }
    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_lines; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return index.column() == 0 ? m_grid.lineCaption(index.row()) : m_grid.lineText(index.row());
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    void reload()
    {
        beginResetModel();
        m_lines = m_grid.lineCount();
        endResetModel();
    }

private:
    DBVerticalGrid& m_grid;
    // The count last given to the view. It changes only inside a model reset, so the view never
    // sees the number of lines move without notice.
    int m_lines = 0;
};

} // namespace detail

// DBEditorRow
DBEditorRow::DBEditorRow(Component* owner, const QString& name, DBVerticalGrid* grid)
    : Component(owner, name, QStringLiteral("TcxDBEditorRow"))
    , m_grid(grid)
{
    if (m_grid) {
        m_grid->m_rows.push_back(this);
        m_grid->refresh();
    }
}

// m_grid is null here when the grid was destroyed first. Otherwise the row leaves the list before
// the refresh, so the reset cannot count or read a row that is being destroyed.
DBEditorRow::~DBEditorRow()
{
    if (m_grid) {
        std::erase(m_grid->m_rows, this);
        m_grid->refresh();
    }
}

QString DBEditorRow::Caption() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    // With no caption set and no field to ask, as while the dataset is inactive, the field name
    // stands in.
    if (const db::Field* field = Field())
        return field->DisplayLabel();
    return m_fieldName;
}

void DBEditorRow::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (m_grid)
        m_grid->refresh();
}

void DBEditorRow::SetFieldName(const QString& fieldName)
{
    m_fieldName = fieldName;
    if (m_grid)
        m_grid->refresh();
}

void DBEditorRow::SetDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    if (m_grid)
        m_grid->refresh();
}

void DBEditorRow::SetVisible(bool visible)
{
    m_visible = visible;
    if (m_grid)
        m_grid->refresh();
}

// Looked up by name on each call and not kept, so no field pointer is left over when the dataset
// closes or changes. Null without a grid, an active dataset or a field name.
db::Field* DBEditorRow::Field() const
{
    db::Dataset* dataset = m_grid ? m_grid->dataSet() : nullptr;
    return dataset && !m_fieldName.isEmpty() ? dataset->FindField(m_fieldName) : nullptr;
}

// DBVerticalGrid
DBVerticalGrid::DBVerticalGrid(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TcxDBVerticalGrid"), make<detail::GridTable>(), true)
    , m_link(std::make_unique<detail::VerticalGridLink>(*this))
    , m_model(std::make_unique<detail::VerticalGridModel>(*this))
    , m_table(static_cast<QTableView*>(widget()))
{
    m_table->setModel(m_model.get());
    m_table->horizontalHeader()->hide();
    // The value column takes all the width the caption column leaves.
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setColumnWidth(0, m_headerWidth);
    setDefaultSize(200, 150);
    SetColor(clWindow);
}

DBVerticalGrid::~DBVerticalGrid()
{
    // Rows may outlive the grid: clearing their pointer keeps their setters and destructor from
    // reaching it. The model is detached from the table last, while both still exist, because the
    // members go before the Control base.
    for (DBEditorRow* row : m_rows)
        row->m_grid = nullptr;
    m_rows.clear();
    m_link.reset();
    m_table->setModel(nullptr);
}

db::DataSource* DBVerticalGrid::DataSource() const
{
    return m_link->dataSource();
}

void DBVerticalGrid::SetDataSource(db::DataSource* source)
{
    m_link->SetDataSource(source);
    refresh();
}

db::Dataset* DBVerticalGrid::dataSet() const
{
    return m_link && m_link->active() ? m_link->dataSet() : nullptr;
}

void DBVerticalGrid::SetHeaderWidth(int width)
{
    m_headerWidth = width;
    m_table->setColumnWidth(0, width);
}

std::vector<DBEditorRow*> DBVerticalGrid::shownRows() const
{
    std::vector<DBEditorRow*> shown;
    std::copy_if(m_rows.begin(), m_rows.end(), std::back_inserter(shown),
        [](const DBEditorRow* r) { return r->Visible(); });
    return shown;
}

int DBVerticalGrid::lineCount() const
{
    return static_cast<int>(shownRows().size());
}

QString DBVerticalGrid::lineCaption(int line) const
{
    const std::vector<DBEditorRow*> shown = shownRows();
    return line >= 0 && line < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(line)]->Caption()
                                                              : QString();
}

QString DBVerticalGrid::lineText(int line) const
{
    const std::vector<DBEditorRow*> shown = shownRows();
    const db::Dataset* dataset = dataSet();
    if (line < 0 || line >= static_cast<int>(shown.size()) || !dataset || dataset->IsEmpty())
        return {};
    const DBEditorRow* row = shown[static_cast<size_t>(line)];
    const db::Field* field = row->Field();
    if (!field)
        return {};
    const QVariant value = dataset->RowValue(dataset->CurrentRow(), field->Index());
    // A null goes to the field's own text even when a format is set; converted to a number it
    // would show as 0.
    if (row->DisplayFormat().isEmpty() || value.isNull())
        return field->DisplayTextFor(value);
    if (field->DataType() == db::FieldType::Date || field->DataType() == db::FieldType::DateTime)
        return text::formatDateTime(row->DisplayFormat(), value.toDateTime());
    if (detail::isNumericField(field->DataType()))
        return text::formatFloat(row->DisplayFormat(), value.toDouble());
    // Other types, such as text, ignore the row's format.
    return field->DisplayTextFor(value);
}

// A full reset, even for one changed value, since any change may alter the number of lines as well
// as their content.
void DBVerticalGrid::refresh()
{
    if (m_model)
        m_model->reload();
}

} // namespace ui
