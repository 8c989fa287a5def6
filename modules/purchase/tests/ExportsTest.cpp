#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "modules/tests/ExportedSymbols.h"

class QObject;
namespace dotmatrix {
class Printer;
}

namespace {

// The entry points the host binds by name; nothing else may leave the library.
const std::set<std::string> kExpected = {
    "DBSync",
    "LibExit",
    "Ex_F_Nota_Entrada_Novo",
    "ex_imprime_nota_entrada_talvineo",
    "ex_imprime_nota_entrada_mirvelo",
    "ex_imprime_nota_entrada_quorbilt",
    "ex_ImprimeNotaEntradaPelunda",
    "ex_imprime_nota_entrada_zantorel",
    "ex_imprime_nota_entrada_brevisto",
    "ex_imprime_nota_entrada_calundeCP",
    "ex_imprime_nota_entrada_norbesca_tolvessa",
    "ex_imprime_nota_entrada_norbesca_marundi",
    "ex_imprime_nota_entrada_norbesca_cobrelli",
    "ex_imprime_nota_entrada_norbesca_vantessa",
    "ex_imprime_nota_entrada_norbesca_continuo",
    "ex_imprime_nota_entrada_norbesca",
    "ex_ImprimeNotaEntradaDitreviaNovo",
    "ex_imprime_nota_entrada_ditrevia",
    "ex_ImpressaoNotaEntradaSolvantaFerquine",
    "ex_imprime_nota_entrada_vescolar",
    "ex_ImpressaoNotaEntradaLumbrisa",
};

TEST(PurchaseModuleExports, ExactlyTheEntryPoints)
{
    EXPECT_EQ(modules_test::exportedSymbols(MODULE_PATH), kExpected);
}

// Each print export forwards to its customer layout; the layouts this build lacks say which.
TEST(PurchaseModuleExports, PrintExportsReachTheirLayout)
{
    const std::vector<std::pair<const char*, const char*>> exports = {
        {"ex_imprime_nota_entrada_talvineo", "ImprimeNotaEntradaTalvineo"},
        {"ex_imprime_nota_entrada_mirvelo", "ImprimeNotaEntradaMirvelo"},
        {"ex_imprime_nota_entrada_quorbilt", "ImprimeNotaEntradaQuorbilt"},
        {"ex_ImprimeNotaEntradaPelunda", "ImprimeNotaEntradaPelunda"},
        {"ex_imprime_nota_entrada_zantorel", "ImprimeNotaEntradaZantorel"},
        {"ex_imprime_nota_entrada_brevisto", "ImprimeNotaEntradaBrevisto"},
        {"ex_imprime_nota_entrada_calundeCP", "ImprimeNotaEntradaCalundeCP"},
        {"ex_imprime_nota_entrada_norbesca_tolvessa", "ImprimeNotaEntradaNorbescaTolvessa"},
        {"ex_imprime_nota_entrada_norbesca_marundi", "ImprimeNotaEntradaNorbescaMarundi"},
        {"ex_imprime_nota_entrada_norbesca_cobrelli", "ImprimeNotaEntradaNorbescaCobrelli"},
        {"ex_imprime_nota_entrada_norbesca_vantessa", "ImprimeNotaEntradaNorbescaVantessa"},
        {"ex_imprime_nota_entrada_norbesca_continuo", "ImprimeNotaEntradaNorbescaContinuo"},
        {"ex_imprime_nota_entrada_norbesca", "ImprimeNotaEntradaNorbesca"},
        {"ex_ImprimeNotaEntradaDitreviaNovo", "ImprimeNotaEntradaDitreviaNovo"},
        {"ex_imprime_nota_entrada_ditrevia", "ImprimeNotaEntradaDitrevia"},
        {"ex_ImpressaoNotaEntradaSolvantaFerquine", "ImprimeNotaEntradaSolvantaFerquine"},
        {"ex_imprime_nota_entrada_vescolar", "ImprimeNotaEntradaVescolar"},
        {"ex_ImpressaoNotaEntradaLumbrisa", "ImprimeNotaEntradaLumbrisa"},
    };
    void* module = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    using PrintExport = void(QObject*, dotmatrix::Printer*, double);
    for (const auto& [exportName, layout] : exports) {
        auto* entry = reinterpret_cast<PrintExport*>(dlsym(module, exportName));
        ASSERT_NE(entry, nullptr) << exportName;
        try {
            entry(nullptr, nullptr, 1.0);
            ADD_FAILURE() << exportName << " returned";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(layout), std::string::npos) << exportName << ": " << e.what();
        }
    }
    dlclose(module);
}

} // namespace
