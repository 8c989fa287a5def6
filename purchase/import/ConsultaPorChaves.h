#pragma once

// A look-up by many keys in few statements: the keys go as IN lists of bound parameters (:P1, :P2,
// ...), at most kChavesPorBloco keys a statement, and the answer carries the key columns, so that
// the caller keeps it in a map and consults it where a look-up per key would have run.

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/db/Query.h"

namespace mapeamento {

inline constexpr int kChavesPorBloco = 50;

// The placeholder of value `valor` (from 0) of key `chave` (from 0) for keys of `largura` values:
// the values are numbered from :P1 in order.
QString marcadorChave(int chave, int valor, int largura);
// The placeholders of `chaves` keys of `largura` values each as an IN list: ":P1, :P2" for keys
// of one value, "(:P1, :P2), (:P3, :P4)" for keys of two.
QString marcadoresChaves(int chaves, int largura);

// The last of several blocks, shorter than the others: a statement of its own, or the blocks'
// statement with its places left over bound to NULL, which no row matches (one text, one prepare).
enum class UltimoBloco { Curto, CompletoComNulos };

// Runs the look-up over `valores` (the keys one after another, `largura` values each) in blocks:
// `monta` gives the statement of a block of `chaves` keys, whose placeholders :P1, :P2, ... follow
// one another among its parameters; the block's values are bound to them in order and `le` reads
// the opened answer. No key: no statement. `ultimo` says how the last block is sent.
void consultaPorChaves(const std::vector<QVariant>& valores, int largura,
    const std::function<std::unique_ptr<db::Query>(int chaves)>& monta,
    const std::function<void(db::Query& resposta)>& le, UltimoBloco ultimo = UltimoBloco::Curto);
// The same reading the answers row by row as they come, without opening them as datasets: `le`
// gets each row with the cells of `colunas`, in that order.
void consultaPorChaves(const std::vector<QVariant>& valores, int largura,
    const std::function<std::unique_ptr<db::Query>(int chaves)>& monta,
    std::initializer_list<const char*> colunas, const std::function<void(const db::ResultRow& linha)>& le,
    UltimoBloco ultimo = UltimoBloco::Curto);

} // namespace mapeamento
