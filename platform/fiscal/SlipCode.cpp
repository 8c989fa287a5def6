/*
 * Computes the digits printed on a bank slip and the widths of its bars. The layout from
 * layoutFor() goes to freeField(), which joins the title's values into 25 digits; build() puts
 * bank, factor and amount before such digits, inserts the general digit and has typedLineOf()
 * regroup the result. interleaved2of5() turns digits into bar widths. No state is kept beyond
 * constant tables, and a value that does not fit is refused with ComponentError, not cut.
 */
#include "platform/fiscal/SlipCode.h"

#include <array>

#include "platform/fiscal/Component.h"

namespace fiscal::slipcode {

namespace {

// Compares with ASCII 0 to 9, so a digit of another script is refused although digitValue() would
// read it. Empty text passes, which is why requireDigits() tests the size as well.
bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void requireDigits(const QString& text, qsizetype size, const QString& what)
{
    if (text.size() != size || !allDigits(text))
        throw ComponentError(
            QStringLiteral("Boleto: %1 deve ter %2 dígitos (recebido \"%3\")").arg(what).arg(size).arg(text));
}

// Gives 1 to 11, never 0; each caller maps 10 and 11 its own way. For "237": 7*2 + 3*3 + 2*4 = 31,
// 31 % 11 = 9, result 2.
int weightedModulus11(const QString& digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return 11 - sum % 11;
}

QString withDigit(const QString& digits)
{
    return digits + QString::number(modulus10(digits));
}

QString dotted(const QString& field)
{
    return field.left(5) + u'.' + field.mid(5);
}

QString sourceValue(Source source, const SlipTitle& title)
{
    switch (source) {
    case Source::SlipNumber:
        return title.slipNumber;
    case Source::Agency:
        return title.issuer.agency;
    case Source::Account:
        return title.issuer.account.number;
    case Source::AccountDigit:
        return title.issuer.account.digit;
    case Source::Wallet:
        return title.wallet;
    case Source::IssuerCode:
        return title.issuer.code;
    case Source::Agreement:
        return title.issuer.agreement;
    case Source::Constant:
        break;
    }
    return {};
}

QString sourceName(Source source)
{
    // Indexed by the enum's value: the order must follow Source, and a source without an entry
    // makes at() throw.
    static const std::array<const char*, 8> names = { "nosso número", "agência", "conta", "dígito da conta",
        "carteira", "código do cedente", "convênio", "constante" };
    return QString::fromLatin1(names.at(static_cast<size_t>(source)));
}

} // namespace

// For "237": 14 counts as 1 + 4, then 3 and 4, sum 12, digit 8. The last % 10 turns the 10 of a
// sum like 20 into 0.
int modulus10(const QString& digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digits.at(i).digitValue() * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

int barcodeDigit(const QString& digits)
{
    const int digit = weightedModulus11(digits);
    return digit >= 10 ? 1 : digit;
}

int bankDigit(const QString& bankCode)
{
    const int digit = weightedModulus11(bankCode);
    return digit >= 10 ? 0 : digit;
}

int dueFactor(const QDate& due)
{
    if (!due.isValid())
        return 0;
    static const QDate base(1997, 10, 7);
    const qint64 days = base.daysTo(due);
    if (days < 1000)
        throw ComponentError(QStringLiteral("Boleto: vencimento %1 anterior a 03/07/2000")
                                 .arg(due.toString(QStringLiteral("dd/MM/yyyy"))));
    // Day 9999 gives 8999 + 1000 = 9999; day 10000 gives 0 + 1000 = 1000. The check above keeps
    // the remainder from being negative.
    return static_cast<int>((days - 1000) % 9000 + 1000);
}

qint64 amountInCents(SlipAmount amount)
{
    if (amount < 0)
        throw ComponentError(QStringLiteral("Boleto: valor do documento negativo"));
    // 12345650 gives 123456 + 1 = 123457 cents. The limit is tested after rounding, which can
    // itself add an eleventh digit.
    const qint64 cents = amount / 100 + (amount % 100 >= 50 ? 1 : 0);
    if (cents > 9'999'999'999)
        throw ComponentError(QStringLiteral("Boleto: valor do documento acima de 99.999.999,99"));
    return cents;
}

Barcode build(const QString& bankCode, const QDate& due, SlipAmount amount, const QString& freeField)
{
    requireDigits(bankCode, 3, QStringLiteral("o código do banco"));
    requireDigits(freeField, 25, QStringLiteral("o campo livre"));
    const QString factor = QStringLiteral("%1").arg(dueFactor(due), 4, 10, QLatin1Char('0'));
    const QString value = QStringLiteral("%1").arg(amountInCents(amount), 10, 10, QLatin1Char('0'));
    const QString body = bankCode + u'9' + factor + value + freeField;
    // The digit is computed over the other 43 digits (3 + 1 + 4 + 10 + 25), then inserted as the
    // fifth.
    const QString digits = body.left(4) + QString::number(barcodeDigit(body)) + body.mid(4);
    return { digits, typedLineOf(digits) };
}

QString typedLineOf(const QString& barcode)
{
    requireDigits(barcode, 44, QStringLiteral("o código de barras"));
    // Offsets in the 44 digits: 0 bank and currency, 4 general digit, 5 factor and amount, 19 free
    // field. The first three groups get a modulus 10 digit each, the last two go as they are: 47
    // digits in all.
    const QString free = barcode.mid(19);
    return QStringList { dotted(withDigit(barcode.left(4) + free.left(5))),
        dotted(withDigit(free.mid(5, 10))), dotted(withDigit(free.mid(15, 10))), barcode.mid(4, 1),
        barcode.mid(5, 14) }
        .join(u' ');
}

const FreeFieldLayout& standInLayout()
{
    static const FreeFieldLayout layout { QStringLiteral("simulado"),
        { { Source::SlipNumber, 1, 25, 'N' } } };
    return layout;
}

const FreeFieldLayout& layoutFor(const QString&)
{
    return standInLayout();
}

QString freeField(const FreeFieldLayout& layout, const SlipTitle& title)
{
    QString out;
    for (const Segment& s : layout.segments) {
        // Segments must come in order and touch: a gap, an overlap or a swapped pair stops here.
        if (s.position != out.size() + 1 || s.width <= 0)
            throw ComponentError(QStringLiteral("Boleto: leiaute %1 com posições fora de ordem na posição %2")
                                     .arg(layout.name)
                                     .arg(s.position));
        QString value = s.type == 'K' ? s.constant : sourceValue(s.source, title).trimmed();
        // A blank value passes and becomes all zeros below; "123" in a width of 5 becomes "00123".
        if (!allDigits(value) || value.size() > s.width)
            throw ComponentError(
                QStringLiteral("Boleto: %1 \"%2\" não cabe em %3 dígitos do campo livre (%4)")
                    .arg(s.type == 'K' ? QStringLiteral("constante") : sourceName(s.source), value)
                    .arg(s.width)
                    .arg(layout.name));
        out += value.rightJustified(s.width, u'0');
    }
    // A layout that ends early or runs past 25 passes the checks in the loop, so the total is
    // tested too.
    if (out.size() != 25)
        throw ComponentError(
            QStringLiteral("Boleto: leiaute %1 cobre %2 de 25 posições").arg(layout.name).arg(out.size()));
    return out;
}

std::vector<int> interleaved2of5(const QString& digits)
{
    static const std::array<const char*, 10> patterns
        = { "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn" };
    if (digits.size() % 2 != 0 || !allDigits(digits))
        throw ComponentError(
            QStringLiteral("Intercalado 2 de 5: número par de dígitos exigido (\"%1\")").arg(digits));
    constexpr int narrow = 1;
    constexpr int wide = 3;
    std::vector<int> bars = { narrow, narrow, narrow, narrow };
    // Five widths a digit, four for the start and three for the stop: 227 for 44 digits.
    bars.reserve(static_cast<size_t>(digits.size()) * 5 + 7);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        // Digits go in pairs, the first in the bars and the second in the spaces, hence the even
        // count. "10" interleaves wnnnw with nnwwn: 3 1 1 1 1 3 1 3 3 1.
        const char* bar = patterns.at(static_cast<size_t>(digits.at(i).digitValue()));
        const char* space = patterns.at(static_cast<size_t>(digits.at(i + 1).digitValue()));
        for (int k = 0; k < 5; ++k) {
            bars.push_back(bar[k] == 'w' ? wide : narrow);
            bars.push_back(space[k] == 'w' ? wide : narrow);
        }
    }
    bars.insert(bars.end(), { wide, narrow, narrow });
    return bars;
}

} // namespace fiscal::slipcode
