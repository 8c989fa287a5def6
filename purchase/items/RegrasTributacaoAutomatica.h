#pragma once

// The automatic entry-tax rules: the switch with its start date and the best-matching rule of the
// ICMS, IPI and PIS/COFINS rule tables for an incoming item. The item form, the supplier-document
// import's product mapping and the multi-CT-e import call the same look-ups.
//
// A look-up reads the rules of the entry category (and, for ICMS, the pair of states) once, in the
// order of their ids, and keeps them; each item then picks its rule from them by the priority tables
// below, so that the items of one invoice cost one query per table. A database error reaches the
// caller: it is never taken for a missing rule.

#include <map>
#include <tuple>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>

// The columns of the winning rule in their fixed order; exactly { 0 } when no rule matches.
using TRetornaRegra = std::vector<QVariant>;

// Positions of the ICMS rule.
namespace regra_icms {
inline constexpr int kId = 0;
inline constexpr int kNatureza = 4;
inline constexpr int kEnquadramento = 5;
inline constexpr int kDataInicial = 6;
inline constexpr int kDataFinal = 7;
inline constexpr int kCfop = 8;
inline constexpr int kSituacao = 9;
inline constexpr int kAliquota = 10;
inline constexpr int kReducao = 11;
inline constexpr int kStInterno = 12;
inline constexpr int kStMva = 13;
inline constexpr int kStReducao = 14;
inline constexpr int kDiferimento = 15;
inline constexpr int kClassificacao = 20;
inline constexpr int kDiferencial = 21;
inline constexpr int kCreditaIcms = 22;
inline constexpr int kCreditaIcmsSt = 23;
inline constexpr int kCreditaDiferencial = 24;
inline constexpr int kFormatoStRetido = 25;
inline constexpr int kAliquotaOrigem = 26;
inline constexpr int kAliquotaInterno = 27;
inline constexpr int kMotivoAdRem = 28;
inline constexpr int kAdRemRetencao = 29;
inline constexpr int kAdRemRetido = 30;
inline constexpr int kPercentualDestino = 31;
inline constexpr int kColunas = 32;
} // namespace regra_icms

// Positions of the IPI rule.
namespace regra_ipi {
inline constexpr int kId = 0;
inline constexpr int kEntidade = 2;
inline constexpr int kDataInicial = 3;
inline constexpr int kDataFinal = 4;
inline constexpr int kSituacao = 5;
inline constexpr int kAliquota = 6;
inline constexpr int kClassificacao = 11;
inline constexpr int kCreditaIpi = 12;
inline constexpr int kColunas = 14;
} // namespace regra_ipi

// Positions of the PIS/COFINS rule.
namespace regra_piscofins {
inline constexpr int kId = 0;
inline constexpr int kEnquadramento = 2;
inline constexpr int kEntidade = 3;
inline constexpr int kDataInicial = 4;
inline constexpr int kDataFinal = 5;
inline constexpr int kBaseCredito = 6;
inline constexpr int kTipoCredito = 7;
inline constexpr int kSituacao = 8;
inline constexpr int kAliquotaPis = 9;
inline constexpr int kAliquotaCofins = 10;
inline constexpr int kClassificacao = 16;
inline constexpr int kCreditaPis = 17;
inline constexpr int kCreditaCofins = 18;
inline constexpr int kColunas = 19;
} // namespace regra_piscofins

class RegrasTributacaoAutomatica {
public:
    // Automatic entry taxes are on: the configuration row exists and has a start date.
    static bool ImpostoEntradaAutomaticoAtivo();
    // The start date; null when the configuration table has no row.
    static QVariant RetornaInicioImpostoEntradaAutomatico();

    TRetornaRegra BuscaRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem,
        const QString& ufDestino, int natureza, int enquadramento, int classificacao,
        const QDate& dataEntrada);
    TRetornaRegra BuscaRegraImpostoEntradaIPI(
        int categoria, int classificacao, int entidade, const QDate& dataEntrada);
    TRetornaRegra BuscaRegraImpostoEntradaPISCOFINS(
        int categoria, int classificacao, int enquadramento, int entidade, const QDate& dataEntrada);

    // The priority at which a rule matches the arguments (1 best); 0 when it does not match.
    static int PrioridadeICMS(const TRetornaRegra& regra, int natureza, int enquadramento, int classificacao);
    static int PrioridadeIPI(const TRetornaRegra& regra, int classificacao, int entidade);
    static int PrioridadePISCOFINS(
        const TRetornaRegra& regra, int classificacao, int enquadramento, int entidade);
    // The rule is valid on the day of the entry (either end may be open).
    static bool Vigente(const QVariant& inicio, const QVariant& fim, const QDate& dataEntrada);

    // The rules read so far are read again at the next look-up.
    void Esquece();

private:
    using Regras = std::vector<TRetornaRegra>;
    std::map<std::tuple<int, QString, QString>, Regras> m_icms;
    std::map<int, Regras> m_ipi;
    std::map<int, Regras> m_piscofins;
};

// The look-ups with a fresh set of rules, for callers that look up one item.
TRetornaRegra BuscaRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem, const QString& ufDestino,
    int natureza, int enquadramento, int classificacao, const QDate& dataEntrada);
TRetornaRegra BuscaRegraImpostoEntradaIPI(
    int categoria, int classificacao, int entidade, const QDate& dataEntrada);
TRetornaRegra BuscaRegraImpostoEntradaPISCOFINS(
    int categoria, int classificacao, int enquadramento, int entidade, const QDate& dataEntrada);

// A rule was found: its first element is above zero.
bool RegraEncontrada(const TRetornaRegra& regra);
