#include <stdexcept>

#include "frame/DataModule_Library.h"
#include "framework/DialogosGlobais.h"
#include "framework/ModuleContext.h"
#include "framework/U_Erro.h"
#include "modules/purchase/Biblioteca.h"
#include "platform/core/ModuleError.h"
#include "platform/db/scripted/Server.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/SessaoBDE.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// The host's session: a scripted server holding norva.norva_session; the module started up as by
// the first entry point, and unbound when the test ends.
class Binding : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection host;

    Binding()
        : host(server)
    {
        InstalaSessaoBDE(server);
        purchase::StartUp();
    }
    ~Binding() override { purchase::LibExit(); }

    void handOver(const QString& name, double order, const QString& value)
    {
        server.table("NORVA.NORVA_SESSION")
            .insert({ QVariant("*BDE*" + name), QVariant(order), QVariant(value) });
    }
};

TEST_F(Binding, StartUpCreatesTheDataModuleAndTheDateFormat)
{
    ASSERT_NE(purchase::Contexto(), nullptr);
    EXPECT_EQ(ModuleContext::current(), purchase::Contexto());
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(&purchase::Contexto()->database(), &DataModule_Library->Database1);
    EXPECT_EQ(ui::application().components().back()->ClassName(), "TDataModule_Library");
    EXPECT_EQ(DataModule_Library->Database1.DatabaseName(), "Data_Base");
    EXPECT_EQ(text::formatSettings().shortDateFormat, "dd/mm/yyyy");
}

// The error form and the lookup dialogs are built on first use, owned by the application object;
// the global and the context give every caller the same one.
TEST_F(Binding, TheSharedFormsAreBuiltOnFirstUse)
{
    ModuleContext& contexto = *purchase::Contexto();
    const auto& owned = ui::application().components();
    const auto builds = [&](const QString& className, auto&& global, auto getter) {
        const std::size_t before = owned.size();
        auto* form = &*global;
        ASSERT_EQ(owned.size(), before + 1) << className.toStdString();
        EXPECT_EQ(owned.back(), form);
        EXPECT_EQ(form->ClassName(), className);
        EXPECT_EQ(&*global, form);
        EXPECT_EQ(&(contexto.*getter)(), form);
        EXPECT_EQ(owned.size(), before + 1);
    };
    builds("TF_Erro", F_Erro, &ModuleContext::errorForm);
    builds("TF_PesquisaGlobal5", F_PesquisaGlobal5, &ModuleContext::lookup5);
    builds("TF_PesquisaGlobal", F_PesquisaGlobal, &ModuleContext::lookup);
    builds("TF_PesquisaGlobal5Report", F_PesquisaGlobal5Report, &ModuleContext::lookup5Report);
    builds("TF_PesquisaGlobal2", F_PesquisaGlobal2, &ModuleContext::lookup2);

    TF_PesquisaGlobal5Report* multipla = F_PesquisaGlobal5Report;
    purchase::LibExit();
    EXPECT_EQ(purchase::Contexto(), nullptr);
    EXPECT_EQ(ModuleContext::current(), nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    // The multiple-selection dialog stays until the application object goes.
    EXPECT_EQ(F_PesquisaGlobal5Report, multipla);
    EXPECT_EQ(ui::application().components().back(), multipla);

    // A new context builds its own.
    purchase::StartUp();
    EXPECT_NE(F_PesquisaGlobal5Report, multipla);
    EXPECT_EQ(ui::application().components().back(), F_PesquisaGlobal5Report);
}

// A context whose forms were never asked for leaves none behind.
TEST_F(Binding, UnbindingWithoutUseBuildsNoForm)
{
    const std::size_t before = ui::application().components().size();
    purchase::LibExit();
    EXPECT_EQ(ui::application().components().size(), before - 1);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    purchase::StartUp();
}

TEST_F(Binding, HandOverRowsBecomeTheParameterListAndAreConsumed)
{
    handOver("USER NAME", 1, "X");
    handOver("LANGUAGE", 2, "2");
    server.table("NORVA.NORVA_SESSION").insert({ QVariant("OUTRA"), QVariant(3.0), QVariant("fica") });

    purchase::DBSync(&host);

    db::Database& database = DataModule_Library->Database1;
    EXPECT_EQ(database.Params().List(), QStringList({ "USER NAME=X", "LANGUAGE=2" }));
    EXPECT_TRUE(database.Attached());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 2);
    EXPECT_EQ(server.table("NORVA.NORVA_SESSION").rowCount(), 1);
    // Attaching the host's session runs no set-up of the module's own.
    EXPECT_TRUE(server.statements("SET ROLE|SET_NLS|SET_EMPRESA").empty());

    // A second hand-over without rows empties the list.
    purchase::DBSync(&host);
    EXPECT_EQ(database.Params().Count(), 0);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
}

TEST_F(Binding, LanguageOutsideTheThreeIsPortuguese)
{
    for (const char* idioma : { "3", "7", "x", "" }) {
        handOver("LANGUAGE", 1, idioma);
        purchase::DBSync(&host);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), QString(idioma) == "3" ? 3 : 1)
            << idioma;
    }
}

TEST_F(Binding, ErrorsOfTheFormsReachTheErrorForm)
{
    purchase::DBSync(&host);
    server.addResult("pkg_erro.mensagem_errorForm", { { "MENSAGEM", FieldType::String } },
        { { QString("Nota já fechada.") } });
    ui::ScriptedHost dialogs;
    dialogs.expectForm("TF_Erro", ui::mrOk);
    ui::guarded([] { throw db::Error("ORA-20001: NOTA_FECHADA"); });
    EXPECT_NO_THROW(dialogs.verify());
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20001: NOTA_FECHADA");
}

// The error form is the handler from the hand-over until the unbinding, which gives the previous
// one back.
TEST_F(Binding, UnbindingGivesBackTheExceptionHandler)
{
    QStringList before;
    const ui::ScopedExceptionHandler handler([&](const std::exception& E) { before << E.what(); });
    purchase::DBSync(&host);
    server.addResult(
        "pkg_erro.mensagem_erro", { { "MENSAGEM", FieldType::String } }, { { QString("Falhou.") } });
    ui::ScriptedHost dialogs;
    dialogs.expectForm("TF_Erro", ui::mrOk);
    ui::guarded([] { throw db::Error("ORA-20001: UM"); });
    EXPECT_NO_THROW(dialogs.verify());
    EXPECT_TRUE(before.isEmpty());

    purchase::LibExit();
    ui::guarded([] { throw db::Error("ORA-20001: DOIS"); });
    EXPECT_EQ(before, QStringList({ "ORA-20001: DOIS" }));
}

TEST_F(Binding, WithoutAHandleTheCallFails)
{
    EXPECT_THROW(purchase::DBSync(nullptr), core::ModuleError);
}

// An entry point's work runs after the start-up block; what it lets escape goes to the application's
// exception handler, not to the host.
TEST_F(Binding, AnEntryPointStartsTheModuleAndLetsNoErrorOut)
{
    purchase::LibExit();
    QStringList reported;
    const ui::ScopedExceptionHandler handler(
        [&](const std::exception& E) { reported << QString::fromUtf8(E.what()); });
    bool startedFirst = false;
    purchase::Entrada([&] {
        startedFirst = purchase::Contexto() != nullptr && F_Erro != nullptr;
        throw std::runtime_error("falhou");
    });
    EXPECT_TRUE(startedFirst);
    ModuleContext* started = purchase::Contexto();
    purchase::Entrada([] { throw ui::Abort(); });
    EXPECT_EQ(reported, QStringList({ "falhou" }));
    // The start-up block ran once.
    EXPECT_EQ(purchase::Contexto(), started);
}

TEST_F(Binding, AFailingHandOverReachesTheHost)
{
    db::scripted::Server broken;
    broken.addError("norva_session", "ORA-00942: table or view does not exist");
    db::scripted::Connection brokenHost(broken);
    try {
        purchase::DBSync(&brokenHost);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), "ORA-00942: table or view does not exist");
    }
}

} // namespace
