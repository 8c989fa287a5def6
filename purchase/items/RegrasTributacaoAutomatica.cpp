#include "purchase/items/RegrasTributacaoAutomatica.h"

#include <array>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {

// How a rule's key column is compared with the argument: equal, null or 0 (any), equal with null
// read as 0, or not looked at.
enum Teste { Igual, Qualquer, IgualNulo0, Ignora };

using Chave = RegrasTributacaoAutomatica::Chave;
using RegraLida = RegrasTributacaoAutomatica::RegraLida;
using Chaves = std::array<Chave, 3>;

bool confere(Teste teste, const Chave& coluna, int argumento)
{
    switch (teste) {
    case Igual:
        return !coluna.nula && coluna.valor == argumento;
    case Qualquer:
        return coluna.nula || coluna.valor == 0;
    case IgualNulo0:
        return (coluna.nula ? 0.0 : coluna.valor) == argumento;
    case Ignora:
        return true;
    }
    return false;
}

Chave chave(const QVariant& v)
{
    return v.isNull() ? Chave {} : Chave { false, v.toDouble() };
}

Chaves chaves(const TRetornaRegra& r, int a, int b, int c)
{
    return { chave(r[static_cast<size_t>(a)]), chave(r[static_cast<size_t>(b)]),
        c < 0 ? Chave {} : chave(r[static_cast<size_t>(c)]) };
}

template<size_t N>
int prioridade(const std::array<std::array<Teste, 3>, N>& tabela, const Chaves& colunas,
    const std::array<int, 3>& argumentos)
{
    for (size_t p = 0; p < N; ++p) {
        bool casa = true;
        for (size_t k = 0; k < 3 && casa; ++k)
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
constexpr std::array<std::array<Teste, 3>, 3> kPrioridadesIPI { {
    { Igual, Igual, Ignora },
    { Igual, Ignora, Ignora },
    { Qualquer, Ignora, Ignora },
} };

// Classification, framing, entity.
constexpr std::array<std::array<Teste, 3>, 5> kPrioridadesPISCOFINS { {
    { Igual, IgualNulo0, IgualNulo0 },
    { Igual, IgualNulo0, Qualquer },
    { Igual, Qualquer, Igual },
    { Igual, Ignora, Ignora },
    { Qualquer, Ignora, Ignora },
} };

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
template<size_t N>
const TRetornaRegra& melhor(const std::vector<RegraLida>& regras,
    const std::array<std::array<Teste, 3>, N>& tabela, const std::array<int, 3>& argumentos,
    const QDate& dataEntrada)
{
    const RegraLida* escolhida = nullptr;
    int melhorPrioridade = 0;
    for (const RegraLida& r : regras) {
        if ((r.inicio.isValid() && dataEntrada < r.inicio) || (r.fim.isValid() && dataEntrada > r.fim))
            continue;
        const int p = prioridade(tabela, r.chaves, argumentos);
        if (p == 0)
            continue;
        if (melhorPrioridade == 0 || p < melhorPrioridade
            || (p == melhorPrioridade && r.linha[0].toDouble() < escolhida->linha[0].toDouble())) {
            melhorPrioridade = p;
            escolhida = &r;
        }
    }
    static const TRetornaRegra semRegra { 0 };
    return escolhida ? escolhida->linha : semRegra;
}

// The rows read, with their keys at these positions and their validity.
std::vector<RegraLida> prepara(
    const std::vector<TRetornaRegra>& linhas, int a, int b, int c, int posInicio, int posFim)
{
    std::vector<RegraLida> regras;
    regras.reserve(linhas.size());
    auto dia = [](const QVariant& v) { return v.isNull() ? QDate() : v.toDateTime().date(); };
    for (const TRetornaRegra& l : linhas)
        regras.push_back({ l, chaves(l, a, b, c), dia(l[static_cast<size_t>(posInicio)]),
            dia(l[static_cast<size_t>(posFim)]) });
    return regras;
}

std::vector<TRetornaRegra> leICMS(int categoria, const QString& ufOrigem, const QString& ufDestino)
{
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

template<typename Chave, typename Leitura>
const std::vector<RegraLida>& lidas(
    std::map<Chave, std::vector<RegraLida>>& cache, const Chave& chave, Leitura le)
{
    auto it = cache.find(chave);
    if (it == cache.end())
        it = cache.emplace(chave, le()).first;
    return it->second;
}

} // namespace

bool RegrasTributacaoAutomatica::ImpostoEntradaAutomaticoAtivo()
{
    return !RetornaInicioImpostoEntradaAutomatico().isNull();
}

QVariant RegrasTributacaoAutomatica::RetornaInicioImpostoEntradaAutomatico()
{
    return BuscaConfiguracao(QStringLiteral("inicio_imposto_entrada_auto"));
}

bool RegrasTributacaoAutomatica::Vigente(
    const QVariant& inicio, const QVariant& fim, const QDate& dataEntrada)
{
    return (inicio.isNull() || dataEntrada >= inicio.toDateTime().date())
        && (fim.isNull() || dataEntrada <= fim.toDateTime().date());
}

int RegrasTributacaoAutomatica::PrioridadeICMS(
    const TRetornaRegra& regra, int natureza, int enquadramento, int classificacao)
{
    return prioridade(kPrioridadesICMS,
        chaves(regra, regra_icms::kNatureza, regra_icms::kEnquadramento, regra_icms::kClassificacao),
        { natureza, enquadramento, classificacao });
}

int RegrasTributacaoAutomatica::PrioridadeIPI(const TRetornaRegra& regra, int classificacao, int entidade)
{
    return prioridade(kPrioridadesIPI, chaves(regra, regra_ipi::kClassificacao, regra_ipi::kEntidade, -1),
        { classificacao, entidade, 0 });
}

int RegrasTributacaoAutomatica::PrioridadePISCOFINS(
    const TRetornaRegra& regra, int classificacao, int enquadramento, int entidade)
{
    return prioridade(kPrioridadesPISCOFINS,
        chaves(regra, regra_piscofins::kClassificacao, regra_piscofins::kEnquadramento,
            regra_piscofins::kEntidade),
        { classificacao, enquadramento, entidade });
}

const TRetornaRegra& RegrasTributacaoAutomatica::BuscaRegraImpostoEntradaICMS(int categoria,
    const QString& ufOrigem, const QString& ufDestino, int natureza, int enquadramento, int classificacao,
    const QDate& dataEntrada)
{
    using namespace regra_icms;
    const auto& regras = lidas(m_icms, std::make_tuple(categoria, ufOrigem, ufDestino), [&] {
        return prepara(leICMS(categoria, ufOrigem, ufDestino), kNatureza, kEnquadramento, kClassificacao,
            kDataInicial, kDataFinal);
    });
    return melhor(regras, kPrioridadesICMS, { natureza, enquadramento, classificacao }, dataEntrada);
}

const TRetornaRegra& RegrasTributacaoAutomatica::BuscaRegraImpostoEntradaIPI(
    int categoria, int classificacao, int entidade, const QDate& dataEntrada)
{
    using namespace regra_ipi;
    const auto& regras = lidas(m_ipi, categoria,
        [&] { return prepara(leIPI(categoria), kClassificacao, kEntidade, -1, kDataInicial, kDataFinal); });
    return melhor(regras, kPrioridadesIPI, { classificacao, entidade, 0 }, dataEntrada);
}

const TRetornaRegra& RegrasTributacaoAutomatica::BuscaRegraImpostoEntradaPISCOFINS(
    int categoria, int classificacao, int enquadramento, int entidade, const QDate& dataEntrada)
{
    using namespace regra_piscofins;
    const auto& regras = lidas(m_piscofins, categoria, [&] {
        return prepara(
            lePISCOFINS(categoria), kClassificacao, kEnquadramento, kEntidade, kDataInicial, kDataFinal);
    });
    return melhor(regras, kPrioridadesPISCOFINS, { classificacao, enquadramento, entidade }, dataEntrada);
}

void RegrasTributacaoAutomatica::Esquece()
{
    m_icms.clear();
    m_ipi.clear();
    m_piscofins.clear();
}

TRetornaRegra BuscaRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem, const QString& ufDestino,
    int natureza, int enquadramento, int classificacao, const QDate& dataEntrada)
{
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
    return !regra.empty() && regra.front().toDouble() > 0;
}
