#pragma once

// The purchase module's customer print exports, one line each: the export's name as the host binds
// it and the customer layout routine it forwards its arguments to. The layouts' declarations, the
// module's exports, the stand-in host's list of print exports and the export test are expanded
// from this one list, which includes nothing so that the module's public header can carry it:
//     #define DECLARA(exportName, layout) ...
//     NORVA_PURCHASE_PRINT_EXPORTS(DECLARA)
#define NORVA_PURCHASE_PRINT_EXPORTS(X)                                                                      \
    X(ex_imprime_nota_entrada_talvineo, ImprimeNotaEntradaTalvineo)                                          \
    X(ex_imprime_nota_entrada_mirvelo, ImprimeNotaEntradaMirvelo)                                            \
    X(ex_imprime_nota_entrada_quorbilt, ImprimeNotaEntradaQuorbilt)                                          \
    X(ex_ImprimeNotaEntradaPelunda, ImprimeNotaEntradaPelunda)                                               \
    X(ex_imprime_nota_entrada_zantorel, ImprimeNotaEntradaZantorel)                                          \
    X(ex_imprime_nota_entrada_brevisto, ImprimeNotaEntradaBrevisto)                                          \
    X(ex_imprime_nota_entrada_calundeCP, ImprimeNotaEntradaCalundeCP)                                        \
    X(ex_imprime_nota_entrada_norbesca_tolvessa, ImprimeNotaEntradaNorbescaTolvessa)                         \
    X(ex_imprime_nota_entrada_norbesca_marundi, ImprimeNotaEntradaNorbescaMarundi)                           \
    X(ex_imprime_nota_entrada_norbesca_cobrelli, ImprimeNotaEntradaNorbescaCobrelli)                         \
    X(ex_imprime_nota_entrada_norbesca_vantessa, ImprimeNotaEntradaNorbescaVantessa)                         \
    X(ex_imprime_nota_entrada_norbesca_continuo, ImprimeNotaEntradaNorbescaContinuo)                         \
    X(ex_imprime_nota_entrada_norbesca, ImprimeNotaEntradaNorbesca)                                          \
    X(ex_ImprimeNotaEntradaDitreviaNovo, ImprimeNotaEntradaDitreviaNovo)                                     \
    X(ex_imprime_nota_entrada_ditrevia, ImprimeNotaEntradaDitrevia)                                          \
    X(ex_ImpressaoNotaEntradaSolvantaFerquine, ImprimeNotaEntradaSolvantaFerquine)                           \
    X(ex_imprime_nota_entrada_vescolar, ImprimeNotaEntradaVescolar)                                          \
    X(ex_ImpressaoNotaEntradaLumbrisa, ImprimeNotaEntradaLumbrisa)
