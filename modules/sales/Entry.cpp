#include "modules/sales/Biblioteca.h"
#include "modules/sales/P71503_KT38716_2.h"
#include "printing/sales/LayoutsCertificado.h"

// Loading the library runs none of this: the start-up block runs inside the first call.

void DBSync(void* /*ignored1*/, void* databaseHandle, void* /*ignored3*/) noexcept
{
    sales::Entrada([&] { sales::DBSync(static_cast<db::Connection*>(databaseHandle)); });
}

void LibExit() noexcept
{
    sales::Entrada([] { sales::LibExit(); });
}

void Ex_F_NotasFiscais(void* /*ignored*/, bool modal) noexcept
{
    sales::Entrada([&] { sales::AbreNotasFiscais(modal); });
}

// Each certificate and guide export hands its argument, unchanged, to its layout through the print
// frame, which refuses a missing form or one of the other class.
#define NORVA_DEFINE_CERTIFICATE_EXPORT(exportName, layout, classe)                                          \
    void exportName(HostFormRef* formulario) noexcept                                                        \
    {                                                                                                        \
        sales::Entrada([&] { ChamadaCertificado::executa(formulario, ClasseCertificado::classe, layout); }); \
    }
NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_DEFINE_CERTIFICATE_EXPORT)
#undef NORVA_DEFINE_CERTIFICATE_EXPORT
