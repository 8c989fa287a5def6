#pragma once

// Exact decimal numbers for money, quantities, rates and tax bases.
//
// A value is a signed 128-bit integer coefficient and a scale (the digits after the point, 0 to 38):
// up to 38 significant digits, as the database's NUMBER keeps. Debian's packages offer no decimal
// library for C++ here (no mpdecimal), and a fixed-size integer pair adds and compares in a few
// instructions, never allocates and copies as plain bytes; 256-bit intermediates serve the few
// products and alignments that leave 128 bits. A result that needs more digits is rounded half away
// from zero to 38 digits, as the database does; one whose integer part needs more than 38 digits
// raises DecimalError, never wraps.

#include <compare>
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

class Decimal {
public:
    __extension__ typedef __int128 Coefficient;
    static constexpr int kMaxDigits = 38;
    static constexpr int kMaxScale = 38;

    constexpr Decimal() = default;
    template<DecimalInteger Integer>
    constexpr Decimal(Integer value)
        : m_coefficient(value)
    {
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

    Coefficient coefficient() const { return m_coefficient; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_coefficient == 0; }
    int sign() const { return m_coefficient < 0 ? -1 : (m_coefficient > 0 ? 1 : 0); }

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
    Decimal roundDatabase(int decimals) const;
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
    // Inline for the usual case, amounts of one scale: an add and a range check.
    Decimal& operator+=(const Decimal& other)
    {
        Coefficient sum = 0;
        if (m_scale == other.m_scale && !__builtin_add_overflow(m_coefficient, other.m_coefficient, &sum)
            && sum < kCoefficientLimit && sum > -kCoefficientLimit) {
            m_coefficient = sum;
            return *this;
        }
        return addAligned(other);
    }
    Decimal& operator-=(const Decimal& other);
    Decimal& operator*=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }

    // Numeric comparison: 2.5 equals 2.50.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    static constexpr Coefficient kCoefficientLimit
        = Coefficient(10'000'000'000'000'000'000ULL) * 10'000'000'000'000'000'000ULL;
    Coefficient m_coefficient = 0; // |m_coefficient| < kCoefficientLimit = 10^38
    int m_scale = 0;

    Decimal& addAligned(const Decimal& other);
    Decimal rounded(int decimals, Rounding rounding) const;
};

} // namespace text

Q_DECLARE_METATYPE(text::Decimal)
