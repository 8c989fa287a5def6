/*
 * Turns report fonts into Qt fonts and measures text in millimetres. Each measure builds its font
 * through qtFont() and reads it on one shared in-memory image, so widths, heights and wrapped
 * lines agree with each other. toMm() converts that image's pixels to millimetres, while
 * wrapText() converts its width limit the other way.
 */
#include "platform/report/Fonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {

// Metrics are read on a fine reference device so that rounding to pixels hardly matters.
constexpr double kReferenceDpi = 1200.0;

const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 is 47244.09; adding 0.5 before the cast rounds to the nearest whole
        // number, 47244.
        const int dotsPerMeter = static_cast<int>(kReferenceDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double toMm(double referencePixels)
{
    return referencePixels / kReferenceDpi * 25.4;
}

} // namespace

QString mappedFamily(const QString& family)
{
    static const struct {
        const char* from;
        const char* to;
    } map[] = {
        { "Arial", "Liberation Sans" },
        { "Helvetica", "Liberation Sans" },
        { "MS Sans Serif", "Liberation Sans" },
        { "Tahoma", "Liberation Sans" },
        { "Verdana", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "Times", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
        { "Courier", "Liberation Mono" },
    };
    // Whole names are compared, so "arial" is mapped but "Arial Narrow" passes through unchanged.
    for (const auto& m : map)
        if (family.compare(QLatin1String(m.from), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.to);
    return family.isEmpty() ? QStringLiteral("Liberation Sans") : family;
}

QFont qtFont(const Font& font)
{
    QFont f(mappedFamily(font.family));
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double textWidthMm(const Font& font, const QString& text)
{
    return toMm(QFontMetricsF(qtFont(font), &referenceDevice()).horizontalAdvance(text));
}

double lineHeightMm(const Font& font)
{
    return toMm(QFontMetricsF(qtFont(font), &referenceDevice()).height());
}

double ascentMm(const Font& font)
{
    return toMm(QFontMetricsF(qtFont(font), &referenceDevice()).ascent());
}

QStringList wrapText(const Font& font, const QString& text, double widthMm)
{
    QStringList out;
    const QFontMetricsF metrics(qtFont(font), &referenceDevice());
    const double limit = widthMm / 25.4 * kReferenceDpi;
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= limit; };
    QString normalized = text;
    // Pairs go first: replacing single carriage returns first would turn each pair into two
    // breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalized.split(u'\n')) {
        QString line;
        // Two blanks in a row give an empty word, which puts the extra blank back when joined;
        // blanks at the start of a paragraph drop out because line is still empty.
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out.append(line);
            // A word wider than the line is cut where it stops fitting.
            line = word;
            // Each turn takes at least one character, so this ends even at width 0. If four
            // characters fit, a ten-character word leaves as 4 and 4, and the last 2 stay in line
            // for the next word to join.
            while (line.size() > 1 && !fits(line)) {
                qsizetype cut = line.size() - 1;
                while (cut > 1 && !fits(line.left(cut)))
                    --cut;
                out.append(line.left(cut));
                line = line.mid(cut);
            }
        }
        // Runs for an empty paragraph too, which keeps blank lines; an empty text gives one empty
        // line.
        out.append(line);
    }
    return out;
}

} // namespace report
