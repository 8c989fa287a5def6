/*
 * Computes what a payable title is worth on a given day and cleans the texts derived from it.
 * valorLiquido gathers each charge and discount separately, starting from zero, and combines them
 * at the end, so an amount that does not apply simply adds nothing. The two text functions replace
 * characters one for one and keep the length.
 */
#include "payables/titles/RegrasCampoTitulo.h"

using text::Decimal;

namespace titulos {

namespace {

// The due date a payment can meet: a Saturday or Sunday moves to the Monday.
QDate diaUtil(const QDate& data)
{
    switch (data.dayOfWeek()) {
    case Qt::Saturday:
        return data.addDays(2);
    case Qt::Sunday:
        return data.addDays(1);
    default:
        return data;
    }
}

} // namespace

Decimal valorLiquido(const ValoresTitulo& t, const QDate& hoje)
{
    if (t.baixa)
        return Decimal();
    const Decimal zero;
    const Decimal base = t.abatimento > zero ? t.valor - t.abatimento : t.valor;
    Decimal multa;
    Decimal mora;
    Decimal descontoDiario;
    if (t.vencimentoOriginal) {
        // Lateness runs from the shifted date but anticipation below from the stored one. Due on a
        // Saturday, the title is 1 day late on Tuesday; on that Sunday neither charges nor daily
        // discount apply.
        const qint64 atraso = diaUtil(*t.vencimentoOriginal).daysTo(hoje);
        if (atraso > 0 && t.multa > zero)
            multa = t.multa;
        if (atraso > 0 && t.moraDiaria > zero)
            mora = Decimal(atraso) * t.moraDiaria;
        const qint64 antecipacao = hoje.daysTo(*t.vencimentoOriginal);
        if (antecipacao > 0 && t.descontoDiario > zero)
            descontoDiario = t.descontoDiario * Decimal(antecipacao);
    }
    const Decimal juros = t.valorJuros > zero ? t.valorJuros : zero;
    Decimal desconto;
    if (t.dataDesconto && hoje.daysTo(*t.dataDesconto) >= 0 && t.desconto > zero)
        desconto = t.descontoPercentual ? (t.desconto * t.valor).dividedBy(Decimal(100), 10) : t.desconto;
    const Decimal soma = base + multa + mora + juros;
    Decimal liquido;
    // Without a rebate both discounts are taken; with one, only the first that applies. For a
    // value of 100, a discount of 5 and a daily discount totalling 3, the result is 92; adding a
    // rebate of 10 gives 90 - 5 = 85.
    if (!(t.abatimento > zero))
        liquido = soma - desconto - descontoDiario;
    else
        liquido = desconto > zero ? soma - desconto : soma - descontoDiario;
    return liquido + t.taxaBoleto;
}

QString dobraNumeroTitulo(const QString& numero)
{
    static const struct {
        const char16_t* de;
        char16_t para;
    } trocas[] = {
        { u"$@^~ª´º`", u'.' },
        { u"ÀÁÂÃÄ", u'A' },
        { u"ÈÉÊË", u'E' },
        { u"ÌÍÎÏ", u'I' },
        { u"ÒÓÔÕÖ", u'O' },
        { u"ÙÚÛÜ", u'U' },
        { u"àáâãä", u'a' },
        { u"èéêë", u'e' },
        { u"ìíîï", u'i' },
        { u"òóôõö", u'o' },
        { u"ùúûü", u'u' },
    };
    QString out = numero;
    for (QChar& c : out) {
        for (const auto& t : trocas) {
            // The search respects case, hence separate rows for capitals. No replacement character
            // occurs in a search list, so folding a text twice changes nothing more.
            if (QStringView(t.de).contains(c)) {
                c = QChar(t.para);
                break;
            }
        }
    }
    return out;
}

QString ajustaNomeArquivo(const QString& texto)
{
    // The dot is in the list too: "NF 12/3.pdf" becomes "NF_12_3_pdf", so an extension passed in
    // loses its dot.
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString out = texto;
    for (QChar& c : out) {
        if (proibidos.contains(c))
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace titulos
