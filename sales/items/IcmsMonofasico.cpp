/*
 * Holds the single-phase ICMS rules as plain functions on values, with no access to the item row
 * or the screen. A caller converts the quantity to the taxable unit first, then passes it to
 * Calcula, which updates a Campos in place according to the CST suffix.
 */
#include "sales/items/IcmsMonofasico.h"

#include <QStringList>

namespace icms_monofasico {

namespace {

constexpr int kCasasDivisao = 20;

Decimal r2(const Decimal& v)
{
    return v.roundHalfEven(2);
}

Decimal r4(const Decimal& v)
{
    return v.roundHalfEven(4);
}

Decimal fracao(const Decimal& v)
{
    return v * Decimal::fromCoefficient(1, 2);
}

} // namespace

bool CstDaLista(const QString& cst)
{
    static const QStringList lista
        = { QStringLiteral("002"), QStringLiteral("015"), QStringLiteral("053"), QStringLiteral("061") };
    return lista.contains(cst);
}

QString RecusaAlteracao(const QString& cstAtual, const QString& cstNaExibicao)
{
    const bool atual = CstDaLista(cstAtual);
    const bool origem = CstDaLista(cstNaExibicao);
    // Crossing the single-phase line is refused in both directions. Inside the list, 002 to 061
    // passes, but a change into or out of 015 is refused below.
    if (origem && !atual)
        return QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
            "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!");
    if (!origem && atual)
        return QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de "
                              "Tributação Monofásica e não "
                              "pode ser modificada para uma que seja do tipo Monofásico. A alteração deve "
                              "ser feita para uma situação "
                              "tributária do mesmo tipo.");
    const bool era015 = cstNaExibicao == QLatin1String("015");
    if (atual && era015 != (cstAtual == QLatin1String("015")))
        return QStringLiteral(
            "Não é permitido alterar a situação Tributária do item quando ela reflete no Valor "
            "Total da Nota!.");
    return {};
}

Decimal QuantidadeTributavel(const Decimal& q, const QString& unidadeItem, const QString& unidadeTributavel)
{
    const QString u = unidadeItem.toUpper();
    const QString& t = unidadeTributavel;
    // A quantity of 0 or less comes back unconverted, before any unit rule applies. Only the
    // item's unit is upper-cased, so the taxable unit must already be in capitals to match. 2500
    // KG in TON gives 2.5.
    if (u == t || q <= Decimal())
        return q;
    if (t == QLatin1String("TON") && u == QLatin1String("KG"))
        return q.dividedBy(Decimal(1000), kCasasDivisao);
    if (t == QLatin1String("G") && u == QLatin1String("KG"))
        return q * Decimal(1000);
    if (t == QLatin1String("KG") && u == QLatin1String("MC"))
        return Decimal();
    return q;
}

Decimal QuantidadeTributavelSemNegativo(
    const Decimal& q, const QString& unidadeItem, const QString& unidadeTributavel)
{
    // Only these two conversions turn a negative quantity into 0; other unit pairs still return it
    // as it is.
    const bool deKg = unidadeItem.toUpper() == QLatin1String("KG")
        && (unidadeTributavel == QLatin1String("TON") || unidadeTributavel == QLatin1String("G"));
    if (deKg && q <= Decimal())
        return {};
    return QuantidadeTributavel(q, unidadeItem, unidadeTributavel);
}

void Calcula(Campos& c, const QString& sufixo, const Decimal& q, const QString& codigoAnp)
{
    if (sufixo == QLatin1String("02")) {
        if (!c.baseManual)
            c.baseIcms = q;
        c.valorIcms = r2(c.aliquotaIcms * c.baseIcms);
    } else if (sufixo == QLatin1String("15")) {
        if (!c.baseManual)
            c.baseIcms = r4(q - fracao(q * c.indiceMistura));
        c.valorIcms = r2(c.aliquotaIcms * c.baseIcms);
        // Works back from the base rather than from q, so a typed base is respected too: 800 / 0.8
        // * 0.2 gives 200.
        c.qBCMonoReten = r2(c.baseIcms.dividedBy(Decimal(1) - fracao(c.indiceMistura), kCasasDivisao)
            * fracao(c.indiceMistura));
        c.vIcmsMonoReten = r2(c.adRemIcmsReten * c.qBCMonoReten);
        static const QStringList anp
            = { QStringLiteral("420102004"), QStringLiteral("420102005"), QStringLiteral("420105001") };
        if (c.percentualDestino > Decimal() && anp.contains(codigoAnp)) {
            // A destination percentage up to 2 is a fraction already; above 2 a percentage.
            const Decimal fator
                = c.percentualDestino > Decimal(2) ? fracao(c.percentualDestino) : c.percentualDestino;
            // The destination factor applies to the amount already rounded to two places, and the
            // result is rounded again.
            c.vIcmsMonoReten = r2(c.vIcmsMonoReten * fator);
        }
    } else if (sufixo == QLatin1String("53")) {
        if (!c.baseManual)
            c.baseIcms = q;
        c.vIcmsMonoOp = r2(c.aliquotaIcms * c.baseIcms);
        // The deferred part comes from the rounded operation value, so the three amounts add up.
        // Rate 1.5 on 100 with 40 deferred gives 150.00, 60.00 and 90.00.
        c.vIcmsMonoDif = c.diferido <= Decimal() ? Decimal() : r2(fracao(c.diferido) * c.vIcmsMonoOp);
        c.valorIcms = r2(c.vIcmsMonoOp - c.vIcmsMonoDif);
    } else if (sufixo == QLatin1String("61")) {
        // Case 61 ignores baseManual: base and own value go to zero, and the quantity moves to the
        // retained fields.
        c.baseIcms = Decimal();
        c.valorIcms = Decimal();
        c.qBCMonoRet = q;
        c.vIcmsMonoRet = r2(c.adRemIcmsRet * c.qBCMonoRet);
    }
}

} // namespace icms_monofasico
