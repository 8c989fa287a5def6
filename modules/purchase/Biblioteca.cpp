#include "modules/purchase/Biblioteca.h"

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <utility>

#include "edoc/server/U_eDoc.h"
#include "frame/Configuracao.h"
#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "framework/ModuleContext.h"
#include "integrations/api/U_MapeamentoBoleto.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Connection.h"
#include "platform/db/qtsql/QtSqlConnectionFactory.h"
#include "platform/fiscal/Component.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

namespace purchase {

namespace {

// Created by the start-up block and destroyed by LibExit. A context the host never unbinds is left
// to the end of the process, as the forms the application object owns are.
ModuleContext* g_contexto = nullptr;

// The hand-over's "LANGUAGE": 1 Portuguese, 2 Spanish, 3 English; anything else Portuguese.
int IdiomaDosParametros(const db::Lines& parametros)
{
    bool numero = false;
    const int idioma = parametros.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&numero);
    return numero && idioma >= i18n::Portuguese && idioma <= i18n::English ? idioma : int(i18n::Portuguese);
}

ModuleContext& contexto()
{
    StartUp();
    return *g_contexto;
}

void reporta(std::exception_ptr erro) noexcept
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
        std::fprintf(stderr, "P71503_KT38716: %s\n", e.what());
    } catch (...) {
    }
}

} // namespace

void Entrada(const std::function<void()>& trabalho) noexcept
{
    try {
        StartUp();
        trabalho();
    } catch (...) {
        reporta(std::current_exception());
    }
}

void StartUp()
{
    if (g_contexto)
        return;
    auto connections = std::make_shared<db::qtsql::QtSqlConnectionFactory>(&DriverBancoDados);
    auto novo = std::make_unique<ModuleContext>(std::move(connections));
    text::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    RegistraGerenciadorServidor();
    g_contexto = novo.release();
}

ModuleContext* Contexto()
{
    return g_contexto;
}

void DBSync(db::Connection* host)
{
    ModuleContext& modulo = contexto();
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

void AbreNotaEntrada(bool modal)
{
    F_Nota_Entrada_Novo = new TF_Nota_Entrada_Novo(&ui::application());
    const QDateTime servidor = RetornaDataHoraServidor();
    const QDateTime local = ui::Now();
    if (!modal) {
        F_Nota_Entrada_Novo->Show();
        return;
    }
    // Freed when this call ends, also when the showing fails.
    std::unique_ptr<TF_Nota_Entrada_Novo> form(F_Nota_Entrada_Novo);
    if (!servidor.isValid()) {
        ui::MessageDlg(
            QStringLiteral("Não foi possível ler a data e hora do servidor."), ui::mtError, ui::mbOK);
        return;
    }
    constexpr qint64 tresHoras = 3 * 60 * 60 * 1000;
    const qint64 diferenca = local.msecsTo(servidor);
    if (diferenca > tresHoras || diferenca < -tresHoras) {
        ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            ui::mtWarning, ui::mbOK);
        return;
    }
    form->ShowModal();
}

void LibExit()
{
    LiberaMapeamentosBoleto();
    delete std::exchange(g_contexto, nullptr);
}

} // namespace purchase
