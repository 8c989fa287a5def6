#pragma once

// The payment kinds of the layouts whose kind is picked from a fixed list in the form, with what
// choosing one writes; the groups of codes of the layouts whose kinds come from the database; the
// order in which the modality form's set-up picks a layout by the paying bank, and the container of
// each layout whose visibility says whether a new modality keeps its favoured party.

#include <optional>
#include <span>
#include <vector>

#include <QString>
#include <QVariant>

#include "payables/modality/AbasLeiaute.h"

namespace modalidade {

struct TipoPagamento {
    // The item's text, stored in DESCRICAO_MODALIDADE.
    const char* texto;
    // The kind's code, stored in MODALIDADE_PAGAMENTO.
    const char* codigo;
    // The sub-tab that shows for the kind and its caption (none: the sub-tab keeps its own).
    const char* subAba;
    const char* caption;
    // The group of the sub-tab the layout's set-up opens for the kind.
    Pagina pagina = Pagina::Nenhuma;
    // What choosing the kind writes, as presetsDe reads it.
    const char* presets = "";
};

// One write of a preset: a value, an empty text or null (cleared), in any state or on insert only.
struct Preset {
    QString coluna;
    QVariant valor;
    bool naInsercao = false;
    bool operator==(const Preset&) const = default;
};
// Reads presets written as words apart by blanks: "COLUNA=valor" writes the value, "COLUNA=" an
// empty text, "!COLUNA" clears it; a leading "+" makes the write on insert only; "@contribuinte",
// "@inss", "@conta" (agency and account with their digits), "@banco" (the payee bank and its name),
// "@boleto" (bar code, typed line and the slip's dates), "@fgts", "@tributo", "@parametroInss"
// (the INSS code with its description) and "@transferencia" clear their groups of columns.
std::vector<Preset> presetsDe(const char* texto);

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

// A layout whose kind is chosen from a fixed list: its tab, kinds in the list's order, what any
// choice writes before the kind's own presets, and whether the INSS code is cleared after it for
// every kind but "16".
struct ListaFixa {
    Leiaute leiaute;
    const char* aba;
    std::span<const TipoPagamento> tipos;
    const char* abertura;
    bool limpaInssExceto16;
};
std::span<const ListaFixa> listasFixas();
const ListaFixa* listaFixa(Leiaute leiaute);
const ListaFixa* listaFixaDaAba(const char* aba);
// The kind of a list by its text; the text stored may end in blanks or tabs.
const TipoPagamento* tipoPorTexto(std::span<const TipoPagamento> tipos, const QString& texto);

// The sub-tab group a code of a database-list layout belongs to (its groups are exact sets of
// codes); none for an empty code or one of no group.
Pagina paginaDoGrupo(Leiaute leiaute, const QString& codigo);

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
