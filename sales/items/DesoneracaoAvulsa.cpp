/*
 * Decides what happens to the relief fields of a standalone item: a Resultado with an amount
 * writes them, limpa clears them, and a default one asks for no change. CalculaAvulsa branches on
 * the resolution flag and takes its gross-up formulas from DesoneracaoIcms, reading the base from
 * item.preco, which BaseDesoneracaoAvulsa works out beforehand.
 */
#include "sales/items/DesoneracaoAvulsa.h"

namespace desoneracao_icms {

namespace {

Resultado define(const Decimal& valor, int motivo = 9)
{
    return { false, valor, motivo, motivo != 0 };
}

Resultado limpa()
{
    return { true, std::nullopt, 0, false };
}

} // namespace

Resultado CalculaAvulsa(const EntradaAvulsa& e)
{
    const Entrada& i = e.item;
    if (i.possuiResolucao == 0) {
        if (!e.exigeBeneficio || e.valorTotal <= Decimal())
            return {};
        // Motive 0 also switches the adjustment code off, because define derives it from the
        // motive. A total of 200 at rate 18 gives 36.00.
        return define((e.valorTotal * i.aliquota * Decimal::fromCoefficient(1, 2)).roundHalfEven(2), 0);
    }
    if (DestinatarioEspecial(i) || e.valorTotal <= Decimal())
        return {};
    if (!i.beneficio)
        return e.valorAtual > Decimal() ? limpa() : Resultado {};
    if (i.tipoTributacao != 1)
        return define(PorDentro(i));
    if (i.diferimento != 0 || i.tipoReducao <= 0)
        return i.diferimento == 1 ? define(PorDentro(i)) : limpa();
    if (i.reducao <= Decimal())
        return e.valorAtual > Decimal() ? limpa() : Resultado {};
    const Decimal v = PorDentroReduzido(i);
    return v > Decimal() ? define(v) : limpa();
}

Decimal BaseDesoneracaoAvulsa(const BaseAvulsa& b)
{
    if (!b.encontrada)
        return {};
    if (b.complemento || (b.pontoVenda && !b.cupom && b.descontoValor == Decimal()))
        return b.valorTotal;
    const bool kg = b.unidade.toUpper() == QLatin1String("KG");
    return (kg ? b.peso : b.quantidade) * b.valorUnitario;
}

} // namespace desoneracao_icms
