/*
 * Exercises decimals of at most 38 significant digits through rounding, arithmetic, comparison,
 * conversion and text. Most tests are tables of plain texts: dec turns an operand into a Decimal,
 * the operation runs, and plain turns the result back, so a case checks exact digits and not a
 * nearby double. Where a value has few enough digits for a double, the rounding and mask tables
 * run a second time through the double functions and must give the same text. Errors are part of
 * the contract too: a result that needs more than 38 integer digits throws, while surplus decimals
 * are rounded off.
 */
#include "platform/text/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

using text::Decimal;
using text::DecimalError;

namespace {

// Takes a decimal point and refuses the comma. A mistyped table entry throws invalid_argument, so
// it ends the test with the offending text instead of reading an empty optional.
Decimal dec(const char* plain)
{
    const std::optional<Decimal> d = Decimal::fromPlainText(QString::fromLatin1(plain));
    if (!d)
        throw std::invalid_argument(plain);
    return *d;
}

// Results are compared as text because == ignores the scale and would not show how a value is
// written. Tail zeros are dropped: 9.995 at two decimals is expected as "10", not "10.00".
std::string plain(const Decimal& d)
{
    return d.toPlainString().toStdString();
}

// Counts from the first to the last nonzero digit, inner zeros included: "1.005" gives 4, "1250"
// gives 3 and "-1234.5" gives 5. Callers compare it with 15, the number of significant decimal
// digits that a double is certain to carry there and back.
int significantDigits(const char* value)
{
    const std::string s = value;
    const std::size_t first = s.find_first_of("123456789");
    const std::size_t last = s.find_last_of("123456789");
    // For a zero both searches return npos, and the loop below would index the string with it.
    if (first == std::string::npos)
        return 0;
    int n = 0;
    // The comparison adds 1 for a digit and 0 for the decimal point that may lie between the two
    // ends.
    for (std::size_t i = first; i <= last; ++i)
        n += s[i] >= '0' && s[i] <= '9';
    return n;
}

// A negative decimals rounds to the left of the point: 1250 at -2 is a tie between 1200 and 1300,
// so database expects 1300 and halfEven 1200.
struct RoundCase {
    const char* value;
    int decimals;
    const char* database; // ROUND(x, n) and the formatted text: halves away from zero
    const char* halfEven;
};

TEST(DecimalRounding, TheThreeModes)
{
    // The two expected columns differ only on exact ties. 2.665 gives 2.67 away from zero but 2.66
    // to even, while 2.675 gives 2.68 both ways because its 7 is odd. The long values place the
    // tie at the 38th digit, and the row of nines carries through every digit to a power of ten.
    const RoundCase cases[] = {
        { "0.005", 2, "0.01", "0" },
        { "1.005", 2, "1.01", "1" },
        { "2.675", 2, "2.68", "2.68" },
        { "2.665", 2, "2.67", "2.66" },
        { "0.125", 2, "0.13", "0.12" },
        { "-0.125", 2, "-0.13", "-0.12" },
        { "-2.5", 0, "-3", "-2" },
        { "-3.5", 0, "-4", "-4" },
        { "-2.5", 1, "-2.5", "-2.5" },
        { "0.0000000001", 2, "0", "0" },
        { "0.0000000001", 10, "0.0000000001", "0.0000000001" },
        { "0.00000000005", 10, "0.0000000001", "0" },
        { "0.00000000015", 10, "0.0000000002", "0.0000000002" },
        { "1250", -2, "1300", "1200" },
        { "-1234.5", -2, "-1200", "-1200" },
        { "0.994", 2, "0.99", "0.99" },
        { "9.995", 2, "10", "10" },
        // 38 significant digits
        { "1234567890123456789012345678901234567.5", 0, "1234567890123456789012345678901234568",
            "1234567890123456789012345678901234568" },
        { "1234567890123456789012345678901234566.5", 0, "1234567890123456789012345678901234567",
            "1234567890123456789012345678901234566" },
        { "0.12345678901234567890123456789012345665", 37, "0.1234567890123456789012345678901234567",
            "0.1234567890123456789012345678901234566" },
        { "999999999999999999999999999999999999.95", 1, "1000000000000000000000000000000000000",
            "1000000000000000000000000000000000000" },
        { "-0.00000000000000000000000000000000000005", 37, "-0.0000000000000000000000000000000000001", "0" },
    };
    for (const RoundCase& c : cases) {
        // One Decimal serves all three calls. roundDatabase and roundAsText share an expected
        // column, so a tie has to go the same way in both.
        const Decimal d = dec(c.value);
        EXPECT_EQ(plain(d.roundDatabase(c.decimals)), c.database) << c.value << " at " << c.decimals;
        EXPECT_EQ(plain(d.roundAsText(c.decimals)), c.database) << c.value << " at " << c.decimals;
        EXPECT_EQ(plain(d.roundHalfEven(c.decimals)), c.halfEven) << c.value << " at " << c.decimals;
        // A double of that value, taken by its shortest text, rounds as the exact decimal does.
        if (significantDigits(c.value) <= 15 && c.decimals >= 0) {
            // 1.005 is stored in binary slightly below its decimal value, so rounding the binary
            // value would give 1. Going through the shortest text restores the digits 1.005 and
            // the tie gives 1.01.
            EXPECT_EQ(plain(Decimal::roundAsText(std::stod(c.value), c.decimals)), c.database) << c.value;
        }
    }
}

TEST(DecimalRounding, ResultsThatLeave38DigitsAndBadCounts)
{
    // The largest value there is, 38 nines. Rounded to tens it becomes 10^38, which has 39 digits,
    // so the call at -1 throws; at 0 decimals nothing changes and nothing may throw.
    const Decimal max = dec("99999999999999999999999999999999999999");
    EXPECT_THROW(max.roundDatabase(-1), DecimalError);
    EXPECT_EQ(plain(max.roundDatabase(0)), "99999999999999999999999999999999999999");
    // The count itself is checked: 39 and -39 are refused even though 1.5 would fit in the result.
    EXPECT_THROW(dec("1.5").roundDatabase(39), DecimalError);
    EXPECT_THROW(dec("1.5").roundHalfEven(-39), DecimalError);
}

TEST(DecimalArithmetic, ExactSumsProductsAndQuotients)
{
    // This equality fails with doubles, where 0.1 + 0.2 is 0.30000000000000004.
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(plain(dec("1.5") + dec("2.25")), "3.75");
    EXPECT_EQ(plain(dec("1.5") - dec("2.25")), "-0.75");
    // The operands have different scales, and the zero that is left must carry neither a sign nor
    // the three decimals of 7.000.
    EXPECT_EQ(plain(Decimal(7) - dec("7.000")), "0");
    EXPECT_EQ(plain(dec("1.1") * dec("1.1")), "1.21");
    EXPECT_EQ(plain(dec("2.675") * Decimal(100)), "267.5");
    EXPECT_EQ(plain(dec("-0.5") * dec("0.5")), "-0.25");
    // (10^19 - 1) squared is 10^38 - 2 * 10^19 + 1, which fills all 38 digits, so not one may be
    // rounded.
    EXPECT_EQ(plain(dec("9999999999999999999") * dec("9999999999999999999")),
        "99999999999999999980000000000000000001");
    // Past 38 digits a result is rounded to 38, halves away from zero, as the database keeps it.
    EXPECT_EQ(plain(dec("1.0000000000000000001") * dec("1.0000000000000000001")), "1.0000000000000000002");
    // The limit of 38 also applies to decimal places: 5e-38 times 0.5 is 2.5e-38, and the tie in
    // the 39th place rounds up to 3e-38.
    EXPECT_EQ(plain(dec("0.00000000000000000000000000000000000005") * dec("0.5")),
        "0.00000000000000000000000000000000000003");
    // 10^37 already takes 38 digits, so the added half has no place left and rounds the sum up by
    // one. In the subtraction below, the result has 37 integer digits, which leaves room for the
    // .5 to stay exact.
    EXPECT_EQ(plain(dec("10000000000000000000000000000000000000") + dec("0.5")),
        "10000000000000000000000000000000000001");
    EXPECT_EQ(plain(dec("10000000000000000000000000000000000000") - dec("0.5")),
        "9999999999999999999999999999999999999.5");

    // decimals is an upper bound, since a quotient with many integer digits keeps fewer places.
    // away is the result of the default rounding and even that of Rounding::HalfEven.
    struct DivideCase {
        const char* a;
        const char* b;
        int decimals;
        const char* away;
        const char* even;
    };
    // The rows are chosen by the size of the intermediate numbers. In 9223372036854775805 / 200
    // both operands fit 64 bits, but two decimals scale the dividend by 100 and beyond them; the
    // quotient 46116860184273879.025 is a tie, so the columns end in .03 and .02. A small negative
    // quotient such as -0.001 / 3 must round to a zero without sign.
    const DivideCase divisions[] = {
        { "1", "3", 2, "0.33", "0.33" },
        { "2", "3", 2, "0.67", "0.67" },
        { "-2", "3", 2, "-0.67", "-0.67" },
        { "1", "8", 2, "0.13", "0.12" },
        { "10", "-4", 0, "-3", "-2" },
        { "1", "3", 38, "0.33333333333333333333333333333333333333",
            "0.33333333333333333333333333333333333333" },
        // Two integer digits leave room for 36 decimals.
        { "100", "3", 38, "33.333333333333333333333333333333333333",
            "33.333333333333333333333333333333333333" },
        { "0.0001", "0.0000003", 4, "333.3333", "333.3333" },
        { "1234.56", "100", 2, "12.35", "12.35" },
        { "0", "7", 2, "0", "0" },
        { "-0.001", "3", 2, "0", "0" },
        { "-1", "8", 2, "-0.13", "-0.12" },
        { "3", "-8", 2, "-0.38", "-0.38" },
        // The dividend's places beyond those asked for move to the divisor.
        { "0.123456789", "7", 2, "0.02", "0.02" },
        { "-0.125", "1", 2, "-0.13", "-0.12" },
        // Operands within 64 bits whose scaled dividend leaves them, halfway cases included.
        { "9223372036854775807", "3", 10, "3074457345618258602.3333333333",
            "3074457345618258602.3333333333" },
        { "9223372036854775805", "200", 2, "46116860184273879.03", "46116860184273879.02" },
        { "-9223372036854775807", "0.5", 18, "-18446744073709551614", "-18446744073709551614" },
        { "1", "0.0000000000000000003", 0, "3333333333333333333", "3333333333333333333" },
        // Past what aligns within 10^19: the general steps.
        { "1", "3", 20, "0.33333333333333333333", "0.33333333333333333333" },
        { "2.5", "0.00000000000000000001", 1, "250000000000000000000", "250000000000000000000" },
        // A dividend scaled past 128 bits, over a divisor within 64 bits and over a wider one.
        { "12345678901234567890.13", "7", 20, "1763668414462081127.1614285714285714286",
            "1763668414462081127.1614285714285714286" },
        { "98765432109876543210.5", "12345678901234567890.123", 20, "8.00000007290000066335",
            "8.00000007290000066335" },
    };
    for (const DivideCase& c : divisions) {
        // Called without a rounding mode, so this also fixes the default: halves go away from
        // zero.
        EXPECT_EQ(plain(dec(c.a).dividedBy(dec(c.b), c.decimals)), c.away) << c.a << " / " << c.b;
        EXPECT_EQ(plain(dec(c.a).dividedBy(dec(c.b), c.decimals, Decimal::Rounding::HalfEven)), c.even)
            << c.a << " / " << c.b;
    }
}

// Values within 64 bits take shortcuts; results that leave them, or come back, must not notice.
TEST(DecimalArithmetic, ResultsAcrossTheSixtyFourBitBoundary)
{
    // 2^63 - 1 here and -2^63 below are the ends of the signed 64-bit range, so a single step
    // outwards leaves it.
    const Decimal max64(std::numeric_limits<std::int64_t>::max());
    const Decimal min64(std::numeric_limits<std::int64_t>::min());
    // Holds a finished result, so all the arithmetic runs while the table is built, and an
    // exception there ends the test before the first comparison.
    struct Case {
        Decimal result;
        const char* expected;
    };
    // Each row crosses the boundary, or comes close to it, in its own way. Negating min64 has no
    // 64-bit answer. 922337203685477580.7 has the coefficient 9223372036854775807, so aligning it
    // with 0.01 multiplies that by ten and leaves 64 bits, although both operands and the shift
    // are small.
    const Case cases[] = {
        { max64 + Decimal(1), "9223372036854775808" },
        { min64 - Decimal(1), "-9223372036854775809" },
        { min64 + min64, "-18446744073709551616" },
        { -min64, "9223372036854775808" },
        { max64 + Decimal(1) - Decimal(1), "9223372036854775807" },
        { dec("922337203685477580.7") + dec("0.01"), "922337203685477580.71" },
        { dec("0.01") + dec("922337203685477580.7"), "922337203685477580.71" },
        { dec("4294967296") * dec("4294967296"), "18446744073709551616" },
        { dec("-3037000500") * dec("3037000500"), "-9223372037000250000" },
        { dec("92233720368547758.07").roundDatabase(1), "92233720368547758.1" },
        { (min64 * dec("0.01")).roundDatabase(0), "-92233720368547758" },
        { (min64 * dec("0.01")).roundDatabase(1), "-92233720368547758.1" },
        { dec("-0.005").roundDatabase(2), "-0.01" },
        { dec("0.00000000000000000005").roundDatabase(19), "0.0000000000000000001" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain(c.result), c.expected);
    // A value that left 64 bits and came back must equal one that never left, whatever steps
    // produced it.
    EXPECT_EQ(max64 + Decimal(1) - Decimal(1), max64);
    // Comparisons between a value beyond 64 bits and one within them, in both directions. The
    // -9223372036854775807.99 below lies only 0.01 above min64, and giving min64 the same two
    // places takes it out of 64 bits.
    EXPECT_GT(dec("9223372036854775808"), max64);
    EXPECT_LT(dec("-9223372036854775809"), min64);
    EXPECT_LT(min64, dec("-9223372036854775807.99"));
    // Cut to 64 signed bits, 2^63 would read as negative, so the sign has to come from the full
    // value.
    EXPECT_EQ((max64 + Decimal(1)).sign(), 1);
    EXPECT_EQ((min64 - Decimal(1)).sign(), -1);
}

TEST(DecimalArithmetic, OverflowAndDivisionByZeroAreErrors)
{
    // Adding 1 to 38 nines gives 10^38. Its 39 digits are all integer digits, so there is no
    // decimal to round off and the operation must throw.
    const Decimal max = dec("99999999999999999999999999999999999999");
    EXPECT_THROW(max + Decimal(1), DecimalError);
    EXPECT_THROW(-max - Decimal(1), DecimalError);
    EXPECT_THROW(max * Decimal(10), DecimalError);
    EXPECT_THROW(max.dividedBy(dec("0.1"), 0), DecimalError);
    EXPECT_THROW(Decimal(1).dividedBy(Decimal(), 2), DecimalError);
    // A zero written with decimals is still a zero divisor.
    EXPECT_THROW(Decimal(1).dividedBy(dec("0.000"), 2), DecimalError);
    // The product is 10^38, one above the largest coefficient accepted. The scale has its own
    // limit, tested next with 39.
    EXPECT_THROW(
        Decimal::fromCoefficient(Decimal::Coefficient(10000000000000000000ULL) * 10000000000000000000ULL, 0),
        DecimalError);
    EXPECT_THROW(Decimal::fromCoefficient(1, 39), DecimalError);
    // The DecimalError comes from fromPlainText, before dec can throw its invalid_argument: too
    // many integer digits are an error, while malformed text gives an empty optional.
    EXPECT_THROW(dec("123456789012345678901234567890123456789"), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(1e38), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), DecimalError);
    EXPECT_THROW(Decimal::fromDouble(-std::numeric_limits<double>::infinity()), DecimalError);
    // Conversions to integers throw when out of range and do not wrap: 3000000000 exceeds a 32-bit
    // int, and 10^19 exceeds 2^63 - 1.
    EXPECT_THROW(dec("3000000000").toInt(), DecimalError);
    EXPECT_THROW(dec("10000000000000000000").toInt64(), DecimalError);
    // Caught by hand because EXPECT_THROW cannot look at the message, which has to mention the
    // limit of 38.
    try {
        (void)(max + max);
        FAIL() << "no error";
    } catch (const DecimalError& e) {
        EXPECT_NE(std::string(e.what()).find("38"), std::string::npos) << e.what();
    }
}

TEST(DecimalCompare, NumericOrderWhateverTheScale)
{
    EXPECT_EQ(dec("2.5"), dec("2.50"));
    EXPECT_EQ(dec("0.000"), Decimal());
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_LT(dec("-2.51"), dec("-2.5"));
    EXPECT_GT(dec("0.0000000001"), Decimal());
    // The two differ in the 38th digit only; as doubles both would be 1e38 and compare equal.
    EXPECT_LT(dec("99999999999999999999999999999999999998"), dec("99999999999999999999999999999999999999"));
    // Written with 38 decimals, 1 would need 39 digits, so the comparison cannot rely on both
    // sides fitting one scale.
    EXPECT_GT(dec("1"), dec("0.99999999999999999999999999999999999999"));
}

TEST(DecimalConvert, IntegersDoublesAndVariants)
{
    EXPECT_EQ(plain(Decimal(-42)), "-42");
    // The minimum has no positive counterpart in 64 bits, so neither direction may go through its
    // absolute value in that type.
    EXPECT_EQ(Decimal(std::numeric_limits<qint64>::min()).toInt64(), std::numeric_limits<qint64>::min());
    // Decimals are cut towards zero, not rounded: -2.7 gives -2 and 2.7 gives 2.
    EXPECT_EQ(dec("-2.7").toInt(), -2);
    EXPECT_EQ(dec("2.7").toInt64(), 2);
    // 18446744073709551615 is 2^64 - 1 and would turn into -1 if it were taken as signed.
    EXPECT_EQ(plain(Decimal(std::int64_t { -5 }) + Decimal(18446744073709551615ULL)), "18446744073709551610");
    // Doubles come in by their shortest text and go out as the nearest double.
    EXPECT_EQ(plain(Decimal::fromDouble(2.675)), "2.675");
    EXPECT_EQ(plain(Decimal::fromDouble(0.1 + 0.2)), "0.30000000000000004");
    EXPECT_EQ(plain(Decimal::fromDouble(-1e-10)), "-0.0000000001");
    EXPECT_EQ(plain(Decimal::fromDouble(1.2345678901234567e20)), "123456789012345670000");
    // Smaller than the last of the 38 places, so it rounds to zero and is not an error.
    EXPECT_EQ(plain(Decimal::fromDouble(1e-40)), "0");
    // Whole numbers either side of 2^53, and zero of either sign.
    for (const auto& [valor, texto] : { std::pair { 1500.0, "1500" }, { -7.0, "-7" }, { 0.0, "0" },
             { -0.0, "0" }, { 9007199254740991.0, "9007199254740991" },
             { 9007199254740992.0, "9007199254740992" }, { -18014398509481984.0, "-18014398509481984" } })
        EXPECT_EQ(plain(Decimal::fromDouble(valor)), texto) << valor;
    // Any double is the decimal its shortest text reads as: amounts, rates and quantities of
    // every magnitude from 1e-30 to 1e30, either sign.
    std::mt19937_64 gerador(61);
    // The fixed seed above repeats the same values with the same standard library, so a failure
    // can be reproduced.
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> expoente(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double v = (i % 2 ? -1 : 1) * mantissa(gerador) * std::pow(10.0, expoente(gerador));
        // A shortest scientific text takes at most 24 characters. The zero fill matters because
        // to_chars writes no terminator and the failure message prints the buffer as a C string.
        std::array<char, 64> texto {};
        const auto fim
            = std::to_chars(texto.data(), texto.data() + texto.size(), v, std::chars_format::scientific);
        const std::optional<Decimal> esperado
            = Decimal::fromPlainText(QString::fromLatin1(texto.data(), fim.ptr - texto.data()));
        // Stops before an empty optional is read, and ends the test at the first failure instead
        // of reporting thousands.
        ASSERT_TRUE(esperado);
        // Near 1e-30 a text of 17 digits reaches past the 38th place, so both routes must also
        // round that tail alike.
        ASSERT_EQ(plain(Decimal::fromDouble(v)), plain(*esperado)) << texto.data();
    }
    EXPECT_EQ(dec("2.675").toDouble(), 2.675);
    EXPECT_EQ(dec("0.30000000000000004").toDouble(), 0.1 + 0.2);
    EXPECT_EQ(
        dec("12345678901234567890123456789.123456789").toDouble(), 12345678901234567890123456789.123456789);
    // Exact means that the double's shortest text is this decimal, not that binary holds it
    // without error: 0.1 qualifies. 0.1000000000000000001 has the same nearest double but would
    // lose its last digit, so the result is empty.
    EXPECT_EQ(dec("0.1").toExactDouble(), 0.1);
    EXPECT_EQ(dec("0.30000000000000004").toExactDouble(), 0.1 + 0.2);
    EXPECT_FALSE(dec("0.1000000000000000001").toExactDouble());
    EXPECT_FALSE(dec("12345678901234567890123456789.123456789").toExactDouble());
    EXPECT_FALSE(dec("99999999999999999999999999999999999999").toExactDouble());

    // One variant has to answer as a double, as an integer cut to 1234 and as text with a point,
    // and still return the same Decimal.
    const QVariant v = dec("1234.5678").toVariant();
    EXPECT_EQ(v.toDouble(), 1234.5678);
    EXPECT_EQ(v.toLongLong(), 1234);
    EXPECT_EQ(v.toString(), QStringLiteral("1234.5678"));
    EXPECT_EQ(Decimal::fromVariant(v), dec("1234.5678"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(2.675)), dec("2.675"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(qlonglong(-7))), Decimal(-7));
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("-.5"))), dec("-0.5"));
    // A null variant and a text that is no number both give an empty optional, not zero and not an
    // exception.
    EXPECT_FALSE(Decimal::fromVariant(QVariant()));
    EXPECT_FALSE(Decimal::fromVariant(QVariant(QStringLiteral("abc"))));
}

struct ParseCase {
    const char* text;
    const char* expected; // nullptr: refused
};

TEST(DecimalText, ParsingWithTheDecimalComma)
{
    // Blanks are accepted at the ends but not inside. Digits may be missing on one side of the
    // comma, but not on both. A point is refused even as a thousands separator, so 1.234,56 is no
    // number here.
    const ParseCase cases[] = {
        { "1234,56", "1234.56" },
        { " -0,005 ", "-0.005" },
        { "+3", "3" },
        { ",5", "0.5" },
        { "5,", "5" },
        { "1E-10", "0.0000000001" },
        { "2,5e3", "2500" },
        { "0001,2300", "1.23" },
        { "1234567890123456789012345678901234567,8", "1234567890123456789012345678901234567.8" },
        // a 39th digit is rounded off, halves away from zero
        { "0,123456789012345678901234567890123456785", "0.12345678901234567890123456789012345679" },
        { "12345678901234567890123456789012345678,5", "12345678901234567890123456789012345679" },
        { "1.234,56", nullptr },
        { "1.5", nullptr },
        { "1,2,3", nullptr },
        { "", nullptr },
        { ",", nullptr },
        { "1e", nullptr },
        { "abc", nullptr },
        { "12 3", nullptr },
    };
    for (const ParseCase& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        if (c.expected)
            EXPECT_EQ(plain(Decimal::parse(t)), c.expected) << c.text;
        else
            EXPECT_THROW(Decimal::parse(t), text::ConvertError) << c.text;
    }
    // parse follows the settings it is given, while fromPlainText below takes the point only and
    // refuses "1,5".
    text::FormatSettings point;
    point.decimalSeparator = u'.';
    EXPECT_EQ(plain(Decimal::parse(u"1.5", point)), "1.5");
    EXPECT_EQ(plain(*Decimal::fromPlainText(u"-2.5E-3")), "-0.0025");
    EXPECT_EQ(plain(*Decimal::fromPlainText(u".5")), "0.5");
    EXPECT_FALSE(Decimal::fromPlainText(u"1,5"));
    // Forty integer digits are well formed but do not fit, so this is a DecimalError and not the
    // ConvertError of malformed text.
    EXPECT_THROW(Decimal::parse(u"1234567890123456789012345678901234567890"), DecimalError);
}

struct FormatCase {
    const char* mask;
    const char* value;
    const char* expected;
};

TEST(DecimalText, ShortestFormAndDisplayMasks)
{
    // toString writes the comma, drops tail zeros and never switches to an exponent in these
    // cases, even at 38 digits or ten decimals.
    EXPECT_EQ(dec("2.50").toString(), QStringLiteral("2,5"));
    EXPECT_EQ(dec("12.000").toString(), QStringLiteral("12"));
    EXPECT_EQ(dec("-0.0000000001").toString(), QStringLiteral("-0,0000000001"));
    EXPECT_EQ(Decimal().toString(), QStringLiteral("0"));
    EXPECT_EQ(dec("-12345678901234567890123456789012345678").toString(),
        QStringLiteral("-12345678901234567890123456789012345678"));

    // Rounding comes before the choice of section and sign: -0.001 at two decimals is zero, so it
    // takes the third section where there is one and shows no minus under "0.00".
    const FormatCase cases[] = {
        { "#,##0.00", "1234567.891", "1.234.567,89" },
        { "#,##0.00", "0", "0,00" },
        { "0.00", "2.675", "2,68" },
        { "0.00", "1.005", "1,01" },
        { "0.00", "-0.125", "-0,13" },
        { "0.00", "-0.001", "0,00" },
        { "0", "-2.5", "-3" },
        { "0.0000", "0.00005", "0,0001" },
        { "#.##", "0.5", ",5" },
        { "'R$ '#,##0.00", "1500", "R$ 1.500,00" },
        { "#,##0.00;(#,##0.00);Zero", "-0.001", "Zero" },
        { "#,0.00;(#,0.00)", "-1234.5", "(1.234,50)" },
        { "0.00E+00", "0.000123", "1,23E-04" },
        { "", "1234.50", "1234,5" },
        // digits a double cannot hold
        { "#,##0.00", "12345678901234567890123456789.125", "12.345.678.901.234.567.890.123.456.789,13" },
        { "0.000000000000000000000000000000000000", "0.12345678901234567890123456789012345678",
            "0,123456789012345678901234567890123457" },
        { "", "-0.00000000000000000000000000000000000001", "-0,00000000000000000000000000000000000001" },
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(dec(c.value).format(QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << "mask " << c.mask << " value " << c.value;
        // Where a double holds the value and a mask is given, formatFloat writes the same text.
        if (significantDigits(c.value) <= 15 && *c.mask) {
            // The empty mask is left out because formatFloat then uses its general format, which
            // shortens 0.1 + 0.2 to 0,3, while Decimal writes all its digits.
            EXPECT_EQ(text::formatFloat(QString::fromUtf8(c.mask), std::stod(c.value)),
                QString::fromUtf8(c.expected))
                << "mask " << c.mask << " value " << c.value;
        }
    }
}

} // namespace
