/*
 * Takes a snapshot of how the components under an owner look and behave, and puts it back later.
 * capture() walks the ownership tree through keep(), which sorts what it finds into lists of
 * controls, menu items, tabs and page controls; restore() replays those lists. The lists hold
 * plain pointers, so the recorded components must still exist when restore() runs.
 */
#include "platform/ui/VisibleState.h"

#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Menus.h"

namespace ui {

namespace {

// A caption is the control's face, not its data: edits, lists and data-aware texts are left alone.
bool captionIsFace(Control& c)
{
    // Tested first, because a data-aware control may also be one of the types below.
    if (dynamic_cast<DataBinding*>(&c))
        return false;
    return dynamic_cast<Label*>(&c) || dynamic_cast<Button*>(&c) || dynamic_cast<Panel*>(&c)
        || dynamic_cast<GroupBox*>(&c) || dynamic_cast<TabSheet*>(&c) || dynamic_cast<CheckBox*>(&c)
        || dynamic_cast<RadioButton*>(&c) || dynamic_cast<RadioGroup*>(&c);
}

// Gives 1 or 0 for a control with a read-only state and -1 for one without. The types here must
// match those in setReadOnly, or a recorded state would not be put back.
int readOnlyOf(Control& c)
{
    if (auto* e = dynamic_cast<Edit*>(&c))
        return e->ReadOnly() ? 1 : 0;
    if (auto* m = dynamic_cast<Memo*>(&c))
        return m->ReadOnly() ? 1 : 0;
    if (auto* b = dynamic_cast<CheckBox*>(&c))
        return b->ReadOnly() ? 1 : 0;
    if (auto* g = dynamic_cast<RadioGroup*>(&c))
        return g->ReadOnly() ? 1 : 0;
    if (auto* d = dynamic_cast<DateTimePicker*>(&c))
        return d->ReadOnly() ? 1 : 0;
    return -1;
}

void setReadOnly(Control& c, bool readOnly)
{
    if (auto* e = dynamic_cast<Edit*>(&c))
        e->SetReadOnly(readOnly);
    else if (auto* m = dynamic_cast<Memo*>(&c))
        m->SetReadOnly(readOnly);
    else if (auto* b = dynamic_cast<CheckBox*>(&c))
        b->SetReadOnly(readOnly);
    else if (auto* g = dynamic_cast<RadioGroup*>(&c))
        g->SetReadOnly(readOnly);
    else if (auto* d = dynamic_cast<DateTimePicker*>(&c))
        d->SetReadOnly(readOnly);
}

} // namespace

// Replaces any earlier snapshot. The owner's own state is not recorded, only that of the
// components below it.
void VisibleState::capture(const Component& owner)
{
    m_controls.clear();
    m_menus.clear();
    m_tabs.clear();
    m_pages.clear();
    for (Component* c : owner.components())
        keep(*c);
    m_captured = true;
}

void VisibleState::keep(Component& component)
{
    if (auto* c = dynamic_cast<Control*>(&component)) {
        const bool face = captionIsFace(*c);
        m_controls.push_back({ c, c->Visible(), c->Enabled(), c->Color(), face,
            face ? c->Caption() : QString(), readOnlyOf(*c) });
        if (auto* tab = dynamic_cast<TabSheet*>(c))
            m_tabs.emplace_back(tab, tab->TabVisible());
        if (auto* pages = dynamic_cast<PageControl*>(c))
            m_pages.push_back({ pages, pages->ActivePage() });
    } else if (auto* m = dynamic_cast<MenuItem*>(&component)) {
        m_menus.push_back({ m, m->Visible(), m->Enabled(), m->Caption() });
    }
    // Goes down through every component, even one that is neither a control nor a menu item, as it
    // may own some that are.
    for (Component* owned : component.components())
        keep(*owned);
}

void VisibleState::restore() const
{
    for (const ControlState& s : m_controls) {
        s.control->SetVisible(s.visible);
        s.control->SetEnabled(s.enabled);
        // Skips the -1 of controls that have no read-only state.
        if (s.readOnly >= 0)
            setReadOnly(*s.control, s.readOnly == 1);
        s.control->SetColor(s.color);
        if (s.hasCaption && s.control->Caption() != s.caption)
            s.control->SetCaption(s.caption);
    }
    // Tabs come before active pages, so the page chosen last stands whatever showing or hiding
    // tabs did to the selection.
    for (const auto& [tab, shown] : m_tabs)
        tab->SetTabVisible(shown);
    for (const PageState& p : m_pages)
        if (p.active)
            p.pages->SetActivePage(p.active);
    for (const MenuState& m : m_menus) {
        m.item->SetVisible(m.visible);
        m.item->SetEnabled(m.enabled);
        m.item->SetCaption(m.caption);
    }
}

} // namespace ui
