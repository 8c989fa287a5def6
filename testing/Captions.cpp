#include "testing/Captions.h"

#include <QRect>

#include "platform/ui/Controls.h"

namespace test {

namespace {

QRect bounds(const ui::Control& c)
{
    return { c.Left(), c.Top(), c.Width(), c.Height() };
}

bool isEdit(const ui::Control& c)
{
    return dynamic_cast<const ui::Edit*>(&c) || dynamic_cast<const ui::ComboBox*>(&c)
        || dynamic_cast<const ui::DateTimePicker*>(&c) || dynamic_cast<const ui::Memo*>(&c);
}

const ui::Label* asCaption(const ui::Control& c)
{
    const auto* label = dynamic_cast<const ui::Label*>(&c);
    return label && c.Visible() && !label->Caption().trimmed().isEmpty() ? label : nullptr;
}

// A label just above the edit, overlapping it across, or just before it on its line.
bool besides(const QRect& label, const QRect& edit)
{
    constexpr int gap = 10;
    const bool above = label.bottom() < edit.top() && edit.top() - label.bottom() <= gap
        && label.left() < edit.right() && edit.left() < label.right();
    const bool before = label.right() < edit.left() && edit.left() - label.right() <= gap
        && label.top() < edit.bottom() && edit.top() < label.bottom();
    return above || before;
}

bool captioned(const ui::Control& edit)
{
    const ui::Control* parent = edit.Parent();
    if (!parent)
        return false;
    int edits = 0;
    for (const ui::Control* sibling : parent->children()) {
        if (const ui::Label* label = asCaption(*sibling))
            if (label->FocusControl() == &edit || besides(bounds(*sibling), bounds(edit)))
                return true;
        edits += sibling->Visible() && isEdit(*sibling) ? 1 : 0;
    }
    const auto* group = dynamic_cast<const ui::GroupBox*>(parent);
    return group && edits == 1 && !group->Caption().trimmed().isEmpty();
}

template<class Visit> void walk(const ui::Control& parent, const Visit& visit)
{
    for (const ui::Control* child : parent.children()) {
        if (!child->Visible())
            continue;
        visit(*child);
        walk(*child, visit);
    }
}

} // namespace

QStringList uncaptionedEdits(const ui::Control& page)
{
    QStringList found;
    walk(page, [&](const ui::Control& c) {
        if (isEdit(c) && !captioned(c))
            found << c.Name();
    });
    return found;
}

QStringList overlappingControls(const ui::Control& page)
{
    QStringList found;
    auto look = [&](const ui::Control& parent) {
        const auto& children = parent.children();
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j)
                if (children[i]->Visible() && children[j]->Visible()
                    && bounds(*children[i]).intersects(bounds(*children[j])))
                    found << children[i]->Name() + u'/' + children[j]->Name();
    };
    look(page);
    walk(page, look);
    return found;
}

} // namespace test
