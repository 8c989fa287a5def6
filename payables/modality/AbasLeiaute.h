#pragma once

// What the bank-layout tabs of the modality form hold, as data the form is built from: each tab's
// header and sub-tabs, the columns each sub-tab edits and the value lists of their radio groups.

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
    Combo, // the fixed payment-kind list (bound to DESCRICAO_MODALIDADE)
    Pesquisa, // a lookup combo over the bank's list of its column (listaBancoDa)
    Marca, // a data-aware check box storing 1 or 0
    Data, // a data-aware date entry
    Livre, // an entry bound to no column (the slip's bar code or typed line)
    RadioLivre, // a radio group bound to no column over `lista` (its captions)
    Indicador, // the bar-code reader's light
};

struct CampoAba {
    const char* componente; // the control's name
    const char* coluna; // empty for the unbound ones
    const char* rotulo;
    TipoCampo tipo = TipoCampo::Texto;
    std::span<const ValorLista> lista {};
    // The named panel the control sits in (consecutive controls of one panel share it), if any.
    const char* painel = nullptr;
    // Bound to the payable title instead of the modality.
    bool doTitulo = false;
    // The most characters the entry takes (0: as its column).
    int tamanho = 0;
};

// The group of payment kinds a sub-tab serves, as the kind tables name them.
enum class Pagina {
    Nenhuma, // the kind opens no sub-tab: the one shown before stays
    Credito,
    Doc,
    Terceiro,
    Cheque,
    Dda,
    Titulo,
    Tributo,
    Ipva,
    CodigoBarras,
    Pix,
};

struct SubAba {
    const char* nome;
    const char* caption;
    std::span<const CampoAba> campos;
    Pagina pagina = Pagina::Nenhuma;
};

struct AbaLeiaute {
    const char* aba; // the bank tab
    const char* paginas; // its page control of sub-tabs
    std::span<const CampoAba> cabecalho;
    std::span<const SubAba> subAbas;
};

// A bank's list a lookup combo of the database-list tabs chooses from: the column it stores, the
// form's query, the view it reads for the paying bank, the key and the text shown.
struct ListaBanco {
    const char* coluna;
    const char* consulta;
    const char* visao;
    const char* chave;
    const char* texto;
};
std::span<const ListaBanco> listasBanco();
const ListaBanco* listaBancoDa(const char* coluna);

// The fourteen tabs; PAGFOR and HSBC by name for their own handlers.
const AbaLeiaute& abaPagfor();
const AbaLeiaute& abaHsbc();
std::span<const AbaLeiaute* const> abasLeiaute();
// The tab built for a bank tab's name; none for a name of no tab.
const AbaLeiaute* abaLeiaute(const char* aba);
// The sub-tab of a tab that serves a group of kinds; none where the tab has no such page.
const SubAba* subAbaDa(const AbaLeiaute& aba, Pagina pagina);

// The parts of the tabs of the fixed-list banks and of the database-list banks.
std::span<const AbaLeiaute* const> abasListaFixa();
std::span<const AbaLeiaute* const> abasListaBanco();

} // namespace modalidade
