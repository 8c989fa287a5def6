#pragma once

#include <QKeySequence>
#include <QString>

namespace ui {

// Virtual key codes as the key handlers compare them.
using Word = unsigned short;
enum : Word {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
};

enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using ShiftState = unsigned;

// A menu shortcut: a key with its modifiers; key 0 is no shortcut.
struct ShortCut {
    Word key = 0;
    ShiftState shift = 0;
    bool operator==(const ShortCut&) const = default;
    explicit operator bool() const { return key != 0; }
};
// "Ctrl+S", "Insert", "Esc", "Alt+Enter", "Ctrl+Del", "F3", "Shift+F5", "Enter"; no shortcut when unknown.
ShortCut TextToShortCut(const QString& text);
QString ShortCutToText(const ShortCut& shortCut);

// Qt's key code and modifiers to the virtual key and shift state, and back.
Word virtualKey(int qtKey);
int qtKey(Word virtualKey);
ShiftState shiftState(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(ShiftState shift);

} // namespace ui
