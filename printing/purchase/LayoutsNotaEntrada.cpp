#include "printing/purchase/LayoutsNotaEntrada.h"

// Each customer layout this build does not carry says so by its name; the single-page layouts are
// in LayoutsPaginaUnica.cpp and LayoutsClienteLista.cpp.

LayoutIndisponivel::LayoutIndisponivel(const QString& layout)
    : core::ModuleError(QStringLiteral("Layout de impressão não disponível: ") + layout)
{
}

#define NORVA_DEFINE_LAYOUT(layout)                                                                          \
    void layout(QObject*, dotmatrix::Printer*, double)                                                       \
    {                                                                                                        \
        throw LayoutIndisponivel(QStringLiteral(#layout));                                                   \
    }
NORVA_DEFINE_LAYOUT(ImprimeNotaEntradaNorbescaTolvessa)
NORVA_DEFINE_LAYOUT(ImprimeNotaEntradaNorbescaCobrelli)
NORVA_DEFINE_LAYOUT(ImprimeNotaEntradaNorbescaContinuo)
NORVA_DEFINE_LAYOUT(ImprimeNotaEntradaSolvantaFerquine)
#undef NORVA_DEFINE_LAYOUT
