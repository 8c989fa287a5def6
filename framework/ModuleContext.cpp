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
template<typename T> void release(GlobalForm<T>& global, std::unique_ptr<T>& object)
{
    global.reset();
    object.reset();
}

// The form in `slot`, built owned by the application object when there is none yet.
template<typename T> T& built(std::unique_ptr<T>& slot)
{
    if (!slot)
        slot = std::make_unique<T>(&ui::application());
    return *slot;
}

// Points the global at the live context's getter, which builds the form on first use. Through the
// live context, so that a copy of the global kept past its context (a test's saved value) builds
// nothing.
template<typename T, T& (ModuleContext::*Getter)()> void buildOnFirstUse(GlobalForm<T>& global)
{
    global.buildOnFirstUse([]() -> T* {
        ModuleContext* context = ModuleContext::current();
        return context ? &(context->*Getter)() : nullptr;
    });
}

} // namespace

ModuleContext::ModuleContext(std::shared_ptr<const db::ConnectionFactory> connections)
{
    m_dataModule = std::make_unique<TDataModule_Library>(&ui::application());
    m_dataModule->DefineFabricaConexao(std::move(connections));

    buildOnFirstUse<TF_PesquisaGlobal, &ModuleContext::lookup>(F_PesquisaGlobal);
    buildOnFirstUse<TF_PesquisaGlobal2, &ModuleContext::lookup2>(F_PesquisaGlobal2);
    buildOnFirstUse<TF_PesquisaGlobal5, &ModuleContext::lookup5>(F_PesquisaGlobal5);
    buildOnFirstUse<TF_PesquisaGlobal5Report, &ModuleContext::lookup5Report>(F_PesquisaGlobal5Report);
    buildOnFirstUse<TF_Erro, &ModuleContext::errorForm>(F_Erro);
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
    // The multiple-selection dialog, when it was built, stays with the application object.
    F_PesquisaGlobal5Report.reset(m_lookup5Report);
    for (const std::function<void()>& release : std::exchange(m_moduleDialogs, {}))
        release();
    release(F_Erro, m_errorForm);
    DataModule_Library = nullptr;
    m_dataModule.reset();
}

TF_Erro& ModuleContext::errorForm()
{
    return built(m_errorForm);
}

TF_PesquisaGlobal& ModuleContext::lookup()
{
    return built(m_lookup);
}

TF_PesquisaGlobal2& ModuleContext::lookup2()
{
    return built(m_lookup2);
}

TF_PesquisaGlobal5& ModuleContext::lookup5()
{
    return built(m_lookup5);
}

TF_PesquisaGlobal5Report& ModuleContext::lookup5Report()
{
    if (!m_lookup5Report)
        m_lookup5Report = new TF_PesquisaGlobal5Report(&ui::application());
    return *m_lookup5Report;
}

void ModuleContext::addModuleDialog(std::function<void()> release)
{
    m_moduleDialogs.push_back(std::move(release));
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
    m_errorHandler.emplace([this](const std::exception& E) { errorForm().Translate(nullptr, E); });
}

bool ModuleContext::followHostScript()
{
    m_hostScript = ui::attachHostScript();
    return m_hostScript;
}
