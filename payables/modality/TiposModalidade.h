#pragma once

// The payment kinds of the two layouts whose kind is picked from a fixed list in the form (Bradesco
// PAGFOR and HSBC), the order in which the modality form's set-up picks a layout by the paying
// bank, and the container of each layout whose visibility says whether a new modality keeps its
// favoured party.

#include <optional>
#include <span>

#include <QString>

namespace modalidade {

struct TipoPagamento {
    // The item's text, stored in DESCRICAO_MODALIDADE.
    const char* texto;
    // The kind's code, stored in MODALIDADE_PAGAMENTO.
    const char* codigo;
    // The sub-tab that shows for the kind and its caption (none: the sub-tab keeps its own).
    const char* subAba;
    const char* caption;
};

// The kinds in the order of their lists.
std::span<const TipoPagamento> tiposPagfor();
std::span<const TipoPagamento> tiposHsbc();
// The kind of a list by its code; none when the list has no such code.
const TipoPagamento* tipoPorCodigo(std::span<const TipoPagamento> tipos, const QString& codigo);

// The layouts the form's set-up tells apart, by paying bank; HSBC has no set-up of its own.
enum class Leiaute {
    BancoDoBrasil,
    Santander,
    Itau,
    Real,
    Unibanco,
    BradescoPagfor,
    BradescoCnab240,
    Banrisul,
    Safra,
    Sofisa,
    Citibank,
    Sicoob,
    Sicredi,
    Hsbc,
};

// The layout the set-up runs for a paying bank, tested in the form's order; none for a bank
// without a set-up of its own (HSBC's 399 among them), which only takes the party defaults.
std::optional<Leiaute> leiauteDaConfiguracao(int banco, const QString& leiautePagfor);
// The layout whose tab a bank shows, HSBC included; none for a bank of no layout.
std::optional<Leiaute> leiauteDoBanco(int banco, const QString& leiautePagfor);

// The containers whose visibility decides whether a new modality keeps its favoured name and its
// favoured document; empty where the layout never clears it.
struct ContainersFavorecido {
    const char* nome;
    const char* documento;
};
ContainersFavorecido containersFavorecido(Leiaute leiaute);

} // namespace modalidade
