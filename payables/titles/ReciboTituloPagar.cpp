/*
 * Decides the layout, date, wording and amounts of a payment receipt from values handed in. layout
 * comes first, since pedeData depends on its result; linhasLayoutC and ajusteLayoutA each serve
 * the one layout they are named for. Today's date is always a parameter, so the same input gives
 * the same receipt.
 */
#include "payables/titles/ReciboTituloPagar.h"

namespace recibos {

namespace {

constexpr int kLinhasLayoutC = 4;

} // namespace

Layout layout(const QString& parametro)
{
    // Blanks and letter case are evened out first, so " layout_c " still selects C.
    const QString p = parametro.trimmed().toUpper();
    if (p == QLatin1String("LAYOUT_B"))
        return Layout::B;
    if (p == QLatin1String("LAYOUT_C"))
        return Layout::C;
    if (p == QLatin1String("LAYOUT_D"))
        return Layout::D;
    if (p == QLatin1String("LAYOUT_E"))
        return Layout::E;
    if (p == QLatin1String("LAYOUT_F"))
        return Layout::F;
    return Layout::A;
}

bool pedeData(Layout l)
{
    return l == Layout::C || l == Layout::D;
}

std::optional<QDate> dataRecibo(const QDate& data, const QDate& hoje)
{
    if (!data.isValid() || data < QDate(1970, 1, 1) || data > hoje.addDays(3650))
        return std::nullopt;
    return data;
}

QString textoReferente(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento)
{
    if (qtdBaixas <= 0)
        return {};
    // An unsettled title has no settlement date and counts as settled on another day.
    const bool mesmoDia = dataBaixa.isValid() && dataBaixa == dataPagamento;
    // The day is judged before the count: two payments with settlement on another day still read
    // "parcial", and only a match goes on to choose between "total" and "final".
    if (!mesmoDia)
        return QStringLiteral("referente ao pagamento parcial do(s):");
    return qtdBaixas == 1 ? QStringLiteral("referente ao pagamento total do(s):")
                          : QStringLiteral("referente ao pagamento final do(s):");
}

LinhasLayoutC linhasLayoutC(const std::vector<PagamentoDia>& pagamentos)
{
    LinhasLayoutC r;
    QString tituloAnterior;
    bool houveObservacao = false;
    for (const PagamentoDia& p : pagamentos) {
        // Payment forms and observations fill up separately, so the loop runs on after four forms:
        // a fifth payment may bring the first observation.
        if (r.formas.size() < kLinhasLayoutC)
            r.formas << p.descricao;
        if (p.observacao.trimmed().isEmpty() || r.observacoes.size() >= kLinhasLayoutC)
            continue;
        // The flag covers the first line, where an empty title number would otherwise equal the
        // empty tituloAnterior. The blank written for a repeated title keeps titulos and
        // observacoes the same length, paired by index.
        const bool outroTitulo = !houveObservacao || p.numeroTitulo != tituloAnterior;
        r.titulos << (outroTitulo ? p.numeroTitulo : QStringLiteral(" "));
        r.observacoes << p.observacao;
        tituloAnterior = p.numeroTitulo;
        houveObservacao = true;
    }
    return r;
}

AjusteLayoutA ajusteLayoutA(
    const titulos::ValoresTitulo& t, const text::Decimal& valorLiquido, const QDate& hoje)
{
    using text::Decimal;
    const Decimal zero;
    const auto positivo = [&zero](const Decimal& d) { return d > zero ? d : zero; };
    Decimal multa;
    Decimal desconto;
    Decimal mora;
    Decimal descontoDiario;
    const QDate dia = t.baixa ? *t.baixa : hoje;
    if (t.valor != valorLiquido) {
        if (t.vencimentoOriginal && t.vencimentoOriginal->daysTo(dia) > 0)
            multa = positivo(t.multa);
        // The discount still counts on its last day. A percentage of 5 on a value of 200 gives
        // 1000 / 100 = 10, to 2 decimals.
        if (t.dataDesconto && dia.daysTo(*t.dataDesconto) >= 0)
            desconto = t.descontoPercentual ? (positivo(t.desconto) * t.valor).dividedBy(Decimal(100), 2)
                                            : positivo(t.desconto);
    }
    if (t.vencimentoOriginal) {
        // Counted from the due date as stored, without the move to Monday made in
        // titulos::valorLiquido: due on Saturday and printed on Monday is 2 days of interest here
        // and none there.
        const qint64 atraso = t.vencimentoOriginal->daysTo(hoje);
        if (atraso > 0)
            mora = Decimal(atraso) * positivo(t.moraDiaria);
        else if (atraso < 0)
            descontoDiario = positivo(t.descontoDiario) * Decimal(-atraso);
    }
    return { multa + mora + positivo(t.valorJuros), desconto + positivo(t.abatimento) + descontoDiario };
}

} // namespace recibos
