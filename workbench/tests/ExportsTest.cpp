#include "modules/tests/ExportedSymbols.h"

#include <gtest/gtest.h>

namespace {

// The host binds the workbench by these names; nothing of the module code it links leaves it.
TEST(WorkbenchExports, ExactlyTheEntryPoints)
{
    EXPECT_EQ(modules_test::exportedSymbols(WORKBENCH_MODULE),
        (std::set<std::string> { "DBSync", "LibExit", "Ex_Workbench", "Ex_Gerenciador_eDoc" }));
}

} // namespace
