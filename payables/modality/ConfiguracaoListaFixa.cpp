/*
 * Answers what the form shows for a payment kind in the layouts that are set up from tables. A
 * caller first gets the layout's set-up from configuracaoListaFixa, then looks up the kind's row
 * with linhaDoTipo and, for a tax, its second row with tributoDoTipo. The panel words of those
 * rows are resolved through kPaineisTributo, which ties each word to record columns. The tables
 * are constant and the lookups return pointers into them, or null when nothing matches.
 */
#include "payables/modality/ConfiguracaoListaFixa.h"

#include <QStringList>

namespace modalidade {

namespace {

using P = Pagina;
using E = Extra;
using R = Referencia;

// No code stands in two rows of a layout, so row order does not matter; a repeated code would only
// ever reach its first row. Codes belong to their layout: "05" is a credit here and a tax in
// kLinhasUnibanco.
constexpr LinhaConfiguracao kLinhasBB[] = {
    { "01 02 03 04 05 10", P::Credito, true, true },
    { "30 31", P::Titulo, true, true, E::Boleto },
    { "11", P::Titulo, true, false, E::Fgts },
    { "16 17 18 21 22 23 24", P::Tributo, false, false },
};
// Each code on a P::Tributo row of kLinhasBB has a row here too, and the other layouts keep the
// same pairing, so a new tax kind needs an entry in both tables. Kind "21" does not list parcela;
// its caption names the instalment beside the exercise.
constexpr LinhaTributo kTributosBB[] = {
    { "16", "Exercício (DDMMAAAA)", "exercicio outras" },
    { "17", "Exercício (MMAAAA)", "exercicio outras" },
    { "18", "Exercício (MMAAAA)", "exercicio receita outras" },
    { "21", "Exercício (MMAAAA) / N° Parcela", "exercicio inscricao" },
    { "22 23 24", "Exercício (MMAAAA)", "exercicio parcela outras inscricao divida" },
};

// The first string lists what to show, the second what to hide. Kind "03" shows the account-type
// and clearing panels that "01", "20" and "35" hide. "fgts" is a tax panel's word while the pnl
// names are controls; ehPainelTributo tells the two apart.
constexpr LinhaConfiguracao kLinhasSantander[] = {
    { "01 05 10", P::Credito, true, true, E::Nenhum, "pnlTipoServicoSantander pnlObservacao",
        "fgts pnlTipoContaSantander pnlCamaraCompensacaoSantander" },
    { "20", P::Credito, true, true, E::Nenhum, "pnlTipoServicoSantander pnlObservacao",
        "pnlTipoContaSantander pnlCamaraCompensacaoSantander" },
    { "03", P::Credito, true, true, E::Nenhum,
        "pnlTipoContaSantander pnlCamaraCompensacaoSantander pnlTipoServicoSantander pnlObservacao", "fgts" },
    { "35", P::Credito, true, true, E::Nenhum, "pnlTipoServicoSantander",
        "pnlTipoContaSantander pnlCamaraCompensacaoSantander" },
    { "11", P::CodigoBarras, true, true, E::CodigoBarras },
    { "16 17 18 22 23 24", P::Tributo, false, false, E::Nenhum, "", "", true },
    { "25 26 27", P::Ipva, false, false, E::Nenhum, "", "", true },
    { "30 31", P::Titulo, true, true, E::Boleto },
};
// Santander and Real write the exercise's format between double quotes.
constexpr LinhaTributo kTributosSantander[] = {
    { "16", "Exercício (\"DDMMAAAA\")", "exercicio outras servico", R::Ativa },
    { "17", "Exercício (\"MMAAAA\")", "exercicio outras servico", R::Inativa },
    { "18", "Exercício (\"DDMMAAAA\")", "exercicio receita outras servico" },
    { "22 23 24", "Exercício (\"MMAAAA\")", "exercicio parcela inscricao divida servico" },
};

constexpr LinhaConfiguracao kLinhasReal[] = {
    { "01 02 03 10", P::Credito, true, true, E::Nenhum, "", "exercicio fgts" },
    { "20 41 43", P::Credito, true, true },
    { "11", P::Titulo, true, false, E::Fgts },
    { "16 17 18 19 22 23 24", P::Tributo, false, false },
    { "25 26 27", P::Ipva, false, false },
    { "30 31", P::Titulo, true, true, E::Boleto },
};
// Same rows as kTributosSantander plus kind "19", whose null caption leaves the exercise caption
// as it stands and whose list names the servico panel alone.
constexpr LinhaTributo kTributosReal[] = {
    { "16", "Exercício (\"DDMMAAAA\")", "exercicio outras servico", R::Ativa },
    { "17", "Exercício (\"MMAAAA\")", "exercicio outras servico", R::Inativa },
    { "18", "Exercício (\"DDMMAAAA\")", "exercicio receita outras servico" },
    { "19", nullptr, "servico" },
    { "22 23 24", "Exercício (\"MMAAAA\")", "exercicio parcela inscricao divida servico" },
};

constexpr LinhaConfiguracao kLinhasUnibanco[] = {
    { "01 02 03 04", P::Credito, true, true },
    { "30 31", P::Titulo, true, true, E::Boleto },
    { "05 06 07", P::Tributo, true, false },
};
// The exercise is written year first in this layout, where the other tax tables put the day or the
// month first.
constexpr LinhaTributo kTributosUnibanco[] = {
    { "05", "Exercício (AAAAMMDD)", "exercicio receita outras servico", R::Inativa },
    { "06", "Exercício (AAAAMMDD)", "exercicio outras servico", R::Ativa },
    { "07", "Exercício (AAAAMM)", "exercicio outras servico documento", R::Ativa },
};

constexpr LinhaConfiguracao kLinhasCitibank[] = {
    { "071 072 073 083", P::Credito, true, true },
    { "081", P::Titulo, true, true, E::Boleto },
};

// The spans only view the arrays above, so those must keep static storage. The last row has an
// empty tax span, which makes tributoDoTipo return null for all its kinds.
constexpr ConfiguracaoListaFixa kConfiguracoes[] = {
    { Leiaute::BancoDoBrasil, kLinhasBB, kTributosBB },
    { Leiaute::Santander, kLinhasSantander, kTributosSantander },
    { Leiaute::Real, kLinhasReal, kTributosReal },
    { Leiaute::Unibanco, kLinhasUnibanco, kTributosUnibanco },
    { Leiaute::Citibank, kLinhasCitibank, {} },
};

struct PainelTributo {
    const char* palavra;
    const char* colunas;
};
// A column stands under one word only, so the first match in painelTributoMostra is the only one.
// The word "receita" covers the accumulated gross revenue, not CODIGO_RECEITA_TRIBUTO, which
// belongs to no panel here.
constexpr PainelTributo kPaineisTributo[] = {
    { "exercicio", "EXERCICIO" },
    { "parcela", "NUMERO_PARCELA_NOTIFICACAO" },
    { "receita", "VALOR_RECEITA_BRUTA_ACUMULADA" },
    { "outras", "VALOR_OUTRAS_ENTIDADES" },
    { "inscricao", "INSCRICAO_ESTADUAL" },
    { "divida", "CODIGO_DIVIDA_ATIVA" },
    { "servico", "FINALIDADE_DOC" },
    { "fgts", "ID_FGTS NUMERO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL" },
    { "documento", "TIPO_DOCUMENTO" },
};

// Skipping empty parts turns "" into an empty list instead of a list with one empty word, so an
// unset mostra or esconde names nothing.
QStringList palavras(const char* lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

const ConfiguracaoListaFixa* configuracaoListaFixa(Leiaute leiaute)
{
    for (const ConfiguracaoListaFixa& c : kConfiguracoes)
        if (c.leiaute == leiaute)
            return &c;
    return nullptr;
}

bool tipoNaLista(const char* lista, const QString& codigo)
{
    // Whole codes are compared and nothing is trimmed, unlike tipoVerificado: "1" is not in "01
    // 02", and "30 " is not in "30 31". Callers pass the code already trimmed if it may carry
    // blanks.
    return !codigo.isEmpty() && palavras(lista).contains(codigo);
}

const LinhaConfiguracao* linhaDoTipo(const ConfiguracaoListaFixa& c, const QString& codigo)
{
    for (const LinhaConfiguracao& l : c.linhas)
        if (tipoNaLista(l.codigos, codigo))
            return &l;
    return nullptr;
}

const LinhaTributo* tributoDoTipo(const ConfiguracaoListaFixa& c, const QString& codigo)
{
    for (const LinhaTributo& t : c.tributos)
        if (tipoNaLista(t.codigos, codigo))
            return &t;
    return nullptr;
}

bool ehPainelTributo(const QString& palavra)
{
    for (const PainelTributo& p : kPaineisTributo)
        if (palavra == QLatin1String(p.palavra))
            return true;
    return false;
}

// There are three outcomes. With the list "exercicio outras", column EXERCICIO gives true,
// INSCRICAO_ESTADUAL gives false (its panel is not named) and VALOR gives nullopt (no tax panel
// holds it). Testing the optional itself only tells whether the column belongs to a panel; the
// value inside says whether to show it.
std::optional<bool> painelTributoMostra(const char* lista, const QString& coluna)
{
    for (const PainelTributo& p : kPaineisTributo)
        if (palavras(p.colunas).contains(coluna))
            return palavras(lista).contains(QLatin1String(p.palavra));
    return std::nullopt;
}

} // namespace modalidade
