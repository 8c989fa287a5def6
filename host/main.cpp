// norva-host: the stand-in host program. Loads a module library, binds it and calls its exports by
// name, in the order given on the command line.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/ModuleLoader.h"

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: norva-host LIBRARY [EXPORT ...]\n"
                 "  Loads LIBRARY and calls each EXPORT by its exact name, in order.\n"
                 "  Known call forms: DBSync, LibExit.\n");
}

// Calls one export with the argument list its name stands for.
void callExport(const host::ModuleLoader& module, const std::string& name)
{
    if (name == "DBSync") {
        using Fn = void(void*, void*, void*);
        // No connection is handed over yet: the handle stays empty.
        module.entry<Fn>(name)(nullptr, nullptr, nullptr);
    } else if (name == "LibExit") {
        using Fn = void();
        module.entry<Fn>(name)();
    } else {
        module.resolve(name); // names a missing export before the unknown call form
        throw host::HostError("export " + name + " has no call form in this host");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        usage();
        return argc < 2 ? 2 : 0;
    }
    const std::vector<std::string> exports(argv + 2, argv + argc);
    try {
        host::ModuleLoader module(argv[1]);
        for (const auto& name : exports) {
            callExport(module, name);
            std::printf("called %s\n", name.c_str());
        }
    } catch (const host::HostError& e) {
        std::fprintf(stderr, "norva-host: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norva-host: the call failed: %s\n", e.what());
        return 3;
    }
    return 0;
}
