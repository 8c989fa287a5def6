/*
 * Translates keys between Qt's codes, the virtual key codes and the text of a shortcut. One table
 * of named keys serves both code directions and both text directions, while function keys, letters
 * and digits are worked out by arithmetic after the table has been searched. A key that none of
 * these steps knows gives 0 or an empty shortcut. The functions keep no state, so they can be
 * called in any order.
 */
#include "platform/ui/Keys.h"

#include <QStringList>

namespace ui {

namespace {

// One row ties a virtual key to its Qt code and its shortcut text. No value repeats within a
// column, so the first match is the right one whichever column is searched.
struct KeyName {
    Word key;
    int qt;
    const char* name;
};
constexpr KeyName keyNames[] = {
    { VK_BACK, Qt::Key_Backspace, "BkSp" },
    { VK_TAB, Qt::Key_Tab, "Tab" },
    { VK_RETURN, Qt::Key_Return, "Enter" },
    { VK_ESCAPE, Qt::Key_Escape, "Esc" },
    { VK_SPACE, Qt::Key_Space, "Space" },
    { VK_PRIOR, Qt::Key_PageUp, "PgUp" },
    { VK_NEXT, Qt::Key_PageDown, "PgDn" },
    { VK_END, Qt::Key_End, "End" },
    { VK_HOME, Qt::Key_Home, "Home" },
    { VK_LEFT, Qt::Key_Left, "Left" },
    { VK_UP, Qt::Key_Up, "Up" },
    { VK_RIGHT, Qt::Key_Right, "Right" },
    { VK_DOWN, Qt::Key_Down, "Down" },
    { VK_INSERT, Qt::Key_Insert, "Ins" },
    { VK_DELETE, Qt::Key_Delete, "Del" },
};

// Other spellings the forms use.
struct Alias {
    const char* alias;
    const char* name;
};
constexpr Alias aliases[] = {
    { "Insert", "Ins" },
    { "Delete", "Del" },
    { "Escape", "Esc" },
    { "Return", "Enter" },
    { "Backspace", "BkSp" },
    { "PageUp", "PgUp" },
    { "PageDown", "PgDn" },
};

} // namespace

Word virtualKey(int key)
{
    for (const auto& k : keyNames)
        if (k.qt == key)
            return k.key;
    // Qt gives the keypad's Enter a code of its own and reports Shift+Tab as Backtab; both fold
    // into the plain key here, so the way back through qtKey yields Key_Return and Key_Tab.
    if (key == Qt::Key_Enter)
        return VK_RETURN;
    if (key == Qt::Key_Backtab)
        return VK_TAB;
    // Both ranges run without gaps, so the offset carries over: F3 is 2 past F1 and becomes 0x70 +
    // 2 = 0x72.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return Word(VK_F1 + (key - Qt::Key_F1));
    // Qt's codes for A to Z and 0 to 9 are their ASCII values, as the virtual keys are, so the
    // number passes unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return Word(key);
    if (key == Qt::Key_Shift)
        return VK_SHIFT;
    if (key == Qt::Key_Control)
        return VK_CONTROL;
    if (key == Qt::Key_Alt)
        return VK_MENU;
    return 0;
}

// The reverse of virtualKey for named keys, F1 to F12, letters and digits. The codes of Shift,
// Control and Alt themselves give 0.
int qtKey(Word key)
{
    for (const auto& k : keyNames)
        if (k.key == key)
            return k.qt;
    if (key >= VK_F1 && key <= VK_F12)
        return Qt::Key_F1 + (key - VK_F1);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return key;
    return 0;
}

ShiftState shiftState(Qt::KeyboardModifiers m)
{
    ShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

Qt::KeyboardModifiers qtModifiers(ShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s & ssShift)
        m |= Qt::ShiftModifier;
    if (s & ssAlt)
        m |= Qt::AltModifier;
    if (s & ssCtrl)
        m |= Qt::ControlModifier;
    return m;
}

ShortCut TextToShortCut(const QString& text)
{
    ShortCut result;
    QStringList parts = text.trimmed().split(QLatin1Char('+'));
    if (text.trimmed().isEmpty())
        return result;
    // The last part is the key and the parts before it are modifiers, in any order and case:
    // "Ctrl+Del" leaves "Del" here and "Ctrl" in parts.
    QString keyName = parts.takeLast().trimmed();
    for (const QString& p : parts) {
        const QString m = p.trimmed();
        if (m.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0)
            result.shift |= ssCtrl;
        else if (m.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
            result.shift |= ssShift;
        else if (m.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0)
            result.shift |= ssAlt;
        else
            return {};
    }
    // Turns another spelling into the table's own name first, so that "Delete" is found as "Del"
    // below.
    for (const auto& a : aliases)
        if (keyName.compare(QLatin1String(a.alias), Qt::CaseInsensitive) == 0)
            keyName = QLatin1String(a.name);
    for (const auto& k : keyNames)
        if (keyName.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            result.key = k.key;
            return result;
        }
    // F1 to F12 have two or three characters; a lone "F" is left to the letter case below. "F5"
    // gives 0x70 + 5 - 1 = 0x74.
    if (keyName.size() >= 2 && keyName.size() <= 3 && keyName[0].toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = keyName.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12) {
            result.key = Word(VK_F1 + n - 1);
            return result;
        }
    }
    if (keyName.size() == 1 && (keyName[0].isLetter() || keyName[0].isDigit())
        && keyName[0].unicode() < 128) {
        result.key = Word(keyName[0].toUpper().unicode());
        return result;
    }
    return {};
}

// Modifiers are written in the fixed order Shift, Ctrl, Alt, whatever order the text was read in:
// "Ctrl+Shift+S" comes back as "Shift+Ctrl+S".
QString ShortCutToText(const ShortCut& s)
{
    if (!s.key)
        return {};
    QString text;
    if (s.shift & ssShift)
        text += QLatin1String("Shift+");
    if (s.shift & ssCtrl)
        text += QLatin1String("Ctrl+");
    if (s.shift & ssAlt)
        text += QLatin1String("Alt+");
    for (const auto& k : keyNames)
        if (k.key == s.key)
            return text + QLatin1String(k.name);
    if (s.key >= VK_F1 && s.key <= VK_F12)
        return text + QStringLiteral("F%1").arg(s.key - VK_F1 + 1);
    return text + QChar(s.key);
}

} // namespace ui
