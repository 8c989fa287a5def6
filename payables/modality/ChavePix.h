#pragma once

// The rules of a PIX key by its type ("01" phone, "02" e-mail, "03" CPF/CNPJ, "04" random key,
// "05" bank details): how long it may be, what may be typed into it, what it must look like when
// the clerk leaves it, and the form it is stored in.

#include <optional>

#include <QString>

namespace modalidade::pix {

// The most characters a key of the type takes (40 with no type chosen).
int limiteChave(const QString& tipo);

// The key after one more character is typed into `atual`; none when the character is dropped. A
// phone key gets "+55" in front of its first digit.
std::optional<QString> digita(const QString& tipo, const QString& atual, QChar c);

// The refusal of a key left by the clerk, if any (an empty key passes).
std::optional<QString> erroChave(const QString& tipo, const QString& chave);

// The key as stored: a phone "+55" and its digits, a CPF or CNPJ its digits; an e-mail, a random
// key and bank details as typed, since they are registered as they stand.
QString normaliza(const QString& tipo, const QString& chave);

} // namespace modalidade::pix
