/*
 * Cleans a typed correction text one character at a time, checks the cleaned length and the
 * letter's sequence number, and maps an event's status code to a situation letter; nothing here
 * keeps state between calls.
 */
#include "sales/cce/TextoCCe.h"

namespace cce {

namespace {

bool simboloPermitido(QChar c)
{
    static const QString simbolos = QStringLiteral("<>!@#$%¨&*()_-+={}[]?;:,.|/~^´\"`");
    return simbolos.contains(c);
}

void trocaPrimeira(QString& texto, QChar de, QChar para)
{
    const qsizetype posicao = texto.indexOf(de);
    if (posicao >= 0)
        texto[posicao] = para;
}

} // namespace

QString removeCaracteresEnter(const QString& texto)
{
    QString entrada = texto;
    // Only the first of each is replaced; later ones pass the loop below as letters, so "ação,
    // peça" becomes "acão, peça".
    trocaPrimeira(entrada, QChar(0x00E7), QLatin1Char('c'));
    trocaPrimeira(entrada, QChar(0x00C7), QLatin1Char('C'));
    QString saida;
    saida.reserve(entrada.size());
    // A line feed or tab leaves no blank behind: "a\r\nb" becomes "a", two blanks and "b", but
    // "a\nb" becomes "ab".
    for (const QChar c : entrada) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || simboloPermitido(c))
            saida += c;
        else if (c == QLatin1Char('\r'))
            saida += QStringLiteral("  ");
    }
    // Only blanks are trimmed: the characters that could stand at the ends are already gone.
    qsizetype inicio = 0;
    qsizetype fim = saida.size();
    while (inicio < fim && saida[inicio] == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && saida[fim - 1] == QLatin1Char(' '))
        --fim;
    return saida.mid(inicio, fim - inicio);
}

QString RecusaCCe(const QString& textoLimpo, int sequencia)
{
    // Both bounds are inclusive: 15 and 1000 characters pass, 14 and 1001 are refused. The count
    // is of the text as given, so it must be cleaned first.
    if (textoLimpo.size() < kTamanhoMinimo || textoLimpo.size() > kTamanhoMaximo)
        return QStringLiteral("O texto da correção deve ter entre %1 e %2 caracteres válidos (tem %3). "
                              "Nenhuma CCe foi enviada.")
            .arg(kTamanhoMinimo)
            .arg(kTamanhoMaximo)
            .arg(textoLimpo.size());
    // Letter 20 still passes, 21 is refused.
    if (sequencia > kSequenciaMaxima)
        return QStringLiteral("Esta NFe já possui %1 cartas de correção registradas, o limite aceito pela "
                              "SEFAZ. Nenhuma CCe foi enviada.")
            .arg(kSequenciaMaxima);
    return {};
}

QString ConverteCStatCartaCorrecao(int cStat)
{
    return cStat == 135 ? QStringLiteral("A") : QStringLiteral("P");
}

} // namespace cce
