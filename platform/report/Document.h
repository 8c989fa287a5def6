#pragma once

#include <vector>

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "platform/report/Report.h"

class QPainter;

namespace report {

// One line of text placed on the page: left end of its baseline, in millimetres.
struct TextLine {
    QString text;
    double x = 0;
    double baseline = 0;
};

// Something painted on a page, positioned in millimetres from the sheet's top left corner.
struct PageItem {
    enum class Type { Text, Line, Rectangle, Image, Barcode };
    Type type = Type::Text;
    QString name; // the element's name
    QRectF rect;
    Font font;
    std::vector<TextLine> lines; // Text; also the bar code's text
    double penWidth = 0.2;
    QImage image;
    bool stretchImage = false;
    std::vector<int> bars; // Barcode: alternating bar and space widths in modules, bar first
};

struct Page {
    std::vector<PageItem> items;
};

// A report laid out into pages. The preview, the printer and PDF files all paint these same pages.
class Document {
public:
    Document() = default;
    explicit Document(PageSetup page)
        : m_page(page)
    {
    }

    const PageSetup& pageSetup() const { return m_page; }
    QSizeF pageSizeMm() const { return m_page.sizeMm(); }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& page(int index) const { return m_pages.at(static_cast<size_t>(index)); }

    // Paints page index (0-based) with the painter's current origin at the sheet's top left corner,
    // pixelsPerMm device pixels to the millimetre (a preview zoom of 100 % on a 96 dpi screen is 96 / 25.4).
    void paintPage(QPainter& painter, int index, double pixelsPerMm) const;
    // The page as an image at the resolution given, white background.
    QImage renderPage(int index, double dotsPerInch) const;

    // A text listing of the page's items (kind, name, position and size in millimetres, text) for tests.
    QString dumpPage(int index) const;
    QString dump() const;

    std::vector<Page>& pages() { return m_pages; }

private:
    PageSetup m_page;
    std::vector<Page> m_pages;
};

} // namespace report
