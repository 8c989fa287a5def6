/*
 * Turns a report tree into XML text and builds the tree again from such text. Writing recurses:
 * writeReport emits the page, the bands and the groups, writeBandBody hands each element to
 * writeElement, and that calls writeReport again for a sub-report. Reader follows the same path on
 * a forward-moving stream and throws at the first fault. Both directions share the name tables.
 * The writer leaves out many attributes that hold their default and the reader puts the same
 * default back, so a default changed on one side has to change on the other.
 */
#include "platform/report/ReportXml.h"

#include <array>
#include <utility>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

template<typename E, size_t N> using Names = std::array<std::pair<E, const char*>, N>;

// These texts are the stored format. Renaming one makes choice() reject definitions written
// earlier with "unknown kind", and a new enumerator needs an entry here before it can be written
// and read back.
constexpr Names<BandKind, 7> kBandKinds { {
    { BandKind::Title, "title" },
    { BandKind::PageHeader, "pageHeader" },
    { BandKind::ColumnHeader, "columnHeader" },
    { BandKind::Detail, "detail" },
    { BandKind::SubDetail, "subDetail" },
    { BandKind::PageFooter, "pageFooter" },
    { BandKind::Summary, "summary" },
} };

constexpr Names<ElementKind, 11> kElementKinds { {
    { ElementKind::Label, "label" },
    { ElementKind::DataText, "dataText" },
    { ElementKind::Memo, "memo" },
    { ElementKind::FieldMemo, "fieldMemo" },
    { ElementKind::Image, "image" },
    { ElementKind::Line, "line" },
    { ElementKind::Rectangle, "rectangle" },
    { ElementKind::SystemValue, "system" },
    { ElementKind::Barcode, "barcode128" },
    { ElementKind::SubReport, "subReport" },
    { ElementKind::Aggregate, "aggregate" },
} };

constexpr Names<SystemValue, 6> kSystemValues { {
    { SystemValue::PrintDate, "printDate" },
    { SystemValue::PrintTime, "printTime" },
    { SystemValue::PrintDateTime, "printDateTime" },
    { SystemValue::PageNumber, "pageNumber" },
    { SystemValue::PageCount, "pageCount" },
    { SystemValue::PageNofM, "pageNofM" },
} };

constexpr Names<AggregateFunction, 2> kFunctions { { { AggregateFunction::Sum, "sum" },
    { AggregateFunction::Count, "count" } } };
constexpr Names<Alignment, 3> kAlignments { { { Alignment::Left, "left" }, { Alignment::Center, "center" },
    { Alignment::Right, "right" } } };
constexpr Names<PaperSize, 3> kPapers { { { PaperSize::A4, "A4" }, { PaperSize::Letter, "Letter" },
    { PaperSize::Custom, "custom" } } };
constexpr Names<Orientation, 2> kOrientations { { { Orientation::Portrait, "portrait" },
    { Orientation::Landscape, "landscape" } } };

// Scans the table and gives an empty string for a value it does not list. An element kind without
// an entry would thus be written with an empty kind, which readBand refuses.
template<typename E, size_t N> QString nameOf(const Names<E, N>& names, E value)
{
    for (const auto& [v, n] : names)
        if (v == value)
            return QString::fromLatin1(n);
    return {};
}

// Ten significant digits hide binary noise: 6.35 is written as 6.35, not 6.3499999999999996. The
// separator is a point whatever the locale, and real() parses the same form, so "6,35" would throw
// there.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// ---- writing

void writeBandBody(QXmlStreamWriter& w, const Band& band);
// Declared ahead because the calls form a circle: writeReport, writeBandBody, writeElement and,
// for a sub-report, writeReport again.
void writeReport(QXmlStreamWriter& w, const Report& report);

void writeElement(QXmlStreamWriter& w, const Element& e)
{
    // Attributes have to be written before the first child, since the stream writer closes the
    // start tag as soon as content follows. New attributes go above the loop over the lines.
    w.writeStartElement(QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("kind"), nameOf(kElementKinds, e.kind()));
    w.writeAttribute(QStringLiteral("name"), e.name());
    w.writeAttribute(QStringLiteral("left"), number(e.left));
    w.writeAttribute(QStringLiteral("top"), number(e.top));
    w.writeAttribute(QStringLiteral("width"), number(e.width));
    w.writeAttribute(QStringLiteral("height"), number(e.height));
    const auto text = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            w.writeAttribute(QLatin1String(name), value);
    };
    // byDefault has to equal the default readElement passes for the same name. For "visible" the
    // default is true, so a visible element writes nothing and a hidden one writes "false".
    const auto flag = [&](const char* name, bool value, bool byDefault) {
        if (value != byDefault)
            w.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    };
    flag("visible", e.visible, true);
    if (e.tag != 0)
        w.writeAttribute(QStringLiteral("tag"), QString::number(e.tag));
    text("caption", e.caption);
    // A default-constructed Font is the reference here and in readElement. Changing Font's initial
    // size therefore also changes how stored elements without a fontSize come out.
    const Font defaults;
    if (e.font.family != defaults.family)
        w.writeAttribute(QStringLiteral("fontFamily"), e.font.family);
    if (e.font.size != defaults.size)
        w.writeAttribute(QStringLiteral("fontSize"), number(e.font.size));
    flag("bold", e.font.bold, false);
    flag("italic", e.font.italic, false);
    flag("underline", e.font.underline, false);
    if (e.alignment != Alignment::Left)
        w.writeAttribute(QStringLiteral("align"), nameOf(kAlignments, e.alignment));
    flag("wordWrap", e.wordWrap, false);
    flag("stretch", e.stretch, false);
    text("pipeline", e.pipelineName);
    text("field", e.field);
    text("format", e.displayFormat);
    text("mask", e.editMask);
    if (e.kind() == ElementKind::SystemValue)
        w.writeAttribute(QStringLiteral("value"), nameOf(kSystemValues, e.systemValue));
    if (e.kind() == ElementKind::Aggregate)
        w.writeAttribute(QStringLiteral("function"), nameOf(kFunctions, e.function));
    text("file", e.imageFile);
    flag("stretchImage", e.stretchImage, false);
    // The exact comparison works because readElement falls back to the same literal, so a pen that
    // was left out comes back equal. Both places have to change together.
    if (e.penWidth != 0.2)
        w.writeAttribute(QStringLiteral("pen"), number(e.penWidth));
    // One child per entry, empty entries included, so the number and order of the lines survive.
    for (const QString& line : e.lines)
        w.writeTextElement(QStringLiteral("line"), line);
    if (e.subReport())
        writeReport(w, *e.subReport());
    w.writeEndElement();
}

// Shared by the report's bands and a group's header and footer. The caller has opened the tag and
// must not have written a child yet. The kind is left to the caller, as header and footer are told
// apart by their tag.
void writeBandAttributes(QXmlStreamWriter& w, const Band& band)
{
    w.writeAttribute(QStringLiteral("name"), band.name());
    w.writeAttribute(QStringLiteral("height"), number(band.height));
    if (!band.visible)
        w.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    if (band.newPageBefore)
        w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("true"));
    if (band.tag != 0)
        w.writeAttribute(QStringLiteral("tag"), QString::number(band.tag));
    if (!band.pipelineName.isEmpty())
        w.writeAttribute(QStringLiteral("pipeline"), band.pipelineName);
}

void writeBandBody(QXmlStreamWriter& w, const Band& band)
{
    for (const auto& e : band.elements())
        writeElement(w, *e);
}

void writeReport(QXmlStreamWriter& w, const Report& report)
{
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("name"), report.name);
    if (!report.pipelineName.isEmpty())
        w.writeAttribute(QStringLiteral("pipeline"), report.pipelineName);
    if (!report.printIfEmpty)
        w.writeAttribute(QStringLiteral("printIfEmpty"), QStringLiteral("false"));

    const PageSetup& p = report.page;
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("paper"), nameOf(kPapers, p.paper));
    w.writeAttribute(QStringLiteral("orientation"), nameOf(kOrientations, p.orientation));
    // Custom sizes are stored for custom paper alone. For A4 and Letter the reader keeps the
    // values a new PageSetup starts with.
    if (p.paper == PaperSize::Custom) {
        w.writeAttribute(QStringLiteral("width"), number(p.customWidth));
        w.writeAttribute(QStringLiteral("height"), number(p.customHeight));
    }
    // Margins are written even when they hold their initial values, so a stored definition keeps
    // its layout if those initial values change later.
    w.writeAttribute(QStringLiteral("marginLeft"), number(p.marginLeft));
    w.writeAttribute(QStringLiteral("marginTop"), number(p.marginTop));
    w.writeAttribute(QStringLiteral("marginRight"), number(p.marginRight));
    w.writeAttribute(QStringLiteral("marginBottom"), number(p.marginBottom));
    w.writeEndElement();

    for (const auto& b : report.bands()) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), nameOf(kBandKinds, b->kind()));
        writeBandAttributes(w, *b);
        writeBandBody(w, *b);
        w.writeEndElement();
    }
    for (const auto& g : report.groups()) {
        w.writeStartElement(QStringLiteral("group"));
        w.writeAttribute(QStringLiteral("name"), g->name());
        w.writeAttribute(QStringLiteral("field"), g->field);
        if (g->newPage)
            w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("true"));
        for (const Band* b : { &g->header(), &g->footer() }) {
            w.writeStartElement(b == &g->header() ? QStringLiteral("header") : QStringLiteral("footer"));
            writeBandAttributes(w, *b);
            writeBandBody(w, *b);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// ---- reading

class Reader {
public:
    explicit Reader(const QString& xml)
        : m_xml(xml)
    {
    }

    std::unique_ptr<Report> read()
    {
        // The body runs at most once, since it either returns or throws. An empty text, or one
        // broken before the first tag, skips it and ends in the fail() below.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("report"))
                fail(QStringLiteral("expected <report>"));
            auto report = std::make_unique<Report>(attr(QStringLiteral("name")));
            readReport(*report);
            return report;
        }
        fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("no <report> element"));
    }

private:
    // A parser error takes precedence over the given text, since a broken document can first show
    // up as something else. Being noreturn lets read(), flag() and choice() end with this call
    // instead of a return.
    [[noreturn]] void fail(const QString& what)
    {
        throw Error(QStringLiteral("Report definition, line %1, column %2: %3")
                        .arg(m_xml.lineNumber())
                        .arg(m_xml.columnNumber())
                        .arg(m_xml.hasError() ? m_xml.errorString() : what));
    }

    // Reads from the start tag the stream stands on, so it has to be called before moving on to a
    // child. A missing attribute and an empty one look the same, and the helpers below treat both
    // as absent.
    QString attr(const QString& name) const { return m_xml.attributes().value(name).toString(); }

    double real(const QString& name, double byDefault)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return byDefault;
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1 is not a number: %2").arg(name, text));
        return v;
    }

    // Zero stands for an absent attribute, matching the writers, which leave out a zero tag. A
    // fraction such as "1.5" or a value beyond the range of int throws.
    int integer(const QString& name)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            fail(QStringLiteral("%1 is not an integer: %2").arg(name, text));
        return v;
    }

    bool flag(const QString& name, bool byDefault)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return byDefault;
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        fail(QStringLiteral("%1 must be true or false: %2").arg(name, text));
    }

    // The default covers absence alone; an unknown name throws. Case counts, so "A4" is found and
    // "a4" is not.
    template<typename E, size_t N> E choice(const Names<E, N>& names, const QString& name, E byDefault)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return byDefault;
        for (const auto& [v, n] : names)
            if (text == QLatin1String(n))
                return v;
        fail(QStringLiteral("unknown %1: %2").arg(name, text));
    }

    // Starts with the stream on the report's start tag and leaves it on the matching end tag. The
    // name is set by the caller, both for the root and for a sub-report.
    void readReport(Report& report)
    {
        report.pipelineName = attr(QStringLiteral("pipeline"));
        report.printIfEmpty = flag(QStringLiteral("printIfEmpty"), true);
        while (m_xml.readNextStartElement()) {
            const auto tag = m_xml.name();
            if (tag == QLatin1String("page")) {
                PageSetup& p = report.page;
                p.paper = choice(kPapers, QStringLiteral("paper"), PaperSize::A4);
                p.orientation = choice(kOrientations, QStringLiteral("orientation"), Orientation::Portrait);
                p.customWidth = real(QStringLiteral("width"), p.customWidth);
                p.customHeight = real(QStringLiteral("height"), p.customHeight);
                p.marginLeft = real(QStringLiteral("marginLeft"), p.marginLeft);
                p.marginTop = real(QStringLiteral("marginTop"), p.marginTop);
                p.marginRight = real(QStringLiteral("marginRight"), p.marginRight);
                p.marginBottom = real(QStringLiteral("marginBottom"), p.marginBottom);
                // readNextStartElement returns false at an end tag of the element it is in, so
                // each branch has to consume its element completely. Without this skip the page's
                // end tag would finish the loop and the bands after it would be dropped.
                m_xml.skipCurrentElement();
            } else if (tag == QLatin1String("band")) {
                const QString kind = attr(QStringLiteral("kind"));
                // Checked first because choice() would take an absent kind as its default. The
                // BandKind::Detail passed below is therefore never used.
                if (kind.isEmpty())
                    fail(QStringLiteral("a band needs a kind"));
                Band& band = report.addBand(choice(kBandKinds, QStringLiteral("kind"), BandKind::Detail),
                    attr(QStringLiteral("name")), 0);
                readBand(band);
            } else if (tag == QLatin1String("group")) {
                Group& group = report.addGroup(attr(QStringLiteral("name")), attr(QStringLiteral("field")));
                group.newPage = flag(QStringLiteral("newPage"), false);
                readGroup(group);
            } else {
                fail(QStringLiteral("unexpected <%1>").arg(tag.toString()));
            }
        }
        // Malformed XML also ends the loops in readGroup, readBand and readElement, without a
        // message of their own. The error stays set in the stream, so the outer loops end too and
        // it is reported here.
        if (m_xml.hasError())
            fail(m_xml.errorString());
    }

    // Header and footer already belong to the group, so their tags fill in existing bands instead
    // of adding new ones. If a tag is missing, that band stays as addGroup made it.
    void readGroup(Group& group)
    {
        while (m_xml.readNextStartElement()) {
            const auto tag = m_xml.name();
            if (tag != QLatin1String("header") && tag != QLatin1String("footer"))
                fail(QStringLiteral("unexpected <%1> in a group").arg(tag.toString()));
            Band& band = tag == QLatin1String("header") ? group.header() : group.footer();
            // An absent name keeps the one the band already has, instead of blanking the name that
            // code finds the band by.
            if (!attr(QStringLiteral("name")).isEmpty())
                band.setName(attr(QStringLiteral("name")));
            readBand(band);
        }
    }

    void readBand(Band& band)
    {
        band.height = real(QStringLiteral("height"), 0);
        band.visible = flag(QStringLiteral("visible"), true);
        band.newPageBefore = flag(QStringLiteral("newPage"), false);
        band.tag = integer(QStringLiteral("tag"));
        band.pipelineName = attr(QStringLiteral("pipeline"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("element"))
                fail(QStringLiteral("unexpected <%1> in a band").arg(m_xml.name().toString()));
            // Without this guard an element with no kind would become a label.
            if (attr(QStringLiteral("kind")).isEmpty())
                fail(QStringLiteral("an element needs a kind"));
            Element& e = band.add(choice(kElementKinds, QStringLiteral("kind"), ElementKind::Label),
                attr(QStringLiteral("name")), real(QStringLiteral("left"), 0), real(QStringLiteral("top"), 0),
                real(QStringLiteral("width"), 0), real(QStringLiteral("height"), 0));
            readElement(e);
        }
    }

    // Sets its fields whatever the kind of the element, so an absent attribute gives the default
    // the writer left out. A picture set by code is not part of the text and is not restored.
    void readElement(Element& e)
    {
        e.visible = flag(QStringLiteral("visible"), true);
        e.tag = integer(QStringLiteral("tag"));
        e.caption = attr(QStringLiteral("caption"));
        const Font defaults;
        e.font.family = attr(QStringLiteral("fontFamily"));
        if (e.font.family.isEmpty())
            e.font.family = defaults.family;
        e.font.size = real(QStringLiteral("fontSize"), defaults.size);
        e.font.bold = flag(QStringLiteral("bold"), false);
        e.font.italic = flag(QStringLiteral("italic"), false);
        e.font.underline = flag(QStringLiteral("underline"), false);
        e.alignment = choice(kAlignments, QStringLiteral("align"), Alignment::Left);
        e.wordWrap = flag(QStringLiteral("wordWrap"), false);
        e.stretch = flag(QStringLiteral("stretch"), false);
        e.pipelineName = attr(QStringLiteral("pipeline"));
        e.field = attr(QStringLiteral("field"));
        e.displayFormat = attr(QStringLiteral("format"));
        e.editMask = attr(QStringLiteral("mask"));
        e.systemValue = choice(kSystemValues, QStringLiteral("value"), SystemValue::PrintDate);
        e.function = choice(kFunctions, QStringLiteral("function"), AggregateFunction::Sum);
        e.imageFile = attr(QStringLiteral("file"));
        e.stretchImage = flag(QStringLiteral("stretchImage"), false);
        e.penWidth = real(QStringLiteral("pen"), 0.2);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("line")) {
                // readElementText moves to the line's end tag, which keeps the loop on this
                // element's children. A tag inside the line sets a stream error, which readReport
                // reports.
                e.lines.append(m_xml.readElementText());
            } else if (m_xml.name() == QLatin1String("report") && e.subReport()) {
                // A report tag inside an element that holds no sub-report, such as a label, goes
                // to the fail() below. The name is taken first because readReport moves the stream
                // on.
                e.subReport()->name = attr(QStringLiteral("name"));
                readReport(*e.subReport());
            } else {
                fail(QStringLiteral("unexpected <%1> in element %2").arg(m_xml.name().toString(), e.name()));
            }
        }
    }

    // The position in this stream is the state the methods share. It moves forward and is not
    // reset, so a Reader serves for one read().
    QXmlStreamReader m_xml;
};

} // namespace

std::unique_ptr<Report> reportFromXml(const QString& xml)
{
    Reader reader(xml);
    return reader.read();
}

QString reportToXml(const Report& report)
{
    QString out;
    QXmlStreamWriter w(&out);
    // The added line breaks and indentation fall between elements, where the reader looks for
    // start tags and passes over them.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    writeReport(w, report);
    w.writeEndDocument();
    return out;
}

} // namespace report
