#pragma once

// The save walks the lines in material order several times. Lines already in that order (sorted
// by an earlier step, nothing moved since) are left as they are by the stable sort, so a walk
// that tells the order from the texts it reads anyway stands in for the sort, and sorts only when
// it meets a line out of order.

#include <initializer_list>

#include <QString>

#include "platform/db/MemoryDataset.h"

namespace mapeamento {

// Whether the rows from `desde` on are in the order a sort on these text fields gives: nulls first,
// then texts compared with case. False also where that cannot be told from the rows shown (a
// filter, cached updates, a row being edited, a value of another kind).
bool linhasEmOrdem(const db::Dataset& tabela, std::initializer_list<const char*> campos, int desde = 0);

// The sort on two text fields ("A;B") of a walk's table, left out while the walk finds its lines
// in order:
//     for (ordem.ordena(); ; ordem.desordenada()) { walk, calling segue() at each line; break at its end }
class OrdemDasLinhas {
public:
    OrdemDasLinhas(db::MemoryDataset& tabela, const char* primeiro, const char* segundo);

    // Before the walk: sorts the table unless the walk can tell its order (the first time, on a
    // table browsed unfiltered, without cached updates).
    void ordena();
    // Sorts the table unless a walk of its own finds the lines in order, for a walk that cannot be
    // left off (one whose lines run look-ups). The caller suspends the table's scroll handler.
    void ordenaSeFora();
    // After a walk left off for a line out of order: sorts the table for the walk to start again.
    void desordenada();
    // At each line of the walk, the two fields' texts as AsString gives them: false when the line
    // comes before the one before it (the walk is left off).
    bool segue(const QString& primeiro, const QString& segundo);
    // Before the walk stops on a line: whether the lines from the current one on are in order too,
    // so that the sorted walk would have stopped on the same line.
    bool restoEmOrdem() const;

private:
    db::MemoryDataset& m_tabela;
    const char* m_nomes[2];
    db::Field* m_campos[2];
    bool m_confere = false;
    bool m_primeira = true;
    QString m_anteriores[2];
    bool m_nulos[2] = { false, false };
};

} // namespace mapeamento
