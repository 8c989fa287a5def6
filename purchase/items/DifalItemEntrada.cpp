/*
 * Works out the interstate rate differential of a purchase item and writes it into the item row.
 * Both calculations start from the form FormaCalculoDifal answers: CalculaDifalItem hands base and
 * rates to CalculaDifal and stores the outcome, while CalculaDifalPartilha checks the rates,
 * fetches a base and value and lets Reparte divide them. Reparte touches no dataset, so the split
 * follows from the figures it is given. Rates come in as percentages and become fractions through
 * centesimo.
 */
#include "purchase/items/DifalItemEntrada.h"

#include "platform/db/Field.h"
#include "purchase/items/RegrasItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"

namespace {

using text::Decimal;

// Exactly 0.01 as a decimal, so turning a percentage into a fraction brings in no binary rounding.
Decimal centesimo()
{
    return Decimal::fromCoefficient(1, 2);
}

// A missing or null field counts as 0, so the sign tests further down treat an unset rate like a
// zero one.
Decimal decimalDe(const db::Field* f)
{
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

// Half to even, to the cent.
Decimal r2(const Decimal& v)
{
    return RedondaValores(v, 2);
}

// The j of the double base: destination rate and poverty fund, or the destination rate alone when
// both reach 100 %.
Decimal fatorDuplo(const Decimal& destino, const Decimal& pobreza)
{
    // Rates of 18 and 2 give 0.20. Rates of 99 and 2 give 1.01, so the fund is dropped and j is
    // 0.99; a destination rate of 100 keeps j at 1 or more.
    Decimal j = (pobreza + destino) * centesimo();
    if (j >= Decimal(1) && destino < Decimal(100))
        j = destino * centesimo();
    return j;
}

} // namespace

DifalItemEntrada::DifalItemEntrada(db::Dataset& item, db::Dataset& cabecalho)
    : m_item(item)
    , m_cabecalho(cabecalho)
{
}

Decimal DifalItemEntrada::valor(const char* campo) const
{
    return decimalDe(m_item.FindField(QString::fromLatin1(campo)));
}

// A column the row does not have is skipped without an error.
void DifalItemEntrada::poe(const char* campo, const Decimal& v)
{
    if (db::Field* f = m_item.FindField(QString::fromLatin1(campo)))
        f->SetAsDecimal(v);
}

QString DifalItemEntrada::FormaCalculoDifal(bool retornoComBoletim)
{
    db::Field* forma = m_item.FindField(QStringLiteral("FORMA_CALCULO_DIFAL"));
    // Here the rules are not asked and the field is not written.
    if (retornoComBoletim)
        return forma ? forma->AsString() : QString();
    const auto texto = [](db::Dataset& d, const char* n) {
        const db::Field* f = d.FindField(QString::fromLatin1(n));
        return f ? f->AsString() : QString();
    };
    const auto numero = [](db::Dataset& d, const char* n) {
        const db::Field* f = d.FindField(QString::fromLatin1(n));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    const db::Field* entrada = m_cabecalho.FindField(QStringLiteral("DATA_ENTRADA"));
    const QString resposta = RetornaFormaCalculoDifal(texto(m_item, "CODIGO_SITUACAO_TRIBUTARIA"),
        texto(m_cabecalho, "UF_CLIENTE_FORNECEDOR"), texto(m_cabecalho, "UF_EMPRESA"),
        numero(m_cabecalho, "CODIGO_FORNECEDOR"), numero(m_item, "CODIGO_MATERIAL"),
        numero(m_cabecalho, "SEQUENCIAL_CATEGORIA_ENTRADA"), numero(m_cabecalho, "NATUREZA_ESTABELECIMENTO"),
        numero(m_cabecalho, "ENQUADRAMENTO"), numero(m_item, "ID_CLASSIFICACAO_FISCAL"),
        numero(m_item, "CODIGO_NATUREZA_OPERACAO"), entrada ? entrada->AsDateTime().date() : QDate());
    if (forma)
        forma->SetAsString(resposta);
    return resposta;
}

void DifalItemEntrada::CalculaDifalItem(bool retornoComBoletim, bool monofasica, bool baseLiberada)
{
    // Must come before the check because it may also write the form: an item that stops at the
    // check can still get a new form while its base and value stay.
    const QString forma = FormaCalculoDifal(retornoComBoletim);
    if (valor("VALOR_MERCADORIA").sign() <= 0 || monofasica)
        return;
    Decimal v;
    Decimal base;
    // The stored base has to be read here, before it is overwritten below.
    CalculaDifal(forma, v, base, valor("BASE_CALCULO_ICMS"), valor("DIFERENCIAL_ALIQUOTA"),
        valor("ALIQUOTA_ESTADO_ORIGEM"), valor("ALIQUOTA_ICMS_INTERNO"), baseLiberada ? 1 : 0,
        valor("BASE_DIFERENCIAL_ALIQUOTA"));
    poe("VALOR_DIFERENCIAL_ALIQUOTA", v);
    poe("BASE_DIFERENCIAL_ALIQUOTA", base);
}

bool DifalItemEntrada::AliquotasValidas(const Decimal& destino, const Decimal& pobreza)
{
    // As fatorDuplo can drop the fund, a fund of 0 or more fails this test only when the
    // destination rate itself reaches 100.
    return fatorDuplo(destino, pobreza) < Decimal(1);
}

DifalItemEntrada::ResultadoPartilha DifalItemEntrada::Reparte(const EntradaPartilha& e)
{
    ResultadoPartilha r;
    const Decimal cem(100);
    // Taken on the full ICMS base, before any destination reduction.
    const Decimal icmsOrigem = r2(e.interestadual * e.baseIcms * centesimo());
    Decimal v = e.valorCalculado;
    if (e.forma == QLatin1String("U")) {
        r.base = e.baseCalculada;
        Decimal tributada = e.baseCalculada;
        // With both bases 1000, a reduction of 10, destination 18 and interstate 12, the taxed
        // base is 900 and v = 162 − 120 = 42. The reported base stays 1000.
        if (e.reducao.sign() > 0) {
            tributada
                = RegrasItemEntrada::Redonda(e.baseCalculada - e.reducao * e.baseCalculada * centesimo(), 2);
            v = r2(e.destino * centesimo() * tributada) - icmsOrigem;
        }
        r.destino = r2(e.partilha * centesimo() * v);
        r.inicio = r2(v * (cem - e.partilha) * centesimo());
        // In this form the fund is charged on the reduced base and is not taken out of v.
        r.pobreza = e.pobreza.sign() <= 0 ? Decimal() : r2(e.pobreza * centesimo() * tributada);
        return r;
    }
    if (e.reducao.sign() <= 0 && e.pobreza.sign() <= 0) {
        // The database's base and value stand; they are split as the double form splits them.
        r.base = e.baseCalculada;
    } else {
        // Base 1000, interstate 12, destination 18 and fund 2 give g = 880, j = 0.20, a base of
        // 880 / 0.80 = 1100 and v = 220 − 120 = 100.
        Decimal g = r2(e.baseIcms - icmsOrigem);
        if (e.reducao.sign() > 0)
            g = r2(g - e.reducao * g * centesimo());
        // The divisor 1 − j must be above 0, and it is not tested here: the caller asks
        // AliquotasValidas first.
        const Decimal j = fatorDuplo(e.destino, e.pobreza);
        r.base = r2(g.dividedBy(Decimal(1) - j, 20));
        v = r2(j * r.base) - icmsOrigem;
    }
    // The fund is charged on the ICMS base, not on the grossed-up one, and leaves v before the
    // split: 2 % of 1000 is 20, so 80 of the 100 is shared out.
    r.pobreza = e.pobreza.sign() <= 0 ? Decimal() : r2(e.pobreza * centesimo() * e.baseIcms);
    r.destino = r2((v - r.pobreza) * e.partilha * centesimo());
    // The origin state gets the remainder rather than its own percentage, so rounding loses no
    // cent between the two shares.
    r.inicio = r2(v - r.pobreza - r.destino);
    return r;
}

DifalItemEntrada::Partilha DifalItemEntrada::CalculaDifalPartilha(bool retornoComBoletim)
{
    EntradaPartilha e;
    e.forma = FormaCalculoDifal(retornoComBoletim);
    e.destino = valor("DIFAL_ALIQUOTA_ICMS_DESTINO");
    e.interestadual = valor("DIFAL_ALIQUOTA_INTERESTADUAL");
    e.partilha = valor("DIFAL_PERCENTUAL_PARTILHA");
    // An unset split gives everything to the destination state.
    if (e.partilha.isZero())
        e.partilha = Decimal(100);
    e.pobreza = valor("DIFAL_PERCENTUAL_POBREZA");
    if (e.pobreza.sign() < 0)
        e.pobreza = Decimal();
    e.reducao = valor("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    e.baseIcms = valor("BASE_CALCULO_ICMS");
    const auto escreveForma = [this, &e] {
        if (db::Field* f = m_item.FindField(QStringLiteral("FORMA_CALCULO_DIFAL")))
            f->SetAsString(e.forma);
    };

    // Tested before the goods value, so an item lacking both a rate and goods has its results
    // cleared rather than kept.
    if (e.destino.sign() <= 0 || e.interestadual.sign() <= 0 || e.partilha.sign() <= 0) {
        for (const char* c : { "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
                 "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA" })
            poe(c, Decimal());
        escreveForma();
        return e.destino.sign() <= 0 ? Partilha::SemAliquotaDestino : Partilha::SemAliquota;
    }
    if (valor("VALOR_MERCADORIA").sign() <= 0)
        return Partilha::SemMercadoria;
    // Only this case divides by 1 − j in Reparte, so only here can the rates be refused.
    const bool duplaRecalculada
        = e.forma != QLatin1String("U") && (e.reducao.sign() > 0 || e.pobreza.sign() > 0);
    if (duplaRecalculada && !AliquotasValidas(e.destino, e.pobreza))
        return Partilha::AliquotasInvalidas;

    const Decimal diferencial = CalculaDiferencialAliquota(e.destino, e.interestadual);
    e.baseCalculada
        = CalculaBaseDifal(e.forma, e.baseIcms, diferencial, e.interestadual, e.destino, 0, Decimal());
    // Needs the base found just above as its last argument.
    e.valorCalculado
        = CalculaValorDifal(e.forma, e.baseIcms, diferencial, e.interestadual, e.destino, e.baseCalculada);
    const ResultadoPartilha r = Reparte(e);
    poe("DIFAL_BASE_ICMS_DESTINO", r.base);
    poe("DIFAL_VALOR_ICMS_INICIO", r.inicio);
    poe("DIFAL_VALOR_ICMS_DESTINO", r.destino);
    poe("DIFAL_VALOR_COMBATE_POBREZA", r.pobreza);
    escreveForma();
    return Partilha::Calculada;
}
