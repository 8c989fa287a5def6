#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/fiscal/Slip.h"

// The bar code of a bank slip by the national standard and its typed line, from the bank's free
// field; the free field from a bank's layout table; the Interleaved 2 of 5 bars.
namespace fiscal::slipcode {

// Modulus 10 check digit (weights 2, 1 from the right, products' digits summed).
int modulus10(const QString& digits);
// The bar code's general check digit: modulus 11, weights 2 to 9 from the right; 0, 10 and 11 give 1.
int barcodeDigit(const QString& digits);
// The bank code's digit printed beside it ("237-2"): modulus 11, weights 2 to 9; 10 and 11 give 0.
int bankDigit(const QString& bankCode);

// Days from 1997-10-07, from 1000 on 2000-07-03 up to 9999, then again from 1000 on 2025-02-22
// (and so every 9000 days). No due date gives 0. Throws ComponentError before 2000-07-03.
int dueFactor(const QDate& due);
// The amount in cents, rounded half up from ten-thousandths; throws ComponentError when negative
// or beyond the ten digits of the bar code.
qint64 amountInCents(SlipAmount amount);

struct Barcode {
    QString digits; // the 44 digits the bars carry
    QString typedLine; // "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV"
};

// Bank (3 digits), currency 9, general digit, due factor, amount and the 25-digit free field.
// Throws ComponentError naming what does not fit.
Barcode build(const QString& bankCode, const QDate& due, SlipAmount amount, const QString& freeField);
// The typed line of 44 bar-code digits.
QString typedLineOf(const QString& barcode);

// Where a segment of a bank's free field takes its value from.
enum class Source { SlipNumber, Agency, Account, AccountDigit, Wallet, IssuerCode, Agreement, Constant };

// One segment of a free-field layout: 1-based position, width, and the type of the value: 'N'
// numeric (digits only, zeros on the left; a longer value is refused) or 'K' the constant text.
struct Segment {
    Source source;
    int position;
    int width;
    char type = 'N';
    QString constant {};
};

struct FreeFieldLayout {
    QString name;
    std::vector<Segment> segments; // contiguous, 25 positions in all
};

// The stand-in's free field: the slip number padded to 25 digits. Banks' own layouts come with the
// banks that need them.
const FreeFieldLayout& standInLayout();
// The layout for a bank; every bank has the stand-in's for now.
const FreeFieldLayout& layoutFor(const QString& bankCode);
// The 25 digits of the title's free field by the layout. Throws ComponentError when a value does not
// fit its segment or the layout does not cover positions 1 to 25 once each.
QString freeField(const FreeFieldLayout& layout, const SlipTitle& title);

// Interleaved 2 of 5 of an even count of digits, as alternating bar and space widths in modules,
// bar first, start and stop included (narrow 1, wide 3). Throws ComponentError on an odd count or
// a character that is no digit.
std::vector<int> interleaved2of5(const QString& digits);

} // namespace fiscal::slipcode
