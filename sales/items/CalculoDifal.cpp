/*
 * Computes the DIFAL amounts in decimal arithmetic, with no database or screen access. Calcula
 * works on a copy of the item, picks single base, double base or no calculation from the group's
 * letter and the customer's classification, and assigns the copy back at the end. Empty
 * percentages count as zero, except the share, which defaults to 100.
 */
#include "sales/items/CalculoDifal.h"

namespace calculo_difal {

namespace {

// Dividing by 1 - rate seldom ends, so 20 places are kept before rounding to two.
constexpr int kCasasDivisao = 20;

Decimal arredonda(const Decimal& v)
{
    return v.roundHalfEven(2);
}

Decimal fracao(const Decimal& v)
{
    return v * Decimal::fromCoefficient(1, 2);
}

Decimal valor(const std::optional<Decimal>& v)
{
    return v.value_or(Decimal());
}

// Leaves the base alone; the caller decides whether that is cleared too.
void zera(Item& i)
{
    i.valorDestino = i.valorRemetente = i.valorPobreza = Decimal();
}

// Base 1000, ICMS 120, rate 18, share 100, fund 2: 180 - 120 gives 60 to the destination, 0 to the
// sender and a fund of 20. The fund uses the unreduced base.
void baseUnica(Item& i)
{
    i.baseDestino = i.baseIcms;
    Decimal b = i.baseIcms;
    if (valor(i.reducaoDestino) > Decimal())
        b = arredonda(b - b * fracao(*i.reducaoDestino));
    const Decimal destino = arredonda(fracao(valor(i.aliquotaInternaDestino)) * b);
    const Decimal diferenca = destino - i.valorIcms;
    const Decimal partilha = valor(i.percentualPartilha);
    i.valorDestino = arredonda(fracao(partilha) * diferenca);
    i.valorRemetente = arredonda(fracao(diferenca * (Decimal(100) - partilha)));
    const Decimal pobreza = valor(i.percentualPobreza);
    i.valorPobreza = pobreza > Decimal() ? arredonda(fracao(pobreza) * *i.baseDestino) : Decimal();
}

// The destination rate with the fund, or without it once both reach 100%; the rate below 100%
// is checked before.
Decimal aliquotaPorDentro(const Item& i)
{
    const Decimal interna = valor(i.aliquotaInternaDestino);
    Decimal r = fracao(interna + valor(i.percentualPobreza));
    if (r >= Decimal(1))
        r = fracao(interna);
    return r;
}

// Total 1000, ICMS 120, rates 18 and 12, fund 2, share 100: 880 / 0.80 = 1100, 220 - 120 = 100,
// fund 20, destination 80.
void baseDupla(Item& i)
{
    Decimal b = arredonda(i.valorTotal - i.valorIcms);
    if (valor(i.reducaoDestino) > Decimal())
        b = arredonda(b - fracao(*i.reducaoDestino * b));
    const Decimal r = aliquotaPorDentro(i);
    const Decimal base = arredonda(b.dividedBy(Decimal(1) - r, kCasasDivisao));
    i.baseDestino = base;
    const Decimal destino = arredonda(base * r);
    const Decimal origem = arredonda(fracao(valor(i.aliquotaInter) * i.valorTotal));
    const Decimal diferenca = destino - origem;
    const Decimal pobreza = valor(i.percentualPobreza);
    i.valorPobreza = pobreza > Decimal() ? arredonda(fracao(pobreza) * i.valorTotal) : Decimal();
    i.valorDestino = arredonda(fracao((diferenca - i.valorPobreza) * valor(i.percentualPartilha)));
    // Taken as the remainder, so the three amounts add up to the difference.
    i.valorRemetente = arredonda(diferenca - i.valorPobreza - i.valorDestino);
}

} // namespace

Desfecho Calcula(Item& item, const QString& formaGrupo, const Cliente& cliente)
{
    Item i = item;
    QString forma = formaGrupo;
    // Must precede the test below, which would take an empty share as zero.
    if (!i.percentualPartilha)
        i.percentualPartilha = Decimal(100);
    if (valor(i.aliquotaInternaDestino) <= Decimal() || i.aliquotaIcms <= Decimal()
        || valor(i.percentualPartilha) <= Decimal()) {
        zera(i);
        i.forma = QStringLiteral("N");
        item = i;
        return Desfecho::Calculado;
    }
    const bool contribuinteFinal = cliente.indicador == 1 && cliente.consumidorFinal == 1;
    const bool unica = cliente.naoContribuinte == 1 || (forma == QLatin1String("U") && contribuinteFinal);
    const bool dupla = !unica && forma == QLatin1String("D") && contribuinteFinal;
    if (dupla && valor(i.aliquotaInternaDestino) >= Decimal(100))
        return Desfecho::AliquotaDestinoInvalida;
    i.aliquotaInter = i.aliquotaIcms;
    if (valor(i.percentualPobreza) <= Decimal())
        i.percentualPobreza = Decimal();
    Desfecho desfecho = Desfecho::Calculado;
    if (unica) {
        forma = QStringLiteral("U");
        baseUnica(i);
    } else if (dupla) {
        baseDupla(i);
    } else {
        i.baseDestino = Decimal();
        zera(i);
        if (forma.isEmpty() || forma == QLatin1String("N"))
            desfecho = Desfecho::GrupoNaoCalcula;
        forma = QStringLiteral("N");
    }
    // A zero destination amount stores "N", whatever the other amounts are.
    if (i.valorDestino == Decimal())
        forma = QStringLiteral("N");
    i.forma = forma;
    item = i;
    return desfecho;
}

} // namespace calculo_difal
