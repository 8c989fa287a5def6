/*
 * Computes the tax amounts of a returned item as plain functions over Decimal, with no state
 * between calls. Rates arrive as percentages and pass through fracao before they multiply a base.
 * The larger calculations, CalculaDifal and CalculaMonofasico, read their inputs from a struct and
 * write the results back into it, so fields that a branch does not assign keep their earlier
 * value. RecusaAliquotaDestino belongs before CalculaDifal, because the double base divides by one
 * minus the rate.
 */
#include "sales/items/RegrasItemDevolucao.h"

#include <QStringList>

namespace item_devolucao {

namespace {

// Places kept in a quotient, far more than the 2 or 4 of the final rounding, so that cutting a
// value such as 1/3 does not shift a cent.
constexpr int kCasasDivisao = 20;

// Turns a percentage into a fraction by multiplying with 0.01, which needs no division: 18 becomes
// 0.18.
Decimal fracao(const Decimal& v)
{
    return v * Decimal::fromCoefficient(1, 2);
}

Decimal semNegativo(const Decimal& v)
{
    return v < Decimal() ? Decimal() : v;
}

} // namespace

// Base 1000 at 18 with own ICMS 120 gives 180 - 120 = 60. The result is neither rounded nor held
// at 0, so a larger own ICMS makes it negative.
Decimal ValorIcmsSt(const Decimal& baseSt, const Decimal& aliquotaSt, const Decimal& valorIcms)
{
    return fracao(baseSt * aliquotaSt) - valorIcms;
}

Decimal BaseLiminar(const Decimal& baseIcms, const Decimal& icmsDestacado, const Decimal& fundoPobreza,
    bool deduzIcms, bool deduzFundo)
{
    Decimal base = baseIcms;
    if (deduzIcms)
        base -= icmsDestacado;
    if (deduzFundo)
        base -= fundoPobreza;
    return semNegativo(base);
}

// 4 returned out of 16 gives 25. The incoming quantity is the divisor, so it must not be 0.
Decimal PercentualDevolvido(const Decimal& quantidadeDevolvida, const Decimal& quantidadeEntrada)
{
    return (quantidadeDevolvida * Decimal(100)).dividedBy(quantidadeEntrada, kCasasDivisao);
}

QString RecusaAliquotaDestino(const QString& forma, const Decimal& aliquotaDestino)
{
    // Form "U" never divides by one minus the rate, so it accepts a rate of 100 or more.
    if (forma == QLatin1String("U") || aliquotaDestino < Decimal(100))
        return {};
    return QStringLiteral("A Alíquota UF Término deve ser menor que 100% para o cálculo do DIFAL "
                          "por base dupla.");
}

void CalculaDifal(Difal& d, const QString& forma, const FuncoesDifal& f)
{
    if (d.partilha <= Decimal())
        d.partilha = Decimal(100);
    if (d.pobreza <= Decimal())
        d.pobreza = Decimal();
    // The amounts are cleared so that none remains from earlier rates, while baseDestino keeps its
    // value.
    if (d.aliquotaDestino <= Decimal() || d.aliquotaInterestadual <= Decimal() || d.partilha <= Decimal()) {
        d.valorInicio = d.valorDestino = d.valorPobreza = Decimal();
        return;
    }
    // The amounts stay as they were, but the defaults for share and fund are already stored in d.
    if (d.valorMercadoria <= Decimal())
        return;
    const Decimal& D = d.aliquotaDestino;
    const Decimal& I = d.aliquotaInterestadual;
    const Decimal& BC = d.baseIcms;
    const auto r2 = [&f](const Decimal& v) { return f.arredonda(v, 2); };
    const Decimal diferencial = f.diferencial(D, I);
    const Decimal base = f.base(forma, BC, diferencial, I, D);
    Decimal valor = f.valor(forma, BC, diferencial, I, D, base);
    const Decimal icmsOrigem = r2(fracao(BC * I));
    if (forma == QLatin1String("U")) {
        d.baseDestino = base;
        // The reduction replaces the value from f.valor. With base 1000, reduction 10, D 18 and I
        // 12, b is 900 and valor is 162 - 120 = 42. baseDestino stays at the unreduced 1000, and
        // the fund is taken on that.
        if (d.reducaoDestino > Decimal()) {
            const Decimal b = r2(base - fracao(d.reducaoDestino * base));
            valor = r2(fracao(D) * b) - icmsOrigem;
        }
        d.valorDestino = r2(fracao(d.partilha) * valor);
        d.valorInicio = r2(fracao(Decimal(100) - d.partilha) * valor);
        d.valorPobreza = d.pobreza <= Decimal() ? Decimal() : r2(fracao(d.pobreza) * d.baseDestino);
        return;
    }
    // Without reduction or fund the results of the database functions stand. Otherwise the base is
    // grossed up here: BC 1000, I 12, D 18 and fund 2 give b = 880, r = 0.20, B = 1100 and valor =
    // 220 - 120 = 100.
    if (d.reducaoDestino <= Decimal() && d.pobreza <= Decimal()) {
        d.baseDestino = base;
    } else {
        Decimal b = r2(BC - icmsOrigem);
        if (d.reducaoDestino > Decimal())
            b = r2(b - fracao(d.reducaoDestino * b));
        // D 99 with a fund of 2 makes r 1.01, and the divisor 1 - r would be negative, so r falls
        // back to 0.99.
        Decimal r = fracao(D + d.pobreza);
        // The fund leaves the gross-up when the two rates together reach the whole.
        if (r >= Decimal(1) && D < Decimal(100))
            r = fracao(D);
        const Decimal B = r2(b.dividedBy(Decimal(1) - r, kCasasDivisao));
        d.baseDestino = B;
        valor = r2(B * r) - icmsOrigem;
    }
    // Here the fund is taken on BC and comes out of valor before the split: in the example above
    // 20 is the fund and 80 is left to share.
    d.valorPobreza = d.pobreza <= Decimal() ? Decimal() : r2(fracao(d.pobreza) * BC);
    const Decimal liquido = valor - d.valorPobreza;
    d.valorDestino = r2(liquido * d.partilha * Decimal::fromCoefficient(1, 2));
    // The origin gets the remainder instead of its own rounded share, so no cent is gained: 0.05
    // at a share of 50 splits into 0.03 and 0.02.
    d.valorInicio = r2(liquido - d.valorDestino);
}

Decimal QuantidadeTributavel(const Decimal& q, const QString& unidadeItem, const QString& unidadeTributavel)
{
    // Only the item's unit is upper-cased, so the taxable unit has to arrive in capitals to match.
    // A pair with no conversion returns q unchanged, negative values included.
    const QString u = unidadeItem.toUpper();
    const QString& t = unidadeTributavel;
    if (u == t)
        return q;
    const Decimal positiva = semNegativo(q);
    if (t == QLatin1String("TON") && u == QLatin1String("KG"))
        return positiva.dividedBy(Decimal(1000), kCasasDivisao);
    if (t == QLatin1String("G") && u == QLatin1String("KG"))
        return positiva * Decimal(1000);
    if (t == QLatin1String("KG") && u == QLatin1String("MC"))
        return positiva;
    return q;
}

void CalculaMonofasico(icms_monofasico::Campos& c, const QString& sufixo, const Decimal& q,
    const QString& codigoAnp, const Arredonda& arredonda)
{
    const auto r2 = [&arredonda](const Decimal& v) { return arredonda(v, 2); };
    const auto r4 = [&arredonda](const Decimal& v) { return arredonda(v, 4); };
    if (sufixo == QLatin1String("02")) {
        c.baseIcms = q;
        c.valorIcms = r2(c.aliquotaIcms * c.baseIcms);
    } else if (sufixo == QLatin1String("15")) {
        // With q 1000 and a mixture of 30 the own base is 1000 - 300 = 700, and the withheld
        // quantity is 0.3 * 700 / 0.7 = 300. A mixture of 100 would make the divisor 0, so that
        // quantity is set to 0 instead.
        const Decimal mistura = fracao(c.indiceMistura);
        c.baseIcms = r4(q - q * mistura);
        c.valorIcms = r2(c.aliquotaIcms * c.baseIcms);
        c.qBCMonoReten = mistura == Decimal(1)
            ? Decimal()
            : r2((mistura * c.baseIcms).dividedBy(Decimal(1) - mistura, kCasasDivisao));
        c.vIcmsMonoReten = r2(c.adRemIcmsReten * c.qBCMonoReten);
        static const QStringList anp
            = { QStringLiteral("420102004"), QStringLiteral("420102005"), QStringLiteral("420105001") };
        // The factor scales the amount already rounded above, and only for the listed codes: a
        // percentage of 60 turns 50.00 into 30.00.
        if (c.percentualDestino > Decimal() && anp.contains(codigoAnp)) {
            // Above 2 the destination percentage is a percentage; up to 2 a fraction already.
            const Decimal fator
                = c.percentualDestino > Decimal(2) ? fracao(c.percentualDestino) : c.percentualDestino;
            c.vIcmsMonoReten = r2(fator * c.vIcmsMonoReten);
        }
    } else if (sufixo == QLatin1String("53")) {
        c.baseIcms = q;
        c.vIcmsMonoOp = r2(c.aliquotaIcms * c.baseIcms);
        // An operation value of 100 with 40 deferred leaves 60 in valorIcms; an empty or negative
        // deferral counts as 0.
        c.vIcmsMonoDif = c.diferido <= Decimal() ? Decimal() : r2(fracao(c.vIcmsMonoOp * c.diferido));
        c.valorIcms = r2(c.vIcmsMonoOp - c.vIcmsMonoDif);
    } else if (sufixo == QLatin1String("61")) {
        c.baseIcms = Decimal();
        c.valorIcms = Decimal();
        c.qBCMonoRet = q;
        c.vIcmsMonoRet = r2(c.adRemIcmsRet * c.qBCMonoRet);
    }
}

} // namespace item_devolucao
