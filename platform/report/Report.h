#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/report/Pipeline.h"

namespace report {

class Document;
class Report;

enum class PaperSize { A4, Letter, Custom };
enum class Orientation { Portrait, Landscape };

// Page size and margins, all in millimetres.
struct PageSetup {
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    // The sheet in portrait sense when paper is Custom.
    double customWidth = 210;
    double customHeight = 297;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;

    // The sheet as it lies, after the orientation.
    QSizeF sizeMm() const;
    QSizeF portraitSizeMm() const;
    double printableWidth() const { return sizeMm().width() - marginLeft - marginRight; }
};

// A font as definitions name it; painting maps the family to an installed metric-compatible one.
struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Alignment { Left, Center, Right };

enum class ElementKind {
    Label, // fixed caption
    DataText, // a field's text, with a display format or an edit mask
    Memo, // fixed lines
    FieldMemo, // a field's text over several lines
    Image, // a picture set at run time, a blob field or a file
    Line, // horizontal when wider than high, vertical otherwise
    Rectangle,
    SystemValue, // print date and time, page numbers
    Barcode, // Code 128 of the caption or the field
    SubReport, // a report of its own over its own pipeline, printed inside the band
    Aggregate, // sum or count of a field over the band's scope
};

enum class SystemValue { PrintDate, PrintTime, PrintDateTime, PageNumber, PageCount, PageNofM };
enum class AggregateFunction { Sum, Count };

// One printable item of a band. Handlers change the public properties while the report runs; a change
// holds for every later print until a handler changes it back.
class Element {
public:
    Element(ElementKind kind, QString name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    double left = 0; // millimetres from the band's top left corner
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    int tag = 0;
    QString caption; // label text, bar code text when no field is bound
    QStringList lines; // memo text
    Font font;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false; // memos and field memos wrap their lines at the width
    bool stretch = false; // memos, field memos and sub-reports grow the band to their content
    QString pipelineName; // empty: the pipeline of the band or report
    QString field;
    QString displayFormat;
    QString editMask;
    SystemValue systemValue = SystemValue::PrintDate;
    AggregateFunction function = AggregateFunction::Sum;
    QString imageFile;
    QImage picture; // set at run time (a company logo); wins over field and file
    bool stretchImage = false;
    double penWidth = 0.2; // lines and rectangles, millimetres

    // The report of a SubReport element (created with the element).
    Report* subReport() const { return m_subReport.get(); }

private:
    friend class Engine;
    ElementKind m_kind;
    QString m_name;
    std::unique_ptr<Report> m_subReport;
    // Run state: the running aggregate, the picture read from imageFile.
    double m_sum = 0;
    int m_count = 0;
    QImage m_filePicture;
    QString m_loadedFile;
};

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    GroupFooter,
    PageFooter,
    Summary
};

class Band;
using BandHandler = std::function<void(Band&)>;

class Band {
public:
    Band(BandKind kind, QString name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    double height = 0; // millimetres
    bool visible = true;
    bool newPageBefore = false; // title, summary: start on a fresh page
    int tag = 0;
    QString pipelineName; // SubDetail: the rows printed once per detail row

    Element& add(ElementKind kind, const QString& name, double left, double top, double width, double height);
    Element* element(const QString& name) const;
    // Takes an element out of the band (a listing column that does not fit); false when absent.
    bool remove(const QString& name);
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }

    // Runs before each print of the band (the counters then tell how often it printed before) and after.
    BandHandler beforePrint;
    BandHandler afterPrint;
    int printCountOnPage() const { return m_countOnPage; }
    int printCount() const { return m_count; }

private:
    friend class Engine;
    BandKind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Element>> m_elements;
    int m_countOnPage = 0;
    int m_count = 0;
};

// A break on a field's value: its header prints before the first row of each value, its footer after
// the last one.
class Group {
public:
    Group(QString name, QString field);

    const QString& name() const { return m_name; }
    QString field;
    bool newPage = false;
    Band& header() { return *m_header; }
    Band& footer() { return *m_footer; }
    const Band& header() const { return *m_header; }
    const Band& footer() const { return *m_footer; }

private:
    QString m_name;
    std::unique_ptr<Band> m_header;
    std::unique_ptr<Band> m_footer;
};

using ReportHandler = std::function<void(Report&)>;

class Report {
public:
    explicit Report(QString name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    PageSetup page;
    QString pipelineName; // empty: the detail band prints once
    bool printIfEmpty = true;
    // The preview offers to save the pages to a file, PDF the type it offers.
    bool allowPrintToFile = false;

    // Bands other than group bands; several of one kind print in the order added.
    Band& addBand(BandKind kind, const QString& name, double height);
    // Groups nest in the order added (the first is the outermost). The bands are named name + "Header"
    // and name + "Footer" unless renamed through the XML format.
    Group& addGroup(const QString& name, const QString& field, const QString& headerName = {},
        const QString& footerName = {});

    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    // Found by name, case-insensitively, also inside sub-reports; nullptr when absent.
    Band* band(const QString& name) const;
    Element* element(const QString& name) const;
    Group* group(const QString& name) const;
    // Like element() but throws report::Error naming the element when it is absent.
    Element& get(const QString& name) const;

    ReportHandler beforePrint;
    ReportHandler afterPrint;

    // While the report runs: the page being filled (1-based).
    int pageNumber() const { return m_pageNumber; }

    // Lays the report out into pages once; handlers run here and nowhere else.
    Document run(const PipelineRegistry& pipelines);
    Document run();

private:
    friend class Engine;
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<std::unique_ptr<Group>> m_groups;
    int m_pageNumber = 0;
};

// The clock of print date and time; tests fix it. An empty function restores the system clock.
// Returns the clock installed before.
std::function<QDateTime()> setClock(std::function<QDateTime()> clock);
QDateTime now();

} // namespace report
