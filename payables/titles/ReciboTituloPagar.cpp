#include "payables/titles/ReciboTituloPagar.h"

namespace recibos {

namespace {

constexpr int kLinhasLayoutC = 4;

} // namespace

Layout layout(const QString& parametro)
{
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
        if (r.formas.size() < kLinhasLayoutC)
            r.formas << p.descricao;
        if (p.observacao.trimmed().isEmpty() || r.observacoes.size() >= kLinhasLayoutC)
            continue;
        const bool outroTitulo = !houveObservacao || p.numeroTitulo != tituloAnterior;
        r.titulos << (outroTitulo ? p.numeroTitulo : QStringLiteral(" "));
        r.observacoes << p.observacao;
        tituloAnterior = p.numeroTitulo;
        houveObservacao = true;
    }
    return r;
}

} // namespace recibos
