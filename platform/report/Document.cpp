/*
 * Paints laid-out pages and lists them as text. paintPage does all the drawing; renderPage calls
 * it on an image sized for the wanted resolution. Item positions arrive in millimetres and are
 * turned into tenths of a millimetre, which the painter's scale maps to pixels. dumpPage and dump
 * read the same items without painting, so they show what was placed and not how it looks.
 */
#include "platform/report/Document.h"

#include <QPainter>

#include "platform/report/Fonts.h"

namespace report {

namespace {

// Painting works in tenths of a millimetre so that font sizes stay well above a pixel.
constexpr double kUnitsPerMm = 10.0;

QString mm(double value)
{
    // One decimal hides tiny floating-point differences in the listing: 12.04 gives 12.0.
    return QString::number(value, 'f', 1);
}

const char* typeName(PageItem::Type type)
{
    switch (type) {
    case PageItem::Type::Text:
        return "text";
    case PageItem::Type::Line:
        return "line";
    case PageItem::Type::Rectangle:
        return "rect";
    case PageItem::Type::Image:
        return "image";
    case PageItem::Type::Barcode:
        return "barcode";
    }
    return "?";
}

QRectF units(const QRectF& r)
{
    return { r.left() * kUnitsPerMm, r.top() * kUnitsPerMm, r.width() * kUnitsPerMm,
        r.height() * kUnitsPerMm };
}

} // namespace

void Document::paintPage(QPainter& painter, int index, double pixelsPerMm) const
{
    // A bad index throws std::out_of_range here, before the painter's state is touched.
    const Page& p = page(index);
    painter.save();
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The device turns points into its own pixels; the painter's scale then applies again.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    for (const PageItem& item : p.items) {
        switch (item.type) {
        case PageItem::Type::Text: {
            QFont f = qtFont(item.font);
            // A 12 point font on a 96 dpi device is set to 12 * 254 / 96 = 31.75 points. The
            // device makes that 31.75 * 96 / 72 = 42.3 units, the 4.23 mm that 12 points measure.
            f.setPointSizeF(item.font.size * 25.4 * kUnitsPerMm / deviceDpi);
            painter.setFont(f);
            painter.setPen(Qt::black);
            for (const TextLine& line : item.lines)
                painter.drawText(QPointF(line.x * kUnitsPerMm, line.baseline * kUnitsPerMm), line.text);
            break;
        }
        case PageItem::Type::Line: {
            painter.setPen(QPen(Qt::black, item.penWidth * kUnitsPerMm, Qt::SolidLine, Qt::FlatCap));
            const QRectF r = units(item.rect);
            // The longer side of the box gives the direction, and a square box gives a horizontal
            // line. The stroke runs through the middle of the box.
            if (item.rect.width() >= item.rect.height())
                painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            else
                painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            break;
        }
        case PageItem::Type::Rectangle:
            painter.setPen(QPen(Qt::black, item.penWidth * kUnitsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(units(item.rect));
            break;
        case PageItem::Type::Image: {
            if (item.image.isNull())
                break;
            const QRectF r = units(item.rect);
            if (item.stretchImage) {
                painter.drawImage(r, item.image);
            } else {
                // An image without a resolution is taken at 3780 dots per metre, so 378 pixels
                // become 100 mm.
                const double dpm = item.image.dotsPerMeterX() > 0 ? item.image.dotsPerMeterX() : 3780;
                const QSizeF natural(item.image.width() / dpm * 1000 * kUnitsPerMm,
                    item.image.height() / dpm * 1000 * kUnitsPerMm);
                painter.save();
                // The clip cuts off what reaches beyond the element's box; save and restore keep
                // it from the items that follow.
                painter.setClipRect(r);
                painter.drawImage(QRectF(r.topLeft(), natural), item.image);
                painter.restore();
            }
            break;
        }
        case PageItem::Type::Barcode: {
            int modules = 0;
            for (int w : item.bars)
                modules += w;
            // Without bars the division below would be by zero.
            if (modules == 0)
                break;
            const QRectF r = units(item.rect);
            // The modules fill the box's width: 110 modules in 55 mm are 5 units each.
            const double module = r.width() / modules;
            double x = r.left();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (size_t i = 0; i < item.bars.size(); ++i) {
                const double w = item.bars[i] * module;
                // Even entries are bars and odd ones spaces, which only move x on.
                if (i % 2 == 0)
                    painter.drawRect(QRectF(x, r.top(), w, r.height()));
                x += w;
            }
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
    painter.restore();
}

QImage Document::renderPage(int index, double dotsPerInch) const
{
    const double pixelsPerMm = dotsPerInch / 25.4;
    const QSizeF size = pageSizeMm();
    // Adding 0.5 rounds to the nearest pixel: 210 mm at 96 dpi is 793.7, so 794.
    QImage image(static_cast<int>(size.width() * pixelsPerMm + 0.5),
        static_cast<int>(size.height() * pixelsPerMm + 0.5), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
    // QImage derives its logical dpi from these values, and paintPage reads it back to size the
    // fonts.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index, pixelsPerMm);
    return image;
}

QString Document::dumpPage(int index) const
{
    QString out = QStringLiteral("page %1 of %2\n").arg(index + 1).arg(pageCount());
    for (const PageItem& item : page(index).items) {
        out += QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(QLatin1String(typeName(item.type)), item.name, mm(item.rect.left()),
                       mm(item.rect.top()), mm(item.rect.width()), mm(item.rect.height()));
        // Lines are joined by a vertical bar, so a memo of two lines reads "first|second".
        if (item.type == PageItem::Type::Text || item.type == PageItem::Type::Barcode) {
            QStringList texts;
            for (const TextLine& line : item.lines)
                texts.append(line.text);
            out += QStringLiteral(" \"%1\"").arg(texts.join(u'|'));
        } else if (item.type == PageItem::Type::Image) {
            out += item.image.isNull()
                ? QStringLiteral(" empty")
                : QStringLiteral(" %1x%2").arg(item.image.width()).arg(item.image.height());
        }
        out += u'\n';
    }
    return out;
}

QString Document::dump() const
{
    QString out;
    for (int i = 0; i < pageCount(); ++i)
        out += dumpPage(i);
    return out;
}

} // namespace report
