// Loading the built module runs none of its code: the start-up block runs inside the first call of
// an entry point, and one that fails is reported and tried again by the next call.

#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>

#include "modules/purchase/tests/RoteiroTeste.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/scripted/Server.h"
#include "testing/SessaoBDE.h"

#include <gtest/gtest.h>

namespace {

// What the call wrote to standard error.
std::string erroPadraoDe(const std::function<void()>& chamada)
{
    std::fflush(stderr);
    std::FILE* arquivo = std::tmpfile();
    const int original = dup(STDERR_FILENO);
    dup2(fileno(arquivo), STDERR_FILENO);
    chamada();
    std::fflush(stderr);
    dup2(original, STDERR_FILENO);
    close(original);
    std::rewind(arquivo);
    std::string texto;
    for (int c = std::fgetc(arquivo); c != EOF; c = std::fgetc(arquivo))
        texto += char(c);
    std::fclose(arquivo);
    return texto;
}

TEST(PurchaseModuleLoading, RunsNothingUntilTheFirstEntryPointWhichRunsTheStartUpOnce)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    RoteiroTeste roteiro;
    const core::ScopedValue publicado(g_roteiro, &roteiro);
    db::scripted::Server server;
    InstalaSessaoBDE(server);
    server.table("NORVA.NORVA_SESSION").insert({ QVariant("*BDE*LANGUAGE"), QVariant(1.0), QVariant("2") });
    db::scripted::Connection sessao(server);

    void* module = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    using Bind = void(void*, void*, void*);
    using Unbind = void();
    auto* dbSync = reinterpret_cast<Bind*>(dlsym(module, "DBSync"));
    auto* libExit = reinterpret_cast<Unbind*>(dlsym(module, "LibExit"));
    ASSERT_NE(dbSync, nullptr);
    ASSERT_NE(libExit, nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(g_pedidosRoteiro, 0);
    EXPECT_TRUE(server.statements().empty());

    {
        // A process running a Qt application without widgets: the start-up cannot create its forms.
        int argc = 1;
        char nome[] = "teste";
        char* argv[] = { nome, nullptr };
        const auto semJanelas = std::make_unique<QCoreApplication>(argc, argv);
        const std::string saida = erroPadraoDe([&] { dbSync(nullptr, &sessao, nullptr); });
        EXPECT_NE(saida.find("forms need a QApplication"), std::string::npos) << saida;
        // The call's own work did not run.
        EXPECT_EQ(g_pedidosRoteiro, 0);
        EXPECT_TRUE(server.statements().empty());
    }

    // The next call runs the start-up, then binds.
    dbSync(nullptr, &sessao, nullptr);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(roteiro.assumido, 1);
    EXPECT_EQ(server.table("NORVA.NORVA_SESSION").rowCount(), 0);
    EXPECT_TRUE(roteiro.janelas.empty());
    libExit();
    dlclose(module);
}

} // namespace
