#include "modules/purchase/Biblioteca.h"
#include "modules/purchase/P71503_KT38716.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

// Loading the library runs none of this: the start-up block runs inside the first call.

void DBSync(void* /*ignored1*/, void* databaseHandle, void* /*ignored3*/) noexcept
{
    purchase::Entrada([&] { purchase::DBSync(static_cast<db::Connection*>(databaseHandle)); });
}

void LibExit() noexcept
{
    purchase::Entrada([] { purchase::LibExit(); });
}

void Ex_F_Nota_Entrada_Novo(void* /*ignored*/, bool modal) noexcept
{
    purchase::Entrada([&] { purchase::AbreNotaEntrada(modal); });
}

// Each print export forwards its arguments, unchanged, to its customer layout.
#define NORVA_DEFINE_PRINT_EXPORT(exportName, layout)                                                        \
    void exportName(QObject* owner, dotmatrix::Printer* printer, double notaEntrada) noexcept                \
    {                                                                                                        \
        purchase::Entrada([&] { layout(owner, printer, notaEntrada); });                                     \
    }
NORVA_PURCHASE_PRINT_EXPORTS(NORVA_DEFINE_PRINT_EXPORT)
#undef NORVA_DEFINE_PRINT_EXPORT
