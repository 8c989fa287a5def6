#include "modules/tests/ExportedSymbols.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace modules_test {

std::set<std::string> exportedSymbols(const std::string& libraryPath)
{
    // The path comes from the build system, never from outside input; quote it all the same.
    std::string quoted = "'";
    for (char c : libraryPath) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += "'";
    const std::string command = "nm -D --defined-only " + quoted + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        throw std::runtime_error("cannot run nm");

    std::string output;
    std::array<char, 4096> buffer {};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);
    const int status = pclose(pipe.release());
    if (status != 0)
        throw std::runtime_error("nm failed on " + libraryPath + ": " + output);

    // Each line: address, type letter, name (the name may carry a version: name@@VERSION).
    std::set<std::string> names;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (!(fields >> address >> type >> name))
            continue;
        if (const auto at = name.find('@'); at != std::string::npos)
            name.erase(at);
        names.insert(name);
    }
    return names;
}

} // namespace modules_test
