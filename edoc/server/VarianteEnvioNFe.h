#pragma once

// Where the send steps of a variant of the manager form differ from the server form's: set by the
// in-process form on its send steps.
struct TVarianteEnvioNFe {
    // The slips made from the send's own selection query rather than from a fresh selection.
    bool boletosNaSelecaoDoEnvio = false;
    // The monitoring form after a send only for the company's layout "T" (not also "A").
    bool monitoramentoSomenteLayoutT = false;
    // The own slip generation's return-invoice case: the materials parameter read, a return invoice
    // left out without it and slipped in view as a return with it.
    bool boletoNotaDevolucao = true;

    // The in-process form's: the send's own query, "T" only, a return invoice slipped like any other.
    static constexpr TVarianteEnvioNFe nativa() { return { true, true, false }; }
};
