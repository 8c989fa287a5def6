#include "framework/VinculoModulo.h"

#include <cstdio>
#include <dlfcn.h>
#include <utility>

#include "frame/Configuracao.h"
#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "framework/ModuleContext.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Connection.h"
#include "platform/db/qtsql/QtSqlConnectionFactory.h"
#include "platform/fiscal/Component.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"

namespace vinculo {

namespace {

// The hand-over's "LANGUAGE": 1 Portuguese, 2 Spanish, 3 English; anything else Portuguese.
int IdiomaDosParametros(const db::Lines& parametros)
{
    bool numero = false;
    const int idioma = parametros.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&numero);
    return numero && idioma >= i18n::Portuguese && idioma <= i18n::English ? idioma : int(i18n::Portuguese);
}

void reporta(const char* biblioteca, std::exception_ptr erro) noexcept
{
    try {
        ui::application().handleException(erro);
        return;
    } catch (...) {
    }
    // Not even the application object can be had (the process runs another kind of Qt
    // application): the text goes to standard error, the one place left.
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", biblioteca, e.what());
    } catch (...) {
    }
}

} // namespace

void Entrada(const char* biblioteca, const std::function<void()>& inicia,
    const std::function<void()>& trabalho) noexcept
{
    try {
        inicia();
        trabalho();
    } catch (...) {
        reporta(biblioteca, std::current_exception());
    }
}

std::unique_ptr<ModuleContext> CriaContexto()
{
    auto connections = std::make_shared<db::qtsql::QtSqlConnectionFactory>(&DriverBancoDados);
    auto novo = std::make_unique<ModuleContext>(std::move(connections));
    text::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    return novo;
}

void SincronizaBanco(ModuleContext& modulo, db::Connection* host)
{
    // In the stand-in host's unattended runs the dialogs, forms and clock follow its scenario, also
    // for a failure of this call.
    modulo.followHostScript();
    if (!host)
        throw core::ModuleError(QStringLiteral("DBSync: nenhuma conexão de banco de dados foi entregue."));
    ui::ensureQt();
    modulo.installErrorHandler();

    db::Database& database = modulo.database();
    database.CloseDataSets();
    database.Close();
    database.Attach(*host);
    QString parametros;
    LeParametrosSessaoBDE(parametros);
    database.Detach();
    database.Params().SetText(parametros);
    database.Attach(*host);
    modulo.dataModule().siLangDispatcher_Main.SetActiveLanguage(IdiomaDosParametros(database.Params()));

    // The module's own connections: through the stand-in host's factory, when it offers one, in
    // place of the Qt SQL driver's.
    using ConnectionsOffer = void*();
    if (auto* offer = reinterpret_cast<ConnectionsOffer*>(dlsym(RTLD_DEFAULT, "NorvaHostConnections"))) {
        if (void* offered = offer())
            modulo.dataModule().DefineFabricaConexao(
                std::shared_ptr<const db::ConnectionFactory>(static_cast<db::ConnectionFactory*>(offered)));
    }

    // The fiscal components: the stand-in host's, when it offers them. Otherwise the factory stays
    // as it is (none: a fiscal call fails naming the missing set-up).
    using FiscalOffer = void*();
    if (auto* offer = reinterpret_cast<FiscalOffer*>(dlsym(RTLD_DEFAULT, "NorvaHostFiscal"))) {
        if (void* offered = offer())
            fiscal::installFactory(
                std::unique_ptr<fiscal::ComponentFactory>(static_cast<fiscal::ComponentFactory*>(offered)));
    }
}

} // namespace vinculo
