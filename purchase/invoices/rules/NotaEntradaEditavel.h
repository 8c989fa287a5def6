#pragma once

// Whether an incoming invoice, as the database holds it, still takes changes. The detail form locks
// its controls by the situation it showed; every path that writes to the invoice asks the stored
// row again, so that a closing or an approval request made meanwhile is not written over.

#include <QString>

namespace notaeditavel {

// Why the stored invoice takes no change now: closed, cancelled, denied, sent for analysis, or its
// latest approval request still pending. Empty while it takes changes (and for an invoice not yet
// stored, which is open by definition).
QString motivoBloqueio(double sequencialNota);

// What a write would do to the invoice; the refusal names it.
enum class Operacao { Alterar, Excluir, Cancelar };

// The same rule, its refusal naming the operation refused ("... e não pode ser excluída!").
QString motivoBloqueio(double sequencialNota, Operacao operacao);

} // namespace notaeditavel
