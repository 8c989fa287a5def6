#include "purchase/import/ImpostosMapeamento.h"

#include <array>
#include <initializer_list>
#include <iterator>
#include <utility>

#include <QLatin1StringView>

namespace mapeamento {

namespace {

using Saida = QString ICMSDocumento::*;

// Element and the output it fills.
using Leitura = std::pair<const char*, Saida>;

// The elements an ICMS group carries, in the order of the outputs.
const std::initializer_list<Leitura> kProprio { { "pICMS", &ICMSDocumento::AliquotaICMS },
    { "vBC", &ICMSDocumento::BaseICMS }, { "vICMS", &ICMSDocumento::ValorICMS } };

struct GrupoICMS {
    const char* nome;
    std::initializer_list<Leitura> leituras;
};

const Leitura pICMSST { "pICMSST", &ICMSDocumento::AliquotaICMSST };
const Leitura vBCST { "vBCST", &ICMSDocumento::BaseICMSST };
const Leitura vICMSST { "vICMSST", &ICMSDocumento::ValorICMSST };
const Leitura pRedBCST { "pRedBCST", &ICMSDocumento::AliquotaICMSReducaoST };
const Leitura pRedBC { "pRedBC", &ICMSDocumento::AliquotaICMSReducao };
const Leitura vBCFCPST { "vBCFCPST", &ICMSDocumento::BaseCalculoFCPST };
const Leitura pFCPST { "pFCPST", &ICMSDocumento::AliquotaCalculoFCPST };
const Leitura vFCPST { "vFCPST", &ICMSDocumento::ValorFCPST };
const Leitura vBCFCPSTRet { "vBCFCPSTRet", &ICMSDocumento::BaseCalculoFCPSTRet };
const Leitura pFCPSTRet { "pFCPSTRet", &ICMSDocumento::AliquotaCalculooFCPSTRet };
const Leitura vFCPSTRet { "vFCPSTRet", &ICMSDocumento::ValoroFCPSTRet };
const Leitura pICMS { "pICMS", &ICMSDocumento::AliquotaICMS };
const Leitura vBC { "vBC", &ICMSDocumento::BaseICMS };
const Leitura vICMS { "vICMS", &ICMSDocumento::ValorICMS };
const Leitura pCredSN { "pCredSN", &ICMSDocumento::AliquotaICMS };
const Leitura vCredICMSSN { "vCredICMSSN", &ICMSDocumento::ValorICMS };

const GrupoICMS kGruposNFe[] = {
    { "ICMS00", { pICMS, vBC, vICMS } },
    { "ICMS10", { pICMS, vBC, vICMS, pICMSST, vBCST, pRedBCST, vICMSST, vBCFCPST, pFCPST, vFCPST } },
    { "ICMS20", { pICMS, vBC, vICMS, pRedBC } },
    { "ICMS30", { pICMSST, vBCST, vICMSST, pRedBCST, vBCFCPST, pFCPST, vFCPST } },
    { "ICMS40", { { "vICMSDeson", &ICMSDocumento::ValorICMS } } },
    { "ICMS51", { pICMS, vBC, vICMS } },
    { "ICMS60", { vBCFCPSTRet, pFCPSTRet, vFCPSTRet } },
    { "ICMS70", { pICMS, vBC, vICMS, pICMSST, vBCST, vICMSST, pRedBCST, vBCFCPST, pFCPST, vFCPST, pRedBC } },
    { "ICMS90", { pICMS, vBC, vICMS, pICMSST, vBCST, vICMSST, pRedBCST, vBCFCPST, pFCPST, vFCPST } },
    { "ICMSSN101", { pCredSN, vCredICMSSN } },
    { "ICMSSN102", {} },
    { "ICMSSN201", { pCredSN, vCredICMSSN, vBCFCPST, pFCPST, vFCPST } },
    { "ICMSSN202", { vBCFCPST, pFCPST, vFCPST } },
    { "ICMSSN500",
        { { "vBCSTRet", &ICMSDocumento::BaseICMS }, { "vICMSSTRet", &ICMSDocumento::BaseICMSST }, vBCFCPSTRet,
            pFCPSTRet, vFCPSTRet } },
};

// The situation of an NF-e group: orig and CST, or CSOSN alone.
QString situacaoNFe(const xml::Node& grupo)
{
    const QString cst = grupo.childText(QStringLiteral("CST"));
    if (!cst.isEmpty())
        return grupo.childText(QStringLiteral("orig")) + cst;
    return grupo.childText(QStringLiteral("CSOSN"));
}

void le(const xml::Node& grupo, std::initializer_list<Leitura> leituras, ICMSDocumento& saida)
{
    for (const Leitura& l : leituras)
        saida.*(l.second) = grupo.childText(QString::fromLatin1(l.first));
}

// The first occurrence of each of N named groups among the element's children (`nome(i)` names
// the i-th): the groups are found in one pass over the element's few children.
template<std::size_t N, class Nome> std::array<xml::Node, N> gruposPorNome(const xml::Node& no, Nome nome)
{
    std::array<xml::Node, N> grupos;
    for (const xml::Node& filho : no.children()) {
        const QString nomeFilho = filho.name();
        for (std::size_t i = 0; i < N; ++i) {
            if (grupos[i].isNull() && nomeFilho == nome(i)) {
                grupos[i] = filho;
                break;
            }
        }
    }
    return grupos;
}

ContribuicaoDocumento leContribuicao(const xml::Node& no, const std::array<QLatin1StringView, 4>& nomes,
    const QString& aliquota, const QString& valor)
{
    // The groups Aliq, NT, Outr and Qtde, in that order.
    const auto grupos = gruposPorNome<4>(no, [&nomes](std::size_t i) { return nomes[i]; });
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        ContribuicaoDocumento c;
        c.situacao = grupos[i].childText(QStringLiteral("CST"));
        if (c.situacao.isEmpty())
            continue;
        const bool aliq = i == 0, nt = i == 1, outr = i == 2;
        if (aliq || outr) {
            c.aliquota = grupos[i].childText(aliquota);
            c.base = grupos[i].childText(QStringLiteral("vBC"));
        }
        if (!nt)
            c.valor = grupos[i].childText(valor);
        return c;
    }
    return {};
}

} // namespace

ICMSDocumento LeICMSNFe(const xml::Node& icms)
{
    // The first group of the table's order whose situation is filled is read.
    constexpr std::size_t kGrupos = std::size(kGruposNFe);
    const auto grupos
        = gruposPorNome<kGrupos>(icms, [](std::size_t i) { return QLatin1StringView(kGruposNFe[i].nome); });
    for (std::size_t i = 0; i < kGrupos; ++i) {
        const QString situacao = situacaoNFe(grupos[i]);
        if (situacao.isEmpty())
            continue;
        ICMSDocumento saida;
        saida.situacao = situacao;
        le(grupos[i], kGruposNFe[i].leituras, saida);
        return saida;
    }
    // Any other group is read as the Simples Nacional's 900.
    const xml::Node grupo = icms.child(QStringLiteral("ICMSSN900"));
    ICMSDocumento saida;
    saida.situacao = grupo.childText(QStringLiteral("CSOSN"));
    if (!saida.situacao.isEmpty())
        le(grupo, { pICMS, vBC, vICMS, pICMSST, vBCST, vICMSST, pRedBCST, vBCFCPST, pFCPST, vFCPST }, saida);
    return saida;
}

ICMSDocumento LeICMSCTe(const xml::Node& imp)
{
    const xml::Node icms = imp.child(QStringLiteral("ICMS"));
    ICMSDocumento saida;
    for (const char* nome : { "ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90" }) {
        const xml::Node grupo = icms.child(QString::fromLatin1(nome));
        saida.situacao = grupo.childText(QStringLiteral("CST"));
        if (saida.situacao.isEmpty())
            continue;
        const QString g = QString::fromLatin1(nome);
        if (g == QLatin1String("ICMS45")) {
            saida.AliquotaICMS = saida.BaseICMS = saida.ValorICMS = QStringLiteral("0");
        } else if (g != QLatin1String("ICMS60")) {
            le(grupo, kProprio, saida);
            if (g == QLatin1String("ICMS90")) {
                saida.AliquotaICMSST = grupo.childText(QStringLiteral("pRedBC"));
                saida.BaseICMSST = grupo.childText(QStringLiteral("vBC"));
                saida.ValorICMSST = grupo.childText(QStringLiteral("vCred"));
            }
        }
        return saida;
    }
    return {};
}

IPIDocumento LeIPINFe(const xml::Node& ipi)
{
    IPIDocumento saida;
    saida.situacao = ipi.childText(QStringLiteral("IPINT/CST"));
    if (!saida.situacao.isEmpty())
        return saida;
    const xml::Node trib = ipi.child(QStringLiteral("IPITrib"));
    saida.situacao = trib.childText(QStringLiteral("CST"));
    if (saida.situacao.isEmpty())
        return {};
    saida.AliquotaIPI = trib.childText(QStringLiteral("pIPI"));
    saida.BaseIPI = trib.childText(QStringLiteral("vBC"));
    saida.ValorIPI = trib.childText(QStringLiteral("vIPI"));
    return saida;
}

ContribuicaoDocumento LeCOFINSNFe(const xml::Node& cofins)
{
    static constexpr std::array<QLatin1StringView, 4> kNomes { QLatin1StringView("COFINSAliq"),
        QLatin1StringView("COFINSNT"), QLatin1StringView("COFINSOutr"), QLatin1StringView("COFINSQtde") };
    return leContribuicao(cofins, kNomes, QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS"));
}

ContribuicaoDocumento LePISNFe(const xml::Node& pis)
{
    static constexpr std::array<QLatin1StringView, 4> kNomes { QLatin1StringView("PISAliq"),
        QLatin1StringView("PISNT"), QLatin1StringView("PISOutr"), QLatin1StringView("PISQtde") };
    return leContribuicao(pis, kNomes, QStringLiteral("pPIS"), QStringLiteral("vPIS"));
}

} // namespace mapeamento
