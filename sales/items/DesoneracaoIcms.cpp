/*
 * Turns the tax data of an invoiced item into a Resultado, without touching the item itself.
 * Calcula filters by billing method and recipient first, then by benefit, resolution and tax type,
 * and the later tests rely on the earlier ones having returned. The three formulas are shared with
 * the standalone calculation.
 */
#include "sales/items/DesoneracaoIcms.h"

namespace desoneracao_icms {

namespace {

constexpr int kCasasDivisao = 20;

Decimal cento()
{
    return Decimal(100);
}

Decimal fracao(const Decimal& v)
{
    return v * Decimal::fromCoefficient(1, 2);
}

Resultado define(const Decimal& valor, int motivo, bool codigo = false)
{
    return { false, valor, motivo, codigo };
}

Resultado limpa()
{
    return { true, std::nullopt, 0, false };
}

// A taxed item under the resolution: the deferral path grosses the rate up, the reduction path
// grosses it up on the reduced base.
Resultado tributadoComResolucao(const Entrada& e)
{
    // The reduction path needs both no deferral and a reduction type of 1 or more. Everything else
    // falls through, where only a deferral of exactly 1 yields an amount.
    if (e.diferimento == 0 && e.tipoReducao >= 1)
        return e.reducao > Decimal() ? define(PorDentroReduzido(e), 9, true) : limpa();
    return e.diferimento == 1 ? define(PorDentro(e), 9, true) : limpa();
}

} // namespace

bool DestinatarioEspecial(const Entrada& e)
{
    // The last valid day still counts, and an invalid date on either side means no registration.
    const bool registro = !e.suframa.trimmed().isEmpty() && e.dataSaida.isValid()
        && e.validadeSuframa.isValid() && e.dataSaida <= e.validadeSuframa
        && e.operacao != QLatin1String("B");
    return registro || e.orgaoPublico;
}

Decimal Simples(const Entrada& e)
{
    return fracao(e.aliquota) * e.base;
}

Decimal PorDentro(const Entrada& e)
{
    // Price 82 at rate 18: 82 / 0.82 = 100, times 0.18 gives 18. The rate must be below 100, or
    // the divisor is no longer positive.
    return e.preco.dividedBy(Decimal(1) - fracao(e.aliquota), kCasasDivisao) * fracao(e.aliquota);
}

Decimal PorDentroReduzido(const Entrada& e)
{
    // Price 82, rate 18, reduction 50: the factor is 1 - 0.18 * 0.5 = 0.91, and 0.91 * 100 - 82
    // gives 9.
    const Decimal fator = Decimal(1) - fracao(e.aliquota) * (Decimal(1) - fracao(e.reducao));
    return fator * e.preco.dividedBy(Decimal(1) - fracao(e.aliquota), kCasasDivisao) - e.preco;
}

bool AliquotaValida(const Decimal& aliquota)
{
    return aliquota < cento();
}

Resultado Calcula(const Entrada& e)
{
    const QString& m = e.metodo;
    const bool metodoM = m == QLatin1String("METODO_M");
    const bool metodoH = m == QLatin1String("METODO_H");
    // Motive 8 needs a public body with no registration text; a public body with even an expired
    // registration gets 7.
    if ((metodoM || metodoH) && DestinatarioEspecial(e))
        return define(Simples(e), e.orgaoPublico && e.suframa.trimmed().isEmpty() ? 8 : 7);
    const bool metodoOP = m == QLatin1String("METODO_O") || m == QLatin1String("METODO_P");
    if (metodoOP && !e.suframa.trimmed().isEmpty())
        return {};
    if (!metodoM && !metodoH && !metodoOP && m != QLatin1String("METODO_E"))
        return {};
    if (!e.beneficio)
        return limpa();
    // METODO_M accepts any flag other than 0 as a resolution, the other methods only 1.
    const bool resolucao = metodoM ? e.possuiResolucao != 0 : e.possuiResolucao == 1;
    if (e.tipoTributacao != 1) {
        if (resolucao)
            return define(PorDentro(e), 9, true);
        return metodoM ? define(Simples(e), 9) : Resultado {};
    }
    if (!resolucao)
        return metodoM ? define(Simples(e), 9) : Resultado {};
    if (metodoH && !(e.diferimento == 0 && e.tipoReducao >= 1)) {
        // The deferral path writes the gross-up only for a deferral; the motive and code follow
        // whatever amount the item then holds.
        Resultado r { false, std::nullopt, 9, true };
        if (e.diferimento == 1)
            r.valor = PorDentro(e);
        return r;
    }
    return tributadoComResolucao(e);
}

} // namespace desoneracao_icms
