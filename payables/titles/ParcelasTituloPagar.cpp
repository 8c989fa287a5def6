/*
 * Works out the numbers, due dates, values and cost lines of the instalments that repeat a payable
 * title. numeracaoParcelas is called once per title and its result feeds numeroParcela for each
 * index, which counts from 1 as in vencimentoParcela. The last two functions share one idea: every
 * element keeps its value and the last one absorbs the difference.
 */
#include "payables/titles/ParcelasTituloPagar.h"

#include <algorithm>

namespace titulos {

NumeracaoParcela numeracaoParcelas(const QString& numeroTitulo)
{
    QString f = numeroTitulo;
    // One character replaces one, so positions found in f are valid in numeroTitulo, from which
    // prefix and suffix are cut with their original separators.
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype primeiro = f.indexOf(QLatin1Char('-'));
    const qsizetype segundo = primeiro < 0 ? -1 : f.indexOf(QLatin1Char('-'), primeiro + 1);
    if (primeiro >= 0) {
        const qsizetype fim = segundo < 0 ? f.size() : segundo;
        const QString parcela = f.mid(primeiro + 1, fim - primeiro - 1).trimmed();
        bool inteiro = false;
        const int numero = parcela.toInt(&inteiro);
        if (inteiro && numero >= 0) {
            NumeracaoParcela n;
            n.prefixo = numeroTitulo.left(primeiro);
            n.primeira = numero + 1;
            if (segundo >= 0)
                n.sufixo = numeroTitulo.mid(segundo + 1);
            return n;
        }
    }
    NumeracaoParcela n;
    n.prefixo = numeroTitulo;
    return n;
}

QString numeroParcela(const NumeracaoParcela& numeracao, int indice)
{
    // The -1 offsets an index that starts at 1: with primeira 2, index 1 gives "1234-2" and index
    // 3 gives "1234-4".
    QString numero = numeracao.prefixo + QLatin1Char('-') + QString::number(numeracao.primeira + indice - 1);
    if (!numeracao.sufixo.isEmpty())
        numero += QLatin1Char('/') + numeracao.sufixo;
    return numero;
}

QDate vencimentoParcela(
    RegraVencimento regra, const QDate& inicio, int indice, int dias, std::optional<int> diaFixo)
{
    switch (regra) {
    case RegraVencimento::DataFixa:
        return inicio;
    case RegraVencimento::ProjecaoDias:
        return inicio.addDays(qint64(dias) * indice);
    case RegraVencimento::DiaFixo: {
        const QDate mes = QDate(inicio.year(), inicio.month(), 1).addMonths(indice);
        const bool ultimoDia = inicio.day() == inicio.daysInMonth();
        // A start on 30 April with no typed day gives 31 May for index 1, because month end
        // follows month end.
        int dia = diaFixo.value_or(ultimoDia ? mes.daysInMonth() : inicio.day());
        // A typed 31 becomes 30 in April, and a typed 0 becomes 1.
        dia = std::clamp(dia, 1, mes.daysInMonth());
        return QDate(mes.year(), mes.month(), dia);
    }
    }
    return inicio;
}

std::vector<text::Decimal> valoresParcelas(const ValoresParcelas& v)
{
    // A negative quantity must become 0 before the cast, which would otherwise ask for a huge
    // vector.
    std::vector<text::Decimal> valores(std::size_t(std::max(v.quantidade, 0)), v.valor);
    if (valores.empty() || !v.totalNota)
        return valores;
    text::Decimal anteriores = v.somaTitulosNota;
    for (std::size_t i = 0; i + 1 < valores.size(); ++i)
        anteriores += valores[i];
    // With a total of 100.01, 25 already in titles and three instalments of 25, anteriores is 75
    // and the last one becomes 25.01.
    const text::Decimal resto = *v.totalNota - anteriores;
    if (resto > text::Decimal())
        valores.back() = resto;
    return valores;
}

std::vector<text::Decimal> rateioParcela(const std::vector<text::Decimal>& linhas, const text::Decimal& total)
{
    std::vector<text::Decimal> copia = linhas;
    if (copia.empty())
        return copia;
    text::Decimal soma;
    for (const auto& linha : copia)
        soma += linha;
    // Lines of 60 and 40 with a total of 110 become 60 and 50.
    copia.back() += total - soma;
    return copia;
}

} // namespace titulos
