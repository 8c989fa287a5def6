#pragma once

// The printed-invoice panel of the in-process form: the server form's print and cancellation
// steps under this form's names, where the two differ — no paper form registered while no printer
// is installed, and a failed cancellation's error box for every country but 5860.

#include "edoc/server/U_eDoc_ImpressaoFormulario.h"

class TImpressaoFormularioNativo : public TImpressaoFormulario {
public:
    using TImpressaoFormulario::TImpressaoFormulario;

    // The shared steps under the names this form gives them.
    void imprimeNFeLayoutCategoria(db::Query& notas) { imprimirNotaFiscal(notas); }
    bool validaSelecaoImpressaoNFe() { return validaSelecaoImpressaoNota(); }
    void setarSituacaoNFeImpressa(double idNota) { setarSituacaoNotaImpressa(idNota); }
    // gerenciaCancelamento's step for a company whose UTILIZA_NFE is 0.
    void cancelaNotaImpressa(double idNotaFiscal) { cancelarNotaImpressa(idNotaFiscal); }

    // Without any installed printer no paper form is registered and the run goes on.
    void AtribuiPropriedadesImpressora() override;

protected:
    bool caixaErroCancelamento(int codigoPais) const override { return codigoPais != 5860; }
};
