/*
 * Finds the PIS/COFINS rates and switches of a purchase item and writes the tax bases and values
 * that depend on them. The static look-ups query the database and need no item object, whereas the
 * other methods read and write the current item row, with the header supplying supplier and
 * company. DeduzICMSBasePisCofins sets the two bases, so a value that CalculaValorPercentual
 * derives from one of them has to be computed afterwards. Percentages are stored as such and
 * divided by 100 at the point of use.
 */
#include "purchase/items/ImpostosItemEntrada.h"

#include <exception>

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

Decimal decimalDe(const db::Field* f)
{
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

// A missing or null column gives 0, and a fraction is cut off rather than rounded.
int inteiroDe(const db::Query& q, const char* coluna)
{
    const db::Field* f = q.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? static_cast<int>(f->AsFloat()) : 0;
}

} // namespace

// Keeps references only: both datasets must outlive this object, and each read sees whichever row
// is current at that moment.
ImpostosItemEntrada::ImpostosItemEntrada(db::Dataset& item, db::Dataset& cabecalho)
    : m_item(item)
    , m_cabecalho(cabecalho)
{
}

Decimal ImpostosItemEntrada::valor(const char* campo) const
{
    return decimalDe(m_item.FindField(QString::fromLatin1(campo)));
}

double ImpostosItemEntrada::doCabecalho(const char* campo) const
{
    const db::Field* f = m_cabecalho.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int ImpostosItemEntrada::BuscaLiminarFornecedor(double codigoFornecedor)
{
    // Errors are not caught here, so a failing query reaches the caller instead of passing for a
    // supplier without an order.
    auto q
        = NovaQuery({ "SELECT NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) LIMINAR",
                        "  FROM NORVA_MAT.FORNECEDOR F", " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
            { { "CODIGO_FORNECEDOR", codigoFornecedor } });
    q->Open();
    return q->IsEmpty() ? 0 : inteiroDe(*q, "LIMINAR");
}

double ImpostosItemEntrada::BuscaAliquotaObservacaoImposto(double empresa, double cfop, double tipoImposto)
{
    // Only a rate for the presumed credit: an error counts as no rate.
    try {
        // A rate row with no company matches whatever company is asked for, because the NVL puts
        // the parameter in its place.
        auto q = NovaQuery({ "SELECT /*PRG #1757*/ ALIQUOTA FROM NORVA_MAT.OBSERVACAO_IMPOSTO",
                               " WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP",
                               "   AND CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO",
                               "   AND NVL(CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA" },
            { { "CFOP", cfop }, { "CODIGO_TIPO_IMPOSTO", tipoImposto }, { "CODIGO_EMPRESA", empresa } });
        q->Open();
        return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

Decimal ImpostosItemEntrada::BuscaAliquotaPisCofins(db::Dataset& QueryItem, int Imposto)
{
    const auto numeroItem = [&QueryItem](const char* campo) {
        const db::Field* f = QueryItem.FindField(QString::fromLatin1(campo));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    Decimal presumido;
    try {
        // The classification of the sales product comes first, and the material's own is used when
        // that gives null; a stored 0 does not fall through. ROWNUM keeps the inner select to one
        // row, since a second one would raise an error and end up as no presumed credit. The outer
        // join keeps a material that has no classification.
        auto q = NovaQuery(
            { "SELECT NVL((SELECT CF.CREDITO_PRESUMIDO_PIS_COFINS",
                "              FROM NORVA_VEN.PRODUTO P, NORVA_FIS.CLASSIFICACAO_FISCAL CF",
                "             WHERE CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
                "               AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL", "               AND ROWNUM = 1),",
                "           CFM.CREDITO_PRESUMIDO_PIS_COFINS) CREDITO_PRESUMIDO",
                "  FROM NORVA_MAT.MATERIAL M, NORVA_FIS.CLASSIFICACAO_FISCAL CFM",
                " WHERE CFM.ID_CLASSIFICACAO_FISCAL(+) = M.ID_CLASSIFICACAO_FISCAL",
                "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
            { { "CODIGO_MATERIAL", numeroItem("CODIGO_MATERIAL") } });
        q->Open();
        if (!q->IsEmpty())
            presumido = decimalDe(q->Fields(0)) * centesimo();
    } catch (const std::exception&) {
        presumido = Decimal();
    }
    // The observation rate is a percentage too, so both factors are fractions by the time they are
    // multiplied.
    const Decimal aliquota = Decimal::fromDouble(BuscaAliquotaObservacaoImposto(numeroItem("CODIGO_EMPRESA"),
                                 numeroItem("CODIGO_NATUREZA_OPERACAO"), Imposto))
        * centesimo();
    // A presumed credit of 60 and a rate of 1.5 give 0.60 × 0.015 = 0.009; without the credit the
    // answer is 0.015.
    return presumido.sign() > 0 ? presumido * aliquota : aliquota;
}

std::optional<ImpostosItemEntrada::PadraoPisCofins> ImpostosItemEntrada::BuscaPadraoPisCofins(
    const QString& situacao, double empresa)
{
    bool numero = false;
    const double codigo = situacao.trimmed().toDouble(&numero);
    // The situation is text in the item but a number in the table: "01" looks up 1, while empty or
    // non-numeric text answers none without a query.
    if (!numero)
        return std::nullopt;
    // The tables are not joined to each other, each being held to its own key. The outer join on
    // the company lets an unknown one still return the situation's row; its regime then counts as
    // 1, which picks the non-cumulative rates.
    auto q = NovaQuery(
        { "SELECT /*PRG #4489*/ S.CODIGO_TIPO_TRIBUTACAO, NVL(S.INCIDE_CUSTO_MEDIO, 0) INCIDE_CUSTO_MEDIO,",
            "       DECODE(NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), 1, S.ALIQ_PIS_NAO_CUMULATIVO,",
            "              S.ALIQ_PIS_CUMULATIVO) ALIQUOTA_PIS,",
            "       DECODE(NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), 1, S.ALIQ_COFINS_NAO_CUMULATIVO,",
            "              S.ALIQ_COFINS_CUMULATIVO) ALIQUOTA_COFINS,",
            "       NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,",
            "       NVL(S.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,",
            "       NVL(S.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,",
            "       NVL(S.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,",
            "       NVL(S.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS",
            "  FROM NORVA_FIS.EMPRESA E, NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S",
            " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS",
            "   AND E.CODIGO_EMPRESA(+) = :CODIGO_EMPRESA" },
        { { "CODIGO_SITUACAO_PIS_COFINS", codigo }, { "CODIGO_EMPRESA", empresa } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    PadraoPisCofins p;
    p.tipo = inteiroDe(*q, "CODIGO_TIPO_TRIBUTACAO");
    p.incideCustoMedio = inteiroDe(*q, "INCIDE_CUSTO_MEDIO");
    p.aliquotaPis = decimalDe(q->FieldByName(QStringLiteral("ALIQUOTA_PIS")));
    p.aliquotaCofins = decimalDe(q->FieldByName(QStringLiteral("ALIQUOTA_COFINS")));
    p.possuiExcecao = inteiroDe(*q, "POSSUI_EXCECAO_BASE_PIS_COFINS");
    p.deduzIcmsPis = inteiroDe(*q, "DEDUZ_ICMS_BASE_PIS");
    p.deduzIcmsCofins = inteiroDe(*q, "DEDUZ_ICMS_BASE_COFINS");
    p.deduzFecpPis = inteiroDe(*q, "DEDUZ_FECP_BASE_PIS");
    p.deduzFecpCofins = inteiroDe(*q, "DEDUZ_FECP_BASE_COFINS");
    return p;
}

void ImpostosItemEntrada::DeduzICMSBasePisCofins(
    const Decimal& mercadoria, const Decimal& despesas, const Decimal& desconto, const Decimal& frete)
{
    // For any other supplier both base fields keep the values they have.
    if (BuscaLiminarFornecedor(doCabecalho("CODIGO_FORNECEDOR")) != 1)
        return;
    int icmsPis = 0;
    int icmsCofins = 0;
    int fecpPis = 0;
    int fecpCofins = 0;
    // Only a value of exactly 1 switches a deduction on; null, 0 or another number leaves it off.
    const auto chave = [this](const char* campo) { return valor(campo) == Decimal(1) ? 1 : 0; };
    // The item's switches replace the company's as a set, so with an exception a switch left at 0
    // means no deduction even if the company asks for one.
    if (chave("POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = chave("DEDUZ_ICMS_BASE_PIS");
        icmsCofins = chave("DEDUZ_ICMS_BASE_COFINS");
        fecpPis = chave("DEDUZ_FECP_BASE_PIS");
        fecpCofins = chave("DEDUZ_FECP_BASE_COFINS");
    } else {
        auto q = NovaQuery({ "SELECT NVL(E.DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS,",
                               "       NVL(E.DEDUZ_ICMS_COFINS, 0) DEDUZ_ICMS_COFINS,",
                               "       NVL(E.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,",
                               "       NVL(E.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS",
                               "  FROM NORVA_FIS.EMPRESA E", " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", doCabecalho("CODIGO_EMPRESA") } });
        q->Open();
        // Without a company row the four switches stay 0, and both bases are still written, with
        // nothing deducted.
        if (!q->IsEmpty()) {
            icmsPis = inteiroDe(*q, "DEDUZ_ICMS_PIS");
            icmsCofins = inteiroDe(*q, "DEDUZ_ICMS_COFINS");
            fecpPis = inteiroDe(*q, "DEDUZ_FECP_BASE_PIS");
            fecpCofins = inteiroDe(*q, "DEDUZ_FECP_BASE_COFINS");
        }
    }
    // Goods 1000, expenses 50, discount 30 and freight 20 give 1040. With ICMS of 180 and a fund
    // of 20, a tax that deducts both gets a base of 840, and one that deducts only the ICMS gets
    // 860.
    const Decimal base = mercadoria + despesas - desconto + frete;
    const Decimal icms = valor("VALOR_ICMS_DESTACADO_NFE");
    const Decimal fundo = valor("DIFAL_VALOR_COMBATE_POBREZA");
    const auto deduz = [&](const char* campo, int comIcms, int comFundo) {
        // Each tax starts from its own copy of the full base, so what PIS deducts does not lower
        // the COFINS base.
        Decimal b = base;
        if (comIcms == 1)
            b -= icms;
        if (comFundo == 1)
            b -= fundo;
        if (db::Field* f = m_item.FindField(QString::fromLatin1(campo)))
            f->SetAsDecimal(b.sign() < 0 ? Decimal() : b);
    };
    deduz("BASE_CALCULO_PIS", icmsPis, fecpPis);
    deduz("BASE_CALCULO_COFINS", icmsCofins, fecpCofins);
}

void ImpostosItemEntrada::CalculaValorPercentual(const char* campo, const char* aliquota, const char* base)
{
    // A base of 250 at a rate of 2 gives 5.00. A null base or rate counts as 0, so the field is
    // then set to 0 rather than left alone.
    if (db::Field* f = m_item.FindField(QString::fromLatin1(campo)))
        f->SetAsDecimal(RegrasItemEntrada::Redonda(valor(base) * valor(aliquota) * centesimo(), 2));
}

void ImpostosItemEntrada::PropagaICMSSTRetido()
{
    const Decimal formato = valor("FORMATO_ICMS_ST_RETIDO");
    // Any other format, null included, leaves the ST value untouched.
    if (formato != Decimal(1) && formato != Decimal(2))
        return;
    // A null retained value is copied as 0 and replaces the ST value already there.
    if (db::Field* f = m_item.FindField(QStringLiteral("VALOR_ICMS_ST")))
        f->SetAsDecimal(valor("VALOR_ICMS_ST_RETIDO"));
}
