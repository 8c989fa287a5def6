#pragma once

// Steps the manager's document kinds share: the e-mail request's lines and the selection rows an
// e-mail or an export refuses.

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace comum {

// The e-mail request's fields, one "name=value" line each, the empty ones left out.
QString linhasEmail(
    const QString& destinatario, const QString& chave, const QString& assunto, const QString& texto);

// The numbers of the documents, from the selection's current row on, whose situation is neither
// authorised nor cancelled, and whether there was any row.
struct Recusadas {
    QStringList numeros;
    bool vazia = true;
};
Recusadas naoAutorizadasNemCanceladas(db::Query& query);

// The list read again and SEL set to 1 on each of its rows whose `campo` a processed row holds, in
// one walk of the list with the grid told once; the list is left on its first row.
void remarcaPorId(db::Query& lista, db::Query& processados, const QString& campo);

// The party a CT-e's taker role (TOMADOR_PAPEL of the current row) names: its entity and name; none
// (0 and empty) for a role outside 0 to 4.
struct TomadorCTe {
    double entidade = 0;
    QString nome;
};
TomadorCTe tomadorCTe(db::Query& query);

} // namespace comum
