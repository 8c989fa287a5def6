/*
 * Turns the name of a layout routine into the call that prints it. A constant table pairs each
 * name with a small function that hands the caller's ChamadaCertificado to one of six drawing
 * routines, together with the layout entry that routine is to follow. ExecutaLayout searches the
 * table, runs the first row whose name matches and returns, or throws when no row does. A new
 * layout therefore becomes reachable by adding a row here.
 */
#include "printing/sales/CatalogoLayouts.h"

#include "printing/sales/Avulsos.h"
#include "printing/sales/CorpoFixo.h"
#include "printing/sales/CorpoRodape.h"
#include "printing/sales/FamiliaLintarro.h"
#include "printing/sales/FamiliaNorbesca.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/PaginaPropria.h"

namespace {

// One row of the table. The function has the signature of LayoutCertificado, so a row can be run
// without knowing which drawing routine stands behind it.
struct LayoutConstruido {
    const char* nome;
    // A plain function pointer, so the lambdas below can capture nothing. Each names its layout
    // entry inside its body and reads it only when called, which keeps the table independent of
    // the order in which other source files initialise their entries.
    void (*imprime)(ChamadaCertificado& chamada);
};

// The name does not tell which routine draws: the Kurvela, Pivanto and Gomblera rows go through
// ImprimeNorbesca, and the Ostravel layouts are split between ImprimeLintarro and, for the
// standalone pair, ImprimeAvulso. The standalone rows need a call that executa checked for
// ClasseCertificado::InspecaoAvulsa; the table does not record the form class.
const LayoutConstruido kConstruidos[] = {
    { "ImprimeGuiaTransitoNorbesca", [](ChamadaCertificado& c) { ImprimeNorbesca(c, kGuiaNorbesca); } },
    { "ImprimeGuiaTransitoNorbescaCobrelli",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kGuiaNorbescaCobrelli); } },
    { "ImprimeGuiaTransitoNorbescaDravo",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kGuiaNorbescaDravo); } },
    { "ImprimeCertificadoSanitarioNorbesca",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kCertificadoNorbesca); } },
    { "ImprimeCertificadoSanitarioNorbescaCobrelli",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kCertificadoNorbescaCobrelli); } },
    { "ImprimeCertificadoSanitarioNorbescaTolvessa",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kCertificadoNorbescaTolvessa); } },
    { "ImprimeCertificadoSanitarioNorbescaDravo",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kCertificadoNorbescaDravo); } },
    { "ImprimeCertificadoSanitarioKurvela",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kCertificadoKurvela); } },
    { "ImprimeCertificadoSanitarioPivanto",
        [](ChamadaCertificado& c) { ImprimeNorbesca(c, kCertificadoPivanto); } },
    { "ImprimeGuiaTransitoGomblera", [](ChamadaCertificado& c) { ImprimeNorbesca(c, kGuiaGomblera); } },
    { "ImprimeCertificadoSanitarioAvulsoOstravel",
        [](ChamadaCertificado& c) { ImprimeAvulso(c, kCertificadoAvulsoOstravel); } },
    { "ImprimeGuiaTransitoAvulsoOstravel",
        [](ChamadaCertificado& c) { ImprimeAvulso(c, kGuiaAvulsaOstravel); } },
    { "ImprimeGuiaTransitoLintarro", [](ChamadaCertificado& c) { ImprimeLintarro(c, kGuiaLintarro); } },
    { "ImprimeGuiaTransitoOstravelBeef", [](ChamadaCertificado& c) { ImprimeLintarro(c, kGuiaOstravel); } },
    { "ImprimeCertificadoSanitarioOstravel",
        [](ChamadaCertificado& c) { ImprimeLintarro(c, kCertificadoOstravel); } },
    { "ImprimeCertificadoSanitarioLintarro",
        [](ChamadaCertificado& c) { ImprimeLintarro(c, kCertificadoLintarro); } },
    { "ImprimeCertificadoSanitarioLintarroNorte",
        [](ChamadaCertificado& c) { ImprimeLintarro(c, kCertificadoLintarroNorte); } },
    { "ImprimeGuiaTransitoLintarroNorte",
        [](ChamadaCertificado& c) { ImprimeLintarro(c, kGuiaLintarroNorte); } },
    { "ImprimeCertificadoSanitarioCeltrine",
        [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kCertificadoCeltrine); } },
    { "ImprimeGuiaTransitoCeltrine", [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kGuiaCeltrine); } },
    { "ImprimeCertificadoSanitarioSkeldavor",
        [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kCertificadoSkeldavor); } },
    { "ImprimeCertificadoSanitarioPimborAlimentos",
        [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kCertificadoPimbor); } },
    { "ImprimeGuiaTransitoMirveloBrumeira",
        [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kGuiaMirveloBrumeira); } },
    { "ImprimeGuiaTransitoOrquendo", [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kGuiaOrquendo); } },
    { "ImprimeCertificadoSanitarioOrquendo",
        [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kCertificadoOrquendo); } },
    { "ImprimeGuiaTransitoSkeldavor", [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kGuiaSkeldavor); } },
    { "ImprimeGuiaTransitoPimborAlimentos", [](ChamadaCertificado& c) { ImprimeCorpoFixo(c, kGuiaPimbor); } },
    { "ImprimeGuiaTransitoMirvelo", [](ChamadaCertificado& c) { ImprimeCorpo(c, kGuiaMirvelo); } },
    { "ImprimeGuiaTransitoDravo", [](ChamadaCertificado& c) { ImprimeCorpo(c, kGuiaDravo); } },
    { "ImprimeGuiaTransitoMendraxa", [](ChamadaCertificado& c) { ImprimeCorpo(c, kGuiaMendraxa); } },
    { "ImprimeCertificadoSanitarioMendraxa",
        [](ChamadaCertificado& c) { ImprimeCorpo(c, kCertificadoMendraxa); } },
    { "ImprimeCertificadoSanitarioCalunde",
        [](ChamadaCertificado& c) { pagina::Imprime(c, kCertificadoCalunde); } },
    { "ImprimeCertificadoSanitarioCalundePara",
        [](ChamadaCertificado& c) { pagina::Imprime(c, kCertificadoCalundePara); } },
    { "ImprimeGuiaTransitoCalunde", [](ChamadaCertificado& c) { pagina::Imprime(c, kGuiaCalunde); } },
    { "ImprimeGuiaTransitoCalundePara", [](ChamadaCertificado& c) { pagina::Imprime(c, kGuiaCalundePara); } },
    { "ImprimeGuiaTransitoDitrevia", [](ChamadaCertificado& c) { pagina::Imprime(c, kGuiaDitrevia); } },
    { "ImprimeGuiaTransitoGessaldo", [](ChamadaCertificado& c) { pagina::Imprime(c, kGuiaGessaldo); } },
    { "ImprimeCertificadoSanitarioZantorel",
        [](ChamadaCertificado& c) { pagina::Imprime(c, kCertificadoZantorel); } },
};

} // namespace

void ExecutaLayout(const QString& nome, ChamadaCertificado& chamada)
{
    // Exact, case-sensitive comparison in table order: a name with a stray blank matches nothing,
    // and of two rows with the same name only the first would run.
    for (const LayoutConstruido& l : kConstruidos)
        if (nome == QLatin1String(l.nome)) {
            // "ImprimeGuiaTransitoGomblera", for example, ends up as ImprimeNorbesca(c,
            // kGuiaGomblera). The return after it keeps a finished print from going on to the
            // throw.
            l.imprime(chamada);
            return;
        }
    // Reached only after every row was compared, so at this point nothing has been printed and no
    // stamp has been collected by a layout.
    throw LayoutIndisponivel(nome);
}
