/*
 * Works out an outgoing item's tax values and picks the ICMS group columns that apply to a
 * customer, all without state or rounding. Null columns become 0 only at the last step, because
 * the choice between columns depends on whether one is null.
 */
#include "sales/items/RegrasItemSaida.h"

namespace item_saida {

namespace {

Decimal valor(const QVariant& v)
{
    // A variant that yields no decimal counts as 0.
    return Decimal::fromVariant(v).value_or(Decimal());
}

bool excecaoSimples(const GrupoIcms& g, const ClienteIcms& c)
{
    return c.simplesNacional && valor(g.excecaoSimples) == Decimal(1);
}

} // namespace

Decimal Percentual(const Decimal& v)
{
    return v * Decimal::fromCoefficient(1, 2);
}

// Base 1000 at 18 gives 180; with 50 deferred, 90 remains.
Decimal ValorIcms(const Decimal& base, const Decimal& aliquota, const Decimal& diferido)
{
    const Decimal cheio = Percentual(base * aliquota);
    return (Decimal(1) - Percentual(diferido)) * cheio;
}

Decimal ValorIcmsSt(const Decimal& aliquotaSt, const Decimal& baseSt, const Decimal& aliquotaIcms,
    const Decimal& baseIcms, const Decimal& anulacao)
{
    // The annulment shrinks the own ICMS that is deducted: ST 18 on 1500 is 270, own ICMS 12 on
    // 1000 is 120, and an annulment of 10 leaves 108 to deduct, so the result is 162.
    const Decimal proprio = Percentual(aliquotaIcms) * baseIcms;
    return Percentual(aliquotaSt) * baseSt - (proprio - proprio * Percentual(anulacao));
}

Decimal ValorIcmsStReduzido(
    const Decimal& aliquotaSt, const Decimal& baseSt, const Decimal& reducaoSt, const Decimal& valorIcms)
{
    return Percentual((baseSt - Percentual(reducaoSt * baseSt)) * aliquotaSt) - valorIcms;
}

Decimal ValorPisCofins(const Decimal& base, const Decimal& aliquota)
{
    return Percentual(base * aliquota);
}

Decimal DiferidoDoGrupo(const GrupoIcms& g, const ClienteIcms& c)
{
    // The Simples exception wins over the final consumer and has no fallback: its null column
    // gives 0. For a final consumer, null falls back to the general column, while a stored 0
    // counts as 0.
    if (excecaoSimples(g, c))
        return valor(g.diferidoSimples);
    if (c.consumidorFinal)
        return valor(g.diferidoConsumidorFinal.isNull() ? g.diferido : g.diferidoConsumidorFinal);
    return valor(g.diferido);
}

Decimal ReducaoDoGrupo(const GrupoIcms& g, const ClienteIcms& c)
{
    if (excecaoSimples(g, c))
        return valor(g.reducaoSimples);
    if (c.consumidorFinal)
        return valor(g.reducaoConsumidorFinal.isNull() ? g.reducao : g.reducaoConsumidorFinal);
    return valor(g.reducao);
}

Decimal ValorMercadoria(const QString& tipoUnidade, const Decimal& peso, const Decimal& quantidade,
    const Decimal& valorUnitario, const Decimal& valorPauta)
{
    const Decimal qtd = tipoUnidade == QLatin1String("P") ? peso : quantidade;
    return qtd * (valorPauta > valorUnitario ? valorPauta : valorUnitario);
}

QString DiferencaPesagens(bool itemUnidade, const Decimal& totalLotes, const Decimal& quantidade)
{
    // The formatted texts are compared, so differences beyond the mask do not matter: 10.0004 and
    // 10 both read 10.000 for a weight item.
    const QString mascara = itemUnidade ? QStringLiteral(",0") : QStringLiteral(",0.000");
    if (totalLotes.format(mascara) == quantidade.format(mascara))
        return {};
    const QString total = itemUnidade ? totalLotes.toString() : totalLotes.format(mascara);
    const QString qtd = itemUnidade ? quantidade.toString() : quantidade.format(mascara);
    return QStringLiteral("O total de pesagens ( ") + total
        + QStringLiteral(" ), não confere com a quantidade do item ( ") + qtd + QStringLiteral(" ) !");
}

} // namespace item_saida
