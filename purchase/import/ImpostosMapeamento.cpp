#include "purchase/import/ImpostosMapeamento.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "purchase/import/FilhosMapeamento.h"

namespace mapeamento {

namespace {

// The first child of each name, as PrimeirosFilhos finds them. A tax element usually holds its one
// group, which its name alone places among the names.
template<std::size_t N>
std::array<xml::ElementView, N> GruposDoImposto(xml::ElementView no, const xml::ElementNames<N>& nomes)
{
    const xml::ElementRange filhos = no.elements();
    auto filho = filhos.begin();
    const xml::ElementView primeiro = filho == filhos.end() ? xml::ElementView() : *filho;
    if (primeiro.isNull() || ++filho != filhos.end())
        return PrimeirosFilhos(no, nomes);
    std::array<xml::ElementView, N> grupos;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::strcmp(primeiro.name(), nomes[i]) == 0) {
            grupos[i] = primeiro;
            break;
        }
    }
    return grupos;
}

using Saida = NumeroDocumento ICMSDocumento::*;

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

void le(const xml::Node& grupo, std::initializer_list<Leitura> leituras, ICMSDocumento& saida)
{
    for (const Leitura& l : leituras)
        saida.*(l.second) = grupo.childText(QString::fromLatin1(l.first));
}

// orig followed by CST, or CSOSN where CST is empty. Two plain ASCII texts are joined into one
// text as they are widened, with no text of each; the usual short ones share one text per code.
QString situacaoOrigemCST(xml::ElementView orig, xml::ElementView cst, xml::ElementView csosn)
{
    const QByteArrayView o = orig.textBytes();
    const QByteArrayView c = cst.textBytes();
    const auto ascii = [](QByteArrayView b) {
        return std::all_of(b.begin(), b.end(), [](char x) { return static_cast<unsigned char>(x) < 0x80; });
    };
    if (!o.isNull() && !c.isEmpty())
        if (QString juntos = CodigosJuntos(o, c); !juntos.isNull())
            return juntos;
    if (!o.isNull() && !c.isEmpty() && ascii(o) && ascii(c)) {
        QString situacao(o.size() + c.size(), Qt::Uninitialized);
        QChar* out = situacao.data();
        for (const QByteArrayView b : { o, c })
            for (const char x : b)
                *out++ = QChar(static_cast<unsigned char>(x));
        return situacao;
    }
    const QString texto = cst.text();
    return texto.isEmpty() ? csosn.text() : orig.text() + texto;
}

// The names an ICMS group's walk looks for: its situation (CST, orig, CSOSN), then its elements.
constexpr std::size_t kSituacao = 3;
using NomesGrupo = xml::ElementNames<16>;

NomesGrupo nomesDoGrupo(std::initializer_list<Leitura> leituras)
{
    std::array<const char*, 16> nomes { "CST", "orig", "CSOSN" };
    std::size_t n = kSituacao;
    for (const Leitura& l : leituras)
        nomes[n++] = l.first;
    return NomesGrupo(std::span<const char* const>(nomes.data(), n));
}

// An NF-e ICMS group read in one walk: its situation (orig and CST, or CSOSN alone; CSOSN alone
// where `soCSOSN`) and, when that is filled, the elements it carries. False when it is empty.
bool leGrupoNFe(xml::ElementView grupo, const NomesGrupo& nomes, std::initializer_list<Leitura> leituras,
    bool soCSOSN, ICMSDocumento& saida)
{
    std::array<xml::ElementView, 16> filhos;
    grupo.firstChildren(nomes, filhos);
    saida.situacao
        = soCSOSN ? CodigoDoElemento(filhos[2]) : situacaoOrigemCST(filhos[1], filhos[0], filhos[2]);
    if (saida.situacao.isEmpty())
        return false;
    std::size_t i = kSituacao;
    for (const Leitura& l : leituras)
        saida.*(l.second) = NumeroDocumento::doElemento(filhos[i++]);
    return true;
}

// The groups of PIS or COFINS (Aliq, NT, Outr and Qtde, in that order) and what each is read for.
struct NomesContribuicao {
    xml::ElementNames<4> grupos;
    xml::ElementNames<4> lidos; // CST, the rate, vBC, the value
};

ContribuicaoDocumento leContribuicao(xml::ElementView no, const NomesContribuicao& nomes)
{
    const std::array<xml::ElementView, 4> grupos = GruposDoImposto(no, nomes.grupos);
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        if (grupos[i].isNull())
            continue;
        std::array<xml::ElementView, 4> filhos;
        grupos[i].firstChildren(nomes.lidos, filhos);
        ContribuicaoDocumento c;
        c.situacao = CodigoDoElemento(filhos[0]);
        if (c.situacao.isEmpty())
            continue;
        const bool aliq = i == 0, nt = i == 1, outr = i == 2;
        if (aliq || outr) {
            c.aliquota = NumeroDocumento::doElemento(filhos[1]);
            c.base = NumeroDocumento::doElemento(filhos[2]);
        }
        if (!nt)
            c.valor = NumeroDocumento::doElemento(filhos[3]);
        return c;
    }
    return {};
}

constexpr NomesContribuicao kCOFINS { xml::ElementNames(std::array {
                                          "COFINSAliq", "COFINSNT", "COFINSOutr", "COFINSQtde" }),
    xml::ElementNames(std::array { "CST", "pCOFINS", "vBC", "vCOFINS" }) };
constexpr NomesContribuicao kPIS { xml::ElementNames(std::array { "PISAliq", "PISNT", "PISOutr", "PISQtde" }),
    xml::ElementNames(std::array { "CST", "pPIS", "vBC", "vPIS" }) };

constexpr xml::ElementNames kIPI(std::array { "IPINT", "IPITrib" });
constexpr xml::ElementNames kIPINT(std::array { "CST" });
constexpr xml::ElementNames kIPITrib(std::array { "CST", "pIPI", "vBC", "vIPI" });

} // namespace

ICMSDocumento LeICMSNFe(xml::ElementView icms)
{
    // The first group of the table's order whose situation is filled is read; any other group is
    // read as the Simples Nacional's 900, the last name looked for.
    constexpr std::size_t kGrupos = std::size(kGruposNFe);
    static const std::initializer_list<Leitura> kOutro { pICMS, vBC, vICMS, pICMSST, vBCST, vICMSST, pRedBCST,
        vBCFCPST, pFCPST, vFCPST };
    // The tables of names, built once.
    struct Tabelas {
        xml::ElementNames<kGrupos + 1> grupos;
        std::array<NomesGrupo, kGrupos + 1> lidos;
    };
    static const Tabelas tabelas = [] {
        std::array<const char*, kGrupos + 1> nomes;
        for (std::size_t i = 0; i < kGrupos; ++i)
            nomes[i] = kGruposNFe[i].nome;
        nomes[kGrupos] = "ICMSSN900";
        Tabelas t { xml::ElementNames<kGrupos + 1>(nomes), {} };
        for (std::size_t i = 0; i < kGrupos; ++i)
            t.lidos[i] = nomesDoGrupo(kGruposNFe[i].leituras);
        t.lidos[kGrupos] = nomesDoGrupo(kOutro);
        return t;
    }();
    const std::array<xml::ElementView, kGrupos + 1> grupos = GruposDoImposto(icms, tabelas.grupos);
    for (std::size_t i = 0; i < kGrupos; ++i) {
        if (grupos[i].isNull())
            continue;
        ICMSDocumento saida;
        if (leGrupoNFe(grupos[i], tabelas.lidos[i], kGruposNFe[i].leituras, false, saida))
            return saida;
    }
    // Its situation as read (empty or null) when it has none.
    ICMSDocumento saida;
    leGrupoNFe(grupos[kGrupos], tabelas.lidos[kGrupos], kOutro, true, saida);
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

IPIDocumento LeIPINFe(xml::ElementView ipi)
{
    const auto [nt, trib] = PrimeirosFilhos(ipi, kIPI);
    IPIDocumento saida;
    if (const xml::ElementView cst = PrimeirosFilhos(nt, kIPINT)[0]; !cst.isNull())
        saida.situacao = CodigoDoElemento(cst);
    if (!saida.situacao.isEmpty())
        return saida;
    const auto [cst, pIPI, vBC, vIPI] = PrimeirosFilhos(trib, kIPITrib);
    saida.situacao = CodigoDoElemento(cst);
    if (saida.situacao.isEmpty())
        return {};
    saida.AliquotaIPI = NumeroDocumento::doElemento(pIPI);
    saida.BaseIPI = NumeroDocumento::doElemento(vBC);
    saida.ValorIPI = NumeroDocumento::doElemento(vIPI);
    return saida;
}

ContribuicaoDocumento LeCOFINSNFe(xml::ElementView cofins)
{
    return leContribuicao(cofins, kCOFINS);
}

ContribuicaoDocumento LePISNFe(xml::ElementView pis)
{
    return leContribuicao(pis, kPIS);
}

} // namespace mapeamento
