#pragma once

#include <cstdint>
#include <functional>

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// A colour as the original stores it: 0x00BBGGRR, or a system colour (0xFF0000nn).
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = TColor(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0x00;
constexpr TColor clBackground = clSystemColor | 0x01;
constexpr TColor clActiveCaption = clSystemColor | 0x02;
constexpr TColor clInactiveCaption = clSystemColor | 0x03;
constexpr TColor clMenu = clSystemColor | 0x04;
constexpr TColor clWindow = clSystemColor | 0x05;
constexpr TColor clWindowFrame = clSystemColor | 0x06;
constexpr TColor clMenuText = clSystemColor | 0x07;
constexpr TColor clWindowText = clSystemColor | 0x08;
constexpr TColor clCaptionText = clSystemColor | 0x09;
constexpr TColor clActiveBorder = clSystemColor | 0x0A;
constexpr TColor clInactiveBorder = clSystemColor | 0x0B;
constexpr TColor clAppWorkSpace = clSystemColor | 0x0C;
constexpr TColor clHighlight = clSystemColor | 0x0D;
constexpr TColor clHighlightText = clSystemColor | 0x0E;
constexpr TColor clBtnFace = clSystemColor | 0x0F;
constexpr TColor clBtnShadow = clSystemColor | 0x10;
constexpr TColor clGrayText = clSystemColor | 0x11;
constexpr TColor clBtnText = clSystemColor | 0x12;
constexpr TColor clInactiveCaptionText = clSystemColor | 0x13;
constexpr TColor clBtnHighlight = clSystemColor | 0x14;
constexpr TColor cl3DDkShadow = clSystemColor | 0x15;
constexpr TColor cl3DLight = clSystemColor | 0x16;
constexpr TColor clInfoText = clSystemColor | 0x17;
constexpr TColor clInfoBk = clSystemColor | 0x18;
constexpr TColor clHotLight = clSystemColor | 0x1A;
constexpr TColor clGradientActiveCaption = clSystemColor | 0x1B;
constexpr TColor clGradientInactiveCaption = clSystemColor | 0x1C;
constexpr TColor clMenuHighlight = clSystemColor | 0x1D;
constexpr TColor clMenuBar = clSystemColor | 0x1E;

// A colour from its name as the original writes it: "clWindowText", "clRed", a hexadecimal
// "$00BBGGRR" or a decimal number; clBlack for a text that is none of these.
TColor StringToColor(const QString& name);

// The colour as Qt draws it; system colours have the classic desktop values so that pictures of
// forms are the same on every machine.
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = unsigned;

// A control's font. Changes apply to the control at once.
class Font {
public:
    Font();

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    FontStyles Style() const { return m_style; }
    void SetStyle(FontStyles style);
    int Size() const { return m_size; }
    void SetSize(int points);
    const QString& Name() const { return m_name; }
    void SetName(const QString& name);

    QFont qfont() const;
    // Called after every change (the control applies the font).
    std::function<void()> changed;

private:
    void notify();

    TColor m_color = clWindowText;
    FontStyles m_style = 0;
    int m_size = 8;
    QString m_name = QStringLiteral("Liberation Sans");
};

} // namespace ui
