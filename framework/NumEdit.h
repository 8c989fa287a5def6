#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/ui/Controls.h"

// The numeric edit box: keeps a number with a fixed count of decimals, filters the keys typed into
// it, checks its range when the focus leaves and shows the number with thousands separators while
// it does not have the focus.
class TNumEdit : public ui::Edit {
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

private:
    class Events;

public:
    // Raised when the focus leaves with the value outside MinValue..MaxValue.
    ui::NotifyEvent OnOutOfRange;

private:
    TAlignment FAlignment = taRightJustify;
    unsigned char FDecimals = 2;
    long double FMaxValue = 0;
    long double FMinValue = 0;
    bool FShowSeparator = true;
    std::unique_ptr<Events> m_events;

public:
    TNumEdit(ui::Component* AOwner, const QString& name, ui::Control* parent = nullptr);
    ~TNumEdit() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int decimals);
    long double MaxValue() const { return FMaxValue; }
    void SetMaxValue(long double value) { FMaxValue = value; }
    long double MinValue() const { return FMinValue; }
    void SetMinValue(long double value) { FMinValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);

    // The number the text holds: its digits and first decimal separator, negative when the text
    // begins with "-"; 0 for a text without digits.
    long double Value() const;
    void SetValue(long double value);

    // The key rules, applied after the form's and the control's own key handlers. A refused key
    // beeps and comes back as a null character; a key the rules carried out themselves comes back
    // null too. Ctrl+C, Ctrl+V and Ctrl+X arrive as the characters 3, 22 and 24.
    void KeyPress(QChar& Key);

    // The text as the control paints it: while not focused the value with thousands separators
    // (ShowSeparator) or in fixed notation; while focused the text itself.
    QString paintedText() const;

    void DoEnter() override;
    void DoExit() override;

private:
    QString fixedText(long double value) const;
    bool allSelected() const;
    void paint();
};

// The sound of a refused key or value. Tests install a handler to count the beeps; an empty
// handler restores the system's beep.
void Beep();
void SetBeepHandler(std::function<void()> handler);
