/*
 * Turns a Report and its pipelines into a Document of positioned page items. Report::run builds an
 * Engine for one run; runReport walks the rows and group breaks, printBand takes a band through
 * its handlers, and placeElements turns its elements into items at the running position m_y.
 * startPage can be triggered in the middle of a band, so m_y and page() must be read again after
 * anything is placed. Counters and sums live on the report's own bands and elements, so runs of
 * one Report must not overlap.
 */
#include <algorithm>
#include <cmath>

#include <QFile>

#include "platform/report/Code128.h"
#include "platform/report/Document.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"

namespace report {

// Lays a report out into a Document: walks the pipelines, runs the handlers and places each band
// instance on the page, breaking pages where a band does not fit.
class Engine {
public:
    Engine(Report& root, const PipelineRegistry& pipelines)
        : m_root(root)
        , m_pipelines(pipelines)
        , m_doc(root.page)
        , m_now(now())
    {
    }

    Document run();

private:
    // Body bands may start a new page and mark the page as having content. Frame bands, which
    // belong to the page's fixed parts, do neither themselves.
    enum class Mode { Body, Frame };

    // A page-count text filled in once the number of pages is known.
    struct Deferred {
        // 0-based; the number shown is page + 1.
        int page;
        // An index stays valid while the item vector grows, where a pointer could dangle.
        size_t item;
        const Element* element;
    };

    void resetCounters(Report& report);
    void runReport(Report& report, double x0, bool isRoot);
    void printRecord(Report& report, Pipeline* data, double x0);
    void printBand(Band& band, double x0, Pipeline* data, Mode mode);
    void placeElements(const std::vector<Element*>& elements, double start, double end, double x0,
        Pipeline* data, Mode mode);
    void startPage(bool first);
    void finishPage();
    Pipeline* pipelineOf(const Element& element, Pipeline* data) const;
    QString elementText(const Element& element, Pipeline* data) const;
    void accumulate(Report& report, Pipeline* data);
    void resetAggregates(const Band& band);
    void emitText(PageItem& item, const QString& text, const Element& element, bool stretch);

    Page& page() { return m_doc.pages().back(); }
    double sheetHeight() const { return m_root.page.sizeMm().height(); }

    Report& m_root;
    const PipelineRegistry& m_pipelines;
    Document m_doc;
    QDateTime m_now;
    // Next free position on the current page, in millimetres from the sheet's top.
    double m_y = 0;
    // Lowest position for body bands, above the bottom margin and the page footers.
    double m_bodyBottom = 0;
    // Breaks after the first page require this, so a band taller than the page goes onto a fresh
    // page and overruns it instead of leaving an empty page behind.
    bool m_pageHasBody = false;
    // Set while page headers, column headers and page footers are placed. Sub-reports inside a
    // frame band print in Mode::Body, and without this flag they could start a page from within
    // startPage.
    bool m_inFrame = false;
    std::vector<Deferred> m_deferred;
};

namespace {

std::vector<Band*> bandsOf(const Report& report, BandKind kind)
{
    std::vector<Band*> out;
    for (const auto& b : report.bands())
        if (b->kind() == kind)
            out.push_back(b.get());
    return out;
}

// Covers the report's own bands and group bands only. Aggregates inside a sub-report belong to
// that sub-report's runReport call.
std::vector<Element*> aggregatesOf(const Report& report)
{
    std::vector<Element*> out;
    const auto scan = [&](const Band& b) {
        for (const auto& e : b.elements())
            if (e->kind() == ElementKind::Aggregate)
                out.push_back(e.get());
    };
    for (const auto& b : report.bands())
        scan(*b);
    for (const auto& g : report.groups()) {
        scan(g->header());
        scan(g->footer());
    }
    return out;
}

QString defaultDateFormat(SystemValue value)
{
    switch (value) {
    case SystemValue::PrintDate:
        return QStringLiteral("dd/mm/yyyy");
    case SystemValue::PrintTime:
        return QStringLiteral("hh:nn:ss");
    default:
        return QStringLiteral("dd/mm/yyyy hh:nn:ss");
    }
}

QString pageCountText(const Element& element, int page, int count)
{
    if (element.systemValue == SystemValue::PageCount)
        return QString::number(count);
    // Here displayFormat is a pattern in which %1 is the page and %2 the count. Page 2 of 5 gives
    // "Página 2 de 5" by default.
    const QString pattern
        = element.displayFormat.isEmpty() ? QStringLiteral("Página %1 de %2") : element.displayFormat;
    return pattern.arg(page).arg(count);
}

} // namespace

Document Report::run(const PipelineRegistry& pipelines)
{
    Engine engine(*this, pipelines);
    Document doc = engine.run();
    return doc;
}

Document Engine::run()
{
    resetCounters(m_root);
    m_root.m_pageNumber = 0;
    runReport(m_root, m_root.page.marginLeft, true);
    const int count = m_doc.pageCount();
    for (const Deferred& d : m_deferred) {
        PageItem& item = m_doc.pages()[static_cast<size_t>(d.page)].items[d.item];
        // The item's rect is in page coordinates by now. emitText replaces the empty line placed
        // during layout and aligns the text, whose width is known only now.
        emitText(item, pageCountText(*d.element, d.page + 1, count), *d.element, false);
    }
    // An empty root pipeline with printIfEmpty off produces no page, and then afterPrint is not
    // called.
    if (m_root.afterPrint && count > 0)
        m_root.afterPrint(m_root);
    // This empties the engine's document, so an Engine serves a single run.
    return std::move(m_doc);
}

// Clears what an earlier run left behind, down through the sub-reports. Band counts are not
// cleared by runReport, so m_count of a sub-report's band goes on rising over all its instances in
// one run, while its aggregates start again each time.
void Engine::resetCounters(Report& report)
{
    const auto reset = [&](Band& b) {
        b.m_count = 0;
        b.m_countOnPage = 0;
        for (const auto& e : b.elements()) {
            e->m_sum = 0;
            e->m_count = 0;
            if (e->subReport())
                resetCounters(*e->subReport());
        }
    };
    for (const auto& b : report.m_bands)
        reset(*b);
    for (const auto& g : report.m_groups) {
        reset(g->header());
        reset(g->footer());
    }
}

// x0 is the left edge in millimetres: the page margin for the root, with the sub-report element's
// left added for a nested report. The root's title and column headers come from startPage; a
// sub-report prints its own here, in the flow.
void Engine::runReport(Report& report, double x0, bool isRoot)
{
    Pipeline* data = report.pipelineName.isEmpty() ? nullptr : &m_pipelines.get(report.pipelineName);
    if (data)
        data->first();
    // With no rows, groups and details are left out, but a report that goes on still prints its
    // titles and Summary bands.
    const bool empty = data && data->eof();
    for (Element* e : aggregatesOf(report)) {
        e->m_sum = 0;
        e->m_count = 0;
    }

    if (isRoot) {
        if (empty && !report.printIfEmpty)
            return;
        // Runs before startPage, so changes the handler makes to bands already count for the first
        // page's headers and footer space.
        if (report.beforePrint)
            report.beforePrint(report);
        startPage(true);
    } else {
        for (Band* b : bandsOf(report, BandKind::Title))
            printBand(*b, x0, data, Mode::Body);
        for (Band* b : bandsOf(report, BandKind::ColumnHeader))
            printBand(*b, x0, data, Mode::Body);
    }

    const auto& groups = report.m_groups;
    if (!data) {
        // Without a pipeline the record's bands print exactly once.
        printRecord(report, nullptr, x0);
    } else if (!empty) {
        std::vector<QVariant> current(groups.size());
        bool firstRow = true;
        while (true) {
            // Headers of every group from the outermost one whose value changed.
            size_t level = groups.size();
            for (size_t g = 0; g < groups.size(); ++g) {
                const QVariant value = data->fieldValue(groups[g]->field);
                if (firstRow || value != current[g]) {
                    level = std::min(level, g);
                }
            }
            // With groups country and city, a new city gives level 1 and prints only the city
            // header. A new country gives level 0 and prints both, even if the city's value is the
            // same.
            for (size_t g = level; g < groups.size(); ++g) {
                current[g] = data->fieldValue(groups[g]->field);
                // The first row's headers stay on the page already begun.
                if (groups[g]->newPage && !firstRow && m_pageHasBody)
                    startPage(false);
                printBand(groups[g]->header(), x0, data, Mode::Body);
            }
            firstRow = false;
            printRecord(report, data, x0);
            data->next();
            // Checked before the group values are compared, since there is no next row to compare
            // with. The last footers print after the loop.
            if (data->eof())
                break;
            size_t breakLevel = groups.size();
            for (size_t g = 0; g < groups.size(); ++g)
                if (data->fieldValue(groups[g]->field) != current[g]) {
                    breakLevel = g;
                    break;
                }
            if (breakLevel < groups.size()) {
                // Footers see the group's last row.
                data->prior();
                // Closes the innermost group first. The test uses g before the decrement, so with
                // two groups and breakLevel 0 it visits 1, then 0, and stops.
                for (size_t g = groups.size(); g-- > breakLevel;)
                    printBand(groups[g]->footer(), x0, data, Mode::Body);
                // Back to the row that caused the break, which the next pass prints.
                data->next();
            }
        }
        for (size_t g = groups.size(); g-- > 0;)
            printBand(groups[g]->footer(), x0, data, Mode::Body);
    }

    // Aggregates here still hold totals for the whole report, because resetAggregates leaves
    // Summary bands alone.
    for (Band* b : bandsOf(report, BandKind::Summary))
        printBand(*b, x0, data, Mode::Body);

    if (isRoot)
        finishPage();
}

void Engine::printRecord(Report& report, Pipeline* data, double x0)
{
    for (Band* b : bandsOf(report, BandKind::Detail))
        printBand(*b, x0, data, Mode::Body);
    for (Band* b : bandsOf(report, BandKind::SubDetail)) {
        Pipeline& rows = m_pipelines.get(b->pipelineName);
        // The band's own pipeline is rewound for every master record, and the band prints once per
        // row.
        for (rows.first(); !rows.eof(); rows.next())
            printBand(*b, x0, &rows, Mode::Body);
    }
    // Added after the bands have printed. With values 10 and 20, a sum in a Detail band shows 0,
    // then 10. A record whose first band starts a new page counts towards that page's footer, not
    // the previous one's.
    if (data)
        accumulate(report, data);
}

void Engine::accumulate(Report& report, Pipeline* data)
{
    for (Element* e : aggregatesOf(report)) {
        // Every record counts, while a sum skips nulls: 10, null and 5 give a count of 3 and a sum
        // of 15.
        ++e->m_count;
        if (e->function == AggregateFunction::Sum && !e->field.isEmpty()) {
            const QVariant v = pipelineOf(*e, data)->fieldValue(e->field);
            if (!v.isNull())
                e->m_sum += v.toDouble();
        }
    }
}

// Group and page footers start again once printed, so they cover one group or one page. Aggregates
// in other bands run on until the report is next started.
void Engine::resetAggregates(const Band& band)
{
    if (band.kind() != BandKind::GroupFooter && band.kind() != BandKind::PageFooter)
        return;
    for (const auto& e : band.elements())
        if (e->kind() == ElementKind::Aggregate) {
            e->m_sum = 0;
            e->m_count = 0;
        }
}

// Closes the current page, unless this is the first, and opens the next. Page number, per-page
// counters and body limits are set before the header bands print, because their handlers and texts
// can read them.
void Engine::startPage(bool first)
{
    if (!first)
        finishPage();
    m_doc.pages().emplace_back();
    m_root.m_pageNumber = m_doc.pageCount();
    const PageSetup& setup = m_root.page;
    m_y = setup.marginTop;
    double footer = 0;
    for (Band* b : bandsOf(m_root, BandKind::PageFooter))
        if (b->visible)
            footer += b->height;
    // A 297 mm sheet with a 10 mm bottom margin and 8 mm of footers lets the body reach down to
    // 279 mm.
    m_bodyBottom = sheetHeight() - setup.marginBottom - footer;
    m_pageHasBody = false;
    const auto reset = [](Band& b) { b.m_countOnPage = 0; };
    // The lambda calls itself for nested sub-reports, so it needs a named std::function.
    std::function<void(Report&)> resetAll = [&](Report& r) {
        for (const auto& b : r.m_bands) {
            reset(*b);
            for (const auto& e : b->elements())
                if (e->subReport())
                    resetAll(*e->subReport());
        }
        for (const auto& g : r.m_groups) {
            reset(g->header());
            reset(g->footer());
        }
    };
    resetAll(m_root);

    m_inFrame = true;
    // Frame bands get no pipeline of their own; pipelineOf falls back to the root's.
    for (Band* b : bandsOf(m_root, BandKind::PageHeader))
        printBand(*b, m_root.page.marginLeft, nullptr, Mode::Frame);
    m_inFrame = false;
    // Titles stand on the first page between page headers and column headers. Mode::Frame keeps
    // them from counting as body, so a first detail with newPageBefore stays on their page.
    if (first)
        for (Band* b : bandsOf(m_root, BandKind::Title))
            printBand(*b, m_root.page.marginLeft, nullptr, Mode::Frame);
    m_inFrame = true;
    for (Band* b : bandsOf(m_root, BandKind::ColumnHeader))
        printBand(*b, m_root.page.marginLeft, nullptr, Mode::Frame);
    m_inFrame = false;
}

// Sets the page footers against the bottom margin, wherever the body ended. The beforePrint
// handlers of all footers run first, since they may change visible or height and the starting
// position depends on the total height.
void Engine::finishPage()
{
    const std::vector<Band*> footers = bandsOf(m_root, BandKind::PageFooter);
    std::vector<Band*> shown;
    double height = 0;
    for (Band* b : footers) {
        if (b->beforePrint)
            b->beforePrint(*b);
        if (b->visible) {
            shown.push_back(b);
            height += b->height;
        }
    }
    m_y = sheetHeight() - m_root.page.marginBottom - height;
    m_inFrame = true;
    for (Band* b : shown) {
        std::vector<Element*> elements;
        for (const auto& e : b->elements())
            if (e->visible)
                elements.push_back(e.get());
        placeElements(elements, 0, b->height, m_root.page.marginLeft, nullptr, Mode::Frame);
        m_y += b->height;
        ++b->m_countOnPage;
        ++b->m_count;
        resetAggregates(*b);
        if (b->afterPrint)
            b->afterPrint(*b);
    }
    m_inFrame = false;
}

// The element's own pipeline comes first, then the band's rows, then the root's pipeline. The last
// case serves bands printed without data, such as page headers, and throws if the root names no
// pipeline.
Pipeline* Engine::pipelineOf(const Element& element, Pipeline* data) const
{
    if (!element.pipelineName.isEmpty())
        return &m_pipelines.get(element.pipelineName);
    if (!data) {
        if (m_root.pipelineName.isEmpty())
            throw Error(QStringLiteral("Element %1 reads field %2 without a pipeline")
                            .arg(element.name(), element.field));
        return &m_pipelines.get(m_root.pipelineName);
    }
    return data;
}

QString Engine::elementText(const Element& e, Pipeline* data) const
{
    switch (e.kind()) {
    case ElementKind::Label:
        return e.caption;
    case ElementKind::Memo:
        return e.lines.join(u'\n');
    case ElementKind::DataText:
    case ElementKind::FieldMemo: {
        Pipeline* p = pipelineOf(e, data);
        // An edit mask wins over displayFormat and is applied to the field's text as read without
        // a format.
        if (!e.editMask.isEmpty())
            return formatMasked(e.editMask, p->fieldText(e.field, QString()));
        return p->fieldText(e.field, e.displayFormat);
    }
    case ElementKind::Barcode:
        return e.field.isEmpty() ? e.caption : pipelineOf(e, data)->fieldText(e.field, QString());
    case ElementKind::Aggregate:
        return e.function == AggregateFunction::Count ? formatValue(e.m_count, e.displayFormat)
                                                      : formatValue(e.m_sum, e.displayFormat);
    case ElementKind::SystemValue:
        switch (e.systemValue) {
        case SystemValue::PrintDate:
        case SystemValue::PrintTime:
        case SystemValue::PrintDateTime:
            // m_now is taken once per run, so dates and times agree on all pages.
            return formatValue(
                m_now, e.displayFormat.isEmpty() ? defaultDateFormat(e.systemValue) : e.displayFormat);
        case SystemValue::PageNumber:
            return QString::number(m_root.m_pageNumber);
        case SystemValue::PageCount:
        case SystemValue::PageNofM:
            // The count is not known during layout; run() fills the text in at the end.
            return {};
        }
        break;
    default:
        break;
    }
    return {};
}

// Splits the text into lines and places them from item.rect, in whatever coordinates it has:
// offsets within the band from placeElements, page positions from run(). Only memos are split;
// other kinds stay one line and are not cut to the box.
void Engine::emitText(PageItem& item, const QString& text, const Element& e, bool stretch)
{
    const bool multiLine = e.kind() == ElementKind::Memo || e.kind() == ElementKind::FieldMemo;
    QStringList lines;
    if (multiLine && e.wordWrap)
        lines = wrapText(e.font, text, e.width);
    else if (multiLine)
        lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    else
        lines = QStringList { text };
    const double lineHeight = lineHeightMm(e.font);
    const double ascent = ascentMm(e.font);
    if (stretch) {
        // The box can grow but never shrink; placeElements takes the growth from the new height.
        item.rect.setHeight(std::max(item.rect.height(), lines.size() * lineHeight));
    } else if (multiLine) {
        // Only whole lines that fit are kept, but at least one. A 12 mm box with 4 mm lines takes
        // 3, and the 1e-6 keeps a quotient of 2.9999999 from being floored to 2.
        const auto fit = std::max<qsizetype>(
            1, static_cast<qsizetype>(std::floor(item.rect.height() / lineHeight + 1e-6)));
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    // run() calls this a second time on page-count items, which already hold a line.
    item.lines.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextLine line;
        line.text = lines.at(i);
        const double w = textWidthMm(e.font, line.text);
        switch (e.alignment) {
        case Alignment::Left:
            line.x = item.rect.left();
            break;
        case Alignment::Center:
            line.x = item.rect.left() + (item.rect.width() - w) / 2;
            break;
        case Alignment::Right:
            line.x = item.rect.right() - w;
            break;
        }
        line.baseline = item.rect.top() + ascent + static_cast<double>(i) * lineHeight;
        item.lines.push_back(line);
    }
}

// Counters rise only after the band is placed, so beforePrint sees how many instances came before.
// A band that is hidden, even by its own handler, is not counted and gets no afterPrint.
void Engine::printBand(Band& band, double x0, Pipeline* data, Mode mode)
{
    // A band that cannot fit moves to the next page before its handler runs, so that the handler sees
    // the counters of the page it prints on. Growth found after the handler breaks the page later.
    if (mode == Mode::Body && !m_inFrame && band.visible && m_pageHasBody) {
        double nominal = band.height;
        // Only the part above the topmost sub-report has to fit, as the band can break there: a 50
        // mm band with a sub-report at 8 mm needs 8 mm.
        for (const auto& e : band.elements())
            if (e->visible && e->kind() == ElementKind::SubReport)
                nominal = std::min(nominal, e->top);
        // The tolerance keeps a band that ends exactly at the limit on this page despite rounding
        // in m_y.
        if (m_y + nominal > m_bodyBottom + 1e-9)
            startPage(false);
    }
    if (band.beforePrint)
        band.beforePrint(band);
    if (!band.visible)
        return;
    // Tested after the handler, which may therefore set newPageBefore for this instance.
    if (mode == Mode::Body && band.newPageBefore && m_pageHasBody)
        startPage(false);

    std::vector<Element*> subs;
    std::vector<Element*> others;
    for (const auto& e : band.elements()) {
        if (!e->visible)
            continue;
        (e->kind() == ElementKind::SubReport ? subs : others).push_back(e.get());
    }
    // Stable, so sub-reports with the same top print in element order.
    std::stable_sort(
        subs.begin(), subs.end(), [](const Element* a, const Element* b) { return a->top < b->top; });

    // The band is cut at each sub-report: the elements above it, the sub-report's own bands in the
    // flow, then the elements below it.
    std::vector<std::vector<Element*>> segments(subs.size() + 1);
    for (Element* e : others) {
        size_t segment = 0;
        for (size_t s = 0; s < subs.size(); ++s) {
            if (subs[s]->top > e->top)
                break;
            // For a sub-report at 10 mm with height 5, an element at 12 lies beside it and goes
            // into the segment before it, while one at 15 goes into the segment after it.
            segment = e->top < subs[s]->top + subs[s]->height ? s : s + 1;
        }
        segments[segment].push_back(e);
    }
    for (size_t s = 0; s <= subs.size(); ++s) {
        const double start = s == 0 ? 0 : subs[s - 1]->top + subs[s - 1]->height;
        const double end = s < subs.size() ? subs[s]->top : band.height;
        // The maximum prevents a negative height where a sub-report reaches past the next one or
        // past the band. One ending at 25 in a 10 mm band leaves a last segment of height 0.
        placeElements(segments[s], start, std::max(start, end), x0, data, mode);
        if (s < subs.size()) {
            const int pageBefore = m_doc.pageCount();
            const double yBefore = m_y;
            runReport(*subs[s]->subReport(), x0 + subs[s]->left, false);
            // Keeps the designed space when a sub-report prints less than its height; with stretch
            // set, what follows moves up. After a page break yBefore belongs to another page and
            // must not be used.
            if (m_doc.pageCount() == pageBefore && !subs[s]->stretch)
                m_y = std::max(m_y, yBefore + subs[s]->height);
        }
    }

    ++band.m_countOnPage;
    ++band.m_count;
    resetAggregates(band);
    if (band.afterPrint)
        band.afterPrint(band);
}

// Places one slice of a band, from start to end in the band's design. Items are built at offsets
// from the slice's top, then the final height decides on a page break, and only then do they get
// page positions. A slice always stays on one page.
void Engine::placeElements(
    const std::vector<Element*>& elements, double start, double end, double x0, Pipeline* data, Mode mode)
{
    // Build the items at band offsets first: stretching texts push the elements below them down.
    struct Placed {
        Element* element;
        PageItem item;
        double growth = 0;
        double shift = 0;
        bool deferred = false;
    };
    std::vector<Placed> placed;
    placed.reserve(elements.size());
    for (Element* e : elements) {
        Placed p { e, {}, 0, 0, false };
        PageItem& item = p.item;
        item.name = e->name();
        item.font = e->font;
        item.penWidth = e->penWidth;
        item.rect = QRectF(x0 + e->left, e->top - start, e->width, e->height);
        switch (e->kind()) {
        case ElementKind::Line:
            item.type = PageItem::Type::Line;
            break;
        case ElementKind::Rectangle:
            item.type = PageItem::Type::Rectangle;
            break;
        case ElementKind::Image: {
            item.type = PageItem::Type::Image;
            item.stretchImage = e->stretchImage;
            // A fixed picture wins over the field, and the field over the file.
            if (!e->picture.isNull()) {
                item.image = e->picture;
            } else if (!e->field.isEmpty()) {
                const QVariant v = pipelineOf(*e, data)->fieldValue(e->field);
                if (!v.isNull())
                    item.image.loadFromData(v.toByteArray());
            } else if (!e->imageFile.isEmpty()) {
                // The file is read again only when its name changes, not for each record. A failed
                // load is remembered in the same way.
                if (e->m_loadedFile != e->imageFile) {
                    e->m_filePicture = QImage(e->imageFile);
                    e->m_loadedFile = e->imageFile;
                }
                item.image = e->m_filePicture;
            }
            break;
        }
        case ElementKind::Barcode: {
            item.type = PageItem::Type::Barcode;
            const QString text = elementText(*e, data);
            item.bars = code128(text);
            item.lines.push_back(TextLine { text, item.rect.left(), item.rect.bottom() });
            break;
        }
        case ElementKind::SubReport:
            continue;
        default: {
            item.type = PageItem::Type::Text;
            const bool stretch
                = e->stretch && (e->kind() == ElementKind::Memo || e->kind() == ElementKind::FieldMemo);
            emitText(item, elementText(*e, data), *e, stretch);
            p.growth = item.rect.height() - e->height;
            p.deferred = e->kind() == ElementKind::SystemValue
                && (e->systemValue == SystemValue::PageCount || e->systemValue == SystemValue::PageNofM);
            break;
        }
        }
        placed.push_back(std::move(p));
    }
    // An element lying wholly below a grown one moves down with it.
    double extra = 0;
    for (Placed& p : placed) {
        // A memo at 2 mm with height 5 that grows by 7 moves an element at 8 down by 7. One at 4
        // is beside the memo and stays.
        for (const Placed& q : placed)
            if (q.growth > 0 && q.element->top + q.element->height <= p.element->top)
                p.shift = std::max(p.shift, q.shift + q.growth);
    }
    for (const Placed& p : placed)
        extra = std::max(extra, p.shift + p.growth);
    double height = end - start + extra;
    // Covers a grown text designed to reach below the slice: in a 10 mm slice, a memo at 8 with
    // height 5 and growth 7 ends at 20, more than 10 + 7.
    for (const Placed& p : placed)
        if (p.growth > 0)
            height = std::max(height, p.item.rect.bottom() + p.shift);

    if (mode == Mode::Body && !m_inFrame && m_y + height > m_bodyBottom + 1e-9 && m_pageHasBody)
        startPage(false);

    // Read after the possible page break, which changes m_y; page() below then also means the new
    // page.
    const double y = m_y;
    for (Placed& p : placed) {
        const double dy = y + p.shift;
        p.item.rect.translate(0, dy);
        for (TextLine& line : p.item.lines)
            line.baseline += dy;
        page().items.push_back(std::move(p.item));
        // Recorded right after the push, so the last index is this item's.
        if (p.deferred)
            m_deferred.push_back(Deferred { m_doc.pageCount() - 1, page().items.size() - 1, p.element });
    }
    m_y += height;
    if (mode == Mode::Body && !m_inFrame)
        m_pageHasBody = true;
}

} // namespace report
