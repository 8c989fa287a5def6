#pragma once

#include <utility>
#include <vector>

#include <QString>

namespace ui {

// The component model of the forms: every component has a name, an owner and the components it
// owns in creation order. An owner frees, when it is destroyed, the owned components that still
// exist; a component declared as a member of its owner is destroyed before that and leaves the
// owner's list by itself, so members and components created with new mix freely.
class Component {
public:
    explicit Component(Component* owner = nullptr, const QString& name = {},
        const QString& className = QStringLiteral("TComponent"));
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name);
    // The class name of the original component ("TSpeedButton", "TMenuItem", "TDBGrid", ...).
    const QString& ClassName() const { return m_className; }

    Component* Owner() const { return m_owner; }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    Component* Components(int index) const { return m_components.at(static_cast<size_t>(index)); }
    const std::vector<Component*>& components() const { return m_components; }
    // Finds an owned component by name, ignoring case as the original does; null when none.
    Component* FindComponent(const QString& name) const;
    template<class T> T* find(const QString& name) const { return dynamic_cast<T*>(FindComponent(name)); }

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // Frees every owned component that still exists, newest first.
    void DestroyComponents();
    // Lets go of every owned component without freeing it; returns them.
    std::vector<Component*> ReleaseComponents();

protected:
    virtual void nameChanged() { }

private:
    Component* m_owner = nullptr;
    QString m_name;
    QString m_className;
    std::vector<Component*> m_components;
    int m_tag = 0;
};

// Wires a member function as a handler: `B_Grava.OnClick = ui::bind(this, &TF_X::B_GravaClick);`
template<class T, class M> auto bind(T* object, M method)
{
    return
        [object, method](auto&&... args) { return (object->*method)(std::forward<decltype(args)>(args)...); };
}

} // namespace ui
