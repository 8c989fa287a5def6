#include "framework/ModuleContext.h"

#include <utility>

#include "frame/DataModule_Library.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Erro.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HostScript.h"

namespace {

ModuleContext* g_atual = nullptr;

// Clears the global, then frees the object it pointed to.
template<typename T> void libera(T*& global, std::unique_ptr<T>& objeto)
{
    global = nullptr;
    objeto.reset();
}

} // namespace

ModuleContext::ModuleContext(std::shared_ptr<const db::ConnectionFactory> conexoes)
{
    ui::Application& app = ui::application();
    m_pesquisaGlobal = std::make_unique<TF_PesquisaGlobal>(&app);
    m_pesquisaGlobal2 = std::make_unique<TF_PesquisaGlobal2>(&app);
    m_pesquisaGlobal5 = std::make_unique<TF_PesquisaGlobal5>(&app);
    m_pesquisaGlobal5Report = new TF_PesquisaGlobal5Report(&app);
    m_erro = std::make_unique<TF_Erro>(&app);
    m_dataModule = std::make_unique<TDataModule_Library>(&app);
    m_dataModule->DefineFabricaConexao(std::move(conexoes));

    F_PesquisaGlobal = m_pesquisaGlobal.get();
    F_PesquisaGlobal2 = m_pesquisaGlobal2.get();
    F_PesquisaGlobal5 = m_pesquisaGlobal5.get();
    F_PesquisaGlobal5Report = m_pesquisaGlobal5Report;
    F_Erro = m_erro.get();
    DataModule_Library = m_dataModule.get();
    m_anterior = std::exchange(g_atual, this);
}

ModuleContext::~ModuleContext()
{
    g_atual = m_anterior;
    if (m_roteiroHost)
        ui::detachHostScript();
    m_tratadorErros.reset();
    libera(F_PesquisaGlobal, m_pesquisaGlobal);
    libera(F_PesquisaGlobal2, m_pesquisaGlobal2);
    libera(F_PesquisaGlobal5, m_pesquisaGlobal5);
    libera(F_Erro, m_erro);
    libera(DataModule_Library, m_dataModule);
}

ModuleContext* ModuleContext::atual()
{
    return g_atual;
}

db::Database& ModuleContext::database()
{
    return m_dataModule->Database1;
}

ui::DialogHost& ModuleContext::dialogos()
{
    return ui::dialogHost();
}

ui::ModalHost& ModuleContext::formularios()
{
    return ui::modalHost();
}

QDateTime ModuleContext::agora() const
{
    return ui::Now();
}

void ModuleContext::instalaTratadorErros()
{
    m_tratadorErros.reset();
    TF_Erro* erro = m_erro.get();
    m_tratadorErros.emplace([erro](const std::exception& E) { erro->Translate(nullptr, E); });
}

bool ModuleContext::assumeRoteiroHost()
{
    m_roteiroHost = ui::attachHostScript();
    return m_roteiroHost;
}
