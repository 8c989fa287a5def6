/*
 * Exercises a dialog that confirms a user and password by opening a second connection with the
 * main database's parameters. The fixture's connector stands in for the real login: it records the
 * parameters it receives and then accepts or refuses them, so a test can tell a refused login from
 * one that was never tried. Both connections speak to one scripted server, whose transcript shows
 * what was sent. The tests script the person's keys and clicks before ShowModal, which returns
 * once the dialog closes.
 */
#include "framework/U_Login_Confirmacao.h"

#include <map>

#include <QStringList>

#include "frame/DataModule_Library.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using ui::person::click;
using ui::person::fill;
using ui::person::press;

// One text serves a wrong password and an unreachable server alike, so the user is not told which
// it was.
const QString kRecusa = QStringLiteral("Senha e usuário não combinam !");

// The module's Data_Base attached to the host's session, and a connector that logs in to the same
// scripted server only with a known user and password.
class LoginConfirmation : public ::testing::Test {
protected:
    LoginConfirmation()
        : connection(server)
    {
        module.Database1.Attach(connection);
        // These are the parameters the dialog starts from. A login is expected to replace the user
        // and password and carry the server name and company over unchanged.
        module.Database1.Params().Assign(
            { "SERVER NAME=PRODUCAO", "USER NAME=NORVA", "PASSWORD=da-entrega", "DEFAULT COMPANY=3" });
        module.Database1.connector = [this](const db::Lines& params) -> std::unique_ptr<db::Connection> {
            // Stored before the check, so refused attempts are recorded too.
            parametros = params.List();
            const auto senha = senhas.find(params.Values("USER NAME"));
            // An unknown user and a wrong password raise the same error. The comparison is
            // case-sensitive, so the dialog must already have put both values in the stored case.
            if (senha == senhas.end() || senha->second != params.Values("PASSWORD"))
                throw db::Error("ORA-01017: invalid username/password; logon denied");
            // The new connection shares the server, so its statements land in the transcript that
            // the tests search.
            return std::make_unique<db::scripted::Connection>(server);
        };
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QString("NORVA") } });
        server.addResult("SELECT /\\*PRG #4760\\*/ \\* FROM DUAL", { { "DUMMY", FieldType::String } },
            { { QString("X") } });
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    }

    db::scripted::Server server;
    db::scripted::Connection connection;
    TDataModule_Library module { nullptr };
    // Declared after module, so it is destroyed before the object that the global points to.
    core::ScopedValue<TDataModule_Library*> usaModulo { DataModule_Library, &module };
    ui::ScriptedHost host;
    std::map<QString, QString> senhas { { "COMPRADOR", "segredo" } };
    // Stays empty until the connector is called, which makes it the evidence that no login was
    // attempted.
    QStringList parametros;
};

// The stored pair is COMPRADOR and segredo. Typing "comprador" and "SeGreDo" must still match, so
// the user name is raised to upper case and the password lowered before the login.
TEST_F(LoginConfirmation, AGoodLoginOpensASecondConnectionFromTheModulesParameters)
{
    TF_Login_Confirmacao f(nullptr);
    host.expectForm("TF_Login_Confirmacao", [&](ui::Form&) {
        EXPECT_EQ(f.Usuario.Text(), "NORVA");
        fill(f.Usuario, "comprador");
        press(f.Usuario, "Enter");
        // Enter in the user field neither moves the focus nor submits; the Enter in the password
        // field does.
        EXPECT_EQ(f.ActiveControl(), &f.Usuario);
        fill(f.Senha, "SeGreDo");
        press(f.Senha, "Enter");
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    host.verify();

    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(f.current_user, "COMPRADOR");
    EXPECT_EQ(parametros,
        QStringList(
            { "SERVER NAME=PRODUCAO", "USER NAME=COMPRADOR", "PASSWORD=segredo", "DEFAULT COMPANY=3" }));
    // Closing the dialog lets the connection go; nothing of the password stays behind.
    EXPECT_FALSE(f.Database_Login.Connected());
    EXPECT_TRUE(f.Database_Login.Params().Values("PASSWORD").isEmpty());
    EXPECT_TRUE(f.Senha.Text().isEmpty());
    // The test connection runs no session set-up.
    EXPECT_EQ(server.transcript().filter("ROLE", Qt::CaseInsensitive).size(), 0);
    // The password travels as a connection parameter and must not turn up in a statement.
    EXPECT_EQ(server.transcript().filter("segredo", Qt::CaseInsensitive).size(), 0);
    EXPECT_TRUE(module.Database1.Attached());
}

// The state after the refusal is checked inside the callback, while the dialog is still open: the
// password is emptied and takes the focus, ready for another try, and Esc then leaves.
TEST_F(LoginConfirmation, ABadLoginIsRefusedWithItsMessageAndTheDialogStaysOpen)
{
    TF_Login_Confirmacao f(nullptr);
    host.expectForm("TF_Login_Confirmacao", [&](ui::Form&) {
        fill(f.Usuario, "comprador");
        fill(f.Senha, "errada");
        click(f.B_OK);
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        EXPECT_FALSE(f.conectou);
        EXPECT_EQ(f.ActiveControl(), &f.Senha);
        EXPECT_TRUE(f.Senha.Text().isEmpty());
        EXPECT_TRUE(f.Database_Login.Params().Values("PASSWORD").isEmpty());
        press(f.Senha, "Esc");
    });
    host.expectMessage(kRecusa, ui::mrOk, ui::mtError);
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    host.verify();
    EXPECT_FALSE(f.conectou);
    EXPECT_TRUE(f.current_user.isEmpty());
}

// A valid password is typed before each exit, so what is tested is the way out and not the data.
TEST_F(LoginConfirmation, EveryWayOutButAGoodLoginLeavesItUnconfirmed)
{
    using Saida = std::function<void(TF_Login_Confirmacao&)>;
    const std::pair<const char*, Saida> saidas[] = {
        { "Cancela", [](TF_Login_Confirmacao& f) { click(f.B_Cancela); } },
        { "Esc in Usuario", [](TF_Login_Confirmacao& f) { press(f.Usuario, "Esc"); } },
        { "Esc in Senha", [](TF_Login_Confirmacao& f) { press(f.Senha, "Esc"); } },
        { "menu Cancel", [](TF_Login_Confirmacao& f) { f.BitBtn2.Click(); } },
        { "window closed", [](TF_Login_Confirmacao& f) { f.Close(); } },
    };
    for (const auto& [nome, sai] : saidas) {
        TF_Login_Confirmacao f(nullptr);
        host.expectForm("TF_Login_Confirmacao", [&](ui::Form&) {
            fill(f.Senha, "segredo");
            sai(f);
        });
        f.ShowModal();
        EXPECT_FALSE(f.conectou) << nome;
        // The list is shared by all passes and not reset between them, so a login attempted in an
        // earlier pass would still show here.
        EXPECT_TRUE(parametros.isEmpty()) << nome;
    }
    host.verify();
}

TEST_F(LoginConfirmation, TheUnreachableServerGetsTheSameMessage)
{
    // Without a connector there is nothing to open the second connection with, which plays the
    // unreachable server.
    module.Database1.connector = nullptr;
    TF_Login_Confirmacao f(nullptr);
    host.expectForm("TF_Login_Confirmacao", [&](ui::Form&) {
        fill(f.Senha, "segredo");
        press(f.Senha, "Enter");
        // The refusal leaves the dialog open, so the script has to cancel it for ShowModal to
        // return.
        click(f.B_Cancela);
    });
    host.expectMessage(kRecusa, ui::mrOk, ui::mtError);
    f.ShowModal();
    host.verify();
    EXPECT_FALSE(f.conectou);
}

// Calls the method without showing the dialog, as it reads the user field directly. The flag 1
// gives true, 0 gives false, and a user without a row gives false as well.
TEST_F(LoginConfirmation, PermiteClienteDevRomaneioReadsTheTypedUsersEmployeeRow)
{
    server.addTable({ "NORVA_RH.FUNCIONARIO",
        { { "USERNAME", FieldType::String }, { "PERMITE_CLIENTE_DEV_ROMANEIO", FieldType::Float } },
        { { QString("COMPRADOR"), 1.0 }, { QString("VENDEDOR"), 0.0 } } });
    server.addHandler(
        "SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM NORVA_RH.FUNCIONARIO WHERE USERNAME = :USERNAME",
        [](db::scripted::Call& call) {
            // Filters on the bound name, so the answer depends on what the dialog sends and not on
            // a fixed result.
            return call.table("NORVA_RH.FUNCIONARIO")
                .select("USERNAME", call.value("USERNAME"), { "PERMITE_CLIENTE_DEV_ROMANEIO" });
        });
    TF_Login_Confirmacao f(nullptr);
    const std::pair<const char*, bool> casos[]
        = { { "comprador", true }, { "vendedor", false }, { "outro", false } };
    for (const auto& [usuario, permite] : casos) {
        f.Usuario.SetText(usuario);
        EXPECT_EQ(f.permiteClienteDevRomaneio(), permite) << usuario;
    }
}

} // namespace
