#include "host/ModuleLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace host {

ModuleLoader::ModuleLoader(const std::string& path)
    : m_path(path)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        throw HostError("module library not found: " + path);
    // A bare file name would make dlopen search the library path; keep it to the file given.
    const std::string target = path.find('/') == std::string::npos ? "./" + path : path;
    // Never unmapped: Qt may still hold objects and meta-objects of a module after it is released.
    m_handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle) {
        const char* why = dlerror();
        throw HostError("cannot load module library " + path + ": " + (why ? why : "unknown error"));
    }
}

ModuleLoader::~ModuleLoader()
{
    if (m_handle)
        dlclose(m_handle);
}

void* ModuleLoader::resolve(const std::string& exportName) const
{
    dlerror();
    void* address = dlsym(m_handle, exportName.c_str());
    if (!address || dlerror())
        throw HostError("module " + m_path + " has no export named " + exportName);
    return address;
}

} // namespace host
