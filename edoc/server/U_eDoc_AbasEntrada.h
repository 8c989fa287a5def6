#pragma once

// The first steps of the load and trip entry points, which both manager forms take alike.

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

} // namespace abas_edoc
