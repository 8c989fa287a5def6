/*
 * Checks the formatting of numbers, dates and edit masks, and the conversions from text back to
 * numbers and dates, mostly with tables of mask, value and expected text. The expected texts rest
 * on the default settings: decimal comma, point between thousands, dd/mm/yyyy and Portuguese
 * names. Number masks run both through formatFloat and through a NumberMask compiled by the
 * caller, which must agree. The default settings are one shared object, so tests that need others
 * pass their own FormatSettings or change the shared one through a core::ScopedValue.
 */
#include "platform/text/Format.h"

#include <cmath>
#include <random>

#include <QLocale>

#include "platform/core/ScopedValue.h"
#include "platform/text/NumberMask.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

// The value is a double, so the digits being formatted are those of its shortest text.
// 12345678901234567890.0 therefore shows 17 digits and then zeros.
struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

TEST(FormatFloat, PicturesRoundingAndSections)
{
    // The section is chosen after rounding. With two decimals 0.0049 becomes zero and takes the
    // third section, while 0.005 becomes 0,01 and stays in the first. A negative section writes no
    // minus of its own, hence (1.234,50), but an empty one falls back to the first section with
    // the sign, hence -5,00.
    const FloatCase cases[] = {
        // grouping and fixed decimals
        { "##,###,##0.00", 1234567.891, "1.234.567,89" },
        { "##,###,##0.00", 0, "0,00" },
        { ",0.00", 1234.5, "1.234,50" },
        { ",0.000", -9876543.21, "-9.876.543,210" },
        { "###,###,##0.00", 999.999, "1.000,00" },
        { "#,##0.00", 1e15, "1.000.000.000.000.000,00" },
        { "#,##0.00", 12345678901234567890.0, "12.345.678.901.234.567.000,00" },
        { "0.0000", 3.14159265, "3,1416" },
        { "0.00", 0.5, "0,50" },
        // halfway cases round away from zero on the shortest decimal text
        { "0.00", 2.675, "2,68" },
        { "0.00", 0.125, "0,13" },
        { "0.00", -0.125, "-0,13" },
        { "0.00", 1.005, "1,01" },
        { "0", 2.5, "3" },
        { "0", -2.5, "-3" },
        { "0.00", 9.995, "10,00" },
        // optional digits
        { "00#.###", 12.5, "012,5" },
        { "00#.###", 0, "000" },
        { "00#.###", 1234.56789, "1234,568" },
        { "#.##", 0, "" },
        { "#.##", 0.5, ",5" },
        { "#.##", 1234, "1234" },
        { "#.00########", 1234.5, "1234,50" },
        { "0.##", 1.999, "2" },
        { "#00000", 42, "00042" },
        // literals and quotes
        { "#.## Gb", 1.5, "1,5 Gb" },
        { "'R$ '#,##0.00", 1500, "R$ 1.500,00" },
        { "0\"%\"", 12, "12%" },
        // sections
        { "#,0.00;(#,0.00)", -1234.5, "(1.234,50)" },
        { "#,0.00;(#,0.00)", 1234.5, "1.234,50" },
        { "#,##0.00;(#,##0.00);Zero", 0, "Zero" },
        { "#,##0.00;(#,##0.00);Zero", 0.001, "Zero" },
        { "#,##0.00;(#,##0.00);Zero", -0.001, "Zero" },
        { "#,##0.00;(#,##0.00);Zero", 0.0049, "Zero" },
        { "#,##0.00;(#,##0.00);Zero", 0.005, "0,01" },
        { "#,##0.00;(#,##0.00);Zero", 0.05, "0,05" },
        { "#,##0.00;;Zero", -5, "-5,00" },
        { ",0.00;-,0.00", -3, "-3,00" },
        { "#;0;", -7, "7" },
        { "#;0;", 0, "" },
        // no negative zero
        { "0.00", -0.001, "0,00" },
        { "#,0.00;(#,0.00)", -0.004, "0,00" },
        // scientific
        { "0.000E+00", 1234, "1,234E+03" },
        { "#.###E-0", 1234, "1,234E3" },
        { "0.00E+00", 0.000123, "1,23E-04" },
        { "0.00E+00", 9.999, "1,00E+01" },
        // empty mask: general format
        { "", 1234.5, "1234,5" },
        { "", 0.1 + 0.2, "0,3" },
    };
    // Masks are kept compiled between calls: the second pass finds them again, or compiles anew
    // those the other masks pushed out, and must give the same texts.
    for (int pass = 0; pass < 2; ++pass)
        for (const FloatCase& c : cases)
            EXPECT_EQ(text::formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
                << "mask " << c.mask << " value " << c.value << " pass " << pass;

    // A mask compiled by its caller gives the same texts, also written over one text that grows and
    // shrinks from case to case; a copy taken of that text keeps its value when the text is reused.
    QString reused;
    // Holds the last result across the next call, to show whether writing into reused disturbs a
    // text that shares its storage.
    QString previous;
    for (const FloatCase& c : cases) {
        const text::NumberMask mask(QString::fromUtf8(c.mask));
        EXPECT_EQ(mask.format(c.value), QString::fromUtf8(c.expected)) << "mask " << c.mask;
        // Built from the characters, so it shares nothing with previous; a plain copy would share
        // the storage under test and change along with it.
        const QString before(previous.constData(), previous.size()); // a copy of its own
        // The old content may be longer than the new text, so leftovers of the previous case would
        // show here.
        mask.format(c.value, reused);
        EXPECT_EQ(reused, QString::fromUtf8(c.expected)) << "mask " << c.mask << " value " << c.value;
        EXPECT_EQ(previous, before) << "mask " << c.mask;
        // QString assignment shares the buffer until one side changes. The next format must
        // therefore detach before it writes.
        previous = reused;
    }
}

TEST(FormatFloat, TakesTheShortestTextOfTheValue)
{
    // Values of a few decimals and their neighbouring doubles, whose shortest texts have 16 or 17
    // digits, against Qt's own shortest text: a mask with room for every digit shows that text whole.
    std::mt19937_64 random(20261228);
    // One compiled mask serves all 20000 values; its optional places leave no zeros behind the
    // shortest text.
    const text::NumberMask mask(QStringLiteral("0.###################"));
    for (int i = 0; i < 20000; ++i) {
        // A whole number from 1000 up to about 10^12, divided below by a power of ten from 1 to
        // 100000, which gives amounts with at most five decimals.
        const auto m = double(1000 + random() % 1'000'000'000'000);
        const int k = int(random() % 6);
        double value = m / std::pow(10.0, k);
        // One value in three stays as divided, one moves to the next double towards zero and one
        // to the next above. The sign alternates with i % 2, so six consecutive rounds cover every
        // pairing.
        if (i % 3 == 1)
            value = std::nextafter(value, 0.0);
        else if (i % 3 == 2)
            value = std::nextafter(value, 1e300);
        if (i % 2)
            value = -value;
        // The 'f' format never uses an exponent, and QString::number writes a point whatever the
        // locale, so only the separator needs replacing.
        const QString expected
            = QString::number(value, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
        // Ends at the first mismatch; m, k and i are enough to rebuild the value.
        ASSERT_EQ(mask.format(value), expected) << "m " << m << " k " << k << " i " << i;
    }
}

TEST(FormatFloat, IgnoresMachineLocaleAndHonoursSettings)
{
    // This locale uses the two separators the other way round, so a formatter that consulted it
    // would give 1,234.50.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(text::formatFloat("#,##0.00", 1234.5), "1.234,50");
    // EXPECT_EQ continues after a failure, so this line is still reached and later tests do not
    // run under the US locale.
    QLocale::setDefault(QLocale::c());

    // A separate object passed to the call, so the shared settings keep their comma.
    text::FormatSettings us;
    us.decimalSeparator = u'.';
    us.thousandSeparator = u',';
    EXPECT_EQ(text::formatFloat("#,##0.00", 1234.5, us), "1,234.50");
}

TEST(FloatToStr, GeneralFormat)
{
    // At most 15 significant digits are written, so a third ends after fifteen threes. 1e20 and
    // 1.5e-7 take an exponent, while 0.0001 and a whole number of 15 digits stay plain, and
    // negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        { 0, "0" },
        { -0.0, "0" },
        { 1.5, "1,5" },
        { -1234.25, "-1234,25" },
        { 1e20, "1E20" },
        { 1.5e-7, "1,5E-7" },
        { 0.0001, "0,0001" },
        { 123456789012345.0, "123456789012345" },
        { 1.0 / 3, "0,333333333333333" },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(text::floatToStr(value), QString::fromUtf8(expected)) << value;
}

TEST(StrToFloat, AcceptsDecimalCommaAndRejectsOtherText)
{
    EXPECT_DOUBLE_EQ(text::strToFloat("1234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(text::strToFloat("  -0,25 "), -0.25);
    EXPECT_DOUBLE_EQ(text::strToFloat("+3"), 3);
    EXPECT_DOUBLE_EQ(text::strToFloat("1,5E3"), 1500);
    EXPECT_DOUBLE_EQ(text::strToFloat(",5"), 0.5);
    // Covers texts that other parsers accept: the words inf and nan, a number followed by a
    // letter, and 1e999, which is beyond the range of a double. Grouped thousands are refused as
    // well.
    for (const char* bad : { "", "abc", "1.234,5", "1,2,3", "12a", "1E", "-", ",", "inf", "nan", "1e999" })
        EXPECT_THROW(text::strToFloat(QString::fromUtf8(bad)), text::ConvertError) << bad;
    try {
        text::strToFloat("x1");
        FAIL();
    } catch (const text::ConvertError& e) {
        // The message quotes the refused text and is compared byte by byte, accents included.
        EXPECT_STREQ(e.what(), "'x1' não é um valor numérico válido");
    }
}

TEST(FormatDateTime, Tokens)
{
    // 2024-03-05 was a Tuesday.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    // mm means the month, but minutes when it follows the hours: dd/mm/yyyy gives 03 and hh:mm
    // gives 07. Doubling a letter pads with a zero, am/pm switches the hours to twelve and keeps
    // the case of the mask, and quoted text is copied unchanged.
    const std::pair<const char*, const char*> cases[] = {
        { "dd/mm/yyyy", "05/03/2024" },
        { "d/m/yy", "5/3/24" },
        { "hh:nn:ss", "14:07:09" },
        { "hh:mm", "14:07" },
        { "h:m:s", "14:7:9" },
        { "hh:nn:ss.zzz", "14:07:09.045" },
        { "z", "45" },
        { "ddd, d 'de' mmmm", "ter, 5 de março" },
        { "dddd", "terça-feira" },
        { "mmm/yyyy", "mar/2024" },
        { "h:nn am/pm", "2:07 pm" },
        { "hh:nn AM/PM", "02:07 PM" },
        { "h a/p", "2 p" },
        { "yyyymmdd_hhnnss", "20240305_140709" },
        { "ddddd", "05/03/2024" },
        { "dddddd", "terça-feira, 5 de março de 2024" },
        { "c", "05/03/2024 14:07:09" },
        { "\"Data:\" dd/mm", "Data: 05/03" },
        { "t", "14:07" },
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(text::formatDateTime(QString::fromUtf8(format), when), QString::fromUtf8(expected))
            << format;

    // The hour after midnight is 12 on the twelve-hour clock, not 0.
    EXPECT_EQ(text::formatDateTime("hh:nn am/pm", QDateTime(QDate(2024, 1, 1), QTime(0, 30))), "12:30 am");
    // An invalid date and time gives an empty text and no error.
    EXPECT_EQ(text::formatDateTime("dd/mm/yyyy", QDateTime()), "");
    // The last month and, in Qt's count from Monday, the last weekday, where a name list that is
    // off by one would fail.
    EXPECT_EQ(text::formatDateTime("mmmm dddd", QDateTime(QDate(2023, 12, 31), QTime())), "dezembro domingo");
}

TEST(DateConversions, ShortDateFormatRoundTrip)
{
    EXPECT_EQ(text::dateToStr(QDate(2024, 2, 29)), "29/02/2024");
    EXPECT_EQ(text::dateToStr(QDate()), "");
    EXPECT_EQ(text::strToDate("29/02/2024"), QDate(2024, 2, 29));
    EXPECT_EQ(text::strToDate(" 1/2/2024 "), QDate(2024, 2, 1));
    // Two-digit years are placed in a century: 05 becomes 2005 and 99 becomes 1999. With no year
    // at all, as in 10/11 below, the current one is used.
    EXPECT_EQ(text::strToDate("01/02/05"), QDate(2005, 2, 1));
    EXPECT_EQ(text::strToDate("01/02/99"), QDate(1999, 2, 1));
    EXPECT_EQ(text::strToDate("10/11"), QDate(QDate::currentDate().year(), 11, 10));
    // The day must exist in its month, the separator must be the one of the format, and a fourth
    // part or a sign is refused.
    for (const char* bad :
        { "", "31/02/2024", "aa/bb/cccc", "1-2-2024", "01/13/2024", "1/2/3/4", "-1/2/2024" })
        EXPECT_THROW(text::strToDate(QString::fromUtf8(bad)), text::ConvertError) << bad;

    // The order of day, month and year is read from shortDateFormat, for parsing as well as for
    // writing.
    text::FormatSettings iso;
    iso.shortDateFormat = "yyyy/mm/dd";
    EXPECT_EQ(text::strToDate("2024/12/25", iso), QDate(2024, 12, 25));
    EXPECT_EQ(text::dateToStr(QDate(2024, 12, 25), iso), "2024/12/25");

    // At midnight the time is left out; any other time here is written down to the seconds.
    EXPECT_EQ(text::dateTimeToStr(QDateTime(QDate(2024, 12, 25), QTime(0, 0))), "25/12/2024");
    EXPECT_EQ(text::dateTimeToStr(QDateTime(QDate(2024, 12, 25), QTime(8, 5, 3))), "25/12/2024 08:05:03");
}

TEST(FormatMaskText, Masks)
{
    // The part after the first semicolon tells whether the value carries the mask's literals: with
    // 0 it holds just the typed characters. Missing characters show as blanks, not as the
    // underscore. 1234 fills 99999-999 from the left, or from the right when the mask starts with
    // an exclamation mark. Characters beyond the last place are dropped.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "99.999.999/9999-99;0;_", "12345678000195", "12.345.678/0001-95" },
        { "99999-999;0;_", "12345678", "12345-678" },
        { "99999-999;0;_", "1234", "1234 -   " },
        { "!99999-999;0;_", "1234", "    1-234" },
        { "99999-999;1;_", "12345-678", "12345-678" },
        { "99999-999;1;_", "12345678", "12345-678" },
        { "99999-999", "12345-678", "12345-678" },
        { "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_",
            "35240112345678000195550010000012341000012345",
            "35-2401-12.345.678/0001-95-55-001-000001234-100001234-5" },
        { "000-###-#######;0;_", "0010020000123", "001-002-0000123" },
        { ">LLL 0A00;0;_", "abc1d23", "ABC 1D23" },
        { ">LL<ll;0;_", "aBcD", "ABcd" },
        { "\\(00\\) 0000-0000;0;_", "1132345678", "(11) 3234-5678" },
        { "00/00/0000;0;_", "05032024", "05/03/2024" },
        { "00:00;0; ", "0930", "09:30" },
        { "99999-999;0;_", "123456789999", "12345-678" },
    };
    for (const auto& [mask, value, expected] : cases)
        EXPECT_EQ(text::formatMaskText(QString::fromUtf8(mask), QString::fromUtf8(value)),
            QString::fromUtf8(expected))
            << mask << " / " << value;
}

TEST(FormatSettings, ModuleObjectIsSharedAndMutable)
{
    // A reference to the object that calls without a settings argument use, so a change made
    // through it reaches them.
    text::FormatSettings& fs = text::formatSettings();
    EXPECT_EQ(fs.shortDateFormat, "dd/mm/yyyy");
    // A named local, so that it lives until the end of the test; the two calls below pass no
    // settings and must already follow the new order.
    const core::ScopedValue usDates(fs.shortDateFormat, QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(text::dateToStr(QDate(2024, 12, 25)), "12/25/2024");
    EXPECT_EQ(text::strToDate("12/25/2024"), QDate(2024, 12, 25));
}

} // namespace
