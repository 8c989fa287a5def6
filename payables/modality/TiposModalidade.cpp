/*
 * Constant tables and the lookups over them turn a paying bank, a payment code or an item's text
 * into the layout, kind, sub-tab group or container names that a modality works with. A bank
 * becomes a Leiaute, which is then the key for paginaDoGrupo and containersFavorecido. presetsDe
 * stands apart: it reads the small text language of the presets into a list of column writes and
 * leaves the writing to its caller. The functions keep no state between calls, so their order does
 * not matter.
 */
#include "payables/modality/TiposModalidade.h"

#include <array>

#include <QStringList>

#include "payables/modality/BancoModalidade.h"

namespace modalidade {

namespace {

// The rows follow the list's order, not the codes': 31 comes before 30. The array's size must
// match the rows, since a spare one would hold a null codigo, which an empty code would match in
// tipoPorCodigo.
constexpr std::array<TipoPagamento, 8> kPagfor { {
    { "Crédito Conta Corrente", "01", "TabSheet_cc", "Crédito em Conta Corrente" },
    { "Cheque OP - Ordem Pagamento", "02", "TabSheet_ChequeOp", nullptr },
    { "DOC - Documento Ordem de Crédito", "03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito" },
    { "Crédito Conta Corrente Real Time", "05", "TabSheet_cc", "Crédito em Conta Corrente Real Time" },
    { "TED CIP", "07", "TabSheet_doc", "TED CIP" },
    { "TED STR", "08", "TabSheet_doc", "TED STR" },
    { "Título de Terceiro (Boleto Bancário)", "31", "TabSheet_terceiro", nullptr },
    { "Rastreamento de Titulo (DDA)", "30", "TabDDA", "Rastreamento de Titulos (DDA)" },
} };

// A code has a meaning only within its list: 05 is a savings credit here but a real-time account
// credit in kPagfor, so a lookup must be given the list of the layout in use.
constexpr std::array<TipoPagamento, 8> kHsbc { {
    { "Crédito Conta Corrente", "01", "TabSheet1", "Crédito em Conta Corrente" },
    { "Crédito Administrativo", "02", "TabSheet1", "Crédito Administrativo" },
    { "DOC - Documento de Crédito", "03", "TabSheet1", "DOC - Documento de Ordem de Crédito" },
    { "Crédito em Conta Poupança", "05", "TabSheet1", "Crédito em Conta Poupança" },
    { "Emissão de Cheque Salário", "07", "TabSheet1", "Emissão de Cheque Salário" },
    { "Arrecadação de Tributos Federais", "34", "TabSheet1", "Arrecadação de Tributos Federeais" },
    { "Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", "TabSheet2",
        "Liquidação de Títulos em Carteira de Cobrança no HSBC" },
    { "Liquidação de Títulos em Carteira em outros Bancos", "31", "TabSheet2",
        "Liquidação de Títulos em Carteira de Cobrança em outros Bancos" },
} };

constexpr int kBradesco = 237;
constexpr int kHsbcBanco = 399;

// The set-up's dispatch in its order; Bradesco is decided by its layout name.
constexpr std::array<std::pair<int, Leiaute>, 11> kDespacho { {
    { 1, Leiaute::BancoDoBrasil },
    { 33, Leiaute::Santander },
    { 341, Leiaute::Itau },
    { 356, Leiaute::Real },
    { 409, Leiaute::Unibanco },
    { 41, Leiaute::Banrisul },
    { 422, Leiaute::Safra },
    { 637, Leiaute::Sofisa },
    { 745, Leiaute::Citibank },
    { 756, Leiaute::Sicoob },
    { 748, Leiaute::Sicredi },
} };

// The groups of codes of the database-list layouts, by sub-tab.
struct Grupo {
    Leiaute leiaute;
    Pagina pagina;
    // The codes, apart by blanks.
    const char* codigos;
};
// A code's group depends on the layout: 45 is Pix for Sofisa but Credito for Banrisul, and 20 is
// Tributo for Sofisa but Titulo for Banrisul. The first matching row wins, so a code belongs in
// one row per layout.
const Grupo kGrupos[] = {
    { Leiaute::Sicredi, Pagina::Credito, "01 03 05 10 41 43" },
    { Leiaute::Sicredi, Pagina::Titulo, "30 31" },
    { Leiaute::Sicredi, Pagina::CodigoBarras, "11" },
    { Leiaute::Sicredi, Pagina::Tributo, "16 17 18" },
    { Leiaute::Sicoob, Pagina::Credito, "01 03 05 41 43" },
    { Leiaute::Sicoob, Pagina::Titulo, "30 31" },
    { Leiaute::Sicoob, Pagina::CodigoBarras, "11" },
    { Leiaute::Sicoob, Pagina::Tributo, "16 17 18" },
    { Leiaute::Sofisa, Pagina::Credito, "01 03 04 05 41 43 44 50 70" },
    { Leiaute::Sofisa, Pagina::Titulo, "30 31" },
    { Leiaute::Sofisa, Pagina::CodigoBarras, "11" },
    { Leiaute::Sofisa, Pagina::Tributo, "16 17 18 19 20 21 22 23 24 25 26 27" },
    { Leiaute::Sofisa, Pagina::Pix, "45 47" },
    { Leiaute::Banrisul, Pagina::Credito, "01 03 05 10 41 43 45" },
    { Leiaute::Banrisul, Pagina::Titulo, "20 30 31" },
    { Leiaute::Banrisul, Pagina::CodigoBarras, "11" },
    { Leiaute::Banrisul, Pagina::Tributo, "16 17 18" },
    { Leiaute::Safra, Pagina::Credito, "CC DOC TED CHQ" },
    { Leiaute::Safra, Pagina::Titulo, "CAB COB" },
};

void limpaGrupo(std::vector<Preset>& r, const QString& grupo, bool naInsercao)
{
    // The lists are split at each single blank, so the blank that ends a broken literal keeps two
    // names apart, and a doubled one would give a column with an empty name. Naming both
    // contribuinte and tributo in a preset yields their two shared columns twice.
    static constexpr std::pair<const char*, const char*> kGruposColunas[] = {
        { "contribuinte", "TIPO_CONTRIBUINTE ID_CONTRIBUINTE" },
        { "inss", "CODIGO_PARAMETRO_PAG_INSS ID_PARAMETRO_PAGAMENTO_INSS" },
        { "conta",
            "CODIGO_AGENCIA_FORNECEDOR DIGITO_AGENCIA_FORNECEDOR CONTA_CORRENTE_FORNECEDOR "
            "DIGITO_CONTA_FORNECEDOR" },
        { "banco", "CODIGO_BANCO_FORNECEDOR BANCO_CREDITO" },
        { "boleto",
            "CODIGO_BARRA_BOLETO LINHA_DIGITAVEL_BLOCO1 LINHA_DIGITAVEL_BLOCO2 LINHA_DIGITAVEL_BLOCO3 "
            "LINHA_DIGITAVEL_BLOCO4 DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO" },
        { "fgts", "ID_FGTS NUMERO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL" },
        { "tributo",
            "CODIGO_RECEITA_TRIBUTO NUMERO_REFERENCIA_TRIBUTO TIPO_CONTRIBUINTE ID_CONTRIBUINTE "
            "NOME_CONTRIBUINTE "
            "EXERCICIO VALOR_OUTRAS_ENTIDADES" },
        { "parametroInss",
            "CODIGO_PARAMETRO_PAG_INSS DESCRICAO_PARAMETRO_PAG_INSS ID_PARAMETRO_PAGAMENTO_INSS" },
        { "transferencia", "CODIGO_COMPENSACAO COMP_TIPO_SERVICO FINALIDADE_TED INDICATIVO_FORMA_PAGAMENTO" },
    };
    for (const auto& [nome, colunas] : kGruposColunas)
        if (grupo == QLatin1String(nome)) {
            for (const QString& c : QString::fromLatin1(colunas).split(QLatin1Char(' ')))
                r.push_back({ c, QVariant(), naInsercao });
            return;
        }
    // Reached when a preset names a group missing from the table: a build with assertions stops
    // here, one without them adds no write.
    Q_ASSERT_X(false, "presetsDe", "unknown group");
}

} // namespace

// Writes come out in the order of the words, repeats kept. For example "+A=1 !B @banco" gives A
// the text 1 on insert only, then nulls for B, CODIGO_BANCO_FORNECEDOR and BANCO_CREDITO.
std::vector<Preset> presetsDe(const char* texto)
{
    std::vector<Preset> r;
    for (QString palavra : QString::fromUtf8(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The plus is taken off first, so it must lead the word: "+!B" clears B on insert, while
        // "!+B" names a column "+B".
        const bool naInsercao = palavra.startsWith(QLatin1Char('+'));
        if (naInsercao)
            palavra.remove(0, 1);
        // A value runs from the word's first equals sign to its end, so "A=b=c" writes "b=c" and
        // no value can hold a blank. An unmarked word without a column before an equals sign adds
        // nothing.
        if (palavra.startsWith(QLatin1Char('@')))
            limpaGrupo(r, palavra.mid(1), naInsercao);
        else if (palavra.startsWith(QLatin1Char('!')))
            r.push_back({ palavra.mid(1), QVariant(), naInsercao });
        else if (const qsizetype igual = palavra.indexOf(QLatin1Char('=')); igual > 0)
            r.push_back({ palavra.left(igual), QVariant(palavra.mid(igual + 1)), naInsercao });
    }
    return r;
}

const TipoPagamento* tipoPorTexto(std::span<const TipoPagamento> tipos, const QString& texto)
{
    const QString procurado = texto.trimmed();
    for (const TipoPagamento& t : tipos)
        if (procurado == QString::fromUtf8(t.texto))
            return &t;
    return nullptr;
}

Pagina paginaDoGrupo(Leiaute leiaute, const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return Pagina::Nenhuma;
    // The codes are split before the search so that whole codes are compared: "1" is not found in
    // "11", as it would be in the joined text.
    for (const Grupo& g : kGrupos)
        if (g.leiaute == leiaute && QString::fromLatin1(g.codigos).split(QLatin1Char(' ')).contains(c))
            return g.pagina;
    return Pagina::Nenhuma;
}

// The spans view arrays that last as long as the program, so the pointers the lookups return into
// them stay valid too.
std::span<const TipoPagamento> tiposPagfor()
{
    return kPagfor;
}

std::span<const TipoPagamento> tiposHsbc()
{
    return kHsbc;
}

const TipoPagamento* tipoPorCodigo(std::span<const TipoPagamento> tipos, const QString& codigo)
{
    for (const TipoPagamento& t : tipos)
        if (codigo.trimmed() == QLatin1String(t.codigo))
            return &t;
    return nullptr;
}

std::optional<Leiaute> leiauteDaConfiguracao(int banco, const QString& leiautePagfor)
{
    if (banco == kBradesco)
        // Only the exact layout name selects CNAB 240: any other text, the empty one included, is PAGFOR.
        return leiautePagfor == QLatin1String(kLeiauteCnab240) ? Leiaute::BradescoCnab240
                                                               : Leiaute::BradescoPagfor;
    for (const auto& [codigo, leiaute] : kDespacho)
        if (codigo == banco)
            return leiaute;
    return std::nullopt;
}

std::optional<Leiaute> leiauteDoBanco(int banco, const QString& leiautePagfor)
{
    // Tested here because kDespacho has no row for 399: that bank gives Hsbc from this function
    // and nothing from leiauteDaConfiguracao, while 341 gives Itau from both.
    if (banco == kHsbcBanco)
        return Leiaute::Hsbc;
    return leiauteDaConfiguracao(banco, leiautePagfor);
}

ContainersFavorecido containersFavorecido(Leiaute leiaute)
{
    // Where one container governs both the name and the document it is given twice. Itau and
    // Unibanco have a null first entry, so only their document depends on a container. With no
    // default label, a compiler can warn about a layout added to the enum but not here.
    switch (leiaute) {
    case Leiaute::BradescoPagfor:
        return { "TabBradesco", "TabBradesco" };
    case Leiaute::BradescoCnab240:
        return { "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco" };
    case Leiaute::BancoDoBrasil:
        return { "pnlFavorecidoBB", "pnlDadosFavorecidoBB" };
    case Leiaute::Santander:
        return { "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander" };
    case Leiaute::Banrisul:
        return { "PnlBanrisulFavorecido", "PnlBanrisulFavorecido" };
    case Leiaute::Safra:
        return { "PnlSafraFavorecido", "PnlSafraFavorecido" };
    case Leiaute::Real:
        return { "pnlFavorecidoReal", "pnlDadosFavorecidoReal" };
    case Leiaute::Unibanco:
        return { nullptr, "pnlDadosFavorecidoUnb" };
    case Leiaute::Itau:
        return { nullptr, "pnlDadosFavorecidoItau" };
    case Leiaute::Hsbc:
        return { "TabHSBC", "TabHSBC" };
    case Leiaute::Sofisa:
        return { "pnlSofisaFavorecido", "pnlSofisaFavorecido" };
    case Leiaute::Sicoob:
        return { "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob" };
    case Leiaute::Citibank:
    case Leiaute::Sicredi:
        break;
    }
    return { nullptr, nullptr };
}

} // namespace modalidade
