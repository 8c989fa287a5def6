#include "modules/purchase/Biblioteca.h"

#include <utility>

#include "edoc/documents/DialogosGerenciador.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc.h"
#include "framework/FormularioPrincipal.h"
#include "framework/ModuleContext.h"
#include "framework/VinculoModulo.h"
#include "integrations/api/U_MapeamentoBoleto.h"
#include "platform/ui/Application.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

namespace purchase {

namespace {

// Created by the start-up block and destroyed by LibExit. A context the host never unbinds is left
// to the end of the process, as the forms the application object owns are.
ModuleContext* g_contexto = nullptr;

ModuleContext& contexto()
{
    StartUp();
    return *g_contexto;
}

} // namespace

void Entrada(const std::function<void()>& trabalho) noexcept
{
    vinculo::Entrada("P71503_KT38716", &StartUp, trabalho);
}

void StartUp()
{
    if (g_contexto)
        return;
    auto novo = vinculo::CriaContexto();
    RegistraGerenciadorServidor();
    RegistraGerenciadorNativo();
    // The template and certificate dialogs of the manager's documents buttons; the module offers no
    // certificate layouts of its own, so the certificate dialog says its layout is not at hand.
    RegistraDialogosGerenciador({});
    g_contexto = novo.release();
}

ModuleContext* Contexto()
{
    return g_contexto;
}

void DBSync(db::Connection* host)
{
    vinculo::SincronizaBanco(contexto(), host);
}

void AbreNotaEntrada(bool modal)
{
    F_Nota_Entrada_Novo = new TF_Nota_Entrada_Novo(&ui::application());
    ExibeFormularioPrincipal(F_Nota_Entrada_Novo, modal);
}

void LibExit()
{
    LiberaMapeamentosBoleto();
    delete std::exchange(g_contexto, nullptr);
}

} // namespace purchase
