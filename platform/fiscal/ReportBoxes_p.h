#pragma once

#include <QString>

#include "platform/report/Report.h"

// What the fiscal documents' printed forms draw their bands with: labelled boxes and plain texts.
namespace fiscal::reportboxes {

constexpr double kWidth = 190; // A4 less 10 mm margins

// A CNPJ (14 digits) or CPF (11) with its punctuation; anything else as given.
inline QString cnpjText(const QString& digits)
{
    if (digits.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2));
    if (digits.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
    return digits;
}

// A band's helpers: a labelled box (small caption over the value) and plain texts.
struct Painter {
    report::Band& band;
    int count = 0;

    report::Element& text(double left, double top, double width, double height, const QString& caption,
        double size = 8, bool bold = false, report::Alignment alignment = report::Alignment::Left)
    {
        report::Element& e = band.add(
            report::ElementKind::Label, QStringLiteral("t%1").arg(++count), left, top, width, height);
        e.caption = caption;
        e.font.size = size;
        e.font.bold = bold;
        e.alignment = alignment;
        return e;
    }
    void box(double left, double top, double width, double height)
    {
        band.add(
            report::ElementKind::Rectangle, QStringLiteral("r%1").arg(++count), left, top, width, height);
    }
    // A box whose caption is small and whose value fills the rest.
    void field(double left, double top, double width, double height, const QString& caption,
        const QString& value, report::Alignment alignment = report::Alignment::Left)
    {
        box(left, top, width, height);
        text(left + 1, top + 0.5, width - 2, 3, caption, 5.5);
        text(left + 1, top + 3.3, width - 2, height - 3.6, value, 8, false, alignment);
    }
    void title(double top, const QString& caption) { text(0, top, kWidth, 3.5, caption, 6.5, true); }
};

} // namespace fiscal::reportboxes
