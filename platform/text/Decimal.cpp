#include "platform/text/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace text {

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::array<UInt128, 39> makePowers()
{
    std::array<UInt128, 39> p {};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}

constexpr std::array<UInt128, 39> kPow10 = makePowers();
constexpr UInt128 kLimit = kPow10[Decimal::kMaxDigits]; // 10^38: every coefficient is below it

[[noreturn]] void overflow()
{
    throw DecimalError("valor decimal fora dos limites (mais de 38 dígitos)");
}

int digitCount(UInt128 v)
{
    int n = 0;
    while (n < 39 && v >= kPow10[std::size_t(n)])
        ++n;
    return n;
}

UInt128 magnitude(Int128 v)
{
    return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v);
}

// An unsigned 256-bit integer, enough for a product of two coefficients or a coefficient scaled by
// 10^38 before a division. Little-endian 64-bit words.
struct Wide {
    std::array<std::uint64_t, 4> w {};

    static Wide of(UInt128 v)
    {
        Wide r;
        r.w[0] = std::uint64_t(v);
        r.w[1] = std::uint64_t(v >> 64);
        return r;
    }
    bool fitsNarrow() const { return w[2] == 0 && w[3] == 0; }
    UInt128 narrow() const { return (UInt128(w[1]) << 64) | w[0]; }
    bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool odd() const { return (w[0] & 1) != 0; }

    // this × m + carry; false when the result does not fit.
    bool multiplySmall(std::uint64_t m, std::uint64_t carry = 0)
    {
        for (auto& word : w) {
            const UInt128 t = UInt128(word) * m + carry;
            word = std::uint64_t(t);
            carry = std::uint64_t(t >> 64);
        }
        return carry == 0;
    }
    // Divides in place, returning the remainder.
    std::uint64_t divideSmall(std::uint64_t d)
    {
        UInt128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            const UInt128 cur = (rem << 64) | w[std::size_t(i)];
            w[std::size_t(i)] = std::uint64_t(cur / d);
            rem = cur % d;
        }
        return std::uint64_t(rem);
    }
    void add(const Wide& o)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const UInt128 t = UInt128(w[i]) + o.w[i] + carry;
            w[i] = std::uint64_t(t);
            carry = std::uint64_t(t >> 64);
        }
    }
    void subtract(const Wide& o) // requires *this >= o
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const UInt128 t = UInt128(w[i]) - o.w[i] - borrow;
            w[i] = std::uint64_t(t);
            borrow = std::uint64_t(t >> 64) != 0 ? 1 : 0;
        }
    }
    void shiftLeft()
    {
        for (std::size_t i = 3; i > 0; --i)
            w[i] = (w[i] << 1) | (w[i - 1] >> 63);
        w[0] <<= 1;
    }
    friend std::strong_ordering operator<=>(const Wide& a, const Wide& b)
    {
        for (int i = 3; i >= 0; --i)
            if (a.w[std::size_t(i)] != b.w[std::size_t(i)])
                return a.w[std::size_t(i)] <=> b.w[std::size_t(i)];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const Wide& a, const Wide& b) = default;

    // this × 10^n; false when the result does not fit.
    bool scaleUp(int n)
    {
        for (; n > 0; n -= 19)
            if (!multiplySmall(std::uint64_t(kPow10[std::size_t(std::min(n, 19))])))
                return false;
        return true;
    }
    int digits() const
    {
        if (fitsNarrow())
            return digitCount(narrow());
        Wide t = *this;
        int n = 0;
        while (!t.fitsNarrow()) {
            t.divideSmall(10);
            ++n;
        }
        return n + digitCount(t.narrow());
    }
};

Wide multiply(UInt128 a, UInt128 b)
{
    const std::uint64_t a0 = std::uint64_t(a), a1 = std::uint64_t(a >> 64);
    const std::uint64_t b0 = std::uint64_t(b), b1 = std::uint64_t(b >> 64);
    Wide r = Wide::of(UInt128(a0) * b0);
    Wide cross = Wide::of(UInt128(a0) * b1);
    cross.add(Wide::of(UInt128(a1) * b0));
    // cross << 64
    cross.w = { 0, cross.w[0], cross.w[1], cross.w[2] };
    r.add(cross);
    Wide high;
    const UInt128 hh = UInt128(a1) * b1;
    high.w = { 0, 0, std::uint64_t(hh), std::uint64_t(hh >> 64) };
    r.add(high);
    return r;
}

// Long division by bits: quotient into `n`, the remainder returned. Operands within 128 bits, or a
// divisor within 64, take the machine's division instead.
Wide divide(Wide& n, const Wide& d)
{
    if (n.fitsNarrow() && d.fitsNarrow()) {
        const UInt128 a = n.narrow();
        const UInt128 b = d.narrow();
        n = Wide::of(a / b);
        return Wide::of(a % b);
    }
    if (d.w[1] == 0 && d.fitsNarrow())
        return Wide::of(n.divideSmall(d.w[0]));
    Wide q, r;
    for (int bit = 255; bit >= 0; --bit) {
        r.shiftLeft();
        r.w[0] |= (n.w[std::size_t(bit / 64)] >> (bit % 64)) & 1;
        if (r >= d) {
            r.subtract(d);
            q.w[std::size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
        }
    }
    n = q;
    return r;
}

// Drops the last `count` digits of `v`, rounding by the dropped digits.
void dropDigits(Wide& v, int count, Decimal::Rounding rounding)
{
    if (count <= 0)
        return;
    bool sticky = false;
    while (count > 1) {
        const int chunk = std::min(count - 1, 19);
        sticky = v.divideSmall(std::uint64_t(kPow10[std::size_t(chunk)])) != 0 || sticky;
        count -= chunk;
    }
    const std::uint64_t last = v.divideSmall(10);
    bool up
        = last > 5 || (last == 5 && (rounding == Decimal::Rounding::HalfAwayFromZero || sticky || v.odd()));
    if (up)
        v.add(Wide::of(1));
}

struct Parts {
    UInt128 coefficient;
    int scale;
};

// A magnitude of any size and scale brought within 38 digits and 38 decimals, halves away from zero.
Parts fit(Wide v, int scale)
{
    int drop = std::max(0, scale - Decimal::kMaxScale);
    const int digits = v.digits();
    drop = std::max(drop, digits - Decimal::kMaxDigits);
    if (drop > 0) {
        if (drop > scale)
            overflow();
        dropDigits(v, drop, Decimal::Rounding::HalfAwayFromZero);
        scale -= drop;
    }
    if (!v.fitsNarrow() || v.narrow() >= kLimit) {
        // Rounding carried into a 39th digit (99.99... to 100.00...): the last digit is a zero.
        if (scale == 0)
            overflow();
        v.divideSmall(10);
        --scale;
    }
    if (scale < 0) {
        // Negative scales come from rounding to tens or hundreds: the coefficient takes the zeros.
        if (!v.scaleUp(-scale) || !v.fitsNarrow() || v.narrow() >= kLimit)
            overflow();
        scale = 0;
    }
    return { v.narrow(), scale };
}

Int128 withSign(UInt128 m, bool negative)
{
    return negative ? -Int128(m) : Int128(m);
}

std::string digitsOf(UInt128 v)
{
    if (v == 0)
        return "0";
    std::string s;
    while (v != 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

// Reads [+-]digits[.digits][(e|E)[+-]digits] with `point` as the decimal point.
std::optional<Decimal> readNumber(QStringView text, QChar point)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    Wide coefficient;
    int significant = 0;
    int scale = 0;
    int extraIntegerDigits = 0; // integer digits past the 76th, each a factor of ten
    bool anyDigit = false;
    bool afterPoint = false;
    bool sticky = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (significant == 0 && c == u'0') {
                if (afterPoint)
                    ++scale;
                continue;
            }
            // Keep up to 76 significant digits, enough to round correctly to 38; note the rest.
            if (significant < 76) {
                coefficient.multiplySmall(10, std::uint64_t(c - u'0'));
                ++significant;
                if (afterPoint)
                    ++scale;
            } else {
                sticky = sticky || c != u'0';
                if (!afterPoint)
                    ++extraIntegerDigits;
            }
        } else if (text[i] == point && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            expNegative = text[i++] == u'-';
        bool expDigit = false;
        for (; i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i) {
            expDigit = true;
            if (exponent < 10000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (!expDigit)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    if (coefficient.isZero())
        return Decimal();
    // Digits dropped past the 76th only break a tie: a trailing 1 stands in for them.
    if (sticky) {
        coefficient.multiplySmall(10, 1);
        ++scale;
    }
    scale -= exponent + extraIntegerDigits;
    if (scale < 0) {
        if (coefficient.digits() - scale > Decimal::kMaxDigits)
            overflow();
        coefficient.scaleUp(-scale);
        scale = 0;
    }
    if (scale > 200) // far below the smallest decimal kept: rounds to zero
        return Decimal();
    const Parts p = fit(coefficient, scale);
    return Decimal::fromCoefficient(withSign(p.coefficient, negative), p.scale);
}

} // namespace

Decimal Decimal::fromCoefficient(Coefficient coefficient, int scale)
{
    if (scale < 0 || scale > kMaxScale || magnitude(coefficient) >= kLimit)
        overflow();
    Decimal d;
    d.setCoefficient(coefficient);
    d.m_scale = scale;
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw DecimalError("valor não numérico não cabe num decimal");
    // A whole number a double holds exactly is that integer; others are read from their shortest
    // text, widened into a buffer of the stack.
    constexpr double exact = 9007199254740992.0; // 2^53
    if (value > -exact && value < exact && value == std::trunc(value))
        return Decimal(static_cast<qint64>(value));
    std::array<char, 64> buf {};
    const auto result
        = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    // The shortest text is a mantissa of at most 17 digits and an exponent: a value with
    // decimals within the scale is those digits at the scale they give.
    {
        const char* p = buf.data();
        const bool negative = *p == '-';
        if (negative)
            ++p;
        std::int64_t digits = 0;
        int fraction = 0;
        bool point = false;
        for (; p < result.ptr && *p != 'e'; ++p) {
            if (*p == '.') {
                point = true;
                continue;
            }
            digits = digits * 10 + (*p - '0');
            fraction += point ? 1 : 0;
        }
        int exponent = 0;
        std::from_chars(p + 1 < result.ptr && p[1] == '+' ? p + 2 : p + 1, result.ptr, exponent);
        const int scale = fraction - exponent;
        if (scale >= 0 && scale <= kMaxScale)
            return fromCoefficient(negative ? -digits : digits, scale);
    }
    std::array<char16_t, 64> wide {};
    const auto length = static_cast<std::size_t>(result.ptr - buf.data());
    std::copy(buf.data(), result.ptr, wide.begin());
    const std::optional<Decimal> d = fromPlainText(QStringView(wide.data(), qsizetype(length)));
    return *d;
}

Decimal Decimal::parse(QStringView text, const FormatSettings& settings)
{
    if (std::optional<Decimal> d = readNumber(text.trimmed(), settings.decimalSeparator))
        return *d;
    throw ConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text).toStdString());
}

std::optional<Decimal> Decimal::fromPlainText(QStringView text)
{
    return readNumber(text.trimmed(), u'.');
}

int Decimal::toInt() const
{
    const qint64 v = toInt64();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        overflow();
    return int(v);
}

qint64 Decimal::toInt64() const
{
    const Int128 v = coefficient() / Int128(kPow10[std::size_t(m_scale)]);
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        overflow();
    return qint64(v);
}

double Decimal::toDouble() const
{
    const std::string s = toPlainString().toStdString();
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::optional<double> Decimal::toExactDouble() const
{
    const double d = toDouble();
    try {
        if (fromDouble(d) == *this)
            return d;
    } catch (const DecimalError&) {
        // 10^38 - 1 and its neighbours give a double of 1e38, past the range
    }
    return std::nullopt;
}

QString Decimal::toString(const FormatSettings& settings) const
{
    if (isZero())
        return QStringLiteral("0");
    std::string digits = digitsOf(magnitude(coefficient()));
    int scale = m_scale;
    while (scale > 0 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (int(digits.size()) <= scale)
        digits.insert(0, std::size_t(scale + 1 - int(digits.size())), '0');
    QString out;
    out.reserve(qsizetype(digits.size()) + 2);
    if (m_high < 0)
        out += u'-';
    const std::size_t integerDigits = digits.size() - std::size_t(scale);
    out += QLatin1String(digits.data(), qsizetype(integerDigits));
    if (scale > 0) {
        out += settings.decimalSeparator;
        out += QLatin1String(digits.data() + integerDigits, scale);
    }
    return out;
}

QString Decimal::toPlainString() const
{
    FormatSettings plain;
    plain.decimalSeparator = u'.';
    return toString(plain);
}

QString Decimal::format(const QString& mask, const FormatSettings& settings) const
{
    const std::string digits = digitsOf(magnitude(coefficient()));
    return formatDecimalDigits(
        mask, m_high < 0, digits, int(digits.size()) - m_scale, toString(settings), settings);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return Decimal(qint64(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromCoefficient(Coefficient(value.toULongLong()), 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        return fromPlainText(value.toString());
    default:
        return std::nullopt;
    }
}

QVariant Decimal::toVariant() const
{
    // Conversions for code that reads numbers as doubles, integers or text; registered once, by
    // the first decimal put in a variant (of whichever module library comes first in a process).
    static const bool registered = [] {
        if (QMetaType::hasRegisteredConverterFunction<Decimal, double>())
            return false;
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        // Out of range saturates: a conversion inside QVariant cannot throw.
        QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal& d) {
            constexpr Decimal::Coefficient lo = std::numeric_limits<qlonglong>::min();
            constexpr Decimal::Coefficient hi = std::numeric_limits<qlonglong>::max();
            const Decimal::Coefficient v
                = d.coefficient() / Decimal::Coefficient(kPow10[std::size_t(d.m_scale)]);
            return qlonglong(std::clamp(v, lo, hi));
        });
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toPlainString);
        return true;
    }();
    (void)registered;
    return QVariant::fromValue(*this);
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const
{
    if (decimals < -kMaxDigits || decimals > kMaxScale)
        throw DecimalError("número de casas decimais fora dos limites");
    if (decimals >= m_scale)
        return *this;
    const Int128 c = coefficient();
    const UInt128 m = magnitude(c);
    const int drop = m_scale - decimals;
    if (decimals >= 0 && drop <= 19 && m <= std::numeric_limits<std::uint64_t>::max()) {
        // An amount of a few decimals rounded to cents, in 64 bits.
        const auto p = std::uint64_t(kPow10[std::size_t(drop)]);
        std::uint64_t q = std::uint64_t(m) / p;
        const std::uint64_t r = std::uint64_t(m) % p;
        const std::uint64_t half = p - r; // r > p / 2 exactly when r > half, r == p / 2 when equal
        if (r > half || (r == half && (rounding == Rounding::HalfAwayFromZero || (q & 1) != 0)))
            ++q;
        Decimal d;
        d.setCoefficient(withSign(q, c < 0));
        d.m_scale = decimals;
        return d;
    }
    Wide v = Wide::of(m);
    dropDigits(v, drop, rounding);
    const Parts p = fit(v, decimals);
    return fromCoefficient(withSign(p.coefficient, c < 0), p.scale);
}

Decimal Decimal::roundedAwayFromZero(Decimal value, int decimals)
{
    return value.rounded(decimals, Rounding::HalfAwayFromZero);
}

Decimal Decimal::roundAsText(int decimals) const
{
    return rounded(decimals, Rounding::HalfAwayFromZero);
}

Decimal Decimal::roundAsText(double value, int decimals)
{
    return fromDouble(value).roundAsText(decimals);
}

Decimal Decimal::roundHalfEven(int decimals) const
{
    return rounded(decimals, Rounding::HalfEven);
}

Decimal Decimal::dividedBy(const Decimal& divisor, int decimals, Rounding rounding) const
{
    if (divisor.isZero())
        throw DecimalError("divisão por zero");
    if (decimals < 0 || decimals > kMaxScale)
        throw DecimalError("número de casas decimais fora dos limites");
    const UInt128 a = magnitude(coefficient());
    const UInt128 b = magnitude(divisor.coefficient());
    const bool negative = (m_high < 0) != (divisor.m_high < 0);
    // Both within 64 bits and the places to align within 10^19 each way: the scaled dividend and
    // divisor fit 128 bits, and a quotient within 38 digits is the one the general steps below find.
    if (const int e = decimals + divisor.m_scale - m_scale;
        isSmall() && divisor.isSmall() && e >= -19 && e <= 19) {
        const UInt128 n = e >= 0 ? a * kPow10[std::size_t(e)] : a;
        const UInt128 d = e >= 0 ? b : b * kPow10[std::size_t(-e)];
        UInt128 q = 0;
        UInt128 r = 0;
        if ((n >> 64) == 0 && (d >> 64) == 0) {
            q = std::uint64_t(n) / std::uint64_t(d);
            r = std::uint64_t(n) % std::uint64_t(d);
        } else {
            q = n / d;
            r = n % d;
        }
        if (q < kLimit) {
            // r against d - r: twice the remainder against the divisor, without overflow.
            const UInt128 rest = d - r;
            if (r > rest || (r == rest && (rounding == Rounding::HalfAwayFromZero || (q & 1) != 0)))
                ++q;
            if (q < kLimit) {
                Decimal out;
                out.setCoefficient(withSign(q, negative && q != 0));
                out.m_scale = std::int8_t(decimals);
                return out;
            }
        }
    }
    // a / 10^sa ÷ b / 10^sb at `decimals` places is (a × 10^e) ÷ b with e = decimals + sb - sa.
    // A dividend past 76 digits gives a quotient past 38: fewer decimals are kept from the start.
    const int aDigits = digitCount(a);
    while (decimals > 0 && aDigits + decimals + divisor.m_scale - m_scale > 76)
        --decimals;
    for (;;) {
        const int e = decimals + divisor.m_scale - m_scale;
        Wide n = Wide::of(a);
        Wide d = Wide::of(b);
        if (!(e >= 0 ? n.scaleUp(e) : d.scaleUp(-e)))
            overflow();
        const Wide r = divide(n, d);
        const int qDigits = n.digits();
        if (qDigits > kMaxDigits && decimals > 0) {
            decimals = std::max(0, decimals - (qDigits - kMaxDigits));
            continue;
        }
        // Compare twice the remainder with the divisor.
        Wide twice = r;
        twice.shiftLeft();
        const auto c = twice <=> d;
        const bool up = c > 0 || (c == 0 && (rounding == Rounding::HalfAwayFromZero || n.odd()));
        if (up)
            n.add(Wide::of(1));
        if (!n.fitsNarrow() || n.narrow() >= kLimit) {
            if (decimals == 0)
                overflow();
            --decimals;
            continue;
        }
        return fromCoefficient(withSign(n.narrow(), negative && !n.isZero()), decimals);
    }
}

Decimal Decimal::operator-() const
{
    // -(-10^38 + 1) and every other coefficient within 10^38 negate without overflow.
    Decimal d = *this;
    if (isSmall() && m_low != std::numeric_limits<std::int64_t>::min())
        d.setSmall(-m_low);
    else
        d.setCoefficient(-coefficient());
    return d;
}

Decimal Decimal::addAligned(Decimal a, Decimal b)
{
    return a.addWide(b);
}

Decimal& Decimal::addWide(const Decimal& other)
{
    const Int128 mine = coefficient();
    const Int128 theirs = other.coefficient();
    {
        // Scales apart but the aligned sum within 38 digits: in 128 bits.
        const bool mineLower = m_scale < other.m_scale;
        const int diff = mineLower ? other.m_scale - m_scale : m_scale - other.m_scale;
        Int128 low = mineLower ? mine : theirs;
        const Int128 high = mineLower ? theirs : mine;
        Int128 sum = 0;
        if (!__builtin_mul_overflow(low, Int128(kPow10[std::size_t(diff)]), &low)
            && !__builtin_add_overflow(low, high, &sum) && magnitude(sum) < kLimit) {
            setCoefficient(sum);
            m_scale = std::max(m_scale, other.m_scale);
            return *this;
        }
    }
    // Aligned to the larger scale in 256 bits, then fitted to 38 digits.
    const int scale = std::max(m_scale, other.m_scale);
    Wide a = Wide::of(magnitude(mine));
    Wide b = Wide::of(magnitude(theirs));
    a.scaleUp(scale - m_scale);
    b.scaleUp(scale - other.m_scale);
    const bool aNegative = mine < 0;
    const bool bNegative = theirs < 0;
    bool negative = aNegative;
    if (aNegative == bNegative) {
        a.add(b);
    } else if (a >= b) {
        a.subtract(b);
    } else {
        b.subtract(a);
        a = b;
        negative = bNegative;
    }
    const Parts p = fit(a, scale);
    setCoefficient(withSign(p.coefficient, negative));
    m_scale = p.scale;
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    return *this += -other;
}

Decimal Decimal::multiplyWide(Decimal a, Decimal b)
{
    return a.multiplyBy(b);
}

Decimal& Decimal::multiplyBy(const Decimal& other)
{
    const bool negative = (m_high < 0) != (other.m_high < 0);
    const UInt128 a = magnitude(coefficient());
    const UInt128 b = magnitude(other.coefficient());
    constexpr UInt128 k64 = std::numeric_limits<std::uint64_t>::max();
    if (a <= k64 && b <= k64 && m_scale + other.m_scale <= kMaxScale) {
        // Both within 64 bits: the product fits 128 bits and needs no rounding when below 10^38.
        const UInt128 product = a * b;
        if (product < kLimit) {
            setCoefficient(withSign(product, negative));
            m_scale += other.m_scale;
            return *this;
        }
    }
    const Parts p = fit(multiply(a, b), m_scale + other.m_scale);
    setCoefficient(withSign(p.coefficient, negative));
    m_scale = p.scale;
    return *this;
}

std::strong_ordering Decimal::compareWide(const Decimal& a, const Decimal& b)
{
    if (a.m_scale == b.m_scale)
        return a.coefficient() <=> b.coefficient();
    if (a.sign() != b.sign())
        return a.sign() <=> b.sign();
    // Same sign: compare magnitudes aligned to the larger scale, in 256 bits.
    const int scale = std::max(a.m_scale, b.m_scale);
    Wide x = Wide::of(magnitude(a.coefficient()));
    Wide y = Wide::of(magnitude(b.coefficient()));
    x.scaleUp(scale - a.m_scale);
    y.scaleUp(scale - b.m_scale);
    const auto c = x <=> y;
    return a.sign() < 0 ? 0 <=> c : c;
}

} // namespace text
