#pragma once

// Data-aware controls: each shows one field of the current row of a data source's dataset and
// writes what the person enters back into it.
//
//     ui::DBEdit DBEdit1 {this, "DBEdit1"};
//     DBEdit1.SetDataSource(&DS_Nota);        // a db::DataSource, also one of another form
//     DBEdit1.SetDataField("NUMERO_NOTA");
//
// As in the original: the field's value shows whenever the row changes (a scroll, a post, a
// cancel, a reopen); typing into a control puts the dataset into edit state first (a dataset that
// cannot be modified or a read-only field refuses the keys silently, a failing Edit reports its
// error and the control shows the field again). Edits and memos keep the typed text pending and
// write it into the field when the focus leaves them, before their exit handler runs (a value the
// field refuses keeps the focus there), and when the dataset posts. Check boxes, radio groups and
// lookup combo boxes write the chosen value at once.

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/ui/Controls.h"

namespace db {
class DataSource;
class Dataset;
class Field;
} // namespace db

namespace ui {

namespace detail {
class FieldLink;
class ListLink;
} // namespace detail

// What every data-aware control has: the data source and the field it shows.
class DataBinding {
public:
    DataBinding(const DataBinding&) = delete;
    DataBinding& operator=(const DataBinding&) = delete;

    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);
    const QString& DataField() const { return m_dataField; }
    void SetDataField(const QString& fieldName);
    // The bound field while the dataset is open; null otherwise or when it has no such field.
    db::Field* Field() const;

protected:
    DataBinding();
    virtual ~DataBinding();

    // Shows the field's value (also when there is none to show).
    virtual void dataToControl() = 0;
    // Writes a pending value into the field (the dataset is about to post).
    virtual void controlToData() { }
    // The field may have changed (the dataset opened or closed, another field was chosen).
    virtual void fieldChanged() { }

    // Whether the person may change the value: a field of an open dataset that can be modified.
    bool canModify() const;
    // Puts the dataset into edit state for the person's change. False when the value cannot be
    // changed (nothing happens then); an error of Edit passes on.
    bool beginEdit();
    // Shows the field again without the control reporting the change as the person's.
    void showField();
    bool showing() const { return m_showing; }
    // Runs a write into the field; the field's change notice is not shown back meanwhile, so a
    // value the field refuses stays in the control.
    void writeField(const std::function<void()>& write);

private:
    friend class detail::FieldLink;
    std::unique_ptr<detail::FieldLink> m_link;
    QString m_dataField;
    bool m_showing = false;
};

// A one-line edit of a field. The field's edit mask and size apply to the edit.
class DBEdit : public Edit, public DataBinding {
public:
    DBEdit(Component* owner, const QString& name, Control* parent = nullptr);
    // True while typed text waits to be written into the field.
    bool Modified() const { return m_modified; }
    // Writes the pending text into the field now (what leaving the edit does).
    void UpdateRecord();
    // A field with a display format shows its formatted value again once the edit is left; a field
    // masked by the value it holds shows it unmasked while the edit has the focus.
    void DoEnter() override;
    void DoExit() override;

protected:
    DBEdit(Component* owner, const QString& name, Control* parent, const QString& className);
    bool looksReadOnly() const override { return ReadOnly() || !canModify(); }
    void dataToControl() override;
    void controlToData() override;
    void fieldChanged() override;

private:
    void edited();
    bool formatted() const;
    bool m_modified = false;
    bool m_leaving = false;
};

class DBMemo : public Memo, public DataBinding {
public:
    DBMemo(Component* owner, const QString& name, Control* parent = nullptr);
    bool Modified() const { return m_modified; }
    void UpdateRecord();

protected:
    bool looksReadOnly() const override { return ReadOnly() || !canModify(); }
    void dataToControl() override;
    void controlToData() override;

private:
    void edited();
    bool m_modified = false;
};

// A check box over a field: checked when the field holds ValueChecked, unchecked for
// ValueUnchecked (both compared without regard to case), grayed (AllowGrayed) or unchecked for
// anything else.
class DBCheckBox : public CheckBox, public DataBinding {
public:
    DBCheckBox(Component* owner, const QString& name, Control* parent = nullptr);
    const QString& ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(const QString& value);
    const QString& ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(const QString& value);

protected:
    void dataToControl() override;
    void stateChanged() override;

private:
    QString m_valueChecked = QStringLiteral("True");
    QString m_valueUnchecked = QStringLiteral("False");
};

// A radio group over a field: item i stands for Values(i) (or for the item's text when there are
// no values); a field value of no item chooses none.
class DBRadioGroup : public RadioGroup, public DataBinding {
public:
    DBRadioGroup(Component* owner, const QString& name, Control* parent = nullptr);
    const QStringList& Values() const { return m_values; }
    void SetValues(const QStringList& values);
    // The value of the chosen item; empty when none is chosen.
    QString Value() const;

protected:
    void dataToControl() override;
    void itemIndexChanged() override;

private:
    QString valueOf(int index) const;
    QStringList m_values;
};

// A spin edit over a whole-number field; a null value shows as a blank edit (the value one below
// MinValue, which the person reaches by stepping below it). The person's change, an arrow or a
// number typed when the edit is left, is written into the field at once.
class DBSpinEdit : public SpinEdit, public DataBinding {
public:
    DBSpinEdit(Component* owner, const QString& name, Control* parent = nullptr);
    // Leaving the edit writes the number typed first, also when the focus moves by the form's own
    // rule (Enter as Tab, a button that takes the focus away) rather than by the window system.
    void DoExit() override;

protected:
    void dataToControl() override;
    void applyRange() override;

private:
    void changed();
};

// A date edit over a date field; a null date shows as a blank edit.
class DBDateEdit : public DateTimePicker, public DataBinding {
public:
    DBDateEdit(Component* owner, const QString& name, Control* parent = nullptr);
    bool Modified() const { return m_modified; }
    void UpdateRecord();
    // The date shown; null for a blank edit.
    QDate date() const;
    // Clears the date (a blank edit), as the person's Delete does.
    void ClearDate();

protected:
    bool looksReadOnly() const override { return ReadOnly() || !canModify(); }
    void dataToControl() override;
    void controlToData() override;

private:
    void edited();
    bool m_modified = false;
};

// A drop-down list of the rows of a second dataset (ListSource): it shows ListField of each row
// and stores the chosen row's KeyField into the bound field.
class DBLookupComboBox : public ComboBox, public DataBinding {
public:
    DBLookupComboBox(Component* owner, const QString& name, Control* parent = nullptr);
    ~DBLookupComboBox() override;

    db::DataSource* ListSource() const;
    void SetListSource(db::DataSource* source);
    const QString& KeyField() const { return m_keyField; }
    void SetKeyField(const QString& fieldName);
    const QString& ListField() const { return m_listField; }
    void SetListField(const QString& fieldName);

    // The key of the row shown (the bound field's value); null when none is shown.
    QVariant KeyValue() const;
    // Shows the row with this key (without writing the field) and moves the list dataset to it.
    void SetKeyValue(const QVariant& key);

protected:
    bool looksReadOnly() const override { return !canModify(); }
    void dataToControl() override;

private:
    friend class detail::ListLink;
    void rebuildList();
    void showKey(const QVariant& key);
    void moveListToKey();
    void chosen(int index);

    std::unique_ptr<detail::ListLink> m_list;
    QString m_keyField;
    QString m_listField;
    std::vector<QVariant> m_keys;
    QVariant m_key;
};

// A label that shows a field's display text.
class DBText : public Label, public DataBinding {
public:
    DBText(Component* owner, const QString& name, Control* parent = nullptr);

protected:
    void dataToControl() override;
};

// A drop-down list over a text field: shows the item equal to the field's value (none when no item
// is) and writes the item the person chooses into the field before its click and change handlers
// run.
class DBComboBox : public ComboBox, public DataBinding {
public:
    DBComboBox(Component* owner, const QString& name, Control* parent = nullptr);
    // The items; the field's value is shown again among them.
    void SetItems(const QStringList& items);

protected:
    bool looksReadOnly() const override { return !canModify(); }
    void dataToControl() override;

private:
    void chosen(int index);
};

// The insert and delete buttons of a navigator over a data source. Insert puts a new row before the
// current one (a pending edit is posted first); delete removes the current row without asking.
class DBNavigator : public Panel {
public:
    DBNavigator(Component* owner, const QString& name, Control* parent = nullptr);

    db::DataSource* DataSource() const { return m_source; }
    void SetDataSource(db::DataSource* source) { m_source = source; }

    SpeedButton BtnInsert;
    SpeedButton BtnDelete;

private:
    db::Dataset* dataSet() const;
    db::DataSource* m_source = nullptr;
};

} // namespace ui
