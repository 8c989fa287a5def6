#include "modules/purchase/Biblioteca.h"
#include "platform/db/Connection.h"
#include "workbench/GerenciadorEdocAbas.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchForm.h"

// The workbench starts, binds and unbinds as the purchase module does, with the same start-up
// block, so that its roads meet the module's database, settings, script and fiscal components.

void DBSync(void* /*ignored1*/, void* databaseHandle, void* /*ignored3*/) noexcept
{
    purchase::Entrada([&] { purchase::DBSync(static_cast<db::Connection*>(databaseHandle)); });
}

void LibExit() noexcept
{
    purchase::Entrada([] { purchase::LibExit(); });
}

void Ex_Workbench(void* /*ignored*/, bool modal) noexcept
{
    purchase::Entrada([&] { AbreWorkbench(modal); });
}

void Ex_Gerenciador_eDoc(void* /*ignored*/, bool /*modal*/) noexcept
{
    purchase::Entrada([] { AbreGerenciadorEdoc(); });
}
