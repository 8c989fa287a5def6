/*
 * Writes workbooks and opens them again with a test reader, checking cell types, values and
 * formats as stored in the file. Tables go out either in one call or through a writer that takes a
 * sheet, then its rows, then the next sheet, and is finished by close(). The remaining tests look
 * at the file itself: its permission bits, and that a failed or abandoned write leaves the earlier
 * workbook alone.
 */
#include "platform/sys/Xlsx.h"

#include <cmath>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sys/Error.h"
#include "platform/sys/TextFile.h"
#include "testing/XlsxReader.h"

#include <gtest/gtest.h>

namespace {

using sys::Cell;
using test::Workbook;
using test::XmlCell;

// Gives the number a spreadsheet stores for a date, the days since 30 December 1899: 15 March 2024
// becomes 45366.
QString serial(const QDate& d)
{
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// Sets the process's umask for the life of the object and puts the old one back.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the former one, so a single call both applies and
    // saves.
    explicit ScopedUmask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Returns the nine permission bits, or 0 when the file cannot be read about, a value that matches
// none of the modes expected below.
mode_t modeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

class XlsxTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it has to stay declared after it.
    QString path = dir.filePath("grid.xlsx");
};

TEST_F(XlsxTest, CellsKeepTheirTypesAndFormats)
{
    const QDate issued(2024, 3, 15);
    sys::Table table { QString::fromUtf8("Relatório"),
        { QStringLiteral("Nota"), QString::fromUtf8("Emissão"), QStringLiteral("Entrada"),
            QStringLiteral("Valor"), QStringLiteral("Fornecedor"), QStringLiteral("Obs") },
        {
            { Cell::integer(123456), Cell::date(issued), Cell::dateTime(QDateTime(issued, QTime(14, 30, 15))),
                Cell::number(1234.5, "#,##0.00"), Cell::text(QString::fromUtf8("Açougue <Sul> & Cia")),
                Cell() },
            { Cell::integer(-7), Cell::date(QDate()),
                Cell::dateTime(QDateTime(QDate(1899, 1, 2), QTime(8, 0))), Cell::number(0.125),
                Cell::text(QString()), Cell::number(std::numeric_limits<double>::quiet_NaN()) },
            { Cell::integer(35240112345678000LL), Cell::date(issued, "yyyy-mm-dd") },
        } };
    // The headings take row 1, so the three data rows are found at rows 2 to 4. The last has two
    // cells for six columns: a row may be shorter than the headings.
    sys::writeXlsx(path, { table });

    const Workbook book(path);
    ASSERT_EQ(book.sheetNames, QStringList { QString::fromUtf8("Relatório") });
    const auto& cells = book.sheets[0];
    struct Expect {
        const char* ref;
        const char* type;
        QString value;
        const char* format;
    };
    // An empty type is a plain number cell, and dates are numbers with a format. In C2 the time
    // 14:30:15 is 52215 of 86400 seconds, hence the fraction .60434027777778.
    const Expect expected[] = {
        { "A1", "inlineStr", "Nota", "" },
        { "B1", "inlineStr", QString::fromUtf8("Emissão"), "" },
        { "A2", "", "123456", "" },
        { "B2", "", serial(issued), "dd/mm/yyyy" },
        { "C2", "", serial(issued) + ".60434027777778", "dd/mm/yyyy hh:mm:ss" },
        { "D2", "", "1234.5", "#,##0.00" },
        { "E2", "inlineStr", QString::fromUtf8("Açougue <Sul> & Cia"), "" },
        { "A3", "", "-7", "" },
        { "C3", "inlineStr", "02/01/1899 08:00:00", "" }, // before the spreadsheet's first day
        { "D3", "", "0.125", "" },
        { "A4", "inlineStr", "35240112345678000", "" }, // more digits than a spreadsheet number keeps
        { "B4", "", serial(issued), "yyyy-mm-dd" },
    };
    for (const Expect& e : expected) {
        // Fatal, because at() would throw for a cell that is not there.
        ASSERT_EQ(cells.count(e.ref), 1u) << e.ref;
        const XmlCell& c = cells.at(e.ref);
        EXPECT_EQ(c.type, QString::fromUtf8(e.type)) << e.ref;
        // The last digits of the fraction depend on how the double is printed, so this cell is
        // compared as a number, within 1e-9 of a day, under a tenth of a millisecond.
        if (QString::fromUtf8(e.ref) == "C2")
            EXPECT_NEAR(c.value.toDouble(), (serial(issued) + ".60434027777778").toDouble(), 1e-9);
        else
            EXPECT_EQ(c.value, e.value) << e.ref;
        EXPECT_EQ(c.format, QString::fromUtf8(e.format)) << e.ref;
    }
    // empty cells, a null date, an empty text and a NaN leave no cell behind
    for (const char* ref : { "F2", "B3", "E3", "F3" })
        EXPECT_EQ(cells.count(ref), 0u) << ref;
}

TEST_F(XlsxTest, SeveralSheetsStreamRowByRow)
{
    sys::XlsxWriter writer(path);
    writer.addSheet("Notas", { "Nota" });
    for (int i = 1; i <= 1000; ++i)
        writer.addRow({ Cell::integer(i) });
    // Starting a second sheet ends the first: rows added from here on belong to Itens.
    writer.addSheet("Itens", { "Item", "Qtde" });
    writer.addRow({ Cell::text("Boi"), Cell::number(2.5, "0.000") });
    writer.close();

    const Workbook book(path);
    EXPECT_EQ(book.sheetNames, (QStringList { "Notas", "Itens" }));
    // Row 1 holds the heading, so the thousandth value stands in row 1001.
    EXPECT_EQ(book.sheets[0].at("A1001").value, "1000");
    EXPECT_EQ(book.sheets[1].at("B2").format, "0.000");
}

TEST_F(XlsxTest, TheWrittenFileFollowsTheUmask)
{
    // The expected mode is 0666 without the bits of the mask: 0666 with 027 taken out leaves 0640.
    for (const auto& [mask, mode] :
        { std::pair<mode_t, mode_t> { 022, 0644 }, { 027, 0640 }, { 077, 0600 }, { 002, 0664 } }) {
        const ScopedUmask umask(mask);
        // From the second round on this replaces a file made under another mask, so the mode must
        // follow the current mask and not the file already there.
        sys::writeXlsx(path, { { "Notas", { "x" }, {} } });
        EXPECT_EQ(modeOf(path), mode) << std::oct << mask;
    }
}

TEST_F(XlsxTest, FailuresThrowAndKeepTheEarlierFile)
{
    sys::writeXlsx(path, { { "Antiga", { "x" }, {} } });
    // Beyond the empty name and the forbidden characters, the last name has 34 characters where
    // spreadsheets allow 31.
    for (const char* name : { "", "a[1]", "a:b", "Notas/2024", "0123456789012345678901234567890123" }) {
        sys::XlsxWriter writer(path);
        EXPECT_THROW(writer.addSheet(QString::fromUtf8(name)), sys::Error) << name;
    }
    {
        sys::XlsxWriter writer(path);
        writer.addSheet("Notas");
        // Sheet names that differ only in case count as duplicates.
        EXPECT_THROW(writer.addSheet("NOTAS"), sys::Error);
        // One character more than the 32767 a spreadsheet cell can hold.
        EXPECT_THROW(writer.addRow({ Cell::text(QString(32768, u'x')) }), sys::Error);
    }
    EXPECT_EQ(Workbook(path).sheetNames, QStringList { "Antiga" });
    // Hidden files are listed too, so a temporary file left by one of the abandoned writers would
    // show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "grid.xlsx" });
    // The constructor itself throws, before any sheet is added.
    EXPECT_THROW(sys::XlsxWriter(dir.filePath("no/such/folder/x.xlsx")), sys::Error);
}

} // namespace
