#include "modules/sales/Biblioteca.h"

#include <utility>

#include "edoc/documents/DialogosGerenciador.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc.h"
#include "framework/FormularioPrincipal.h"
#include "framework/ModuleContext.h"
#include "framework/VinculoModulo.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Application.h"
#include "sales/PesquisaGlobalXE.h"
#include "sales/invoices/U_NotasFiscais.h"

namespace sales {

namespace {

// Created by the start-up block and destroyed by LibExit.
ModuleContext* g_contexto = nullptr;
// Whether the host handed its connection over to this context.
bool g_vinculado = false;

} // namespace

void Entrada(const std::function<void()>& trabalho) noexcept
{
    vinculo::Entrada("P71503_KT38716_2", &StartUp, trabalho);
}

void StartUp()
{
    if (g_contexto)
        return;
    std::unique_ptr<ModuleContext> novo = vinculo::CriaContexto();
    RegistraPesquisaGlobalXE(*novo);
    // The list's "e&Doc" opens the server variant's manager.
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
    StartUp();
    g_vinculado = false;
    vinculo::SincronizaBanco(*g_contexto, host);
    g_vinculado = true;
}

void AbreNotasFiscais(bool modal)
{
    if (!g_vinculado)
        throw core::ModuleError(QStringLiteral(
            "O módulo de vendas não está ligado ao banco de dados: o sistema não chamou DBSync."));
    // One list at a time: the list and its detail form share their form variables.
    if (F_NotasFiscais && F_NotasFiscais->Showing()) {
        F_NotasFiscais->Show();
        F_NotasFiscais->BringToFront();
        return;
    }
    delete F_NotasFiscais;
    F_NotasFiscais = new TF_NotasFiscais(&ui::application());
    ExibeFormularioPrincipal(F_NotasFiscais, modal);
}

void LibExit()
{
    g_vinculado = false;
    delete F_NotasFiscais;
    delete std::exchange(g_contexto, nullptr);
}

} // namespace sales
