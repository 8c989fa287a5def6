/*
 * Builds menus out of Qt actions: each item owns one action, which is shown by a menu bar, a popup
 * or the submenu of its parent item. A choice with the mouse arrives through the action's signal
 * and a shortcut through a search of the item tree, and both end in the item's Click. Items and
 * menus point at each other without owning each other, so each destructor clears the pointers held
 * by the other side and either may be destroyed first.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/Application.h"

namespace ui {

namespace {

QAction* newAction(MenuItem* item)
{
    auto* action = new QAction;
    // Qt itself reacts to the shortcut only while a widget holding the action has the focus;
    // otherwise the key is left to Menu::IsShortCut.
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, action, [item] { guarded([item] { item->Click(); }); });
    return action;
}

} // namespace

MenuItem::MenuItem(Component* owner, const QString& name, Menu* menu)
    : Component(owner, name, QStringLiteral("TMenuItem"))
    , m_menu(menu)
    , m_action(newAction(this))
{
    m_action->setObjectName(name);
    if (m_menu) {
        m_menu->m_items.push_back(this);
        // insertAction is pure virtual in Menu, so the menu passed in must already be fully
        // constructed.
        m_menu->insertAction(m_action);
    }
}

MenuItem::MenuItem(Component* owner, const QString& name, MenuItem* parent)
    : Component(owner, name, QStringLiteral("TMenuItem"))
    , m_parentItem(parent)
    , m_action(newAction(this))
{
    m_action->setObjectName(name);
    if (m_parentItem)
        m_parentItem->insert(this);
}

MenuItem::~MenuItem()
{
    // Children outlive their parent as detached items: with no parent and no menu of their own,
    // their menu() then returns null.
    for (MenuItem* child : m_items)
        child->m_parentItem = nullptr;
    if (m_parentItem)
        m_parentItem->remove(this);
    if (m_menu) {
        auto& items = m_menu->m_items;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        m_menu->removeAction(m_action);
    }
    // Neither object has a Qt parent, so the item must delete both. The submenu does not own the
    // actions added to it, so those of surviving children remain valid.
    delete m_action;
    delete m_submenu;
}

void MenuItem::insert(MenuItem* item)
{
    m_items.push_back(item);
    submenu()->addAction(item->m_action);
}

void MenuItem::remove(MenuItem* item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
    if (m_submenu)
        m_submenu->removeAction(item->m_action);
}

QMenu* MenuItem::submenu()
{
    // Created with the first child, so an item without children keeps an action that can be
    // triggered. It stays in place when the last child is removed.
    if (!m_submenu) {
        m_submenu = new QMenu;
        m_action->setMenu(m_submenu);
    }
    return m_submenu;
}

Menu* MenuItem::menu() const
{
    // Only top-level items carry m_menu, so the search has to climb to the root of the tree first.
    const MenuItem* top = this;
    while (top->m_parentItem)
        top = top->m_parentItem;
    return top->m_menu;
}

void MenuItem::SetCaption(const QString& caption)
{
    m_caption = caption;
    m_action->setSeparator(IsLine());
    // A separator with a text is drawn as a titled section, showing the "-".
    m_action->setText(IsLine() ? QString() : caption);
}

void MenuItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

void MenuItem::SetVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
}

void MenuItem::SetChecked(bool checked)
{
    m_checked = checked;
    // An item becomes checkable the first time it is checked and stays so afterwards; one that was
    // never checked shows no check box.
    m_action->setCheckable(checked || m_action->isCheckable());
    m_action->setChecked(checked);
}

void MenuItem::SetShortCut(const ShortCut& shortCut)
{
    m_shortCut = shortCut;
    // A key without a Qt counterpart gives 0, which clears the action's shortcut.
    const int key = qtKey(shortCut.key);
    m_action->setShortcut(
        key ? QKeySequence(QKeyCombination(qtModifiers(shortCut.shift), Qt::Key(key))) : QKeySequence());
}

void MenuItem::Click()
{
    // Looks at this item's own flag only. Callers that care about disabled or hidden parents check
    // them on their own, as findShortCut does on its way down.
    if (!m_enabled)
        return;
    if (OnClick)
        guarded([this] { OnClick(this); });
}

MenuItem* MenuItem::findShortCut(const ShortCut& shortCut)
{
    // A disabled or hidden item closes off its whole branch. If two items share F3, the first in
    // insertion order wins, but when that one is disabled the search goes on to the second.
    if (!m_enabled || !m_visible)
        return nullptr;
    if (m_shortCut && m_shortCut == shortCut)
        return this;
    for (MenuItem* child : m_items)
        if (MenuItem* found = child->findShortCut(shortCut))
            return found;
    return nullptr;
}

Menu::Menu(Component* owner, const QString& name, const QString& className)
    : Component(owner, name, className)
{
}

Menu::~Menu()
{
    // An item destroyed after its menu would otherwise call removeAction on a dead object.
    for (MenuItem* item : m_items)
        item->m_menu = nullptr;
}

bool Menu::IsShortCut(const ShortCut& shortCut)
{
    if (!shortCut)
        return false;
    for (MenuItem* item : m_items)
        if (MenuItem* found = item->findShortCut(shortCut)) {
            // The key counts as used even when the item has no click handler.
            found->Click();
            return true;
        }
    return false;
}

MainMenu::MainMenu(Component* owner, const QString& name)
    : Menu(owner, name, QStringLiteral("TMainMenu"))
    , m_bar(new QMenuBar)
{
    m_bar->setObjectName(name);
}

MainMenu::~MainMenu()
{
    // The bar may already have been deleted by a Qt parent; the QPointer is then null and the
    // delete does nothing.
    delete m_bar.data();
}

void MainMenu::insertAction(QAction* action)
{
    m_bar->addAction(action);
}
void MainMenu::removeAction(QAction* action)
{
    m_bar->removeAction(action);
}

PopupMenu::PopupMenu(Component* owner, const QString& name)
    : Menu(owner, name, QStringLiteral("TPopupMenu"))
    , m_menu(new QMenu)
{
    m_menu->setObjectName(name);
}

PopupMenu::~PopupMenu()
{
    delete m_menu;
}

void PopupMenu::insertAction(QAction* action)
{
    m_menu->addAction(action);
}
void PopupMenu::removeAction(QAction* action)
{
    m_menu->removeAction(action);
}

void PopupMenu::Popup(int x, int y)
{
    // Runs before the menu opens, so the handler can still change captions, states or items.
    if (OnPopup)
        guarded([this] { OnPopup(this); });
    OutermostScope outermost;
    // Blocks until the menu closes; the chosen item runs through its action's triggered signal.
    m_menu->exec(QPoint(x, y));
}

} // namespace ui
