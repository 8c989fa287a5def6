#pragma once

// The rules of a bank's bar-code types and their slip field layouts that need no window: one default
// type per bank, the order a new bar-code field takes, which modality columns a field may name, the
// copy of a type to another bank and the deletion of a type with its fields, each write in one
// transaction.

#include <optional>

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace banco {

inline constexpr auto kJaExistePadrao
    = "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.";
inline constexpr auto kCampoInvalido = "Nome de Campo Inválido!";

// Whether another type of the bank is its default.
bool ExisteOutroTipoCodBarPadrao(db::Database& base, double codigoBanco, double idTipoCodBar);

// The order of a new bar-code field of the type: one past the highest stored, 1 for the first.
double proximaOrdem(db::Database& base, double idTipoCodBar);

// Whether a slip field may name a column: it must be a column of the payment modality, and not
// one a decoded slip must never overwrite (the modality's key, its title and the amount to pay).
// The name is bound, as typed.
bool campoValido(db::Database& base, const QString& nomeCampo);

// The look-up of the columns a slip field may name ("Nome do Campo"), the refused ones left out.
QStringList sqlPesquisaCampos();

// Whether a bank of that number is registered.
bool bancoExiste(db::Database& base, double codigoBanco);

// Copies a type with its fields to a bank under new keys, without the default mark, in one
// transaction (the caller's when one is open); the error's text when it failed, nothing written.
std::optional<QString> copiaTipo(db::Database& base, double idTipoCodBarOrigem, double codigoBancoDestino);

// How many field rows the type has.
int camposDoTipo(db::Database& base, double idTipoCodBar);

// Deletes a type and its field rows in one transaction.
void excluiTipo(db::Database& base, double idTipoCodBar);

} // namespace banco
