/*
 * Compares the next number to hand out with the range's end and, when the range is over or nearly
 * so, builds the message that shows both figures and asks for a new range.
 */
#include "integrations/api/FaixaNossoNumero.h"

namespace faixa {

namespace {

QString conta(const Faixa& f, const char* semConta)
{
    if (f.tipoNumeracao == u"C")
        return "da conta corrente " + f.nomeConta + ' ' + QString::fromUtf8(semConta);
    return QString::fromUtf8(semConta);
}

QString restante(const Faixa& f, const Decimal& proximo)
{
    return QStringLiteral("\rNosso-Número: \r Atual  -> ") + proximo.toPlainString() + "\r Limite -> "
        + f.fim->toPlainString() + "\r\rEntre em contato com o Banco " + f.nomeBanco
        + ", para obter uma nova faixa.";
}

} // namespace

Verificacao verifica(const Faixa& f)
{
    if (!f.fim)
        return {};
    const Decimal proximo = f.numeroBoleto + 1;
    const Decimal& fim = *f.fim;
    if (fim < proximo)
        return { true, "A faixa de nosso-número " + conta(f, "acabou!") + restante(f, proximo) };
    const bool ultimo = fim == proximo;
    // With the flag set, a last used number of 95, a margin of 5 and an end of 100 give 100 >=
    // 100, so the warning appears; 94 gives 99 and stays silent.
    if (ultimo || (f.avisoAntes && f.numeroBoleto + f.quantidadeRestaMsg >= fim))
        return { false,
            "A faixa de nosso-número atual " + conta(f, "está acabando!!") + restante(f, proximo) };
    return {};
}

} // namespace faixa
