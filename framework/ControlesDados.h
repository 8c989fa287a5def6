#pragma once

// Two data-aware controls the criterion grid of the newer filter needs: a combo box whose fixed
// items are the values a field may take, and a navigator that inserts and deletes rows.

#include <QString>
#include <QStringList>

#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

namespace db {
class DataSource;
class Dataset;
} // namespace db

namespace controles {

// A drop-down list over a text field: shows the item equal to the field's value (none when no item
// is) and writes the item the person chooses into the field before its click and change handlers
// run.
class DBComboBox : public ui::ComboBox, public ui::DataBinding {
public:
    DBComboBox(ui::Component* owner, const QString& name, ui::Control* parent = nullptr);
    // The items; the field's value is shown again among them.
    void SetItems(const QStringList& items);

protected:
    void dataToControl() override;

private:
    void chosen(int index);
};

// The insert and delete buttons of a navigator over a data source. Insert puts a new row before the
// current one (a pending edit is posted first); delete removes the current row without asking.
class DBNavigator : public ui::Panel {
public:
    DBNavigator(ui::Component* owner, const QString& name, ui::Control* parent = nullptr);

    db::DataSource* DataSource() const { return m_source; }
    void SetDataSource(db::DataSource* source) { m_source = source; }

    ui::SpeedButton BtnInsert;
    ui::SpeedButton BtnDelete;

private:
    db::Dataset* dataSet() const;
    db::DataSource* m_source = nullptr;
};

} // namespace controles
