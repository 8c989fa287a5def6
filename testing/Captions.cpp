#include "testing/Captions.h"

#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QWidget>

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

// The pages of a page control share its room by design.
bool isPage(const ui::Control& c)
{
    return dynamic_cast<const ui::TabSheet*>(&c) != nullptr;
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
    if (group && edits == 1 && !group->Caption().trimmed().isEmpty())
        return true;
    // An edit that fills its page is named by the page's tab.
    const auto* page = dynamic_cast<const ui::TabSheet*>(parent);
    return page && edit.Align() == ui::alClient && !page->Caption().trimmed().isEmpty();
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

// The width a control's text needs beside its frame: an edit's margins, a check box's indicator.
int widthNeeded(const ui::Control& c, const QString& text)
{
    const QWidget* w = c.widget();
    const int advance = QFontMetrics(w ? w->font() : QFont()).horizontalAdvance(text);
    if (dynamic_cast<const ui::CheckBox*>(&c))
        return advance + 20;
    if (isEdit(c))
        return advance + 6;
    return advance;
}

// The room a parent gives its children: a page's is its page control's less the tab strip and frame
// (a page not shown yet has no size of its own).
QSize inner(const ui::Control& parent)
{
    if (dynamic_cast<const ui::TabSheet*>(&parent) && parent.Parent())
        return { parent.Parent()->Width() - 8, parent.Parent()->Height() - 28 };
    return { parent.Width(), parent.Height() };
}

QString shownText(const ui::Control& c)
{
    if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
        if (label->WordWrap())
            return {};
        QString text = label->Caption();
        return label->ShowAccelChar() ? text.remove(u'&') : text;
    }
    if (dynamic_cast<const ui::CheckBox*>(&c))
        return QString(c.Caption()).remove(u'&');
    if (const auto* edit = dynamic_cast<const ui::Edit*>(&c))
        return edit->EditText();
    return {};
}

} // namespace

QStringList cutTexts(const ui::Control& page)
{
    QStringList found;
    walk(page, [&](const ui::Control& c) {
        const QString text = shownText(c);
        const ui::Control* parent = c.Parent();
        const QSize room = parent ? inner(*parent) : QSize();
        // A control placed by alignment, or on a parent so placed, gets its size only when shown.
        const ui::Control* holder = parent && isPage(*parent) ? parent->Parent() : parent;
        const bool placed = c.Align() == ui::alNone && holder && holder->Align() == ui::alNone;
        const bool outside
            = placed && (c.Left() + c.Width() > room.width() || c.Top() + c.Height() > room.height());
        if (outside || (!text.isEmpty() && widthNeeded(c, text) > c.Width()))
            found << c.Name() + QStringLiteral(" \"") + text + u'"';
    });
    return found;
}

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
                if (children[i]->Visible() && children[j]->Visible() && !isPage(*children[i])
                    && bounds(*children[i]).intersects(bounds(*children[j])))
                    found << children[i]->Name() + u'/' + children[j]->Name();
    };
    look(page);
    walk(page, look);
    return found;
}

} // namespace test
