/*
 * Carries a tax type's rates and an item's amounts through to the social-security retention
 * columns of the item row. BuscaTipoImposto and FornecedorCPRB only query the database; their
 * results are meant for AplicaTipoImposto, which writes the rates into the row. CalculaPrevidencia
 * reads rates and bases back from that row, so both must be there before it runs, and it ends in
 * AtualizaTotaisPrevidencia. The row is the only state the steps share, and its columns are
 * reached by name.
 */
#include "purchase/items/RetencoesItemEntrada.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace {

using text::Decimal;

// An absent column and a NULL both read as 0, so the sums and differences below need no null
// checks of their own.
Decimal decimalDe(const db::Field* f)
{
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

RetencoesItemEntrada::RetencoesItemEntrada(db::Dataset& item)
    : m_item(item)
{
}

Decimal RetencoesItemEntrada::valor(const char* campo) const
{
    return decimalDe(m_item.FindField(QString::fromLatin1(campo)));
}

// A column the dataset lacks is skipped without an error. The row's state is not checked here;
// that is left to the callers.
void RetencoesItemEntrada::poe(const char* campo, const Decimal& v)
{
    if (db::Field* f = m_item.FindField(QString::fromLatin1(campo)))
        f->SetAsDecimal(v);
}

// A NULL PERMITIR_TODAS_CATEGORIAS counts as 1, so the category table decides only for types that
// carry another value there. An unknown code, a type not meant for entries or retention and a
// category that is not allowed all end in the same empty result.
std::optional<RetencoesItemEntrada::TipoImposto> RetencoesItemEntrada::BuscaTipoImposto(
    double codigo, double sequencialCategoria)
{
    auto q = NovaQuery(
        { "SELECT T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS,",
            "       T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS,",
            "       NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS",
            "  FROM NORVA_FIS.TIPO_IMPOSTO T", " WHERE T.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO",
            "   AND T.ENTRADA = 1", "   AND T.REINF_RETENCAO_PREVIDENCIARIA = 1",
            "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1",
            "        OR EXISTS (SELECT 1 FROM NORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C",
            "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
            "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA))" },
        { { "CODIGO_TIPO_IMPOSTO", codigo }, { "SEQUENCIAL_CATEGORIA_ENTRADA", sequencialCategoria } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    const auto coluna = [&q](const char* n) { return decimalDe(q->FindField(QString::fromLatin1(n))); };
    TipoImposto t;
    t.descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    t.aliquotaPrincipal = coluna("REINF_ALIQUOTA_PRINCIPAL");
    t.aliquotaCPRB = coluna("REINF_ALIQUOTA_CPRB");
    t.aliquota15 = coluna("REINF_ALIQUOTA_15_ANOS");
    t.aliquota20 = coluna("REINF_ALIQUOTA_20_ANOS");
    t.aliquota25 = coluna("REINF_ALIQUOTA_25_ANOS");
    t.permitirAliquotasDiversas = coluna("PERMITIR_ALIQUOTAS_DIVERSAS").toInt();
    return t;
}

// A supplier code without a row gives false, the same as a supplier whose flag is 0 or NULL.
bool RetencoesItemEntrada::FornecedorCPRB(double codigoFornecedor)
{
    auto q
        = NovaQuery({ "SELECT NVL(F.PREVIDENCIA_SOBRE_RECEITA_BRU, 0) PREVIDENCIA_SOBRE_RECEITA_BRU",
                        "  FROM NORVA_MAT.FORNECEDOR F", " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
            { { "CODIGO_FORNECEDOR", codigoFornecedor } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() == 1;
}

void RetencoesItemEntrada::AplicaTipoImposto(const TipoImposto& tipo, bool cprb)
{
    if (db::Field* f = m_item.FindField(QStringLiteral("DESCRICAO_TIPO_IMPOSTO")))
        f->SetAsString(tipo.descricao);
    // The flag chooses only the principal rate; the three additional rates are the same either
    // way. Rates overwrite what the row held, and a rate that is NULL in the tax type arrives as
    // 0.
    poe("PREV_ALIQUOTA", cprb ? tipo.aliquotaCPRB : tipo.aliquotaPrincipal);
    poe("PREV_ALIQUOTA_15_ANOS", tipo.aliquota15);
    poe("PREV_ALIQUOTA_20_ANOS", tipo.aliquota20);
    poe("PREV_ALIQUOTA_25_ANOS", tipo.aliquota25);
    // Only NULL amounts become 0: a base of 150.00 already in the row survives a change of tax
    // type, unlike the rates above.
    for (const char* c : { "PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
             "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL" })
        if (db::Field* f = m_item.FindField(QString::fromLatin1(c)); f && f->IsNull())
            f->SetAsDecimal(Decimal());
    if (db::Field* f = m_item.FindField(QStringLiteral("PERMITIR_ALIQUOTAS_DIVERSAS")))
        f->SetAsFloat(tipo.permitirAliquotasDiversas);
}

// Goods 1000, expenses 50 and discount 30 give 1020, or 1050 when NAO_CONSIDERA_DESCONTO is 1. A
// NULL flag reads as 0, so the discount is then taken off.
Decimal RetencoesItemEntrada::BaseContribuicao() const
{
    Decimal base = valor("VALOR_MERCADORIA") + valor("DESPESAS_ACESSORIAS");
    if (valor("NAO_CONSIDERA_DESCONTO") != Decimal(1))
        base -= valor("DESCONTO_NOTA");
    return base;
}

void RetencoesItemEntrada::CalculaPrevidencia(bool liberaPrincipal, bool liberaAdicional)
{
    db::StoredProc proc(QString::fromLatin1(kDataBase));
    proc.SetStoredProcName(QStringLiteral("NORVA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA"));
    // A null column name marks the two results: they go in as 0 with direction InputOutput and are
    // read after the call. The others are inputs taken from the row.
    const std::pair<const char*, const char*> entradas[]
        = { { "p_prev_base_calculo", "PREV_BASE_CALCULO" }, { "p_prev_aliquota", "PREV_ALIQUOTA" },
              { "p_valor_principal", nullptr }, { "p_prev_base_15_anos", "PREV_BASE_15_ANOS" },
              { "p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS" },
              { "p_prev_base_20_anos", "PREV_BASE_20_ANOS" },
              { "p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS" },
              { "p_prev_base_25_anos", "PREV_BASE_25_ANOS" },
              { "p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS" }, { "p_valor_adicional", nullptr } };
    for (const auto& [parametro, campo] : entradas)
        proc.AddParam(QString::fromLatin1(parametro),
                campo ? db::ParamDirection::Input : db::ParamDirection::InputOutput, db::ParamType::Float)
            ->SetAsDecimal(campo ? valor(campo) : Decimal());
    proc.ExecProc();
    // Outside edit and insert the procedure has run, but its figures are dropped and the row stays
    // untouched.
    if (!emEdicao(m_item))
        return;
    if (!liberaPrincipal)
        poe("PREV_RETENCAO_PRINCIPAL", proc.ParamByName(QStringLiteral("p_valor_principal"))->AsDecimal());
    if (!liberaAdicional)
        poe("PREV_RETENCAO_ADICIONAL", proc.ParamByName(QStringLiteral("p_valor_adicional"))->AsDecimal());
    // Runs even when both retentions are released, because the totals must then follow the typed
    // figures.
    AtualizaTotaisPrevidencia();
}

// A principal of 110 less 20 of subcontractors and 10 of processes gives 80; an additional of 15
// less 5 gives 10; the general total is 90. There is no floor at 0, so larger deductions give a
// negative total.
void RetencoesItemEntrada::AtualizaTotaisPrevidencia()
{
    const Decimal principal = valor("PREV_RETENCAO_PRINCIPAL") - valor("PREV_RETENCAO_SUBCONTRATADO")
        - valor("PREV_VALOR_PROCESSO_PRINCIPAL");
    const Decimal adicional = valor("PREV_RETENCAO_ADICIONAL") - valor("PREV_VALOR_PROCESSO_ADICIONAL");
    // The totals are shown, not typed: an unchanged total (an empty one reads as 0) is not written,
    // so that showing an item does not mark it as changed.
    const std::pair<const char*, Decimal> totais[] = { { "PREV_TOTAL_PRINCIPAL", principal },
        { "PREV_TOTAL_ADICIONAL", adicional }, { "PREV_TOTAL_GERAL", principal + adicional } };
    for (const auto& [campo, total] : totais)
        if (valor(campo) != total)
            poe(campo, total);
}
