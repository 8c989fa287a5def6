/*
 * Cleans and pads text, replaces accents, converts and rounds numbers, and works out check digits.
 * Both padding functions go through Preenche, and ArredondaDecimais rounds on decimal text with
 * ArredondaDigitos. Most check-digit routines read characters through Digito, which throws on a
 * non-digit, while CalculaDigitoVerificador skips it. Only constant tables outlive a call, but
 * ConverteTextoNumero also depends on the program's current number format.
 */
#include "frame/Rotinas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <QHash>

#include "platform/text/Format.h"

namespace {

[[noreturn]] void NaoEDigito(const QString& texto, qsizetype indice)
{
    // An index past the end of the text shows as empty quotes in the message.
    throw text::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido")
                                 .arg(indice < texto.size() ? QString(texto[indice]) : QString())
                                 .toStdString());
}

// The digit at a 0-based index of the text; a non-digit is a conversion error.
int Digito(const QString& texto, qsizetype indice)
{
    // The index has to lie inside the text; callers see to that through their length checks or
    // loop bounds.
    const QChar c = texto[indice];
    if (c < u'0' || c > u'9')
        NaoEDigito(texto, indice);
    return c.unicode() - u'0';
}

QString Preenche(const QString& texto, int largura, QChar preenchimento)
{
    // The fill is counted from the untrimmed length, so blanks around the text make the result
    // shorter than the width: " 12 " at width 6 gets 2 fill characters and ends up 4 long.
    return ReplicaCaractere(preenchimento, largura - int(texto.size())) + RetiraBrancos(texto);
}

// Rounds the decimal digits `digitos` (no leading zeros; value = 0.digitos x 10^(pontos)) half to even
// so that `manter` digits stay; returns the kept digits, possibly one longer after a carry.
std::string ArredondaDigitos(const std::string& digitos, int manter)
{
    std::string mantidos = manter > 0 ? digitos.substr(0, std::size_t(manter)) : std::string();
    // A negative count means the value lies below a tenth of the last kept place. The "0" put in
    // front makes the first dropped digit 0, so the result is "0".
    const std::string resto = manter >= 0 ? digitos.substr(std::size_t(manter)) : "0" + digitos;
    bool sobe = false;
    if (!resto.empty() && resto[0] > '5')
        sobe = true;
    else if (!resto.empty() && resto[0] == '5') {
        // An exact half goes to the even neighbour, and any nonzero digit after the 5 puts the
        // value above the half. Keeping two digits, "125" gives "12", "135" gives "14" and "1251"
        // gives "13".
        const bool alemDaMetade = resto.find_first_not_of('0', 1) != std::string::npos;
        // With no digit kept the last one counts as 0, which is even, so an exact half becomes
        // "0".
        const int ultimo = mantidos.empty() ? 0 : mantidos.back() - '0';
        sobe = alemDaMetade || (ultimo % 2 == 1);
    }
    if (!sobe)
        return mantidos.empty() ? "0" : mantidos;
    // The carry turns trailing nines into zeros and raises the digit before them. When no digit is
    // left a 1 goes in front: "996" keeping two becomes "100".
    int i = int(mantidos.size()) - 1;
    while (i >= 0 && mantidos[std::size_t(i)] == '9')
        mantidos[std::size_t(i--)] = '0';
    if (i < 0)
        mantidos.insert(mantidos.begin(), '1');
    else
        ++mantidos[std::size_t(i)];
    return mantidos;
}

// Each single character of the first text is replaced by the whole of the second.
struct Substituicao {
    const char16_t* caracteres;
    const char* resultado;
};

const QHash<char16_t, QString>& TabelaAcentos()
{
    // Filled once, at the first call, and only read afterwards.
    static const QHash<char16_t, QString> tabela = [] {
        static const Substituicao linhas[] = {
            { u"\"'"
              u"\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020"
              u"\u2021",
                " " },
            { u"àáâãäåæ\u00A6\u00AA", "a" },
            { u"ÀÁÂÃÄÅÆ", "A" },
            { u"ç\u00A2", "c" },
            { u"Ç", "C" },
            { u"èéêë", "e" },
            { u"ÈÉÊË", "E" },
            { u"ìíîï", "i" },
            { u"ÌÍÎÏ\u00A1", "I" },
            { u"òóôõöø\u00A7\u00B0\u00BA", "o" },
            { u"ÒÓÔÕÖØ", "O" },
            { u"ùúû\u00B5", "u" },
            { u"ÙÚÛ", "U" },
            { u"ýÿ\u00A5", "y" },
            { u"Ý\u0178", "Y" },
            { u"ñ", "n" },
            { u"Ñ", "N" },
            { u"Ð", "D" },
            { u"ß", "b" },
            { u"\u00B2", "2" },
            { u"\u00B3", "3" },
            { u"\u0152", "R" },
            { u"\u0153\u0160", "S" },
            { u"\u017D", "Z" },
            { u"\u017E", "z" },
            { u"\u0192", "f" },
        };
        QHash<char16_t, QString> t;
        // A character listed in two rows would take the result of the later one, since insert
        // overwrites.
        for (const Substituicao& linha : linhas)
            for (const char16_t* c = linha.caracteres; *c; ++c)
                t.insert(*c, QString::fromLatin1(linha.resultado));
        return t;
    }();
    return tabela;
}

} // namespace

QString SoNumeros(const QString& texto)
{
    QString resultado;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            resultado += c;
    return resultado;
}

QString RetiraBrancosDireita(const QString& texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] == u' ')
        --fim;
    return texto.left(fim);
}

QString RetiraBrancosEsquerda(const QString& texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto[inicio] == u' ')
        ++inicio;
    return texto.mid(inicio);
}

QString RetiraBrancos(const QString& texto)
{
    return RetiraBrancosEsquerda(RetiraBrancosDireita(texto));
}

QString ReplicaCaractere(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString AlinhaDireita(const QString& texto, int largura)
{
    return Preenche(texto, largura, u' ');
}

QString CompletaZerosEsquerda(const QString& texto, int largura)
{
    return Preenche(texto, largura, u'0');
}

QString SubstituiCaractere(const QString& texto, QChar antigo, QChar novo)
{
    QString resultado = texto;
    return resultado.replace(antigo, novo);
}

QString ApagaTrecho(const QString& texto, int posicao, int quantidade)
{
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    // The position has been checked, but the count may run past the end, and remove then stops
    // there: position 4 and count 10 turn "ABCDE" into "ABC".
    QString resultado = texto;
    return resultado.remove(posicao - 1, quantidade);
}

QString RetiraAcentos(const QString& texto)
{
    const auto& tabela = TabelaAcentos();
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto) {
        // Characters not in the table pass unchanged. Each replacement is one character long, so
        // the text keeps its length and printed columns stay aligned.
        const auto achado = tabela.constFind(c.unicode());
        if (achado == tabela.constEnd())
            resultado += c;
        else
            resultado += *achado;
    }
    return resultado;
}

QString MascaraCnpjCpf(const QString& texto)
{
    const bool digitos = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
    if (digitos && texto.size() == 14)
        return QStringLiteral("99.999.999/9999-99;0;_");
    if (digitos && texto.size() == 11)
        return QStringLiteral("999.999.999-99;0;_");
    return {};
}

QString FormataDigitosCNPJ(const QString& texto)
{
    QString digitos = SoNumeros(texto);
    qsizetype zeros = 0;
    // Stops before the last digit, so "000" keeps one zero. Without digits the signed bound is -1
    // and the loop does not run.
    while (zeros < digitos.size() - 1 && digitos[zeros] == u'0')
        ++zeros;
    digitos.remove(0, zeros);
    // "0012.345" is cut to "12345" and gets nine zeros in front. More than 14 digits are left
    // whole.
    return QString(qMax<qsizetype>(0, 14 - digitos.size()), u'0') + digitos;
}

double ConverteTextoNumero(const QString& texto, double padrao)
{
    const text::FormatSettings& formato = text::formatSettings();
    // With a point as decimal separator, removing the points below would read "1.5" as 15.
    if (formato.decimalSeparator != u',')
        return padrao;
    QString semMilhar = texto;
    semMilhar.remove(u'.');
    try {
        return text::strToFloat(semMilhar, formato);
    } catch (const text::ConvertError&) {
        return padrao;
    }
}

double ArredondaDecimais(int decimais, double valor)
{
    // Zero, infinities and NaN have no digits to round, and a negative number of places is not
    // supported; all come back as they are.
    if (!std::isfinite(valor) || decimais < 0 || valor == 0)
        return valor;
    // The shortest text that reads back as the value: its digits and its decimal exponent.
    char texto[64];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::scientific);
    const std::string cientifico(texto, escrito.ptr);
    const std::size_t e = cientifico.find('e');
    const bool negativo = cientifico[0] == '-';
    std::string digitos;
    for (std::size_t i = negativo ? 1 : 0; i < e; ++i)
        if (cientifico[i] != '.')
            digitos += cientifico[i];
    const int expoente = std::stoi(cientifico.substr(e + 1));

    // value = 0.digitos x 10^(expoente + 1); keep the digits down to the 10^-decimais place.
    const int manter = expoente + 1 + decimais;
    // The value has no digits beyond the wanted places, so it is returned untouched.
    if (int(digitos.size()) <= manter)
        return valor;
    // Appended piece by piece: "literal" + std::string&& trips a false -Wrestrict of GCC 12 at -O3.
    std::string arredondado = negativo ? "-" : "";
    arredondado += ArredondaDigitos(digitos, manter);
    arredondado += "e-";
    arredondado += std::to_string(decimais);
    double resultado = 0;
    std::from_chars(arredondado.data(), arredondado.data() + arredondado.size(), resultado);
    return resultado;
}

TDataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora)
{
    if (!dataHora.isValid())
        return {};
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    // Values are matched to the fields by position, so their order must follow the declaration of
    // the struct.
    return { quint16(d.year()), quint16(d.month()), quint16(d.day()), quint16(t.hour()), quint16(t.minute()),
        quint16(t.second()), quint16(t.msec()) };
}

QString CalculaModulo11(const QString& digitos, int pesoMaximo, bool resto)
{
    int soma = 0;
    int peso = 2;
    // "123" with weights up to 9 sums 3*2 + 2*3 + 1*4 = 16, remainder 5: the result is "5" with
    // resto and "6" without. An empty text gives "0".
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += Digito(digitos, i) * peso;
        if (++peso > pesoMaximo)
            peso = 2;
    }
    const int r = soma % 11;
    if (resto)
        return QString::number(r);
    return r <= 1 ? QStringLiteral("0") : QString::number(11 - r);
}

int CalculaDigitoVerificador(const QString& digitos, int modulo)
{
    if (modulo != 10 && modulo != 11)
        return 0;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos[i];
        // A skipped character uses up no weight, so "12-3" and "123" have the same digit.
        if (c < u'0' || c > u'9')
            continue;
        const int produto = (c.unicode() - u'0') * peso;
        if (modulo == 10) {
            // A product is at most 18, so tens plus units is its digit sum. "125" gives 10, 2 and
            // 2, which add up to 1 + 2 + 2 = 5, and the digit is 10 - 5 = 5.
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    const int r = soma < 1 ? 0 : soma % modulo;
    if (modulo == 10)
        return r == 0 ? 0 : 10 - r;
    return r <= 1 ? 0 : 11 - r;
}

bool ValidaCodigoBarras(const QString& codigoBarras)
{
    const qsizetype tamanho = codigoBarras.size();
    if (tamanho < 5 || tamanho > 44)
        return false;
    // Weights are tied to the positions of a full bar code, 2 at position 44.
    int soma = 0;
    int peso = 2;
    for (qsizetype posicao = 44; posicao >= 1; --posicao) {
        // The check digit itself adds nothing and uses up no weight: position 6 has weight 8 and
        // position 4 goes on with 9.
        if (posicao == 5)
            continue;
        if (posicao <= tamanho)
            soma += Digito(codigoBarras, posicao - 1) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 give 1 here, not 0 as in the other modulus 11 routines, so the expected
    // digit lies between 1 and 9 and a "0" in that place is refused.
    const int esperado = r <= 1 ? 1 : 11 - r;
    return Digito(codigoBarras, 4) == esperado;
}

bool ValidaLinhaDigitavel(const QString& linhaDigitavel)
{
    if (linhaDigitavel.size() < 32)
        return false;
    struct Campo {
        int inicio, fim, digito; // 1-based positions
    };
    static const Campo campos[] = { { 1, 9, 10 }, { 11, 20, 21 }, { 22, 31, 32 } };
    bool certos = true;
    for (const Campo& campo : campos) {
        int soma = 0;
        // Weights start again at 2 on the last digit of each field.
        int peso = 2;
        for (int posicao = campo.fim; posicao >= campo.inicio; --posicao) {
            const int produto = Digito(linhaDigitavel, posicao - 1) * peso;
            soma += produto > 9 ? produto / 10 + produto % 10 : produto;
            peso = peso == 2 ? 1 : 2;
        }
        // The outer remainder turns 10 into 0: a sum of 27 expects 3, a sum of 30 expects 0.
        const int esperado = (10 - soma % 10) % 10;
        // The loop goes on after a mismatch, so a non-digit in a later field still raises the
        // conversion error.
        if (Digito(linhaDigitavel, campo.digito - 1) != esperado)
            certos = false;
    }
    return certos;
}

QString CalculaDigitoAgenciaConta(const QString& numero)
{
    static const int pesos[7] = { 2, 7, 6, 5, 4, 3, 2 };
    // Weights go from left to right, so shorter numbers need leading zeros to line up with them:
    // "1234" becomes "0001234" and sums 5 + 8 + 9 + 8 = 30, remainder 8, digit "3".
    const QString completo = CompletaZerosEsquerda(numero, 7);
    int soma = 0;
    // Blanks in the number can leave the padded text shorter than 7, hence the second bound.
    // Characters after the seventh are ignored.
    for (int i = 0; i < 7 && i < completo.size(); ++i)
        soma += Digito(completo, i) * pesos[i];
    const int r = soma % 11;
    return r <= 1 ? QStringLiteral("0") : QString::number(11 - r);
}
