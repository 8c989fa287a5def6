#include "printing/purchase/LayoutsNotaEntrada.h"

// Each customer layout this build does not carry says so by its name.

LayoutIndisponivel::LayoutIndisponivel(const QString& layout)
    : core::ModuleError(QStringLiteral("Layout de impressão não disponível: ") + layout)
{
}

#define NORVA_DEFINE_LAYOUT(exportName, layout)                                                              \
    void layout(QObject*, dotmatrix::Printer*, double)                                                       \
    {                                                                                                        \
        throw LayoutIndisponivel(QStringLiteral(#layout));                                                   \
    }
NORVA_PURCHASE_PRINT_EXPORTS(NORVA_DEFINE_LAYOUT)
#undef NORVA_DEFINE_LAYOUT
