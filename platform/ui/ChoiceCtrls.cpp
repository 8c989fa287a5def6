// The choice controls: check box, radio button and group, combo box and date-time picker.

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "platform/ui/Application.h"
#include "platform/ui/ComboWidget_p.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace ui {

// CheckBox
CheckBox::CheckBox(Component* owner, const QString& name, Control* parent)
    : CheckBox(owner, name, parent, QStringLiteral("TCheckBox"))
{
}

// Each control here builds its Qt widget in the call to the Control base. The base is initialised
// before the members, so the cast of widget() already finds the new box.
CheckBox::CheckBox(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QCheckBox>(owner, parent, 97, 17), true)
    , m_check(static_cast<QCheckBox*>(widget()))
{
    // This signal comes for a change made in code too: SetChecked(true) on an unchecked box runs
    // Click(), while setting the state the box already has emits nothing.
    QObject::connect(m_check, &QCheckBox::stateChanged, m_check, [this] {
        stateChanged();
        Click();
    });
}

bool CheckBox::Checked() const
{
    // A grayed box counts as not checked; State() tells the two apart.
    return m_check->checkState() == Qt::Checked;
}
void CheckBox::SetChecked(bool checked)
{
    m_check->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

TCheckBoxState CheckBox::State() const
{
    switch (m_check->checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

void CheckBox::SetState(TCheckBoxState state)
{
    // Setting the grayed state makes Qt turn on tristate as well, so AllowGrayed() reads true
    // afterwards.
    m_check->setCheckState(state == cbChecked ? Qt::Checked
            : state == cbGrayed               ? Qt::PartiallyChecked
                                              : Qt::Unchecked);
}

bool CheckBox::AllowGrayed() const
{
    return m_check->isTristate();
}
void CheckBox::SetAllowGrayed(bool allow)
{
    m_check->setTristate(allow);
}

void CheckBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The box stays enabled and is not drawn greyed; mouse events go past it to the widget below.
    // SetChecked and SetState still work from code.
    m_check->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
}

QString CheckBox::text() const
{
    return m_check->text();
}
void CheckBox::setText(const QString& text)
{
    m_check->setText(text);
}

// RadioButton
RadioButton::RadioButton(Component* owner, const QString& name, Control* parent)
    : Control(
        owner, name, parent, QStringLiteral("TRadioButton"), make<QRadioButton>(owner, parent, 113, 17), true)
    , m_radio(static_cast<QRadioButton*>(widget()))
{
    // When the choice moves between two radio buttons both emit toggled, one going off and one
    // going on. Only the one going on clicks, and this holds for SetChecked from code as well.
    QObject::connect(m_radio, &QRadioButton::toggled, m_radio, [this](bool on) {
        if (on)
            Click();
    });
}

bool RadioButton::Checked() const
{
    return m_radio->isChecked();
}
void RadioButton::SetChecked(bool checked)
{
    m_radio->setChecked(checked);
}
QString RadioButton::text() const
{
    return m_radio->text();
}
void RadioButton::setText(const QString& text)
{
    m_radio->setText(text);
}

// RadioGroup
RadioGroup::RadioGroup(Component* owner, const QString& name, Control* parent)
    : RadioGroup(owner, name, parent, QStringLiteral("TRadioGroup"))
{
}

RadioGroup::RadioGroup(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QGroupBox>(owner, parent, 185, 105), true)
{
    // The items fill what the caption leaves, with the thin margins of a classic radio group: the
    // style's own margins would leave a group one row high no room for its row.
    auto* grid = new QGridLayout(widget());
    grid->setContentsMargins(6, 1, 6, 1);
    grid->setVerticalSpacing(0);
}

void RadioGroup::SetItems(const QStringList& items)
{
    // A list of the same length (the items translated) keeps the chosen item.
    if (items.size() != m_items.size())
        m_itemEnabled.assign(static_cast<size_t>(items.size()), true);
    m_items = items;
    // An index beyond the shorter list is dropped without itemIndexChanged or Click: with item 4
    // chosen and three new items it becomes -1.
    if (m_itemIndex >= m_items.size())
        m_itemIndex = -1;
    rebuild();
}

void RadioGroup::SetColumns(int columns)
{
    // rebuild divides by the column count, so it must be at least 1.
    m_columns = std::max(1, columns);
    rebuild();
}

// Makes the buttons anew from m_items, m_itemIndex and m_itemEnabled. Those members hold the state
// and the buttons only show it, so a rebuild loses neither the choice nor the enabled flags.
// m_itemEnabled must already have one entry per item.
void RadioGroup::rebuild()
{
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    auto* grid = static_cast<QGridLayout*>(widget()->layout());
    // Rounded up, so that a last column that is not full still fits: 5 items in 2 columns give (5
    // + 2 - 1) / 2 = 3 rows.
    const int rows = static_cast<int>((m_items.size() + m_columns - 1) / m_columns);
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], widget());
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QStringLiteral("%1_%2").arg(Name()).arg(i));
        b->setChecked(i == m_itemIndex);
        b->setEnabled(m_itemEnabled[static_cast<size_t>(i)]);
        // clicked is not emitted by setChecked, so the checks set here and in choose do not come
        // back as a person's choice.
        QObject::connect(b, &QRadioButton::clicked, b, [this, i] { choose(i, true); });
        // Items run down a column before the next one starts: with 3 rows, item 3 lands in row 0
        // of column 1 and item 4 in row 1.
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        m_buttons.push_back(b);
    }
}

QWidget* RadioGroup::button(int index) const
{
    return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(index)]
                                                                    : nullptr;
}

bool RadioGroup::ItemEnabled(int index) const
{
    // An index outside the list, -1 included, reads as disabled; choose relies on this when it
    // checks a person's click.
    return index >= 0 && index < m_items.size() && m_itemEnabled[static_cast<size_t>(index)];
}

void RadioGroup::SetItemEnabled(int index, bool enabled)
{
    // Unlike ItemEnabled, which answers false, a bad index throws here before anything has
    // changed.
    if (index < 0 || index >= m_items.size())
        throw std::out_of_range("RadioGroup: no item at index " + std::to_string(index));
    // The flag is kept beside the button's own state because rebuild deletes the buttons and sets
    // the new ones from it.
    m_itemEnabled[static_cast<size_t>(index)] = enabled;
    m_buttons[static_cast<size_t>(index)]->setEnabled(enabled);
}

void RadioGroup::SetItemIndex(int index)
{
    choose(index, false);
}

void RadioGroup::SetReadOnly(bool readOnly)
{
    // The buttons stay enabled and keep their look; choose reads the flag and undoes a person's
    // click.
    m_readOnly = readOnly;
}

// The one place where the choice changes, for clicks and for code. Code may choose a disabled item
// or change a read-only group; a person may not. An index outside the list means no choice.
void RadioGroup::choose(int index, bool byPerson)
{
    if (index < -1 || index >= m_items.size())
        index = -1;
    // Qt has already checked the clicked button by now. Taking the old index lets the loop below
    // put the buttons back: with item 0 chosen, a refused click on item 2 checks 0 again and
    // unchecks 2.
    if (byPerson && (m_readOnly || !Enabled() || !ItemEnabled(index))) {
        index = m_itemIndex;
    }
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const QSignalBlocker block(m_buttons[i]);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is off while the state is set. Without this, index -1 would leave the old button
        // checked.
        m_buttons[i]->setAutoExclusive(false);
        m_buttons[i]->setChecked(static_cast<int>(i) == index);
        m_buttons[i]->setAutoExclusive(true);
    }
    // This test has to follow the loop: a refused click ends here with the index unchanged but its
    // buttons needed resetting.
    if (index == m_itemIndex)
        return;
    // Stored before the notifications, so that handlers reading the index see the new choice.
    m_itemIndex = index;
    itemIndexChanged();
    // A click is a button becoming checked: a choice cleared (a data-aware group whose dataset
    // closed, for one) clicks nothing, as unchecking a radio button does not.
    if (index >= 0)
        Click();
}

QString RadioGroup::text() const
{
    return static_cast<QGroupBox*>(widget())->title();
}
void RadioGroup::setText(const QString& text)
{
    static_cast<QGroupBox*>(widget())->setTitle(text);
}

// ComboBox
ComboBox::ComboBox(Component* owner, const QString& name, Control* parent)
    : ComboBox(owner, name, parent, QStringLiteral("TComboBox"))
{
}

namespace {

// The item data role that keeps an item's integer object, apart from the roles Qt uses for text
// and drawing.
constexpr int kObjectRole = Qt::UserRole + 1;

// Hands the items of an owner-drawn list to the form's draw handler, at the combo's item height.
class OwnerDrawDelegate : public QStyledItemDelegate {
    ComboBox& m_box;

public:
    OwnerDrawDelegate(ComboBox& box, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_box(box)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_box.OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Saving the painter keeps a pen, brush or font set by the handler from carrying over to
        // the next item.
        painter->save();
        guarded([&] {
            m_box.OnDrawItem(
                &m_box, index.row(), *painter, option.rect, option.state.testFlag(QStyle::State_Selected));
        });
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width is the style's own; only the height comes from the combo, read at each layout
        // so that SetItemHeight takes effect.
        return { QStyledItemDelegate::sizeHint(option, index).width(), m_box.ItemHeight() };
    }
};

} // namespace

ComboBox::ComboBox(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<ComboWidget>(owner, parent, 145, 21), true)
    , m_combo(static_cast<QComboBox*>(widget()))
{
    SetColor(clWindow);
    // Also makes the line edit and connects it, so typing is reported from the start.
    SetStyle(csDropDown);
    static_cast<ComboWidget*>(m_combo)->closedUp = [this] { fire(OnCloseUp); };
    // Qt emits activated when a person picks an item, even the one already chosen, and not when
    // code sets the index. OnSelect takes the place of OnChange when it is set; the two do not
    // both fire.
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this] {
        Click();
        fire(OnSelect ? OnSelect : OnChange);
    });
}

void ComboBox::SetStyle(TComboBoxStyle style)
{
    // Switching between an editable combo and a plain list can disturb the current item, so the
    // index is taken first and put back after the switch, with signals blocked.
    const int index = m_combo->currentIndex();
    const bool wasList = m_style == csDropDownList || m_style == csOwnerDrawFixed;
    m_style = style;
    const bool list = style == csDropDownList || style == csOwnerDrawFixed;
    {
        const QSignalBlocker block(m_combo);
        m_combo->setEditable(!list);
        if (list != wasList)
            m_combo->setCurrentIndex(index);
    }
    if (style == csOwnerDrawFixed) {
        // An owner-draw delegate already in place is kept, so setting the same style twice makes
        // no second one.
        if (!dynamic_cast<OwnerDrawDelegate*>(m_combo->itemDelegate()))
            m_combo->setItemDelegate(new OwnerDrawDelegate(*this, m_combo));
    } else if (dynamic_cast<OwnerDrawDelegate*>(m_combo->itemDelegate())) {
        m_combo->setItemDelegate(new QStyledItemDelegate(m_combo));
    }
    // Turning a combo editable gives it a new line edit, which needs its own connection.
    // Remembering the one already connected keeps a repeated SetStyle from firing OnChange twice
    // for each key.
    if (QLineEdit* edit = m_combo->lineEdit(); edit && edit != m_watchedEdit) {
        m_watchedEdit = edit;
        watch(edit);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { fire(OnChange); });
    }
}

void ComboBox::SetItemHeight(int height)
{
    // Laying out the view again makes it ask the delegate for its size hints; only the owner-draw
    // delegate uses this height.
    m_itemHeight = std::max(1, height);
    if (m_combo->view())
        m_combo->view()->doItemsLayout();
}

void ComboBox::Pick(int index)
{
    // A bad index leaves the choice alone, where SetItemIndex would clear it.
    if (index < 0 || index >= m_combo->count())
        return;
    static_cast<ComboWidget*>(m_combo)->pick(index);
}

QStringList ComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < m_combo->count(); ++i)
        items << m_combo->itemText(i);
    return items;
}

void ComboBox::SetItems(const QStringList& items)
{
    const QString current = m_combo->currentText();
    const int index = m_combo->currentIndex();
    // A list of the same length (the items translated) keeps the chosen item, in its new text, and
    // the items' objects.
    const bool translated
        = index >= 0 && items.size() == m_combo->count() && current == m_combo->itemText(index);
    // Read before clear() drops the item data. The list stays empty when the items are not a
    // translation, and then nothing is put back below.
    QList<int> objects;
    for (int i = 0; translated && i < m_combo->count(); ++i)
        objects << ItemObject(i);
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    m_combo->addItems(items);
    for (int i = 0; i < objects.size(); ++i)
        SetItemObject(i, objects[i]);
    // Qt may choose the first item when an empty combo is filled, so the outcome is set in each
    // case. With "green" chosen, replacing "red, green" by "rouge, vert" shows "vert"; otherwise a
    // list ends with no choice and an editable combo keeps its text.
    if (translated)
        m_combo->setCurrentIndex(index);
    else if (m_style == csDropDownList || m_style == csOwnerDrawFixed)
        m_combo->setCurrentIndex(-1);
    else
        m_combo->setEditText(current);
}

void ComboBox::AddItem(const QString& item, int object)
{
    const QSignalBlocker block(m_combo);
    const QString current = m_combo->currentText();
    const int index = m_combo->currentIndex();
    m_combo->addItem(item);
    SetItemObject(m_combo->count() - 1, object);
    // Adding to an empty combo can make Qt choose the new item, so the old index, perhaps -1, is
    // put back. That rewrites the edit text, which is why typed text is restored last.
    m_combo->setCurrentIndex(index);
    if (m_style != csDropDownList && m_style != csOwnerDrawFixed)
        m_combo->setEditText(current);
}

void ComboBox::SetItemText(int index, const QString& text)
{
    if (index < 0 || index >= m_combo->count())
        return;
    const QSignalBlocker block(m_combo);
    m_combo->setItemText(index, text);
}

int ComboBox::ItemObject(int index) const
{
    // 0 stands both for an item without an object and for an index outside the list.
    return index >= 0 && index < m_combo->count() ? m_combo->itemData(index, kObjectRole).toInt() : 0;
}

void ComboBox::SetItemObject(int index, int object)
{
    if (index >= 0 && index < m_combo->count())
        m_combo->setItemData(index, object, kObjectRole);
}

void ComboBox::Clear()
{
    const QSignalBlocker block(m_combo);
    m_combo->clear();
}

int ComboBox::ItemIndex() const
{
    // In an editable combo Qt can keep its current index while other text is typed. With item 0
    // "Red" current and "Re" in the edit, the answer is -1.
    if (m_style != csDropDownList && m_style != csOwnerDrawFixed && m_combo->currentIndex() >= 0
        && m_combo->itemText(m_combo->currentIndex()) != m_combo->currentText())
        return -1;
    return m_combo->currentIndex();
}

void ComboBox::SetItemIndex(int index)
{
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(index >= 0 && index < m_combo->count() ? index : -1);
    if (index < 0 && m_style != csDropDownList && m_style != csOwnerDrawFixed)
        m_combo->setEditText({});
}

QString ComboBox::text() const
{
    return m_combo->currentText();
}

void ComboBox::setText(const QString& text)
{
    const QSignalBlocker block(m_combo);
    // The match is exact and case-sensitive. A list shows no choice for a text it does not hold;
    // an editable combo shows the text anyway, set after the index because setting the index
    // replaces the edit text.
    const int index = m_combo->findText(text);
    if (m_style == csDropDownList || m_style == csOwnerDrawFixed) {
        m_combo->setCurrentIndex(index);
        return;
    }
    m_combo->setCurrentIndex(index);
    m_combo->setEditText(text);
}

void ComboBox::applyColors()
{
    applyEditColors(*m_combo);
}

// DateTimePicker
DateTimePicker::DateTimePicker(Component* owner, const QString& name, Control* parent)
    : DateTimePicker(owner, name, parent, QStringLiteral("TDateTimePicker"))
{
}

namespace {

// A date edit made on its parent at its default size, holding today at midnight from the start (each
// value set formats and lays out its text again). Made from a date, it starts with the locale's short
// date format, which costs less to lay out than its date and time format; the picker sets its own.
QDateTimeEdit* newDateTimeEdit(QWidget* parent)
{
    // This runs while the arguments of the base constructor are worked out, and Qt cannot make a
    // widget before the QApplication exists.
    ensureQt();
    auto* edit = new QDateTimeEdit(QDate::currentDate(), parent);
    edit->resize(186, 21);
    return edit;
}

} // namespace

DateTimePicker::DateTimePicker(
    Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, newDateTimeEdit(clientFor(owner, parent)), true)
    , m_edit(static_cast<QDateTimeEdit*>(widget()))
{
    SetColor(clWindow);
    SetKind(dtkDate);
    for (QLineEdit* inner : m_edit->findChildren<QLineEdit*>())
        watch(inner);
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, m_edit, [this] {
        // OnChange is for a person's edits; SetDateTime raises m_byCode around its own change.
        if (!m_byCode)
            fire(OnChange);
    });
}

void DateTimePicker::SetKind(TDateTimeKind kind)
{
    m_kind = kind;
    // The display format is also the one setText parses with, so the kind decides which texts are
    // accepted.
    m_edit->setDisplayFormat(kind == dtkDate ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("HH:mm:ss"));
    m_edit->setCalendarPopup(kind == dtkDate);
}

bool DateTimePicker::ReadOnly() const
{
    return m_edit->isReadOnly();
}

void DateTimePicker::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    refreshReadOnlyLook();
}

void DateTimePicker::applyColors()
{
    applyEditColors(*m_edit);
}

QDate DateTimePicker::Date() const
{
    return m_edit->date();
}
QTime DateTimePicker::Time() const
{
    return m_edit->time();
}
QDateTime DateTimePicker::DateTime() const
{
    return m_edit->dateTime();
}

void DateTimePicker::SetDate(const QDate& date)
{
    // SetDate keeps the time of day and SetTime keeps the date, since the edit holds both whatever
    // kind is shown.
    SetDateTime(QDateTime(date, m_edit->time()));
}
void DateTimePicker::SetTime(const QTime& time)
{
    SetDateTime(QDateTime(m_edit->date(), time));
}

void DateTimePicker::SetDateTime(const QDateTime& value)
{
    // dateTimeChanged is emitted inside setDateTime, so the flag needs to be up only for that
    // call.
    m_byCode = true;
    m_edit->setDateTime(value);
    m_byCode = false;
}

void DateTimePicker::SetShowCheckbox(bool show)
{
    m_showCheckbox = show;
    auto* inner = m_edit->findChild<QLineEdit*>();
    // The box is made the first time it is shown, then only hidden and shown again.
    if (show && !m_checkBox) {
        m_checkBox = new QCheckBox(m_edit);
        m_checkBox->setObjectName(Name() + QStringLiteral("_check"));
        m_checkBox->setFocusPolicy(Qt::NoFocus);
        // Centred in the edit: a height of 21 gives (21 - 16) / 2 = 2 pixels above the box, and an
        // edit lower than 16 pixels gives 0.
        m_checkBox->setGeometry(3, std::max(0, (m_edit->height() - 16) / 2), 16, 16);
        QObject::connect(m_checkBox.data(), &QCheckBox::clicked, m_checkBox.data(), [this](bool checked) {
            m_checked = checked;
            showChecked();
            fire(OnChange);
        });
    }
    if (m_checkBox)
        m_checkBox->setVisible(show);
    if (inner)
        inner->setTextMargins(show ? 18 : 0, 0, 0, 0);
    // Needed when hiding too: without the box the inner edit is enabled again, even if m_checked
    // is false.
    showChecked();
}

void DateTimePicker::SetChecked(bool checked)
{
    m_checked = checked;
    showChecked();
}

QCheckBox* DateTimePicker::checkBox() const
{
    // Null while the box is hidden, though the object may still exist.
    return m_showCheckbox ? m_checkBox.data() : nullptr;
}

void DateTimePicker::showChecked()
{
    if (m_checkBox) {
        const QSignalBlocker block(m_checkBox);
        m_checkBox->setChecked(m_checked);
    }
    // Unchecked, the date shows greyed and cannot be typed.
    if (auto* inner = m_edit->findChild<QLineEdit*>())
        inner->setEnabled(!m_showCheckbox || m_checked);
}

QString DateTimePicker::text() const
{
    return m_edit->text();
}

void DateTimePicker::setText(const QString& text)
{
    // Text that does not fit the current format is ignored: "14:30:00" changes nothing in a date
    // picker. In a date picker a valid text also sets the time to midnight, as the format has no
    // time part.
    const QDateTime value = QDateTime::fromString(text, m_edit->displayFormat());
    if (value.isValid())
        SetDateTime(value);
}

} // namespace ui
