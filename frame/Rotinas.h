#pragma once

// The utility unit: text padding and trimming for fixed-column printing, accent removal, number and
// date conversion, rounding, and the check digits of bank slips, keys and accounts. Pure functions.
// "Blank" is the space character only. A character that a check-digit routine must read as a digit
// and is not one raises text::ConvertError.

#include <QChar>
#include <QDateTime>
#include <QString>

// Text.
QString SoNumeros(const QString& texto);
QString RetiraBrancosDireita(const QString& texto);
QString RetiraBrancosEsquerda(const QString& texto);
// Trailing blanks removed, then leading blanks.
QString RetiraBrancos(const QString& texto);
// Empty for a count of 0 or less.
QString ReplicaCaractere(QChar caractere, int quantidade);
// (largura - the text's full length) blanks, then the text without leading and trailing blanks; a
// text longer than the width is neither cut nor padded.
QString AlinhaDireita(const QString& texto, int largura);
// The same with "0" in place of the blanks.
QString CompletaZerosEsquerda(const QString& texto, int largura);
QString SubstituiCaractere(const QString& texto, QChar antigo, QChar novo);
// Deletes `quantidade` characters from the 1-based position; a position outside the text changes nothing.
QString ApagaTrecho(const QString& texto, int posicao, int quantidade);
// Accented letters and print-unsafe signs replaced by plain ASCII (quotes and some signs by a blank).
QString RetiraAcentos(const QString& texto);

// The mask a tax number shows in: a CNPJ's for 14 digits, a CPF's for 11; empty for any other text
// (one already punctuated, or not whole), which shows as it is.
QString MascaraCnpjCpf(const QString& texto);

// Numbers and dates.
// The text's digits as one number written with at least 14 digits ("00000000000000" with none).
QString FormataDigitosCNPJ(const QString& texto);
// A number written the Brazilian way ("1.234,56"); the default when it does not convert or when the
// workstation's decimal separator is not a comma.
double ConverteTextoNumero(const QString& texto, double padrao);
// The value rounded to `decimais` places (0 to 255), ties to the even neighbour. The value is taken
// as the decimal number it prints as, so 0.125 gives 0.12 and 2.675 gives 2.68.
double ArredondaDecimais(int decimais, double valor);

struct TDataHoraDecodificada {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
    bool operator==(const TDataHoraDecodificada&) const = default;
};
TDataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora);

// Check digits.
// Weights 2 up to `pesoMaximo`, then 2 again, from the rightmost digit. With `resto` the text of
// S mod 11; otherwise of 11 - (S mod 11), "0" when S mod 11 is 0 or 1.
QString CalculaModulo11(const QString& digitos, int pesoMaximo, bool resto);
// Modulus 10 (weights 2, 1, products' digits added) or 11 (weights 2 to 9); non-digits are skipped.
// Any other modulus gives 0.
int CalculaDigitoVerificador(const QString& digitos, int modulo);
// The general check digit (character 5) of a 44-digit bank-slip bar code. Positions missing from a
// shorter text count as 0; fewer than 5 characters or more than 44 are not a valid bar code.
bool ValidaCodigoBarras(const QString& codigoBarras);
// The check digits of the three fields (characters 10, 21 and 32) of a 47-digit typed line, without
// separators; fewer than 32 characters are not a valid typed line.
bool ValidaLinhaDigitavel(const QString& linhaDigitavel);
// The check digit of an agency or account number of up to 7 digits.
QString CalculaDigitoAgenciaConta(const QString& numero);
