#pragma once

// The system's reversible text scrambler, which guards stored certification data against editing.

#include <QString>

// Mode "E" scrambles: a random start byte, then one byte per character, all as upper-case
// hexadecimal pairs (2n + 2 digits for n characters). Mode "D" unscrambles such a text. Any other
// mode (compared exactly) gives an empty text. The working key is `chave` followed by the system's
// fixed key of 47 printable ASCII characters, an installation setting (NORVA_SCRAMBLER_KEY, or
// ScramblerKey in section [Norva] of norva.ini beside the host program) that must be the same as the
// one the installation's data was written with. Raises sys::Error when that setting is missing or
// malformed, and text::ConvertError when a text to unscramble is not made of hexadecimal pairs or
// has fewer than three characters.
QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave);
