#pragma once

// What the Bradesco PAGFOR and HSBC tabs of the modality form hold, as data the form is built
// from: each tab's header and sub-tabs, the columns each sub-tab edits and the value lists of
// their radio groups.

#include <initializer_list>
#include <span>

namespace modalidade {

struct ValorLista {
    const char* valor; // stored in the column
    const char* caption;
};

enum class TipoCampo {
    Texto, // a data-aware edit
    Maiusculas, // a data-aware edit that turns typed letters into capitals
    Radio, // a data-aware radio group over `lista`
    Rotulo, // a data-aware text, shown only
    Combo, // the payment-kind list (bound to DESCRICAO_MODALIDADE)
};

struct CampoAba {
    const char* componente; // the control's name
    const char* coluna;
    const char* rotulo;
    TipoCampo tipo = TipoCampo::Texto;
    std::span<const ValorLista> lista {};
};

struct SubAba {
    const char* nome;
    const char* caption;
    std::span<const CampoAba> campos;
};

struct AbaLeiaute {
    const char* aba; // the bank tab
    const char* paginas; // its page control of sub-tabs
    std::span<const CampoAba> cabecalho;
    std::span<const SubAba> subAbas;
};

// The Bradesco PAGFOR tab and the HSBC tab.
const AbaLeiaute& abaPagfor();
const AbaLeiaute& abaHsbc();
std::span<const AbaLeiaute* const> abasLeiaute();

} // namespace modalidade
