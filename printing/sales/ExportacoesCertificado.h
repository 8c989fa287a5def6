#pragma once

// The sales module's certificate and guide print exports, one line each: the export's name as the
// host and the configuration name it, the customer layout it forwards its argument to, and the
// class of the host form that layout reads (ClasseCertificado). The layouts' declarations, the
// module's exports, its lookup by name, the stand-in host's list and the export test are expanded
// from this one list, which includes nothing so that the module's public header can carry it:
//     #define DECLARA(exportName, layout, classe) ...
//     NORVA_SALES_CERTIFICATE_EXPORTS(DECLARA)
#define NORVA_SALES_CERTIFICATE_EXPORTS(X)                                                                   \
    X(ex_impressao_certificado_sanitario_avulso_ostravel, ImprimeCertificadoSanitarioAvulsoOstravel,         \
        InspecaoAvulsa)                                                                                      \
    X(ex_impressao_certificado_sanitario_lintarro, ImprimeCertificadoSanitarioLintarro, Inspecao)            \
    X(ex_impressao_certificado_sanitario_lintarronorte, ImprimeCertificadoSanitarioLintarroNorte, Inspecao)  \
    X(ex_impressao_certificado_sanitario_ostravel, ImprimeCertificadoSanitarioOstravel, Inspecao)            \
    X(ex_impressao_certificado_sanitario_celtrine, ImprimeCertificadoSanitarioCeltrine, Inspecao)            \
    X(ex_impressao_certificado_sanitario_norbesca, ImprimeCertificadoSanitarioNorbesca, Inspecao)            \
    X(ex_impressao_certificado_sanitario_norbesca_cobrelli, ImprimeCertificadoSanitarioNorbescaCobrelli,     \
        Inspecao)                                                                                            \
    X(ex_impressao_certificado_sanitario_norbesca_tolvessa, ImprimeCertificadoSanitarioNorbescaTolvessa,     \
        Inspecao)                                                                                            \
    X(ex_ImpressaoCertificadoSanitarioNorbescaDravo, ImprimeCertificadoSanitarioNorbescaDravo, Inspecao)     \
    X(ex_impressao_certificado_sanitario_calunde, ImprimeCertificadoSanitarioCalunde, Inspecao)              \
    X(ex_impressao_certificado_sanitario_calunde_para, ImprimeCertificadoSanitarioCalundePara, Inspecao)     \
    X(ex_impressao_certificado_sanitario_zantorel, ImprimeCertificadoSanitarioZantorel, Inspecao)            \
    X(ex_impressao_certificado_sanitario_kurvela, ImprimeCertificadoSanitarioKurvela, Inspecao)              \
    X(ex_impressao_certificado_sanitario_orquendo, ImprimeCertificadoSanitarioOrquendo, Inspecao)            \
    X(ex_impressao_certificado_sanitario_pivanto, ImprimeCertificadoSanitarioPivanto, Inspecao)              \
    X(ex_impressao_certificado_sanitario_mendraxa, ImprimeCertificadoSanitarioMendraxa, Inspecao)            \
    X(ex_impressao_certificado_sanitario_skeldavor, ImprimeCertificadoSanitarioSkeldavor, Inspecao)          \
    X(ex_impressao_certificado_sanitario_pimbor_alimentos, ImprimeCertificadoSanitarioPimborAlimentos,       \
        Inspecao)                                                                                            \
    X(ex_impressao_guia_transito_avulso_ostravel, ImprimeGuiaTransitoAvulsoOstravel, InspecaoAvulsa)         \
    X(ex_impressao_guia_transito_lintarro, ImprimeGuiaTransitoLintarro, Inspecao)                            \
    X(ex_impressao_guia_transito_lintarronorte, ImprimeGuiaTransitoLintarroNorte, Inspecao)                  \
    X(ex_impressao_guia_transito_gomblera, ImprimeGuiaTransitoGomblera, Inspecao)                            \
    X(ex_impressao_guia_transito_ostravelbeef, ImprimeGuiaTransitoOstravelBeef, Inspecao)                    \
    X(ex_ImpressaoGuiaTransitoCeltrine, ImprimeGuiaTransitoCeltrine, Inspecao)                               \
    X(ex_impressao_guia_transito_ditrevia, ImprimeGuiaTransitoDitrevia, Inspecao)                            \
    X(ex_impressao_guia_transito_norbesca, ImprimeGuiaTransitoNorbesca, Inspecao)                            \
    X(ex_impressao_guia_transito_norbesca_cobrelli, ImprimeGuiaTransitoNorbescaCobrelli, Inspecao)           \
    X(ex_ImpressaoGuiaTransitoNorbescaDravo, ImprimeGuiaTransitoNorbescaDravo, Inspecao)                     \
    X(ex_impressao_guia_transito_gessaldo, ImprimeGuiaTransitoGessaldo, Inspecao)                            \
    X(ex_impressao_guia_transito_calunde, ImprimeGuiaTransitoCalunde, Inspecao)                              \
    X(ex_impressao_guia_transito_calunde_para, ImprimeGuiaTransitoCalundePara, Inspecao)                     \
    X(ex_ImpressaoGuiaTransitoMirvelo, ImprimeGuiaTransitoMirvelo, Inspecao)                                 \
    X(ex_impressao_guia_transito_mirvelo_brumeira, ImprimeGuiaTransitoMirveloBrumeira, Inspecao)             \
    X(ex_impressao_guia_transito_dravo, ImprimeGuiaTransitoDravo, Inspecao)                                  \
    X(ex_impressao_guia_transito_orquendo, ImprimeGuiaTransitoOrquendo, Inspecao)                            \
    X(ex_impressao_guia_transito_mendraxa, ImprimeGuiaTransitoMendraxa, Inspecao)                            \
    X(ex_impressao_guia_transito_skeldavor, ImprimeGuiaTransitoSkeldavor, Inspecao)                          \
    X(ex_impressao_guia_transito_pimbor_alimentos, ImprimeGuiaTransitoPimborAlimentos, Inspecao)
