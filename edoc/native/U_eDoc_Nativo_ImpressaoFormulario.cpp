// The printed-invoice panel of the in-process form (see U_eDoc_Nativo_ImpressaoFormulario.h).

#include "edoc/native/U_eDoc_Nativo_ImpressaoFormulario.h"

#include "edoc/native/U_eDoc_Nativo.h"
#include "platform/report/Output.h"

// Runs the inherited printer setup only when the list of installed printers has entries, and hands
// the form its panel by an unchecked cast to the native type.
void TImpressaoFormularioNativo::AtribuiPropriedadesImpressora()
{
    if (report::printerNames().isEmpty())
        return;
    TImpressaoFormulario::AtribuiPropriedadesImpressora();
}

TImpressaoFormularioNativo& TF_eDoc_Nativo::impressaoNativa()
{
    return static_cast<TImpressaoFormularioNativo&>(*impressaoFormulario);
}
