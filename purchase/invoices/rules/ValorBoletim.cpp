/*
 * Sums the item lines in fine groups, rounds each group to cents and adds up the groups of the
 * first total.
 */
#include "purchase/invoices/rules/ValorBoletim.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

QString chave(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

text::Decimal ValorBoletim::linha(const ItemBoletim& item)
{
    const QString unidade = item.unidade.trimmed().isEmpty() ? QStringLiteral("KG") : item.unidade.trimmed();
    return (unidade == QLatin1String("KG") ? item.peso : item.quantidade) * item.valorUnitario;
}

text::Decimal ValorBoletim::valor(const std::vector<ItemBoletim>& itens)
{
    using Grupo = std::tuple<QString, QString, QString, QString, QString, QString, QString, QString>;
    using Total = std::tuple<QString, QString, QString>;
    // The map sorts by key text, so ordem separately keeps the totals in the order the items bring
    // them; its front decides the result.
    std::map<Grupo, text::Decimal> grupos;
    std::vector<Total> ordem;
    for (const ItemBoletim& i : itens) {
        const Total total { chave(i.notaSaida), chave(i.pedido), chave(i.cliente) };
        if (std::find(ordem.begin(), ordem.end(), total) == ordem.end())
            ordem.push_back(total);
        // The unit enters the key untrimmed, so "KG" and " KG" are summed and rounded apart,
        // although linha weighs both.
        const Grupo g { std::get<0>(total), std::get<1>(total), std::get<2>(total), chave(i.produto),
            i.valorUnitario.toPlainString(), i.unidade, i.unidadePesoProduto, i.unidadeVendaProduto };
        grupos[g] += linha(i);
    }
    if (ordem.empty())
        return text::Decimal();
    text::Decimal primeiro;
    // Rounding comes before adding: two groups of 1.004 give 2.00, not 2.01.
    for (const auto& [g, soma] : grupos)
        if (Total { std::get<0>(g), std::get<1>(g), std::get<2>(g) } == ordem.front())
            primeiro += soma.roundDatabase(2);
    return primeiro;
}
