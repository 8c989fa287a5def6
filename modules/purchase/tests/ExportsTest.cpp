#include <dlfcn.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modules/purchase/tests/RoteiroTeste.h"
#include "modules/tests/ExportedSymbols.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/purchase/ExportacoesNotaEntrada.h"
#include "testing/SessaoBDE.h"

#include <gtest/gtest.h>

class QObject;
namespace dotmatrix {
class Printer;
}

namespace {

#define NORVA_PRINT_EXPORT_ENTRY(exportName, layout) { #exportName, #layout },
const std::vector<std::pair<std::string, QString>> kPrintExports
    = { NORVA_PURCHASE_PRINT_EXPORTS(NORVA_PRINT_EXPORT_ENTRY) };
#undef NORVA_PRINT_EXPORT_ENTRY

// The entry points the host binds by name; nothing else may leave the library.
std::set<std::string> expectedExports()
{
    std::set<std::string> names = { "DBSync", "LibExit", "Ex_F_Nota_Entrada_Novo" };
    for (const auto& [exportName, layout] : kPrintExports)
        names.insert(exportName);
    return names;
}

TEST(PurchaseModuleExports, ExactlyTheEntryPoints)
{
    EXPECT_EQ(kPrintExports.size(), 18u);
    EXPECT_EQ(modules_test::exportedSymbols(MODULE_PATH), expectedExports());
}

// Each print export forwards to its customer layout; the module's error form shows the layout's
// database error instead of letting it out to the host, and the continuous forms, whose company
// lookup fails first, warn that the invoice was not found.
TEST(PurchaseModuleExports, PrintExportsReachTheirLayoutAndShowItsErrorInTheErrorForm)
{
    RoteiroTeste roteiro;
    const core::ScopedValue publicado(g_roteiro, &roteiro);
    db::scripted::Server server;
    InstalaSessaoBDE(server);
    db::scripted::Connection sessao(server);

    void* module = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    using Bind = void(void*, void*, void*);
    using Unbind = void();
    using PrintExport = void(QObject*, dotmatrix::Printer*, double);
    auto* dbSync = reinterpret_cast<Bind*>(dlsym(module, "DBSync"));
    auto* libExit = reinterpret_cast<Unbind*>(dlsym(module, "LibExit"));
    ASSERT_NE(dbSync, nullptr);
    ASSERT_NE(libExit, nullptr);
    dbSync(nullptr, &sessao, nullptr);
    ASSERT_EQ(roteiro.assumido, 1);
    // The layouts read the invoice first, which this server does not answer.
    const std::set<QString> continuos = { QStringLiteral("ImprimeNotaEntradaNorbescaTolvessa"),
        QStringLiteral("ImprimeNotaEntradaNorbescaCobrelli"),
        QStringLiteral("ImprimeNotaEntradaNorbescaContinuo"),
        QStringLiteral("ImprimeNotaEntradaSolvantaFerquine") };
    const std::set<QString> comErro = { QStringLiteral("ImprimeNotaEntradaLumbrisa"),
        QStringLiteral("ImprimeNotaEntradaNorbescaVantessa"),
        QStringLiteral("ImprimeNotaEntradaNorbescaMarundi"), QStringLiteral("ImprimeNotaEntradaZantorel"),
        QStringLiteral("ImprimeNotaEntradaQuorbilt"), QStringLiteral("ImprimeNotaEntradaDitrevia"),
        QStringLiteral("ImprimeNotaEntradaDitreviaNovo"), QStringLiteral("ImprimeNotaEntradaTalvineo"),
        QStringLiteral("ImprimeNotaEntradaNorbesca"), QStringLiteral("ImprimeNotaEntradaBrevisto"),
        QStringLiteral("ImprimeNotaEntradaPelunda"), QStringLiteral("ImprimeNotaEntradaMirvelo"),
        QStringLiteral("ImprimeNotaEntradaCalundeCP"), QStringLiteral("ImprimeNotaEntradaVescolar") };
    dotmatrix::Printer impressora;
    for (const auto& [exportName, layout] : kPrintExports) {
        auto* entry = reinterpret_cast<PrintExport*>(dlsym(module, exportName.c_str()));
        ASSERT_NE(entry, nullptr) << exportName;
        roteiro.janelas.clear();
        entry(nullptr, &impressora, 1.0);
        ASSERT_EQ(roteiro.janelas.size(), 1u) << exportName;
        ASSERT_TRUE(comErro.contains(layout) || continuos.contains(layout)) << exportName;
        if (comErro.contains(layout)) {
            EXPECT_EQ(roteiro.janelas[0].tipo, "TF_Erro") << exportName;
            EXPECT_TRUE(roteiro.janelas[0].texto.startsWith(db::scripted::unansweredPrefix)) << exportName;
        } else {
            EXPECT_EQ(roteiro.janelas[0].tipo, "warning") << exportName;
            EXPECT_EQ(roteiro.janelas[0].texto, "Nota Fiscal não encontrada para impressão.") << exportName;
        }
    }
    // Only the errors the error form shows are translated by the server.
    EXPECT_EQ(server.statements("mensagem_erro").size(), comErro.size());
    libExit();
    dlclose(module);
}

} // namespace
