#pragma once

#include <QString>
#include <QStringList>

// The note kinds the NF-e generation reads: the statements of a kind and where its texts are kept.
namespace nfe_tipos {

struct TipoNota {
    QString codigo; // "ES", ...
    QStringList lista; // one row (NOTA, SERIE, DESTINATARIO) for :SEQUENCIAL_NOTA
    QStringList cabecalho; // the notes whose keys stand in NORVA.CLAUSULA_IN under key 1
    QStringList itens; // the items of :SEQUENCIAL_NOTA
    QString tabelaTexto; // the table that keeps each note's text
    QString chaveTexto; // its key column
};

// The kind by its code; null when the generation does not know it.
const TipoNota* tipoNota(const QString& codigo);

} // namespace nfe_tipos
