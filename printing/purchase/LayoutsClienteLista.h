#pragma once

// The header statement of the client-addressed layouts: the client and, for an invoice without a
// carrier of its own, the carrier bound from the list form's current record; inner joins, so that a
// missing client or carrier row selects nothing.

#include <memory>

#include <QStringList>

class IFormularioNotaImpressao;

namespace db {
class Query;
}

namespace layout_cliente_lista {

// Zantorel's and Quorbilt's statement, tagged; Talvineo's, untagged, with its own names of the
// registrations and the ICMS and IPI values.
enum class Cabecalho { ZantorelQuorbilt, Talvineo };

QStringList sqlCabecalho(Cabecalho forma);
// The statement opened for the invoice; no list form binds client and carrier as 0.
std::unique_ptr<db::Query> abreCabecalho(
    Cabecalho forma, IFormularioNotaImpressao* lista, double notaEntrada);

} // namespace layout_cliente_lista
