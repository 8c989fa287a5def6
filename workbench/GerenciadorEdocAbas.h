#pragma once

// The sandbox's door to the manager's tabs that nothing in the two modules opens (CT-e, MDF-e, NFS-e,
// load, trip, purchase order) and to its NF-e tab: it reads the hand-over parameters EDOC_EMPRESA
// (company), EDOC_ABA (NFE, CTE, MDFE, NFSE, ROMANEIO, VIAGEM, ORDEM_COMPRA, PDV), EDOC_ID (the document,
// invoice or purchase order of the tabs that take one), EDOC_CHAVES (ids separated by ",") and
// EDOC_IDENTIFICADOR (the caller's identifier, set before the entry point when given), writes
// the ids into the NORVA.CLAUSULA_IN key the tab reads (14 loads and trips, 15 CT-e, 16 MDF-e, 17 NFS-e),
// creates the company's manager and calls the tab's entry point, as a caller of that tab would;
// PDV opens the point-of-sale window over the company's server-variant manager form.
void AbreGerenciadorEdoc();
