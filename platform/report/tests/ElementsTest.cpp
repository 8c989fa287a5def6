/*
 * Checks the Code 128 encoder, the font mapping and the layout of reports. The layout tests build
 * a report in code, attach handlers, run it over in-memory pipelines and then look up what was
 * printed by element name, through named, only and texts. Expected positions are in millimetres
 * from the page corner, so they include a margin of 10 on top of the designed place. Handlers
 * capture the test's locals by reference, so a report has to run while these are in scope.
 */
#include <QBuffer>
#include <QTemporaryDir>

#include "platform/report/Code128.h"
#include "platform/report/Document.h"
#include "platform/report/Fonts.h"
#include "platform/report/tests/Fixtures.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// The pointers lead into doc, which has to outlive them. Items come in the order the page holds
// them, so index 1 is the second print of an element. Pages count from 0.
std::vector<const PageItem*> named(const Document& doc, int page, const QString& name)
{
    std::vector<const PageItem*> out;
    for (const PageItem& item : doc.page(page).items)
        if (item.name == name)
            out.push_back(&item);
    return out;
}

// Throws when the name is missing or printed more than once, so a test stops instead of checking
// the wrong item.
const PageItem& only(const Document& doc, int page, const QString& name)
{
    const auto items = named(doc, page, name);
    if (items.size() != 1)
        throw std::runtime_error("expected one item " + name.toStdString());
    return *items.front();
}

QStringList texts(const PageItem& item)
{
    QStringList out;
    for (const TextLine& line : item.lines)
        out.append(line.text);
    return out;
}

// Reads a symbol back: each 11-module pattern (13 for the stop) to its value.
std::vector<int> decode128(const std::vector<int>& widths)
{
    std::vector<int> values;
    size_t i = 0;
    while (i + 6 <= widths.size()) {
        // The symbols before the stop take six widths each, so seven left over means the stop.
        // "AB" gives 4 x 6 + 7 = 31 widths, and at index 24 seven remain.
        const size_t n = widths.size() - i == 7 ? 7 : 6;
        std::string pattern;
        for (size_t k = 0; k < n; ++k)
            pattern += static_cast<char>('0' + widths[i + k]);
        int value = -1;
        for (int v = 0; v < 107; ++v)
            if (pattern == code128Pattern(v))
                value = v;
        values.push_back(value);
        i += n;
    }
    return values;
}

} // namespace

TEST(Code128, PatternsAreWellFormed)
{
    std::set<std::string> seen;
    for (int v = 0; v < 107; ++v) {
        const std::string p = code128Pattern(v);
        int modules = 0;
        int barModules = 0;
        // A pattern starts with a bar, so even positions are bars and odd ones are spaces.
        for (size_t k = 0; k < p.size(); ++k) {
            modules += p[k] - '0';
            if (k % 2 == 0)
                barModules += p[k] - '0';
        }
        EXPECT_EQ(modules, v == 106 ? 13 : 11) << v;
        EXPECT_EQ(barModules % 2, 0) << v; // bars always cover an even number of modules
        EXPECT_TRUE(seen.insert(p).second) << v;
    }
}

TEST(Code128, EncodesWithCodeSetsAndChecksum)
{
    // 104 and 105 start sets B and C, 99 and 100 switch to C and B, and 106 stops. Set B holds one
    // character per value (A is 65 - 32 = 33), set C two digits. The cases cover digits alone, a
    // long digit run at the end, five digits between letters, which stay in set B, an odd count of
    // digits, which goes back to B for the last one, and an empty text.
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        { "AB", { 104, 33, 34, 102, 106 } },
        { "123456", { 105, 12, 34, 56, 44, 106 } },
        { "NF12345678", { 104, 46, 38, 99, 12, 34, 56, 78, 15, 106 } },
        { "A12345B", { 104, 33, 17, 18, 19, 20, 21, 34, 49, 106 } },
        { "12345", { 105, 12, 34, 100, 21, 0, 106 } },
        { "", { 104, 1, 106 } },
    };
    for (const auto& c : cases) {
        std::vector<int> expected = c.values;
        // The checksum: start value plus each value times its position, modulo 103.
        int sum = expected.front();
        // The bound leaves out the last two values, checksum and stop. For "AB" the sum is 104 + 1
        // x 33 + 2 x 34 = 205, and 205 modulo 103 is 102. An empty text skips the loop and gives
        // 104 modulo 103 = 1.
        for (size_t k = 1; k + 2 < expected.size(); ++k)
            sum += static_cast<int>(k) * expected[k];
        expected[expected.size() - 2] = sum % 103;
        EXPECT_EQ(decode128(code128(QString::fromLatin1(c.text))), expected) << c.text;
    }
    EXPECT_THROW(code128(QStringLiteral("Nº 1")), Error);
}

TEST(Fonts, MapToTheMetricCompatibleFamilies)
{
    EXPECT_EQ(mappedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(mappedFamily(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(mappedFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    // The monospaced stand-in really is monospaced and sized as Courier New: 0.6 em per character.
    Font mono { QStringLiteral("Courier New"), 10, false, false, false };
    // Ten characters at 0.6 x 10 pt make 60 pt, and 25.4 / 72 turns that into about 21.17 mm.
    EXPECT_NEAR(textWidthMm(mono, QStringLiteral("0123456789")), 10 * 6 * 25.4 / 72, 0.05);
}

TEST(Layout, StretchingMemoPushesWhatLiesBelowIt)
{
    Report r(QStringLiteral("ppObs"));
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 12);
    // Designed 5 mm high from the top of the band. Its text is one entry, too long for 40 mm, so
    // it wraps to at least three lines and the memo has to grow.
    Element& memo = detail.add(ElementKind::Memo, QStringLiteral("ppMemoObs"), 0, 0, 40, 5);
    memo.lines = { QStringLiteral(
        "Carga refrigerada entre zero e quatro graus, entregar na doca dois até as dez horas") };
    memo.wordWrap = true;
    memo.stretch = true;
    // Starts at 6, below the memo's designed bottom at 5, so it moves down with the growth. The
    // next label starts at 1, beside the memo, and stays.
    detail.add(ElementKind::Label, QStringLiteral("ppLabelAbaixo"), 0, 6, 40, 5).caption
        = QStringLiteral("abaixo");
    detail.add(ElementKind::Label, QStringLiteral("ppLabelAoLado"), 50, 1, 40, 5).caption
        = QStringLiteral("ao lado");
    Element& fixed = detail.add(ElementKind::Memo, QStringLiteral("ppMemoFixo"), 100, 0, 40, 5);
    fixed.lines = { QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três") };
    r.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand1"), 5)
        .add(ElementKind::Label, QStringLiteral("ppLabelFim"), 0, 0, 40, 5)
        .caption
        = QStringLiteral("fim");

    const Document doc = r.run();
    const PageItem& m = only(doc, 0, QStringLiteral("ppMemoObs"));
    const qsizetype lines = texts(m).size();
    ASSERT_GE(lines, 3);
    EXPECT_EQ(texts(m).join(u' '), memo.lines.front());
    const double lineHeight = lineHeightMm(memo.font);
    EXPECT_NEAR(m.rect.height(), lines * lineHeight, 1e-6);
    const double growth = m.rect.height() - 5;
    // 10 is the top margin and 6 the designed top. The summary label further down checks that the
    // band, designed 12 high, grows by the same amount.
    EXPECT_NEAR(only(doc, 0, QStringLiteral("ppLabelAbaixo")).rect.top(), 10 + 6 + growth, 1e-6);
    EXPECT_NEAR(only(doc, 0, QStringLiteral("ppLabelAoLado")).rect.top(), 11, 1e-6);
    EXPECT_NEAR(only(doc, 0, QStringLiteral("ppLabelAoLado")).rect.left(), 10 + 50, 1e-6);
    EXPECT_NEAR(only(doc, 0, QStringLiteral("ppLabelFim")).rect.top(), 10 + 12 + growth, 1e-6);
    // A memo that does not stretch keeps the lines that fit its height.
    EXPECT_EQ(texts(only(doc, 0, QStringLiteral("ppMemoFixo"))), QStringList { QStringLiteral("um") });
}

TEST(Layout, HandlersChangeHeightsCaptionsFontsAndFormats)
{
    reporttest::FixedClock clock;
    PipelineRegistry pipelines;
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Itens"),
        QStringList { QStringLiteral("PESO") }, std::vector<QVariantList> { { 10.5 }, { 20.0 }, { 3.25 } }));
    Report r(QStringLiteral("ppComprovante"));
    r.pipelineName = QStringLiteral("RBpp_Itens");
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand10"), 4);
    Element& weight = detail.add(ElementKind::DataText, QStringLiteral("ppDBPeso"), 0, 0, 30, 4);
    weight.field = QStringLiteral("PESO");
    Band& spacer = r.addBand(BandKind::Summary, QStringLiteral("ppEspaco"), 20);
    Band& receipt = r.addBand(BandKind::Summary, QStringLiteral("ppRecibo"), 6);
    Element& label = receipt.add(ElementKind::Label, QStringLiteral("ppLabelVia"), 0, 0, 30, 5);
    label.caption = QStringLiteral("design");

    // The spacer loses an item line's height per item, so the receipt stays at the same place.
    detail.afterPrint = [&](Band& band) { spacer.height -= band.height; };
    // printCount() gives the number of earlier prints, so the three rows see 0, 1 and 2. The rows
    // share one element, so the format and the bold flag are set each time; otherwise the second
    // row's format would carry over to the third.
    detail.beforePrint = [&](Band& band) {
        Element& e = *band.element(QStringLiteral("ppDBPeso"));
        e.displayFormat = band.printCount() == 1 ? QStringLiteral("0.000") : QStringLiteral("#,##0.00");
        e.font.bold = band.printCount() == 2;
        e.tag = band.printCount();
    };
    // Runs after the detail rows, when the spacer is already down to 8 mm, so the caption becomes
    // "1a. Via".
    receipt.beforePrint = [&](Band& band) {
        band.element(QStringLiteral("ppLabelVia"))->caption
            = spacer.height < 20 ? QStringLiteral("1a. Via") : QStringLiteral("?");
    };

    const Document doc = r.run(pipelines);
    const auto weights = named(doc, 0, QStringLiteral("ppDBPeso"));
    ASSERT_EQ(weights.size(), 3u);
    EXPECT_EQ(texts(*weights[0]).front(), QStringLiteral("10,50"));
    EXPECT_EQ(texts(*weights[1]).front(), QStringLiteral("20,000"));
    // A printed item keeps the font it had for its row, while the element itself is left as the
    // last row set it, hence the tag of 2.
    EXPECT_FALSE(weights[1]->font.bold);
    EXPECT_TRUE(weights[2]->font.bold);
    EXPECT_EQ(weight.tag, 2);
    const PageItem& via = only(doc, 0, QStringLiteral("ppLabelVia"));
    EXPECT_EQ(texts(via).front(), QStringLiteral("1a. Via"));
    // Three rows of 4 mm take 12 mm and shrink the spacer from 20 to 8 mm, so together they still
    // fill 20 mm below the margin.
    EXPECT_NEAR(via.rect.top(), 10 + 20, 1e-6);
}

TEST(Layout, SubReportsAndSubDetailsPrintTheirOwnRowsInTheFlow)
{
    PipelineRegistry pipelines;
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_NotaFiscal"),
        QStringList { QStringLiteral("ID"), QStringLiteral("NUMERO") },
        std::vector<QVariantList> { { 1, QStringLiteral("000101") }, { 2, QStringLiteral("000102") } }));
    // add() returns the stored pipeline, which is cast back to reach setRows. The reference lets
    // the handler below refill it for each note.
    auto& items = static_cast<MemoryPipeline&>(pipelines.add(std::make_unique<MemoryPipeline>(
        QStringLiteral("RBpp_ItemNota"), QStringList { QStringLiteral("DESCRICAO") })));
    auto& titles = static_cast<MemoryPipeline&>(pipelines.add(std::make_unique<MemoryPipeline>(
        QStringLiteral("RBpp_Fatura"), QStringList { QStringLiteral("NDUP") })));

    Report r(QStringLiteral("Relatorio"));
    r.pipelineName = QStringLiteral("RBpp_NotaFiscal");
    // A small page brings on page breaks with few rows: 80 mm less two margins of 10 and the 5 mm
    // header leave 55 mm, room for 13 item lines of 4 mm.
    r.page.paper = PaperSize::Custom;
    r.page.customWidth = 100;
    r.page.customHeight = 80;
    r.addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 5)
        .add(ElementKind::Label, QStringLiteral("ppLabelCabecalho"), 0, 0, 50, 5)
        .caption
        = QStringLiteral("Conferência");
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand2"), 20);
    detail.add(ElementKind::DataText, QStringLiteral("ppDBNumero"), 0, 0, 30, 5).field
        = QStringLiteral("NUMERO");
    Element& sub = detail.add(ElementKind::SubReport, QStringLiteral("ppSubItens"), 5, 6, 70, 8);
    detail.add(ElementKind::Label, QStringLiteral("ppLabelAoLado"), 80, 7, 10, 5).caption
        = QStringLiteral("itens");
    detail.add(ElementKind::Label, QStringLiteral("ppLabelFimNota"), 0, 15, 30, 5).caption
        = QStringLiteral("fim da nota");
    Report& child = *sub.subReport();
    child.pipelineName = QStringLiteral("RBpp_ItemNota");
    child.addBand(BandKind::Title, QStringLiteral("ppTitleItens"), 5)
        .add(ElementKind::Label, QStringLiteral("ppLabelItens"), 0, 0, 60, 5)
        .caption
        = QStringLiteral("Dados do Produto");
    child.addBand(BandKind::Detail, QStringLiteral("ppDetailItem"), 4)
        .add(ElementKind::DataText, QStringLiteral("ppDBDescricao"), 0, 0, 60, 4)
        .field
        = QStringLiteral("DESCRICAO");
    Element& count = child.addBand(BandKind::Summary, QStringLiteral("ppSummaryItens"), 4)
                         .add(ElementKind::Aggregate, QStringLiteral("ppDBCalcItens"), 0, 0, 20, 4);
    count.function = AggregateFunction::Count;
    Band& faturas = r.addBand(BandKind::SubDetail, QStringLiteral("ppSubDetailFatura"), 4);
    faturas.pipelineName = QStringLiteral("RBpp_Fatura");
    faturas.add(ElementKind::DataText, QStringLiteral("ppDBNdup"), 0, 0, 30, 4).field
        = QStringLiteral("NDUP");

    // Like reopening the item and title queries for the current note.
    detail.beforePrint = [&](Band&) {
        const int id
            = pipelines.get(QStringLiteral("RBpp_NotaFiscal")).fieldValue(QStringLiteral("ID")).toInt();
        // The rows have to be in place before the sub-report inside this band prints. Note 1 gets
        // 2 items and 2 titles, note 2 gets 15 items and no title.
        std::vector<QVariantList> rows;
        for (int i = 1; i <= (id == 1 ? 2 : 15); ++i)
            rows.push_back({ QStringLiteral("item %1.%2").arg(id).arg(i) });
        items.setRows(std::move(rows));
        titles.setRows(id == 1
                ? std::vector<QVariantList> { { QStringLiteral("001/1") }, { QStringLiteral("001/2") } }
                : std::vector<QVariantList> {});
    };

    const Document doc = r.run(pipelines);
    reporttest::expectGolden(doc.dump(), QStringLiteral("notas.txt"));
    ASSERT_EQ(doc.pageCount(), 3);
    // Note 1: the number, the child's title, items and count at the sub-report's place, the rest of
    // the band below them at its distance from the sub-report, then the note's titles.
    EXPECT_EQ(texts(*named(doc, 0, QStringLiteral("ppDBCalcItens")).at(0)).front(), QStringLiteral("2"));
    // The page header ends at 15 and the sub-report starts at 15 + 6 = 21. Its title of 5 and two
    // items of 4 lead to 34, and the count's band adds 4. The label keeps the 1 mm between the
    // sub-report's designed bottom at 14 and its own top at 15, which gives 39.
    EXPECT_NEAR(named(doc, 0, QStringLiteral("ppLabelFimNota")).at(0)->rect.top(), 34 + 4 + 1, 1e-6);
    EXPECT_EQ(named(doc, 0, QStringLiteral("ppDBNdup")).size(), 2u);
    // Note 2's items run over two more pages under the page header; its count starts again.
    EXPECT_EQ(named(doc, 1, QStringLiteral("ppLabelCabecalho")).size(), 1u);
    EXPECT_EQ(named(doc, 1, QStringLiteral("ppDBDescricao")).size(), 13u);
    EXPECT_EQ(texts(only(doc, 2, QStringLiteral("ppDBCalcItens"))).front(), QStringLiteral("15"));
    EXPECT_EQ(named(doc, 2, QStringLiteral("ppDBNdup")).size(), 0u);
}

TEST(Layout, ImagesComeFromThePictureTheBlobFieldOrTheFile)
{
    QTemporaryDir dir;
    // The sizes tell the sources apart: 40 x 20 for the file and the handler's picture, 8 x 6 for
    // the blob.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(file));
    QByteArray blob;
    QBuffer buffer(&blob);
    buffer.open(QIODevice::WriteOnly);
    QImage small(8, 6, QImage::Format_RGB32);
    small.fill(Qt::gray);
    small.save(&buffer, "PNG");

    PipelineRegistry pipelines;
    // blob has to be filled before it goes into the rows. The second row has no logo and still
    // prints an item, with a null image.
    pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("RBpp_Empresa"),
        QStringList { QStringLiteral("LOGOTIPO") }, std::vector<QVariantList> { { blob }, { QVariant() } }));
    Report r(QStringLiteral("ppLogos"));
    r.pipelineName = QStringLiteral("RBpp_Empresa");
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 20);
    detail.add(ElementKind::Image, QStringLiteral("ppImageBlob"), 0, 0, 20, 10).field
        = QStringLiteral("LOGOTIPO");
    Element& fromFile = detail.add(ElementKind::Image, QStringLiteral("ppImageArquivo"), 30, 0, 20, 10);
    fromFile.imageFile = file;
    fromFile.stretchImage = true;
    Element& missing = detail.add(ElementKind::Image, QStringLiteral("ppImageSem"), 60, 0, 20, 10);
    missing.imageFile = dir.filePath(QStringLiteral("nao-existe.png"));
    // The logo a handler loads wins over the file, once per report (the tag marks it done).
    int loads = 0;
    // The tag stays on the element between runs, so the second run finds it set and loads remains
    // 1.
    r.beforePrint = [&](Report& report) {
        Element& image = report.get(QStringLiteral("ppImageSem"));
        if (image.tag == 0) {
            image.tag = 1;
            ++loads;
        }
    };
    // Sets the picture at the second row. The first print therefore shows what a path to no file
    // gives, a null image without an error, and the second shows the logo.
    detail.beforePrint = [&](Band& band) {
        if (band.printCount() == 1)
            band.element(QStringLiteral("ppImageSem"))->picture = logo;
    };

    const Document doc = r.run(pipelines);
    r.run(pipelines);
    EXPECT_EQ(loads, 1);
    const auto blobs = named(doc, 0, QStringLiteral("ppImageBlob"));
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(blobs[0]->image.size(), QSize(8, 6));
    EXPECT_TRUE(blobs[1]->image.isNull());
    EXPECT_EQ(named(doc, 0, QStringLiteral("ppImageArquivo")).at(1)->image.size(), QSize(40, 20));
    const auto set = named(doc, 0, QStringLiteral("ppImageSem"));
    EXPECT_TRUE(set[0]->image.isNull());
    EXPECT_EQ(set[1]->image.size(), QSize(40, 20));
    // The stretched file logo fills its 20 x 10 mm box: the middle of the box is black.
    const QImage page = doc.renderPage(0, 254);
    EXPECT_EQ(qGray(page.pixel(10 * (10 + 30 + 10), 10 * (10 + 5))), 0);
    // 25 mm from the box's left edge lies 5 mm past its right edge and 5 mm short of the next
    // image, so the page is white there.
    EXPECT_EQ(qGray(page.pixel(10 * (10 + 30 + 25), 10 * (10 + 5))), 255);
}
