/*
 * Builds and searches the tree of a report: bands hold elements, groups hold a header and a footer
 * band, and a sub-report element holds a whole report of its own. Searches by name walk this tree
 * through forEachBand() and call themselves on nested reports. Page sizes and the replaceable
 * clock behind now() are worked out here too.
 */
#include "platform/report/Report.h"

#include <utility>

#include "platform/report/Document.h"

namespace report {

namespace {

std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

std::function<QDateTime()> setClock(std::function<QDateTime()> clock)
{
    // Handing back the old function lets a caller install it again later.
    return std::exchange(clockFunction(), std::move(clock));
}

QDateTime now()
{
    return clockFunction() ? clockFunction()() : QDateTime::currentDateTime();
}

QSizeF PageSetup::portraitSizeMm() const
{
    switch (paper) {
    case PaperSize::A4:
        return { 210, 297 };
    case PaperSize::Letter:
        return { 215.9, 279.4 };
    case PaperSize::Custom:
        // Leaves the switch for the return below, which gives the custom size as entered.
        break;
    }
    return { customWidth, customHeight };
}

QSizeF PageSetup::sizeMm() const
{
    const QSizeF s = portraitSizeMm();
    // A4 in landscape gives 297 by 210; a custom size is swapped the same way.
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

Element::Element(ElementKind kind, QString name)
    : m_kind(kind)
    , m_name(std::move(name))
{
    // Only this kind gets a nested report, so subReport() is null for all others, and the searches
    // below rely on that.
    if (kind == ElementKind::SubReport)
        m_subReport = std::make_unique<Report>(m_name);
}

// Defined here because Report is only forward-declared where the header defines Element, and the
// unique_ptr needs the full type to delete it.
Element::~Element() = default;

Band::Band(BandKind kind, QString name, double height)
    : height(height)
    , m_kind(kind)
    , m_name(std::move(name))
{
}

Element& Band::add(
    ElementKind kind, const QString& name, double left, double top, double width, double height)
{
    auto element = std::make_unique<Element>(kind, name);
    element->left = left;
    element->top = top;
    element->width = width;
    element->height = height;
    m_elements.push_back(std::move(element));
    // Elements are held by pointer, so this reference survives later additions, until the element
    // is removed. Names are not checked for duplicates; element() finds the first.
    return *m_elements.back();
}

Element* Band::element(const QString& name) const
{
    for (const auto& e : m_elements)
        if (e->name().compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

bool Band::remove(const QString& elementName)
{
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it)
        if ((*it)->name().compare(elementName, Qt::CaseInsensitive) == 0) {
            // Erasing invalidates the iterator, so the loop must not go on after this.
            m_elements.erase(it);
            return true;
        }
    return false;
}

// m_name is declared before the two bands and so is set before their names are built from it:
// "Customer" gives "CustomerHeader" and "CustomerFooter". Both bands start with height 0.
Group::Group(QString name, QString field)
    : field(std::move(field))
    , m_name(std::move(name))
    , m_header(std::make_unique<Band>(BandKind::GroupHeader, m_name + QStringLiteral("Header"), 0))
    , m_footer(std::make_unique<Band>(BandKind::GroupFooter, m_name + QStringLiteral("Footer"), 0))
{
}

Report::Report(QString name)
    : name(std::move(name))
{
}

Report::~Report() = default;

Band& Report::addBand(BandKind kind, const QString& bandName, double height)
{
    // Group bands belong to a Group, which holds the field they break on; one added here would
    // have none.
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        throw Error(QStringLiteral("Band %1: group bands are made with their group").arg(bandName));
    m_bands.push_back(std::make_unique<Band>(kind, bandName, height));
    return *m_bands.back();
}

Group& Report::addGroup(
    const QString& groupName, const QString& field, const QString& headerName, const QString& footerName)
{
    auto group = std::make_unique<Group>(groupName, field);
    if (!headerName.isEmpty())
        group->header().setName(headerName);
    if (!footerName.isEmpty())
        group->footer().setName(footerName);
    m_groups.push_back(std::move(group));
    return *m_groups.back();
}

namespace {

// Visits the plain bands first, then each group's header and footer, and stops as soon as visit
// returns true.
template<typename Visit> bool forEachBand(const Report& report, Visit&& visit)
{
    for (const auto& b : report.bands())
        if (visit(*b))
            return true;
    for (const auto& g : report.groups())
        if (visit(g->header()) || visit(g->footer()))
            return true;
    return false;
}

} // namespace

Band* Report::band(const QString& bandName) const
{
    Band* found = nullptr;
    forEachBand(*this, [&](const Band& b) {
        // A band's own name is tried before its sub-reports, but these come before the next band.
        // With equal names, a band nested in an earlier band therefore wins over a later one of
        // this report.
        if (b.name().compare(bandName, Qt::CaseInsensitive) == 0)
            found = const_cast<Band*>(&b);
        else
            for (const auto& e : b.elements())
                if (e->subReport() && (found = e->subReport()->band(bandName)))
                    break;
        return found != nullptr;
    });
    return found;
}

Element* Report::element(const QString& elementName) const
{
    Element* found = nullptr;
    forEachBand(*this, [&](const Band& b) {
        for (const auto& e : b.elements()) {
            // A sub-report element whose own name matches is returned itself; its nested report is
            // searched only when the name differs.
            if (e->name().compare(elementName, Qt::CaseInsensitive) == 0)
                found = e.get();
            else if (e->subReport())
                found = e->subReport()->element(elementName);
            if (found)
                break;
        }
        return found != nullptr;
    });
    return found;
}

// Looks at this report's own groups only and does not enter sub-reports, unlike band() and
// element().
Group* Report::group(const QString& groupName) const
{
    for (const auto& g : m_groups)
        if (g->name().compare(groupName, Qt::CaseInsensitive) == 0)
            return g.get();
    return nullptr;
}

Element& Report::get(const QString& elementName) const
{
    Element* e = element(elementName);
    if (!e)
        throw Error(QStringLiteral("Element %1 not found in report %2").arg(elementName, name));
    return *e;
}

Document Report::run()
{
    // An empty registry, in which find() gives nullptr for every name and get() throws.
    const PipelineRegistry none;
    return run(none);
}

} // namespace report
