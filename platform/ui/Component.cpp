/*
 * Keeps owner and owned linked both ways: construction appends a component to its owner's list,
 * and destruction frees what it owns, then leaves that list.
 */
#include "platform/ui/Component.h"

#include <algorithm>

namespace ui {

Component::Component(Component* owner, const QString& name, const QString& className)
    : m_owner(owner)
    , m_name(name)
    , m_className(className)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

Component::~Component()
{
    // Runs while m_components still exists, because each child's destructor erases itself from it.
    DestroyComponents();
    if (m_owner) {
        auto& list = m_owner->m_components;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Component::SetName(const QString& name)
{
    m_name = name;
    nameChanged();
}

Component* Component::FindComponent(const QString& name) const
{
    // Looks at direct children only; of two equal names the earlier in the list wins.
    for (Component* c : m_components)
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void Component::DestroyComponents()
{
    // Each deletion takes the component out of the list.
    while (!m_components.empty())
        delete m_components.back();
}

std::vector<Component*> Component::ReleaseComponents()
{
    std::vector<Component*> released;
    released.swap(m_components);
    // Without an owner, a released component's later destruction no longer touches this object's
    // list.
    for (Component* c : released)
        c->m_owner = nullptr;
    return released;
}

} // namespace ui
