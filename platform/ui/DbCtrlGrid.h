#pragma once

#include <memory>

#include <QString>

#include "platform/ui/Controls.h"

namespace db {
class DataSource;
class Dataset;
} // namespace db

namespace ui {

class DataBinding;

namespace detail {
class CtrlGridLink;
class CtrlGridFrame;
} // namespace detail

// A control grid: one panel per row of its data source's dataset, RowCount panels in view, one
// under the other. The controls placed in it stand in the panel of the current row and show that
// row as data-aware controls do; the other panels show their rows' values where those controls
// stand. A click on another panel makes its row the current one.
//
//     ui::DBCtrlGrid DBCtrlGrid1 {this, "DBCtrlGrid1"};
//     ui::DBEdit DBEdit1 {this, "DBEdit1", &DBCtrlGrid1};
//     DBCtrlGrid1.SetDataSource(&DS_Criterio);
//     DBEdit1.SetDataSource(&DS_Criterio);
class DBCtrlGrid : public Control {
public:
    DBCtrlGrid(Component* owner, const QString& name, Control* parent = nullptr);
    ~DBCtrlGrid() override;

    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int rows);
    int PanelHeight() const;
    // The panel of the current row among those in view; -1 without rows.
    int PanelIndex() const;
    // The dataset row shown in the first panel.
    int TopRecord() const { return m_top; }

    QWidget* clientWidget() const override;
    void realign() override;
    // The text a panel in view shows for one of the grid's data-aware controls (the current
    // panel: the control's own text); empty past the rows.
    QString panelText(int panel, const Control& control) const;
    // A click on a panel (what the person's click does).
    void clickPanel(int panel);

private:
    friend class detail::CtrlGridLink;
    friend class detail::CtrlGridFrame;
    db::Dataset* dataSet() const;
    void follow();
    void paintPanels(QWidget& frame) const;

    std::unique_ptr<detail::CtrlGridLink> m_link;
    QWidget* m_panel;
    int m_rowCount = 3;
    int m_top = 0;
};

} // namespace ui
