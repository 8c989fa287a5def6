// The rules by which the in-process form's NF-e text differs from the server form's: the card
// acquirer's tax number and state, and the container quantities of an item's indirect export.

#include "edoc/server/Tx2RegrasNFe.h"
#include "platform/text/Decimal.h"

namespace tx2 {

namespace {

using text::Decimal;

// Cut toward zero to four places.
Decimal quatroCasas(const Decimal& d)
{
    // A value with four places or fewer comes back untouched, so the result can have a scale below
    // four.
    if (d.scale() <= 4)
        return d;
    Decimal::Coefficient c = d.coefficient();
    // Each pass drops one digit: 33.33333 (coefficient 3333333, scale 5) becomes 333333 at scale
    // 4, which is 33.3333.
    for (int s = d.scale(); s > 4; --s)
        c /= 10;
    return Decimal::fromCoefficient(c, 4);
}

QString quatroCasasTexto(const Decimal& d)
{
    // The separators are fixed here so that the text does not follow regional settings; 2.5 is
    // written as 2.5000.
    static const text::FormatSettings ponto = [] {
        text::FormatSettings s;
        s.decimalSeparator = u'.';
        s.thousandSeparator = u',';
        return s;
    }();
    return d.format(QStringLiteral("0.0000"), ponto);
}

} // namespace

void regrasPagamentoCartaoNativo(Registro& r, const ContextoPagamentoNFe& c)
{
    // Both auxiliary values are taken before the shared rules run, because those rules receive the
    // same record by reference and can change it.
    const QString uf = r.retira(QStringLiteral("AUX_UF_CREDENCIADORA")).toString().trimmed();
    const QString credenciadora = r.texto(QStringLiteral("AUX_CNPJ_CREDENCIADORA"));
    regrasPagamentoCartaoNFe(r, c);
    const VigenciasNFe& v = c.vigencias;
    // Before version 1.10 of 2020.006 the payment names the acquirer.
    if (!v.emVigor(v.nt2020006v110))
        r.define(QStringLiteral("CNPJ_YA05"), credenciadora.isEmpty() ? QVariant() : QVariant(credenciadora));
    // More than 11 characters rules out an empty value and one of CPF length; both payer fields
    // are then defined as null.
    const bool pagador = v.emVigor(v.nt2023004v111) && credenciadora.size() > 11;
    r.define(QStringLiteral("CNPJPag_YA03c"), pagador ? QVariant(cnpj14(credenciadora)) : QVariant());
    r.define(QStringLiteral("UFPag_YA03d"), pagador && !uf.isEmpty() ? QVariant(uf) : QVariant());
}

std::vector<Decimal> ratearQuantidade(const Decimal& quantidade, int linhas)
{
    if (linhas <= 0)
        return {};
    // The cut never rounds a positive share up, so the shares cannot add up to more than a
    // positive quantity.
    const Decimal parte = quatroCasas(quantidade.dividedBy(Decimal(linhas), 12));
    std::vector<Decimal> partes(std::size_t(linhas), parte);
    Decimal soma;
    for (const Decimal& p : partes)
        soma += p;
    // The first line takes the remainder so that the sum stays exact: 100 over 3 lines gives
    // 33.3333 each, 99.9999 in all, and the first becomes 33.3334. The check on linhas guarantees
    // that this element exists.
    partes[0] += quantidade - soma;
    return partes;
}

void regrasExportacaoIndiretaNativo(std::vector<Registro>& linhas)
{
    int rateadas = 0;
    std::optional<Decimal> quantidade;
    // A separate first pass is needed because each share depends on how many lines take part.
    for (Registro& r : linhas)
        if (r.texto(QStringLiteral("AUX_RATEIO")) == u"1") {
            ++rateadas;
            if (!quantidade)
                quantidade = Decimal::fromPlainText(r.texto(QStringLiteral("AUX_QUANTIDADE_ITEM")));
        }
    const std::vector<Decimal> partes
        = quantidade ? ratearQuantidade(*quantidade, rateadas) : std::vector<Decimal>();
    std::size_t proxima = 0;
    for (Registro& r : linhas) {
        const bool rateia = r.texto(QStringLiteral("AUX_RATEIO")) == u"1";
        r.retira(QStringLiteral("AUX_RATEIO"));
        r.retira(QStringLiteral("AUX_QUANTIDADE_ITEM"));
        if (!rateia)
            continue;
        // The number is cut to 12 characters and padded on the left, so 123 becomes 000000000123
        // and an empty one becomes twelve zeros.
        const QString registro = r.texto(QStringLiteral("nRE_I53")).left(12);
        r.define(QStringLiteral("nRE_I53"), registro.rightJustified(12, u'0'));
        if (proxima < partes.size())
            r.define(QStringLiteral("qExport_I55"), quatroCasasTexto(partes[proxima++]));
    }
}

} // namespace tx2
