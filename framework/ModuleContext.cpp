#include "framework/ModuleContext.h"

#include <utility>

#include "frame/DataModule_Library.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Erro.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HostScript.h"

namespace {

ModuleContext* g_current = nullptr;

// Clears the global, then frees the object it pointed to.
template<typename T> void release(T*& global, std::unique_ptr<T>& object)
{
    global = nullptr;
    object.reset();
}

} // namespace

ModuleContext::ModuleContext(std::shared_ptr<const db::ConnectionFactory> connections)
{
    ui::Application& app = ui::application();
    m_lookup = std::make_unique<TF_PesquisaGlobal>(&app);
    m_lookup2 = std::make_unique<TF_PesquisaGlobal2>(&app);
    m_lookup5 = std::make_unique<TF_PesquisaGlobal5>(&app);
    m_lookup5Report = new TF_PesquisaGlobal5Report(&app);
    m_errorForm = std::make_unique<TF_Erro>(&app);
    m_dataModule = std::make_unique<TDataModule_Library>(&app);
    m_dataModule->DefineFabricaConexao(std::move(connections));

    F_PesquisaGlobal = m_lookup.get();
    F_PesquisaGlobal2 = m_lookup2.get();
    F_PesquisaGlobal5 = m_lookup5.get();
    F_PesquisaGlobal5Report = m_lookup5Report;
    F_Erro = m_errorForm.get();
    DataModule_Library = m_dataModule.get();
    m_previous = std::exchange(g_current, this);
}

ModuleContext::~ModuleContext()
{
    g_current = m_previous;
    if (m_hostScript)
        ui::detachHostScript();
    m_errorHandler.reset();
    release(F_PesquisaGlobal, m_lookup);
    release(F_PesquisaGlobal2, m_lookup2);
    release(F_PesquisaGlobal5, m_lookup5);
    release(F_Erro, m_errorForm);
    release(DataModule_Library, m_dataModule);
}

ModuleContext* ModuleContext::current()
{
    return g_current;
}

db::Database& ModuleContext::database()
{
    return m_dataModule->Database1;
}

ui::DialogHost& ModuleContext::dialogs()
{
    return ui::dialogHost();
}

ui::ModalHost& ModuleContext::modalForms()
{
    return ui::modalHost();
}

QDateTime ModuleContext::now() const
{
    return ui::Now();
}

void ModuleContext::installErrorHandler()
{
    m_errorHandler.reset();
    TF_Erro* errorForm = m_errorForm.get();
    m_errorHandler.emplace([errorForm](const std::exception& E) { errorForm->Translate(nullptr, E); });
}

bool ModuleContext::followHostScript()
{
    m_hostScript = ui::attachHostScript();
    return m_hostScript;
}
