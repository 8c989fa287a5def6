#pragma once

// The rules of a bank's statement mapping and financial products that need no window: which bank
// history a statement text may name for credits and for debits, and the SQL of the lists.

#include <optional>

#include <QString>
#include <QStringList>

namespace banco {

inline constexpr auto kDescricaoObrigatoria = "Campo descrição precisa ser preenchido.";
inline constexpr auto kHistoricoInexistente = "Histórico Bancário Inexistente.";

// The movement kind a history field takes: credit ('C') or debit ('D').
enum class Movimento { Credito, Debito };

// A stored bank history: its description and its movement kind ('C', 'D', or empty).
struct HistoricoBancario {
    QString descricao;
    QString tipo;
};

// The refusal of a history typed into the credit or debit field; none when it may be used.
std::optional<QString> recusaHistorico(
    const std::optional<HistoricoBancario>& historico, Movimento movimento);

// The bank's statement texts with the descriptions of their credit and debit histories; bound by
// :codigo_banco.
QStringList sqlHistoricosConciliacao();
// One bank history with its movement kind; bound by :codigo.
QStringList sqlHistoricoBancario();
// The look-up of the histories of one movement kind ("Descrição", "Código"), word search on the
// description; bound by :tipo and :WordSearch.
QStringList sqlPesquisaHistorico();

// The bank's financial products with their descriptions; bound by :codigo_banco.
QStringList sqlProdutosBanco();
// The look-up of the products not yet linked to the bank ("Código", "Descrição"); bound by
// :codigo_banco.
QString sqlPesquisaProdutos();

} // namespace banco
