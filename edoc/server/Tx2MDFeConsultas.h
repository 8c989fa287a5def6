#pragma once

// The field queries of the MDF-e TX2 (layout 3.00): one row per occurrence of a group, one column
// per field in the order the fields are written, then the AUX_… columns the writer reads, the
// row's key last (never written). The queries format every number and date themselves and bind
// the manifest's id (and, where a group needs them, the technical-note switches NT_2021_001,
// NT_2021_002 and NT_2022_001, the unloading municipality's code or the insurance row).

#include <QString>
#include <QStringList>

namespace tx2::sql::mdfe {

enum Grupo {
    Cabecalho,
    MunicipioCarregamento,
    Percurso,
    MunicipioDescarga,
    CTe,
    CT,
    NFe,
    NF,
    Lacre,
    ModalRodoviario,
    Ciot,
    Condutor,
    Reboque,
    ValePedagio,
    Contratante,
    Seguro,
    Averbacao,
    InfPag,
    Comp,
    InfPrazo,
    kGrupos
};

// The statement, its program tag and its column names in order (the key last).
QStringList texto(Grupo grupo);
int tag(Grupo grupo);
QStringList campos(Grupo grupo);

QStringList GravaTX2MDFe();

} // namespace tx2::sql::mdfe
