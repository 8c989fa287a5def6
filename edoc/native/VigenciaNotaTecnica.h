#pragma once

// The date from which a technical note's version applies, asked of the database per company, document
// model, version and environment (the module's connection, the point of sale's, or an MDF-e's own
// company and model), and the point-of-sale coupon's order category with its intermediary. Each
// look-up runs its own statement and keeps nothing; a database error reaches the caller.

#include <QDateTime>
#include <QString>

namespace vigencia_nativo {

// The point of sale's connection, registered by the host that shares it with the module.
inline constexpr auto kDataBasePDV = "Data_Base_PDV";

// Null (invalid) when the database answers none.
QDateTime retornaVigenciaNotaTecnica(
    const QString& codigo, const QString& modelo, const QString& ambiente, double versao, double empresa);
QDateTime retornaVigenciaNotaTecnicaPDV(
    const QString& codigo, const QString& modelo, const QString& ambiente, double versao, double empresa);
// Over the MDF-e's company and model ("58" by default) with the environment's first letter ("P" when
// the label shows none); 01/01/2021 for an MDF-e that does not exist.
QDateTime retornaVigenciaNotaTecnicaMDFe(
    const QString& codigo, double versao, double idMdfe, const QString& ambienteRotulo);
// In force: after 01/01/2021 and not after the database server's current moment.
bool notaTecnicaVigenteMDFe(
    const QString& codigo, double versao, double idMdfe, const QString& ambienteRotulo);
bool notaTecnica2021001VigenteMDFe(double idMdfe, const QString& ambienteRotulo);

double retornaCategoriaCupom(double idCupom);
// Empty when the category does not exist.
QString retornaCNPJIntermediadorCategoria(double categoria);
QString retornaPerfilIntermediadorCategoria(double categoria);

} // namespace vigencia_nativo
