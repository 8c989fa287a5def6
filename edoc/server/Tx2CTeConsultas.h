#pragma once

// The field queries of the CT-e TX2: one row per occurrence of a group, one column per field in the
// order the fields are written, then the AUX_… columns its rules read, the row's key last (never
// written). The queries format every number and date and bind the CT-e's id.

#include <QString>
#include <QStringList>

namespace tx2::sql::cte {

enum Grupo {
    Cabecalho,
    InfNFe,
    InfOutros,
    CompPrest,
    Carga,
    Seguro,
    DocAnteriorEmissor,
    DocAnterior,
    DocMultimodal,
    Complemento,
    ComplementoCompPrest,
    ValePedagio,
    Veiculos,
    Motoristas,
    EnvEmail,
    kGrupos
};

// The statement, its program tag and its column names in order (the key last).
QStringList texto(Grupo grupo);
int tag(Grupo grupo);
QStringList campos(Grupo grupo);

QStringList GravaTX2CTe();

} // namespace tx2::sql::cte
