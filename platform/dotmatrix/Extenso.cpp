/*
 * Turns a money amount into Brazilian Portuguese words. valorPorExtenso rounds the amount to cents
 * as text, reduces that text to a whole count of cents and splits it into reais and centavos. The
 * reais go through whole, which cuts them into groups of three digits and has group word each one,
 * while the centavos go straight to group. Both helpers give an empty string for zero, so their
 * callers test for it first.
 */
#include "platform/dotmatrix/Extenso.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/text/Format.h"

namespace dotmatrix {

namespace {

const std::array<const char*, 20> kUnits
    = { "zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "onze",
          "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove" };
const std::array<const char*, 10> kTens
    = { "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa" };
const std::array<const char*, 10> kHundreds = { "", "cento", "duzentos", "trezentos", "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos" };

// 1..999 in words.
QString group(int n)
{
    QStringList parts;
    // Exactly 100 is "cem", while 101 to 199 start with "cento" from the table, so 101 gives
    // "cento e um".
    if (n == 100)
        return QStringLiteral("cem");
    if (n >= 100)
        parts << QString::fromUtf8(kHundreds[std::size_t(n / 100)]);
    const int rest = n % 100;
    // Below twenty each number has its own word, so 15 is one lookup, while 42 splits into
    // "quarenta" and "dois".
    if (rest >= 20) {
        parts << QString::fromUtf8(kTens[std::size_t(rest / 10)]);
        if (rest % 10)
            parts << QString::fromUtf8(kUnits[std::size_t(rest % 10)]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(kUnits[std::size_t(rest)]);
    }
    return parts.join(QStringLiteral(" e "));
}

// A whole number in words, joined as a Brazilian reader writes it: "mil e cem", "mil cento e um",
// "um milhão, duzentos mil e dez" (a comma only after millions and above).
QString whole(std::int64_t n)
{
    static const std::array<std::pair<const char*, const char*>, 5> scales = { { { "", "" }, { "mil", "mil" },
        { "milhão", "milhões" }, { "bilhão", "bilhões" }, { "trilhão", "trilhões" } } };
    std::vector<int> groups; // lowest first
    for (; n > 0; n /= 1000)
        groups.push_back(int(n % 1000));
    struct Piece {
        QString text;
        int value;
        int scale; // 0 units, 1 thousands, 2 millions, ...
    };
    std::vector<Piece> pieces; // highest first
    for (int i = int(groups.size()) - 1; i >= 0; --i) {
        const int g = groups[std::size_t(i)];
        // A zero group leaves no piece behind, so 1000000 gives just "um milhão" and the last
        // piece can be of any scale.
        if (g == 0)
            continue;
        QString text;
        if (i == 0)
            text = group(g);
        else if (i == 1)
            text = g == 1 ? QStringLiteral("mil") : group(g) + QStringLiteral(" mil");
        else
            text = group(g) + u' '
                + QString::fromUtf8(g == 1 ? scales[std::size_t(i)].first : scales[std::size_t(i)].second);
        pieces.push_back({ text, g, i });
    }
    QString out;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) {
            const bool last = k + 1 == pieces.size();
            const int v = pieces[k].value;
            // The last piece takes "e" when it is below 100 or a round hundred: 1200000 gives "um
            // milhão e duzentos mil", while 1234 gives "mil duzentos e trinta e quatro".
            if (last && (v < 100 || v % 100 == 0))
                out += QStringLiteral(" e ");
            else
                out += pieces[k - 1].scale >= 2 ? QStringLiteral(", ") : QStringLiteral(" ");
        }
        out += pieces[k].text;
    }
    return out;
}

} // namespace

QString valorPorExtenso(double value)
{
    // Round to the cent on the value's decimal text, as the printed amount beside it is rounded.
    text::FormatSettings plain;
    // The separator must match the character removed below, or the digits would not parse as a
    // number.
    plain.decimalSeparator = u'.';
    const QString cents = text::formatFloat(QStringLiteral("0.00"), value, plain);
    const bool negative = cents.startsWith(u'-');
    const QString digits = QString(cents).remove(u'-').remove(u'.');
    // Seventeen digits are fifteen of reais and two of centavos, the most that the five entries of
    // scales can name; the limit also keeps toLongLong from overflowing.
    if (digits.size() > 17)
        throw std::out_of_range("valor alto demais para escrever por extenso");
    const std::int64_t total = digits.toLongLong();
    if (total >= 100'000'000'000'000'000LL)
        throw std::out_of_range("valor alto demais para escrever por extenso");
    const std::int64_t reais = total / 100;
    const int centavos = int(total % 100);

    // Returning before the sign is used keeps "menos" off a negative amount that rounds to zero.
    if (reais == 0 && centavos == 0)
        return QStringLiteral("zero reais");
    QString out = negative ? QStringLiteral("menos ") : QString();
    if (reais > 0) {
        out += whole(reais);
        if (reais == 1)
            out += QStringLiteral(" real");
        else if (reais % 1'000'000 == 0)
            out += QStringLiteral(" de reais"); // "um milhão de reais"
        else
            out += QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (reais > 0)
            out += QStringLiteral(" e ");
        out += group(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return out;
}

} // namespace dotmatrix
