/*
 * Chooses the ICMS, IPI or PIS/COFINS rule that applies to an incoming item. The rules of a
 * category are read from the database once per key and kept in the object's maps; the choice is
 * then made in memory by validity dates, by how closely the key columns match and finally by
 * lowest id. A rule travels as a list of values in the order of its SELECT, so the column
 * positions used to read it must change together with the queries. Rules changed in the database
 * are not seen by an object that has read them until Esquece is called. The free functions at the
 * end use a new object for each call and so read the database every time.
 */
#include "purchase/items/RegrasTributacaoAutomatica.h"

#include <array>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {

// How a rule's key column is compared with the argument: equal, null or 0 (any), equal with null
// read as 0, or not looked at.
enum Teste { Igual, Qualquer, IgualNulo0, Ignora };

// Under Igual a null column never matches, not even an argument of 0. Qualquer looks at the rule's
// column alone and ignores the argument.
bool confere(Teste teste, const QVariant& coluna, int argumento)
{
    switch (teste) {
    case Igual:
        return !coluna.isNull() && coluna.toDouble() == argumento;
    case Qualquer:
        return coluna.isNull() || coluna.toDouble() == 0;
    // An argument of 0 matches a column that is null or 0; an argument of 7 matches only 7.
    case IgualNulo0:
        return (coluna.isNull() ? 0.0 : coluna.toDouble()) == argumento;
    case Ignora:
        return true;
    }
    return false;
}

template<size_t N, size_t K>
int prioridade(const std::array<std::array<Teste, K>, N>& tabela, const std::array<QVariant, K>& colunas,
    const std::array<int, K>& argumentos)
{
    // Rows are tried from the top and the first whose tests all hold gives the priority, so 1 is
    // the closest match and 0 means the rule does not fit. In the ICMS table, a rule with nature
    // 2, no framing and classification 15, asked for 2, 3 and 15, fails the first two rows and
    // gets 3. Reordering a table's rows changes which rule wins.
    for (size_t p = 0; p < N; ++p) {
        bool casa = true;
        for (size_t k = 0; k < K && casa; ++k)
            casa = confere(tabela[p][k], colunas[k], argumentos[k]);
        if (casa)
            return static_cast<int>(p) + 1;
    }
    return 0;
}

// Nature, framing, classification.
constexpr std::array<std::array<Teste, 3>, 8> kPrioridadesICMS { {
    { Igual, Igual, Igual },
    { Igual, Igual, Qualquer },
    { Igual, Qualquer, Igual },
    { Qualquer, Igual, Igual },
    { Igual, Qualquer, Qualquer },
    { Qualquer, Qualquer, Igual },
    { Qualquer, Igual, Qualquer },
    { Qualquer, Qualquer, Qualquer },
} };

// Classification, entity.
constexpr std::array<std::array<Teste, 2>, 3> kPrioridadesIPI { {
    { Igual, Igual },
    { Igual, Ignora },
    { Qualquer, Ignora },
} };

// Classification, framing, entity.
constexpr std::array<std::array<Teste, 3>, 5> kPrioridadesPISCOFINS { {
    { Igual, IgualNulo0, IgualNulo0 },
    { Igual, IgualNulo0, Qualquer },
    { Igual, Qualquer, Igual },
    { Igual, Ignora, Ignora },
    { Qualquer, Ignora, Ignora },
} };

// Copies the rows out of the query, so they can stay in the maps after it is gone. Position i of
// each list is column i of the SELECT.
std::vector<TRetornaRegra> linhas(db::Query& q)
{
    std::vector<TRetornaRegra> todas;
    for (q.First(); !q.Eof(); q.Next()) {
        TRetornaRegra linha;
        linha.reserve(static_cast<size_t>(q.FieldCount()));
        for (int i = 0; i < q.FieldCount(); ++i)
            linha.push_back(q.Fields(i)->Value());
        todas.push_back(std::move(linha));
    }
    return todas;
}

// The rule of the best priority among those valid on the entry date; of rules of one priority, the
// one of the lowest id, so that the same item always takes the same rule.
template<typename Prioridade>
TRetornaRegra melhor(const std::vector<TRetornaRegra>& regras, int posInicio, int posFim,
    const QDate& dataEntrada, Prioridade prioridadeDe)
{
    const TRetornaRegra* escolhida = nullptr;
    int melhorPrioridade = 0;
    for (const TRetornaRegra& r : regras) {
        // The dates are tested before the ranking, so an expired rule cannot shut out a valid one
        // that matches less closely.
        if (!RegrasTributacaoAutomatica::Vigente(r[posInicio], r[posFim], dataEntrada))
            continue;
        const int p = prioridadeDe(r);
        if (p == 0)
            continue;
        // The test for 0 comes first because no rule is chosen yet at that point and there is no
        // id to compare. Priorities 3, 2 and 2 with ids 10, 40 and 25 end with rule 25.
        if (melhorPrioridade == 0 || p < melhorPrioridade
            || (p == melhorPrioridade && r[0].toDouble() < escolhida->front().toDouble())) {
            melhorPrioridade = p;
            escolhida = &r;
        }
    }
    // Without a match the result is a single 0, which RegraEncontrada recognises. Callers must ask
    // it before reading any other position, since that list has no more elements.
    return escolhida ? *escolhida : TRetornaRegra { 0 };
}

std::vector<TRetornaRegra> leICMS(int categoria, const QString& ufOrigem, const QString& ufDestino)
{
    // Only category and states narrow the query. Nature, framing, classification and dates are
    // left to the choice in memory, so one reading serves items that differ in them.
    // ADREMICMSRETEN repeats the rule's rate when the tax situation is '015' and is 0 otherwise.
    // The id must stay the first column, as melhor and RegraEncontrada read it there.
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ R.ID_PARAMETRO_IMP_ENT_ICMS, R.SEQUENCIAL_CATEGORIA_ENTRADA, R.UF_ORIGEM,",
            "       R.UF_DESTINO, R.NATUREZA_ESTABELECIMENTO, R.ENQUADRAMENTO_ESTABELECIMENTO,",
            "       R.DATA_INICIAL, R.DATA_FINAL, R.CODIGO_NATUREZA_OPERACAO, R.CODIGO_SITUACAO_TRIBUTARIA,",
            "       R.ALIQUOTA, R.ALIQUOTA_REDUCAO, R.PERC_ST_INTERNO, R.PERC_ST_MVA, R.PERC_ST_REDUCAO,",
            "       R.ALIQUOTA_DIFERIMENTO, R.USUARIO_CRIACAO, R.DATA_CRIACAO, R.USUARIO_ALTERACAO,",
            "       R.DATA_ALTERACAO, R.ID_CLASSIFICACAO_FISCAL, R.ALIQUOTA_DIFERENCIAL, R.CREDITA_ICMS,",
            "       R.CREDITA_ICMS_ST, R.CREDITA_DIFERENCIAL_ALIQUOTA, R.FORMATO_ICMS_ST_RETIDO,",
            "       R.ALIQUOTA_ORIGEM, R.ALIQUOTA_ICMS_INTERNO, R.MOTIVO_REDUCAO_AD_REM MOTREDADREM,",
            "       DECODE(R.CODIGO_SITUACAO_TRIBUTARIA, '015', R.ALIQUOTA, 0) ADREMICMSRETEN,",
            "       R.ALIQUOTA_AD_REM_ICMS_RET_ANT ADREMICMSRET, R.ALIQUOTA_DESTINO PERCENTUAL_DESTINO",
            "  FROM NORVA_FIS.PARAMETRO_IMP_ENT_ICMS R",
            " WHERE R.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND R.UF_ORIGEM = :UF_ORIGEM", "   AND R.UF_DESTINO = :UF_DESTINO",
            " ORDER BY R.ID_PARAMETRO_IMP_ENT_ICMS" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "UF_ORIGEM", ufOrigem },
            { "UF_DESTINO", ufDestino } });
    q->Open();
    return linhas(*q);
}

std::vector<TRetornaRegra> leIPI(int categoria)
{
    // Reads rules of every date and entity of the category, because the kept list is used again
    // for other entry dates and entities.
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ R.ID_PARAMETRO_IMP_ENT_IPI, R.SEQUENCIAL_CATEGORIA_ENTRADA, R.ID_ENTIDADE,",
            "       R.DATA_INICIAL, R.DATA_FINAL, R.CODIGO_SITUACAO_TRIBUTARIA, R.ALIQUOTA,",
            "       R.USUARIO_CRIACAO, R.DATA_CRIACAO, R.USUARIO_ALTERACAO, R.DATA_ALTERACAO,",
            "       R.ID_CLASSIFICACAO_FISCAL, R.CREDITA_IPI, R.DEBITA_IPI",
            "  FROM NORVA_FIS.PARAMETRO_IMP_ENT_IPI R",
            " WHERE R.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
            " ORDER BY R.ID_PARAMETRO_IMP_ENT_IPI" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria } });
    q->Open();
    return linhas(*q);
}

std::vector<TRetornaRegra> lePISCOFINS(int categoria)
{
    // Framing and entity are columns here and not filters, since PrioridadePISCOFINS has to tell
    // an exact match from an open one.
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ R.ID_PARAMETRO_IMP_ENT_PISCOFINS, R.SEQUENCIAL_CATEGORIA_ENTRADA,",
            "       R.ENQUADRAMENTO_ESTABELECIMENTO, R.ID_ENTIDADE, R.DATA_INICIAL, R.DATA_FINAL,",
            "       R.CODIGO_BASE_CREDITO, R.CODIGO_TIPO_CREDITO, R.CODIGO_SITUACAO_TRIBUTARIA,",
            "       R.ALIQUOTA_PIS, R.ALIQUOTA_COFINS, R.CREDITO_PRESUMIDO, R.USUARIO_CRIACAO,",
            "       R.DATA_CRIACAO, R.USUARIO_ALTERACAO, R.DATA_ALTERACAO,",
            "       R.ID_CLASSIFICACAO_FISCAL, R.CREDITA_PIS, R.CREDITA_COFINS",
            "  FROM NORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS R",
            " WHERE R.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
            " ORDER BY R.ID_PARAMETRO_IMP_ENT_PISCOFINS" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria } });
    q->Open();
    return linhas(*q);
}

// The reader runs only when the key is not in the map yet. An empty result is kept too, so a
// category without rules is asked for once. The reference stays valid while other keys are added,
// but not after Esquece.
template<typename Chave, typename Leitura>
const std::vector<TRetornaRegra>& lidas(
    std::map<Chave, std::vector<TRetornaRegra>>& cache, const Chave& chave, Leitura le)
{
    auto it = cache.find(chave);
    if (it == cache.end())
        it = cache.emplace(chave, le()).first;
    return it->second;
}

} // namespace

bool RegrasTributacaoAutomatica::ImpostoEntradaAutomaticoAtivo()
{
    // Any value in the setting turns the automatic tax on; the start date itself is not compared
    // with the current day here.
    return !RetornaInicioImpostoEntradaAutomatico().isNull();
}

QVariant RegrasTributacaoAutomatica::RetornaInicioImpostoEntradaAutomatico()
{
    return BuscaConfiguracao(QStringLiteral("inicio_imposto_entrada_auto"));
}

bool RegrasTributacaoAutomatica::Vigente(
    const QVariant& inicio, const QVariant& fim, const QDate& dataEntrada)
{
    // Both ends are included and a null end is open. Times are dropped, so a rule ending on the
    // 31st at 10:00 still holds for an entry on the 31st.
    return (inicio.isNull() || dataEntrada >= inicio.toDateTime().date())
        && (fim.isNull() || dataEntrada <= fim.toDateTime().date());
}

int RegrasTributacaoAutomatica::PrioridadeICMS(
    const TRetornaRegra& regra, int natureza, int enquadramento, int classificacao)
{
    // The columns and the arguments must follow the order of the table: nature, framing,
    // classification. Each of them has to be equal or open, so one filled column that differs from
    // the item rules the rule out with 0.
    return prioridade(kPrioridadesICMS,
        { regra[regra_icms::kNatureza], regra[regra_icms::kEnquadramento],
            regra[regra_icms::kClassificacao] },
        { natureza, enquadramento, classificacao });
}

int RegrasTributacaoAutomatica::PrioridadeIPI(const TRetornaRegra& regra, int classificacao, int entidade)
{
    // The entity only raises the rank. A rule for classification 15 and entity 4 gets 1 for an
    // item of entity 4, and still gets 2 for one of entity 5. A rule with no classification gets 3
    // whatever its entity.
    return prioridade(kPrioridadesIPI, { regra[regra_ipi::kClassificacao], regra[regra_ipi::kEntidade] },
        { classificacao, entidade });
}

int RegrasTributacaoAutomatica::PrioridadePISCOFINS(
    const TRetornaRegra& regra, int classificacao, int enquadramento, int entidade)
{
    // A rule with classification 15, framing 2 and no entity gets 2 for an item with 15, 2 and 7:
    // the first row would need an entity of 0, the second takes an open one. When the
    // classification is equal but the other two fit no earlier row, the rule still gets 4.
    return prioridade(kPrioridadesPISCOFINS,
        { regra[regra_piscofins::kClassificacao], regra[regra_piscofins::kEnquadramento],
            regra[regra_piscofins::kEntidade] },
        { classificacao, enquadramento, entidade });
}

TRetornaRegra RegrasTributacaoAutomatica::BuscaRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem,
    const QString& ufDestino, int natureza, int enquadramento, int classificacao, const QDate& dataEntrada)
{
    // The key holds exactly the values leICMS filters by. A filter added to that query must join
    // the key as well, or items would be given rules read for another value.
    const auto& regras = lidas(m_icms, std::make_tuple(categoria, ufOrigem, ufDestino),
        [&] { return leICMS(categoria, ufOrigem, ufDestino); });
    return melhor(regras, regra_icms::kDataInicial, regra_icms::kDataFinal, dataEntrada,
        [&](const TRetornaRegra& r) { return PrioridadeICMS(r, natureza, enquadramento, classificacao); });
}

TRetornaRegra RegrasTributacaoAutomatica::BuscaRegraImpostoEntradaIPI(
    int categoria, int classificacao, int entidade, const QDate& dataEntrada)
{
    // The category alone is the key; classification, entity and date act on the list afterwards.
    const auto& regras = lidas(m_ipi, categoria, [&] { return leIPI(categoria); });
    return melhor(regras, regra_ipi::kDataInicial, regra_ipi::kDataFinal, dataEntrada,
        [&](const TRetornaRegra& r) { return PrioridadeIPI(r, classificacao, entidade); });
}

TRetornaRegra RegrasTributacaoAutomatica::BuscaRegraImpostoEntradaPISCOFINS(
    int categoria, int classificacao, int enquadramento, int entidade, const QDate& dataEntrada)
{
    // Works on a map of its own, since the same category number also keys the IPI rules. The rule
    // comes back as a copy and outlives a later Esquece.
    const auto& regras = lidas(m_piscofins, categoria, [&] { return lePISCOFINS(categoria); });
    return melhor(regras, regra_piscofins::kDataInicial, regra_piscofins::kDataFinal, dataEntrada,
        [&](const TRetornaRegra& r) {
            return PrioridadePISCOFINS(r, classificacao, enquadramento, entidade);
        });
}

void RegrasTributacaoAutomatica::Esquece()
{
    // The next search for each tax reads the database again.
    m_icms.clear();
    m_ipi.clear();
    m_piscofins.clear();
}

TRetornaRegra BuscaRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem, const QString& ufDestino,
    int natureza, int enquadramento, int classificacao, const QDate& dataEntrada)
{
    // The temporary object starts with empty maps and is gone after the call. For many items, one
    // object kept by the caller saves repeated readings.
    return RegrasTributacaoAutomatica().BuscaRegraImpostoEntradaICMS(
        categoria, ufOrigem, ufDestino, natureza, enquadramento, classificacao, dataEntrada);
}

TRetornaRegra BuscaRegraImpostoEntradaIPI(
    int categoria, int classificacao, int entidade, const QDate& dataEntrada)
{
    return RegrasTributacaoAutomatica().BuscaRegraImpostoEntradaIPI(
        categoria, classificacao, entidade, dataEntrada);
}

TRetornaRegra BuscaRegraImpostoEntradaPISCOFINS(
    int categoria, int classificacao, int enquadramento, int entidade, const QDate& dataEntrada)
{
    return RegrasTributacaoAutomatica().BuscaRegraImpostoEntradaPISCOFINS(
        categoria, classificacao, enquadramento, entidade, dataEntrada);
}

bool RegraEncontrada(const TRetornaRegra& regra)
{
    // The id sits in the first position, so both an empty list and the single 0 given for no match
    // answer false.
    return !regra.empty() && regra.front().toDouble() > 0;
}
