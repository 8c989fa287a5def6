#pragma once

// Rules of the payable title's fields that need no window: the net value of a title on a day and
// the character folding of a title number.

#include <optional>

#include <QDate>
#include <QString>

#include "platform/text/Decimal.h"

namespace titulos {

// The amounts and dates of a title that its net value depends on.
struct ValoresTitulo {
    text::Decimal valor;
    text::Decimal abatimento;
    text::Decimal multa;
    text::Decimal moraDiaria;
    text::Decimal valorJuros;
    text::Decimal desconto;
    // The discount is a percentage of the value ("%") rather than an amount.
    bool descontoPercentual = false;
    text::Decimal descontoDiario;
    text::Decimal taxaBoleto;
    std::optional<QDate> baixa;
    std::optional<QDate> vencimentoOriginal;
    std::optional<QDate> dataDesconto;
};

// The net value of the title on `hoje`: 0 once paid; else the value less the rebate, plus the fine
// and the daily interest once the original due date (moved off a weekend to the Monday) has
// passed, plus the interest, less the discount up to its date or, with a rebate, the discount or
// else the daily discount, plus the bank-slip fee. A title without an original due date takes no
// late charges and no daily discount.
text::Decimal valorLiquido(const ValoresTitulo& t, const QDate& hoje);

// The title number with the characters the banks' files refuse folded: "$@^~ª´º`" become ".",
// the accented vowels their plain vowel; Ç, Ñ and everything else stay.
QString dobraNumeroTitulo(const QString& numero);

// The text with blanks and every character a file name cannot hold replaced by "_".
QString ajustaNomeArquivo(const QString& texto);

} // namespace titulos
