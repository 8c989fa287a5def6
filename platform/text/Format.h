#pragma once

// Number, date and edit-mask formatting with the semantics the modules were written against:
// Brazilian separators (decimal ",", thousands ".") whatever the machine's locale.

#include <stdexcept>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace text {

// Separators and date/time formats used by every function here. Each module library carries its own
// instance (the static library is linked into each), so a module may change it at load time.
struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
};

// The module-wide settings object.
FormatSettings& formatSettings();

// A text that does not convert to a number or a date.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Picture formatting of a number: "0" digit, "#" optional digit, "." decimal point, "," (before the
// point) thousand grouping, "E+"/"E-" scientific, quoted literals, up to three sections
// "positive;negative;zero". An empty mask gives the general format of floatToStr. Rounds half away
// from zero on the shortest decimal text of the value, so 2.675 with "0.00" is "2,68".
QString formatFloat(const QString& mask, double value, const FormatSettings& settings = formatSettings());
// The same picture formatting of a number given by its decimal digits, value = 0.digits × 10^point
// (leading and trailing zeros allowed), for numbers kept exactly. `general` is the text used where
// formatFloat would fall back on the general format.
QString formatDecimalDigits(const QString& mask, bool negative, const std::string& digits, int point,
    const QString& general, const FormatSettings& settings = formatSettings());

// Date/time formatting: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m after h/hh is minutes),
// yy yyyy, h hh, n nn, s ss, z zzz, am/pm a/p ampm, c t tt, "/" and ":" separators, quoted literals.
// Month and day names are Portuguese. An invalid value formats as an empty text.
QString formatDateTime(
    const QString& format, const QDateTime& value, const FormatSettings& settings = formatSettings());

// Applies an edit mask "picture;saveLiterals;blank" to a value: with saveLiterals 0 the value holds only
// the characters typed into the placeholders, with 1 (the default) it holds the literals too.
QString formatMaskText(const QString& editMask, const QString& value);

// General-format conversions through the settings above.
QString floatToStr(double value, const FormatSettings& settings = formatSettings());
double strToFloat(const QString& textValue, const FormatSettings& settings = formatSettings());
QString dateToStr(const QDate& value, const FormatSettings& settings = formatSettings());
QDate strToDate(const QString& textValue, const FormatSettings& settings = formatSettings());
QString dateTimeToStr(const QDateTime& value, const FormatSettings& settings = formatSettings());

} // namespace text
