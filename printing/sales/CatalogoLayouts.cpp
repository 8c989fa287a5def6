#include "printing/sales/CatalogoLayouts.h"

#include "printing/sales/GuiaNorbesca.h"
#include "printing/sales/LayoutsCertificado.h"

namespace {

struct LayoutConstruido {
    const char* nome;
    void (*imprime)(ChamadaCertificado& chamada);
};

const LayoutConstruido kConstruidos[] = {
    { "ImprimeGuiaTransitoNorbesca", [](ChamadaCertificado& c) { ImprimeGuiaNorbesca(c, kGuiaNorbesca); } },
    { "ImprimeGuiaTransitoNorbescaCobrelli",
        [](ChamadaCertificado& c) { ImprimeGuiaNorbesca(c, kGuiaNorbescaCobrelli); } },
    { "ImprimeGuiaTransitoNorbescaDravo",
        [](ChamadaCertificado& c) { ImprimeGuiaNorbesca(c, kGuiaNorbescaDravo); } },
};

} // namespace

void ExecutaLayout(const QString& nome, ChamadaCertificado& chamada)
{
    for (const LayoutConstruido& l : kConstruidos)
        if (nome == QLatin1String(l.nome)) {
            l.imprime(chamada);
            return;
        }
    throw LayoutIndisponivel(nome);
}
