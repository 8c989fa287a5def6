#pragma once

// The bank-slip number ("nosso número") range of a collection account: whether the range has run
// out and the message that tells the user so, or that it is about to run out.

#include <optional>

#include <QString>

#include "platform/text/Decimal.h"

namespace faixa {

using text::Decimal;

// The row of the account's bank, agency and account.
struct Faixa {
    QString tipoNumeracao; // "B": numbers counted per bank; "C": per account
    Decimal numeroBoleto; // the last number used, 0 when null
    QString nomeBanco;
    QString nomeConta; // account number, "-", check digit, "(", account name, ")"
    std::optional<Decimal> fim; // the range's last number, none when the account has no range
    bool avisoAntes = false; // the account asks for the warning before the range ends
    Decimal quantidadeRestaMsg; // how many numbers before the end the warning starts
};

struct Verificacao {
    bool acabou = false; // the next number lies beyond the range: no slip may take it
    QString mensagem; // empty when nothing is to be shown
};

// Past the range's end: the range-ended message and true. At the range's last number (still a
// valid number, but the final one) the range-ending message whatever the warning flag, and false.
// Inside the warning margin with the flag set: the range-ending message, false. Otherwise nothing.
Verificacao verifica(const Faixa& faixa);

} // namespace faixa
