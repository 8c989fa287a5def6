/*
 * Two passes work on one item row, and the row itself is what they share. AplicaValoresAdRem
 * stores rates, reduction, blend and destination percentages, taking them from a ValoresAdRem that
 * BuscaGrupoICMS can read from the product's tax group. Calcula then turns a quantity into bases
 * and values, reading those rates back from the row, so the rates must be stored first. Both
 * choose their case by the last two digits of the situation. Fields go through valor and poe,
 * which tolerate a column the row does not have.
 */
#include "purchase/items/MonofasicoICMS.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchase/items/RegrasItemEntrada.h"

namespace {

using text::Decimal;

Decimal centesimo()
{
    return Decimal::fromCoefficient(1, 2);
}

// A missing field and a null one both read as zero, so the formulas below need no null checks of
// their own.
Decimal decimalDe(const db::Field* f)
{
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

Decimal r2(const Decimal& v)
{
    return RegrasItemEntrada::Redonda(v, 2);
}

Decimal r4(const Decimal& v)
{
    return RegrasItemEntrada::Redonda(v, 4);
}

bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// The fuels whose retained value is taken at the destination percentage.
bool produtoDestino(const QString& anp)
{
    return anp == QLatin1String("420102004") || anp == QLatin1String("420102005")
        || anp == QLatin1String("420105001");
}

} // namespace

MonofasicoICMS::MonofasicoICMS(db::Dataset& item)
    : m_item(item)
{
}

Decimal MonofasicoICMS::valor(const char* campo) const
{
    return decimalDe(m_item.FindField(QString::fromLatin1(campo)));
}

void MonofasicoICMS::poe(const char* campo, const Decimal& v)
{
    // A row without the column is passed over silently, so a misspelt field name shows up as a
    // value that is not stored, not as an error.
    if (db::Field* f = m_item.FindField(QString::fromLatin1(campo)))
        f->SetAsDecimal(v);
}

void MonofasicoICMS::zera(std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        poe(c, Decimal());
}

bool MonofasicoICMS::MisturaValida(const Decimal& mistura)
{
    return mistura < Decimal(100);
}

std::optional<MonofasicoICMS::ValoresAdRem> MonofasicoICMS::BuscaGrupoICMS(
    double codigoMaterial, const QString& regiao, const QString& situacao)
{
    auto q = NovaQuery({ "SELECT G.ALIQUOTA, G.ADREMICMSRET, G.REDUCAO, G.MOTREDADREM, G.ICMS_DIFERIDO,",
                           "       G.ALIQUOTA_DESTINO, P.INDICE_MISTURA",
                           "  FROM NORVA_VEN.ITEM_GRUPO_ICMS G, NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M",
                           " WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
                           "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
                           "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL", "   AND G.DESTINO = :DESTINO",
                           "   AND G.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_MATERIAL", codigoMaterial }, { "DESTINO", regiao },
            { "CODIGO_SITUACAO_TRIBUTARIA", situacao } });
    q->Open();
    // If several group rows match, the values come from the one the query stands on after Open;
    // the SQL has no ORDER BY to settle which.
    if (q->IsEmpty())
        return std::nullopt;
    const auto coluna = [&q](const char* nome) { return decimalDe(q->FindField(QString::fromLatin1(nome))); };
    ValoresAdRem v;
    // The group has one ALIQUOTA, which serves both as the item's own rate and as the retention
    // rate; ADREMICMSRET is kept apart for situation 61.
    v.adRem = coluna("ALIQUOTA");
    v.retencao = coluna("ALIQUOTA");
    v.retencaoAnterior = coluna("ADREMICMSRET");
    v.reducao = coluna("REDUCAO");
    const db::Field* motivo = q->FindField(QStringLiteral("MOTREDADREM"));
    // A null motive becomes 9, the same value the other situations store, rather than the 0 that a
    // plain numeric reading of null would suggest.
    v.motivo = motivo && !motivo->IsNull() ? motivo->AsInteger() : 9;
    v.diferimento = coluna("ICMS_DIFERIDO");
    v.destino = coluna("ALIQUOTA_DESTINO");
    v.mistura = coluna("INDICE_MISTURA");
    return v;
}

bool MonofasicoICMS::AplicaValoresAdRem(const QString& situacao, bool monofasica, const ValoresAdRem& v)
{
    // True means that no blend was refused, so a row outside edit or insert state also answers
    // true although nothing was written.
    if (!emEdicao(m_item))
        return true;
    // "015" and "115" both give 15. Text that is not a number gives 0 and ends in the default
    // case.
    const int d = situacao.right(2).toInt();
    // This list leaves out ICMS, REDUCAO_ICMS, ICMS_DIFERIDO and MOTREDADREM, which is why the
    // cases can call it after writing those fields.
    const auto todos = [this] {
        zera({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
    };
    if (!monofasica) {
        poe("ICMS", Decimal());
        poe("MOTREDADREM", Decimal(9));
        todos();
        return true;
    }
    switch (d) {
    case 2:
        poe("ICMS", v.adRem);
        poe("MOTREDADREM", Decimal(9));
        todos();
        return true;
    case 15: {
        // The rate is stored already reduced: 1.5 with a reduction of 10 gives 1.5 * (1 - 0.10) =
        // 1.35. Calcula therefore must not apply the reduction again. The retention rate next to
        // it is stored unreduced.
        poe("ICMS", r4(v.adRem * (Decimal(1) - v.reducao * centesimo())));
        poe("ADREMICMSRETEN", r4(v.retencao));
        poe("REDUCAO_ICMS", v.reducao);
        poe("MOTREDADREM", Decimal(v.motivo));
        const bool misturaValida = MisturaValida(v.mistura);
        poe("PERCENTUAL_INDICE_MISTURA", misturaValida ? v.mistura : Decimal());
        poe("PERCENTUAL_DESTINO", v.destino);
        // QBCMONORETEN and VICMSMONORETEN are left out of the clearing because they belong to this
        // situation and Calcula fills them.
        zera({ "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" });
        return misturaValida;
    }
    case 53:
        poe("ICMS", v.adRem);
        poe("REDUCAO_ICMS", v.reducao);
        poe("ICMS_DIFERIDO", v.diferimento);
        poe("MOTREDADREM", Decimal(9));
        // This also clears VICMSMONOOP and VICMSMONODIF, which Calcula writes for situation 53, so
        // running it after Calcula would lose them.
        todos();
        return true;
    case 61:
        poe("ICMS", Decimal());
        poe("ADREMICMSRET", v.retencaoAnterior);
        poe("MOTREDADREM", Decimal(9));
        zera({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
            "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO" });
        return true;
    // A situation marked single-phase but with other last digits keeps its row untouched.
    default:
        return true;
    }
}

void MonofasicoICMS::Calcula(const QString& situacao, const Decimal& q, const Liberados& l)
{
    // These two are cleared before the case is chosen, so they become zero even for a situation
    // that computes nothing here.
    poe("BASE_DIFERENCIAL_ALIQUOTA", Decimal());
    poe("VALOR_ICMS_DESTACADO_NFE", Decimal());
    const int d = situacao.right(2).toInt();
    switch (d) {
    case 2:
        if (!l.base)
            poe("BASE_CALCULO_ICMS", q);
        // The base is read back from the row, not taken from q, so a base the person typed is the
        // one multiplied.
        if (!l.valor)
            poe("VALOR_ICMS_NFE", r2(valor("BASE_CALCULO_ICMS") * valor("ICMS")));
        break;
    case 15: {
        const Decimal mistura = valor("PERCENTUAL_INDICE_MISTURA") * centesimo();
        // Only the part that is not blend is taxed here: 1000 units with a blend of 30 give 1000 -
        // 300 = 700.
        if (!l.base)
            poe("BASE_CALCULO_ICMS", r4(q - q * mistura));
        if (!l.valor)
            poe("VALOR_ICMS_NFE", r2(valor("BASE_CALCULO_ICMS") * valor("ICMS")));
        // A blend of 100 % was refused where it entered the item; its retained quantity has no
        // divisor and stays as it is.
        if (!MisturaValida(valor("PERCENTUAL_INDICE_MISTURA")))
            break;
        // This recovers the blended quantity from the taxed one: 0.30 * 700 / (1 - 0.30) = 300.
        // Starting from the stored base makes it follow a typed base as well.
        if (!l.qBCMonoReten)
            poe("QBCMONORETEN",
                r2((mistura * valor("BASE_CALCULO_ICMS")).dividedBy(Decimal(1) - mistura, 10)));
        if (!l.vICMSMonoReten) {
            poe("VICMSMONORETEN", r2(valor("QBCMONORETEN") * valor("ADREMICMSRETEN")));
            const Decimal destino = valor("PERCENTUAL_DESTINO");
            const db::Field* anp = m_item.FindField(QStringLiteral("CODIGO_PRODUTO_ANP"));
            if (destino.sign() > 0 && anp && produtoDestino(anp->AsString().trimmed())) {
                // A destination above 2 is read as a percentage and one up to 2 as a factor, so 50
                // and 0.5 both halve the value.
                const Decimal k = destino > Decimal(2) ? Decimal(100) : Decimal(1);
                // The multiplier is the retained value stored just above, already rounded to
                // cents, so this rounds a second time: 360.00 at destination 50 becomes 180.00.
                poe("VICMSMONORETEN", r2(destino.dividedBy(k, 10) * valor("VICMSMONORETEN")));
            }
        }
        break;
    }
    case 53: {
        if (!l.base)
            poe("BASE_CALCULO_ICMS", q);
        // The full tax and its deferred part are written whatever l holds; l.valor protects just
        // the difference. With 1000 units at 1.5 and a deferral of 20, the full tax is 1500, the
        // deferred part 300 and the item's value 1200.
        poe("VICMSMONOOP", r2(valor("BASE_CALCULO_ICMS") * valor("ICMS")));
        const Decimal diferido = valor("ICMS_DIFERIDO");
        poe("VICMSMONODIF",
            diferido.sign() <= 0 ? Decimal() : r2(valor("VICMSMONOOP") * diferido * centesimo()));
        if (!l.valor)
            poe("VALOR_ICMS_NFE", r2(valor("VICMSMONOOP") - valor("VICMSMONODIF")));
        break;
    }
    case 61:
        // The tax of this situation was retained earlier, so the item's own base and value are
        // zeroed without consulting l, and the amounts go to the QBCMONORET and VICMSMONORET pair.
        poe("BASE_CALCULO_ICMS", Decimal());
        poe("VALOR_ICMS_NFE", Decimal());
        if (!l.qBCMonoRet)
            poe("QBCMONORET", q);
        if (!l.vICMSMonoRet)
            poe("VICMSMONORET", r2(valor("QBCMONORET") * valor("ADREMICMSRET")));
        break;
    default:
        break;
    }
}
