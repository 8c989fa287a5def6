#include "modules/tests/ExportedSymbols.h"

#include <gtest/gtest.h>

namespace {

// The entry points the host binds by name; nothing else may leave the library.
const std::set<std::string> kExpected = {
    "DBSync",
    "LibExit",
    "Ex_F_NotasFiscais",
};

TEST(SalesModuleExports, ExactlyTheEntryPoints)
{
    EXPECT_EQ(modules_test::exportedSymbols(MODULE_PATH), kExpected);
}

} // namespace
