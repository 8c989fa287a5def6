#include "modules/purchase/Biblioteca.h"

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Erro.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HostScript.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

#include <memory>
#include <utility>

namespace purchase {

namespace {

// The hand-over's "LANGUAGE": 1 Portuguese, 2 Spanish, 3 English; anything else Portuguese.
int IdiomaDosParametros(const db::Lines& parametros)
{
    bool numero = false;
    const int idioma = parametros.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&numero);
    return numero && idioma >= i18n::Portuguese && idioma <= i18n::English ? idioma : int(i18n::Portuguese);
}

} // namespace

void StartUp()
{
    ui::Application& app = ui::application();
    F_PesquisaGlobal = new TF_PesquisaGlobal(&app);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(&app);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(&app);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(&app);
    F_Erro = new TF_Erro(&app);
    DataModule_Library = new TDataModule_Library(&app);
    text::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void DBSync(db::Connection* host)
{
    if (!host)
        throw db::Error(QStringLiteral("DBSync: nenhuma conexão de banco de dados foi entregue."));
    ui::ensureQt();
    // Every error a handler of the module's forms lets escape is shown by the error form.
    ui::application().OnException = [](const std::exception& E) {
        if (F_Erro)
            F_Erro->Translate(nullptr, E);
    };
    // In the stand-in host's unattended runs the dialogs, forms and clock follow its scenario.
    ui::attachHostScript();

    db::Database& database = DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    database.Attach(*host);
    QString parametros;
    LeParametrosSessaoBDE(parametros);
    database.Detach();
    database.Params().SetText(parametros);
    database.Attach(*host);
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(IdiomaDosParametros(database.Params()));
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
    constexpr qint64 tresHoras = 3 * 60 * 60 * 1000;
    const qint64 diferenca = local.msecsTo(servidor);
    if (diferenca > tresHoras || diferenca < -tresHoras) {
        ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), ui::mtWarning,
            ui::mbOK);
        return;
    }
    form->ShowModal();
}

void LibExit()
{
    // The multiple-selection dialog stays with the application object.
    delete std::exchange(F_PesquisaGlobal, nullptr);
    delete std::exchange(F_PesquisaGlobal2, nullptr);
    delete std::exchange(F_PesquisaGlobal5, nullptr);
    delete std::exchange(F_Erro, nullptr);
    delete std::exchange(DataModule_Library, nullptr);
    ui::detachHostScript();
}

} // namespace purchase
