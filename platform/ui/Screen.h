#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace ui {

// The part of the primary screen windows may take (without panels and docks).
QRect screenArea();
// The desktop style's error icon as a picture of the given size.
QImage errorIcon(int size);

// Whether windows can reach a real screen: the X display named by DISPLAY answers. Tests that need
// window activation and a window manager skip without one.
bool screenAvailable();

// Gives Qt's own dialogs (file chooser, printer, message box buttons) the session's language:
// 1 Portuguese, 2 Spanish, 3 English. Before any call Qt's dialogs speak Portuguese.
void setQtLanguage(int language);
// Installs the translations of the language set last, once a QApplication exists.
void loadQtTranslations();

// Where the mouse cursor is, in screen coordinates (a menu opened "at the cursor" goes there).
QPoint cursorPos();

} // namespace ui
