#include "payables/modality/TiposModalidade.h"

#include <array>

#include "payables/modality/BancoModalidade.h"

namespace modalidade {

namespace {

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

} // namespace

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
    if (banco == kHsbcBanco)
        return Leiaute::Hsbc;
    return leiauteDaConfiguracao(banco, leiautePagfor);
}

ContainersFavorecido containersFavorecido(Leiaute leiaute)
{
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
