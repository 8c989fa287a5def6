/*
 * Merges small PDFs made with Qt and reads the results back with qpdf. Pages are told apart by
 * width alone, so the list of widths gives the page order. SetUp writes a one-page A4 file and a
 * two-page Letter file before each test. Other checks cover the permissions of the output and
 * failed merges, which must leave an earlier output as it was.
 */
#include "platform/sys/PdfMerge.h"

#include <cmath>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/sys/Error.h"
#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

namespace {

// Page widths in points tell the pages of the two inputs apart.
constexpr int kA4Width = 595;
constexpr int kLetterWidth = 612;

void makePdf(const QString& path, QPageSize::PageSizeId size, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(size));
    // Declared after the writer, so it is destroyed first and ends the painting while the writer
    // still exists.
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer starts with a page already open, so two pages need just one newPage call.
        if (i > 0)
            writer.newPage();
        painter.drawRect(100, 100, 1000 + 100 * i, 500);
    }
}

std::vector<int> pageWidths(const QString& path)
{
    const QByteArray name = QFile::encodeName(path); // qpdf keeps the pointer
    QPDF pdf;
    pdf.processFile(name.constData());
    std::vector<int> widths;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
        // A MediaBox lists left, bottom, right and top, so the width is item 2 less item 0.
        // Rounding absorbs fractions: 210 mm is about 595.28 points and counts as 595.
        widths.push_back(
            int(std::lround(box.getArrayItem(2).getNumericValue() - box.getArrayItem(0).getNumericValue())));
    }
    return widths;
}

// Sets the process's umask for the life of the object and puts the old one back.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one in a single call, which is kept for the
    // destructor. The mask belongs to the whole process, not to one thread.
    explicit ScopedUmask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

mode_t modeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

class PdfMergeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString a4 = dir.filePath("a4.pdf");
    QString letter = dir.filePath("letter.pdf");
    QString merged = dir.filePath("Danfe15032024101500.pdf");

    static void SetUpTestSuite()
    {
        // Qt keeps using argc and argv for as long as the application object lives, so all of them
        // are static.
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "platform_sys_tests";
            static char* argv[] = { name, nullptr };
            static QGuiApplication app(argc, argv);
        }
    }

    void SetUp() override
    {
        makePdf(a4, QPageSize::A4, 1);
        makePdf(letter, QPageSize::Letter, 2);
    }
};

TEST_F(PdfMergeTest, JoinsThePagesInListOrder)
{
    ASSERT_EQ(pageWidths(letter), (std::vector<int> { kLetterWidth, kLetterWidth }));
    sys::mergePdfFiles({ letter, a4 }, merged);
    EXPECT_EQ(pageWidths(merged), (std::vector<int> { kLetterWidth, kLetterWidth, kA4Width }));
    sys::mergePdfFiles({ a4, letter, a4 }, merged);
    EXPECT_EQ(pageWidths(merged), (std::vector<int> { kA4Width, kLetterWidth, kLetterWidth, kA4Width }));
}

TEST_F(PdfMergeTest, OneFileGivesACopyAndTheOutputMayBeAnInput)
{
    sys::mergePdfFiles({ letter }, merged);
    EXPECT_EQ(pageWidths(merged), (std::vector<int> { kLetterWidth, kLetterWidth }));
    // Here a4 is both input and output: its one page must be read before the file is replaced,
    // giving 1 + 2 = 3 pages.
    sys::mergePdfFiles({ a4, letter }, a4);
    EXPECT_EQ(pageWidths(a4), (std::vector<int> { kA4Width, kLetterWidth, kLetterWidth }));
}

TEST_F(PdfMergeTest, TheMergedFileFollowsTheUmask)
{
    // The expected mode is 0666 without the bits of the mask: 027 takes away group write and all
    // access for others, leaving 0640.
    for (const auto& [mask, mode] :
        { std::pair<mode_t, mode_t> { 022, 0644 }, { 027, 0640 }, { 077, 0600 }, { 002, 0664 } }) {
        const ScopedUmask umask(mask);
        sys::mergePdfFiles({ a4 }, merged);
        EXPECT_EQ(modeOf(merged), mode) << std::oct << mask;
    }
}

TEST_F(PdfMergeTest, BadInputThrowsAndLeavesTheOutputAlone)
{
    sys::mergePdfFiles({ a4 }, merged);
    const QString notPdf = dir.filePath("nota.pdf");
    sys::writeTextFile(notPdf, QStringLiteral("isto não é um PDF"));
    EXPECT_THROW(sys::mergePdfFiles({ letter, notPdf }, merged), sys::Error);
    EXPECT_THROW(sys::mergePdfFiles({ letter, dir.filePath("missing.pdf") }, merged), sys::Error);
    EXPECT_THROW(sys::mergePdfFiles({}, merged), sys::Error);
    EXPECT_EQ(pageWidths(merged), std::vector<int> { kA4Width });
    // The four are a4, letter, merged and nota.pdf; hidden files are counted so that a leftover
    // under a dot name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4); // no part files left
}

} // namespace
