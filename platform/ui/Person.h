#pragma once

#include <QString>

namespace ui {

class Control;
class Form;
class MenuItem;
class ComboBox;
class RadioGroup;
class PageControl;
class TabSheet;

// What a person does on a form, for tests and unattended scripts. Each action goes through the
// same path as the keyboard and mouse: a windowed control takes the focus first (so the exit
// handler of the control left runs, and may keep the focus where it was), and keys pass the menu
// shortcuts and the form's key preview. An action on a control that is disabled or not visible
// throws std::runtime_error naming it, as a person could not do it.
namespace person {

void click(Control& control);
void click(MenuItem& item);
// Focuses the control and types the text, key by key.
void type(Control& control, const QString& text);
// Focuses the control, clears it and types the text.
void fill(Control& control, const QString& text);
// Presses a key ("Enter", "Tab", "Ctrl+S", "F3", "Esc", "Alt+Enter", "Ctrl+Del", "A") on the
// control, which takes the focus first.
void press(Control& control, const QString& key);
// Presses a key on the form's active control (or the form when none is active).
void press(Form& form, const QString& key);
// Moves the focus to the control, as a click into it does.
void focus(Control& control);
void choose(ComboBox& combo, const QString& item);
void choose(RadioGroup& group, int index);
void choose(PageControl& pages, TabSheet& page);

} // namespace person
} // namespace ui
