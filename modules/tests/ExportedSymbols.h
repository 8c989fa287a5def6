#pragma once

#include <set>
#include <string>

namespace modules_test {

// The names a shared library defines in its dynamic symbol table (nm -D --defined-only).
// Throws std::runtime_error when nm cannot read the file.
std::set<std::string> exportedSymbols(const std::string& libraryPath);

} // namespace modules_test
