#include "platform/ui/Graphics.h"

namespace ui {

namespace {

// The classic desktop values of the system colours, by index.
constexpr unsigned systemColours[] = {
    0xC8C8C8, // scroll bar
    0x000000, // background
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application work space
    0x0078D7, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xFFFFE1, // info background
    0x000000, // (unused)
    0x0066CC, // hot light
    0xB9D1EA, // gradient active caption
    0xD7E4F2, // gradient inactive caption
    0x3399FF, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

TColor StringToColor(const QString& name)
{
    struct Named {
        const char* name;
        TColor color;
    };
    static constexpr Named named[] = {
        { "clBlack", clBlack },
        { "clMaroon", clMaroon },
        { "clGreen", clGreen },
        { "clOlive", clOlive },
        { "clNavy", clNavy },
        { "clPurple", clPurple },
        { "clTeal", clTeal },
        { "clGray", clGray },
        { "clSilver", clSilver },
        { "clRed", clRed },
        { "clLime", clLime },
        { "clYellow", clYellow },
        { "clBlue", clBlue },
        { "clFuchsia", clFuchsia },
        { "clAqua", clAqua },
        { "clWhite", clWhite },
        { "clMoneyGreen", clMoneyGreen },
        { "clSkyBlue", clSkyBlue },
        { "clCream", clCream },
        { "clMedGray", clMedGray },
        { "clNone", clNone },
        { "clDefault", clDefault },
        { "clScrollBar", clScrollBar },
        { "clBackground", clBackground },
        { "clActiveCaption", clActiveCaption },
        { "clInactiveCaption", clInactiveCaption },
        { "clMenu", clMenu },
        { "clWindow", clWindow },
        { "clWindowFrame", clWindowFrame },
        { "clMenuText", clMenuText },
        { "clWindowText", clWindowText },
        { "clCaptionText", clCaptionText },
        { "clActiveBorder", clActiveBorder },
        { "clInactiveBorder", clInactiveBorder },
        { "clAppWorkSpace", clAppWorkSpace },
        { "clHighlight", clHighlight },
        { "clHighlightText", clHighlightText },
        { "clBtnFace", clBtnFace },
        { "clBtnShadow", clBtnShadow },
        { "clGrayText", clGrayText },
        { "clBtnText", clBtnText },
        { "clInactiveCaptionText", clInactiveCaptionText },
        { "clBtnHighlight", clBtnHighlight },
        { "cl3DDkShadow", cl3DDkShadow },
        { "cl3DLight", cl3DLight },
        { "clInfoText", clInfoText },
        { "clInfoBk", clInfoBk },
        { "clHotLight", clHotLight },
        { "clGradientActiveCaption", clGradientActiveCaption },
        { "clGradientInactiveCaption", clGradientInactiveCaption },
        { "clMenuHighlight", clMenuHighlight },
        { "clMenuBar", clMenuBar },
    };
    const QString text = name.trimmed();
    for (const Named& n : named)
        if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.color;
    bool ok = false;
    const qlonglong value
        = text.startsWith(u'$') ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    return ok ? TColor(value) : clBlack;
}

QColor toQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return toQColor(clWindow);
    if ((static_cast<unsigned>(color) & 0xFF000000u) == 0xFF000000u) {
        const unsigned index = static_cast<unsigned>(color) & 0xFF;
        const unsigned rgb = index < std::size(systemColours) ? systemColours[index] : 0;
        return QColor::fromRgb(rgb);
    }
    const unsigned c = static_cast<unsigned>(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

Font::Font() = default;

void Font::SetColor(TColor color)
{
    m_color = color;
    notify();
}

void Font::SetStyle(FontStyles style)
{
    m_style = style;
    notify();
}

void Font::SetSize(int points)
{
    m_size = points;
    notify();
}

void Font::SetName(const QString& name)
{
    m_name = name;
    notify();
}

void Font::notify()
{
    if (changed)
        changed();
}

QFont Font::qfont() const
{
    // Nearly every control asks for the same font: the last one made is handed out again (shared).
    struct Last {
        QString name;
        int size = -1;
        FontStyles style = 0;
        QFont font;
    };
    static auto* last = new Last; // never destroyed: fonts outlive the statics
    if (last->size == m_size && last->style == m_style && last->name == m_name)
        return last->font;
    QFont f(m_name);
    f.setPointSize(m_size > 0 ? m_size : 8);
    f.setBold(m_style & fsBold);
    f.setItalic(m_style & fsItalic);
    f.setUnderline(m_style & fsUnderline);
    f.setStrikeOut(m_style & fsStrikeOut);
    *last = Last { m_name, m_size, m_style, f };
    return f;
}

} // namespace ui
