#include "modules/sales/Biblioteca.h"
#include "modules/sales/P71503_KT38716_2.h"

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
