#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <QStringList>
#include <QVarLengthArray>

#include "platform/text/NumberMask.h"

namespace text {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

namespace {

// A non-negative decimal number: value = 0.digits * 10^point, digits without leading or trailing
// zeros; zero has no digits.
// Digits live on the stack up to the length of any double's shortest text and then some.
using Digits = QVarLengthArray<char, 32>;

struct Decimal {
    Digits digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
    char at(int index) const { return index >= 0 && index < digits.size() ? digits[index] : '0'; }
};

void normalize(Decimal& d)
{
    qsizetype lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    if (lead == d.digits.size()) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.remove(0, lead);
    d.point -= int(lead);
    qsizetype end = d.digits.size();
    while (d.digits[end - 1] == '0')
        --end;
    d.digits.resize(end);
}

// Most values formatted here carry a few decimals. The first k (0 to 4) for which the value times
// 10^k, rounded to the integer m, reads back as m / 10^k gives the shortest text: m's digits. Below
// 2^50 one integer at most lies within the value's rounding interval at each k, so neither another
// integer at that k nor one at a smaller k reads back. The quotient of two exact doubles rounds once,
// as reading the text "m e-k" does.
bool fewDecimals(double value, Decimal& d)
{
    static constexpr std::array<double, 5> kPowers { 1, 10, 100, 1000, 10000 };
    for (int k = 0; k < int(kPowers.size()); ++k) {
        const double scaled = value * kPowers[std::size_t(k)];
        if (!(scaled < 0x1p50))
            return false;
        const double m = std::round(scaled);
        if (m / kPowers[std::size_t(k)] == value) {
            std::array<char, 24> buf {};
            const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), std::uint64_t(m)).ptr;
            d.digits.append(buf.data(), end - buf.data());
            d.point = int(end - buf.data()) - k;
            normalize(d);
            return true;
        }
    }
    return false;
}

// The shortest decimal text that reads back as the same double, so that 2.675 is taken as 2.675.
Decimal toDecimal(double value)
{
    Decimal d;
    value = std::fabs(value);
    if (value == 0 || fewDecimals(value, d))
        return d;
    std::array<char, 64> buf {};
    const auto result
        = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    const char* e = std::find(buf.data(), result.ptr, 'e');
    int exponent = 0;
    const char* expText = e + 1;
    if (expText < result.ptr && *expText == '+')
        ++expText;
    std::from_chars(expText, result.ptr, exponent);
    for (const char* c = buf.data(); c < e; ++c)
        if (*c != '.')
            d.digits.append(*c);
    d.point = exponent + 1;
    normalize(d);
    return d;
}

// Keeps `kept` significant digits counted from the first digit position `point` places before the
// decimal point, rounding half away from zero.
void roundDigits(Decimal& d, int kept)
{
    if (d.isZero() || kept >= int(d.digits.size()))
        return;
    if (kept < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[kept] >= '5';
    d.digits.resize(kept);
    if (up) {
        int i = kept - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    normalize(d);
}

void roundToDecimals(Decimal& d, int decimals)
{
    roundDigits(d, d.point + decimals);
}

// Splits on separators outside quoted text.
QStringList splitSections(const QString& mask)
{
    if (!mask.contains(u';'))
        return { mask };
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct Picture {
    int intPlaceholders = 0;
    int minInt = 0;
    int fracPlaceholders = 0;
    int minFrac = 0;
    bool grouping = false;
    bool scientific = false;
    // Only placeholders, grouping commas and one decimal point: the text is the integer digits,
    // then the point and the decimals shown, whatever the places of the mask's characters.
    bool plain = false;
};

Picture analyse(const QString& section)
{
    Picture p;
    bool afterPoint = false;
    int firstZero = -1;
    int lastFracZero = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
            && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            p.scientific = true;
            break;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (c == u'0')
                    lastFracZero = p.fracPlaceholders;
                ++p.fracPlaceholders;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = p.intPlaceholders;
                ++p.intPlaceholders;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            p.grouping = true;
        }
    }
    p.minInt = firstZero < 0 ? 0 : p.intPlaceholders - firstZero;
    p.minFrac = lastFracZero + 1;
    p.plain = section.count(u'.') <= 1 && std::all_of(section.begin(), section.end(), [](QChar c) {
        return c == u'0' || c == u'#' || c == u',' || c == u'.';
    });
    return p;
}

void applySection(const QString& section, const Picture& pic, Decimal d, bool minus, const FormatSettings& fs,
    QString& result)
{
    int exponent = 0;
    if (pic.scientific) {
        if (!d.isZero()) {
            exponent = d.point - 1;
            d.point = 1;
            roundToDecimals(d, pic.fracPlaceholders);
            if (d.point > 1) {
                exponent += d.point - 1;
                d.point = 1;
            }
        }
    } else {
        roundToDecimals(d, pic.fracPlaceholders);
    }
    if (d.isZero())
        minus = false;

    // Integer digits, at least minInt of them (leading zeros come from "0" placeholders).
    Digits intDigits;
    if (d.point < pic.minInt)
        intDigits.insert(intDigits.cbegin(), pic.minInt - std::max(d.point, 0), '0');
    for (int i = 0; i < d.point; ++i)
        intDigits.append(d.at(i));
    const int intLen = int(intDigits.size());

    int fracShown = pic.minFrac;
    for (int j = pic.fracPlaceholders - 1; j >= fracShown; --j) {
        if (d.at(d.point + j) != '0') {
            fracShown = j + 1;
            break;
        }
    }

    // Written on the stack and copied into the result once.
    QVarLengthArray<QChar, 96> out;
    out.reserve(section.size() + intLen + intLen / 3 + 8);
    if (minus)
        out += u'-';
    if (pic.plain) {
        for (int position = intLen - 1; position >= 0; --position) {
            out += QChar(intDigits[intLen - 1 - position]);
            if (pic.grouping && position > 0 && position % 3 == 0)
                out += fs.thousandSeparator;
        }
        if (fracShown > 0) {
            out += fs.decimalSeparator;
            for (int j = 0; j < fracShown; ++j)
                out += QChar(d.at(d.point + j));
        }
        result.setUnicode(out.constData(), out.size());
        return;
    }
    bool integerWritten = false;
    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;

    auto writeIntDigit = [&](int position) {
        out += QChar(intDigits[intLen - 1 - position]);
        if (pic.grouping && position > 0 && position % 3 == 0)
            out += fs.thousandSeparator;
    };
    auto writeOverflow = [&]() {
        for (int position = intLen - 1; position >= pic.intPlaceholders; --position)
            writeIntDigit(position);
        integerWritten = true;
    };

    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (c == u'\'' || c == u'"') {
            int end = section.indexOf(c, i + 1);
            if (end < 0)
                end = section.size();
            out.append(section.constData() + i + 1, end - i - 1);
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (fracIndex < fracShown)
                    out += QChar(d.at(d.point + fracIndex));
                ++fracIndex;
            } else {
                if (!integerWritten)
                    writeOverflow();
                int position = pic.intPlaceholders - 1 - intIndex;
                if (position < intLen)
                    writeIntDigit(position);
                ++intIndex;
            }
        } else if (c == u'.' && !afterPoint) {
            if (!integerWritten)
                writeOverflow();
            afterPoint = true;
            if (fracShown > 0)
                out += fs.decimalSeparator;
        } else if (c == u',') {
            // grouping switch only
        } else if (pic.scientific && (c == u'E' || c == u'e') && i + 1 < section.size()
            && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            if (!integerWritten)
                writeOverflow();
            out += c;
            if (exponent < 0)
                out += u'-';
            else if (section[i + 1] == u'+')
                out += u'+';
            i += 2;
            int width = 0;
            while (i < section.size() && section[i] == u'0' && width < 4) {
                ++width;
                ++i;
            }
            --i;
            const QString digits = QString::number(std::abs(exponent)).rightJustified(width, u'0');
            out.append(digits.constData(), digits.size());
            afterPoint = true;
            fracIndex = pic.fracPlaceholders;
        } else {
            out += c;
        }
    }
    if (!integerWritten && intLen > 0 && pic.intPlaceholders == 0 && !afterPoint)
        writeOverflow();
    result.setUnicode(out.constData(), out.size());
}

QString generalFormat(double value, const FormatSettings& fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    Decimal d = toDecimal(value);
    roundDigits(d, 15);
    if (d.isZero())
        return QStringLiteral("0");
    // Written on the stack and copied into the result once.
    QVarLengthArray<QChar, 48> out;
    if (value < 0)
        out += u'-';
    const int len = int(d.digits.size());
    auto digitsFrom = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            out += QChar(d.digits[i]);
    };
    if (d.point > 15 || d.point < -4) {
        digitsFrom(0, 1);
        if (len > 1) {
            out += fs.decimalSeparator;
            digitsFrom(1, len);
        }
        out += u'E';
        const QString exponent = QString::number(d.point - 1);
        out.append(exponent.constData(), exponent.size());
    } else if (d.point <= 0) {
        out += u'0';
        out += fs.decimalSeparator;
        for (int i = d.point; i < 0; ++i)
            out += u'0';
        digitsFrom(0, len);
    } else {
        for (int i = 0; i < d.point; ++i)
            out += QChar(d.at(i));
        if (len > d.point) {
            out += fs.decimalSeparator;
            digitsFrom(d.point, len);
        }
    }
    return QString(out.constData(), out.size());
}

const std::array<const char*, 12> kLongMonths = { "janeiro", "fevereiro", "março", "abril", "maio", "junho",
    "julho", "agosto", "setembro", "outubro", "novembro", "dezembro" };
const std::array<const char*, 12> kShortMonths
    = { "jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez" };
// Indexed by Qt's dayOfWeek() - 1 (Monday first).
const std::array<const char*, 7> kLongDays
    = { "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado", "domingo" };
const std::array<const char*, 7> kShortDays = { "seg", "ter", "qua", "qui", "sex", "sáb", "dom" };

bool startsWithCI(const QString& s, int at, const char* token)
{
    return s.mid(at, int(std::strlen(token))).compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
}

bool hasAmPm(const QString& format)
{
    QChar quote;
    for (int i = 0; i < format.size(); ++i) {
        QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (startsWithCI(format, i, "am/pm") || startsWithCI(format, i, "a/p")
            || startsWithCI(format, i, "ampm")) {
            return true;
        }
    }
    return false;
}

void appendDateTime(
    QString& out, const QString& format, const QDateTime& value, const FormatSettings& fs, int depth)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const bool twelveHour = hasAmPm(format);
    QChar lastToken;
    auto runLength = [&](int i) {
        int n = 1;
        while (i + n < format.size() && format[i + n].toUpper() == format[i].toUpper())
            ++n;
        return n;
    };
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };

    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar u = c.toUpper();
        if (c == u'\'' || c == u'"') {
            int end = format.indexOf(c, i + 1);
            if (end < 0)
                end = format.size();
            out += format.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (u == u'A') {
            const bool pm = time.hour() >= 12;
            if (startsWithCI(format, i, "am/pm")) {
                QString word = format.mid(pm ? i + 3 : i, 2);
                out += word;
                i += 4;
            } else if (startsWithCI(format, i, "a/p")) {
                out += format[pm ? i + 2 : i];
                i += 2;
            } else if (startsWithCI(format, i, "ampm")) {
                out += pm ? fs.timePMString : fs.timeAMString;
                i += 3;
            } else {
                out += c;
            }
            continue;
        }
        if (u == u'/') {
            out += fs.dateSeparator;
            continue;
        }
        if (u == u':') {
            out += fs.timeSeparator;
            continue;
        }
        if (QStringLiteral("CDMYHNSZT").indexOf(u) < 0) {
            out += c;
            continue;
        }
        const int n = runLength(i);
        i += n - 1;
        if (u == u'C') {
            if (depth < 2) {
                appendDateTime(out, fs.shortDateFormat, value, fs, depth + 1);
                if (time != QTime(0, 0)) {
                    out += u' ';
                    appendDateTime(out, fs.longTimeFormat, value, fs, depth + 1);
                }
            }
        } else if (u == u'D') {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += two(date.day());
            else if (n == 3)
                out += QString::fromUtf8(kShortDays[std::size_t(date.dayOfWeek() - 1)]);
            else if (n == 4)
                out += QString::fromUtf8(kLongDays[std::size_t(date.dayOfWeek() - 1)]);
            else if (depth < 2)
                appendDateTime(out, n == 5 ? fs.shortDateFormat : fs.longDateFormat, value, fs, depth + 1);
        } else if (u == u'M') {
            if (lastToken == u'H' && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += two(date.month());
            else if (n == 3)
                out += QString::fromUtf8(kShortMonths[std::size_t(date.month() - 1)]);
            else
                out += QString::fromUtf8(kLongMonths[std::size_t(date.month() - 1)]);
        } else if (u == u'Y') {
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
        } else if (u == u'H') {
            int hour = time.hour();
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : two(hour);
        } else if (u == u'N') {
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (u == u'S') {
            out += n == 1 ? QString::number(time.second()) : two(time.second());
        } else if (u == u'Z') {
            out += n == 1 ? QString::number(time.msec())
                          : QString::number(time.msec()).rightJustified(3, u'0');
        } else if (u == u'T') {
            if (depth < 2)
                appendDateTime(out, n == 1 ? fs.shortTimeFormat : fs.longTimeFormat, value, fs, depth + 1);
        }
        lastToken = u;
    }
}

} // namespace

// A mask split into its sections, each analysed: what formatting needs of the mask before a value.
struct NumberMask::Compiled {
    QString mask;
    QStringList sections;
    std::array<Picture, 3> pictures {};
    bool general = false; // an empty mask: the general format of floatToStr
};

namespace {

// The picture sections applied to a value given by its digits; false when the value's section is
// empty and the general format applies.
bool formatSections(const NumberMask::Compiled& compiled, const Decimal& d, bool negative,
    const FormatSettings& settings, QString& out)
{
    const QStringList& sections = compiled.sections;
    const bool hasZeroSection = sections.size() >= 3 && !sections[2].isEmpty();
    int index = 0;
    bool minus = false;
    if (negative) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            index = 1;
        else
            minus = true;
    }
    if (d.isZero() && hasZeroSection)
        index = 2;
    if (sections[index].isEmpty())
        return false;

    const Picture& pic = compiled.pictures[std::size_t(index)];
    if (!d.isZero() && index != 2 && !pic.scientific) {
        // A value that rounds to zero in its section prints as a zero does: rounding keeps
        // point + decimals digits, none when that is negative, and with none kept the first digit
        // rounds up to a one from 5 on.
        const int kept = d.point + pic.fracPlaceholders;
        if (kept < 0 || (kept == 0 && d.digits[0] < '5')) {
            const int zeroIndex = hasZeroSection ? 2 : 0;
            applySection(sections[zeroIndex], compiled.pictures[std::size_t(zeroIndex)], Decimal {}, false,
                settings, out);
            return true;
        }
    }
    applySection(sections[index], pic, d, minus, settings, out);
    return true;
}

// formatFloat's masks, kept compiled (per thread): the last ones used, found by the text's storage
// first, which a literal mask shares on every call.
const NumberMask& cachedMask(const QString& mask)
{
    constexpr std::size_t kKept = 16;
    thread_local std::array<NumberMask, kKept> kept;
    thread_local std::size_t used = 0;
    thread_local std::size_t next = 0;
    for (std::size_t i = 0; i < used; ++i) {
        const QString& m = kept[i].mask();
        if ((m.constData() == mask.constData() && m.size() == mask.size()) || m == mask)
            return kept[i];
    }
    NumberMask& c = kept[next];
    next = (next + 1) % kKept;
    used = std::max(used, next == 0 ? kKept : next);
    c = NumberMask(mask);
    return c;
}

} // namespace

NumberMask::NumberMask(const QString& mask)
{
    auto compiled = std::make_shared<Compiled>();
    compiled->mask = mask;
    compiled->sections = splitSections(mask);
    for (qsizetype i = 0; i < compiled->sections.size() && i < 3; ++i)
        compiled->pictures[std::size_t(i)] = analyse(compiled->sections[i]);
    compiled->general = compiled->sections.size() == 1 && compiled->sections[0].isEmpty();
    m_compiled = std::move(compiled);
}

const QString& NumberMask::mask() const
{
    return m_compiled->mask;
}

QString NumberMask::format(double value, const FormatSettings& settings) const
{
    QString out;
    format(value, out, settings);
    return out;
}

void NumberMask::format(double value, QString& out, const FormatSettings& settings) const
{
    if (std::isnan(value) || std::isinf(value) || m_compiled->general
        || !formatSections(*m_compiled, toDecimal(value), value < 0, settings, out))
        out = generalFormat(value, settings);
}

QString formatFloat(const QString& mask, double value, const FormatSettings& settings)
{
    return cachedMask(mask).format(value, settings);
}

QString formatDecimalDigits(const QString& mask, bool negative, const std::string& digits, int point,
    const QString& general, const FormatSettings& settings)
{
    const NumberMask& compiled = cachedMask(mask);
    if (compiled.m_compiled->general)
        return general;
    Decimal d;
    d.digits.append(digits.data(), qsizetype(digits.size()));
    d.point = point;
    normalize(d);
    QString out;
    if (!formatSections(*compiled.m_compiled, d, negative && !d.isZero(), settings, out))
        return general;
    return out;
}

QString formatDateTime(const QString& format, const QDateTime& value, const FormatSettings& settings)
{
    if (!value.isValid())
        return QString();
    QString out;
    appendDateTime(out, format.isEmpty() ? QStringLiteral("c") : format, value, settings, 0);
    return out;
}

QString formatMaskText(const QString& editMask, const QString& value)
{
    // Fields are separated by unescaped ";": picture, save-literals flag, blank character.
    QStringList fields;
    QString current;
    for (int i = 0; i < editMask.size(); ++i) {
        if (editMask[i] == u'\\' && i + 1 < editMask.size()) {
            current += editMask[i];
            current += editMask[++i];
        } else if (editMask[i] == u';') {
            fields << current;
            current.clear();
        } else {
            current += editMask[i];
        }
    }
    fields << current;
    const QString picture = fields[0];
    const bool saveLiterals = fields.size() < 2 || fields[1].trimmed() != QStringLiteral("0");

    struct Element {
        bool placeholder;
        QChar ch;
        int caseMode; // 0 none, 1 upper, 2 lower
    };
    std::vector<Element> elements;
    bool rightAlign = false;
    int caseMode = 0;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'!') {
            rightAlign = true;
        } else if (c == u'>') {
            if (i + 1 < picture.size() && picture[i + 1] == u'<') {
                caseMode = 0;
                ++i;
            } else {
                caseMode = 1;
            }
        } else if (c == u'<') {
            caseMode = 2;
        } else if (c == u'\\') {
            if (i + 1 < picture.size())
                elements.push_back({ false, picture[++i], 0 });
        } else if (QStringLiteral("09#LlAaCc").indexOf(c) >= 0) {
            elements.push_back({ true, c, caseMode });
        } else if (c == u'_') {
            elements.push_back({ false, u' ', 0 });
        } else {
            elements.push_back({ false, c, 0 });
        }
    }

    auto applyCase = [](QChar ch, int mode) {
        return mode == 1 ? ch.toUpper() : mode == 2 ? ch.toLower() : ch;
    };
    QString out;
    int v = 0;
    if (saveLiterals) {
        for (const Element& e : elements) {
            if (e.placeholder) {
                out += v < value.size() ? applyCase(value[v], e.caseMode) : QChar(u' ');
                ++v;
            } else {
                out += e.ch;
                if (v < value.size() && value[v] == e.ch)
                    ++v;
            }
        }
        return out;
    }
    int placeholders = 0;
    for (const Element& e : elements)
        placeholders += e.placeholder ? 1 : 0;
    int skip = rightAlign && value.size() < placeholders ? placeholders - int(value.size()) : 0;
    for (const Element& e : elements) {
        if (!e.placeholder) {
            out += e.ch;
        } else if (skip > 0) {
            out += u' ';
            --skip;
        } else {
            out += v < value.size() ? applyCase(value[v], e.caseMode) : QChar(u' ');
            ++v;
        }
    }
    return out;
}

QString floatToStr(double value, const FormatSettings& settings)
{
    return generalFormat(value, settings);
}

double strToFloat(const QString& textValue, const FormatSettings& settings)
{
    const QString s = textValue.trimmed();
    std::string plain;
    int i = 0;
    bool digits = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        plain += char(s[i++].unicode());
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        plain += char(s[i++].unicode());
        digits = true;
    }
    if (i < s.size() && s[i] == settings.decimalSeparator) {
        plain += '.';
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            plain += char(s[i++].unicode());
            digits = true;
        }
    }
    if (digits && i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            plain += char(s[i++].unicode());
        bool expDigits = false;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            plain += char(s[i++].unicode());
            expDigits = true;
        }
        if (!expDigits)
            digits = false;
    }
    double result = 0;
    const char* begin = plain.data() + (!plain.empty() && plain[0] == '+' ? 1 : 0);
    auto parsed = std::from_chars(begin, plain.data() + plain.size(), result);
    if (!digits || i != s.size() || parsed.ec != std::errc() || !std::isfinite(result))
        throw ConvertError(
            QStringLiteral("'%1' não é um valor numérico válido").arg(textValue).toStdString());
    return result;
}

QString dateToStr(const QDate& value, const FormatSettings& settings)
{
    return formatDateTime(settings.shortDateFormat, QDateTime(value, QTime(0, 0)), settings);
}

QDate strToDate(const QString& textValue, const FormatSettings& settings)
{
    auto fail = [&]() {
        return ConvertError(QStringLiteral("'%1' não é uma data válida").arg(textValue).toStdString());
    };
    const QStringList parts = textValue.trimmed().split(settings.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        throw fail();
    std::array<int, 3> numbers {};
    std::array<int, 3> widths {};
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        bool ok = false;
        numbers[std::size_t(i)] = part.toInt(&ok);
        widths[std::size_t(i)] = int(part.size());
        if (!ok || part.isEmpty() || part.size() > 4 || part.startsWith(u'+') || part.startsWith(u'-'))
            throw fail();
    }

    // The order of day, month and year follows the short date format.
    QString order;
    for (QChar c : settings.shortDateFormat) {
        QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    if (order.size() != 3)
        order = QStringLiteral("DMY");
    int day = 0;
    int month = 0;
    // The clock is read only for a date without its year (it reads the time zone too).
    int year = parts.size() == 2 ? QDate::currentDate().year() : 0;
    int yearWidth = 4;
    int k = 0;
    for (QChar u : order) {
        if (u == u'Y' && parts.size() == 2)
            continue;
        if (u == u'D')
            day = numbers[std::size_t(k)];
        else if (u == u'M')
            month = numbers[std::size_t(k)];
        else {
            year = numbers[std::size_t(k)];
            yearWidth = widths[std::size_t(k)];
        }
        ++k;
    }
    if (yearWidth <= 2) {
        // Two-digit years fall within fifty years of the current one.
        const int threshold = QDate::currentDate().year() - 50;
        year += (threshold / 100) * 100;
        if (year < threshold)
            year += 100;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        throw fail();
    return date;
}

QString dateTimeToStr(const QDateTime& value, const FormatSettings& settings)
{
    return formatDateTime(QStringLiteral("c"), value, settings);
}

} // namespace text
