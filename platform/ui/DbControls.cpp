#include "platform/ui/DbControls.h"

#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "platform/core/ScopedValue.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace ui {

namespace detail {

class FieldLink : public db::DataLink {
public:
    explicit FieldLink(DataBinding& owner)
        : m_owner(owner)
    {
    }
    // Set while the control writes its value: the field's own change notice is not shown back
    // (a value the field refuses must stay in the control).
    bool writing = false;

protected:
    void activeChanged() override
    {
        m_owner.fieldChanged();
        m_owner.showField();
    }
    void dataChanged(db::Field* field) override
    {
        if (writing)
            return;
        if (!field || field == m_owner.Field())
            m_owner.showField();
    }
    void updateData() override { m_owner.controlToData(); }

private:
    DataBinding& m_owner;
};

// The list dataset of a lookup combo box.
class ListLink : public db::DataLink {
public:
    explicit ListLink(DBLookupComboBox& owner)
        : m_owner(owner)
    {
    }

protected:
    void activeChanged() override { m_owner.rebuildList(); }
    void dataChanged(db::Field* field) override
    {
        if (!field)
            m_owner.rebuildList();
    }

private:
    DBLookupComboBox& m_owner;
};

namespace {

// Wraps a data-aware edit's exit handler so that its pending text reaches the field before the
// handler runs, as leaving the edit does in the original. Installed when the person starts
// typing; a handler assigned later replaces it.
struct CommitOnExit {
    std::function<void()> commit;
    NotifyEvent handler;
    void operator()(Component* sender) const
    {
        commit();
        if (handler)
            handler(sender);
    }
};

void commitOnExit(Control& control, std::function<void()> commit)
{
    if (!control.OnExit.target<CommitOnExit>())
        control.OnExit = CommitOnExit { std::move(commit), control.OnExit };
}

} // namespace
} // namespace detail

// DataBinding
DataBinding::DataBinding()
    : m_link(std::make_unique<detail::FieldLink>(*this))
{
}

DataBinding::~DataBinding() = default;

db::DataSource* DataBinding::DataSource() const
{
    return m_link->dataSource();
}

void DataBinding::SetDataSource(db::DataSource* source)
{
    m_link->SetDataSource(source);
}

void DataBinding::SetDataField(const QString& fieldName)
{
    m_dataField = fieldName;
    fieldChanged();
    showField();
}

db::Field* DataBinding::Field() const
{
    if (!m_link->active() || m_dataField.isEmpty())
        return nullptr;
    return m_link->dataSet()->FindField(m_dataField);
}

bool DataBinding::canModify() const
{
    db::Field* field = Field();
    return field && !field->ReadOnly() && !field->Calculated() && m_link->dataSet()->CanModify();
}

bool DataBinding::beginEdit()
{
    if (!canModify())
        return false;
    db::Dataset* dataset = m_link->dataSet();
    if (dataset->State() == db::DataSetState::Browse) {
        // Entering edit state shows the same row again: the control keeps what the person did.
        writeField([dataset] { dataset->Edit(); });
    }
    return dataset->State() == db::DataSetState::Edit || dataset->State() == db::DataSetState::Insert;
}

void DataBinding::showField()
{
    const bool was = m_showing;
    m_showing = true;
    try {
        dataToControl();
    } catch (...) {
        m_showing = was;
        throw;
    }
    m_showing = was;
}

void DataBinding::writeField(const std::function<void()>& write)
{
    m_link->writing = true;
    try {
        write();
    } catch (...) {
        m_link->writing = false;
        throw;
    }
    m_link->writing = false;
}

// DBEdit
DBEdit::DBEdit(Component* owner, const QString& name, Control* parent)
    : DBEdit(owner, name, parent, QStringLiteral("TDBEdit"))
{
}

DBEdit::DBEdit(Component* owner, const QString& name, Control* parent, const QString& className)
    : Edit(owner, name, parent, className)
{
    QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, [this] { edited(); });
}

void DBEdit::edited()
{
    if (showing())
        return;
    bool editing = false;
    if (!guarded([&] { editing = beginEdit(); }) || !editing) {
        showField();
        return;
    }
    m_modified = true;
    detail::commitOnExit(*this, [this] { UpdateRecord(); });
}

void DBEdit::UpdateRecord()
{
    if (m_modified)
        controlToData();
}

void DBEdit::controlToData()
{
    db::Field* field = Field();
    if (!m_modified || !field)
        return;
    const QString text = Text();
    writeField([&] { field->SetAsString(text); });
    m_modified = false;
    showField();
}

void DBEdit::dataToControl()
{
    refreshReadOnlyLook();
    m_modified = false;
    db::Field* field = Field();
    // A mask given to the field after it was bound (an after-open handler) reaches the edit here.
    if (field && !field->EditMask().isEmpty() && field->EditMask() != EditMask())
        SetEditMask(field->EditMask());
    // A value masked by what it holds shows longer than the field's size (the mask's literals):
    // the size limits typing only.
    if (field && field->EditMaskFor && field->DataType() == db::FieldType::String && field->Size() > 0)
        SetMaxLength(formatted() ? 0 : field->Size());
    QString text;
    if (field)
        text = formatted() ? field->DisplayText() : field->AsString();
    SetText(text);
}

namespace {

// A field shown formatted outside the edit: by its display format, or by a mask chosen per value
// (typed as plain text, since the mask is known only once the value is).
bool shownFormatted(const db::Field* field)
{
    return field && (!field->DisplayFormat().isEmpty() || field->EditMaskFor);
}

} // namespace

bool DBEdit::formatted() const
{
    return shownFormatted(Field()) && (m_leaving || !Focused());
}

void DBEdit::DoEnter()
{
    if (!m_modified && Field() && Field()->EditMaskFor)
        showField();
    Edit::DoEnter();
}

void DBEdit::DoExit()
{
    Edit::DoExit();
    if (m_modified || !shownFormatted(Field()))
        return;
    const core::ScopedValue leaving(m_leaving, true);
    showField();
}

void DBEdit::fieldChanged()
{
    db::Field* field = Field();
    if (!field)
        return;
    if (!field->EditMask().isEmpty() && field->EditMask() != EditMask())
        SetEditMask(field->EditMask());
    if (field->DataType() == db::FieldType::String && field->Size() > 0)
        SetMaxLength(field->Size());
}

namespace {

// Runs the person's change of a choice control: the dataset enters edit state and `write` puts the
// value into the field. When the value cannot change or writing fails (the error is reported),
// the control shows the field again.
template<class Write>
void personChange(DataBinding& binding, Write write, const std::function<void()>& revert)
{
    bool done = false;
    try {
        const bool completed = guarded([&] {
            if (binding.Field() && binding.Field()->DataSet()) {
                write(done);
            }
        });
        if (!completed)
            done = false;
    } catch (...) {
        revert();
        throw;
    }
    if (!done)
        revert();
}

bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false;
    bool okB = false;
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace

// DBMemo
DBMemo::DBMemo(Component* owner, const QString& name, Control* parent)
    : Memo(owner, name, parent, QStringLiteral("TDBMemo"))
{
    QObject::connect(m_memo, &QPlainTextEdit::textChanged, m_memo, [this] { edited(); });
}

void DBMemo::edited()
{
    if (showing() || m_modified)
        return;
    bool editing = false;
    if (!guarded([&] { editing = beginEdit(); }) || !editing) {
        const QSignalBlocker block(m_memo);
        showField();
        return;
    }
    m_modified = true;
    detail::commitOnExit(*this, [this] { UpdateRecord(); });
}

void DBMemo::UpdateRecord()
{
    if (m_modified)
        controlToData();
}

void DBMemo::controlToData()
{
    db::Field* field = Field();
    if (!m_modified || !field)
        return;
    const QString text = Text();
    writeField([&] { field->SetAsString(text); });
    m_modified = false;
    showField();
}

void DBMemo::dataToControl()
{
    refreshReadOnlyLook();
    m_modified = false;
    db::Field* field = Field();
    SetText(field ? field->AsString() : QString());
}

// DBCheckBox
DBCheckBox::DBCheckBox(Component* owner, const QString& name, Control* parent)
    : CheckBox(owner, name, parent, QStringLiteral("TDBCheckBox"))
{
}

void DBCheckBox::SetValueChecked(const QString& value)
{
    m_valueChecked = value;
    showField();
}

void DBCheckBox::SetValueUnchecked(const QString& value)
{
    m_valueUnchecked = value;
    showField();
}

void DBCheckBox::dataToControl()
{
    db::Field* field = Field();
    TCheckBoxState state = AllowGrayed() ? cbGrayed : cbUnchecked;
    if (field && !field->IsNull()) {
        if (field->AsString().compare(m_valueChecked, Qt::CaseInsensitive) == 0)
            state = cbChecked;
        else if (field->AsString().compare(m_valueUnchecked, Qt::CaseInsensitive) == 0)
            state = cbUnchecked;
    }
    SetState(state);
}

void DBCheckBox::stateChanged()
{
    if (showing())
        return;
    personChange(
        *this,
        [this](bool& done) {
            if (!beginEdit())
                return;
            const TCheckBoxState state = State();
            db::Field* field = Field();
            if (state == cbGrayed)
                field->Clear();
            else
                field->SetAsString(state == cbChecked ? m_valueChecked : m_valueUnchecked);
            done = true;
        },
        [this] {
            const QSignalBlocker block(m_check);
            showField();
        });
}

// DBRadioGroup
DBRadioGroup::DBRadioGroup(Component* owner, const QString& name, Control* parent)
    : RadioGroup(owner, name, parent, QStringLiteral("TDBRadioGroup"))
{
}

void DBRadioGroup::SetValues(const QStringList& values)
{
    m_values = values;
    showField();
}

QString DBRadioGroup::valueOf(int index) const
{
    if (index < 0 || index >= Items().size())
        return {};
    return index < m_values.size() ? m_values[index] : Items()[index];
}

QString DBRadioGroup::Value() const
{
    return valueOf(ItemIndex());
}

void DBRadioGroup::dataToControl()
{
    db::Field* field = Field();
    int index = -1;
    if (field && !field->IsNull()) {
        const QString value = field->AsString();
        for (int i = 0; i < Items().size() && index < 0; ++i)
            if (valueOf(i) == value)
                index = i;
    }
    SetItemIndex(index);
}

void DBRadioGroup::itemIndexChanged()
{
    if (showing() || ItemIndex() < 0)
        return;
    personChange(
        *this,
        [this](bool& done) {
            const QString value = Value();
            if (!beginEdit())
                return;
            Field()->SetAsString(value);
            done = true;
        },
        [this] { showField(); });
}

// DBSpinEdit
DBSpinEdit::DBSpinEdit(Component* owner, const QString& name, Control* parent)
    : SpinEdit(owner, name, parent, QStringLiteral("TcxDBSpinEdit"))
{
    m_spin->setSpecialValueText(QStringLiteral(" "));
    applyRange();
    QObject::connect(m_spin, &QSpinBox::valueChanged, m_spin, [this] { changed(); });
    showField();
}

void DBSpinEdit::DoExit()
{
    m_spin->interpretText();
    SpinEdit::DoExit();
}

void DBSpinEdit::applyRange()
{
    SpinEdit::applyRange();
    if (m_spin->minimum() > std::numeric_limits<int>::min())
        m_spin->setMinimum(m_spin->minimum() - 1);
}

void DBSpinEdit::dataToControl()
{
    db::Field* field = Field();
    const QSignalBlocker block(m_spin);
    m_spin->setValue(field && !field->IsNull() ? field->AsInteger() : m_spin->minimum());
}

void DBSpinEdit::changed()
{
    if (showing())
        return;
    personChange(
        *this,
        [this](bool& done) {
            const int value = Value();
            if (!beginEdit())
                return;
            if (value == m_spin->minimum())
                Field()->Clear();
            else
                Field()->SetAsInteger(value);
            done = true;
        },
        [this] { showField(); });
}

// DBDateEdit
namespace {
// The date a blank edit holds (shown as the blank special text): 14 September 1752.
constexpr QDate blankDate = QDate::fromJulianDay(2361222);
} // namespace

DBDateEdit::DBDateEdit(Component* owner, const QString& name, Control* parent)
    : DateTimePicker(owner, name, parent, QStringLiteral("TDBDateEdit"))
{
    {
        const QSignalBlocker block(m_edit);
        m_edit->setMinimumDate(blankDate);
        m_edit->setSpecialValueText(QStringLiteral(" "));
        m_edit->setDate(blankDate);
    }
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, m_edit, [this] { edited(); });
}

QDate DBDateEdit::date() const
{
    return m_edit->date() == blankDate ? QDate() : m_edit->date();
}

void DBDateEdit::ClearDate()
{
    m_edit->setDate(blankDate);
}

void DBDateEdit::edited()
{
    if (showing())
        return;
    bool editing = false;
    if (!guarded([&] { editing = beginEdit(); }) || !editing) {
        const QSignalBlocker block(m_edit);
        showField();
        return;
    }
    m_modified = true;
    detail::commitOnExit(*this, [this] { UpdateRecord(); });
}

void DBDateEdit::UpdateRecord()
{
    if (m_modified)
        controlToData();
}

void DBDateEdit::controlToData()
{
    db::Field* field = Field();
    if (!m_modified || !field)
        return;
    const QDate shown = date();
    writeField([&] {
        if (!shown.isValid())
            field->Clear();
        else if (Kind() == dtkDate)
            field->SetAsDateTime(QDateTime(shown, QTime(0, 0)));
        else
            field->SetAsDateTime(m_edit->dateTime());
    });
    m_modified = false;
    showField();
}

void DBDateEdit::dataToControl()
{
    refreshReadOnlyLook();
    m_modified = false;
    db::Field* field = Field();
    const QDateTime value = field && !field->IsNull() ? field->AsDateTime() : QDateTime();
    if (value.isValid())
        SetDateTime(value);
    else
        SetDateTime(QDateTime(blankDate, QTime(0, 0)));
}

// DBLookupComboBox
DBLookupComboBox::DBLookupComboBox(Component* owner, const QString& name, Control* parent)
    : ComboBox(owner, name, parent, QStringLiteral("TDBLookupComboBox"))
    , m_list(std::make_unique<detail::ListLink>(*this))
{
    SetStyle(csDropDownList);
    // The choice is written into the field before the click and change handlers run.
    QObject::disconnect(m_combo, SIGNAL(activated(int)), m_combo, nullptr);
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) { chosen(index); });
}

DBLookupComboBox::~DBLookupComboBox() = default;

db::DataSource* DBLookupComboBox::ListSource() const
{
    return m_list->dataSource();
}

void DBLookupComboBox::SetListSource(db::DataSource* source)
{
    m_list->SetDataSource(source);
}

void DBLookupComboBox::SetKeyField(const QString& fieldName)
{
    m_keyField = fieldName;
    rebuildList();
}

void DBLookupComboBox::SetListField(const QString& fieldName)
{
    m_listField = fieldName;
    rebuildList();
}

void DBLookupComboBox::rebuildList()
{
    m_keys.clear();
    QStringList items;
    db::Dataset* list = m_list->active() ? m_list->dataSet() : nullptr;
    db::Field* key = list && !m_keyField.isEmpty() ? list->FindField(m_keyField) : nullptr;
    db::Field* shown = list && !m_listField.isEmpty() ? list->FindField(m_listField) : key;
    if (key && shown) {
        const int rows = list->RecordCount();
        m_keys.reserve(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            m_keys.push_back(list->RowValue(r, key->Index()));
            items << shown->DisplayTextFor(list->RowValue(r, shown->Index()));
        }
    }
    SetItems(items);
    showKey(m_key);
}

void DBLookupComboBox::showKey(const QVariant& key)
{
    m_key = key;
    int index = -1;
    for (size_t i = 0; i < m_keys.size() && index < 0; ++i)
        if (sameKey(m_keys[i], key))
            index = static_cast<int>(i);
    SetItemIndex(index);
}

QVariant DBLookupComboBox::KeyValue() const
{
    return m_key;
}

void DBLookupComboBox::SetKeyValue(const QVariant& key)
{
    showKey(key);
    moveListToKey();
}

// The list dataset follows the row shown, so that its other fields read the chosen row.
void DBLookupComboBox::moveListToKey()
{
    db::Dataset* list = m_list->active() ? m_list->dataSet() : nullptr;
    const int index = ItemIndex();
    if (list && index >= 0 && index < list->RecordCount() && list->RecNo() != index + 1)
        list->SetRecNo(index + 1);
}

void DBLookupComboBox::dataToControl()
{
    refreshReadOnlyLook();
    if (DataField().isEmpty())
        return;
    db::Field* field = Field();
    showKey(field ? field->Value() : QVariant());
}

void DBLookupComboBox::chosen(int index)
{
    if (showing() || index < 0 || index >= static_cast<int>(m_keys.size()))
        return;
    const QVariant key = m_keys[static_cast<size_t>(index)];
    if (DataField().isEmpty()) {
        m_key = key;
        moveListToKey();
    } else {
        bool done = false;
        personChange(
            *this,
            [&](bool& ok) {
                if (!beginEdit())
                    return;
                Field()->SetValue(key);
                ok = true;
                done = true;
            },
            [this] { showField(); });
        if (!done)
            return;
    }
    Click();
    fire(OnSelect ? OnSelect : OnChange);
}

// DBText
DBText::DBText(Component* owner, const QString& name, Control* parent)
    : Label(owner, name, parent, QStringLiteral("TDBText"))
{
    SetShowAccelChar(false);
}

void DBText::dataToControl()
{
    db::Field* field = Field();
    SetCaption(field ? field->DisplayText() : QString());
}

DBComboBox::DBComboBox(Component* owner, const QString& name, Control* parent)
    : ComboBox(owner, name, parent, QStringLiteral("TDBComboBox"))
{
    SetStyle(csDropDownList);
    // The choice is written into the field before the click and change handlers run.
    QObject::disconnect(m_combo, SIGNAL(activated(int)), m_combo, nullptr);
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) { chosen(index); });
}

void DBComboBox::SetItems(const QStringList& items)
{
    ComboBox::SetItems(items);
    showField();
}

void DBComboBox::dataToControl()
{
    refreshReadOnlyLook();
    const db::Field* field = Field();
    SetItemIndex(field ? int(Items().indexOf(field->AsString())) : -1);
}

void DBComboBox::chosen(int index)
{
    if (showing() || index < 0)
        return;
    const QString valor = Items().value(index);
    bool escrito = false;
    guarded([&] {
        try {
            if (!beginEdit()) {
                showField();
                return;
            }
            writeField([&] { Field()->SetAsString(valor); });
            escrito = true;
        } catch (...) {
            showField();
            throw;
        }
    });
    if (!escrito)
        return;
    Click();
    fire(OnSelect ? OnSelect : OnChange);
}

DBNavigator::DBNavigator(Component* owner, const QString& name, Control* parent)
    : Panel(owner, name, parent, QStringLiteral("TDBNavigator"))
    , BtnInsert(owner, name + QStringLiteral("Insert"), this)
    , BtnDelete(owner, name + QStringLiteral("Delete"), this)
{
    SetBounds(0, 0, 50, 25);
    BtnInsert.SetCaption(QStringLiteral("+"));
    BtnInsert.SetHint(QStringLiteral("Inserir registro"));
    BtnInsert.SetShowHint(true);
    BtnInsert.SetBounds(0, 0, 25, 25);
    BtnDelete.SetCaption(QStringLiteral("-"));
    BtnDelete.SetHint(QStringLiteral("Excluir registro"));
    BtnDelete.SetShowHint(true);
    BtnDelete.SetBounds(25, 0, 25, 25);
    BtnInsert.OnClick = [this](Component*) {
        if (db::Dataset* dados = dataSet())
            dados->Insert();
    };
    BtnDelete.OnClick = [this](Component*) {
        // A row not posted yet is only given up.
        db::Dataset* dados = dataSet();
        if (dados && (dados->State() == db::DataSetState::Insert || !dados->IsEmpty()))
            dados->Delete();
    };
}

db::Dataset* DBNavigator::dataSet() const
{
    db::Dataset* dados = m_source ? m_source->DataSet() : nullptr;
    return dados && dados->Active() ? dados : nullptr;
}

} // namespace ui
