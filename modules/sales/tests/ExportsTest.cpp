#include "modules/tests/ExportedSymbols.h"
#include "printing/sales/ExportacoesCertificado.h"

#include <gtest/gtest.h>

namespace {

// The entry points the host binds by name, the certificate and guide exports among them; nothing
// else may leave the library.
#define NORVA_CERTIFICATE_EXPORT_NAME(exportName, layout, classe) #exportName,
const std::set<std::string> kExpected = { "DBSync", "LibExit", "Ex_F_NotasFiscais",
    NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_CERTIFICATE_EXPORT_NAME) };
#undef NORVA_CERTIFICATE_EXPORT_NAME

TEST(SalesModuleExports, ExactlyTheEntryPoints)
{
    EXPECT_EQ(modules_test::exportedSymbols(MODULE_PATH), kExpected);
}

} // namespace
