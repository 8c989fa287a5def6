#pragma once

// Exact decimal numbers for money, quantities, rates and tax bases.
//
// A value is a signed integer coefficient of up to 128 bits and a scale (the digits after the point,
// 0 to 38): up to 38 significant digits, as the database's NUMBER keeps. Debian's packages offer no
// decimal library for C++ here (no mpdecimal), and a fixed-size integer pair adds and compares in a
// few instructions, never allocates and copies as plain bytes. Amounts, quantities and rates nearly
// always fit 64 bits: sums, products, alignments and roundings of such values run in 64-bit integer
// arithmetic inline, and fall back to 128 bits only when a result leaves 64; 256-bit intermediates
// serve the few products and alignments that leave 128 bits. A result that needs more digits is rounded half
// away from zero to 38 digits, as the database does; one whose integer part needs more than 38 digits raises
// DecimalError, never wraps.
//
// A value takes 17 bytes, packed without padding (two words and a byte for the scale): sums over
// arrays of amounts are bound by the bytes they read, and x86 reads unaligned words at full speed.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include "platform/text/Format.h"

namespace text {

// Overflow past 38 digits, division by zero, a double that is not a finite number.
class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every integer type but bool converts to a decimal implicitly; doubles do not (see fromDouble).
template<typename T>
concept DecimalInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

class __attribute__((packed)) Decimal {
public:
    __extension__ typedef __int128 Coefficient;
    static constexpr int kMaxDigits = 38;
    static constexpr int kMaxScale = 38;

    constexpr Decimal() = default;
    template<DecimalInteger Integer> constexpr Decimal(Integer value)
    {
        if constexpr (std::is_signed_v<Integer> && sizeof(Integer) <= sizeof(std::int64_t))
            setSmall(value);
        else
            setCoefficient(Coefficient(value));
    }
    // A double converts only through fromDouble, which says how.
    Decimal(double) = delete;

    // coefficient × 10^-scale; throws DecimalError when the coefficient has more than 38 digits or
    // the scale is outside 0 to 38.
    static Decimal fromCoefficient(Coefficient coefficient, int scale);
    // The shortest decimal text that reads back as the same double: 2.675 is 2.675, 0.1 is 0.1.
    // Digits past the 38th decimal are rounded off; throws for NaN, infinities and |value| >= 1e38.
    static Decimal fromDouble(double value);
    // Text as a person types it, the way strToFloat reads it: sign, digits, the settings' decimal
    // separator, digits, an optional exponent ("-1.234,56" is refused, "-1234,56" and "1E-10" read).
    // Throws ConvertError for anything else, DecimalError when it does not fit.
    static Decimal parse(QStringView text, const FormatSettings& settings = formatSettings());
    // Text as programs and drivers write it: "." as the point, optional exponent (".5", "-2.5E-3").
    // Empty when the text is no number; throws DecimalError when it does not fit.
    static std::optional<Decimal> fromPlainText(QStringView text);

    constexpr Coefficient coefficient() const
    {
        __extension__ typedef unsigned __int128 Bits;
        return Coefficient((Bits(std::uint64_t(m_high)) << 64) | std::uint64_t(m_low));
    }
    int scale() const { return int(m_scale); }
    bool isZero() const { return m_low == 0 && m_high == 0; }
    int sign() const { return m_high < 0 ? -1 : ((m_high | m_low) != 0 ? 1 : 0); }

    // The integral part (truncated toward zero); throws DecimalError when it does not fit.
    int toInt() const;
    qint64 toInt64() const;
    // The double nearest to the exact value.
    double toDouble() const;
    // The double whose shortest text is exactly this number (every number of up to 15 significant
    // digits has one); empty when no double gives it back.
    std::optional<double> toExactDouble() const;
    // The shortest decimal form, as numbers are written in messages: every significant digit, no
    // trailing zeros, no exponent, the settings' decimal separator ("2,5", "-0,0000000001", "12").
    QString toString(const FormatSettings& settings = formatSettings()) const;
    // The same with "." as the point, as drivers, logs and other programs read it.
    QString toPlainString() const;
    // Picture formatting with the masks of formatFloat, on the exact digits (no double involved);
    // an empty mask gives the shortest decimal form.
    QString format(const QString& mask, const FormatSettings& settings = formatSettings()) const;
    // The value held by a QVariant (a Decimal, an integer, a double through fromDouble, a text
    // through fromPlainText); empty for a null variant or a value that is no number.
    static std::optional<Decimal> fromVariant(const QVariant& value);
    // A QVariant holding this value; converts to double, qlonglong and QString (plain text).
    QVariant toVariant() const;

    // Roundings to `decimals` places (-38 to 38; a negative count rounds to tens, hundreds, ...).
    // The database's ROUND(x, decimals): halves away from zero.
    [[gnu::always_inline]] Decimal roundDatabase(int decimals) const
    {
        // An amount within 64 bits rounded to fewer places: one integer step, (|c| + p/2) / p.
        const int drop = m_scale - decimals;
        if (isSmall() && decimals >= 0 && drop > 0 && drop <= 18) {
            const bool negative = m_low < 0;
            const std::uint64_t m = negative ? 0 - std::uint64_t(m_low) : std::uint64_t(m_low);
            std::uint64_t q = 0;
            switch (drop) { // constant divisors for the usual drops compile to a multiplication
            case 1:
                q = (m + 5) / 10;
                break;
            case 2:
                q = (m + 50) / 100;
                break;
            case 4:
                q = (m + 5'000) / 10'000;
                break;
            default:
                q = (m + kPow10Small[std::size_t(drop)] / 2) / kPow10Small[std::size_t(drop)];
                break;
            }
            Decimal d;
            d.setSmall(negative ? -std::int64_t(q) : std::int64_t(q));
            d.m_scale = decimals;
            return d;
        }
        return roundedAwayFromZero(*this, decimals);
    }
    // Formatting with that many decimals ("0.00") and reading the text back: halves away from zero
    // on the decimal digits. On a decimal this agrees with roundDatabase; a double goes through
    // fromDouble first, so 1.005 gives 1.01 where binary arithmetic gives 1.
    Decimal roundAsText(int decimals) const;
    static Decimal roundAsText(double value, int decimals);
    // Halves to the even neighbour: 0.125 gives 0.12, 0.135 gives 0.14.
    Decimal roundHalfEven(int decimals) const;

    enum class Rounding { HalfAwayFromZero, HalfEven };
    // The quotient rounded to `decimals` places (0 to 38), or to fewer when its integer part leaves
    // less than that within 38 digits. Throws DecimalError on a zero divisor.
    Decimal dividedBy(
        const Decimal& divisor, int decimals, Rounding rounding = Rounding::HalfAwayFromZero) const;

    Decimal operator-() const;
    // Inline for the usual case, amounts within 64 bits: the one of fewer places is aligned by a
    // multiplication, then an add; 128 bits only when either leaves 64.
    [[gnu::always_inline]] Decimal& operator+=(const Decimal& other)
    {
        if (isSmall() && other.isSmall()) {
            std::int64_t a = m_low;
            std::int64_t b = other.m_low;
            const int scale = m_scale > other.m_scale ? m_scale : other.m_scale;
            std::int64_t sum = 0;
            if (scaleUpSmall(a, scale - m_scale) && scaleUpSmall(b, scale - other.m_scale)
                && !__builtin_add_overflow(a, b, &sum)) {
                setSmall(sum);
                m_scale = scale;
                return *this;
            }
        }
        // By value, so that a sum kept in registers over a loop stays there on the usual path.
        *this = addAligned(*this, other);
        return *this;
    }
    Decimal& operator-=(const Decimal& other);
    [[gnu::always_inline]] Decimal& operator*=(const Decimal& other)
    {
        std::int64_t product = 0;
        if (isSmall() && other.isSmall() && m_scale + other.m_scale <= kMaxScale
            && !__builtin_mul_overflow(m_low, other.m_low, &product)) {
            setSmall(product);
            m_scale += other.m_scale;
            return *this;
        }
        *this = multiplyWide(*this, other);
        return *this;
    }
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }

    // Numeric comparison: 2.5 equals 2.50.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        if (a.m_scale == b.m_scale && a.isSmall() && b.isSmall())
            return a.m_low <=> b.m_low;
        return compareWide(a, b);
    }
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    static constexpr std::array<std::uint64_t, 19> kPow10Small = [] {
        std::array<std::uint64_t, 19> p {};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();

    // The coefficient in two's complement over two words, |coefficient| < 10^38. m_high is the sign
    // extension of m_low exactly when the coefficient fits 64 bits.
    std::int64_t m_low = 0;
    std::int64_t m_high = 0;
    std::int8_t m_scale = 0; // 0 to 38

    constexpr bool isSmall() const { return m_high == (m_low < 0 ? -1 : 0); }
    constexpr void setSmall(std::int64_t value)
    {
        m_low = value;
        m_high = value < 0 ? -1 : 0;
    }
    constexpr void setCoefficient(Coefficient value)
    {
        __extension__ typedef unsigned __int128 Bits;
        m_low = std::int64_t(std::uint64_t(Bits(value)));
        m_high = std::int64_t(std::uint64_t(Bits(value) >> 64));
    }
    // value × 10^n within 64 bits; false when it leaves them.
    static bool scaleUpSmall(std::int64_t& value, int n)
    {
        return n == 0
            || (n <= 18 && !__builtin_mul_overflow(value, std::int64_t(kPow10Small[std::size_t(n)]), &value));
    }

    [[gnu::cold, gnu::const]] static Decimal addAligned(Decimal a, Decimal b);
    [[gnu::cold, gnu::const]] static Decimal multiplyWide(Decimal a, Decimal b);
    Decimal& addWide(const Decimal& other);
    Decimal& multiplyBy(const Decimal& other);
    Decimal rounded(int decimals, Rounding rounding) const;
    // By value, so that a value kept in registers stays there on the usual path.
    [[gnu::cold]] static Decimal roundedAwayFromZero(Decimal value, int decimals);
    static std::strong_ordering compareWide(const Decimal& a, const Decimal& b);
};

} // namespace text

Q_DECLARE_METATYPE(text::Decimal)
