#pragma once

#include <vector>

#include <QMenuBar>
#include <QPointer>
#include <QString>

#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"

class QAction;
class QMenu;

namespace ui {

class Menu;

// A menu item; the caption "-" makes a separator. Its shortcut works while its form has the
// focus (Form::keyDown), whether or not the menu is on the screen.
class MenuItem : public Component {
public:
    MenuItem(Component* owner, const QString& name, Menu* menu);
    MenuItem(Component* owner, const QString& name, MenuItem* parent);
    ~MenuItem() override;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    ShortCut shortCut() const { return m_shortCut; }
    void SetShortCut(const ShortCut& shortCut);
    void SetShortCut(const QString& text) { SetShortCut(TextToShortCut(text)); }
    bool IsLine() const { return m_caption == QLatin1String("-"); }

    int Count() const { return static_cast<int>(m_items.size()); }
    MenuItem* Items(int index) const { return m_items.at(static_cast<size_t>(index)); }
    MenuItem* Parent() const { return m_parentItem; }
    Menu* menu() const;

    // Runs the click handler when the item is enabled.
    void Click();
    NotifyEvent OnClick;

    QAction* action() const { return m_action; }
    // The enabled, visible item (this or below) with the shortcut; null when none.
    MenuItem* findShortCut(const ShortCut& shortCut);

private:
    friend class Menu;
    void insert(MenuItem* item);
    void remove(MenuItem* item);
    QMenu* submenu();
    QString m_caption;
    QString m_hint;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    ShortCut m_shortCut;
    Menu* m_menu = nullptr;
    MenuItem* m_parentItem = nullptr;
    std::vector<MenuItem*> m_items;
    QAction* m_action;
    QMenu* m_submenu = nullptr;
};

class Menu : public Component {
public:
    ~Menu() override;
    int Count() const { return static_cast<int>(m_items.size()); }
    MenuItem* Items(int index) const { return m_items.at(static_cast<size_t>(index)); }
    // Clicks the enabled item with the shortcut; false when there is none.
    bool IsShortCut(const ShortCut& shortCut);

protected:
    Menu(Component* owner, const QString& name, const QString& className);
    virtual void insertAction(QAction* action) = 0;
    virtual void removeAction(QAction* action) = 0;

private:
    friend class MenuItem;
    std::vector<MenuItem*> m_items;
};

// The form's menu bar (Form::SetMenu).
class MainMenu : public Menu {
public:
    MainMenu(Component* owner, const QString& name);
    ~MainMenu() override;
    QMenuBar* menuBar() const { return m_bar; }

protected:
    void insertAction(QAction* action) override;
    void removeAction(QAction* action) override;

private:
    QPointer<QMenuBar> m_bar;
};

// A context menu of controls and forms (Control::SetPopupMenu).
class PopupMenu : public Menu {
public:
    PopupMenu(Component* owner, const QString& name);
    ~PopupMenu() override;
    // Shows the menu at a screen position and runs the item chosen.
    void Popup(int x, int y);
    QMenu* qmenu() const { return m_menu; }
    NotifyEvent OnPopup;

protected:
    void insertAction(QAction* action) override;
    void removeAction(QAction* action) override;

private:
    QMenu* m_menu;
};

} // namespace ui
