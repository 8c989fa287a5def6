#pragma once

// The first steps of the load, trip and purchase-order entry points, which both manager forms take
// alike.

#include <initializer_list>

#include <QStringList>

class TF_eDoc;

namespace abas_edoc {

// The load tab alone with its buttons, the loads of key 14 listed, on the first row; false when the
// list is empty.
bool abreListaRomaneios(TF_eDoc& f);
// Whether the company of the current load issues NF-e (its sales parameter UTILIZA_NFE).
bool utilizaNFeRomaneio(TF_eDoc& f);
// The trip tab alone with its buttons, the trips' CT-e listed, on the first row; an empty list is
// told to the clerk and answers false.
bool abreListaViagens(TF_eDoc& f);
// The purchase-order tab alone with its buttons, the NF-e of the order's settlements listed and the
// order's refusals cleared, on the first row; an empty list is told to the clerk and answers false.
bool abreListaOrdemCompra(TF_eDoc& f, int id_ordem_compra);
// The order's two refusals of a cancellation: a closed SIGSIF tally, a collection guide.
void verificaOrdemCompra(TF_eDoc& f, int id_ordem_compra);
// One select of the order list's union: the NF-e's columns with its kind ("E" entry, "S" exit), its
// sources and conditions, and the settlement's rule (closed, or the NF-e authorised, cancelled or
// denied).
QStringList fonteOrdemCompra(const char* tipo, std::initializer_list<const char*> origem);

} // namespace abas_edoc
