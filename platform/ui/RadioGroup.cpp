/*
 * Implements a single radio button and a group that builds its own buttons from a list of texts.
 * In the group the item index is the truth and the buttons only mirror it: they are thrown away
 * and rebuilt when the items or columns change, and a click on one goes through the same routine
 * as an index set by code. That routine decides whether the choice stands, puts the marks right
 * and reports a real change once.
 */
#include <stdexcept>
#include <string>

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/ui/Controls.h"

namespace ui {

// RadioButton
RadioButton::RadioButton(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TRadioButton"), make<QRadioButton>(), true)
    , m_radio(static_cast<QRadioButton*>(widget()))
{
    setDefaultSize(113, 17);
    // Runs for a click and for SetChecked alike, but only when the button turns on; the button
    // that loses the mark does not click.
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
    : Control(owner, name, parent, className, make<QGroupBox>(), true)
{
    // The items fill what the caption leaves, with the thin margins of a classic radio group: the
    // style's own margins would leave a group one row high no room for its row.
    auto* grid = new QGridLayout(widget());
    grid->setContentsMargins(6, 1, 6, 1);
    grid->setVerticalSpacing(0);
    setDefaultSize(185, 105);
}

void RadioGroup::SetItems(const QStringList& items)
{
    // A list of the same length (the items translated) keeps the chosen item.
    if (items.size() != m_items.size())
        m_itemEnabled.assign(static_cast<size_t>(items.size()), true);
    m_items = items;
    // With item 3 chosen, a new list of three items resets the choice to -1, while item 2 would
    // survive. The reset calls neither itemIndexChanged nor Click, and it must precede rebuild,
    // which reads the index.
    if (m_itemIndex >= m_items.size())
        m_itemIndex = -1;
    rebuild();
}

void RadioGroup::SetColumns(int columns)
{
    // rebuild divides by the column count, so it must not be zero or negative.
    m_columns = std::max(1, columns);
    rebuild();
}

void RadioGroup::rebuild()
{
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    auto* grid = static_cast<QGridLayout*>(widget()->layout());
    // Rounds up and fills column by column: five items in two columns give (5 + 1) / 2 = 3 rows,
    // with items 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = static_cast<int>((m_items.size() + m_columns - 1) / m_columns);
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], widget());
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QStringLiteral("%1_%2").arg(Name()).arg(i));
        b->setChecked(i == m_itemIndex);
        b->setEnabled(m_itemEnabled[static_cast<size_t>(i)]);
        // Only clicked is connected, which setChecked does not emit, so restoring the mark during
        // a rebuild is not taken for a choice.
        QObject::connect(b, &QRadioButton::clicked, b, [this, i] { choose(i, true); });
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
    // An index of -1 gives false, so a person's choice can never clear the group.
    return index >= 0 && index < m_items.size() && m_itemEnabled[static_cast<size_t>(index)];
}

void RadioGroup::SetItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= m_items.size())
        throw std::out_of_range("RadioGroup: no item at index " + std::to_string(index));
    // Kept apart from the button so that the state survives a rebuild. Disabling the chosen item
    // leaves it chosen.
    m_itemEnabled[static_cast<size_t>(index)] = enabled;
    m_buttons[static_cast<size_t>(index)]->setEnabled(enabled);
}

void RadioGroup::SetItemIndex(int index)
{
    // Code may choose in a read-only or disabled group, and a change still runs Click.
    choose(index, false);
}

void RadioGroup::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void RadioGroup::choose(int index, bool byPerson)
{
    if (index < -1 || index >= m_items.size())
        index = -1;
    // The clicked button has already marked itself, so a refusal cannot simply return. In a
    // read-only group showing item 0, a click on item 2 sets index back to 0, the loop restores
    // the marks, and the unchanged index then ends the call.
    if (byPerson && (m_readOnly || !Enabled() || !ItemEnabled(index))) {
        index = m_itemIndex;
    }
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const QSignalBlocker block(m_buttons[i]);
        // An auto-exclusive button refuses to be unchecked directly, which would make index -1
        // impossible to show.
        m_buttons[i]->setAutoExclusive(false);
        m_buttons[i]->setChecked(static_cast<int>(i) == index);
        m_buttons[i]->setAutoExclusive(true);
    }
    if (index == m_itemIndex)
        return;
    // Stored before the notifications, so handlers already read the new index.
    m_itemIndex = index;
    itemIndexChanged();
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

} // namespace ui
