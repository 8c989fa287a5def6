#pragma once

// The visible state of a form's controls, kept once and put back: which controls show, take input
// or typing, their colour, the captions of those that carry no data, the tabs shown and the page
// of each page control. A form reused for record after record puts it back before it shows the
// next one, so that nothing one record set is seen on the next.

#include <vector>

#include <QString>

#include "platform/ui/Graphics.h"

namespace ui {

class Component;
class Control;
class MenuItem;
class PageControl;
class TabSheet;

class VisibleState {
public:
    // Keeps the state of every control and menu item `owner` owns, at any depth.
    void capture(const Component& owner);
    bool captured() const { return m_captured; }
    // Puts back what capture kept.
    void restore() const;

private:
    struct ControlState {
        Control* control;
        bool visible;
        bool enabled;
        TColor color;
        bool hasCaption;
        QString caption;
        int readOnly; // -1: the control takes no typing
    };
    struct MenuState {
        MenuItem* item;
        bool visible;
        bool enabled;
        QString caption;
    };
    struct PageState {
        PageControl* pages;
        TabSheet* active;
    };
    void keep(Component& component);

    std::vector<ControlState> m_controls;
    std::vector<MenuState> m_menus;
    std::vector<std::pair<TabSheet*, bool>> m_tabs;
    std::vector<PageState> m_pages;
    bool m_captured = false;
};

} // namespace ui
