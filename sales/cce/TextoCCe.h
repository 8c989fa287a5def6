#pragma once

// The correction text's rules: what the authority accepts of the typed text, and the limits it
// sets on a letter, checked before anything is sent.

#include <QString>

namespace cce {

// The typed text as it is sent: the first "ç" and the first "Ç" without cedilla, letters, digits,
// blanks and the allowed symbols kept, a carriage return as two blanks, everything else dropped,
// trimmed at both ends.
QString removeCaracteresEnter(const QString& texto);

inline constexpr int kTamanhoMinimo = 15;
inline constexpr int kTamanhoMaximo = 1000;
inline constexpr int kSequenciaMaxima = 20;

// Why the authority would refuse the cleaned text or the sequence number; empty when it would not.
QString RecusaCCe(const QString& textoLimpo, int sequencia);

// The situation letter of a correction letter's event status: 135 registered ("A"), any other
// code in processing ("P").
QString ConverteCStatCartaCorrecao(int cStat);

} // namespace cce
